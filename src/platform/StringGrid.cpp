/*
 * A table whose callers count rows with the title line as row 0 and the data from row 1, while the
 * QTableWidget beneath counts data rows from 0; the methods convert between the two. Row changes
 * arrive through currentCellChanged, and m_lastRow and m_silent decide whether rowPicked follows.
 * A cell's mark is kept in its item's data roles, which the delegate reads when it paints
 * background, text, corner and focus frame in that order.
 */
#include "StringGrid.h"

#include "FocusMark.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>

namespace platform {

namespace {

bool marked(const QModelIndex& index)
{
    // A cell without an item or without a mark gives an invalid variant, which reads as false.
    return index.data(cellMarkRole).toBool();
}

// The corner of a marked cell, so that the mark shows without its colour too.
void drawMarkCorner(QPainter* painter, const QRect& cell)
{
    constexpr int side = 6;
    const QPoint corner = cell.topRight();
    const QPoint triangle[] = {corner, corner - QPoint(side, 0), corner + QPoint(0, side)};
    painter->setPen(Qt::NoPen);
    painter->setBrush(StringGrid::markColour());
    painter->drawPolygon(triangle, 3);
}

// The current row of a list that has the keyboard focus is framed from its first to its last
// column.
void drawFocusedRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index)
{
    const auto* view = qobject_cast<const QAbstractItemView*>(option.widget);
    if (!view || !view->hasFocus() || view->currentIndex().row() != index.row())
        return;
    const auto* table = qobject_cast<const QTableView*>(view);
    const QHeaderView* header = table ? table->horizontalHeader() : nullptr;
    // Columns can be dragged, so the frame's ends go by the shown position and not by the column's
    // number. A view that is not a table has 0 for both values, and each cell then gets a frame
    // closed on both sides.
    const int visual = header ? header->visualIndex(index.column()) : 0;
    const int last = header ? header->count() - header->hiddenSectionCount() - 1 : 0;
    drawFocusFrame(*painter, option.rect, option.palette, visual == 0, visual == last);
}

} // namespace

void GridCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem cell(option);
    // Fills the copy with the model's text, font and colours for this cell; the option passed in
    // does not carry them yet.
    initStyleOption(&cell, index);
    // The row's frame below stands for the style's outline of one cell.
    cell.state &= ~QStyle::State_HasFocus;
    // The background covers the whole cell, so it has to come before the text, the corner and the
    // frame.
    cellBackground(painter, cell, index);
    painter->save();
    // Keeps a text wider than its column out of the neighbouring cell.
    painter->setClipRect(cell.rect);
    painter->setFont(cell.font);
    painter->setPen(textColour(cell, index));
    painter->drawText(cell.rect.adjusted(leftMargin, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                      cell.text);
    if (marked(index))
        drawMarkCorner(painter, cell.rect);
    drawFocusedRow(painter, cell, index);
    painter->restore();
}

void GridCellDelegate::cellBackground(QPainter* painter, const QStyleOptionViewItem& option,
                                      const QModelIndex& index) const
{
    QStyleOptionViewItem blank(option);
    // With the text gone the style paints the item's background only; paint() draws the text
    // itself, in the colour textColour() picks.
    blank.text.clear();
    // A marked cell in the selected row gets the normal base colour and a border in the highlight
    // colour instead of the highlight fill, so that the mark's own text colour stays readable.
    const bool markedInSelection = marked(index) && (option.state & QStyle::State_Selected);
    const QPalette::ColorGroup group = option.state & QStyle::State_Active ? QPalette::Active : QPalette::Inactive;
    if (markedInSelection) {
        // The view has already filled the selected row's panel behind the cell.
        blank.state &= ~QStyle::State_Selected;
        painter->fillRect(option.rect, option.palette.brush(group, QPalette::Base));
    }
    const QWidget* view = option.widget;
    QStyle* style = view ? view->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &blank, painter, view);
    if (markedInSelection) {
        painter->save();
        painter->setPen(QPen(option.palette.color(group, QPalette::Highlight), 2));
        painter->setBrush(Qt::NoBrush);
        // The pen is 2 wide and centred on its path, so the inset of 1 keeps it inside the cell:
        // in a cell from 0 to 100 the path runs from 1 to 99 and the line covers 0 to 2 and 98 to
        // 100.
        painter->drawRect(QRectF(option.rect).adjusted(1, 1, -1, -1));
        painter->restore();
    }
}

QColor GridCellDelegate::textColour(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // The colours of the group the style draws the background in: a window that is not the
    // active one has its own highlight (pale grey on Windows), which wants its own text colour.
    const QPalette::ColorGroup group = !(option.state & QStyle::State_Enabled) ? QPalette::Disabled
                                       : option.state & QStyle::State_Active ? QPalette::Active
                                                                              : QPalette::Inactive;
    // A marked cell skips the highlight's text colour, since cellBackground() gives it no
    // highlight fill, and takes the foreground that setCellMark() stored.
    if ((option.state & QStyle::State_Selected) && !marked(index))
        return option.palette.color(group, QPalette::HighlightedText);
    const QVariant foreground = index.data(Qt::ForegroundRole);
    if (foreground.canConvert<QBrush>())
        return foreground.value<QBrush>().color();
    return option.palette.color(group, QPalette::Text);
}

