#pragma once

#include <QStringList>

namespace tarvo {

// The names of the copies that programs keeping folders in step on several computers leave
// beside a file when both changed it ("TarvoDb (conflicted copy 2026-12-24).xml",
// "TarvoDb.sync-conflict-20261224-101500-ABCDEFG.xml", "TarvoDb (SFConflict ...).xml"): the
// file's base name, a word "conflict" and its suffix. They are only named, never read or removed.
QStringList conflictCopies(const QString& file);

} // namespace tarvo
