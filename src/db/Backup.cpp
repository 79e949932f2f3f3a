#include "Backup.h"

#include "Error.h"
#include "SaveFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <cstring>
#include <vector>

namespace tarvo {

namespace {

constexpr qint64 chunkSize = 1 << 20;

// One copy in the backup folder, ordered by its time and then by its suffix.
struct Copy {
    QString name;
    QString stamp;
    int suffix = 1;
    bool operator<(const Copy& o) const { return stamp != o.stamp ? stamp < o.stamp : suffix < o.suffix; }
};

// The copies of the database's naming in the folder, oldest first.
std::vector<Copy> copiesIn(const QDir& folder, const QString& baseName)
{
    const QRegularExpression pattern(QStringLiteral("^%1-(\\d{4}-\\d{2}-\\d{2}-\\d{6})(?:-([1-9]\\d{0,8}))?\\.xml$")
                                         .arg(QRegularExpression::escape(baseName)));
    std::vector<Copy> copies;
    for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden)) {
        const QRegularExpressionMatch m = pattern.match(name);
        if (m.hasMatch())
            copies.push_back({name, m.captured(1), m.hasCaptured(2) ? m.captured(2).toInt() : 1});
    }
    std::sort(copies.begin(), copies.end());
    return copies;
}

// True when both files hold the same bytes; a file that cannot be read holds none. Both are
// read into the same two small buffers, which stay in the cache (a fresh buffer per chunk
// costs a page fault per page, more than the comparing).
bool sameBytes(const QString& a, const QString& b)
{
    QFile fa(a);
    QFile fb(b);
    if (!fa.open(QIODevice::ReadOnly | QIODevice::Unbuffered) || !fb.open(QIODevice::ReadOnly | QIODevice::Unbuffered)
        || fa.size() != fb.size())
        return false;
    constexpr qint64 compareChunk = 64 * 1024;
    std::vector<char> ca(compareChunk);
    std::vector<char> cb(compareChunk);
    for (;;) {
        const qint64 na = fa.read(ca.data(), compareChunk);
        if (na < 0)
            return false;
        // A short read of one file is no difference: the other is read to the same length.
        qint64 nb = 0;
        while (nb < na) {
            const qint64 n = fb.read(cb.data() + nb, na - nb);
            if (n <= 0)
                return false;
            nb += n;
        }
        if (std::memcmp(ca.data(), cb.data(), size_t(na)) != 0)
            return false;
        if (na == 0)
            return fb.read(cb.data(), 1) == 0;
    }
}

void copyFile(const QString& from, const QString& to)
{
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly))
        throw databaseUnreadable(from, source.errorString());
    CheckedFile target(to, CheckedFile::Atomic, QStringLiteral("Cannot write the backup copy"));
    QByteArray chunk(chunkSize, Qt::Uninitialized);
    for (;;) {
        const qint64 n = source.read(chunk.data(), chunkSize);
        if (n < 0)
            throw databaseUnreadable(from, source.errorString());
        if (n == 0)
            break;
        target.write(chunk.constData(), n);
    }
    target.commit();
}

} // namespace

QString backupFolder(const QString& dbFile)
{
    return QFileInfo(dbFile).dir().filePath(QStringLiteral("backup"));
}

QString backUpDatabase(const QString& dbFile, const QDateTime& now)
{
    const QString folderPath = backupFolder(dbFile);
    const QString baseName = QFileInfo(dbFile).completeBaseName();
    const QDir folder(folderPath);
    std::vector<Copy> copies = copiesIn(folder, baseName);
    if (!copies.empty() && sameBytes(dbFile, folder.filePath(copies.back().name)))
        return {};

    if (!QDir().mkpath(folderPath))
        throw DbError(QStringLiteral("Cannot write the backup copy '%1': the folder cannot be made").arg(folderPath));
    // A clock set behind the newest copy would name this one older than the copies before it, and
    // the pruning goes by the names: it then takes the newest copy's time and the next suffix, so
    // the names keep the order in which the copies were made.
    QString stamp = now.toString(QStringLiteral("yyyy-MM-dd-HHmmss"));
    int suffix = 1;
    if (!copies.empty() && copies.back().stamp >= stamp) {
        stamp = copies.back().stamp;
        suffix = copies.back().suffix + 1;
    }
    const auto nameOf = [&](int n) {
        return n == 1 ? QStringLiteral("%1-%2.xml").arg(baseName, stamp)
                      : QStringLiteral("%1-%2-%3.xml").arg(baseName, stamp).arg(n);
    };
    QString name = nameOf(suffix);
    while (QFileInfo::exists(folder.filePath(name)))
        name = nameOf(++suffix);
    const QString path = folder.filePath(name);
    copyFile(dbFile, path);
    // A copy is as private as the database it was made from.
    QFile::setPermissions(path, QFile::permissions(dbFile));

    // The new copy is the newest by its name; it is never the one removed.
    copies = copiesIn(folder, baseName);
    qsizetype excess = qsizetype(copies.size()) - backupsKept;
    for (const Copy& c : copies) {
        if (excess <= 0)
            break;
        if (c.name == name)
            continue;
        // A copy that cannot be removed stays; the next start tries again.
        QFile::remove(folder.filePath(c.name));
        --excess;
    }
    return path;
}

QString backUpReportingError(const QString& dbFile)
{
    try {
        backUpDatabase(dbFile);
    } catch (const DbError& e) {
        return e.message();
    }
    return {};
}

} // namespace tarvo
