#pragma once

#include "ImportSource.h"
#include "ledger/Ledger.h"

#include <QWidget>

class ImportRowsModel;
class QComboBox;
class QFormLayout;
class QLabel;

// What the preview says about a file beside its lines, and how an OFX or QIF file is read: the
// meaning of its signed amounts and (QIF) the order of its dates; the damage libofx found; how
// many lines match transactions already in the statement; and the statement's closing balance
// with the ticked lines against the issuer's balance, as the lines are ticked.
class ImportChecksPanel : public QWidget {
    Q_OBJECT
public:
    explicit ImportChecksPanel(QWidget* parent);

    // The file and the statement, handed over before the preview is shown; the panel may change
    // how the file is read.
    void setSource(tarvo::ImportSource* source, const tarvo::Ledger& ledger, const tarvo::Place& statement);
    void forgetSource();
    // The lines as they are now marked (after each reading) and ticked (after each tick).
    void showMarked(const tarvo::ImportSource& source);
    void showTicked(const ImportRowsModel& rows);

    QComboBox* Cmb_file_sign;
    QComboBox* Cmb_file_dates;
    QLabel* lbl_file_dates_ambiguous;
    QLabel* lbl_damage;
    QLabel* lbl_duplicates;
    QLabel* lbl_balance;

signals:
    // The person changed how the file is read: its lines are new.
    void rowsRead();

private:
    void picked();

    QWidget* m_signed;
    QFormLayout* m_form;
    tarvo::ImportSource* m_source = nullptr;
    // The statement's own sums and opening balance, read once per showing.
    tarvo::StatementSums m_sums;
    QString m_opening;
    QString m_unreadable; // why the statement's closing balance cannot be computed
};
