// The real program on a display of its own, driven by keys as a person would: Delete User, Yes,
// then Ctrl+Z gives back the file as it was, byte for byte; Ctrl+Y deletes again.
#include "TestFolder.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QtTest>
#include <functional>

namespace {

// Checks the condition before the clock, so it is tested at least once, then every 20 ms. qWait
// keeps the event loop running between checks, which lets QProcess notice output and exits.
bool waitFor(const std::function<bool()>& done, int ms = 10000)
{
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > ms)
            return false;
        QTest::qWait(20);
    }
    return true;
}

} // namespace

// The display number found in initTestCase goes to the program and to xdotool through one
// environment, so both talk to the same X server.
class TestUndoRealProgram : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty() ||
            QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
            QSKIP("Xvfb and xdotool are needed (scripts/setup.sh installs them)");
        // Xvfb picks a free display and writes its number once it is ready.
        m_xvfb.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                                              QStringLiteral("0"), QStringLiteral("1024x768x24"), QStringLiteral("-nolisten"),
                                              QStringLiteral("tcp")});
        QVERIFY(m_xvfb.waitForStarted());
        // The wait also ends when Xvfb exits, so a server that cannot start fails at once with its
        // own error text below instead of using up the ten seconds.
        QVERIFY(waitFor([&] { return m_xvfb.canReadLine() || m_xvfb.state() != QProcess::Running; }));
        const QByteArray number = m_xvfb.readLine().trimmed();
        QVERIFY2(!number.isEmpty(), m_xvfb.readAllStandardError().constData());
        // A printed "99" becomes the display name ":99".
        m_display = QStringLiteral(":") + QString::fromLatin1(number);
    }

    void cleanupTestCase()
    {
        if (m_xvfb.state() == QProcess::Running) {
            m_xvfb.terminate();
            m_xvfb.waitForFinished(5000);
        }
    }

    void deleteUserThenUndo()
    {
        TestFolder folder;
        TestFolder runtime;
        // The XDG rules want a runtime directory that only its owner can use, which is mode 0700.
        QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        const QString binary = folder.file(QStringLiteral("Tarvo"));
        QVERIFY(QFile::copy(QStringLiteral(TARVO_BINARY), binary));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), m_display);
        // Replaces any platform set by the caller, such as offscreen; xdotool can only find real X
        // windows.
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        QProcess program;
        program.setProcessEnvironment(env);
        program.setWorkingDirectory(folder.path());
        program.start(binary, {});
        QVERIFY(program.waitForStarted());
        const auto file = [&] { return folder.read(QStringLiteral("TarvoDb.xml")); };
        // read gives empty bytes while the file does not exist, so this simply polls until the
        // program has written the user. The bytes taken next are the baseline for each later undo.
        QVERIFY(waitFor([&] { return file().contains("Mrs A Citizen"); }));
        const QByteArray start = file();

        // Returns the trimmed output, or nothing on a timeout or a non-zero exit. keyInto drops
        // this result, so a key that was not sent shows up as a timeout in the waitFor that
        // follows it.
        const auto xdotool = [&](const QStringList& arguments) {
            QProcess x;
            x.setProcessEnvironment(env);
            x.start(QStringLiteral("xdotool"), arguments);
            if (!x.waitForFinished(10000) || x.exitCode() != 0)
                return QByteArray();
            return x.readAllStandardOutput().trimmed();
        };
        // The anchors match the exact title only. xdotool prints one window id per line, and the
        // first is taken.
        const QByteArray window =
            xdotool({"search", "--sync", "--onlyvisible", "--name", "^Tarvo$"}).split('\n').value(0);
        QVERIFY(!window.isEmpty());
        // Focus is set explicitly, and waited for, because the key goes to whichever window has it
        // and no window manager is started here to move it back after the dialog closes.
        const auto keyInto = [&](const QByteArray& target, const char* key) {
            xdotool({"windowfocus", "--sync", QString::fromLatin1(target)});
            xdotool({"key", "--clearmodifiers", QString::fromLatin1(key)});
        };

        keyInto(window, "alt+d"); // Delete User
        const QByteArray confirm =
            xdotool({"search", "--sync", "--onlyvisible", "--name", "^Confirm$"}).split('\n').value(0);
        QVERIFY(!confirm.isEmpty());
        keyInto(confirm, "Return"); // Yes, the default
        QVERIFY(waitFor([&] { return !file().contains("Mrs A Citizen"); }));
        // Kept so that redo can be held to the same bytes as the first deletion.
        const QByteArray deleted = file();

        keyInto(window, "ctrl+z");
        QVERIFY(waitFor([&] { return file() == start; }));
        keyInto(window, "ctrl+y");
        QVERIFY(waitFor([&] { return file() == deleted; }));
        // Leaves the file in its starting state again, which the comparison after the exit relies
        // on.
        keyInto(window, "ctrl+z");
        QVERIFY(waitFor([&] { return file() == start; }));

        program.terminate();
        QVERIFY(program.waitForFinished(5000));
        QCOMPARE(file(), start); // closing writes nothing
    }

private:
    QProcess m_xvfb;
    QString m_display;
};

// The test itself opens no window, so it needs no display of its own; an event loop for QProcess
// is enough.
QTEST_GUILESS_MAIN(TestUndoRealProgram)
#include "tst_undo_real_program.moc"
