// The statements view of the lower list and the statement commands.
#include "Un_Utama.h"

#include "ledger/ListColumns.h"
#include "platform/AmountEdit.h"
#include "platform/DatePicker.h"
#include "platform/Prompts.h"
#include "platform/StringGrid.h"
#include "records/Un_add_edit_stat.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace mainlayout;
using platform::prompts;

// Clears the list, the statement box and the buttons before any check, so each early return leaves
// an empty view with nothing to press. Callers in the transactions view run Baca_trans afterwards,
// which needs the box filled here.
void TFrm_Utama::baca_stat()
{
    Reset_Trans_Stat();
    Cmb_stat->clear();
    for (QPushButton* b : {lbl_edit1, lbl_del2, lbl_report})
        b->setEnabled(false);
    setStatusPanel(StatementPanel, {});

    // The empty place is the root, so this counts users. Each level is asked about only once the
    // one above is known to hold records.
    if (ledger.recordCount({}) == 0)
        return;
    if (ledger.recordCount(userPlace()) == 0)
        return;
    // Enabled before the count is tested, so that a card without statements can be given its first
    // one.
    lbl_add1->setEnabled(true);
    const tarvo::Place card = cardPlace();
    const int n = ledger.recordCount(card);
    setListCaption(lbl_stat1,
                   StrGrd_ccd->cell(CardName, StrGrd_ccd->currentRow()) + QStringLiteral(" - Statements List"));
    if (n == 0)
        return;
    for (QPushButton* b : {lbl_edit1, lbl_del2, lbl_report})
        b->setEnabled(true);
    // One row more than there are statements, for the headings in row 0: 4 statements take 5 rows.
    StrGrd_stat_trans->setRowCount(n + 1);
    // The rows that read are shown before the error that stopped the reading.
    const tarvo::StatementRows statements = ledger.statementRows(card);
    int row = 1;
    for (const tarvo::StatementRow& s : statements.rows) {
        const QStringList cells = tarvo::statementCells(s);
        // A complete statement fills columns 0 to 7; an incomplete one stops after OpeningBalance,
        // column 3, and gets no entry in the box below.
        for (int column = StartDate; column <= (s.complete ? TransactionCount : OpeningBalance); ++column)
            StrGrd_stat_trans->setCell(column, row, cells[column]);
        StrGrd_stat_trans->setCellMark(StartDate, row, s.marks.startDate);
        StrGrd_stat_trans->setCellMark(EndDate, row, s.marks.endDate);
        StrGrd_stat_trans->setCellMark(OpeningBalance, row, s.marks.openingBalance);
        StrGrd_stat_trans->setCellMark(TransactionCount, row, s.marks.transactions);
        if (s.complete)
            Cmb_stat->addItem(tarvo::statementCaption(s));
        ++row;
    }
    // When the reading stopped on an error this throws, and the two lines after it are skipped.
    statements.rethrow();
    Cmb_stat->setCurrentIndex(0);
    setStatusPanel(StatementPanel, Cmb_stat->currentText());
}

void TFrm_Utama::StrGrd_stat_transClick()
{
    // In the transactions view the row is a transaction's, and taking it for stat_no would switch
    // to another statement.
    if (!stat_view)
        return;
    // With the headings in row 0, the row number is the statement number as it stands, while the
    // box counts from 0: row 3 gives stat_no 3 and entry 2.
    stat_no = StrGrd_stat_trans->currentRow();
    Cmb_stat->setCurrentIndex(stat_no - 1);
    setStatusPanel(StatementPanel, Cmb_stat->currentText());
}

void TFrm_Utama::Add_Stat()
{
    const tarvo::Place card = cardPlace();
    const tarvo::StatementProposal proposal = ledger.proposeStatement(card, QDate::currentDate());
    TFrm_Add_Edit_stat& dialog = *Frm_Add_Edit_stat;
    dialog.Date_Start->setValue(proposal.start);
    // Without a proposed end, the dialog keeps the end date it already holds.
    if (proposal.end)
        dialog.Date_End->setValue(*proposal.end);
    if (proposal.endMinimum)
        dialog.Date_End->setMinimum(*proposal.endMinimum);
    dialog.Mask_Year->setText(proposal.year);
    dialog.Edt_balance->setText(proposal.opening);
    // The new statement's parent goes in here; Edt_stat puts the statement's own place in the same
    // field.
    dialog.stat_node = card;
    dialog.setWindowTitle(QStringLiteral("Add Statements"));
    prompts().execModal(dialog);
}

void TFrm_Utama::Edt_stat()
{
    const tarvo::Place statement = lowerRowPlace();
    // Read before the dialog is touched, so an error here leaves the dialog as it was.
    const tarvo::StatementValues s = ledger.statementValues(statement);
    TFrm_Add_Edit_stat& dialog = *Frm_Add_Edit_stat;
    dialog.stat_node = statement;
    // Add_Stat may have left a minimum on this same dialog; it is lifted before the dates are set,
    // so that it cannot restrict an older statement's end date.
    dialog.Date_End->clearMinimum();
    dialog.Date_Start->setValue(s.start);
    dialog.Date_End->setValue(s.end);
    dialog.Mask_Year->setText(s.year);
    dialog.Edt_balance->setText(s.opening);
    dialog.setWindowTitle(QStringLiteral("Edit Statements"));
    prompts().execModal(dialog);
}

void TFrm_Utama::Del_Stat()
{
    // The place is taken once, before the question, so the statement named there is the one
    // removed.
    const tarvo::Place statement = lowerRowPlace();
    if (!prompts().confirm(this, QStringLiteral("Delete Statement \"%1\" ?").arg(ledger.recordText(statement))))
        return;
    tarvo::changeAndReread([&] { ledger.remove(statement); }, [this] {
        // The old number may be gone: after deleting the last of 3 statements, number 3 no longer
        // exists.
        stat_no = 1;
        baca_stat();
    });
}
