// The main window's card list and the commands of the card panel.
#include "Un_Utama.h"

#include "platform/Prompts.h"
#include "platform/StringGrid.h"
#include "records/Un_add_edit_ccd.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace mainlayout;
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
    setStatusPanel(CardPanel, {});
    setStatusPanel(StatementPanel, {});
    const QString userName = cmb_user_name->currentText();
    setStatusPanel(UserPanel, userName);
    setListCaption(lbl_ccd, userName + QStringLiteral(" - Credit Card List"));

    const tarvo::Node user = ledger.at(userPlace());
    const int n = user.childCount();
    if (n < 1)
        return;
    for (QPushButton* b : {lbl_edit, lbl_del1, lbl_add1})
        b->setEnabled(true);
    StrGrd_ccd->setRowCount(n + 1);
    int row = 1;
    for (tarvo::Node card : user.children()) {
        StrGrd_ccd->setCell(CardName, row, card.attr("Ccd_Name"));
        StrGrd_ccd->setCell(CardProvider, row, card.attr("Ccd_Provider"));
        ++row;
    }
    setStatusPanel(CardPanel, StrGrd_ccd->cell(CardName, StrGrd_ccd->currentRow()));
    baca_stat();
    if (!stat_view)
        Baca_trans();
}

void TFrm_Utama::StrGrd_ccdClick()
{
    // The statement with the same number is shown under the newly picked card; a card with
    // fewer statements starts at its first one.
    if (ledger.at(userPlace()).childCount() > 0 && stat_no > ledger.at(cardPlace()).childCount())
        stat_no = 1;
    baca_stat();
    if (!stat_view)
        Baca_trans();
    setStatusPanel(CardPanel, StrGrd_ccd->cell(CardName, StrGrd_ccd->currentRow()));
}

void TFrm_Utama::lbl_addClick()
{
    const tarvo::Place user = userPlace();
    ledger.at(user);
    frm_add_edit_ccd->setWindowTitle(QStringLiteral("Add Credit Card Account"));
    frm_add_edit_ccd->edt_ccd_name->clear();
    frm_add_edit_ccd->edt_ccd_provider->clear();
    frm_add_edit_ccd->ccd_node = user;
    prompts().execModal(*frm_add_edit_ccd);
}

void TFrm_Utama::lbl_editClick()
{
    const tarvo::Place card = cardPlace();
    const tarvo::Node c = ledger.at(card);
    frm_add_edit_ccd->setWindowTitle(QStringLiteral("Edit Credit Card Account"));
    frm_add_edit_ccd->edt_ccd_name->setText(c.attr("Ccd_Name"));
    frm_add_edit_ccd->edt_ccd_provider->setText(c.attr("Ccd_Provider"));
    frm_add_edit_ccd->ccd_node = card;
    prompts().execModal(*frm_add_edit_ccd);
}

void TFrm_Utama::lbl_del1Click()
{
    const tarvo::Place card = cardPlace();
    if (!prompts().confirm(this, QStringLiteral("Delete Credit Card \"%1\" ?").arg(ledger.recordText(card))))
        return;
    tarvo::changeAndReread([&] { ledger.remove(card); }, [this] { Baca_ccd(); });
}
