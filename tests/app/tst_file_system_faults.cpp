// Saves from the window on a file system that misbehaves below Qt (open and write of the C library
// stood in for): a folder that cannot be synced, writes that store part of their bytes or meet a
// full disk for a moment. The person is told the truth, and memory, file and lists agree.
#include "IoFaults.h"
#include "MainFixture.h"
#include "RecordCommands.h"

#include <QApplication>
#include <QDir>
#include <QtTest>

namespace {

QStringList errorBoxes(MainFixture& f)
{
    QStringList boxes = f.prompts.takeBoxes();
    boxes.removeIf([](const QString& b) { return b.startsWith(QStringLiteral("confirm: ")); });
    return boxes;
}

// The document in memory as a save writes it, from a save elsewhere.
QByteArray documentBytes(MainFixture& f, const TestFolder& elsewhere)
{
    f.window->database().XMLDoc.save(elsewhere.file(QStringLiteral("copy.xml")));
    return elsewhere.read(QStringLiteral("copy.xml"));
}

} // namespace

class TestFileSystemFaults : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { iofaults::setFolder({}); }

    // Once the rename is done the change is in the file: it is reported as saved (with the
    // warning), the lists show it and it can be undone.
    void aFolderThatCannotBeSyncedStillSaves_data()
    {
        QTest::addColumn<QString>("command");
        for (const char* command : {"add user", "edit card", "delete transaction"})
            QTest::newRow(command) << QString::fromLatin1(command);
    }
    void aFolderThatCannotBeSyncedStillSaves()
    {
        QFETCH(QString, command);
        MainFixture f(threeUsers);
        const QByteArray before = f.fileBytes();
        iofaults::setFolder(f.folder.path());
        iofaults::refuseFolderOpens(true);
        recordCommands().at(command)(f);
        const QStringList boxes = errorBoxes(f);
        QCOMPARE(boxes.size(), 1);
        QVERIFY2(boxes[0].startsWith(QStringLiteral("error: '%1' was saved, but its folder could not be synced (")
                                         .arg(f.folder.dbFile())),
                 qPrintable(boxes[0]));
        QVERIFY(!boxes[0].contains(QStringLiteral("not saved")));
        QVERIFY(f.fileBytes() != before);
        verifyAllAgree(f);

        iofaults::refuseFolderOpens(false);
        QApplication::setActiveWindow(f.window.get());
        QTest::keySequence(f.window.get(), QKeySequence(Qt::CTRL | Qt::Key_Z));
        QCOMPARE(f.fileBytes(), before);
        verifyAllAgree(f);
    }

    // A write that stores part of its bytes, and one that then meets a full disk for a moment
    // (Qt's file engine reports the part as written and swallows the error), are carried on with
    // the rest: the file ends byte for byte as the document, with no temporary file left.
    void shortAndFailedWrites_data()
    {
        QTest::addColumn<bool>("failOnce");
        QTest::newRow("part of a chunk, then the rest") << false;
        QTest::newRow("part of a chunk, a full disk once, then the rest") << true;
    }
    void shortAndFailedWrites()
    {
        QFETCH(bool, failOnce);
        MainFixture f(threeUsers);
        TestFolder elsewhere;
        const QByteArray before = f.fileBytes();
        iofaults::setFolder(f.folder.path());
        iofaults::shortWrite(100, failOnce);
        recordCommands().at(QStringLiteral("add user"))(f);
        QCOMPARE(errorBoxes(f), QStringList());
        QVERIFY(f.fileBytes() != before);
        QCOMPARE(f.fileBytes(), documentBytes(f, elsewhere));
        verifyAllAgree(f);
        QCOMPARE(QDir(f.folder.path()).entryList({QStringLiteral("TarvoDb.xml.*")}, QDir::Files), QStringList());
    }
};

QTEST_MAIN(TestFileSystemFaults)
#include "tst_file_system_faults.moc"
