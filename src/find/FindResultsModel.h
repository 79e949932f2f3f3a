#pragma once

#include "TransactionSearch.h"

#include <QAbstractTableModel>
#include <vector>

namespace tarvo {

// The found transactions as a table over the index: texts are read from the document when a
// row is drawn, so a find of 100,000 transactions makes no text it does not show.
class FindResultsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit FindResultsModel(const TransactionIndex& index, QObject* parent = nullptr);

    // New results, in the order of the column last sorted by.
    void setFound(std::vector<int> found);
    int entry(int row) const { return m_found[size_t(row)]; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    void sort(int column, Qt::SortOrder order) override;

private:
    void order();

    const TransactionIndex& m_index;
    std::vector<int> m_found;
    FindColumn m_column = FindColumn::Date;
    bool m_descending = false;
};

} // namespace tarvo
