#include "CsvLayout.h"

namespace tarvo {

namespace {

// The first column whose title contains one of the words (case-insensitive), not yet taken.
int columnTitled(const QStringList& header, std::initializer_list<const char*> words, const QList<int>& taken)
{
    for (const char* word : words)
        for (int c = 0; c < header.size(); ++c)
            if (!taken.contains(c) && header[c].contains(QLatin1String(word), Qt::CaseInsensitive))
                return c;
    return CsvLayout::none;
}

QStringList column(const std::vector<CsvRecord>& records, int c)
{
    QStringList values;
    if (c == CsvLayout::none)
        return values;
    for (size_t r = 1; r < records.size(); ++r)
        if (c < records[r].fields.size())
            values.append(records[r].fields[c]);
    return values;
}

} // namespace

CsvLayout guessLayout(const std::vector<CsvRecord>& records, QChar delimiter)
{
    CsvLayout layout;
    layout.delimiter = delimiter;
    if (records.empty())
        return layout;
    const QStringList& header = records.front().fields;
    QList<int> taken;
    const auto take = [&](std::initializer_list<const char*> words) {
        const int c = columnTitled(header, words, taken);
        if (c != CsvLayout::none)
            taken.append(c);
        return c;
    };
    layout.dateColumn = take({"posted", "date"});
    layout.amountColumn = take({"amount"});
    if (layout.amountColumn == CsvLayout::none) {
        layout.chargeColumn = take({"charge", "debit", "withdrawal"});
        layout.creditColumn = take({"credit", "payment", "deposit"});
    }
    layout.descriptionColumn = take({"description", "payee", "name", "memo", "details", "merchant"});
    detectFormats(layout, records);
    return layout;
}

void detectFormats(CsvLayout& layout, const std::vector<CsvRecord>& records)
{
    QStringList amounts = column(records, layout.amountColumn);
    amounts += column(records, layout.chargeColumn);
    amounts += column(records, layout.creditColumn);
    layout.numbers = detectNumberStyle(amounts);
    const QList<DateOrder> orders = possibleDateOrders(column(records, layout.dateColumn));
    if (!orders.isEmpty())
        layout.dates = orders.front();
    layout.datesAmbiguous = orders.size() > 1;
}

} // namespace tarvo
