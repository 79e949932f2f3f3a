#pragma once

#include "RecordDialog.h"

class QLabel;
class QLineEdit;

// Adds a credit card account to a user or edits one.
class Tfrm_add_edit_ccd : public RecordDialog {
    Q_OBJECT
public:
    explicit Tfrm_add_edit_ccd(QWidget* mainWindow);

    QLabel* Label1;
    QLineEdit* edt_ccd_name;
    QLabel* Label2;
    QLineEdit* edt_ccd_provider;
    // Add mode: the user, then the new card. Edit mode: the card being edited.
    tarvo::Place ccd_node;

protected:
    void BitBtn1Click() override;
    void showEvent(QShowEvent* event) override;
};
