// The commands of the main window at every level, on a small file, for the tests of what
// follows a change (a failed save, an undo).
#include "RecordCommands.h"

#include "platform/StringGrid.h"
#include "records/Un_Add_Edit_User.h"
#include "records/Un_add_edit_ccd.h"
#include "records/Un_add_edit_stat.h"
#include "records/Un_add_edit_trans.h"

#include <QLineEdit>
#include <QtTest>

using tarvo::Node;

// A const at namespace scope is private to its source file unless declared extern.
extern const QByteArray threeUsers;
// Alice has no card and Carol none either, so Bob's neighbours show the empty lists. Behind the
// sample account at index 0 the users stand at 1, 2 and 3, which is why bob is 2.
const QByteArray threeUsers =
    "<Database><User_Table><User User_Name=\"Alice\"/><User User_Name=\"Bob\"><ccd Ccd_Name=\"Visa\" Ccd_Provider=\"Bank\">"
    "<Statements Start_Date=\"01/01/2020\" End_Date=\"01/31/2020\" Year=\"2020\" Opening_Balance=\"10.00\">"
    "<Transactions Date=\"01/02/2020\" Description=\"tea\" Charge=\"2.00\" Credit=\"\"/>"
    "<Transactions Date=\"01/03/2020\" Description=\"cake\" Charge=\"3.00\" Credit=\"\"/>"
    "</Statements></ccd></User><User User_Name=\"Carol\"/></User_Table></Database>";

void pickUser(TFrm_Utama& w, int index)
{
    // Setting the index in code does not emit activated, which Qt keeps for a person's choice, so
    // the signal is emitted by hand.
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

// Gives the same form as gridRows, so that stored and shown rows compare directly: a card gives
// "Visa|Bank", and a single name gives a row without a separator.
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
    // A failed QCOMPARE returns from this function only; the calling test goes on with the failure
    // recorded.
    TFrm_Utama& w = *f.window;
    QCOMPARE(w.database().XMLDoc.serialize(), f.fileBytes());
    // The nodes below belong to this parsed document, so saved() must not be called again while
    // they are in use.
    const Node users = f.saved()->root().child(0);
    QCOMPARE(comboItems(w.cmb_user_name), rowsOf(users, {"User_Name"}));
    // The drop-down has just been found equal to the stored users in order, so its index is also
    // the child index.
    const Node user = users.child(w.cmb_user_name->currentIndex());
    const QStringList cards = rowsOf(user, {"Ccd_Name", "Ccd_Provider"});
    // A list without records still has one blank row, whose two empty cells join to "|".
    QCOMPARE(gridRows(w.StrGrd_ccd), cards.isEmpty() ? QStringList{"|"} : cards);
    if (cards.isEmpty())
        return;
    // Grid rows count from 1 below the header and children from 0, so row 1 is child 0.
    const Node card = user.child(w.StrGrd_ccd->currentRow() - 1);
    if (w.stat_view) {
        QStringList shown;
        // Fields 0 to 3 are the stored attributes; columns beyond them stay out of the comparison.
        for (const QString& row : gridRows(w.StrGrd_stat_trans))
            shown << row.section(u'|', 0, 3);
        const QStringList stored = rowsOf(card, {"Start_Date", "End_Date", "Year", "Opening_Balance"});
        QCOMPARE(shown, stored.isEmpty() ? QStringList{"|||"} : stored);
    } else {
        // stat_no counts from 1. Here the rows are compared uncut, so the transactions view must
        // have exactly these four columns.
        const QStringList stored = rowsOf(card.child(w.stat_no - 1), {"Date", "Description", "Charge", "Credit"});
        QCOMPARE(gridRows(w.StrGrd_stat_trans), stored.isEmpty() ? QStringList{"|||"} : stored);
    }
}

namespace {

void onBob(MainFixture& f)
{
    pickUser(*f.window, bob);
}

// Bob's statement in the transactions view, on its second transaction.
void onTransaction(MainFixture& f)
{
    // The user comes first, as the view and the row apply to that user's records. Row 2 is then
    // the "cake" transaction of 3.00.
    onBob(f);
    f.click(f.window->lbl_trans);
    f.window->StrGrd_stat_trans->setCurrentRow(2);
}

// The button is a pointer to member, resolved against the fixture's window when the command runs,
// so one command serves any fixture. The dialog step must be queued before the click, because the
// click itself opens the modal dialog and returns only once it is closed.
template <typename Dialog>
std::function<void(MainFixture&)> okIn(QPushButton* TFrm_Utama::*button, std::function<void(Dialog&)> fill)
{
    return [button, fill](MainFixture& f) {
        f.nextDialogOk<Dialog>(fill);
        f.click(f.window.get()->*button);
    };
}

// Queues no dialog step, unlike okIn.
std::function<void(MainFixture&)> press(QPushButton* TFrm_Utama::*button)
{
    return [button](MainFixture& f) { f.click(f.window.get()->*button); };
}

} // namespace

const std::map<QString, RecordCommand>& recordCommands()
{
    using User = Tfrm_add_edit_user;
    using Card = Tfrm_add_edit_ccd;
    using Statement = TFrm_Add_Edit_stat;
    using Transaction = TFrm_add_edit_trans;
    // Built on the first call and shared afterwards; no entry keeps a fixture. Statement and
    // transaction commands press the same buttons (lbl_add1, lbl_edit1, lbl_del2), so the select
    // part decides which record is meant: onTransaction switches the view first, onBob leaves it
    // as it is. "add statement" fills in nothing and accepts the values the dialog opens with.
    static const std::map<QString, RecordCommand> all = {
        {"add user", {onBob, okIn<User>(&TFrm_Utama::lbl_add_user, [](User& d) { d.edt_name->setText("Dee"); })}},
        {"edit user", {onBob, okIn<User>(&TFrm_Utama::lbl_edit_user, [](User& d) { d.edt_name->setText("Rob"); })}},
        {"delete user", {onBob, press(&TFrm_Utama::lbl_del_user)}},
        {"add card", {onBob, okIn<Card>(&TFrm_Utama::lbl_add, [](Card& d) { d.edt_ccd_name->setText("Amex"); })}},
        {"edit card", {onBob, okIn<Card>(&TFrm_Utama::lbl_edit, [](Card& d) { d.edt_ccd_provider->setText("Other"); })}},
        {"delete card", {onBob, press(&TFrm_Utama::lbl_del1)}},
        {"add statement", {onBob, okIn<Statement>(&TFrm_Utama::lbl_add1, [](Statement&) {})}},
        {"edit statement",
         {onBob, okIn<Statement>(&TFrm_Utama::lbl_edit1, [](Statement& d) { d.Mask_Year->setText("1999"); })}},
        {"delete statement", {onBob, press(&TFrm_Utama::lbl_del2)}},
        {"add transaction",
         {onTransaction, okIn<Transaction>(&TFrm_Utama::lbl_add1, [](Transaction& d) { d.Edt_desc->setText("jam"); })}},
        {"edit transaction",
         {onTransaction, okIn<Transaction>(&TFrm_Utama::lbl_edit1, [](Transaction& d) { d.Edt_desc->setText("pie"); })}},
        {"delete transaction", {onTransaction, press(&TFrm_Utama::lbl_del2)}},
    };
    return all;
}
