#include "StartUp.h"

#include "ProgramRun.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <stdexcept>

namespace tarvo::bench {

void measureStartUp(Figures& figures, const QString& name, const QString& binary, const QString& folder,
                    const QByteArray& dbBytes, int runs)
{
    QDir().mkpath(folder);
    installProgram(binary, folder);
    const QString dbFile = QDir(folder).filePath(QStringLiteral("TarvoDb.xml"));
    for (int i = 0; i < runs; ++i) {
        QFile::remove(dbFile);
        if (!dbBytes.isEmpty()) {
            QFile file(dbFile);
            if (!file.open(QIODevice::WriteOnly) || file.write(dbBytes) != dbBytes.size())
                throw std::runtime_error("cannot write " + dbFile.toStdString());
        }
        ProgramRun run(folder, QFileInfo(binary).fileName());
        if (!run.waitFor(ProgramRun::Event::SaveDone, 300000) || !run.waitIdle(60000))
            throw std::runtime_error("no start-up save seen for " + name.toStdString());
        figures.add(name, run.secondsSinceStart());
    }
}

} // namespace tarvo::bench
