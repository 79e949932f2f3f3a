#include "StatementImport.h"

namespace tarvo {

QList<Record> transactionRecords(const ImportRows& rows)
{
    QList<Record> records;
    records.reserve(qsizetype(rows.size()));
    for (const ImportRow& row : rows)
        records << transactionRecord(row);
    return records;
}

Record transactionRecord(const ImportRow& row)
{
    return transactionRecord(row.date, row.description, row.credit.isEmpty() ? row.charge : QString(), row.credit);
}

} // namespace tarvo
