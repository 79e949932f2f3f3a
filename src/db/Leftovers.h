#pragma once

#include <QString>

namespace tarvo {

// Removes what saves that never ended left behind: where a file system has no unnamed temporary
// files, a save writes "<file>.XXXXXX" beside the file (behind any link) and renames it, and a
// process ended in between leaves it there. Only names of that pattern, beside the database and
// beside the copies in the backup folder, are removed. Call only while holding the database's
// lock, so that no running copy is writing them.
void removeSaveLeftovers(const QString& dbFile);

} // namespace tarvo
