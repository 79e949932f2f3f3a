// Saves that fail, from the window's commands: the error box says the change was not saved and
// why, and memory, file and lists agree afterwards at every level.
#include "MainFixture.h"
#include "platform/AmountEdit.h"
#include "platform/DatePicker.h"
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

const QByteArray threeUsers =
    "<Database><User_Table><User User_Name=\"Alice\"/><User User_Name=\"Bob\"><ccd Ccd_Name=\"Visa\" Ccd_Provider=\"Bank\">"
    "<Statements Start_Date=\"01/01/2020\" End_Date=\"01/31/2020\" Year=\"2020\" Opening_Balance=\"10.00\">"
    "<Transactions Date=\"01/02/2020\" Description=\"tea\" Charge=\"2.00\" Credit=\"\"/>"
    "<Transactions Date=\"01/03/2020\" Description=\"cake\" Charge=\"3.00\" Credit=\"\"/>"
    "</Statements></ccd></User><User User_Name=\"Carol\"/></User_Table></Database>";

constexpr int bob = 2; // behind the sample account and Alice

void pickUser(TFrm_Utama& w, int index)
{
    w.cmb_user_name->setCurrentIndex(index);
    emit w.cmb_user_name->activated(index);
}

QStringList comboItems(const QComboBox* box)
{
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items << box->itemText(i);
    return items;
}

QStringList rowsOf(Node parent, std::initializer_list<const char*> names)
{
    QStringList rows;
    for (Node n : parent.children()) {
        QStringList cells;
        for (const char* name : names)
            cells << n.attr(name);
        rows << cells.join(u'|');
    }
    return rows;
}

// Memory is the file, and each list shows the file for the selection it holds.
void verifyAllAgree(MainFixture& f)
{
    TFrm_Utama& w = *f.window;
    QCOMPARE(w.database().XMLDoc.serialize(), f.fileBytes());
    const Node users = f.saved()->root().child(0);
    QCOMPARE(comboItems(w.cmb_user_name), rowsOf(users, {"User_Name"}));
    const Node user = users.child(w.cmb_user_name->currentIndex());
    const QStringList cards = rowsOf(user, {"Ccd_Name", "Ccd_Provider"});
    QCOMPARE(gridRows(w.StrGrd_ccd), cards.isEmpty() ? QStringList{"|"} : cards);
    if (cards.isEmpty())
        return;
    const Node card = user.child(w.StrGrd_ccd->currentRow() - 1);
    if (w.stat_view) {
        QStringList shown;
        for (const QString& row : gridRows(w.StrGrd_stat_trans))
            shown << row.section(u'|', 0, 3);
        const QStringList stored = rowsOf(card, {"Start_Date", "End_Date", "Year", "Opening_Balance"});
        QCOMPARE(shown, stored.isEmpty() ? QStringList{"|||"} : stored);
    } else {
        const QStringList stored = rowsOf(card.child(w.stat_no - 1), {"Date", "Description", "Charge", "Credit"});
        QCOMPARE(gridRows(w.StrGrd_stat_trans), stored.isEmpty() ? QStringList{"|||"} : stored);
    }
}

using Command = std::function<void(MainFixture&)>;

// The commands at every level, each on Bob's records.
const std::map<QString, Command>& commands()
{
    static const std::map<QString, Command> all = {
        {"add user",
         [](MainFixture& f) {
             f.nextDialogOk<Tfrm_add_edit_user>([](Tfrm_add_edit_user& d) { d.edt_name->setText(QStringLiteral("Dee")); });
             f.click(f.window->lbl_add_user);
         }},
        {"rename user",
         [](MainFixture& f) {
             f.nextDialogOk<Tfrm_add_edit_user>([](Tfrm_add_edit_user& d) { d.edt_name->setText(QStringLiteral("Rob")); });
             f.click(f.window->lbl_edit_user);
         }},
        {"delete user", [](MainFixture& f) { f.click(f.window->lbl_del_user); }},
        {"add card",
         [](MainFixture& f) {
             f.nextDialogOk<Tfrm_add_edit_ccd>([](Tfrm_add_edit_ccd& d) { d.edt_ccd_name->setText(QStringLiteral("Amex")); });
             f.click(f.window->lbl_add);
         }},
        {"edit card",
         [](MainFixture& f) {
             f.nextDialogOk<Tfrm_add_edit_ccd>([](Tfrm_add_edit_ccd& d) { d.edt_ccd_provider->setText(QStringLiteral("Other")); });
             f.click(f.window->lbl_edit);
         }},
        {"delete card", [](MainFixture& f) { f.click(f.window->lbl_del1); }},
        {"add statement",
         [](MainFixture& f) {
             f.nextDialogOk<TFrm_Add_Edit_stat>([](TFrm_Add_Edit_stat&) {});
             f.click(f.window->lbl_add1);
         }},
        {"edit statement",
         [](MainFixture& f) {
             f.nextDialogOk<TFrm_Add_Edit_stat>([](TFrm_Add_Edit_stat& d) { d.Mask_Year->setText(QStringLiteral("1999")); });
             f.click(f.window->lbl_edit1);
         }},
        {"delete statement", [](MainFixture& f) { f.click(f.window->lbl_del2); }},
        {"add transaction",
         [](MainFixture& f) {
             f.click(f.window->lbl_trans);
             f.nextDialogOk<TFrm_add_edit_trans>([](TFrm_add_edit_trans& d) { d.Edt_desc->setText(QStringLiteral("jam")); });
             f.click(f.window->lbl_add1);
         }},
        {"edit transaction",
         [](MainFixture& f) {
             f.click(f.window->lbl_trans);
             f.window->StrGrd_stat_trans->setCurrentRow(2);
             f.nextDialogOk<TFrm_add_edit_trans>([](TFrm_add_edit_trans& d) { d.Edt_desc->setText(QStringLiteral("pie")); });
             f.click(f.window->lbl_edit1);
         }},
        {"delete transaction",
         [](MainFixture& f) {
             f.click(f.window->lbl_trans);
             f.click(f.window->lbl_del2);
         }},
    };
    return all;
}

} // namespace

class TestFailedSaves : public QObject {
    Q_OBJECT
private slots:
    void everyCommandReportsAndRecovers_data()
    {
        QTest::addColumn<QString>("command");
        for (const auto& [name, run] : commands())
            QTest::newRow(qPrintable(name)) << name;
    }
    void everyCommandReportsAndRecovers()
    {
        QFETCH(QString, command);
        MainFixture f(threeUsers);
        pickUser(*f.window, bob);
        const QByteArray before = f.fileBytes();
        if (!f.folder.makeReadOnly(f.folder.path()))
            QSKIP("cannot make the folder unwritable here");
        commands().at(command)(f);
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
        pickUser(*f.window, bob);
        commands().at(command)(f);
        boxes = f.prompts.takeBoxes();
        boxes.removeIf([](const QString& b) { return b.startsWith(QStringLiteral("confirm: ")); });
        QCOMPARE(boxes, QStringList());
        QVERIFY(f.fileBytes() != before);
        verifyAllAgree(f);
        QVERIFY(f.window->records().undo());
        QCOMPARE(f.fileBytes(), before);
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
        commands().at("add user")(f);
        f.folder.makeWritable(f.folder.path());
        commands().at("add user")(f);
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
