// CSV statement files: any bytes either fail to parse with ImportError or give rows, each of
// which either carries a reason or holds a date text and exactly one amount text that read back.
// The records held as places in the text are the records parsed at once, and so are the layout
// detected from them and each line's row.
#include "db/Error.h"
#include "import/CsvImport.h"
#include "import/ImportError.h"
#include "import/TextDecoding.h"
#include "records/AmountText.h"
#include "records/DateText.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = tarvo::decodeStatementText(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    const QChar delimiter = tarvo::detectDelimiter(text);
    std::vector<tarvo::CsvRecord> records;
    try {
        records = tarvo::parseCsv(text, delimiter);
    } catch (const tarvo::ImportError&) {
        return 0;
    }
    const tarvo::CsvText held(text, delimiter);
    if (held.size() != records.size())
        std::abort();
    int line = 0;
    for (size_t i = 0; i < records.size(); ++i) {
        const tarvo::CsvRecord& r = records[i];
        if (r.line <= line || r.fields.isEmpty())
            std::abort();
        line = r.line;
        const tarvo::CsvRecord h = held.at(i);
        if (h.line != r.line || h.fields != r.fields || h.strayQuote != r.strayQuote || held.strayQuote(i) != r.strayQuote
            || held.width(i) != r.fields.size())
            std::abort();
    }
    const tarvo::CsvLayout layout = tarvo::guessLayout(records, delimiter);
    if (!(tarvo::guessLayout(held, delimiter) == layout))
        std::abort();
    const tarvo::ImportRows rows = tarvo::rowsFromCsv(records, layout);
    const qsizetype width = tarvo::titleWidth(held, layout);
    for (size_t i = 0; i < rows.size(); ++i) {
        const tarvo::ImportRow made = tarvo::csvRow(held.at(size_t(layout.firstRow()) + i), layout, width);
        if (made.date != rows[i].date || made.description != rows[i].description || made.charge != rows[i].charge
            || made.credit != rows[i].credit || made.problem != rows[i].problem || made.doubt != rows[i].doubt)
            std::abort();
    }
    for (const tarvo::ImportRow& row : rows) {
        if (!row.converts())
            continue;
        if (row.description.isEmpty() || row.charge.isEmpty() == row.credit.isEmpty())
            std::abort();
        tarvo::dateFromText(row.date);
        const QString amount = row.charge.isEmpty() ? row.credit : row.charge;
        if (tarvo::format_uang(tarvo::prosess_uang(amount)) != amount)
            std::abort();
    }
    return 0;
}
