/*
 * Takes a statement's dates, year and opening balance and stores them as text when OK is pressed.
 * The balance is converted first, and only a readable one leads on to building the record and
 * changing the ledger. The start picker also drives the lower limit of the end picker.
 */
#include "Un_add_edit_stat.h"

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

TFrm_Add_Edit_stat::TFrm_Add_Edit_stat(QWidget* mainWindow) : RecordDialog(mainWindow, 359, 214)
{
    Date_Start = new platform::DatePicker(this);
    Date_Start->setGeometry(150, 12, 130, 27);
    addFieldLabel(this, QStringLiteral("Start Date :"), 16, Date_Start);
    Date_End = new platform::DatePicker(this);
    Date_End->setGeometry(150, 48, 130, 27);
    addFieldLabel(this, QStringLiteral("End Date :"), 52, Date_End);
    Mask_Year = new platform::TextBox(this);
    Mask_Year->setGeometry(150, 84, 60, 27);
    addFieldLabel(this, QStringLiteral("Year :"), 88, Mask_Year);
    Mask_Year->setMaxLength(4);
    Edt_balance = new platform::AmountEdit(this);
    Edt_balance->setGeometry(150, 120, 190, 27);
    addFieldLabel(this, QStringLiteral("Opening Balance :"), 124, Edt_balance);
    placeButtons(150, 240, 172);
    setTabChain({Date_Start, Date_End, Mask_Year, Edt_balance});

    rules = new AmountRules(this);
    rules->attach(Edt_balance);
    connect(Date_Start, &platform::DatePicker::changedByUser, this, &TFrm_Add_Edit_stat::Date_StartChange);
}

void TFrm_Add_Edit_stat::showEvent(QShowEvent* event)
{
    // Clears what an earlier showing may have left in the shared amount rules.
    rules->modifier_key = false;
    Date_Start->setFocus();
    RecordDialog::showEvent(event);
}

void TFrm_Add_Edit_stat::Date_StartChange()
{
    // Keeps the end date from being set before the start. It runs on the picker's changedByUser
    // signal.
    Date_End->setMinimum(Date_Start->value());
}

void TFrm_Add_Edit_stat::BitBtn1Click()
{
    // An empty balance stays at 0 and is stored as that amount's text.
    double amount = 0;
    try {
        if (!Edt_balance->text().isEmpty())
            amount = tarvo::prosess_uang(Edt_balance->text());
    } catch (const tarvo::ConversionError&) {
        platform::prompts().information(this, QString::fromLatin1(amountFormatMessage));
        // Leaving here skips changeAndReread, so neither the record nor the file is touched,
        // though the base class still closes the dialog.
        return;
    }
    // The balance is formatted again from the number, so the stored text has one form however it
    // was typed.
    const tarvo::Record statement =
        tarvo::statementRecord(tarvo::dateText(Date_Start->value()), tarvo::dateText(Date_End->value()),
                               Mask_Year->text(), tarvo::format_uang(amount));
    changeAndReread([&] {
        if (addMode())
            stat_node = m_ledger->add(stat_node, statement);
        else
            m_ledger->edit(stat_node, statement);
    });
}
