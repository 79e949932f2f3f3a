// Killing the program while it saves never leaves a broken database: after SIGKILL at any moment
// of the start-up save, the file holds either the old bytes or the bytes of a finished save.
#include "DbGenerator.h"
#include "ProgramRun.h"
#include "TestFolder.h"
#include "db/Document.h"
#include "db/Error.h"

#include <QDir>
#include <QtTest>
#include <random>
#include <unistd.h>

using tarvo::bench::ProgramRun;
using Event = tarvo::bench::ProgramRun::Event;

class TestKillDuringSave : public QObject {
    Q_OBJECT

    TestFolder m_folder;
    QByteArray m_original;
    QByteArray m_completed;
    double m_window = 0; // seconds from the file being read to the rename of the save

    static int envNumber(const char* name, int fallback)
    {
        bool ok = false;
        const int n = qEnvironmentVariableIntValue(name, &ok);
        return ok ? n : fallback;
    }

    void restoreOriginal()
    {
        for (const QString& litter : QDir(m_folder.path()).entryList({QStringLiteral("TarvoDb.xml.*")}, QDir::Files))
            QFile::remove(m_folder.file(litter));
        m_folder.write(QStringLiteral("TarvoDb.xml"), m_original);
    }

private slots:
    void initTestCase()
    {
        tarvo::bench::installProgram(QStringLiteral(TARVO_BINARY), m_folder.path());
        // No sample user yet, so the start-up save changes the file.
        m_original = tarvo::bench::generateDatabase(tarvo::bench::standardShape(100000));
        restoreOriginal();
        ProgramRun run(m_folder.path(), QStringLiteral("Tarvo"));
        QVERIFY(run.waitFor(Event::SaveDone, 60000));
        m_window = run.secondsTo(Event::SaveDone) - run.secondsTo(Event::ReadDone);
        run.kill();
        m_completed = m_folder.read(QStringLiteral("TarvoDb.xml"));
        QVERIFY(m_completed != m_original);
        QVERIFY(m_completed.contains("Mrs A Citizen"));
        qInfo("database %lld bytes, read to rename %.1f ms", qlonglong(m_original.size()), m_window * 1000);
    }

    void killAtRandomMomentsOfTheSave()
    {
        const int trials = envNumber("TARVO_KILL_TRIALS", 200);
        const unsigned seed = unsigned(envNumber("TARVO_KILL_SEED", int(std::random_device{}() >> 1)));
        qInfo("%d trials, seed %u (TARVO_KILL_TRIALS, TARVO_KILL_SEED)", trials, seed);
        std::mt19937 random(seed);
        // A little past the rename of the reference start, so that late kills occur too.
        std::uniform_real_distribution<double> delay(0, m_window * 1.15);
        int beforeWriting = 0, whileWriting = 0, afterRename = 0, leftOld = 0, litter = 0;
        for (int trial = 0; trial < trials; ++trial) {
            restoreOriginal();
            {
                ProgramRun run(m_folder.path(), QStringLiteral("Tarvo"));
                QVERIFY2(run.waitFor(Event::ReadDone, 30000), qPrintable(QStringLiteral("trial %1").arg(trial)));
                usleep(useconds_t(delay(random) * 1e6));
                run.kill();
                if (run.seen(Event::SaveDone))
                    ++afterRename;
                else if (run.seen(Event::SaveWriting))
                    ++whileWriting;
                else
                    ++beforeWriting;
            }
            const QByteArray bytes = m_folder.read(QStringLiteral("TarvoDb.xml"));
            const QString what = QStringLiteral("trial %1: %2 bytes").arg(trial).arg(bytes.size());
            QVERIFY2(bytes == m_original || bytes == m_completed, qPrintable(what));
            tarvo::Document doc;
            try {
                doc.open(m_folder.dbFile());
            } catch (const tarvo::DbError& e) {
                QFAIL(qPrintable(what + u' ' + e.message()));
            }
            leftOld += bytes == m_original;
            QStringList left = QDir(m_folder.path()).entryList({QStringLiteral("TarvoDb.xml.*")}, QDir::Files);
            left.removeAll(QStringLiteral("TarvoDb.xml.lock")); // the lock of the killed copy, stale by now
            litter += !left.isEmpty();
        }
        qInfo("killed before the write %d, during write/sync %d, after the rename %d; old file kept %d; "
              "temporary file left behind %d",
              beforeWriting, whileWriting, afterRename, leftOld, litter);
        // Trials must have met the save itself, not only the moments around it.
        QVERIFY(whileWriting > 0);
    }
};

QTEST_GUILESS_MAIN(TestKillDuringSave)
#include "tst_kill_during_save.moc"
