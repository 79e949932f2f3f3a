#pragma once

#include "RecordDialog.h"

class QLabel;
class QLineEdit;

// Adds a user or changes a user's name.
class Tfrm_add_edit_user : public RecordDialog {
    Q_OBJECT
public:
    explicit Tfrm_add_edit_user(QWidget* mainWindow);

    QLabel* Label1;
    QLineEdit* edt_name;
    // Add mode: the user table, then the new user. Edit mode: the user being renamed.
    tarvo::Place target_node;

protected:
    void BitBtn1Click() override;
    void showEvent(QShowEvent* event) override;
};
