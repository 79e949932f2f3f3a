// The start-up step that opens the database and rebuilds the sample account.
#include "TestFolder.h"
#include "db/Database.h"
#include "db/Error.h"

#include <QtTest>
#include <functional>

using tarvo::Database;
using tarvo::Node;

namespace {

QStringList userNames(const Database& db)
{
    QStringList names;
    for (Node user : db.userTable().children())
        names << (user.hasAttr("User_Name") ? user.attr("User_Name") : QStringLiteral("<%1>").arg(user.name()));
    return names;
}

QStringList attributeOrder(Node node)
{
    QStringList names;
    for (pugi::xml_attribute a : node.raw().attributes())
        names << QString::fromUtf8(a.name());
    return names;
}

// Starts the program's database step on a file with the given user list.
void startOn(TestFolder& folder, Database& db, const QByteArray& users)
{
    folder.write(QStringLiteral("TarvoDb.xml"),
                 "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Database><User_Table>" + users + "</User_Table></Database>");
    tarvo::Create_xml(db, folder.path());
}

} // namespace

class TestCreateXml : public QObject {
    Q_OBJECT
private slots:
    void firstStartWritesSkeletonAndSample()
    {
        TestFolder folder;
        Database db;
        tarvo::Create_xml(db, folder.path());
        QCOMPARE(db.db_file, folder.dbFile());

        Database reread;
        reread.XMLDoc.open(folder.dbFile());
        QCOMPARE(userNames(reread), QStringList{QStringLiteral("Mrs A Citizen")});
        const Node user = reread.userTable().child(0);
        QCOMPARE(user.childCount(), 2);
        QCOMPARE(user.child(0).attr("Ccd_Name"), QStringLiteral("Gold Credit Card"));
        QCOMPARE(user.child(1).attr("Ccd_Provider"), QStringLiteral("CDE Credit Card Provider"));
        QCOMPARE(attributeOrder(user.child(1)), (QStringList{"Ccd_Name", "Ccd_Provider"}));
        int transactions = 0;
        for (Node card : user.children()) {
            QCOMPARE(card.childCount(), 2);
            QCOMPARE(card.child(0).childCount(), 25);
            QCOMPARE(card.child(1).childCount(), 28);
            QCOMPARE(attributeOrder(card.child(1)), (QStringList{"Start_Date", "End_Date", "Year", "Opening_Balance"}));
            QCOMPARE(card.child(1).attr("Opening_Balance"), QStringLiteral("3,293.88"));
            for (Node statement : card.children())
                for (Node t : statement.children()) {
                    ++transactions;
                    QCOMPARE(attributeOrder(t), (QStringList{"Date", "Description", "Charge", "Credit"}));
                }
        }
        QCOMPARE(transactions, 106);
        const Node payment = user.child(0).child(0).child(9);
        QCOMPARE(payment.attr("Charge"), QString());
        QCOMPARE(payment.attr("Credit"), QStringLiteral("1,000.00"));
        QCOMPARE(user.child(0).child(0).child(19).attr("Description"), QStringLiteral("FRIEND''S RESTAURANT EAST LA"));
        QCOMPARE(user.child(1).child(1).child(27).attr("Description"), QStringLiteral("OFFICE SUPPLIERS, INC"));
    }

    void secondStartGivesTheSameFile()
    {
        TestFolder folder;
        {
            Database db;
            tarvo::Create_xml(db, folder.path());
        }
        const QByteArray first = folder.read(QStringLiteral("TarvoDb.xml"));
        Database db;
        tarvo::Create_xml(db, folder.path());
        QCOMPARE(folder.read(QStringLiteral("TarvoDb.xml")), first);
        QVERIFY(first.startsWith("<?xml version=\"1.0\" encoding=\"utf-8\"?>"));
    }

