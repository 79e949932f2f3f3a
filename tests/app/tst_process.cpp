// The real program as a process: one copy per logon, a lock left by a killed copy, and what a
// start loads.
#include "LoadedLibraries.h"
#include "TestFolder.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSysInfo>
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

    // Starts the program with its own runtime folder, or with the one given; as the user of that
    // number when one is given (through setpriv, the test being root then).
    void start(QProcess& p, const QString& runtimeFolder = {}, int asUser = -1) const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Offscreen unless the run gives a screen: the Windows build's run starts it on the
        // windows platform, drawn under Xvfb.
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), qEnvironmentVariable("TARVO_PROGRAM_PLATFORM", QStringLiteral("offscreen")));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeFolder.isEmpty() ? runtime.path() : runtimeFolder);
        p.setProcessEnvironment(env);
        p.setWorkingDirectory(folder.path());
        if (asUser < 0) {
            p.start(binary, {});
        } else {
            const QString id = QString::number(asUser);
            p.start(QStringLiteral("setpriv"), {"--reuid=" + id, "--regid=" + id, "--clear-groups", binary});
        }
        QVERIFY(p.waitForStarted());
    }

    // Waits until the running copy has written its database at start.
    bool waitForStartUp() const { return waitForSample(folder.dbFile()); }

    static bool waitForSample(const QString& file)
    {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 10000) {
            if (holdsSample(file))
                return true;
            QTest::qWait(20);
        }
        return false;
    }

    // The file is closed again before the next wait: on Windows a file open without delete
    // sharing cannot be replaced, and the program's save renames its new file over it.
    static bool holdsSample(const QString& file)
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) && f.readAll().contains("Mrs A Citizen");
    }

    // Removes the database file once a killed copy has let go of it: on Windows a file still open
    // is only marked for removal and keeps its name, refusing every open, until then.
    void removeDatabase() const
    {
        QElapsedTimer t;
        t.start();
        while (QFile::exists(folder.dbFile()) && t.elapsed() < 10000) {
            QFile::remove(folder.dbFile());
            QTest::qWait(20);
        }
    }

    // Waits a while and tells whether the program is still up (a silent end is over by then).
    static bool cameUp(QProcess& p)
    {
        if (p.waitForFinished(1500))
            return false;
        p.kill();
        p.waitForFinished(5000);
        return true;
    }
};

#ifdef Q_OS_UNIX
// The number of a process that has ended.
qint64 endedProcess()
{
    QProcess p;
    p.start(QStringLiteral("true"), {});
    p.waitForFinished(5000);
    return p.processId() > 0 ? p.processId() : 999999;
}
#endif

} // namespace

