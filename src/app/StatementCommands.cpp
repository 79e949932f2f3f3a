// The statements view of the lower list and the statement commands.
#include "Un_Utama.h"

#include "platform/AmountEdit.h"
#include "platform/DatePicker.h"
#include "platform/Prompts.h"
#include "platform/StringGrid.h"
#include "records/AmountText.h"
#include "records/DateText.h"
#include "records/Statement.h"
#include "records/StatementChecks.h"
#include "records/Un_add_edit_stat.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using platform::prompts;

void TFrm_Utama::baca_stat()
{
    Reset_Trans_Stat();
    Cmb_stat->clear();
    for (QPushButton* b : {lbl_edit1, lbl_del2, lbl_report})
        b->setEnabled(false);
    setStatusPanel(5, {});

    const tarvo::Node users = db.userTable();
    if (users.childCount() == 0)
        return;
    const tarvo::Node user = userNode();
    if (user.childCount() == 0)
        return;
    lbl_add1->setEnabled(true);
    const tarvo::Node card = cardNode();
    lbl_stat1->setText(StrGrd_ccd->cell(0, StrGrd_ccd->currentRow()) + QStringLiteral(" - Statements List"));
    lbl_stat1->adjustSize();
    const int n = card.childCount();
    if (n == 0)
        return;
    for (QPushButton* b : {lbl_edit1, lbl_del2, lbl_report})
        b->setEnabled(true);
    StrGrd_stat_trans->setRowCount(n + 1);
    int row = 1;
    tarvo::StatementFacts previous;
    for (tarvo::Node statement : card.children()) {
        StrGrd_stat_trans->setCell(0, row, statement.attr("Start_Date"));
        StrGrd_stat_trans->setCell(1, row, statement.attr("End_Date"));
        StrGrd_stat_trans->setCell(2, row, statement.attr("Year"));
        StrGrd_stat_trans->setCell(3, row, statement.attr("Opening_Balance"));
        const QDate start = tarvo::readDate(statement.attr("Start_Date"));
        const QDate end = tarvo::readDate(statement.attr("End_Date"));
        const tarvo::StatementTotals totals = tarvo::statementTotals(statement, StrGrd_stat_trans->cell(3, row), start, end);
        const tarvo::StatementFacts facts{start, end, statement.attr("Opening_Balance"), totals.closing, totals.transactions, totals.outside};
        const tarvo::StatementMarks marks = tarvo::checkStatement(facts, row > 1 ? &previous : nullptr);
        previous = facts;
        StrGrd_stat_trans->setCellMark(0, row, marks.startDate);
        StrGrd_stat_trans->setCellMark(1, row, marks.endDate);
        StrGrd_stat_trans->setCellMark(3, row, marks.openingBalance);
        StrGrd_stat_trans->setCellMark(7, row, marks.transactions);
        StrGrd_stat_trans->setCell(7, row, QString::number(totals.transactions));
        StrGrd_stat_trans->setCell(4, row, totals.charges);
        StrGrd_stat_trans->setCell(5, row, totals.credits);
        StrGrd_stat_trans->setCell(6, row, totals.closing);
        Cmb_stat->addItem(tarvo::statementCaption(StrGrd_stat_trans->cell(0, row), StrGrd_stat_trans->cell(1, row),
                                                  StrGrd_stat_trans->cell(7, row)));
        ++row;
    }
    Cmb_stat->setCurrentIndex(0);
    setStatusPanel(5, Cmb_stat->currentText());
}

void TFrm_Utama::StrGrd_stat_transClick()
{
    if (!stat_view)
        return;
    stat_no = StrGrd_stat_trans->currentRow();
    Cmb_stat->setCurrentIndex(stat_no - 1);
    setStatusPanel(5, Cmb_stat->currentText());
}

void TFrm_Utama::Add_Stat()
{
    const tarvo::Node card = cardNode();
    const int n = card.childCount();
    TFrm_Add_Edit_stat& dialog = *Frm_Add_Edit_stat;
    if (n == 0) {
        const QDate today = QDate::currentDate();
        dialog.Date_Start->setValue(today);
        dialog.Date_End->setValue(today.addDays(30));
        dialog.Mask_Year->setText(tarvo::yearText(today));
        dialog.Edt_balance->clear();
    } else {
        const QDate start = tarvo::dateFromText(card.child(n - 1).attr("End_Date")).addDays(1);
        const QString closing = tarvo::format_uang(tarvo::prosess_uang(StrGrd_stat_trans->cell(6, n)));
        dialog.Date_Start->setValue(start);
        dialog.Date_End->setMinimum(start.addDays(30));
        dialog.Mask_Year->setText(tarvo::yearText(start));
        dialog.Edt_balance->setText(closing);
    }
    dialog.stat_node = card;
    dialog.setWindowTitle(QStringLiteral("Add Statements"));
    prompts().execModal(dialog);
}

void TFrm_Utama::Edt_stat()
{
    const tarvo::Node statement = cardNode().child(StrGrd_stat_trans->currentRow() - 1);
    const tarvo::Period period = tarvo::statementPeriod(statement);
    TFrm_Add_Edit_stat& dialog = *Frm_Add_Edit_stat;
    dialog.stat_node = statement;
    dialog.Date_End->clearMinimum();
    dialog.Date_Start->setValue(period.start);
    dialog.Date_End->setValue(period.end);
    dialog.Mask_Year->setText(statement.attr("Year"));
    dialog.Edt_balance->setText(statement.attr("Opening_Balance"));
    dialog.setWindowTitle(QStringLiteral("Edit Statements"));
    prompts().execModal(dialog);
}

void TFrm_Utama::Del_Stat()
{
    const int r = StrGrd_stat_trans->currentRow();
    const QString caption = tarvo::statementCaption(StrGrd_stat_trans->cell(0, r), StrGrd_stat_trans->cell(1, r),
                                                    StrGrd_stat_trans->cell(7, r));
    if (!prompts().confirm(this, QStringLiteral("Delete Statement \"%1\" ?").arg(caption)))
        return;
    cardNode().deleteChild(r - 1);
    db.save();
    stat_no = 1;
    baca_stat();
}
