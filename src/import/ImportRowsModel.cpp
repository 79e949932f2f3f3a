/*
 * Presents the lines of an import source to a Qt view as a table whose one editable column is the
 * tick. The ticks live here, one flag per line beside a running count, while the text of the cells
 * comes from a row the source makes on request. setSource must run before any cell is asked for,
 * and again after the source's lines or marks change, because it sizes the ticks and forgets the
 * kept row.
 */
#include "ImportRowsModel.h"

namespace {

QString note(const tarvo::ImportRow& row)
{
    // A row that fails shows its problem alone; one that converts can gather several notes, as in
    // "outside the statement's period; of another account (…1234)".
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

void ImportRowsModel::setSource(const tarvo::ImportSource* source)
{
    beginResetModel();
    m_source = source;
    m_madeLine = -1;
    m_made = {};
    const size_t lines = source ? source->lineCount() : 0;
    m_ticked.assign(lines, false);
    m_tickedCount = 0;
    for (size_t r = 0; r < lines; ++r)
        if (source->startsTicked(r)) {
            m_ticked[r] = true;
            ++m_tickedCount;
        }
    endResetModel();
}

const tarvo::ImportRow& ImportRowsModel::row(int line) const
{
    // The kept row is overwritten when another line is asked for, so the returned reference holds
    // its line only until then.
    if (line != m_madeLine) {
        m_made = m_source->line(size_t(line));
        m_madeLine = line;
    }
    return m_made;
}

int ImportRowsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() || !m_source ? 0 : int(m_source->lineCount());
}

int ImportRowsModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : Columns;
}

QVariant ImportRowsModel::data(const QModelIndex& index, int role) const
{
    // Ticks are answered before row() is reached, so drawing them makes no row.
    if (role == Qt::CheckStateRole && index.column() == Tick)
        return ticked(index.row()) ? Qt::Checked : Qt::Unchecked;
    if (role != Qt::DisplayRole || index.column() == Tick)
        return {};
    const tarvo::ImportRow& row = this->row(index.row());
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
    if (role != Qt::CheckStateRole || index.column() != Tick || !m_source->converts(size_t(index.row())))
        return false;
    const bool tick = value.value<Qt::CheckState>() == Qt::Checked;
    // Setting the tick a line already has succeeds without a signal, and the count moves only on a
    // real change.
    if (tick != ticked(index.row())) {
        m_ticked[size_t(index.row())] = tick;
        m_tickedCount += tick ? 1 : -1;
        emit dataChanged(index, index, {Qt::CheckStateRole});
    }
    return true;
}

Qt::ItemFlags ImportRowsModel::flags(const QModelIndex& index) const
{
    if (!m_source->converts(size_t(index.row())))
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
    // In the order of Column, since the section number is the index.
    static const char* const titles[Columns] = {"", "Line", "Date", "Description", "Charge", "Credit", "Note"};
    return QString::fromLatin1(titles[section]);
}
