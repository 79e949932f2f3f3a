// The copies of the database that every start keeps in the folder "backup" beside it.
#include "TestFolder.h"
#include "db/Backup.h"
#include "db/Database.h"
#include "db/Error.h"

#include <QDir>
#include <QtTest>

using tarvo::Database;

namespace {

QByteArray fileWithUser(const QByteArray& name)
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Database><User_Table><User User_Name=\"" + name
           + "\"/></User_Table></Database>\n";
}

QString backups(const TestFolder& folder)
{
    return folder.file(QStringLiteral("backup"));
}

QStringList copyNames(const TestFolder& folder)
{
    return QDir(backups(folder)).entryList(QDir::Files, QDir::Name);
}

QList<QByteArray> copyContents(const TestFolder& folder)
{
    QList<QByteArray> contents;
    for (const QString& name : copyNames(folder))
        contents << folder.read(QStringLiteral("backup/") + name);
    return contents;
}

// One start of the program's database step; fails the test on an error other than a backup's.
QString start(const TestFolder& folder)
{
    Database db;
    return tarvo::Create_xml(db, folder.path());
}

} // namespace

class TestBackup : public QObject {
    Q_OBJECT
private slots:
    void everyStartKeepsTheFileAsItWas()
    {
        TestFolder folder;
        // The first start creates the file from the skeleton: nothing to keep.
        QCOMPARE(start(folder), QString());
        QVERIFY(!QFileInfo::exists(backups(folder)));

        QList<QByteArray> before;
        for (const char* user : {"first", "second", "third"}) {
            folder.write(QStringLiteral("TarvoDb.xml"), fileWithUser(user));
            before << folder.read(QStringLiteral("TarvoDb.xml"));
            QCOMPARE(start(folder), QString());
            QVERIFY(folder.read(QStringLiteral("TarvoDb.xml")).contains("Mrs A Citizen"));
        }
        QList<QByteArray> kept = copyContents(folder);
        std::sort(kept.begin(), kept.end());
        std::sort(before.begin(), before.end());
        QCOMPARE(kept, before);
        for (const QString& name : copyNames(folder))
            QVERIFY2(QRegularExpression(QStringLiteral("^TarvoDb-\\d{4}-\\d{2}-\\d{2}-\\d{6}(-\\d+)?\\.xml$"))
                         .match(name)
                         .hasMatch(),
                     qPrintable(name));

        // The file as the last start saved it is kept once; a start that finds it unchanged
        // since then keeps no second copy of the same bytes and does not write the file again.
        const QByteArray saved = folder.read(QStringLiteral("TarvoDb.xml"));
        QCOMPARE(start(folder), QString());
        QCOMPARE(copyNames(folder).size(), 4);
        QVERIFY(copyContents(folder).contains(saved));
        const QDateTime old = QDateTime::currentDateTime().addDays(-1);
        {
            QFile f(folder.dbFile());
            QVERIFY(f.open(QIODevice::ReadWrite) && f.setFileTime(old, QFileDevice::FileModificationTime));
        }
        QCOMPARE(start(folder), QString());
        QCOMPARE(copyNames(folder).size(), 4);
        QCOMPARE(folder.read(QStringLiteral("TarvoDb.xml")), saved);
        QCOMPARE(QFileInfo(folder.dbFile()).lastModified(), old);
    }

    void aTakenNameGetsASuffix()
    {
        TestFolder folder;
        const QDateTime at(QDate(2026, 12, 22), QTime(9, 30, 12));
        QStringList written;
        for (const char* user : {"a", "b", "c"}) {
            folder.write(QStringLiteral("TarvoDb.xml"), fileWithUser(user));
            written << QFileInfo(tarvo::backUpDatabase(folder.dbFile(), at)).fileName();
        }
        QCOMPARE(written, (QStringList{"TarvoDb-2026-12-22-093012.xml", "TarvoDb-2026-12-22-093012-2.xml",
                                       "TarvoDb-2026-12-22-093012-3.xml"}));
        QCOMPARE(folder.read(QStringLiteral("backup/TarvoDb-2026-12-22-093012-2.xml")), fileWithUser("b"));
    }

    void aCopyIsAsPrivateAsTheDatabase()
    {
#ifdef Q_OS_WIN
        QSKIP("Windows files have no owner and other modes; a file is private by its folder's access list");
#endif
        TestFolder folder;
        folder.write(QStringLiteral("TarvoDb.xml"), fileWithUser("private"));
        const QFile::Permissions owner = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser;
        QVERIFY(QFile::setPermissions(folder.dbFile(), owner));
        const QString copy = tarvo::backUpDatabase(folder.dbFile());
        QCOMPARE(QFile::permissions(copy), owner);
    }

