// The database file read on a thread of its own while the window is built: the start-up that
// takes it ends exactly as one that reads the file itself.
#include "TestFolder.h"
#include "db/Database.h"
#include "db/Error.h"
#include "db/ReadAhead.h"

#include <QtTest>
#include <optional>

using tarvo::Database;

namespace {

// What a start-up left: its error (the folder's path taken out), the file's bytes, and the
// document in memory, or the error that any later use of it raises.
struct Outcome {
    QString error;
    QByteArray file;
    QByteArray memory;
};

Outcome startUp(const std::optional<QByteArray>& bytes, bool readAhead, bool& taken)
{
    TestFolder folder;
    if (bytes)
        folder.write(QStringLiteral("TarvoDb.xml"), *bytes);
    std::optional<tarvo::ReadAhead> early;
    if (readAhead)
        early.emplace(tarvo::databaseFile(folder.path()));
    Database db;
    Outcome o;
    try {
        tarvo::Create_xml(db, folder.path(), early ? &*early : nullptr);
    } catch (const tarvo::DbError& e) {
        o.error = e.message().replace(folder.path(), QStringLiteral("<folder>"));
    }
    try {
        o.memory = db.XMLDoc.serialize();
    } catch (const tarvo::DbError& e) {
        o.memory = e.message().replace(folder.path(), QStringLiteral("<folder>")).toUtf8();
    }
    o.file = folder.read(QStringLiteral("TarvoDb.xml"));
    if (early) {
        tarvo::Document other;
        tarvo::FileStamp stamp;
        try {
            taken = !early->takeInto(other, tarvo::databaseFile(folder.path()), stamp);
        } catch (const tarvo::DbError&) {
            taken = false; // the read's error was still there to be raised
        }
    }
    return o;
}

} // namespace

class TestReadAhead : public QObject {
    Q_OBJECT
private slots:
    void startUpEndsAsWithoutIt_data()
    {
        QTest::addColumn<std::optional<QByteArray>>("bytes");
        QTest::newRow("no file yet") << std::optional<QByteArray>();
        QTest::newRow("another user") << std::optional<QByteArray>(
            "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<Database><User_Table><User User_Name=\"B\" /></User_Table></Database>\r\n");
        QTest::newRow("not XML") << std::optional<QByteArray>("<Database><User_Table>");
        QTest::newRow("refused entity")
            << std::optional<QByteArray>("<Database><User_Table><User User_Name=\"&me;\"/></User_Table></Database>");
        QTest::newRow("another encoding") << std::optional<QByteArray>(
            "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\r\n<Database><User_Table><User User_Name=\"Caf\xe9\"/></User_Table></Database>");
    }

    void startUpEndsAsWithoutIt()
    {
        QFETCH(std::optional<QByteArray>, bytes);
        bool taken = false;
        const Outcome plain = startUp(bytes, false, taken);
        const Outcome early = startUp(bytes, true, taken);
        QCOMPARE(early.error, plain.error);
        QCOMPARE(early.file, plain.file);
        QCOMPARE(early.memory, plain.memory);
        // A file that was there is not read a second time: the start-up took what was read.
        if (bytes)
            QVERIFY(taken);
    }

    void onlyItsOwnFileIsTakenAndOnlyOnce()
    {
        TestFolder folder;
        folder.write(QStringLiteral("TarvoDb.xml"), "<Database><User_Table/></Database>");
        tarvo::ReadAhead early(folder.dbFile());
        tarvo::Document doc;
        tarvo::FileStamp stamp;
        QVERIFY(!early.takeInto(doc, folder.file(QStringLiteral("Other.xml")), stamp));
        QVERIFY(!doc.isOpen());
        QVERIFY(!stamp.isSet());
        QVERIFY(early.takeInto(doc, folder.dbFile(), stamp));
        QCOMPARE(doc.root().name(), QStringLiteral("Database"));
        QVERIFY(stamp.isSet() && stamp.matches(folder.dbFile()));
        tarvo::Document again;
        QVERIFY(!early.takeInto(again, folder.dbFile(), stamp));
        QVERIFY(!again.isOpen());
    }
};

QTEST_GUILESS_MAIN(TestReadAhead)
#include "tst_read_ahead.moc"
