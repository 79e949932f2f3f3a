// Killing the program while it saves never leaves a broken database: after SIGKILL (on Windows
// TerminateProcess) at any moment of the start-up save, or of the save of a command started from
// the window, the file holds either the old bytes or the bytes of a finished save.
//
// The commands run in a child process: this test program started again in a folder of its own,
// where it opens the main window on the database there and clicks a command's button at once.
#include "DbGenerator.h"
#include "ProgramRun.h"
#include "ScriptedPrompts.h"
#include "TestFolder.h"
#include "app/Un_Utama.h"
#include "db/Document.h"
#include "db/Error.h"
#include "platform/ProgramFolder.h"
#include "records/Un_Add_Edit_User.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <chrono>
#include <random>
#include <thread>
#ifndef Q_OS_WIN
#include <signal.h>
#include <sys/wait.h>
#endif

namespace {

// The command a child runs; set in its environment by the test.
constexpr const char* commandVariable = "TARVO_KILL_COMMAND";
const QString addedName = QStringLiteral("Added by a command");
// Each trial is a start of the program, which under Wine (where the Windows build is tested)
// takes two to three times as long as on Linux: 40 trials there, some five of them within the
// save, keep the test near half a minute beside the others.
#ifdef Q_OS_WIN
constexpr int defaultTrials = 40;
#else
constexpr int defaultTrials = 200;
#endif

const QString programName = QFileInfo(QStringLiteral(TARVO_BINARY)).fileName();

void sleepSeconds(double seconds)
{
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

// The child: the main window on the database beside this program, one command right after the
// start-up, then the event loop until the test kills it. Boxes are answered Yes.
int runCommand(int argc, char** argv, const QString& command)
{
    QApplication app(argc, argv);
    platform::setProgramFolder(QCoreApplication::applicationDirPath());
    ScriptedPrompts prompts;
    prompts.dialogSteps << [](QDialog& dialog) {
        auto& user = dynamic_cast<Tfrm_add_edit_user&>(dialog);
        user.edt_name->setText(addedName);
        user.BitBtn1->click();
    };
    TFrm_Utama window;
    window.show();
    QPushButton* button = command == u"add user" ? window.lbl_add_user : window.lbl_del_user;
    QTimer::singleShot(0, button, &QPushButton::click);
    return app.exec();
}

} // namespace

using tarvo::bench::ProgramRun;
using Event = tarvo::bench::ProgramRun::Event;

class TestKillDuringSave : public QObject {
    Q_OBJECT

    TestFolder m_folder;
    QByteArray m_original;
    QByteArray m_completed;
    // Seconds from the file being read to the rename of the save; where reads are not seen
    // (Windows), from the start, so that the kills span the read as well.
    double m_window = 0;

    static int envNumber(const char* name, int fallback)
    {
        bool ok = false;
        const int n = qEnvironmentVariableIntValue(name, &ok);
        return ok ? n : fallback;
    }

    void restoreOriginal(const TestFolder& folder) const
    {
        for (const QString& litter : QDir(folder.path()).entryList({QStringLiteral("TarvoDb.xml.*")}, QDir::Files))
            QFile::remove(folder.file(litter));
        folder.write(QStringLiteral("TarvoDb.xml"), m_original);
    }

    // The file after a kill: one of the bytes expected, and a database that opens.
    static void checkLeftFile(const TestFolder& folder, const QList<QByteArray>& expected, const QString& what)
    {
        const QByteArray bytes = folder.read(QStringLiteral("TarvoDb.xml"));
        const QString which = QStringLiteral("%1: %2 bytes").arg(what).arg(bytes.size());
        QVERIFY2(expected.contains(bytes), qPrintable(which));
        tarvo::Document doc;
        try {
            doc.open(folder.dbFile());
        } catch (const tarvo::DbError& e) {
            QFAIL(qPrintable(which + u' ' + e.message()));
        }
    }

private slots:
    void initTestCase()
    {
        tarvo::bench::installProgram(QStringLiteral(TARVO_BINARY), m_folder.path());
        // No sample user yet, so the start-up save changes the file.
        m_original = tarvo::bench::generateDatabase(tarvo::bench::standardShape(100000));
        restoreOriginal(m_folder);
        ProgramRun run(m_folder.path(), programName);
        QVERIFY(run.waitFor(Event::SaveDone, 60000));
        m_window = run.secondsTo(Event::SaveDone) - (ProgramRun::readsSeen ? run.secondsTo(Event::ReadDone) : 0);
        run.kill();
        m_completed = m_folder.read(QStringLiteral("TarvoDb.xml"));
        QVERIFY(m_completed != m_original);
        QVERIFY(m_completed.contains("Mrs A Citizen"));
        qInfo("database %lld bytes, %s to rename %.1f ms", qlonglong(m_original.size()),
              ProgramRun::readsSeen ? "read" : "start", m_window * 1000);
    }

