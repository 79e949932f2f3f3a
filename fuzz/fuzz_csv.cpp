// CSV statement files: any bytes either fail to parse with ImportError or give rows, each of
// which either carries a reason or holds a date text and exactly one amount text that read back.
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
    int line = 0;
    for (const tarvo::CsvRecord& r : records) {
        if (r.line <= line || r.fields.isEmpty())
            std::abort();
        line = r.line;
    }
    for (const tarvo::ImportRow& row : tarvo::rowsFromCsv(records, tarvo::guessLayout(records, delimiter))) {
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
