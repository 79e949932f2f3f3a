#pragma once

#include <QStyledItemDelegate>
#include <QTableWidget>

namespace platform {

// Set (true) on a cell whose figure failed a check; see StringGrid::setCellMark().
inline constexpr int cellMarkRole = Qt::UserRole + 1;

// Draws a grid cell the way the platform's string grid does: the text from a 2-pixel left
// margin, vertically centred and clipped at the cell's right edge (never shortened with "…").
// The text takes the item's Qt::ForegroundRole colour when it has one (the highlighted text
// colour in a selected row); tooltips come from Qt::ToolTipRole as in any item view. A marked
// cell keeps the normal background and its warning colour in a selected row too, framed in the
// selection colour, so that the warning stays readable; a corner of the mark's colour tells it
// apart without the colour, and the sentence is the cell's accessible description. While the grid
// has the keyboard focus its current row is framed (FocusMark) instead of the style's outline of
// one cell. A grid that draws some cells its own way overrides cellBackground() and textColour().
class GridCellDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    static constexpr int leftMargin = 2;

    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

protected:
    // The cell without its text: background, selection and focus as the style draws them.
    virtual void cellBackground(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const;
    virtual QColor textColour(const QStyleOptionViewItem& option, const QModelIndex& index) const;
};

// A grid of texts with one title row (row 0, shown as the header) and 1-based data rows.
// Whole rows are selected and no cell can be edited in place. rowPicked() is emitted when the
// current data row moves, by the person (mouse, keyboard) or by setCurrentRow(); laying the
// grid out again is silent. Cells are drawn by a GridCellDelegate.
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
    // The focus frame of the current row comes and goes with the focus.
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    int m_lastRow = 1;
    bool m_silent = false;
};

} // namespace platform
