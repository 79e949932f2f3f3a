#include "StatementImport.h"

namespace tarvo {

QList<Record> transactionRecords(const ImportRows& rows)
{
    QList<Record> records;
    records.reserve(qsizetype(rows.size()));
    for (const ImportRow& row : rows)
        records << transactionRecord(row.date, row.description, row.credit.isEmpty() ? row.charge : QString(),
                                     row.credit);
    return records;
}

void appendRows(Node statement, const ImportRows& rows)
{
    for (const Record& record : transactionRecords(rows)) {
        Node t = statement.appendChild(record.element);
        for (const Edit::Attribute& a : record.attributes)
            t.setAttr(a.name.constData(), QString::fromUtf8(a.value.value_or(QByteArray())));
    }
}

} // namespace tarvo
