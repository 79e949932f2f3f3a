#pragma once

#include "ledger/Place.h"

#include <QWidget>
#include <functional>

class QLabel;
class QPushButton;

namespace tarvo {
class Ledger;
class StatementChart;
} // namespace tarvo

// The chart window of one card: not modal, it shows the card's statements as a chart, names
// the figures of the statement under the mouse or chosen by the keys, chooses a statement in
// the main window on Enter or a click, and saves (PNG, PDF) and prints what it shows. It reads
// the card's statement rows when it is opened and after every change of the records.
class TFrm_Chart : public QWidget {
    Q_OBJECT
public:
    explicit TFrm_Chart(QWidget* parent = nullptr);

    // choose shows a statement in the main window as the person would.
    void attach(tarvo::Ledger& ledger, std::function<void(const tarvo::Place&)> choose);
    // Shows the chart of the card at a place.
    void showCard(const tarvo::Place& card);

    void Save_Chart();
    void Print_Chart();

    tarvo::StatementChart* Chart;
    QLabel* lbl_figures;
    QPushButton* lbl_zoom_in;
    QPushButton* lbl_zoom_out;
    QPushButton* lbl_save;
    QPushButton* lbl_print;
    QPushButton* lbl_close;

private:
    void readRows();
    void showFigures();

    tarvo::Ledger* m_ledger = nullptr;
    std::function<void(const tarvo::Place&)> m_choose;
    tarvo::Place m_card;
    QString m_stop; // why the reading of the statements stopped early; empty when it did not
};