    void whichUserIsReplaced_data()
    {
        QTest::addColumn<QByteArray>("users");
        QTest::addColumn<QStringList>("after");
        const QString s = QStringLiteral("Mrs A Citizen");
        QTest::newRow("sample first") << QByteArray("<User User_Name=\"Mrs A Citizen\"/><User User_Name=\"B\"/><User User_Name=\"C\"/>")
                                      << QStringList{s, "B", "C"};
        QTest::newRow("sample in the middle") << QByteArray("<User User_Name=\"B\"/><User User_Name=\"Mrs A Citizen\"/><User User_Name=\"C\"/>")
                                              << QStringList{s, "B", "C"};
        QTest::newRow("two samples") << QByteArray("<User User_Name=\"Mrs A Citizen\"/><User User_Name=\"B\"/><User User_Name=\"Mrs A Citizen\"/>")
                                     << QStringList{s, "B", s};
        QTest::newRow("case and blank differ") << QByteArray("<User User_Name=\"mrs a citizen\"/><User User_Name=\"Mrs A Citizen \"/>")
                                               << QStringList{s, "mrs a citizen", "Mrs A Citizen "};
        QTest::newRow("no users") << QByteArray() << QStringList{s};
        QTest::newRow("comment between users") << QByteArray("<User User_Name=\"B\"/><!-- kept --><User User_Name=\"Mrs A Citizen\"/>")
                                               << QStringList{s, "B", "<>"};
        QTest::newRow("user without a name") << QByteArray("<User/><User User_Name=\"Mrs A Citizen\"/>")
                                             << QStringList{s, "<User>"};
    }

    void whichUserIsReplaced()
    {
        QFETCH(QByteArray, users);
        QFETCH(QStringList, after);
        TestFolder folder;
        Database db;
        startOn(folder, db, users);
        QCOMPARE(userNames(db), after);
        Database reread;
        reread.XMLDoc.open(folder.dbFile());
        QCOMPARE(userNames(reread), after);
    }

    void otherUsersKeepTheirData()
    {
        TestFolder folder;
        Database db;
        startOn(folder, db,
                "<User User_Name=\"Mrs A Citizen\"><ccd Ccd_Name=\"old\" Ccd_Provider=\"\"/></User>"
                "<User User_Name=\"Mrs A Citizen\"><ccd Ccd_Name=\"mine\" Ccd_Provider=\"p\"/></User>");
        QCOMPARE(db.userTable().child(0).child(0).attr("Ccd_Name"), QStringLiteral("Gold Credit Card"));
        QCOMPARE(db.userTable().child(1).childCount(), 1);
        QCOMPARE(db.userTable().child(1).child(0).attr("Ccd_Name"), QStringLiteral("mine"));
    }

    void otherElementServesAsUserTable()
    {
        TestFolder folder;
        folder.write(QStringLiteral("TarvoDb.xml"), "<Database>\n\t<People>\n\t\t<User User_Name=\"B\"/>\n\t</People>\n</Database>\n");
        Database db;
        tarvo::Create_xml(db, folder.path());
        QCOMPARE(userNames(db), (QStringList{"Mrs A Citizen", "B"}));
        QCOMPARE(db.userTable().name(), QStringLiteral("People"));
    }

    void rootWithoutChildrenFailsWithoutWriting()
    {
        TestFolder folder;
        const QByteArray bytes("<Database/>");
        folder.write(QStringLiteral("TarvoDb.xml"), bytes);
        Database db;
        QVERIFY_THROWS_EXCEPTION(tarvo::DbError, tarvo::Create_xml(db, folder.path()));
        QCOMPARE(folder.read(QStringLiteral("TarvoDb.xml")), bytes);
    }

    void unparsableFileIsNotReplacedBySkeleton()
    {
        TestFolder folder;
        const QByteArray bytes("<Database><User_Table>");
        folder.write(QStringLiteral("TarvoDb.xml"), bytes);
        Database db;
        QVERIFY_THROWS_EXCEPTION(tarvo::DbError, tarvo::Create_xml(db, folder.path()));
        QCOMPARE(folder.read(QStringLiteral("TarvoDb.xml")), bytes);
        QVERIFY(!db.XMLDoc.isOpen());
    }

