#pragma once

#include "ImportRow.h"

#include <QAbstractTableModel>
#include <vector>

// The lines of an import as the preview lists them, each with its tick. A line that does not
// convert is shown disabled and cannot be ticked. Read on demand, so a file of many thousand
// lines shows at once; the lines stay where they are (the file's source holds them), so that a
// file of millions is not held twice.
class ImportRowsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { Tick, Line, Date, Description, Charge, Credit, Note, Columns };

    using QAbstractTableModel::QAbstractTableModel;

    // New lines (not owned; nullptr for none), until the next call; each starts ticked or not as
    // ImportRow::startsTicked says.
    void setRows(const tarvo::ImportRows* rows);
    const tarvo::ImportRows& rows() const;
    bool ticked(int row) const { return m_ticked[size_t(row)]; }
    int tickedCount() const { return m_tickedCount; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    const tarvo::ImportRows* m_rows = nullptr;
    std::vector<bool> m_ticked;
    int m_tickedCount = 0;
};
