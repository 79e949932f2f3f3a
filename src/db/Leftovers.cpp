#include "Leftovers.h"

#include "Backup.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace tarvo {

namespace {

// The six random letters and digits Qt's temporary files add to the name they stand in for. Six
// small letters alone, or six digits, are left alone: they read as a person's own suffix
// ("TarvoDb.xml.backup", "TarvoDb.xml.251224"), and a random name is seldom one of them.
void removeMatching(const QDir& folder, const QString& namePattern)
{
    const QRegularExpression pattern(QStringLiteral("^%1\\.([A-Za-z0-9]{6})$").arg(namePattern));
    const QRegularExpression word(QStringLiteral("^([a-z]{6}|[0-9]{6})$"));
    for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden)) {
        const QRegularExpressionMatch m = pattern.match(name);
        if (m.hasMatch() && !word.match(m.captured(1)).hasMatch())
            QFile::remove(folder.filePath(name)); // one that stays is tried again next time
    }
}

} // namespace

void removeSaveLeftovers(const QString& dbFile)
{
    const QFileInfo link(dbFile);
    const QFileInfo real(link.canonicalFilePath().isEmpty() ? dbFile : link.canonicalFilePath());
    removeMatching(real.dir(), QRegularExpression::escape(real.fileName()));
    removeMatching(QDir(backupFolder(dbFile)),
                   QRegularExpression::escape(link.completeBaseName()) + QStringLiteral("-[0-9-]+\\.xml"));
}

} // namespace tarvo
