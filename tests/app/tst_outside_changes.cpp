// Another program changes the database file while the window is open (a sync client, an editor):
// the real file in a temporary folder, watched for real. The lists follow, no save writes over the
// other program's change, and the person is told what happened.
#include "MainFixture.h"
#include "RecordCommands.h"
#include "platform/StringGrid.h"

#include <QComboBox>
#include <QDir>
#include <QtTest>
#include <functional>

namespace {

// The fixture, once its window watches the file.
struct Watched : MainFixture {
    explicit Watched(const QByteArray& bytes = threeUsers) : MainFixture(bytes) { QTest::qWait(50); }
};

QStringList notices(MainFixture& f)
{
    return f.prompts.boxes.filter(QRegularExpression(QStringLiteral("^notice: ")));
}

// One user more, as a save writes it.
QByteArray withDave(QByteArray bytes)
{
    return bytes.replace("\t</User_Table>", "\t\t<User User_Name=\"Dave\" />\n\t</User_Table>");
}

// Ways other programs write a file, each leaving the bytes given.
using Writing = std::function<void(TestFolder&, const QByteArray&)>;

void inPlace(TestFolder& folder, const QByteArray& bytes)
{
    QFile f(folder.dbFile());
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(bytes), bytes.size());
}

void removedAndWrittenAnew(TestFolder& folder, const QByteArray& bytes)
{
    QVERIFY(QFile::remove(folder.dbFile()));
    QTest::qWait(30);
    folder.write(QStringLiteral("TarvoDb.xml"), bytes);
}

[[maybe_unused]] void renamedOver(TestFolder& folder, const QByteArray& bytes)
{
    folder.write(QStringLiteral(".TarvoDb.xml.sync"), bytes);
    QVERIFY(::rename(QFile::encodeName(folder.file(QStringLiteral(".TarvoDb.xml.sync"))).constData(),
                     QFile::encodeName(folder.dbFile()).constData()) == 0);
}

void appended(TestFolder& folder, const QByteArray& bytes)
{
    QFile f(folder.dbFile());
    QVERIFY(f.open(QIODevice::Append));
    const QByteArray tail = bytes.mid(f.size());
    QCOMPARE(f.write(tail), tail.size());
}

} // namespace

class TestOutsideChanges : public QObject {
    Q_OBJECT
private slots:
    void theListsFollowTheFile_data()
    {
        QTest::addColumn<Writing>("writing");
        QTest::addColumn<QString>("seen"); // the user the other program adds or renames to, or none
        QTest::newRow("written in place") << Writing(inPlace) << "Dave";
        QTest::newRow("same size, same second") << Writing(inPlace) << "Alise";
        QTest::newRow("removed and written anew") << Writing(removedAndWrittenAnew) << "Dave";
#ifndef Q_OS_WIN // a rename there does not replace a file
        QTest::newRow("a new file renamed over it") << Writing(renamedOver) << "Dave";
#endif
        QTest::newRow("appended to") << Writing(appended) << "";
    }
    void theListsFollowTheFile()
    {
        QFETCH(Writing, writing);
        QFETCH(QString, seen);
        Watched f;
        TFrm_Utama& w = *f.window;
        pickUser(w, bob);
        recordCommands().at(QStringLiteral("edit card"))(f); // something to undo
        QVERIFY(w.records().history().canUndo());
        // The other program works on the file as this window left it: a user more, a user renamed
        // in the same number of bytes, or a comment appended; written as a save writes them, so
        // that memory and file compare byte for byte.
        QByteArray bytes = f.fileBytes();
        if (seen == u"Dave")
            bytes = withDave(bytes);
        else if (seen == u"Alise")
            bytes.replace("Alice", "Alise");
        else
            bytes += "<!-- by hand -->\n";
        f.prompts.takeBoxes();
        writing(f.folder, bytes);
        QTRY_COMPARE_WITH_TIMEOUT(notices(f).size(), 1, 5000);
        QVERIFY2(notices(f)[0].contains(QStringLiteral("was changed by another program")), qPrintable(notices(f)[0]));
        QVERIFY2(notices(f)[0].contains(QStringLiteral("can no longer be undone")), qPrintable(notices(f)[0]));
        QCOMPARE(f.fileBytes(), bytes);
        if (!seen.isEmpty())
            QVERIFY(comboItems(w.cmb_user_name).contains(seen));
        // The selection stays where it was.
        QCOMPARE(w.cmb_user_name->currentText(), QStringLiteral("Bob"));
        verifyAllAgree(f);
        QVERIFY(!w.records().history().canUndo());

        // A change made now keeps the other program's.
        recordCommands().at(QStringLiteral("add user"))(f);
        const QByteArray after = f.fileBytes();
        QVERIFY(after.contains(seen.isEmpty() ? QByteArray("<!-- by hand -->") : seen.toUtf8()));
        QVERIFY(after.count("<User ") == bytes.count("<User ") + 1);
        QTest::qWait(600);
        QCOMPARE(notices(f).size(), 1); // its own save is no change of another program's
    }

