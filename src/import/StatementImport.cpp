#include "StatementImport.h"

#include <algorithm>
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
    m_starts.reserve(rows.size());
    for (const ImportRow& row : rows)
        append(row);
    m_texts.squeeze();
}

ImportedTransactions::ImportedTransactions(const ImportSource& source, const std::vector<bool>& ticked)
{
    m_starts.reserve(size_t(std::count(ticked.begin(), ticked.end(), true)));
    for (size_t i = 0; i < ticked.size(); ++i)
        if (ticked[i])
            append(source.line(i));
    // The texts grew without knowing their length: what they did not fill goes back.
    m_texts.squeeze();
}

// A length as seven bits a byte, the lowest first, each byte but the last with its top bit set.
void ImportedTransactions::append(const ImportRow& row)
{
    m_starts.push_back(m_texts.size());
    for (const QStringView text : recordTexts(row)) {
        const QByteArray utf8 = text.toUtf8();
        for (qsizetype n = utf8.size();; n >>= 7) {
            m_texts.append(char((n & 0x7F) | (n > 0x7F ? 0x80 : 0)));
            if (n <= 0x7F)
                break;
        }
        m_texts.append(utf8);
    }
}

Record ImportedTransactions::record(qsizetype i) const
{
    QString texts[4];
    const char* p = m_texts.constData() + m_starts[size_t(i)];
    for (QString& text : texts) {
        qsizetype n = 0;
        for (int shift = 0;; shift += 7) {
            const auto byte = static_cast<unsigned char>(*p++);
            n |= qsizetype(byte & 0x7F) << shift;
            if (!(byte & 0x80))
                break;
        }
        text = QString::fromUtf8(p, n);
        p += n;
    }
    return transactionRecord(texts[0], texts[1], texts[2], texts[3]);
}

} // namespace tarvo
