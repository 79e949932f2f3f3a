#include "StartUp.h"

#include "WindowMaps.h"
#include "db/Backup.h"
#include "db/Database.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <optional>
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
double startOnce(const StartPlan& plan)
{
    std::optional<WindowMaps> maps;
    if (plan.screen == ProgramRun::Screen::X11)
        maps.emplace();
    ProgramRun run(plan.folder, QFileInfo(plan.binary).fileName(), plan.screen);
    const bool saves = plan.kind == StartKind::Rewritten;
    if (!run.waitFor(ProgramRun::Event::ReadDone, 300000) || (saves && !run.waitFor(ProgramRun::Event::SaveDone, 300000))
        || (maps && !maps->waitForMap(300000)) || !run.waitIdle(60000))
        throw std::runtime_error("the start-up of " + plan.name.toStdString() + " was not seen to end");
    const double seconds = run.secondsSinceStart();
    run.kill();
    removeLocks(plan.folder);
    return seconds;
}

// The plan's database file as given, with no backup copy of it yet.
void writeFreshFile(const StartPlan& plan)
{
    const QString dbFile = databaseFile(plan.folder);
    QDir(backupFolder(dbFile)).removeRecursively();
    writeFile(dbFile, plan.dbBytes);
}

void prepare(const StartPlan& plan)
{
    QDir().mkpath(plan.folder);
    installProgram(plan.binary, plan.folder);
    writeFreshFile(plan);
    if (plan.kind == StartKind::Unchanged) {
        // The first start adds the sample account, the second backs that file up.
        for (int i = 0; i < 2; ++i)
            startOnce(plan);
    }
}

void measureOnce(Figures& figures, const StartPlan& plan)
{
    if (plan.kind == StartKind::Rewritten)
        writeFreshFile(plan);
    figures.add(plan.name, startOnce(plan));
}

} // namespace

void measureStartUps(Figures& figures, const QList<StartPlan>& plans)
{
    int rounds = 0;
    for (const StartPlan& plan : plans) {
        prepare(plan);
        rounds = std::max(rounds, plan.runs);
    }
    for (int round = 0; round < rounds; ++round)
        for (qsizetype i = 0; i < plans.size(); ++i) {
            const StartPlan& plan = plans[(i + round) % plans.size()];
            if (round < plan.runs)
                measureOnce(figures, plan);
        }
}

} // namespace tarvo::bench
