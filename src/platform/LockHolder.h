#pragma once

#include <QString>

namespace platform {

// Whether the process that made a lock file of QLockFile's still runs. Qt reports every lock it
// cannot take as held, also one whose holder has ended but which it cannot remove (a full or
// read-only file system, a lock file of another user); only a holder known to run really holds it.
enum class LockHolder {
    Running, // a process of this program on this computer holds it
    Ended,   // nothing holds it any more
    Unknown, // it cannot be told (a copy on another computer, or the lock cannot be read here)
};

// For Unknown, `who` names the holder in a few words ("a copy on the computer 'x'").
LockHolder lockHolder(const QString& lockFile, QString& who);

} // namespace platform
