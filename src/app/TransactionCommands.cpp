// The transactions view of the lower list and the transaction commands.
#include "Un_Utama.h"

#include "platform/AmountEdit.h"
#include "platform/DatePicker.h"
#include "platform/Prompts.h"
#include "platform/StringGrid.h"
#include "records/DateText.h"
#include "records/Statement.h"
#include "records/StatementChecks.h"
#include "records/Un_add_edit_trans.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using platform::prompts;

void TFrm_Utama::get_range(QDate& start, QDate& end)
{
    const tarvo::Period period = tarvo::statementPeriod(statementNode());
    start = period.start;
    end = period.end;
}

void TFrm_Utama::Baca_trans()
{
    Reset_Trans_Stat();
    for (QPushButton* b : {lbl_add1, lbl_edit1, lbl_del2})
        b->setEnabled(false);

    const tarvo::Node users = db.userTable();
    if (users.childCount() == 0)
        return;
    const tarvo::Node user = userNode();
    if (user.childCount() == 0)
        return;
    const tarvo::Node card = cardNode();
    if (card.childCount() == 0)
        return;
    lbl_add1->setEnabled(true);
    lbl_stat1->setText(QStringLiteral("Statements :"));
    lbl_stat1->adjustSize();

    const tarvo::Node statement = card.child(stat_no - 1);
    const int n = statement.childCount();
    const QString caption =
        tarvo::statementCaption(statement.attr("Start_Date"), statement.attr("End_Date"), QString::number(n));
    Cmb_stat->setItemText(stat_no - 1, caption);
    Cmb_stat->setCurrentIndex(stat_no - 1);
    setStatusPanel(5, caption);
    if (n == 0)
        return;
    for (QPushButton* b : {lbl_edit1, lbl_del2, lbl_report})
        b->setEnabled(true);
    StrGrd_stat_trans->setRowCount(n + 1);
    int row = 1;
    const QDate start = tarvo::readDate(statement.attr("Start_Date"));
    const QDate end = tarvo::readDate(statement.attr("End_Date"));
    for (tarvo::Node transaction : statement.children()) {
        StrGrd_stat_trans->setCell(0, row, transaction.attr("Date"));
        StrGrd_stat_trans->setCellMark(0, row, tarvo::transactionDateMark(tarvo::readDate(transaction.attr("Date")), start, end));
        StrGrd_stat_trans->setCell(1, row, transaction.attr("Description"));
        StrGrd_stat_trans->setCell(2, row, transaction.attr("Charge"));
        StrGrd_stat_trans->setCell(3, row, transaction.attr("Credit"));
        ++row;
    }
}

void TFrm_Utama::Cmb_statChange()
{
    stat_no = Cmb_stat->currentIndex() + 1;
    setStatusPanel(5, Cmb_stat->currentText());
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
    dialog.trans_node = statementNode();
    dialog.setWindowTitle(QStringLiteral("Add Transaction"));
    prompts().execModal(dialog);
}

void TFrm_Utama::Edit_Trans()
{
    const int r = StrGrd_stat_trans->currentRow();
    const QDate date = tarvo::dateFromText(StrGrd_stat_trans->cell(0, r));
    // Limit the picker to the statement's period, widened to the stored date, so every stored
    // transaction can be edited and none is refused.
    get_range(range_start, range_end);
    TFrm_add_edit_trans& dialog = *Frm_add_edit_trans;
    dialog.limitDates(std::min(range_start, date), std::max(range_end, date));
    dialog.trans_Date->setValue(date);
    dialog.Edt_desc->setText(StrGrd_stat_trans->cell(1, r));
    dialog.Edt_credit->setText(StrGrd_stat_trans->cell(3, r));
    dialog.Edt_charge->setText(StrGrd_stat_trans->cell(2, r));
    dialog.trans_node = statementNode().child(r - 1);
    dialog.setWindowTitle(QStringLiteral("Edit Transaction"));
    prompts().execModal(dialog);
}

void TFrm_Utama::Del_Trans()
{
    const int r = StrGrd_stat_trans->currentRow();
    const QStringList cells = {StrGrd_stat_trans->cell(0, r), StrGrd_stat_trans->cell(1, r),
                               StrGrd_stat_trans->cell(2, r), StrGrd_stat_trans->cell(3, r)};
    if (!prompts().confirm(this, QStringLiteral("Delete Transaction \"%1\" ?").arg(cells.join(u' '))))
        return;
    statementNode().deleteChild(r - 1);
    db.save();
    Baca_trans();
}
