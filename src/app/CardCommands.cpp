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

    const tarvo::Place user = userPlace();
    const int n = ledger.recordCount(user);
    if (n < 1)
        return;
    for (QPushButton* b : {lbl_edit, lbl_del1, lbl_add1})
        b->setEnabled(true);
    StrGrd_ccd->setRowCount(n + 1);
    // The rows that read are shown before the error that stopped the reading.
    const tarvo::Rows<tarvo::CardRow> cards = ledger.cards(user);
    int row = 1;
    for (const tarvo::CardRow& card : cards.rows) {
        StrGrd_ccd->setCell(CardName, row, card.name);
        StrGrd_ccd->setCell(CardProvider, row, card.provider);
        ++row;
    }
    cards.rethrow();
    setStatusPanel(CardPanel, StrGrd_ccd->cell(CardName, StrGrd_ccd->currentRow()));
    baca_stat();
    if (!stat_view)
        Baca_trans();
}

void TFrm_Utama::StrGrd_ccdClick()
{
    // The statement with the same number is shown under the newly picked card; a card with
    // fewer statements starts at its first one.
    if (ledger.recordCount(userPlace()) > 0 && stat_no > ledger.recordCount(cardPlace()))
        stat_no = 1;
    baca_stat();
    if (!stat_view)
        Baca_trans();
    setStatusPanel(CardPanel, StrGrd_ccd->cell(CardName, StrGrd_ccd->currentRow()));
}

void TFrm_Utama::lbl_addClick()
{
    const tarvo::Place user = userPlace();
    ledger.recordCount(user); // a user that is not there is reported before anything is typed
    frm_add_edit_ccd->setWindowTitle(QStringLiteral("Add Credit Card Account"));
    frm_add_edit_ccd->edt_ccd_name->clear();
    frm_add_edit_ccd->edt_ccd_provider->clear();
    frm_add_edit_ccd->ccd_node = user;
    prompts().execModal(*frm_add_edit_ccd);
}

void TFrm_Utama::lbl_editClick()
{
    const tarvo::Place card = cardPlace();
    const tarvo::CardRow c = ledger.card(card);
    frm_add_edit_ccd->setWindowTitle(QStringLiteral("Edit Credit Card Account"));
    frm_add_edit_ccd->edt_ccd_name->setText(c.name);
    frm_add_edit_ccd->edt_ccd_provider->setText(c.provider);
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
