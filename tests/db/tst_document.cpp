// The document operations and the database file: parsing, positions, attributes, saving.
#include "Attributes.h"
#include "TestFolder.h"
#include "db/Document.h"
#include "db/Error.h"

#include <QFile>
#include <QProcess>
#include <QtTest>
#include <optional>
#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>
#endif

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
        if (kind == u"folder") {
            QVERIFY(QDir().mkdir(folder.dbFile()));
        } else {
#ifdef Q_OS_UNIX
            const QByteArray path = QFile::encodeName(folder.dbFile());
            if (kind == u"fifo")
                QCOMPARE(::mkfifo(path.constData(), 0600), 0);
            else
                QVERIFY(QFile::link(QStringLiteral("/dev/zero"), folder.dbFile()));
#else
            QSKIP("FIFOs and device files in a folder are POSIX's");
#endif
        }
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

    // Files the parser would take but a save could not write back as they were read: refused with
    // the file, the reason and the place, and left byte for byte as they were.
    void unfaithfulFilesAreRefused_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QString>("place");
        const QByteArray head("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Database>\n<User_Table>\n");
        auto user = [&](const QByteArray& attributes) { return head + "<User " + attributes + "/></User_Table></Database>\n"; };
        QTest::newRow("entity declared in the document type")
            << QByteArray("<?xml version=\"1.0\"?>\n<!DOCTYPE Database [<!ENTITY me \"Alice\">]>\n"
                          "<Database><User_Table><User User_Name=\"&me;\"/></User_Table></Database>")
            << "document type declares entities" << "line 2, column";
        QTest::newRow("undeclared entity in a value") << user("User_Name=\"&me;\"") << "'&me;' is declared nowhere"
                                                      << "line 4, column 18";
        QTest::newRow("undeclared entity in text")
            << QByteArray("<Database><User_Table/>&nbsp;</Database>") << "'&nbsp;'" << "line 1, column 24";
        QTest::newRow("bare ampersand") << user("User_Name=\"A & B\"") << "'&' that begins no reference"
                                        << "line 4, column 20";
        QTest::newRow("duplicate attribute") << user("User_Name=\"A\" Other=\"x\" User_Name=\"B\"")
                                             << "'User_Name' appears twice" << "line 4, column 1";
        QTest::newRow("reference to U+0000") << user("User_Name=\"&#0;\"") << "'&#0;' names a character XML forbids"
                                             << "line 4, column 18";
        QTest::newRow("reference to U+0001") << user("User_Name=\"a&#x1;\"") << "'&#x1;'" << "line 4, column 19";
        QTest::newRow("reference to a surrogate") << user("User_Name=\"&#xD800;\"") << "'&#xD800;'" << "column 18";
        QTest::newRow("reference past U+10FFFF") << user("User_Name=\"&#1114112;\"") << "'&#1114112;'" << "column 18";
        QTest::newRow("raw control character") << user("User_Name=\"a\x01\"") << "a character XML forbids"
                                               << "line 4, column 19";
        QTest::newRow("bytes that are not UTF-8") << user("User_Name=\"Caf\xe9\"") << "not UTF-8"
                                                  << "line 4, column 21";
        QTest::newRow("encoded surrogate") << user("User_Name=\"\xed\xa0\x80\"") << "not UTF-8" << "column 18";
        QTest::newRow("U+FFFE") << user("User_Name=\"a\xef\xbf\xbe\"") << "a character XML forbids" << "line 4, column 19";
        QTest::newRow("U+FFFF") << user("User_Name=\"\xef\xbf\xbf\"") << "a character XML forbids" << "line 4, column 18";
        QTest::newRow("long entity name") << user("User_Name=\"&averyveryverylongentityname;\"")
                                          << "'&averyveryverylongentityname;' is declared nowhere" << "line 4, column 18";
        QTest::newRow("duplicate among more than eight attributes")
            << user("A1=\"1\" A2=\"2\" A3=\"3\" A4=\"4\" A5=\"5\" A6=\"6\" A7=\"7\" A8=\"8\" A3=\"again\"")
            << "'A3' appears twice" << "line 4, column 1";
        QTest::newRow("UTF-8 mark before another declared encoding")
            << QByteArray("\xef\xbb\xbf<?xml version=\"1.0\" encoding=\"windows-1252\"?><Database><User_Table>"
                          "<User User_Name=\"Caf\xe9\"/></User_Table></Database>")
            << "its byte order mark says UTF-8, but it declares the encoding 'windows-1252'" << QString();
        QTest::newRow("UTF-16 declared in single bytes")
            << QByteArray("<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n<Database><User_Table><User User_Name=\"A\"/>"
                          "</User_Table></Database>\n")
            << "it declares the encoding 'UTF-16', but the declaration is written in single bytes" << QString();
        QTest::newRow("unknown encoding")
            << QByteArray("<?xml version=\"1.0\" encoding=\"x-no-such-code-page\"?><Database><User_Table/></Database>")
            << "declares the encoding 'x-no-such-code-page'" << QString();
        QTest::newRow("invalid in its declared encoding")
            << QByteArray("<?xml version=\"1.0\" encoding=\"Shift_JIS\"?><Database><User_Table><User User_Name=\"\x81\x20\"/>"
                          "</User_Table></Database>")
            << "not valid Shift_JIS" << QString();
        QByteArray deep;
        for (int i = 0; i < 17; ++i)
            deep += "<e>\n";
        for (int i = 0; i < 17; ++i)
            deep += "</e>";
        QTest::newRow("nested one level too deep") << deep << "nest deeper than 16 levels" << "line 17, column 1";
    }

    void unfaithfulFilesAreRefused()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, reason);
        QFETCH(QString, place);
        TestFolder folder;
        folder.write(QStringLiteral("TarvoDb.xml"), bytes);
        Document doc;
        const QString failure = openFailure(doc, folder.dbFile());
        QVERIFY2(failure.contains(folder.dbFile()), qPrintable(failure));
        QVERIFY2(failure.contains(reason), qPrintable(failure));
        QVERIFY2(place.isEmpty() ? !failure.contains(QStringLiteral("(line")) : failure.contains(place), qPrintable(failure));
        QVERIFY(!doc.isOpen());
        // Nothing built on a refused file writes it: every use names the reason again.
        try {
            doc.save(folder.dbFile());
            QFAIL("saved");
        } catch (const DbError& e) {
            QVERIFY2(e.message().contains(reason), qPrintable(e.message()));
        }
        QVERIFY_THROWS_EXCEPTION(DbError, doc.root());
        QCOMPARE(folder.read(QStringLiteral("TarvoDb.xml")), bytes);
    }

    // The same checks must not refuse what is well-formed and kept as it was read.
    void faithfulFilesOpenAndSaveStably_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("name");
        auto user = [](const QByteArray& attributes) {
            return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Database><User_Table><User " + attributes
                 + "/></User_Table></Database>\n";
        };
        QTest::newRow("the five entities") << user("User_Name=\"&lt;&gt;&amp;&apos;&quot;\"") << "<>&'\"";
        QTest::newRow("character references") << user("User_Name=\"&#233;&#x1F600;&#9;\"") << "é\U0001F600\t";
        QTest::newRow("character references with many zeros")
            << user("User_Name=\"&#x0000000000041;&#00000000000000066;\"") << "AB";
        QTest::newRow("quotes of the other kind") << user("User_Name='say \"hi\" > go'") << "say \"hi\" > go";
        QTest::newRow("blanks around the equals sign") << user("User_Name = \"A\"") << "A";
        QTest::newRow("markup in comments, CDATA and instructions")
            << QByteArray("<Database><User_Table><User User_Name=\"A\"/><!-- & <x> --><?pi & < ?>"
                          "<![CDATA[ & <y> ]]></User_Table></Database>")
            << "A";
        QTest::newRow("document type naming an outside definition")
            << QByteArray("<?xml version=\"1.0\"?>\n<!DOCTYPE Database SYSTEM \"db.dtd\">\n<Database><User_Table>"
                          "<User User_Name=\"A\"/></User_Table></Database>")
            << "A";
        QTest::newRow("byte order mark") << "\xef\xbb\xbf" + user("User_Name=\"Zoë\"") << "Zoë";
        QTest::newRow("latin-1") << QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><Database><User_Table>"
                                               "<User User_Name=\"Zo\xeb\"/></User_Table></Database>")
                                 << "Zoë";
        QTest::newRow("windows-1252") << QByteArray("<?xml version='1.0' encoding='windows-1252'?><Database><User_Table>"
                                                    "<User User_Name=\"Caf\xe9 \x80\x35\"/></User_Table></Database>")
                                      << "Café €5";
        QByteArray utf16("\xff\xfe", 2);
        for (QChar c : QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-16\"?><Database><User_Table>"
                                      "<User User_Name=\"Zoë\"/></User_Table></Database>"))
            utf16.append(char(c.unicode() & 0xff)).append(char(c.unicode() >> 8));
        QTest::newRow("utf-16") << utf16 << "Zoë";
        QByteArray deep("<Database><User_Table><User User_Name=\"A\"/>");
        for (int i = 2; i < 16; ++i)
            deep += "<e>";
        for (int i = 2; i < 16; ++i)
            deep += "</e>";
        QTest::newRow("sixteen levels") << deep + "</User_Table></Database>" << "A";
    }

    void faithfulFilesOpenAndSaveStably()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, name);
        TestFolder folder;
        folder.write(QStringLiteral("TarvoDb.xml"), bytes);
        Document doc;
        doc.open(folder.dbFile());
        QCOMPARE(doc.root().child(0).child(0).attr("User_Name"), name);
        doc.save(folder.dbFile());
        const QByteArray saved = folder.read(QStringLiteral("TarvoDb.xml"));
        QVERIFY(saved.startsWith("<?xml version=\"1.0\" encoding=\"utf-8\"?>"));
        QCOMPARE(saved.contains("<!DOCTYPE Database SYSTEM \"db.dtd\">"), bytes.contains("<!DOCTYPE"));
        Document again;
        again.open(folder.dbFile());
        QCOMPARE(again.root().child(0).child(0).attr("User_Name"), name);
        QCOMPARE(again.serialize(), saved);
    }

    // Far deeper than any database: refused before anything is built, so the parser never frees
    // a tree whose depth overflows the stack.
    void deepNestingIsRefusedWithoutBuilding()
    {
        const int depth = 300000;
        QByteArray bytes;
        bytes.reserve(depth * 7);
        for (int i = 0; i < depth; ++i)
            bytes += "<e>";
        for (int i = 0; i < depth; ++i)
            bytes += "</e>";
        Document doc;
        try {
            doc.openBytes(bytes, QStringLiteral("deep.xml"));
            QFAIL("opened");
        } catch (const DbError& e) {
            QVERIFY2(e.message().contains(QStringLiteral("nest deeper than 16 levels")), qPrintable(e.message()));
        }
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
#ifdef Q_OS_UNIX
        if (geteuid() != 0)
            QSKIP("mounting a small file system needs root");
#else
        QSKIP("a small file system is mounted with Linux's mount and tmpfs");
#endif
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

        // What is asked to run before the file is replaced runs only when it is, and still meets
        // the old file.
        std::optional<QByteArray> metBeforeReplacing;
        QCOMPARE(doc.saveIfChanged(folder.dbFile(),
                                   [&] {
                                       metBeforeReplacing = QFile::exists(folder.dbFile())
                                                                ? folder.read(QStringLiteral("TarvoDb.xml"))
                                                                : QByteArray("missing");
                                   }),
                 written);
        QCOMPARE(metBeforeReplacing.has_value(), written);
        if (written)
            QCOMPARE(*metBeforeReplacing, file == "missing" ? QByteArray("missing") : onDisk);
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
