/*
 * Supplies a two-user database text and a one-string picture of the main window's selection.
 * Comparing two such strings, taken before and after an action, tells whether the action moved the
 * selection or altered a shown list.
 */
#include "FindFixture.h"

#include "platform/StringGrid.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

// Bob's first statement closes at 0.00 + 12.34 + 45.00 - 12.34 = 45.00, while his second opens at
// 20.00. That second one also lists 02/14 before 02/03, so document order is not date order. The
// XML declaration must stay right behind the opening parenthesis, since nothing may precede it.
const QByteArray bobAndCarol = R"(<?xml version="1.0" encoding="UTF-8"?>
<Database><User_Table>
<User User_Name="Bob"><ccd Ccd_Name="Visa" Ccd_Provider="Bank">
<Statements Start_Date="01/01/2020" End_Date="01/31/2020" Year="2020" Opening_Balance="0.00">
<Transactions Date="01/05/2020" Description="Corner Shop" Charge="12.34" Credit=""/>
<Transactions Date="01/10/2020" Description="RÉSTAURANT  Étoile" Charge="45.00" Credit=""/>
<Transactions Date="01/20/2020" Description="refund corner shop" Charge="" Credit="12.34"/>
</Statements>
<Statements Start_Date="02/01/2020" End_Date="02/29/2020" Year="2020" Opening_Balance="20.00">
<Transactions Date="02/14/2020" Description="Bookshop" Charge="120.00" Credit=""/>
<Transactions Date="02/03/2020" Description="corner   shop" Charge="7.50" Credit=""/>
</Statements></ccd></User>
<User User_Name="Carol"><ccd Ccd_Name="Amex" Ccd_Provider="Other">
<Statements Start_Date="01/01/2020" End_Date="01/31/2020" Year="2020" Opening_Balance="5.00">
<Transactions Date="01/15/2020" Description="CORNER SHOP" Charge="12.34" Credit=""/>
</Statements></ccd></User>
</User_Table></Database>
)";

QString shownSelection(const TFrm_Utama& w)
{
    // The two checked states are joined as digits, so "10" means the first button only.
    QStringList parts{w.cmb_user_name->currentText(),
                      QString::number(w.StrGrd_ccd->currentRow()),
                      w.stat_view ? QStringLiteral("statements") : QStringLiteral("transactions"),
                      QString::number(w.lbl_stat->isChecked()) + QString::number(w.lbl_trans->isChecked()),
                      QString::number(w.stat_no),
                      w.Cmb_stat->currentText(),
                      w.lbl_stat1->text(),
                      QString::number(w.StrGrd_stat_trans->currentRow())};
    parts << gridRows(w.StrGrd_stat_trans);
    for (const QLabel* panel : w.statusPanel)
        parts << panel->text();
    // Dates contain "/" too, so the result is for comparing whole, not for splitting.
    return parts.join(u'/');
}
