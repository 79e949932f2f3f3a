#pragma once

#include "ImportChecksPanel.h"
#include "ImportRowsModel.h"
#include "ImportSource.h"
#include "StatementImport.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;
class QTableView;
class QWidget;

// The preview of an import: every line of the file as it will be stored, with a tick for the
// lines to import. Lines dated outside the statement's period or already in it start unticked;
// lines that do not convert show the reason and cannot be ticked. For a CSV file the person can
// change how it is read (delimiter, number style, date order, title row, columns, sign of the
// amount), and the lines are read again at once, with a text under the controls that says what
// was detected and why; for an OFX or QIF file the sign of its amounts (and the date order of a
// QIF one). Below, the damage of a file read in part, the lines already in the statement and the
// closing balance with the ticked lines against the issuer's. OK is enabled while at least one
// line is ticked.
class TFrm_Import_Preview : public QDialog {
    Q_OBJECT
public:
    explicit TFrm_Import_Preview(QWidget* mainWindow);

    // The file and the statement it goes into, handed over right before the dialog is shown.
    void setSource(tarvo::ImportSource* source, const tarvo::Ledger& ledger, const tarvo::Place& statement);
    // After the showing: the dialog keeps neither the file nor the statement.
    void forgetSource();
    // After the showing of a preview that was accepted: the ticked lines, in the file's order, as
    // the records to append; the dialog forgets the file and the statement.
    tarvo::ImportedTransactions takeTicked();

    QLabel* lbl_file;
    QWidget* Pnl_csv;
    QComboBox* Cmb_delimiter;
    QComboBox* Cmb_numbers;
    QComboBox* Cmb_dates;
    QLabel* lbl_dates_ambiguous;
    QComboBox* Cmb_date_column;
    QComboBox* Cmb_desc_column;
    QComboBox* Cmb_amount_column;
    QComboBox* Cmb_charge_column;
    QComboBox* Cmb_credit_column;
    QComboBox* Cmb_sign;
    QComboBox* Cmb_direction_column;
    QComboBox* Cmb_title_row;
    // What was detected in the CSV file and why, in words.
    QLabel* lbl_layout;
    ImportChecksPanel* Pnl_checks;
    QTableView* Grd_rows;
    ImportRowsModel* rows_model;
    QLabel* lbl_count;
    QPushButton* BitBtn1; // OK
    QPushButton* BitBtn2; // Cancel

private:
    void buildLayout();
    // Shows the source's layout in the CSV controls.
    void showLayout();
    // The person changed a CSV control: read the file again with the layout the controls show.
    // A new column also brings the number style and date order its values read in.
    void layoutPicked(bool columnPicked);
    void fillRows();
    void countTicked();

    tarvo::ImportSource* m_source = nullptr;
    // What the lines are compared with: the statement's period and transactions.
    tarvo::Period m_period;
    QList<tarvo::TransactionRow> m_present;
};