StringGrid::StringGrid(QWidget* parent) : QTableWidget(parent)
{
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setShowGrid(true);
    setWordWrap(false);
    // Tab leaves the grid for the next control; the arrows, Home, End and the page keys move
    // inside it.
    setTabKeyNavigation(false);
    setItemDelegate(new GridCellDelegate(this));
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(18);
    horizontalHeader()->setSectionsMovable(true);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    horizontalHeader()->setStretchLastSection(false);
    // The first row is made current before the connection below exists, so building the grid emits
    // no rowPicked.
    QTableWidget::setRowCount(1);
    setCurrentCell(0, 0);

    connect(this, &QTableWidget::currentCellChanged, this, [this](int row, int, int, int) {
        viewport()->update(); // the focus frame goes with the current row
        const int current = row + 1;
        // The signal also comes for a move between columns of one row, which m_lastRow filters
        // out. Without a current cell the table reports row -1, which becomes 0 here and is
        // ignored.
        if (current == m_lastRow || current < 1)
            return;
        m_lastRow = current;
        if (!m_silent)
            emit rowPicked();
    });
}

// Changes the number of rows without emitting rowPicked, so a caller that shows details of the
// current row has to refresh them itself.
void StringGrid::setRowCount(int rowsWithTitle)
{
    // At least one data row always remains: 6 gives 5 data rows, while 1 or 0 gives a single one.
    const int dataRows = std::max(1, rowsWithTitle - 1);
    m_silent = true;
    // Worked out before the table shrinks, because removing rows moves the current cell. With row
    // 4 current, a call with 3 leaves 2 data rows, so row 1 becomes current.
    const bool keep = currentRow() >= 1 && currentRow() <= dataRows;
    const int row = keep ? currentRow() : 1;
    QTableWidget::setRowCount(dataRows);
    setCurrentCell(row - 1, std::max(0, currentColumn()));
    // Set to the final row, so that the next move is compared with what is current now.
    m_lastRow = row;
    m_silent = false;
}

void StringGrid::setColumns(const QStringList& titles, const QList<int>& widths)
{
    m_silent = true;
    // Read first, because changing the columns can move or drop the current cell; the row is then
    // set again, in column 0.
    const int row = currentRow();
    setColumnCount(int(titles.size()));
    setHorizontalHeaderLabels(titles);
    // Columns beyond the end of widths keep the width they have.
    for (int c = 0; c < widths.size(); ++c)
        setColumnWidth(c, widths[c]);
    setCurrentCell(std::max(0, row - 1), 0);
    m_lastRow = currentRow();
    m_silent = false;
}

QString StringGrid::cell(int column, int row) const
{
    if (row == 0) {
        const QTableWidgetItem* title = horizontalHeaderItem(column);
        return title ? title->text() : QString();
    }
    const QTableWidgetItem* it = item(row - 1, column);
    return it ? it->text() : QString();
}

void StringGrid::setCell(int column, int row, const QString& text)
{
    // A text written outside the grid shows nowhere; the table would not take its item either.
    if (row < 1 || row > QTableWidget::rowCount() || column < 0 || column >= columnCount())
        return;
    QTableWidgetItem* it = item(row - 1, column);
    if (!it) {
        it = new QTableWidgetItem(text);
        // Leaves out the editable flag, so the cell itself refuses editing too.
        it->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
        // Silences the table's own change signals for the new item; the model is a separate object
        // and still tells the view to repaint.
        const QSignalBlocker block(this);
        setItem(row - 1, column, it);
    } else {
        it->setText(text);
    }
}

void StringGrid::setCellMark(int column, int row, const QString& sentence)
{
    QTableWidgetItem* it = item(row - 1, column);
    if (sentence.isEmpty() && (!it || it->toolTip().isEmpty()))
        return; // nothing to take away
    if (!it) {
        // An empty cell has no item to carry the mark, so one is made with an empty text.
        setCell(column, row, {});
        it = item(row - 1, column);
        if (!it) // outside the grid, like a text written there
            return;
    }
    // The tooltip is also where the sentence is stored: cellMark() returns it, and the test above
    // takes an empty one to mean no mark.
    it->setToolTip(sentence);
    it->setData(Qt::AccessibleDescriptionRole, sentence.isEmpty() ? QVariant() : QVariant(sentence));
    it->setData(Qt::ForegroundRole, sentence.isEmpty() ? QVariant() : QVariant(markColour()));
    // This role is what marked() reads; an invalid variant clears it, as it does the two roles
    // above.
    it->setData(cellMarkRole, sentence.isEmpty() ? QVariant() : QVariant(true));
}

QString StringGrid::cellMark(int column, int row) const
{
    const QTableWidgetItem* it = item(row - 1, column);
    return it ? it->toolTip() : QString();
}

QColor StringGrid::markColour()
{
    return QColor(0x8b, 0x00, 0x00); // dark red
}

void StringGrid::clearCells()
{
    const QSignalBlocker block(this);
    for (int r = 0; r < QTableWidget::rowCount(); ++r)
        for (int c = 0; c < columnCount(); ++c)
            delete takeItem(r, c);
}

void StringGrid::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Insert:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Delete:
        // Combinations such as Ctrl+Insert or Shift+Delete fall through to the table. The keypad
        // modifier is let through because the keypad's Enter carries it; that key is reported as
        // Return, so receivers handle one code.
        if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier) {
            emit editingKey(event->key() == Qt::Key_Enter ? Qt::Key_Return : event->key());
            event->accept();
            return;
        }
        break;
    default:
        break;
    }
    QTableWidget::keyPressEvent(event);
}

void StringGrid::focusInEvent(QFocusEvent* event)
{
    QTableWidget::focusInEvent(event);
    // The frame runs across the whole row, so repainting the current cell alone would leave parts
    // of it out of date.
    viewport()->update();
}

void StringGrid::focusOutEvent(QFocusEvent* event)
{
    QTableWidget::focusOutEvent(event);
    viewport()->update();
}

void StringGrid::setCurrentRow(int row)
{
    // Goes through currentCellChanged like a move by the user, so rowPicked is emitted when the
    // row differs from the last one. The column is kept, or is 0 when there was none (-1).
    setCurrentCell(row - 1, std::max(0, currentColumn()));
}

} // namespace platform