    // A change that comes before the file was looked at again is not made: the save finds the file
    // changed, reads it again and says so, and the other program's change is kept.
    void aSaveNeverWritesOverAnOutsideChange()
    {
        Watched f;
        TFrm_Utama& w = *f.window;
        recordCommands().at(QStringLiteral("edit user"))(f);
        const QByteArray bytes = withDave(f.fileBytes());
        inPlace(f.folder, bytes);
        f.prompts.takeBoxes();
        recordCommands().at(QStringLiteral("add user"))(f); // before any event of the watcher
        const QStringList errors = f.prompts.boxes.filter(QRegularExpression(QStringLiteral("^error: ")));
        QCOMPARE(errors.size(), 1);
        QVERIFY2(errors[0].startsWith(QStringLiteral("error: The change was not made. The database file '%1' was "
                                                     "changed by another program since Tarvo last read it. It has "
                                                     "been read again")
                                          .arg(f.folder.dbFile())),
                 qPrintable(errors[0]));
        QCOMPARE(f.fileBytes(), bytes);
        QVERIFY(comboItems(w.cmb_user_name).contains(QStringLiteral("Dave")));
        verifyAllAgree(f);
        QVERIFY(!w.records().history().canUndo());
        // Made again, the change goes onto the file as it is now.
        recordCommands().at(QStringLiteral("add user"))(f);
        QVERIFY(f.fileBytes().contains("Dave"));
        QCOMPARE(f.fileBytes().count("<User "), bytes.count("<User ") + 1);
    }

    // A file that can no longer be read is handled as at start: nothing is shown or written over
    // it, until it can be read again.
    void aFileThatCannotBeReadIsLeftAlone()
    {
        Watched f;
        TFrm_Utama& w = *f.window;
        f.prompts.takeBoxes();
        const QByteArray before = f.fileBytes();
        const QByteArray broken("<Database><User_Table><User User_Name=\"half");
        inPlace(f.folder, broken);
        QTRY_COMPARE_WITH_TIMEOUT(notices(f).size(), 1, 5000);
        QVERIFY2(notices(f)[0].contains(QStringLiteral("cannot be read")), qPrintable(notices(f)[0]));
        QCOMPARE(w.cmb_user_name->count(), 0);
        QVERIFY(!w.lbl_edit_user->isEnabled());
        f.click(w.lbl_add_user);
        QCOMPARE(f.fileBytes(), broken);

        inPlace(f.folder, before);
        QTRY_COMPARE_WITH_TIMEOUT(notices(f).size(), 2, 5000);
        QCOMPARE(comboItems(w.cmb_user_name), (QStringList{"Mrs A Citizen", "Alice", "Bob", "Carol"}));
        verifyAllAgree(f);
    }

    // The copies a sync client leaves when both computers changed the file are named once at
    // start, and left alone.
    void conflictCopiesArePointedOut()
    {
        const QStringList copies{"TarvoDb (conflicted copy 2026-12-24).xml",
                                 "TarvoDb.sync-conflict-20261224-101500-ABCDEFG.xml"};
        MainFixture f(threeUsers, [&](TestFolder& folder) {
            for (const QString& name : copies + QStringList{"TarvoDb-notes.xml", "Other (conflicted copy).xml"})
                folder.write(name, "other version");
        });
        const QStringList shown = notices(f);
        QCOMPARE(shown.size(), 1);
        for (const QString& name : copies)
            QVERIFY2(shown[0].contains(u'\'' + name + u'\''), qPrintable(shown[0]));
        QVERIFY(!shown[0].contains(QStringLiteral("notes")));
        QVERIFY(!shown[0].contains(QStringLiteral("Other")));
        for (const QString& name : copies)
            QCOMPARE(f.folder.read(name), QByteArray("other version"));
    }
};

QTEST_MAIN(TestOutsideChanges)
#include "tst_outside_changes.moc"
