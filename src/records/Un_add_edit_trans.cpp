/*
 * Takes a transaction's date, description and either a charge or a credit, and stores it when OK
 * is pressed. While the boxes are edited, exclude keeps only one of the two amounts open. The OK
 * handler applies its own precedence as well, so the record never gets both. limitDates ties the
 * date to a range chosen by the caller.
 */
#include "Un_add_edit_trans.h"

#include "AmountRules.h"
#include "AmountText.h"
#include "DateText.h"
#include "FieldLabel.h"
#include "db/Error.h"
#include "platform/AmountEdit.h"
#include "platform/DatePicker.h"
#include "platform/Prompts.h"
#include "platform/TextBox.h"

#include <QLineEdit>

namespace {
const QColor excludedGrey(128, 128, 128);
}

TFrm_add_edit_trans::TFrm_add_edit_trans(QWidget* mainWindow) : RecordDialog(mainWindow, 371, 223)
{
    trans_Date = new platform::DatePicker(this);
    trans_Date->setGeometry(150, 12, 130, 27);
    addFieldLabel(this, QStringLiteral("Date :"), 16, trans_Date);
    Edt_desc = new platform::TextBox(this);
    Edt_desc->setGeometry(150, 48, 210, 27);
    addFieldLabel(this, QStringLiteral("Description :"), 52, Edt_desc);
    Edt_charge = new platform::AmountEdit(this);
    Edt_charge->setGeometry(150, 84, 150, 27);
    addFieldLabel(this, QStringLiteral("Charge :"), 88, Edt_charge);
    Edt_credit = new platform::AmountEdit(this);
    Edt_credit->setGeometry(150, 120, 150, 27);
    addFieldLabel(this, QStringLiteral("Credit :"), 124, Edt_credit);
    placeButtons(150, 240, 180);
    setTabChain({trans_Date, Edt_desc, Edt_charge, Edt_credit});

    rules = new AmountRules(this);
    // The two callbacks pass the boxes in opposite order, so whichever one changed governs the
    // other.
    rules->attach(Edt_charge, [this] { exclude(Edt_charge, Edt_credit); });
    rules->attach(Edt_credit, [this] { exclude(Edt_credit, Edt_charge); });
}

void TFrm_add_edit_trans::exclude(platform::AmountEdit* changed, platform::AmountEdit* other)
{
    const bool holdsText = !changed->text().isEmpty();
    // Emptying the changed box opens the other one again.
    other->setEnabled(!holdsText);
    if (holdsText)
        other->setBackground(excludedGrey);
    else
        other->resetBackground();
}

void TFrm_add_edit_trans::limitDates(const QDate& first, const QDate& last)
{
    // The old limits go first, since the new first day may lie outside them. The value moves to
    // first before the new maximum is set, so a date left from earlier is not the one that meets
    // it.
    trans_Date->clearMinimum();
    trans_Date->clearMaximum();
    trans_Date->setMinimum(first);
    trans_Date->setValue(first);
    trans_Date->setMaximum(last);
}

void TFrm_add_edit_trans::showEvent(QShowEvent* event)
{
    // The command filled the boxes just before: a modifier pressed in an earlier showing
    // lets nothing in now.
    rules->modifier_key = false;
    trans_Date->setFocus();
    RecordDialog::showEvent(event);
}

void TFrm_add_edit_trans::BitBtn1Click()
{
    // This is tested before the amounts, so an unreadable amount goes unmentioned when the
    // description is empty.
    if (Edt_desc->text().isEmpty()) {
        platform::prompts().information(this, QStringLiteral("Description empty !!!, Transaction not saved."));
        // Nothing changes; the file is written all the same.
        changeAndReread([this] { m_ledger->save(); });
        return;
    }
    const QString charge = Edt_charge->text();
    const QString credit = Edt_credit->text();
    double amount = 0;
    try {
        // Only one text is converted: with a charge present the credit is not read, so a malformed
        // credit raises no message.
        if (!charge.isEmpty())
            amount = tarvo::prosess_uang(charge);
        else if (!credit.isEmpty())
            amount = tarvo::prosess_uang(credit);
    } catch (const tarvo::ConversionError&) {
        platform::prompts().information(this, QString::fromLatin1(amountFormatMessage));
        return;
    }
    // The charge wins when both hold text.
    const QString chargeText = charge.isEmpty() ? QString() : tarvo::format_uang(amount);
    // A charge of 50 with a credit of 20 stores 50 and an empty credit. If both are empty, both
    // stay empty and the transaction is stored without an amount.
    const QString creditText = charge.isEmpty() && !credit.isEmpty() ? tarvo::format_uang(amount) : QString();
    const tarvo::Record transaction =
        tarvo::transactionRecord(tarvo::dateText(trans_Date->value()), Edt_desc->text(), chargeText, creditText);
    // In add mode trans_node goes in as the statement and is replaced by the place of the new
    // transaction.
    changeAndReread([&] {
        if (addMode())
            trans_node = m_ledger->add(trans_node, transaction);
        else
            m_ledger->edit(trans_node, transaction);
    });
}