    // A file in another encoding is decoded, so the start-up save writes the same text as UTF-8.
    void otherEncodingsAreSavedAsTheSameText()
    {
        TestFolder folder;
        folder.write(QStringLiteral("TarvoDb.xml"), "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\r\n"
                                                    "<Database><User_Table><User User_Name=\"Caf\xe9 \x80\"/></User_Table></Database>");
        Database db;
        tarvo::Create_xml(db, folder.path());
        const QByteArray saved = folder.read(QStringLiteral("TarvoDb.xml"));
        QVERIFY(saved.startsWith("<?xml version=\"1.0\" encoding=\"utf-8\"?>"));
        QVERIFY(saved.contains("User_Name=\"Caf\xc3\xa9 \xe2\x82\xac\""));
        Database reread;
        reread.XMLDoc.open(folder.dbFile());
        QCOMPARE(userNames(reread), (QStringList{"Mrs A Citizen", QStringLiteral("Café €")}));
    }

    // A refused file ends start-up with its reason, and nothing that follows writes over it.
    void refusedFileIsNeverWritten_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("entity") << QByteArray("<Database><User_Table><User User_Name=\"&me;\"/></User_Table></Database>");
        QTest::newRow("duplicate attribute")
            << QByteArray("<Database><User_Table><User User_Name=\"A\" User_Name=\"B\"/></User_Table></Database>");
        QByteArray deep("<Database><User_Table>");
        for (int i = 0; i < 1000; ++i)
            deep += "<User User_Name=\"A\">";
        for (int i = 0; i < 1000; ++i)
            deep += "</User>";
        QTest::newRow("deep") << deep + "</User_Table></Database>";
    }

    void refusedFileIsNeverWritten()
    {
        QFETCH(QByteArray, bytes);
        TestFolder folder;
        folder.write(QStringLiteral("TarvoDb.xml"), bytes);
        Database db;
        QString reason;
        try {
            tarvo::Create_xml(db, folder.path());
            QFAIL("started");
        } catch (const tarvo::DbError& e) {
            reason = e.message();
        }
        QVERIFY2(reason.contains(folder.dbFile()), qPrintable(reason));
        for (const auto& later : std::initializer_list<std::function<void()>>{
                 [&] { db.userTable().appendChild("User"); }, [&] { db.save(); }}) {
            try {
                later();
                QFAIL("a later step went on");
            } catch (const tarvo::DbError& e) {
                QVERIFY2(e.message().contains(reason), qPrintable(e.message()));
            }
        }
        QCOMPARE(folder.read(QStringLiteral("TarvoDb.xml")), bytes);
    }

    // Without the lock on the file, start-up only reads: memory is the file, and no save writes.
    void refusedWritesLeaveTheFileAlone()
    {
        TestFolder folder;
        const QByteArray bytes("<?xml version=\"1.0\"?>\n<Database><User_Table><User User_Name=\"B\"/></User_Table></Database>");
        folder.write(QStringLiteral("TarvoDb.xml"), bytes);
        Database db;
        db.refuseWrites(QStringLiteral("no lock here"));
        tarvo::Create_xml(db, folder.path());
        QCOMPARE(userNames(db), QStringList{QStringLiteral("B")});
        db.userTable().appendChild("User").setAttr("User_Name", QStringLiteral("C"));
        try {
            db.save();
            QFAIL("saved");
        } catch (const tarvo::DbError& e) {
            QCOMPARE(e.message(), QStringLiteral("no lock here"));
        }
        QCOMPARE(folder.read(QStringLiteral("TarvoDb.xml")), bytes);
    }

    void refusedWritesCreateNoFile()
    {
        TestFolder folder;
        Database db;
        db.refuseWrites(QStringLiteral("no lock here"));
        QVERIFY_THROWS_EXCEPTION(tarvo::DbError, tarvo::Create_xml(db, folder.path()));
        QVERIFY(!QFile::exists(folder.dbFile()));
    }

    void unwritableFolderWithoutFileFails()
    {
        TestFolder folder;
        if (!folder.makeReadOnly(folder.path()))
            QSKIP("cannot make the folder unwritable here");
        Database db;
        try {
            tarvo::Create_xml(db, folder.path());
            QFAIL("created");
        } catch (const tarvo::DbError& e) {
            QVERIFY2(e.message().contains(folder.dbFile()), qPrintable(e.message()));
        }
        QVERIFY(!QFile::exists(folder.dbFile()));
    }
};

QTEST_GUILESS_MAIN(TestCreateXml)
#include "tst_create_xml.moc"
