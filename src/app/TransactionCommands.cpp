// The transactions view of the lower list and the transaction commands.
#include "Un_Utama.h"

#include "ledger/StatementChecks.h"
#include "platform/AmountEdit.h"
#include "platform/DatePicker.h"
#include "platform/Prompts.h"
#include "platform/StringGrid.h"
#include "records/DateText.h"
#include "records/Un_add_edit_trans.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace mainlayout;
using platform::prompts;

void TFrm_Utama::get_range(QDate& start, QDate& end)
{
    const tarvo::Period period = tarvo::statementPeriod(ledger.at(statementPlace()));
    start = period.start;
    end = period.end;
}

void TFrm_Utama::Baca_trans()
{
    Reset_Trans_Stat();
    for (QPushButton* b : {lbl_add1, lbl_edit1, lbl_del2})
        b->setEnabled(false);

    if (ledger.userTable().childCount() == 0)
        return;
    if (ledger.at(userPlace()).childCount() == 0)
        return;
    if (ledger.at(cardPlace()).childCount() == 0)
        return;
    lbl_add1->setEnabled(true);
    setListCaption(lbl_stat1, QStringLiteral("Statements :"));

    const tarvo::Node statement = ledger.at(statementPlace());
    const int n = statement.childCount();
    const QString caption = tarvo::statementCaption(statement.attr("Start_Date"), statement.attr("End_Date"), n);
    Cmb_stat->setItemText(stat_no - 1, caption);
    Cmb_stat->setCurrentIndex(stat_no - 1);
    setStatusPanel(StatementPanel, caption);
    if (n == 0)
        return;
    for (QPushButton* b : {lbl_edit1, lbl_del2, lbl_report})
        b->setEnabled(true);
    StrGrd_stat_trans->setRowCount(n + 1);
    // Dates that do not read are left unmarked here; the commands that need them report them.
    const QDate start = tarvo::readDate(statement.attr("Start_Date"));
    const QDate end = tarvo::readDate(statement.attr("End_Date"));
    int row = 1;
    for (tarvo::Node transaction : statement.children()) {
        const QString date = transaction.attr("Date");
        StrGrd_stat_trans->setCell(Date, row, date);
        StrGrd_stat_trans->setCellMark(Date, row, tarvo::transactionDateMark(tarvo::readDate(date), start, end));
        StrGrd_stat_trans->setCell(Description, row, transaction.attr("Description"));
        StrGrd_stat_trans->setCell(Charge, row, transaction.attr("Charge"));
        StrGrd_stat_trans->setCell(Credit, row, transaction.attr("Credit"));
        ++row;
    }
}

void TFrm_Utama::Cmb_statChange()
{
    stat_no = Cmb_stat->currentIndex() + 1;
    setStatusPanel(StatementPanel, Cmb_stat->currentText());
    Baca_trans();
}

void TFrm_Utama::Add_Trans()
{
    get_range(range_start, range_end);
    TFrm_add_edit_trans& dialog = *Frm_add_edit_trans;
    dialog.limitDates(range_start, range_end);
    dialog.Edt_desc->clear();
    dialog.Edt_credit->clear();
    dialog.Edt_charge->clear();
    dialog.trans_node = statementPlace();
    dialog.setWindowTitle(QStringLiteral("Add Transaction"));
    prompts().execModal(dialog);
}

void TFrm_Utama::Edit_Trans()
{
    const tarvo::Place place = lowerRowPlace();
    const tarvo::Node transaction = ledger.at(place);
    const QDate date = tarvo::dateFromText(transaction.attr("Date"));
    // Limit the picker to the statement's period, widened to the stored date, so every stored
    // transaction can be edited and none is refused.
    get_range(range_start, range_end);
    TFrm_add_edit_trans& dialog = *Frm_add_edit_trans;
    dialog.limitDates(std::min(range_start, date), std::max(range_end, date));
    dialog.trans_Date->setValue(date);
    dialog.Edt_desc->setText(transaction.attr("Description"));
    dialog.Edt_credit->setText(transaction.attr("Credit"));
    dialog.Edt_charge->setText(transaction.attr("Charge"));
    dialog.trans_node = place;
    dialog.setWindowTitle(QStringLiteral("Edit Transaction"));
    prompts().execModal(dialog);
}

void TFrm_Utama::Del_Trans()
{
    const tarvo::Place transaction = lowerRowPlace();
    if (!prompts().confirm(this, QStringLiteral("Delete Transaction \"%1\" ?").arg(ledger.recordText(transaction))))
        return;
    tarvo::changeAndReread([&] { ledger.remove(transaction); }, [this] { Baca_trans(); });
}
