#pragma once

#include <QString>

namespace tarvo {

// The lock beside a database file that keeps a second copy of the program off it. One real file
// has one lock, whichever link leads to it.
QString lockFileOf(const QString& dbFile);

// Whether path is the database file or its lock: a file written there by anything but the
// database would leave the file apart from what the program holds, or open to a second copy.
bool isDatabaseFile(const QString& path, const QString& dbFile);

} // namespace tarvo
