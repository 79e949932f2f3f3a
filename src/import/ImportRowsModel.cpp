#include "ImportRowsModel.h"

namespace {

QString note(const tarvo::ImportRow& row)
{
    if (!row.converts())
        return row.problem;
    QStringList notes;
    if (!row.doubt.isEmpty())
        notes << row.doubt;
    if (row.outsidePeriod)
        notes << QStringLiteral("outside the statement's period");
    if (row.alreadyPresent)
        notes << QStringLiteral("already in the statement as %1").arg(row.presentAs);
    if (!row.otherAccount.isEmpty())
        notes << QStringLiteral("of another account (%1)").arg(row.otherAccount);
    if (!row.remark.isEmpty())
        notes << row.remark;
    return notes.join(QStringLiteral("; "));
}

} // namespace

void ImportRowsModel::setRows(const tarvo::ImportRows* rows)
{
    beginResetModel();
    m_rows = rows;
    m_ticked.assign(this->rows().size(), false);
    m_tickedCount = 0;
    for (size_t r = 0; r < this->rows().size(); ++r)
        if (this->rows()[r].startsTicked()) {
            m_ticked[r] = true;
            ++m_tickedCount;
        }
    endResetModel();
}

const tarvo::ImportRows& ImportRowsModel::rows() const
{
    static const tarvo::ImportRows none;
    return m_rows ? *m_rows : none;
}

int ImportRowsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(rows().size());
}

int ImportRowsModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : Columns;
}

QVariant ImportRowsModel::data(const QModelIndex& index, int role) const
{
    const tarvo::ImportRow& row = rows()[size_t(index.row())];
    if (role == Qt::CheckStateRole && index.column() == Tick)
        return ticked(index.row()) ? Qt::Checked : Qt::Unchecked;
    if (role != Qt::DisplayRole)
        return {};
    switch (index.column()) {
    case Line: return row.line > 0 ? QString::number(row.line) : QString();
    case Date: return row.date;
    case Description: return row.description;
    case Charge: return row.charge;
    case Credit: return row.credit;
    case Note: return note(row);
    default: return {};
    }
}

bool ImportRowsModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::CheckStateRole || index.column() != Tick || !rows()[size_t(index.row())].converts())
        return false;
    const bool tick = value.value<Qt::CheckState>() == Qt::Checked;
    if (tick != ticked(index.row())) {
        m_ticked[size_t(index.row())] = tick;
        m_tickedCount += tick ? 1 : -1;
        emit dataChanged(index, index, {Qt::CheckStateRole});
    }
    return true;
}

Qt::ItemFlags ImportRowsModel::flags(const QModelIndex& index) const
{
    if (!rows()[size_t(index.row())].converts())
        return Qt::ItemIsSelectable;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (index.column() == Tick)
        f |= Qt::ItemIsUserCheckable;
    return f;
}

QVariant ImportRowsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    static const char* const titles[Columns] = {"", "Line", "Date", "Description", "Charge", "Credit", "Note"};
    return QString::fromLatin1(titles[section]);
}
