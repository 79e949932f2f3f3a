#pragma once

#include "TransactionSearch.h"

#include <QWidget>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace tarvo {
class FindResultsModel;
class Ledger;
} // namespace tarvo

// The find window: not modal, it searches the transactions of every user (or of the one chosen
// in the main window) as the person types, and shows a result in the main window on Enter or a
// double click. Its index of the transactions is built when it is first shown and again after
// every change of the records while it is shown (a change while it is hidden drops the index
// until the next showing), so the results always follow the data.
class TFrm_Find : public QWidget {
    Q_OBJECT
public:
    explicit TFrm_Find(QWidget* parent = nullptr);
    ~TFrm_Find() override;

    // show goes to a place in the main window as the person would; chosenUser gives the position
    // of the user chosen there (-1 for none).
    void attach(tarvo::Ledger& ledger, std::function<void(const tarvo::Place&)> show, std::function<int()> chosenUser);
    void showOrRaise();
    // Finds again with what the fields hold.
    void Find();
    // Shows the current result in the main window.
    void Show_Result();

    QLineEdit* Edt_desc;
    QLineEdit* Edt_amount_from;
    QLineEdit* Edt_amount_to;
    QLineEdit* Edt_date_from;
    QLineEdit* Edt_date_to;
    QComboBox* Cmb_kind;
    QCheckBox* Chk_user;
    QTableView* Grd_found;
    QLabel* lbl_found;
    QPushButton* lbl_close;

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void documentChanged();
    void readIndex();
    // The criteria the fields hold; the empty text when they read, otherwise why not.
    QString criteria(tarvo::FindCriteria& c) const;

    tarvo::Ledger* m_ledger = nullptr;
    std::function<void(const tarvo::Place&)> m_show;
    std::function<int()> m_chosenUser;
    tarvo::TransactionIndex m_index;
    tarvo::FindResultsModel* m_model;
    int m_searchedUser = -1;
    bool m_indexRead = false; // the index holds the document as it is
};