    void killAtRandomMomentsOfTheSave()
    {
        const int trials = envNumber("TARVO_KILL_TRIALS", defaultTrials);
        const unsigned seed = unsigned(envNumber("TARVO_KILL_SEED", int(std::random_device{}() >> 1)));
        qInfo("%d trials, seed %u (TARVO_KILL_TRIALS, TARVO_KILL_SEED)", trials, seed);
        std::mt19937 random(seed);
        // A little past the rename of the reference start, so that late kills occur too.
        std::uniform_real_distribution<double> delay(0, m_window * 1.15);
        int beforeWriting = 0, whileWriting = 0, afterRename = 0, leftOld = 0, litter = 0;
        for (int trial = 0; trial < trials; ++trial) {
            restoreOriginal(m_folder);
            {
                ProgramRun run(m_folder.path(), programName);
                if (ProgramRun::readsSeen)
                    QVERIFY2(run.waitFor(Event::ReadDone, 30000), qPrintable(QStringLiteral("trial %1").arg(trial)));
                sleepSeconds(delay(random));
                run.kill();
                if (run.seen(Event::SaveDone))
                    ++afterRename;
                else if (run.seen(Event::SaveWriting))
                    ++whileWriting;
                else
                    ++beforeWriting;
            }
            const QString what = QStringLiteral("trial %1").arg(trial);
            checkLeftFile(m_folder, {m_original, m_completed}, what);
            if (QTest::currentTestFailed())
                return;
            const QByteArray bytes = m_folder.read(QStringLiteral("TarvoDb.xml"));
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

    // Where the file system has no unnamed temporary files, a save writes a named one beside the
    // database. A request to end (SIGTERM) in the middle of the save lets it finish: the file is
    // the saved one, and neither that temporary file nor the lock is left behind.
    void endRequestDuringANamedSaveLeavesNothingBehind()
    {
#ifdef Q_OS_WIN
        QSKIP("Windows has no request to end that a process can let a save finish for, as SIGTERM is, and every "
              "save there writes a named temporary file already (no LD_PRELOAD is needed to take unnamed ones away)");
#else
        qputenv("LD_PRELOAD", TARVO_FAULTS_PRELOAD);
        qputenv("TARVO_FAULT_FOLDER", QFile::encodeName(m_folder.path()));
        qputenv("TARVO_FAULTS", "no-tmpfile");
        const auto unset = qScopeGuard([] {
            for (const char* name : {"LD_PRELOAD", "TARVO_FAULT_FOLDER", "TARVO_FAULTS"})
                qunsetenv(name);
        });
        for (int trial = 0; trial < 10; ++trial) {
            restoreOriginal(m_folder);
            ProgramRun run(m_folder.path(), programName);
            QVERIFY2(run.waitFor(Event::SaveWriting, 30000), "no named temporary file was seen");
            const int status = run.terminate(30000);
            QVERIFY2(status != -1, "the program did not end on SIGTERM");
            QVERIFY(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM);
            QCOMPARE(QDir(m_folder.path()).entryList({QStringLiteral("TarvoDb.xml.*")}, QDir::Files), QStringList());
            checkLeftFile(m_folder, {m_completed}, QStringLiteral("trial %1").arg(trial));
        }
#endif
    }

    // The same for the save of a command that the person starts from the window: a delete that
    // is confirmed, an add through its dialog.
    void killAtRandomMomentsOfACommandsSave_data()
    {
        QTest::addColumn<QString>("command");
        QTest::newRow("delete user") << QStringLiteral("delete user");
        QTest::newRow("add user") << QStringLiteral("add user");
    }

    void killAtRandomMomentsOfACommandsSave()
    {
        QFETCH(QString, command);
        TestFolder folder;
        const QString self = QCoreApplication::applicationFilePath();
        tarvo::bench::installProgram(self, folder.path());
        const QString program = QFileInfo(self).fileName();
        qputenv(commandVariable, command.toUtf8());
        const auto unset = qScopeGuard([] { qunsetenv(commandVariable); });

        // A run to its end: the start-up save, then the command's.
        restoreOriginal(folder);
        QByteArray afterCommand;
        double window = 0; // from the rename of the start-up save to that of the command's
        {
            ProgramRun run(folder.path(), program);
            QVERIFY(run.waitFor(Event::SaveDone, 60000, 2));
            window = run.secondsTo(Event::SaveDone, 2) - run.secondsTo(Event::SaveDone, 1);
            run.kill();
            afterCommand = folder.read(QStringLiteral("TarvoDb.xml"));
        }
        const qsizetype usersBefore = m_completed.count("<User ");
        QCOMPARE(afterCommand.count("<User "), usersBefore + (command == u"add user" ? 1 : -1));
        QCOMPARE(afterCommand.contains(addedName.toUtf8()), command == u"add user");

        const int trials = envNumber("TARVO_KILL_TRIALS", defaultTrials) / 4;
        const unsigned seed = unsigned(envNumber("TARVO_KILL_SEED", int(std::random_device{}() >> 1)));
        qInfo("%s: start-up to command saved %.1f ms; %d trials, seed %u", qPrintable(command), window * 1000, trials, seed);
        std::mt19937 random(seed);
        std::uniform_real_distribution<double> delay(0, window * 1.15);
        int beforeWriting = 0, whileWriting = 0, afterRename = 0;
        for (int trial = 0; trial < trials; ++trial) {
            restoreOriginal(folder);
            {
                ProgramRun run(folder.path(), program);
                QVERIFY2(run.waitFor(Event::SaveDone, 30000), qPrintable(QStringLiteral("trial %1").arg(trial)));
                sleepSeconds(delay(random));
                run.kill();
                if (run.seen(Event::SaveDone, 2))
                    ++afterRename;
                else if (run.seen(Event::SaveWriting, 2))
                    ++whileWriting;
                else
                    ++beforeWriting;
            }
            checkLeftFile(folder, {m_completed, afterCommand}, QStringLiteral("trial %1").arg(trial));
            if (QTest::currentTestFailed())
                return;
        }
        qInfo("killed before the command's write %d, during write/sync %d, after its rename %d", beforeWriting,
              whileWriting, afterRename);
        QVERIFY(whileWriting > 0);
    }
};

int main(int argc, char* argv[])
{
    const QString command = qEnvironmentVariable(commandVariable);
    if (!command.isEmpty())
        return runCommand(argc, argv, command);
    QCoreApplication app(argc, argv);
    TestKillDuringSave test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_kill_during_save.moc"
