// The main window's user list and the commands of the top panel.
#include "Un_Utama.h"

#include "platform/Prompts.h"
#include "platform/StringGrid.h"
#include "records/Un_Add_Edit_User.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using platform::prompts;

void TFrm_Utama::Baca_User()
{
    const tarvo::Node users = db.userTable();
    const int n = users.childCount();
    cmb_user_name->clear();
    lbl_ccd->setText(QStringLiteral("Credit Card List"));
    lbl_ccd->adjustSize();
    Cmb_stat->clear();
    for (int panel : {1, 3, 5})
        setStatusPanel(panel, {});
    stat_no = 1;
    if (n == 0) {
        for (QPushButton* b : {lbl_edit_user, lbl_del_user, lbl_add, lbl_add1, lbl_edit, lbl_edit1, lbl_del1, lbl_del2,
                               lbl_report})
            b->setEnabled(false);
        Reset_ccd();
        Reset_Trans_Stat();
        return;
    }
    for (QPushButton* b : {lbl_edit_user, lbl_del_user, lbl_add})
        b->setEnabled(true);
    for (tarvo::Node user : users.children())
        cmb_user_name->addItem(user.attr("User_Name"));
    cmb_user_name->setCurrentIndex(0);
    setStatusPanel(1, cmb_user_name->currentText());
    Baca_ccd();
}

void TFrm_Utama::cmb_user_nameSelect()
{
    Baca_ccd();
}

void TFrm_Utama::lbl_add_userClick()
{
    frm_add_edit_user->setWindowTitle(QStringLiteral("Add User"));
    frm_add_edit_user->edt_name->clear();
    frm_add_edit_user->target_node = db.userTable();
    prompts().execModal(*frm_add_edit_user);
    if (cmb_user_name->count() == 0)
        return;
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
    frm_add_edit_user->setWindowTitle(QStringLiteral("Edit User"));
    frm_add_edit_user->target_node = db.userTable().child(i);
    frm_add_edit_user->edt_name->setText(cmb_user_name->itemText(i));
    prompts().execModal(*frm_add_edit_user);
    cmb_user_name->setCurrentIndex(i);
    Baca_ccd();
}

void TFrm_Utama::lbl_del_userClick()
{
    const int i = cmb_user_name->currentIndex();
    if (i < 0) {
        prompts().information(this, QStringLiteral("Select User !!!"));
        return;
    }
    if (!prompts().confirm(this, QStringLiteral("Delete User \"%1\" ?").arg(cmb_user_name->itemText(i))))
        return;
    db.userTable().deleteChild(i);
    db.save();
    Baca_User();
}
