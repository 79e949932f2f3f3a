#pragma once

#include "RecordDialog.h"

#include <QDate>

class AmountRules;
class QLineEdit;

namespace platform {
class AmountEdit;
class DatePicker;
}

// Adds a transaction to a statement or edits one. Charge and Credit exclude each other: while
// one holds text the other is disabled and grey.
class TFrm_add_edit_trans : public RecordDialog {
    Q_OBJECT
public:
    explicit TFrm_add_edit_trans(QWidget* mainWindow);

    // Clears the date picker's limits, then limits it to first..last and shows first. A last day
    // before the first is refused with "Date is less than minimum of <first>".
    void limitDates(const QDate& first, const QDate& last);

    platform::DatePicker* trans_Date;
    QLineEdit* Edt_desc;
    platform::AmountEdit* Edt_charge;
    platform::AmountEdit* Edt_credit;
    // Add mode: the statement, then the new transaction. Edit mode: the transaction edited.
    tarvo::Place trans_node;
    AmountRules* rules;

protected:
    void BitBtn1Click() override;
    void showEvent(QShowEvent* event) override;

private:
    // Disables and greys `other` while `changed` holds text.
    static void exclude(platform::AmountEdit* changed, platform::AmountEdit* other);
};
