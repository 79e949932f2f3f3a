#pragma once

#include "RecordDialog.h"

class QLabel;
class QLineEdit;

// Adds a user or changes a user's name.
class Tfrm_add_edit_user : public RecordDialog {
    Q_OBJECT
public:
    explicit Tfrm_add_edit_user(QWidget* mainWindow);
    // listedNames gives the entries of the main window's user list.
    void attach(tarvo::Ledger& ledger, std::function<void()> Baca_User, std::function<QStringList()> listedNames);

    QLabel* Label1;
    QLineEdit* edt_name;
    // Add mode: the user table, then the new user. Edit mode: the user being renamed.
    tarvo::Place target_node;

protected:
    void BitBtn1Click() override;
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    std::function<QStringList()> m_listedNames;
    QStringList name_list;
};
