// The transactions view of the lower list and the transaction commands.
#include "Un_Utama.h"

#include "platform/AmountEdit.h"
#include "platform/DatePicker.h"
#include "platform/Prompts.h"
#include "platform/StringGrid.h"
#include "records/Un_add_edit_trans.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace mainlayout;
using platform::prompts;

// Both dates come from one reading of the statement's period; if that throws, neither is changed.
void TFrm_Utama::get_range(QDate& start, QDate& end)
{
    const tarvo::Period period = ledger.period(statementPlace());
    start = period.start;
    end = period.end;
}

// Shows the transactions of statement stat_no. Cmb_stat must already hold that statement's entry,
// as baca_stat leaves it, because the entry is rewritten here and not added.
void TFrm_Utama::Baca_trans()
{
    Reset_Trans_Stat();
    for (QPushButton* b : {lbl_add1, lbl_edit1, lbl_del2})
        b->setEnabled(false);

    if (ledger.recordCount({}) == 0)
        return;
    if (ledger.recordCount(userPlace()) == 0)
        return;
    if (ledger.recordCount(cardPlace()) == 0)
        return;
    // Enabled before the count is tested, so that an empty statement can take its first
    // transaction.
    lbl_add1->setEnabled(true);
    setListCaption(lbl_stat1, QStringLiteral("Statements :"));

    const tarvo::StatementTransactions statement = ledger.transactions(statementPlace());
    const int n = statement.count;
    const QString caption = tarvo::statementCaption(statement.start, statement.end, n);
    // The caption is made with the transaction count, so rewriting this one entry after an
    // addition or deletion keeps the box current without reading all the statements again.
    Cmb_stat->setItemText(stat_no - 1, caption);
    Cmb_stat->setCurrentIndex(stat_no - 1);
    setStatusPanel(StatementPanel, caption);
    if (n == 0)
        return;
    for (QPushButton* b : {lbl_edit1, lbl_del2, lbl_report})
        b->setEnabled(true);
    // Sized by the count plus the heading row, not by the rows that could be read: with a count of
    // 10 there are 11 rows, and if only 6 were read the last 4 get no text here.
    StrGrd_stat_trans->setRowCount(n + 1);
    // The rows that read are shown before the error that stopped the reading.
    int row = 1;
    for (const tarvo::TransactionRow& transaction : statement.rows.rows) {
        StrGrd_stat_trans->setCell(Date, row, transaction.date);
        StrGrd_stat_trans->setCellMark(Date, row, transaction.dateMark);
        StrGrd_stat_trans->setCell(Description, row, transaction.description);
        StrGrd_stat_trans->setCell(Charge, row, transaction.charge);
        StrGrd_stat_trans->setCell(Credit, row, transaction.credit);
        ++row;
    }
    statement.rows.rethrow();
}

void TFrm_Utama::Cmb_statChange()
{
    // The box counts from 0 and stat_no from 1. It is set before Baca_trans, which works from it.
    stat_no = Cmb_stat->currentIndex() + 1;
    setStatusPanel(StatementPanel, Cmb_stat->currentText());
    Baca_trans();
}

void TFrm_Utama::Add_Trans()
{
    get_range(range_start, range_end);
    TFrm_add_edit_trans& dialog = *Frm_add_edit_trans;
    // A new transaction may be dated only within the statement's period, read afresh just above.
    dialog.limitDates(range_start, range_end);
    dialog.Edt_desc->clear();
    dialog.Edt_credit->clear();
    dialog.Edt_charge->clear();
    // The parent statement goes in for a new transaction; Edit_Trans passes the transaction's own
    // place.
    dialog.trans_node = statementPlace();
    dialog.setWindowTitle(QStringLiteral("Add Transaction"));
    prompts().execModal(dialog);
}

void TFrm_Utama::Edit_Trans()
{
    const tarvo::Place place = lowerRowPlace();
    const tarvo::TransactionValues transaction = ledger.transactionValues(place);
    get_range(range_start, range_end);
    TFrm_add_edit_trans& dialog = *Frm_add_edit_trans;
    // The limits come from the transaction itself here, not from the period just read. They are
    // set before the date, so that limits left by an earlier use of the dialog do not act on it.
    dialog.limitDates(transaction.earliest, transaction.latest);
    dialog.trans_Date->setValue(transaction.date);
    dialog.Edt_desc->setText(transaction.description);
    dialog.Edt_credit->setText(transaction.credit);
    dialog.Edt_charge->setText(transaction.charge);
    dialog.trans_node = place;
    dialog.setWindowTitle(QStringLiteral("Edit Transaction"));
    prompts().execModal(dialog);
}

void TFrm_Utama::Del_Trans()
{
    // Taken before the question, so the answer applies to the transaction that was named.
    const tarvo::Place transaction = lowerRowPlace();
    if (!prompts().confirm(this, QStringLiteral("Delete Transaction \"%1\" ?").arg(ledger.recordText(transaction))))
        return;
    // stat_no stays, unlike in Del_Stat, since the statement itself remains; Baca_trans also
    // renews its count in the caption.
    tarvo::changeAndReread([&] { ledger.remove(transaction); }, [this] { Baca_trans(); });
}
