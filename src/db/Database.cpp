#include "Database.h"

#include "Backup.h"
#include "Error.h"
#include "ReadAhead.h"
#include "SampleAccount.h"

#include <QDir>
#include <QFile>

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

} // namespace

void Database::checkWritable() const
{
    if (writesRefused())
        throw DbError(m_writeRefusal);
}

void Database::save()
{
    checkWritable();
    XMLDoc.save(db_file);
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
    if (created || !readAhead || !readAhead->takeInto(db.XMLDoc, db.db_file))
        db.XMLDoc.open(db.db_file);
    if (db.writesRefused())
        return {}; // shown as it is: the sample account is not rebuilt in memory only
    rebuildSampleAccount(db.userTable());
    QString backupError;
    if (!created) {
        try {
            backUpDatabase(db.db_file);
        } catch (const DbError& e) {
            backupError = e.message();
        }
    }
    // Writing the same bytes again would change nothing but the file's time.
    db.XMLDoc.saveIfChanged(db.db_file);
    return backupError;
}

} // namespace tarvo
