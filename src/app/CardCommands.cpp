// The main window's card list and the commands of the card panel.
#include "Un_Utama.h"

#include "platform/Prompts.h"
#include "platform/StringGrid.h"
#include "records/Un_add_edit_ccd.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using platform::prompts;

void TFrm_Utama::Baca_ccd()
{
    Reset_ccd();
    Reset_Trans_Stat();
    for (QPushButton* b : {lbl_edit, lbl_del1, lbl_add1, lbl_edit1, lbl_del2})
        b->setEnabled(false);
    Cmb_stat->clear();
    lbl_report->setEnabled(false);
    stat_no = 1;
    setStatusPanel(3, {});
    setStatusPanel(5, {});
    const QString userName = cmb_user_name->currentText();
    setStatusPanel(1, userName);
    lbl_ccd->setText(userName + QStringLiteral(" - Credit Card List"));
    lbl_ccd->adjustSize();

    const tarvo::Node user = userNode();
    const int n = user.childCount();
    if (n < 1)
        return;
    for (QPushButton* b : {lbl_edit, lbl_del1, lbl_add1})
        b->setEnabled(true);
    StrGrd_ccd->setRowCount(n + 1);
    int row = 1;
    for (tarvo::Node card : user.children()) {
        StrGrd_ccd->setCell(0, row, card.attr("Ccd_Name"));
        StrGrd_ccd->setCell(1, row, card.attr("Ccd_Provider"));
        ++row;
    }
    setStatusPanel(3, StrGrd_ccd->cell(0, StrGrd_ccd->currentRow()));
    baca_stat();
    if (!stat_view)
        Baca_trans();
}

void TFrm_Utama::StrGrd_ccdClick()
{
    // The statement with the same number is shown under the newly picked card; a card with
    // fewer statements starts at its first one.
    if (userNode().childCount() > 0 && stat_no > cardNode().childCount())
        stat_no = 1;
    baca_stat();
    if (!stat_view)
        Baca_trans();
    setStatusPanel(3, StrGrd_ccd->cell(0, StrGrd_ccd->currentRow()));
}

void TFrm_Utama::lbl_addClick()
{
    frm_add_edit_ccd->setWindowTitle(QStringLiteral("Add Credit Card Account"));
    frm_add_edit_ccd->edt_ccd_name->clear();
    frm_add_edit_ccd->edt_ccd_provider->clear();
    frm_add_edit_ccd->ccd_node = userNode();
    prompts().execModal(*frm_add_edit_ccd);
}

void TFrm_Utama::lbl_editClick()
{
    const int r = StrGrd_ccd->currentRow();
    frm_add_edit_ccd->setWindowTitle(QStringLiteral("Edit Credit Card Account"));
    frm_add_edit_ccd->edt_ccd_name->setText(StrGrd_ccd->cell(0, r));
    frm_add_edit_ccd->edt_ccd_provider->setText(StrGrd_ccd->cell(1, r));
    frm_add_edit_ccd->ccd_node = userNode().child(r - 1);
    prompts().execModal(*frm_add_edit_ccd);
}

void TFrm_Utama::lbl_del1Click()
{
    const int r = StrGrd_ccd->currentRow();
    if (!prompts().confirm(this, QStringLiteral("Delete Credit Card \"%1\" ?").arg(StrGrd_ccd->cell(0, r))))
        return;
    userNode().deleteChild(r - 1);
    db.save();
    Baca_ccd();
}
