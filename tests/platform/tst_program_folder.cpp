// The program folder is the folder of the program file, also when that file was replaced after
// the start (an update, or the launcher putting a fresh user copy in place while another start
// runs the previous one): the database must never land in the working folder instead.
//
// The test program starts a copy of itself in a folder of its own, which reports its program
// folder, after replacing its own file first where the case asks for it.
#include "TestFolder.h"
#include "platform/ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QtTest>

namespace {

// Set in the copy's environment: "keep" or "replace" its own file before it asks.
constexpr const char* childVariable = "TARVO_PROGRAM_FOLDER_CHILD";

int reportFolder(int argc, char** argv, bool replaceOwnFile)
{
    const QString self = QFile::decodeName(argv[0]);
    if (replaceOwnFile) {
#ifdef Q_OS_WIN
        // A running program file cannot be removed on Windows: an update renames it away and
        // puts the new one under its name.
        const QString old = self + QStringLiteral(".old");
        if (!QFile::rename(self, old) || !QFile::copy(old, self))
            return 2;
#else
        const QString fresh = self + QStringLiteral(".fresh");
        if (!QFile::copy(self, fresh) || !QFile::remove(self) || !QFile::rename(fresh, self))
            return 2;
#endif
    }
    QCoreApplication app(argc, argv);
    QTextStream(stdout) << platform::programFolder();
    return 0;
}

} // namespace

class TestProgramFolder : public QObject {
    Q_OBJECT
private slots:
    void folderOfTheProgramFile_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::newRow("file in place") << QStringLiteral("keep");
        QTest::newRow("file replaced after the start") << QStringLiteral("replace");
    }
    void folderOfTheProgramFile()
    {
        QFETCH(QString, mode);
        TestFolder work;
        TestFolder root;
        // A name with a space and a letter beyond ASCII, as in a user's own folders.
        const QString folder = root.file(QStringLiteral("Mes données"));
        QVERIFY(QDir().mkpath(folder));
        const QString copy = QDir(folder).filePath(QStringLiteral("program"));
        QVERIFY(QFile::copy(QCoreApplication::applicationFilePath(), copy));
        QVERIFY(QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));

        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(childVariable), mode);
        p.setProcessEnvironment(env);
        p.setWorkingDirectory(work.path());
        p.start(copy, {});
        QVERIFY(p.waitForFinished(30000));
        QCOMPARE(p.exitCode(), 0);
        QCOMPARE(QString::fromUtf8(p.readAllStandardOutput()), QFileInfo(folder).canonicalFilePath());
    }
};

int main(int argc, char* argv[])
{
    const QByteArray child = qgetenv(childVariable);
    if (!child.isEmpty())
        return reportFolder(argc, argv, child == "replace");
    QCoreApplication app(argc, argv);
    TestProgramFolder test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_program_folder.moc"
