#pragma once

#include <QString>

namespace platform {

// The folder of the program file, where the database, the report pages and the help pages live.
// On Linux and Windows it is known before the application object exists.
QString programFolder();
// Tests point the program at a temporary folder; an empty text goes back to the real one.
void setProgramFolder(const QString& folder);

} // namespace platform
