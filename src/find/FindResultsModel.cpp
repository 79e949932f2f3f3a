/*
 * Presents entry numbers of the transaction index as table rows, asking the index for each cell's
 * text. setFound() and sort() share order(), and the column and direction that sort() stores
 * outlast a find.
 */
#include "FindResultsModel.h"

namespace tarvo {

// Only a reference is kept, so the index must outlive the model.
FindResultsModel::FindResultsModel(const TransactionIndex& index, QObject* parent)
    : QAbstractTableModel(parent), m_index(index)
{
}

void FindResultsModel::setFound(std::vector<int> found)
{
    // Ordering inside the reset keeps views from reading rows half arranged.
    beginResetModel();
    m_found = std::move(found);
    order();
    endResetModel();
}

int FindResultsModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent is a cell, and table cells have no children.
    return parent.isValid() ? 0 : int(m_found.size());
}

int FindResultsModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : findColumnCount;
}

QVariant FindResultsModel::data(const QModelIndex& index, int role) const
{
    const auto column = FindColumn(index.column());
    if (role == Qt::DisplayRole)
        return m_index.text(entry(index.row()), column);
    if (role == Qt::TextAlignmentRole && (column == FindColumn::Charge || column == FindColumn::Credit))
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

QVariant FindResultsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    static const char* const titles[findColumnCount] = {"User Name", "Credit Card", "Statement", "Date",
                                                        "Description", "Charge", "Credit"};
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < findColumnCount)
        return QString::fromLatin1(titles[section]);
    return QAbstractTableModel::headerData(section, orientation, role);
}

void FindResultsModel::sort(int column, Qt::SortOrder order)
{
    // Qt uses column -1 for no sorting; the rows then stay as they are.
    if (column < 0 || column >= findColumnCount)
        return;
    emit layoutAboutToBeChanged();
    m_column = FindColumn(column);
    m_descending = order == Qt::DescendingOrder;
    // The parameter hides the method of the same name, hence this->.
    this->order();
    emit layoutChanged();
}

// The index sorts stably in place, so rows with equal keys keep their previous relative order.
void FindResultsModel::order()
{
    // The index finds in date order already.
    if (m_column != FindColumn::Date || m_descending)
        m_index.sort(m_found, m_column, m_descending);
}

} // namespace tarvo
