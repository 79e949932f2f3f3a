#include "Database.h"

#include "Backup.h"
#include "Error.h"
#include "Leftovers.h"
#include "ReadAhead.h"
#include "SampleAccount.h"

#include <QDir>
#include <QFile>
#include <future>
#include <system_error>

namespace tarvo {

namespace {

void writeSkeleton(const QString& path)
{
    QFile file(path);
    // NewOnly: never replace a file that appeared in the meantime.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        throw DbError(QStringLiteral("Cannot create the database file '%1': %2").arg(path, file.errorString()));
    const QByteArray bytes(skeleton);
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        const QString reason = file.errorString();
        file.close();
        file.remove();
        throw DbError(QStringLiteral("Cannot create the database file '%1': %2").arg(path, reason));
    }
}

// The backup copy of the file on a thread of its own; its error, or an empty text. Without a
// thread to be had it is made when its result is asked for.
std::future<QString> startBackup(const QString& path)
{
    const auto backUp = [path] { return backUpReportingError(path); };
    try {
        return std::async(std::launch::async, backUp);
    } catch (const std::system_error&) {
        return std::async(std::launch::deferred, backUp);
    }
}

} // namespace

void Database::checkWritable() const
{
    if (writesRefused())
        throw DbError(m_writeRefusal);
}

void Database::checkUnchanged() const
{
    if (stamp.isSet() && !stamp.matches(db_file))
        throw ChangedElsewhere(
            QStringLiteral("The database file '%1' was changed by another program since Tarvo last read it").arg(db_file));
}

void Database::stamped(const std::function<bool()>& write)
{
    try {
        if (write())
            stamp = FileStamp::of(db_file);
    } catch (const NotDurable&) {
        stamp = FileStamp::of(db_file); // the file holds the save all the same
        throw;
    }
}

void Database::save()
{
    checkWritable();
    checkUnchanged();
    stamped([this] {
        XMLDoc.save(db_file);
        return true;
    });
}

QString databaseFile(const QString& programFolder)
{
    return QDir(programFolder).filePath(QString::fromLatin1(dbFileName));
}

QString Create_xml(Database& db, const QString& programFolder, ReadAhead* readAhead)
{
    db.db_file = databaseFile(programFolder);
    const bool created = !QFile::exists(db.db_file);
    if (created) {
        db.checkWritable();
        writeSkeleton(db.db_file);
    }
    // The stamp is taken before the read: a change in between shows as one made elsewhere.
    const bool readAheadTaken = !created && readAhead && readAhead->takeInto(db.XMLDoc, db.db_file, db.stamp);
    if (!readAheadTaken) {
        db.stamp = FileStamp::of(db.db_file);
        db.XMLDoc.open(db.db_file);
    }
    if (db.writesRefused())
        return {}; // shown as it is: the sample account is not rebuilt in memory only
    removeSaveLeftovers(db.db_file);
    // The read ahead rebuilds the sample account (and compares the file with it) when the start
    // may write the file, which it learns from the file's lock.
    const bool rebuiltAhead = readAheadTaken && readAhead->rebuiltSample();
    if (!rebuiltAhead)
        rebuildSampleAccount(db.userTable());
    // The backup copy only reads the file until the save replaces it, so it is made (or found
    // made already) on a thread of its own while the save compares its bytes with the file; the
    // save waits for it before it replaces the file. The read ahead made it already when it
    // rebuilt the sample account.
    QString backupError;
    std::future<QString> backup;
    if (!created && !(rebuiltAhead && readAhead->backedUp(backupError)))
        backup = startBackup(db.db_file);
    const auto backedUp = [&] {
        if (backup.valid())
            backupError = backup.get();
    };
    // Writing the same bytes again would change nothing but the file's time.
    db.checkUnchanged();
    // A file that held the rebuilt document when it was read, and is unchanged since (its stamp),
    // holds it still.
    if (!rebuiltAhead || !readAhead->fileHeldRebuiltSample())
        db.stamped([&] { return db.XMLDoc.saveIfChanged(db.db_file, backedUp); });
    backedUp();
    return backupError;
}

} // namespace tarvo
