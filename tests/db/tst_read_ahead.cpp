// The database file read on a thread of its own while the window is built: the start-up that
// takes it ends exactly as one that reads the file itself.
#include "TestFolder.h"
#include "db/Backup.h"
#include "db/Database.h"
#include "db/Error.h"
#include "db/ReadAhead.h"

#include <QtTest>
#include <optional>

using tarvo::Database;

namespace {

// What a start-up left: its error and its backup copy's (the folder's path taken out), the file's
// bytes, whether it wrote the file, the backup copies' bytes, and the document in memory, or the
// error that any later use of it raises.
struct Outcome {
    QString error;
    QString backupError;
    QByteArray file;
    bool written = false;
    QList<QByteArray> backups;
    QByteArray memory;
};

// How the file is read: by the start-up itself, ahead, or ahead with the sample account rebuilt
// and the file compared with the result.
enum class Early { None, Read, ReadAndRebuild };

// With backupBlocked a file stands where the backup folder would be made.
Outcome startUp(const std::optional<QByteArray>& bytes, Early readAhead, bool& taken, bool backupBlocked = false)
{
    TestFolder folder;
    if (bytes)
        folder.write(QStringLiteral("TarvoDb.xml"), *bytes);
    if (backupBlocked)
        folder.write(QStringLiteral("backup"), "not a folder");
    const tarvo::FileStamp before = bytes ? tarvo::FileStamp::of(folder.dbFile()) : tarvo::FileStamp();
    std::optional<tarvo::ReadAhead> early;
    if (readAhead != Early::None)
        early.emplace(tarvo::databaseFile(folder.path()), readAhead == Early::ReadAndRebuild);
    Database db;
    Outcome o;
    try {
        o.backupError = tarvo::Create_xml(db, folder.path(), early ? &*early : nullptr)
                            .replace(folder.path(), QStringLiteral("<folder>"));
    } catch (const tarvo::DbError& e) {
        o.error = e.message().replace(folder.path(), QStringLiteral("<folder>"));
    }
    try {
        o.memory = db.XMLDoc.serialize();
    } catch (const tarvo::DbError& e) {
        o.memory = e.message().replace(folder.path(), QStringLiteral("<folder>")).toUtf8();
    }
    o.file = folder.read(QStringLiteral("TarvoDb.xml"));
    o.written = !before.isSet() || !before.matches(folder.dbFile());
    const QDir backups(tarvo::backupFolder(folder.dbFile()));
    for (const QString& copy : backups.entryList(QDir::Files, QDir::Name))
        o.backups << folder.read(QStringLiteral("backup/") + copy);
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
        // What a start leaves, which the next start finds as it would write it.
        bool taken = false;
        const QByteArray started =
            startUp(QByteArray("<Database><User_Table><User User_Name=\"B\" /></User_Table></Database>"), Early::None, taken)
                .file;
        QVERIFY(started.contains("Mrs A Citizen"));
        QTest::newRow("as a start writes it") << std::optional<QByteArray>(started);
        QByteArray edited = started;
        QVERIFY(edited.contains("Opening_Balance=\""));
        edited.replace("Opening_Balance=\"", "Opening_Balance=\"1");
        QTest::newRow("sample account changed by hand") << std::optional<QByteArray>(edited);
        QTest::newRow("one byte beyond what a start writes") << std::optional<QByteArray>(started + " ");
        QTest::newRow("no user table") << std::optional<QByteArray>("<Database/>");
        QTest::newRow("a comment in the user table's place")
            << std::optional<QByteArray>("<Database><!-- users --><User_Table/></Database>");
    }

    void startUpEndsAsWithoutIt()
    {
        QFETCH(std::optional<QByteArray>, bytes);
        for (const bool backupBlocked : {false, true}) {
            bool taken = false;
            const Outcome plain = startUp(bytes, Early::None, taken, backupBlocked);
            if (bytes && plain.error.isEmpty())
                QCOMPARE(plain.backupError.isEmpty(), !backupBlocked);
            for (const Early mode : {Early::Read, Early::ReadAndRebuild}) {
                const Outcome early = startUp(bytes, mode, taken, backupBlocked);
                QCOMPARE(early.error, plain.error);
                QCOMPARE(early.backupError, plain.backupError);
                QCOMPARE(early.file, plain.file);
                QCOMPARE(early.written, plain.written);
                QCOMPARE(early.backups, plain.backups);
                QCOMPARE(early.memory, plain.memory);
                // A file that was there is not read a second time: the start-up took what was read.
                if (bytes)
                    QVERIFY(taken);
            }
        }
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