class TestProcess : public QObject {
    Q_OBJECT
private slots:
    // Neither a start nor a second copy writes anything on its outputs: the services started
    // ahead of the application object on threads of their own (the session bus among them) draw
    // no warning from Qt.
    void startsWriteNothing()
    {
#ifdef Q_OS_WIN
        QSKIP("under Wine the program's error output carries Wine's own messages");
#endif
        Installed app;
        QProcess first;
        app.start(first);
        QVERIFY(app.waitForStartUp());
        // Past the first paint.
        QTest::qWait(300);
        QCOMPARE(first.state(), QProcess::Running);
        // Read before the second copy asks it to the front, which the offscreen platform
        // answers with a note of its own.
        QCOMPARE(first.readAllStandardError(), QByteArray());
        QCOMPARE(first.readAllStandardOutput(), QByteArray());
        QProcess second;
        app.start(second);
        QVERIFY(second.waitForFinished(5000));
        QCOMPARE(second.readAllStandardError(), QByteArray());
        QCOMPARE(second.readAllStandardOutput(), QByteArray());
        first.kill();
        first.waitForFinished(5000);
    }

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
        app.removeDatabase();
        QProcess third;
        app.start(third);
        QVERIFY(app.waitForStartUp());
        QCOMPARE(third.state(), QProcess::Running);
        third.kill();
        third.waitForFinished(5000);
    }

    // The second start asks the running copy to come to the front: it touches the file the
    // running copy watches beside its lock, and still ends at once with no window.
    void secondCopyAsksTheFirstToTheFront()
    {
#ifdef Q_OS_WIN
        QSKIP("the requests file lives in the session's own folder there, which a test cannot give each copy");
#endif
        Installed app;
        QProcess first;
        app.start(first);
        QVERIFY(app.waitForStartUp());
        const QString requests = app.runtime.file(QStringLiteral("Tarvo.front"));
        QVERIFY(QFileInfo::exists(requests));
        QFile old(requests);
        QVERIFY(old.open(QIODevice::ReadWrite));
        const QDateTime earlier = QDateTime::currentDateTimeUtc().addSecs(-60);
        QVERIFY(old.setFileTime(earlier, QFileDevice::FileModificationTime));
        old.close();

        QProcess second;
        QElapsedTimer t;
        t.start();
        app.start(second);
        QVERIFY(second.waitForFinished(1000));
        QVERIFY(t.elapsed() < 1000);
        QCOMPARE(second.exitCode(), 0);
        QVERIFY(QFileInfo(requests).lastModified() > earlier.addSecs(30));
        QCOMPARE(QFileInfo(requests).size(), 0);
        QCOMPARE(first.state(), QProcess::Running);
        first.kill();
        QVERIFY(first.waitForFinished(5000));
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
        app.removeDatabase();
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

    // A database reached through a link is the file the link leads to: one lock for it, whichever
    // path the program was started from, and the save writes through the link.
    void fileBehindALinkHasOneWriter()
    {
#ifdef Q_OS_WIN
        QSKIP("QFile::link makes a shortcut on Windows, which no program opens as the file");
#endif
        Installed a;
        Installed b;
        a.folder.write(QStringLiteral("TarvoDb.xml"), "<Database><User_Table/></Database>");
        QVERIFY(QFile::link(a.folder.dbFile(), b.folder.dbFile()));

        QProcess throughLink;
        b.start(throughLink);
        QVERIFY(Installed::waitForSample(a.folder.dbFile()));
        QVERIFY(QFileInfo(b.folder.dbFile()).isSymLink());
        QVERIFY(!QFile::exists(b.folder.file(QStringLiteral("TarvoDb.xml.lock"))));

        QProcess direct;
        a.start(direct);
        QVERIFY(direct.waitForFinished(3000));
        QCOMPARE(direct.exitCode(), 0);
        QCOMPARE(throughLink.state(), QProcess::Running);
        throughLink.kill();
        throughLink.waitForFinished(5000);
    }

    // A lock whose holder has ended but which cannot be removed never ends a start silently: the
    // program comes up, shown as it is, and writes nothing.
    void lockThatCannotBeClearedDoesNotEndTheStart_data()
    {
        QTest::addColumn<bool>("otherUser");
        QTest::newRow("folder read-only") << false;
        QTest::newRow("lock of another user, ten minutes old") << true;
    }

    void lockThatCannotBeClearedDoesNotEndTheStart()
    {
        QFETCH(bool, otherUser);
#ifdef Q_OS_WIN
        Q_UNUSED(otherUser);
        QSKIP("Windows lets a lock go with its process: no lock of an ended copy is left to clear");
#else
        if (geteuid() != 0)
            QSKIP("a read-only folder kept so for root, or a lock of another user, needs root");
        Installed app;
        const QByteArray bytes("<?xml version=\"1.0\"?>\n<Database><User_Table/></Database>\n");
        app.folder.write(QStringLiteral("TarvoDb.xml"), bytes);
        const QString lock = app.folder.file(QStringLiteral("TarvoDb.xml.lock"));
        app.folder.write(QStringLiteral("TarvoDb.xml.lock"),
                         QByteArray::number(endedProcess()) + "\nTarvo\n" + QSysInfo::machineHostName().toUtf8() + "\n");
        const int nobody = 65534;
        if (otherUser) {
            // root's lock, readable by root only, in a folder of the user who starts the program.
            QFile::setPermissions(lock, QFile::ReadOwner | QFile::WriteOwner);
            QFile f(lock);
            QVERIFY(f.open(QIODevice::ReadWrite));
            QVERIFY(f.setFileTime(QDateTime::currentDateTime().addSecs(-600), QFileDevice::FileModificationTime));
            f.close();
            for (const QString& path : {app.folder.path(), app.runtime.path(), app.folder.dbFile()})
                QVERIFY(::chown(QFile::encodeName(path).constData(), nobody, nobody) == 0);
        } else if (QProcess::execute(QStringLiteral("chattr"), {"+i", app.folder.path()}) != 0) {
            QSKIP("chattr cannot make the folder read-only here");
        }
        const auto unlock = qScopeGuard([&] { QProcess::execute(QStringLiteral("chattr"), {"-i", app.folder.path()}); });
        QProcess program;
        app.start(program, {}, otherUser ? nobody : -1);
        QVERIFY(Installed::cameUp(program));
        QCOMPARE(app.folder.read(QStringLiteral("TarvoDb.xml")), bytes);
#endif
    }

    // Neither the print system nor the OFX reader is loaded with the program: each comes with
    // its first use.
    void startLoadsNoLibraryOfALaterUse_data()
    {
        QTest::addColumn<bool>("print");
        QTest::newRow("print system") << true;
        QTest::newRow("OFX reader") << false;
    }

    void startLoadsNoLibraryOfALaterUse()
    {
#ifdef Q_OS_WIN
        QSKIP("Windows has no print plugin or CUPS: printing is in Qt6PrintSupport.dll, loaded with the program, "
              "and libofx is linked to it");
#endif
        QFETCH(bool, print);
        Installed app;
        QProcess p;
        app.start(p);
        QVERIFY(app.waitForStartUp());
        // Past the start-up save: the window is shown and its first paint is done.
        QTest::qWait(300);
        QCOMPARE(p.state(), QProcess::Running);
        const QStringList libraries = loadedLibraries(p.processId());
        QVERIFY(!libraries.isEmpty());
        QCOMPARE(print ? printSystemLibraries(p.processId()) : ofxReaderLibraries(p.processId()), QStringList());
        p.kill();
        p.waitForFinished(5000);
    }
};

QTEST_GUILESS_MAIN(TestProcess)
#include "tst_process.moc"
