#pragma once

#include <QDateTime>
#include <QString>

namespace tarvo {

// How many start-up copies of the database are kept in the backup folder.
inline constexpr int backupsKept = 20;

// The folder "backup" beside the database file.
QString backupFolder(const QString& dbFile);

// Copies the database file, as it is on disk, into the backup folder under its base name and
// the time to the second ("TarvoDb-2026-12-22-093012.xml"; "-2", "-3" and so on when the name is
// taken; with the clock behind the newest copy, that copy's time and the next suffix), through the
// checked, synced writer; then removes the oldest copies of that naming
// beyond the newest backupsKept. Files of any other name are never touched. When the newest copy
// already holds exactly these bytes, nothing is written: that copy brings this file back.
// Returns the path of the copy written, or "" when none was needed. Throws DbError when the
// copy cannot be written.
QString backUpDatabase(const QString& dbFile, const QDateTime& now = QDateTime::currentDateTime());
// backUpDatabase, with the message of its DbError as the result; empty when the copy was made or
// needed none.
QString backUpReportingError(const QString& dbFile);

} // namespace tarvo
