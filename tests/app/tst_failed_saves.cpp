// Saves that fail, from the window's commands: the error box says the change was not saved and
// why, and memory, file and lists agree afterwards at every level.
#include "MainFixture.h"
#include "RecordCommands.h"
#include "platform/AmountEdit.h"
#include "platform/DatePicker.h"
#include "platform/ProgramFolder.h"
#include "platform/StringGrid.h"
#include "records/Un_Add_Edit_User.h"
#include "records/Un_add_edit_ccd.h"
#include "records/Un_add_edit_stat.h"
#include "records/Un_add_edit_trans.h"

#include <QComboBox>
#include <QLineEdit>
#include <QtTest>
#include <map>

using tarvo::Node;

namespace {

} // namespace

class TestFailedSaves : public QObject {
    Q_OBJECT
private slots:
    void everyCommandReportsAndRecovers_data()
    {
        QTest::addColumn<QString>("command");
        for (const auto& [name, run] : recordCommands())
            QTest::newRow(qPrintable(name)) << name;
    }
    void everyCommandReportsAndRecovers()
    {
        QFETCH(QString, command);
        MainFixture f(threeUsers);
        const QByteArray before = f.fileBytes();
        if (!f.folder.makeReadOnly(f.folder.path()))
            QSKIP("cannot make the folder unwritable here");
        recordCommands().at(command)(f);
        QStringList boxes = f.prompts.takeBoxes();
        boxes.removeIf([](const QString& b) { return b.startsWith(QStringLiteral("confirm: ")); });
        QCOMPARE(boxes.size(), 1);
        QVERIFY2(boxes[0].startsWith(QStringLiteral("error: The change was not saved. Cannot save the database file '%1'")
                                         .arg(f.folder.dbFile())),
                 qPrintable(boxes[0]));
        QCOMPARE(f.fileBytes(), before);
        verifyAllAgree(f);

        // Once writes are allowed again the same command works, and only once.
        f.folder.makeWritable(f.folder.path());
        recordCommands().at(command)(f);
        boxes = f.prompts.takeBoxes();
        boxes.removeIf([](const QString& b) { return b.startsWith(QStringLiteral("confirm: ")); });
        QCOMPARE(boxes, QStringList());
        QVERIFY(f.fileBytes() != before);
        verifyAllAgree(f);
        QVERIFY(f.window->records().undo());
        QCOMPARE(f.fileBytes(), before);
    }

    // What another program wrote into the file shows once a failed save has read it back.
    void aFailedSaveShowsTheFileAsItIs()
    {
        MainFixture f(threeUsers);
        QByteArray outside = f.fileBytes();
        outside.replace("Ccd_Name=\"Visa\"", "Ccd_Name=\"Renamed outside\"");
        f.folder.write(QStringLiteral("TarvoDb.xml"), outside);
        if (!f.folder.makeReadOnly(f.folder.path()))
            QSKIP("cannot make the folder unwritable here");
        recordCommands().at(QStringLiteral("add card"))(f);
        f.folder.makeWritable(f.folder.path());
        QCOMPARE(gridRows(f.window->StrGrd_ccd), QStringList{"Renamed outside|Bank"});
        QCOMPARE(f.fileBytes(), outside);
        verifyAllAgree(f);
    }

    // A start whose writes are refused (no lock could be taken) says why once, also when there is no
    // database file yet and the refusal is the open's own error.
    void refusedWritesAreShownOnce_data()
    {
        QTest::addColumn<bool>("withFile");
        QTest::newRow("no database file") << false;
        QTest::newRow("database file") << true;
    }
    void refusedWritesAreShownOnce()
    {
        QFETCH(bool, withFile);
        TestFolder folder;
        if (withFile)
            folder.write(QStringLiteral("TarvoDb.xml"), threeUsers);
        ScriptedPrompts prompts;
        platform::setProgramFolder(folder.path());
        const auto reset = qScopeGuard([] { platform::setProgramFolder({}); });
        TFrm_Utama window;
        const QString reason = QStringLiteral("The database file cannot be locked: no lock here");
        window.database().refuseWrites(reason);
        window.show();
        QCOMPARE(prompts.boxes, QStringList{QStringLiteral("error: ") + reason + u'.'});
        QCOMPARE(QFileInfo::exists(folder.dbFile()), withFile);
    }

    // A delete that failed to save must not delete the next user once saving works again.
    void aFailedDeleteLosesNobodyElse()
    {
        MainFixture f(threeUsers);
        TFrm_Utama& w = *f.window;
        pickUser(w, bob);
        if (!f.folder.makeReadOnly(f.folder.path()))
            QSKIP("cannot make the folder unwritable here");
        f.click(w.lbl_del_user);
        QCOMPARE(f.prompts.takeBoxes().value(0), QStringLiteral("confirm: Delete User \"Bob\" ?"));
        QCOMPARE(comboItems(w.cmb_user_name), (QStringList{"Mrs A Citizen", "Alice", "Bob", "Carol"}));
        f.folder.makeWritable(f.folder.path());
        pickUser(w, bob);
        f.click(w.lbl_del_user);
        QCOMPARE(f.prompts.takeBoxes(), QStringList{"confirm: Delete User \"Bob\" ?"});
        QCOMPARE(rowsOf(f.saved()->root().child(0), {"User_Name"}), (QStringList{"Mrs A Citizen", "Alice", "Carol"}));
        verifyAllAgree(f);
    }

    // An add that failed and is entered again is there once.
    void anAddEnteredAgainIsThereOnce()
    {
        MainFixture f(threeUsers);
        if (!f.folder.makeReadOnly(f.folder.path()))
            QSKIP("cannot make the folder unwritable here");
        recordCommands().at("add user").act(f);
        f.folder.makeWritable(f.folder.path());
        recordCommands().at("add user").act(f);
        QCOMPARE(rowsOf(f.saved()->root().child(0), {"User_Name"}),
                 (QStringList{"Mrs A Citizen", "Alice", "Bob", "Carol", "Dee"}));
    }

    // A file whose root starts with a comment has no user table: every command says so.
    void aMissingUserTableIsNamed_data()
    {
        QTest::addColumn<QByteArray>("first");
        QTest::addColumn<QString>("what");
        QTest::newRow("comment") << QByteArray("<!-- kept by hand -->") << "a comment";
        QTest::newRow("processing instruction") << QByteArray("<?app x?>") << "a processing instruction";
    }
    void aMissingUserTableIsNamed()
    {
        QFETCH(QByteArray, first);
        QFETCH(QString, what);
        const QByteArray bytes = "<Database>" + first + "<User_Table><User User_Name=\"A\"/></User_Table></Database>";
        MainFixture f(bytes);
        const QString missing =
            QStringLiteral("error: The user table is missing: child 0 of element 'Database' is %1.").arg(what);
        QCOMPARE(f.prompts.takeBoxes(), QStringList{missing});
        f.click(f.window->lbl_add_user);
        QCOMPARE(f.prompts.takeBoxes(), QStringList{missing});
        QCOMPARE(f.prompts.shownDialogs, QStringList()); // nothing typed that could be lost
        QCOMPARE(f.fileBytes(), bytes);
    }
};

QTEST_MAIN(TestFailedSaves)
#include "tst_failed_saves.moc"
