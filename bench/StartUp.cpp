#include "StartUp.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <stdexcept>

namespace tarvo::bench {

namespace {

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile::remove(path);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write " + path.toStdString());
}

// The program is killed after each start, which leaves its lock files behind, as a crash would;
// a closed program removes them. They are removed here, so that each start is one after a
// normal close and not one that first clears the locks of a dead process (and syncs a file
// to do so).
void removeLocks(const QString& folder)
{
    for (const QString& where : {folder, QDir(folder).filePath(QStringLiteral("runtime"))}) {
        const QDir dir(where);
        for (const QString& lock : dir.entryList({QStringLiteral("*.lock")}, QDir::Files | QDir::Hidden))
            QFile::remove(dir.filePath(lock));
    }
}

// One start to the end of its work; the seconds it took.
double startOnce(const QString& folder, const QString& program, ProgramRun::Screen screen, bool saves,
                 const QString& name)
{
    ProgramRun run(folder, program, screen);
    if (!run.waitFor(ProgramRun::Event::ReadDone, 300000) || (saves && !run.waitFor(ProgramRun::Event::SaveDone, 300000))
        || !run.waitIdle(60000))
        throw std::runtime_error("the start-up of " + name.toStdString() + " was not seen to end");
    const double seconds = run.secondsSinceStart();
    run.kill();
    removeLocks(folder);
    return seconds;
}

} // namespace

void measureStartUp(Figures& figures, const QString& name, const QString& binary, const QString& folder,
                    const QByteArray& dbBytes, int runs, ProgramRun::Screen screen, StartKind kind)
{
    QDir().mkpath(folder);
    installProgram(binary, folder);
    const QString program = QFileInfo(binary).fileName();
    const QString dbFile = QDir(folder).filePath(QStringLiteral("TarvoDb.xml"));
    QDir backups(QDir(folder).filePath(QStringLiteral("backup")));
    backups.removeRecursively();
    writeFile(dbFile, dbBytes);
    if (kind == StartKind::Unchanged) {
        // The first start adds the sample account, the second backs that file up.
        for (int i = 0; i < 2; ++i)
            startOnce(folder, program, screen, false, name);
    }
    for (int i = 0; i < runs; ++i) {
        if (kind == StartKind::Rewritten) {
            backups.removeRecursively();
            writeFile(dbFile, dbBytes);
        }
        figures.add(name, startOnce(folder, program, screen, kind == StartKind::Rewritten, name));
    }
}

} // namespace tarvo::bench
