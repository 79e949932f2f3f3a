// The document operations and the database file: parsing, positions, attributes, saving.
#include "Attributes.h"
#include "TestFolder.h"
#include "db/Document.h"
#include "db/Error.h"

#include <QFile>
#include <QProcess>
#include <QtTest>
#include <sys/stat.h>
#include <unistd.h>

using tarvo::DbError;
using tarvo::Document;
using tarvo::Node;

class TestDocument : public QObject {
    Q_OBJECT

    static void openText(Document& doc, const QByteArray& xml) { doc.openBytes(xml, QStringLiteral("test.xml")); }

    // The message of the error that opening path raises; empty when the file opened.
    static QString openFailure(Document& doc, const QString& path)
    {
        try {
            doc.open(path);
        } catch (const DbError& e) {
            return e.message();
        }
        return {};
    }

private slots:
    void positionsCountEveryChildNode()
    {
        Document doc;
        openText(doc, "<?xml version=\"1.0\"?>\n<Database>\n  <User_Table>\n    <User User_Name=\"a\"/>\n"
                      "    <!-- a note -->\n    <?pi x?>\n    <User User_Name=\"b\"/>\n  </User_Table>\n</Database>\n");
        const Node users = doc.root().child(0);
        QCOMPARE(users.childCount(), 4); // indentation is dropped, the comment and the PI count
        QCOMPARE(users.child(0).attr("User_Name"), QStringLiteral("a"));
        QCOMPARE(users.child(3).attr("User_Name"), QStringLiteral("b"));
        QVERIFY_THROWS_EXCEPTION(DbError, users.child(1).attr("User_Name"));
        QVERIFY_THROWS_EXCEPTION(DbError, users.child(4));
        QVERIFY_THROWS_EXCEPTION(DbError, users.child(-1));
        // The comment and the PI are saved back.
        const QByteArray saved = doc.serialize();
        QVERIFY(saved.contains("<!-- a note -->"));
        QVERIFY(saved.contains("<?pi x?>"));
    }

    void anyRootNameAndAnyFirstChildServe()
    {
        Document doc;
        openText(doc, "<Other><Users><User User_Name=\"x\"/></Users></Other>");
        QCOMPARE(doc.root().child(0).child(0).attr("User_Name"), QStringLiteral("x"));
    }

    void missingAttributeIsAnErrorNotEmpty()
    {
        Document doc;
        openText(doc, "<Database><User_Table><User Other=\"\"/></User_Table></Database>");
        const Node user = doc.root().child(0).child(0);
        QCOMPARE(user.attr("Other"), QString());
        try {
            user.attr("User_Name");
            QFAIL("no error");
        } catch (const DbError& e) {
            QVERIFY(e.message().contains(QStringLiteral("User_Name")));
        }
    }

    void setAttributeReplacesInPlaceOrAddsBehind()
    {
        Document doc;
        openText(doc, "<D><T Date=\"1\" Description=\"d\" Charge=\"c\" Credit=\"\"/></D>");
        Node t = doc.root().child(0);
        t.setAttr("Charge", QStringLiteral("9"));
        t.setAttr("Extra", QStringLiteral("e"));
        QCOMPARE(attributes(t), (QStringList{"Date=1", "Description=d", "Charge=9", "Credit=", "Extra=e"}));
    }

    void appendInsertFirstAndDeleteShiftPositions()
    {
        Document doc;
        openText(doc, "<D/>");
        Node root = doc.root();
        for (const char* name : {"b", "c", "d", "e"})
            root.appendChild("x").setAttr("n", QString::fromLatin1(name));
        root.insertFirstChild("x").setAttr("n", QStringLiteral("a"));
        root.child(2).appendChild("below").appendChild("deeper");
        root.deleteChild(2); // "c" with everything below it
        QStringList names;
        for (Node n : root.children())
            names << n.attr("n");
        QCOMPARE(names, (QStringList{"a", "b", "d", "e"}));
        QVERIFY(!doc.serialize().contains("below"));
        QVERIFY_THROWS_EXCEPTION(DbError, root.deleteChild(4));
    }

