#pragma once

#include <QTableWidget>

namespace platform {

// A grid of texts with one title row (row 0, shown as the header) and 1-based data rows.
// Whole rows are selected and no cell can be edited in place. rowPicked() is emitted when the
// current data row moves, by the person (mouse, keyboard) or by setCurrentRow(); laying the
// grid out again is silent.
class StringGrid : public QTableWidget {
    Q_OBJECT
public:
    explicit StringGrid(QWidget* parent = nullptr);

    // Rows including the title row; at least 2 (a grid always shows one data row).
    int rowCount() const { return QTableWidget::rowCount() + 1; }
    // Changes the number of rows; when the current row goes, row 1 becomes current (silently).
    void setRowCount(int rowsWithTitle);
    void setColumns(const QStringList& titles, const QList<int>& widths);

    QString cell(int column, int row) const;
    void setCell(int column, int row, const QString& text);
    // Empties the data rows' cells, with their marks.
    void clearCells();

    // Marks a data cell whose figure failed a check: its text is drawn in the warning colour and
    // the sentence that says what is wrong is its tooltip. The empty sentence takes the mark away.
    void setCellMark(int column, int row, const QString& sentence);
    QString cellMark(int column, int row) const;
    // The warning colour of a marked cell's text, readable on the normal background.
    static QColor markColour();

    int currentRow() const { return QTableWidget::currentRow() + 1; }
    // Moves the current row; emits rowPicked() when it moves.
    void setCurrentRow(int row);

signals:
    void rowPicked();
    // Insert, Enter (Return) or Delete pressed on the grid.
    void editingKey(int key);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    int m_lastRow = 1;
    bool m_silent = false;
};

} // namespace platform
