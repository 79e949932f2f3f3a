// The real program as a process: one copy per logon, a lock left by a killed copy, and what a
// start loads.
#include "LoadedLibraries.h"
#include "TestFolder.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QtTest>
#include <signal.h>

namespace {

// A copy of the program in a temporary folder, with its own runtime folder for the lock.
struct Installed {
    TestFolder folder;
    TestFolder runtime;
    QString binary;

    Installed() : binary(folder.file(QStringLiteral("Tarvo")))
    {
        QFile::copy(QStringLiteral(TARVO_BINARY), binary);
        QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    void start(QProcess& p) const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        p.setProcessEnvironment(env);
        p.setWorkingDirectory(folder.path());
        p.start(binary, {});
        QVERIFY(p.waitForStarted());
    }

    // Waits until the running copy has written its database at start.
    bool waitForStartUp() const
    {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 10000) {
            if (folder.read(QStringLiteral("TarvoDb.xml")).contains("Mrs A Citizen"))
                return true;
            QTest::qWait(20);
        }
        return false;
    }
};

} // namespace

class TestProcess : public QObject {
    Q_OBJECT
private slots:
    void secondCopyEndsSilently()
    {
        Installed app;
        QProcess first;
        app.start(first);
        QVERIFY(app.waitForStartUp());

        QProcess second;
        QElapsedTimer t;
        t.start();
        app.start(second);
        QVERIFY(second.waitForFinished(1000));
        QVERIFY(t.elapsed() < 1000);
        QCOMPARE(second.exitCode(), 0);
        QCOMPARE(second.readAllStandardOutput(), QByteArray());
        QCOMPARE(first.state(), QProcess::Running);

        // A copy killed while holding the lock does not block the next start.
        ::kill(pid_t(first.processId()), SIGKILL);
        QVERIFY(first.waitForFinished(5000));
        QFile::remove(app.folder.dbFile());
        QProcess third;
        app.start(third);
        QVERIFY(app.waitForStartUp());
        QCOMPARE(third.state(), QProcess::Running);
        third.kill();
        third.waitForFinished(5000);
    }

    void startLoadsNoPrintSystem()
    {
        Installed app;
        QProcess p;
        app.start(p);
        QVERIFY(app.waitForStartUp());
        // Past the start-up save: the window is shown and its first paint is done.
        QTest::qWait(300);
        QCOMPARE(p.state(), QProcess::Running);
        const QStringList libraries = loadedLibraries(p.processId());
        QVERIFY(!libraries.isEmpty());
        QCOMPARE(printSystemLibraries(p.processId()), QStringList());
        p.kill();
        p.waitForFinished(5000);
    }
};

QTEST_GUILESS_MAIN(TestProcess)
#include "tst_process.moc"