    void valuesSurviveSaveAndReopen_data()
    {
        QTest::addColumn<QString>("value");
        QTest::newRow("unicode") << QStringLiteral("Zoë Ångström 山田 😀");
        QTest::newRow("markup") << QStringLiteral("a \"quoted\" & <b> 'x'");
        QTest::newRow("line breaks and tab") << QStringLiteral("one\ntwo\r\nthree\tfour");
        QTest::newRow("blanks") << QStringLiteral("  padded  ");
        QTest::newRow("empty") << QString();
    }

    void valuesSurviveSaveAndReopen()
    {
        QFETCH(QString, value);
        TestFolder folder;
        Document doc;
        openText(doc, "<Database><User_Table/></Database>");
        doc.root().child(0).appendChild("User").setAttr("User_Name", value);
        doc.save(folder.dbFile());
        Document again;
        again.open(folder.dbFile());
        QCOMPARE(again.root().child(0).child(0).attr("User_Name"), value);
    }

    void controlCharactersNeverReachTheFile()
    {
        TestFolder folder;
        Document doc;
        openText(doc, "<D/>");
        doc.root().setAttr("v", QStringLiteral("a\x01" "b\x1f" "c\x0b" "d"));
        doc.save(folder.dbFile());
        const QByteArray bytes = folder.read(QStringLiteral("TarvoDb.xml"));
        QVERIFY(!bytes.contains("&#1;"));
        Document again;
        again.open(folder.dbFile());
        QCOMPARE(again.root().attr("v"), QStringLiteral("abcd"));
    }

