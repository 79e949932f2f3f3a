/*
 * Tells whether two paths lead to the same file, so that a link to the database or its lock is
 * recognised too.
 */
#include "DatabaseFiles.h"

#include <QDir>
#include <QFileInfo>

namespace tarvo {

QString lockFileOf(const QString& dbFile)
{
    // The canonical path is empty while the file does not exist.
    const QString real = QFileInfo(dbFile).canonicalFilePath();
    return (real.isEmpty() ? dbFile : real) + QStringLiteral(".lock");
}

bool isDatabaseFile(const QString& path, const QString& dbFile)
{
    const auto same = [](const QFileInfo& a, const QFileInfo& b) {
        // A missing file has no canonical path, so the cleaned absolute paths are compared.
        return a.exists() && b.exists() ? a.canonicalFilePath() == b.canonicalFilePath()
                                        : QDir::cleanPath(a.absoluteFilePath()) == QDir::cleanPath(b.absoluteFilePath());
    };
    const QFileInfo target(path);
    return same(target, QFileInfo(dbFile)) || same(target, QFileInfo(lockFileOf(dbFile)));
}

} // namespace tarvo