    // The newest twenty copies stay; which copy is oldest goes by the time in its name and then
    // by its suffix; files of other names are never touched.
    void theTwentyFirstCopyRemovesTheOldest()
    {
        TestFolder folder;
        QDir().mkpath(backups(folder));
        QStringList existing;
        existing << "TarvoDb-2020-01-01-000000.xml" << "TarvoDb-2020-01-01-000000-2.xml";
        for (int i = 1; i <= 18; ++i)
            existing << QStringLiteral("TarvoDb-2020-01-%1-000000.xml").arg(i + 1, 2, 10, QLatin1Char('0'));
        const QStringList foreign{"notes.txt", "TarvoDb-2019-01-01-000000.bak", "Other-2019-01-01-000000.xml",
                                  "TarvoDb-2019-1-1.xml", "TarvoDb.xml", "old-TarvoDb-2000-01-01-000000.xml"};
        for (const QString& name : existing + foreign)
            folder.write(QStringLiteral("backup/") + name, name.toUtf8());
        QCOMPARE(existing.size(), tarvo::backupsKept);

        folder.write(QStringLiteral("TarvoDb.xml"), fileWithUser("now"));
        QCOMPARE(start(folder), QString());
        QStringList expected = existing.mid(1) + foreign;
        const QStringList names = copyNames(folder);
        QCOMPARE(names.size(), tarvo::backupsKept + foreign.size());
        QVERIFY(!names.contains("TarvoDb-2020-01-01-000000.xml"));
        for (const QString& name : expected)
            QVERIFY2(names.contains(name), qPrintable(name));
        for (const QString& name : foreign)
            QCOMPARE(folder.read(QStringLiteral("backup/") + name), name.toUtf8());
        QVERIFY(copyContents(folder).contains(fileWithUser("now")));

        // The next change removes the copy with the suffix, the older of the two at that time.
        folder.write(QStringLiteral("TarvoDb.xml"), fileWithUser("later"));
        QCOMPARE(start(folder), QString());
        QVERIFY(!copyNames(folder).contains("TarvoDb-2020-01-01-000000-2.xml"));
        QCOMPARE(copyNames(folder).size(), tarvo::backupsKept + foreign.size());
    }

    // With the clock behind the newest copy (a wrong clock, a flat CMOS battery), the copies of
    // the last starts are still the ones kept, and a start never prunes the copy it just made.
    void copiesSurviveAClockSetBack()
    {
        TestFolder folder;
        QDir().mkpath(backups(folder));
        for (int day = 1; day <= tarvo::backupsKept; ++day)
            folder.write(QStringLiteral("backup/TarvoDb-2031-01-%1-120000.xml").arg(day, 2, 10, QLatin1Char('0')),
                         fileWithUser("future " + QByteArray::number(day)));
        QList<QByteArray> made;
        for (int start = 0; start < 4; ++start) {
            made << fileWithUser("start " + QByteArray::number(start));
            folder.write(QStringLiteral("TarvoDb.xml"), made.last());
            const QString copy =
                tarvo::backUpDatabase(folder.dbFile(), QDateTime(QDate(2026, 12, 25), QTime(8, 0)).addSecs(start));
            QVERIFY(QFileInfo::exists(copy));
            QCOMPARE(copyNames(folder).size(), tarvo::backupsKept);
        }
        const QList<QByteArray> kept = copyContents(folder);
        for (const QByteArray& bytes : made)
            QVERIFY2(kept.contains(bytes), bytes.constData());
        // The oldest of the clock's future copies went first.
        QVERIFY(!copyNames(folder).contains("TarvoDb-2031-01-01-120000.xml"));
        QVERIFY(copyNames(folder).contains("TarvoDb-2031-01-05-120000.xml"));
    }

    // Temporary files of saves that never ended (where a file system has no unnamed ones) go at
    // the next start; files that only look alike stay.
    void aStartRemovesWhatUnfinishedSavesLeft()
    {
        TestFolder folder;
        folder.write(QStringLiteral("TarvoDb.xml"), fileWithUser("kept"));
        const QStringList leftovers{"TarvoDb.xml.Ab12Cd", "TarvoDb.xml.q9ZZ0x", "backup/TarvoDb-2026-01-01-000000.xml.K3b9Qa"};
        const QStringList others{"TarvoDb.xml.lock", "TarvoDb.xml.backup", "TarvoDb.xml.251224", "TarvoDb.xml.Ab12Cd7",
                                 "Other.xml.Ab12Cd", "backup/notes.txt.Ab12Cd"};
        QDir().mkpath(backups(folder));
        for (const QString& name : leftovers + others)
            folder.write(name, "partial");
        QCOMPARE(start(folder), QString());
        for (const QString& name : leftovers)
            QVERIFY2(!QFileInfo::exists(folder.file(name)), qPrintable(name));
        for (const QString& name : others)
            QVERIFY2(QFileInfo::exists(folder.file(name)), qPrintable(name));
    }

    void aCopyThatCannotBeWrittenDoesNotStopTheStart_data()
    {
        QTest::addColumn<bool>("asFile"); // "backup" is a file, or a read-only folder
        QTest::newRow("read-only folder") << false;
        QTest::newRow("a file named backup") << true;
    }

    void aCopyThatCannotBeWrittenDoesNotStopTheStart()
    {
        QFETCH(bool, asFile);
        TestFolder folder;
        folder.write(QStringLiteral("TarvoDb.xml"), fileWithUser("kept"));
        if (asFile) {
            folder.write(QStringLiteral("backup"), "not a folder");
        } else {
            QDir().mkpath(backups(folder));
            if (!folder.makeReadOnly(backups(folder)))
                QSKIP("cannot make the folder unwritable here");
        }
        Database db;
        const QString error = tarvo::Create_xml(db, folder.path());
        QVERIFY2(error.startsWith(QStringLiteral("Cannot write the backup copy '") + backups(folder)), qPrintable(error));
        // The database itself was opened, rebuilt and saved.
        QVERIFY(db.XMLDoc.isOpen());
        const QByteArray saved = folder.read(QStringLiteral("TarvoDb.xml"));
        QVERIFY(saved.contains("Mrs A Citizen"));
        QVERIFY(saved.contains("User_Name=\"kept\""));
        if (!asFile)
            QCOMPARE(copyNames(folder), QStringList());
    }
};

QTEST_GUILESS_MAIN(TestBackup)
#include "tst_backup.moc"
