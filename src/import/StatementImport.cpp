#include "StatementImport.h"

#include <array>

namespace tarvo {

QList<Record> transactionRecords(const ImportRows& rows)
{
    QList<Record> records;
    records.reserve(qsizetype(rows.size()));
    for (const ImportRow& row : rows)
        records << transactionRecord(row);
    return records;
}

namespace {

// The texts a row's record is made of, in their order; transactionRecord puts the amount on its
// side.
std::array<QStringView, 4> recordTexts(const ImportRow& row)
{
    return {row.date, row.description, row.charge, row.credit};
}

} // namespace

Record transactionRecord(const ImportRow& row)
{
    const std::array<QStringView, 4> t = recordTexts(row);
    return transactionRecord(t[0].toString(), t[1].toString(), t[2].toString(), t[3].toString());
}

ImportedTransactions::ImportedTransactions(const ImportRows& rows)
{
    qsizetype length = 0;
    for (const ImportRow& row : rows)
        for (const QStringView text : recordTexts(row))
            length += text.size();
    m_text.reserve(length);
    m_ends.reserve(rows.size() * fields);
    for (const ImportRow& row : rows)
        for (const QStringView text : recordTexts(row)) {
            m_text.append(text);
            m_ends.push_back(m_text.size());
        }
}

Record ImportedTransactions::record(qsizetype i) const
{
    QString texts[fields];
    qsizetype start = i == 0 ? 0 : m_ends[size_t(i) * fields - 1];
    for (size_t f = 0; f < fields; ++f) {
        const qsizetype end = m_ends[size_t(i) * fields + f];
        texts[f] = m_text.sliced(start, end - start);
        start = end;
    }
    return transactionRecord(texts[0], texts[1], texts[2], texts[3]);
}

} // namespace tarvo
