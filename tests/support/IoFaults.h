#pragma once

#include <QString>

// Faults of the file system, injected below Qt by standing in for the C library's open and write
// in the process that links this library (or preloads its shared form). Only files under the
// folder given are affected; everything else passes straight through.
//
// In a preloaded copy the faults come from the environment: TARVO_FAULT_FOLDER names the folder,
// TARVO_FAULTS lists "no-tmpfile" and "no-folder-sync", separated by commas.
namespace iofaults {

// The folder whose files (and the folder itself) the faults below touch; empty turns them all off.
void setFolder(const QString& folder);
// Opening an unnamed temporary file (O_TMPFILE) fails as on file systems that have none (FUSE,
// NFS, older overlayfs), so temporary files get names.
void refuseUnnamedTemporaries(bool on);
// Opening the folder itself fails (a folder the user may write but not read), so it cannot be synced.
void refuseFolderOpens(bool on);
// The next write to a regular file in the folder stores only `stored` bytes; the write after it
// then fails once with "No space left on device" when failOnce is set.
void shortWrite(long stored, bool failOnce);

} // namespace iofaults
