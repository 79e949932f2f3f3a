// The real program as a process: one copy per logon, a lock left by a killed copy, and what a
// start loads.
#include "LoadedLibraries.h"
#include "TestFolder.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QtTest>
#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace {

// chattr, with which a folder is made unwritable while keeping its mode, needs root on Linux;
// Windows has neither.
bool canMakeImmutable()
{
#ifdef Q_OS_UNIX
    return geteuid() == 0;
#else
    return false;
#endif
}

// A copy of the program in a temporary folder, with its own runtime folder for the lock.
struct Installed {
    TestFolder folder;
    TestFolder runtime;
    QString binary;

    Installed() : binary(folder.file(QFileInfo(QStringLiteral(TARVO_BINARY)).fileName()))
    {
        QFile::copy(QStringLiteral(TARVO_BINARY), binary);
        QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    // Starts the program with its own runtime folder, or with the one given.
    void start(QProcess& p, const QString& runtimeFolder = {}) const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeFolder.isEmpty() ? runtime.path() : runtimeFolder);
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
        first.kill();
        QVERIFY(first.waitForFinished(5000));
        QFile::remove(app.folder.dbFile());
        QProcess third;
        app.start(third);
        QVERIFY(app.waitForStartUp());
        QCOMPARE(third.state(), QProcess::Running);
        third.kill();
        third.waitForFinished(5000);
    }

    // The database file has a lock of its own: a copy with another runtime folder, or one whose
    // runtime folder takes no lock at all, ends as silently on the same file, and the lock of a
    // killed copy does not block the next start.
    void secondCopyOnTheSameFileEndsSilently_data()
    {
        QTest::addColumn<bool>("runtimeTakesNoLock");
        QTest::newRow("other runtime folder") << false;
        QTest::newRow("runtime folder takes no lock") << true;
    }

    void secondCopyOnTheSameFileEndsSilently()
    {
        QFETCH(bool, runtimeTakesNoLock);
        Installed app;
        TestFolder otherRuntime;
        QFile::setPermissions(otherRuntime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // The immutable flag keeps the folder's mode as the runtime folder must have it.
        const auto unlock = qScopeGuard([&] { QProcess::execute(QStringLiteral("chattr"), {"-i", otherRuntime.path()}); });
        if (runtimeTakesNoLock
            && (!canMakeImmutable() || QProcess::execute(QStringLiteral("chattr"), {"+i", otherRuntime.path()}) != 0))
            QSKIP("making a folder unwritable with its mode kept needs root and chattr");

        QProcess first;
        app.start(first);
        QVERIFY(app.waitForStartUp());
        const QByteArray startedWith = app.folder.read(QStringLiteral("TarvoDb.xml"));

        QProcess second;
        app.start(second, otherRuntime.path());
        QVERIFY(second.waitForFinished(3000));
        QCOMPARE(second.exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.exitCode(), 0);
        QCOMPARE(second.readAllStandardOutput(), QByteArray());
        QCOMPARE(first.state(), QProcess::Running);
        QCOMPARE(app.folder.read(QStringLiteral("TarvoDb.xml")), startedWith);

        first.kill();
        QVERIFY(first.waitForFinished(5000));
        QVERIFY(QFile::exists(app.folder.file(QStringLiteral("TarvoDb.xml.lock"))));
        QFile::remove(app.folder.dbFile());
        QProcess third;
        app.start(third, otherRuntime.path());
        QVERIFY(app.waitForStartUp());
        QCOMPARE(third.state(), QProcess::Running);
        third.kill();
        third.waitForFinished(5000);
    }

    // Where the lock beside the file cannot be made, the program still comes up, but start-up
    // writes nothing: not the sample account, not the skeleton.
    void withoutAnyLockNothingIsWritten()
    {
        Installed app;
        const QByteArray bytes("<?xml version=\"1.0\"?>\n<Database><User_Table/></Database>\n");
        app.folder.write(QStringLiteral("TarvoDb.xml"), bytes);
        // The file itself stays writable; only the folder refuses the lock file.
        if (!canMakeImmutable() || QProcess::execute(QStringLiteral("chattr"), {"+i", app.folder.path()}) != 0)
            QSKIP("making the program folder unwritable while its file stays writable needs root and chattr");
        const auto unlock = qScopeGuard([&] { QProcess::execute(QStringLiteral("chattr"), {"-i", app.folder.path()}); });
        QProcess program;
        app.start(program);
        QTest::qWait(1500);
        QCOMPARE(program.state(), QProcess::Running);
        program.kill();
        program.waitForFinished(5000);
        QCOMPARE(app.folder.read(QStringLiteral("TarvoDb.xml")), bytes);
        QVERIFY(!QFile::exists(app.folder.file(QStringLiteral("TarvoDb.xml.lock"))));
    }

    void startLoadsNoPrintSystem()
    {
#ifdef Q_OS_WIN
        QSKIP("Windows has no print plugin or CUPS: printing is in Qt6PrintSupport.dll, loaded with the program");
#endif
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
