#pragma once

#include "ImportSource.h"

#include <QAbstractTableModel>
#include <vector>

// The lines of an import as the preview lists them, each with its tick. A line that does not
// convert is shown disabled and cannot be ticked. Read on demand, so a file of many thousand
// lines shows at once; the lines stay where they are (the file's source holds them, and makes a
// line's row when it is shown), so that a file of millions is not held twice.
class ImportRowsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { Tick, Line, Date, Description, Charge, Credit, Note, Columns };

    using QAbstractTableModel::QAbstractTableModel;

    // The lines of a source (not owned; nullptr for none), until the next call; each starts
    // ticked or not as ImportRow::startsTicked says.
    void setSource(const tarvo::ImportSource* source);
    const tarvo::ImportSource* source() const { return m_source; }
    bool ticked(int row) const { return m_ticked[size_t(row)]; }
    int tickedCount() const { return m_tickedCount; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    // The row of a line, made once for all the cells of the line that are painted together.
    const tarvo::ImportRow& row(int line) const;

    const tarvo::ImportSource* m_source = nullptr;
    mutable int m_madeLine = -1;
    mutable tarvo::ImportRow m_made;
    std::vector<bool> m_ticked;
    int m_tickedCount = 0;
};