    void saveDeclaresUtf8Whatever()
    {
        QFETCH(QByteArray, input);
        Document doc;
        openText(doc, input);
        doc.root().setAttr("v", QStringLiteral("é"));
        const QByteArray saved = doc.serialize();
        QVERIFY2(saved.startsWith("<?xml version=\"1.0\" encoding=\"utf-8\""), saved.left(60).constData());
        QVERIFY(saved.contains("v=\"\xc3\xa9\""));
    }
    void saveDeclaresUtf8Whatever_data()
    {
        QTest::addColumn<QByteArray>("input");
        QTest::newRow("no declaration") << QByteArray("<D/>");
        QTest::newRow("latin-1") << QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><D n=\"\xe9\"/>");
        QByteArray utf16("\xff\xfe", 2);
        for (char c : QByteArray("<?xml version=\"1.0\" encoding=\"utf-16\"?><D/>"))
            utf16.append(c).append('\0');
        QTest::newRow("utf-16") << utf16;
    }

    void unparsableFilesAreLeftUntouched_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("truncated") << QByteArray("<?xml version=\"1.0\"?><Database><User_Table><User User_Na");
        QTest::newRow("not xml") << QByteArray("hello, world\n");
        QTest::newRow("binary") << QByteArray("\x00\x01\x02\xff\xfe<\x00", 7);
        QTest::newRow("two roots") << QByteArray("<a/><b/>");
    }

    void unparsableFilesAreLeftUntouched()
    {
        QFETCH(QByteArray, bytes);
        TestFolder folder;
        folder.write(QStringLiteral("TarvoDb.xml"), bytes);
        Document doc;
        try {
            doc.open(folder.dbFile());
            QFAIL("opened");
        } catch (const DbError& e) {
            QVERIFY2(e.message().contains(folder.dbFile()), qPrintable(e.message()));
            QVERIFY2(e.message().contains(QStringLiteral("not valid XML")), qPrintable(e.message()));
        }
        QVERIFY(!doc.isOpen());
        QCOMPARE(folder.read(QStringLiteral("TarvoDb.xml")), bytes);
    }

    // Something other than a file under the database's name is refused at once and left as it is.
    void onlyRegularFilesAreOpened_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("fifo") << QStringLiteral("fifo");
        QTest::newRow("folder") << QStringLiteral("folder");
        QTest::newRow("link to a device") << QStringLiteral("device");
    }

    void onlyRegularFilesAreOpened()
    {
        QFETCH(QString, kind);
        TestFolder folder;
        const QByteArray path = QFile::encodeName(folder.dbFile());
        if (kind == u"fifo")
            QCOMPARE(::mkfifo(path.constData(), 0600), 0);
        else if (kind == u"folder")
            QVERIFY(QDir().mkdir(folder.dbFile()));
        else
            QVERIFY(QFile::link(QStringLiteral("/dev/zero"), folder.dbFile()));
        const QFileInfo before(folder.dbFile());
        QElapsedTimer t;
        t.start();
        Document doc;
        const QString failure = openFailure(doc, folder.dbFile());
        QVERIFY2(failure.contains(folder.dbFile()), qPrintable(failure));
        QVERIFY2(failure.contains(QStringLiteral("Not a regular file")), qPrintable(failure));
        QVERIFY(t.elapsed() < 2000);
        QVERIFY(!doc.isOpen());
        const QFileInfo after(folder.dbFile());
        QCOMPARE(after.isSymLink(), before.isSymLink());
        QCOMPARE(after.isDir(), before.isDir());
        QCOMPARE(after.isFile(), false);
    }

    void unreadableFileNamesTheReason()
    {
        TestFolder folder;
        Document doc;
        try {
            doc.open(folder.file(QStringLiteral("missing.xml")));
            QFAIL("opened");
        } catch (const DbError& e) {
            QVERIFY(e.message().contains(QStringLiteral("missing.xml")));
        }
    }

    void failedSaveLeavesTheOldBytes_data()
    {
        QTest::addColumn<bool>("lockFolder");
        QTest::newRow("read-only file") << false;
        QTest::newRow("read-only folder") << true;
    }

    void failedSaveLeavesTheOldBytes()
    {
        QFETCH(bool, lockFolder);
        TestFolder folder;
        const QByteArray old("<Database><User_Table/></Database>");
        folder.write(QStringLiteral("TarvoDb.xml"), old);
        Document doc;
        doc.open(folder.dbFile());
        doc.root().child(0).appendChild("User").setAttr("User_Name", QStringLiteral("n"));
        if (!folder.makeReadOnly(lockFolder ? folder.path() : folder.dbFile()))
            QSKIP("cannot make the file unwritable here");
        try {
            doc.save(folder.dbFile());
            QFAIL("saved");
        } catch (const DbError& e) {
            QVERIFY2(e.message().contains(folder.dbFile()), qPrintable(e.message()));
        }
        QCOMPARE(folder.read(QStringLiteral("TarvoDb.xml")), old);
        QCOMPARE(doc.root().child(0).childCount(), 1); // the change stays in memory
    }

    // A small file system that fills up during the save: the old file stays whole.
    void fullDiskLeavesTheOldFile()
    {
        if (geteuid() != 0)
            QSKIP("mounting a small file system needs root");
        TestFolder folder;
        const QString mount = folder.file(QStringLiteral("small"));
        QDir().mkpath(mount);
        if (QProcess::execute(QStringLiteral("mount"), {"-t", "tmpfs", "-o", "size=64k", "tmpfs", mount}) != 0)
            QSKIP("cannot mount a tmpfs here");
        const auto unmount = qScopeGuard([&] { QProcess::execute(QStringLiteral("umount"), {mount}); });
        const QString path = mount + QStringLiteral("/TarvoDb.xml");
        const QByteArray old("<Database><User_Table/></Database>");
        {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(old);
        }
        Document doc;
        doc.open(path);
        Node users = doc.root().child(0);
        for (int i = 0; i < 2000; ++i)
            users.appendChild("User").setAttr("User_Name", QStringLiteral("a user with a long name %1").arg(i));
        try {
            doc.save(path);
            QFAIL("saved onto a full disk");
        } catch (const DbError& e) {
            QVERIFY2(e.message().contains(QStringLiteral("No space left on device")), qPrintable(e.message()));
        }
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), old);
        QCOMPARE(QDir(mount).entryList(QDir::Files), QStringList{QStringLiteral("TarvoDb.xml")});
    }

    // The file on disk against the bytes a save writes: only exactly those bytes are left alone.
    // The document is larger than two of the save's 1 MiB chunks, so that differences on and
    // around a chunk's edge are met.
    void saveIfChangedWritesUnlessTheBytesAreThose_data()
    {
        QTest::addColumn<QString>("file"); // how the file differs from the bytes a save writes
        QTest::addColumn<qint64>("at");
        QTest::addColumn<bool>("written");
        const qint64 chunk = 1 << 20;
        QTest::newRow("the same bytes") << "same" << qint64(0) << false;
        for (const qint64 at : {qint64(0), qint64(1), chunk - 1, chunk, chunk + 1, 2 * chunk + 7})
            QTest::addRow("one byte differs at %lld", at) << "changed" << at << true;
        QTest::newRow("last byte differs") << "changed" << qint64(-1) << true;
        QTest::newRow("file is longer") << "longer" << qint64(0) << true;
        QTest::newRow("file ends early, inside the first chunk") << "shorter" << qint64(1000) << true;
        QTest::newRow("file ends early, at a chunk's edge") << "shorter" << chunk << true;
        QTest::newRow("file ends one byte early") << "shorter" << qint64(-1) << true;
        QTest::newRow("file is empty") << "shorter" << qint64(0) << true;
        QTest::newRow("file is missing") << "missing" << qint64(0) << true;
    }

    void saveIfChangedWritesUnlessTheBytesAreThose()
    {
        QFETCH(QString, file);
        QFETCH(qint64, at);
        QFETCH(bool, written);
        QByteArray users;
        for (int i = 0; users.size() < 2 * (1 << 20) + 4096; ++i)
            users += "<User User_Name=\"user " + QByteArray::number(i) + "\"/>";
        Document doc;
        openText(doc, "<Database><User_Table>" + users + "</User_Table></Database>");
        const QByteArray bytes = doc.serialize();
        QVERIFY(bytes.size() > 2 * (1 << 20) + 8);

        TestFolder folder;
        QByteArray onDisk = bytes;
        if (at < 0)
            at += bytes.size();
        if (file == "changed")
            onDisk[at] = char(onDisk[at] ^ 0x20);
        else if (file == "longer")
            onDisk += "\n";
        else if (file == "shorter")
            onDisk.truncate(at);
        if (file != "missing")
            folder.write(QStringLiteral("TarvoDb.xml"), onDisk);
        const QDateTime old = QDateTime::currentDateTime().addDays(-3);
        if (file != "missing") {
            QFile f(folder.dbFile());
            QVERIFY(f.open(QIODevice::ReadWrite) && f.setFileTime(old, QFileDevice::FileModificationTime));
        }

        QCOMPARE(doc.saveIfChanged(folder.dbFile()), written);
        QCOMPARE(folder.read(QStringLiteral("TarvoDb.xml")), bytes);
        // A file left alone keeps its time: it was not written again.
        if (!written)
            QCOMPARE(QFileInfo(folder.dbFile()).lastModified(), old);
    }

    void saveIfChangedThatCannotWriteLeavesTheFile()
    {
        TestFolder folder;
        Document doc;
        openText(doc, "<Database><User_Table><User User_Name=\"a\"/></User_Table></Database>");
        const QByteArray before("<Database><User_Table/></Database>");
        folder.write(QStringLiteral("TarvoDb.xml"), before);
        if (!folder.makeReadOnly(folder.path()))
            QSKIP("cannot make the folder unwritable here");
        try {
            doc.saveIfChanged(folder.dbFile());
            QFAIL("saved");
        } catch (const DbError& e) {
            QVERIFY2(e.message().startsWith(QStringLiteral("Cannot save the database file '") + folder.dbFile()),
                     qPrintable(e.message()));
        }
        QCOMPARE(folder.read(QStringLiteral("TarvoDb.xml")), before);
    }
};

QTEST_GUILESS_MAIN(TestDocument)
#include "tst_document.moc"
