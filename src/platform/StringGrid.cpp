#include "StringGrid.h"

#include <QHeaderView>
#include <QKeyEvent>

namespace platform {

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
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(18);
    horizontalHeader()->setSectionsMovable(true);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    horizontalHeader()->setStretchLastSection(false);
    QTableWidget::setRowCount(1);
    setCurrentCell(0, 0);

    connect(this, &QTableWidget::currentCellChanged, this, [this](int row, int, int, int) {
        const int current = row + 1;
        if (current == m_lastRow || current < 1)
            return;
        m_lastRow = current;
        if (!m_silent)
            emit rowPicked();
    });
}

void StringGrid::setRowCount(int rowsWithTitle)
{
    const int dataRows = std::max(1, rowsWithTitle - 1);
    m_silent = true;
    const bool keep = currentRow() >= 1 && currentRow() <= dataRows;
    const int row = keep ? currentRow() : 1;
    QTableWidget::setRowCount(dataRows);
    setCurrentCell(row - 1, std::max(0, currentColumn()));
    m_lastRow = row;
    m_silent = false;
}

void StringGrid::setColumns(const QStringList& titles, const QList<int>& widths)
{
    m_silent = true;
    const int row = currentRow();
    setColumnCount(int(titles.size()));
    setHorizontalHeaderLabels(titles);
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
    QTableWidgetItem* it = item(row - 1, column);
    if (!it) {
        it = new QTableWidgetItem(text);
        it->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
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
        setCell(column, row, {});
        it = item(row - 1, column);
        if (!it) // outside the grid, like a text written there
            return;
    }
    it->setToolTip(sentence);
    it->setData(Qt::ForegroundRole, sentence.isEmpty() ? QVariant() : QVariant(markColour()));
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

void StringGrid::setCurrentRow(int row)
{
    setCurrentCell(row - 1, std::max(0, currentColumn()));
}

} // namespace platform
