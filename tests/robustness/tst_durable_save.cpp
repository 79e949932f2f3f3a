// A save is durable: after the rename onto the database file, the folder that holds it is synced,
// so a power cut right after a save cannot bring the old file back. Seen from outside through
// the system calls of the real program's start-up save.
#include "ProgramRun.h"
#include "TestFolder.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QtTest>

#include <signal.h>

class TestDurableSave : public QObject {
    Q_OBJECT
private slots:
    void folderIsSyncedAfterTheRename()
    {
        const QString strace = QStandardPaths::findExecutable(QStringLiteral("strace"));
        if (strace.isEmpty())
            QSKIP("strace is not installed");
        TestFolder folder;
        TestFolder runtime;
        tarvo::bench::installProgram(QStringLiteral(TARVO_BINARY), folder.path());
        const QString log = runtime.file(QStringLiteral("calls.log"));
        QProcess program;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        program.setProcessEnvironment(env);
        // -y names the file or folder behind every descriptor.
        program.start(strace, {"-f", "-y", "-o", log, "-e", "trace=rename,renameat,renameat2,fsync,fdatasync",
                               folder.file(QStringLiteral("Tarvo"))});
        QVERIFY(program.waitForStarted());

        const QString folderPath = QFileInfo(folder.path()).canonicalFilePath();
        const QRegularExpression rename(
            QStringLiteral(R"(rename\w*\(.*"%1"\) = 0)").arg(QRegularExpression::escape(folderPath + "/TarvoDb.xml")));
        const QRegularExpression folderSync(
            QStringLiteral(R"(f(data)?sync\(\d+<%1>\) = 0)").arg(QRegularExpression::escape(folderPath)));
        QStringList calls;
        QElapsedTimer t;
        t.start();
        qsizetype renamedAt = -1;
        bool synced = false;
        while (!synced && t.elapsed() < 20000) {
            QTest::qWait(50);
            calls = QString::fromLocal8Bit(runtime.read(QStringLiteral("calls.log"))).split(u'\n');
            for (qsizetype i = 0; i < calls.size() && !synced; ++i) {
                if (renamedAt < 0 && rename.match(calls[i]).hasMatch())
                    renamedAt = i;
                synced = renamedAt >= 0 && i > renamedAt && folderSync.match(calls[i]).hasMatch();
            }
        }
        // strace leaves its tracee running when it is killed: the program goes first, by the
        // process id that begins each line of the log.
        const QRegularExpressionMatch traced = QRegularExpression(QStringLiteral("^(\\d+) ")).match(calls.value(0));
        if (traced.hasMatch())
            ::kill(pid_t(traced.captured(1).toLongLong()), SIGKILL);
        program.kill();
        program.waitForFinished(5000);
        QVERIFY2(traced.hasMatch(), qPrintable(calls.join(u'\n')));
        QVERIFY2(renamedAt >= 0, qPrintable(calls.join(u'\n')));
        QVERIFY2(synced, qPrintable(calls.join(u'\n')));
    }
};

QTEST_GUILESS_MAIN(TestDurableSave)
#include "tst_durable_save.moc"
