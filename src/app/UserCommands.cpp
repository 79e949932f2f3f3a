// The main window's user list and the commands of the top panel.
#include "Un_Utama.h"

#include "platform/Prompts.h"
#include "platform/StringGrid.h"
#include "records/Un_Add_Edit_User.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace mainlayout;
using platform::prompts;

// Rebuilds everything from the top, ending with the first user chosen and Baca_ccd reading that
// user's cards. Callers that want another user must select it afterwards.
void TFrm_Utama::Baca_User()
{
    const int n = ledger.recordCount({});
    cmb_user_name->clear();
    setListCaption(lbl_ccd, QStringLiteral("Credit Card List"));
    Cmb_stat->clear();
    for (int panel : {UserPanel, CardPanel, StatementPanel})
        setStatusPanel(panel, {});
    stat_no = 1;
    if (n == 0) {
        showNoUsers();
        return;
    }
    for (QPushButton* b : {lbl_edit_user, lbl_del_user, lbl_add})
        b->setEnabled(true);
    const tarvo::Rows<tarvo::UserRow> users = ledger.users();
    for (const tarvo::UserRow& user : users.rows)
        cmb_user_name->addItem(user.name);
    // Names read before an error are already in the drop-down when rethrow passes it on; the cards
    // are then not read.
    users.rethrow();
    cmb_user_name->setCurrentIndex(0);
    setStatusPanel(UserPanel, cmb_user_name->currentText());
    Baca_ccd();
}

// Add User stays enabled, as it is the way out of this state.
void TFrm_Utama::showNoUsers()
{
    cmb_user_name->clear();
    Cmb_stat->clear();
    for (QPushButton* b :
         {lbl_edit_user, lbl_del_user, lbl_add, lbl_add1, lbl_edit, lbl_edit1, lbl_del1, lbl_del2, lbl_report})
        b->setEnabled(false);
    Reset_ccd();
    Reset_Trans_Stat();
}

void TFrm_Utama::cmb_user_nameSelect()
{
    Baca_ccd();
}

void TFrm_Utama::lbl_add_userClick()
{
    ledger.recordCount({}); // a user table that is not there is reported before anything is typed
    frm_add_edit_user->setWindowTitle(QStringLiteral("Add User"));
    frm_add_edit_user->edt_name->clear();
    // An empty place goes with adding; the edit command sets the user's own place instead.
    frm_add_edit_user->target_node = {};
    prompts().execModal(*frm_add_edit_user);
    if (cmb_user_name->count() == 0)
        return;
    // The dialog's re-read has put the choice back on the first user, so it is moved to the last
    // entry. Setting the index by code sends no activated signal, hence the direct call of
    // Baca_ccd.
    cmb_user_name->setCurrentIndex(cmb_user_name->count() - 1);
    Baca_ccd();
}

void TFrm_Utama::lbl_edit_userClick()
{
    const int i = cmb_user_name->currentIndex();
    if (i < 0) {
        prompts().information(this, QStringLiteral("Select User !!!"));
        return;
    }
    const tarvo::Place user = userPlace();
    frm_add_edit_user->setWindowTitle(QStringLiteral("Edit User"));
    frm_add_edit_user->edt_name->setText(ledger.recordText(user));
    frm_add_edit_user->target_node = user;
    prompts().execModal(*frm_add_edit_user);
    // Returns to the edited user, since a re-read selects the first one.
    cmb_user_name->setCurrentIndex(i);
    Baca_ccd();
}

void TFrm_Utama::lbl_del_userClick()
{
    if (cmb_user_name->currentIndex() < 0) {
        prompts().information(this, QStringLiteral("Select User !!!"));
        return;
    }
    // Taken once, before the question, so the user removed is the one the question named.
    const tarvo::Place user = userPlace();
    if (!prompts().confirm(this, QStringLiteral("Delete User \"%1\" ?").arg(ledger.recordText(user))))
        return;
    tarvo::changeAndReread([&] { ledger.remove(user); }, [this] { Baca_User(); });
}
