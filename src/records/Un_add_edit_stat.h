#pragma once

#include "RecordDialog.h"

class AmountRules;
class QLineEdit;

namespace platform {
class AmountEdit;
class DatePicker;
}

// Adds a statement to a card or edits one.
class TFrm_Add_Edit_stat : public RecordDialog {
    Q_OBJECT
public:
    explicit TFrm_Add_Edit_stat(QWidget* mainWindow);

    platform::DatePicker* Date_Start;
    platform::DatePicker* Date_End;
    QLineEdit* Mask_Year;
    platform::AmountEdit* Edt_balance;
    // Add mode: the card, then the new statement. Edit mode: the statement being edited.
    tarvo::Place stat_node;
    AmountRules* rules;

protected:
    void BitBtn1Click() override;
    void showEvent(QShowEvent* event) override;

private:
    void Date_StartChange();
};
