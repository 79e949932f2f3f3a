/*
 * Sets up a program in a folder of its own and tells when its database was read or saved there.
 * waitFor and seen fetch new events through take(), which each platform implements and which
 * appends a moment to the event's list in m_at. secondsTo only looks into those lists, so an event
 * counts for it once one of the other two has fetched it. Moments are seconds since m_startNs.
 */
#include "ProgramRun.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <chrono>
#include <stdexcept>

namespace tarvo::bench {

namespace {

// Merges from into to: files that already exist there keep their content, and subfolders are
// entered in turn.
void copyTree(const QString& from, const QString& to)
{
    QDir().mkpath(to);
    const QDir source(from);
    for (const QFileInfo& entry : source.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString target = QDir(to).filePath(entry.fileName());
        if (entry.isDir())
            copyTree(entry.filePath(), target);
        else if (!QFile::exists(target) && !QFile::copy(entry.filePath(), target))
            throw std::runtime_error("cannot copy " + entry.filePath().toStdString());
    }
}

} // namespace

void installProgram(const QString& binary, const QString& folder)
{
    const QFileInfo program(binary);
    const QString target = QDir(folder).filePath(program.fileName());
    // QFile::copy refuses to overwrite, so a program left by an earlier install has to go first.
    QFile::remove(target);
    if (!QFile::copy(binary, target))
        throw std::runtime_error("cannot copy " + binary.toStdString());
    QFile::setPermissions(target, QFile::permissions(binary));
    const QString help = program.dir().filePath(QStringLiteral("help"));
    if (QFileInfo(help).isDir())
        copyTree(help, QDir(folder).filePath(QStringLiteral("help")));
}

long long ProgramRun::nowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

bool ProgramRun::isSaveTemporary(const QString& name) const
{
    // Qt's save file is unnamed where the file system has O_TMPFILE (inotify shows "#<inode>");
    // elsewhere (NFS, FAT, older overlayfs) it is named "<database>.XXXXXX", six letters or
    // digits. The program's lock "<database>.lock", opened before the file is read, is no save.
    static const QRegularExpression named(QStringLiteral("^\\.[A-Za-z0-9]{6}$"));
    // With "TarvoDb.xml" the rest is taken from position 11: ".aB3x9Z" matches, ".lock" does not.
    return name.startsWith(u'#') || (name.startsWith(m_dbName) && named.match(name.mid(m_dbName.size())).hasMatch());
}

bool ProgramRun::waitFor(Event event, int timeoutMs, int occurrence)
{
    const long long deadline = nowNs() + timeoutMs * 1000000LL;
    // Events recorded by earlier calls count too, so this may return without waiting.
    while (int(m_at[index(event)].size()) < occurrence) {
        const long long left = (deadline - nowNs()) / 1000000;
        if (left <= 0)
            return false;
        take(int(left));
    }
    return true;
}

bool ProgramRun::seen(Event event, int occurrence)
{
    take(0);
    return int(m_at[index(event)].size()) >= occurrence;
}

double ProgramRun::secondsTo(Event event, int occurrence) const
{
    const std::vector<double>& at = m_at[index(event)];
    // Occurrences count from 1: the second save is at[1].
    return int(at.size()) >= occurrence ? at[size_t(occurrence - 1)] : -1;
}

double ProgramRun::secondsSinceStart() const
{
    return double(nowNs() - m_startNs) / 1e9;
}

} // namespace tarvo::bench
