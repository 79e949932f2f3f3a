/*
 * Turns split CSV records into rows to store, following a layout that says which column holds
 * what. rowsFromCsv walks the records below the titles and csvRow converts each one; the helpers
 * throw ConversionError, which csvRow catches and keeps as the row's problem, so one bad line does
 * not stop the rest. readAmounts handles an amount with a debit or credit word beside it, a single
 * signed amount, and charges and credits in separate columns.
 */
#include "CsvImport.h"

#include "CellGuard.h"
#include "CsvWords.h"
#include "db/Error.h"
#include "records/AmountText.h"
#include "records/DateText.h"

#include <algorithm>

namespace tarvo {

namespace {

// The field of a column, or a ConversionError naming what the record lacks.
const QString& field(const CsvRecord& record, int column, const char* what)
{
    // none is tested before the column is used as an index, and gets a message of its own: it
    // concerns the layout, while a short line concerns the record. The reference returned points
    // into the record.
    if (column == CsvLayout::none)
        throw ConversionError(QStringLiteral("no %1 column is chosen").arg(QLatin1String(what)));
    if (column >= record.fields.size())
        throw ConversionError(QStringLiteral("the line has no %1 (only %2 fields)")
                                  .arg(QLatin1String(what))
                                  .arg(record.fields.size()));
    return record.fields[column];
}

bool isBlank(const QString& text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.isSpace(); });
}

// The column says which side; a sign stays as written, as a hand-entered one does, so an
// exported statement reads back unchanged.
void storeOnSide(ImportRow& row, const QString& amount, bool charge, NumberStyle numbers)
{
    (charge ? row.charge : row.credit) = format_uang(readAmount(amount, numbers));
}

void readAmounts(ImportRow& row, const CsvRecord& record, const CsvLayout& layout)
{
    if (layout.amountColumn != CsvLayout::none && layout.directionColumn != CsvLayout::none) {
        const QString& amount = field(record, layout.amountColumn, "amount");
        const QString& direction = field(record, layout.directionColumn, "debit or credit");
        const int side = directionOf(direction);
        if (side == 0)
            throw ConversionError(QStringLiteral("'%1' says neither debit nor credit").arg(direction));
        // A side above 0 is the charge side. The word decides alone here; negativeIsCharge plays
        // no part.
        storeOnSide(row, amount, side > 0, layout.numbers);
        return;
    }
    if (layout.amountColumn != CsvLayout::none || layout.chargeColumn == CsvLayout::none) {
        storeAmount(row, readAmount(field(record, layout.amountColumn, "amount"), layout.numbers),
                    layout.negativeIsCharge);
        return;
    }
    const QString& charge = field(record, layout.chargeColumn, "charge");
    const bool hasCharge = !isBlank(charge);
    const bool hasCredit = layout.creditColumn != CsvLayout::none && !isBlank(field(record, layout.creditColumn, "credit"));
    if (hasCharge && hasCredit)
        throw ConversionError(QStringLiteral("the line has both a charge and a credit"));
    if (!hasCharge && !hasCredit)
        throw ConversionError(QStringLiteral("the line has neither a charge nor a credit"));
    // The credit field is read without a check because hasCharge is false here, so hasCredit is
    // true and field has already found the column in this record.
    storeOnSide(row, hasCharge ? charge : record.fields[layout.creditColumn], hasCharge, layout.numbers);
}

// A quote read as a letter is doubtful where the line then has another number of fields than
// the titles (or, without titles, the first transaction): it may have been meant to quote.
QString doubtOf(const CsvRecord& record, qsizetype width)
{
    // With a width of 4, a record with a stray quote and 5 fields is doubtful; one with 4 fields
    // is not.
    if (!record.strayQuote || record.fields.size() == width)
        return {};
    return QStringLiteral("a quote inside a field was read as a letter, and the line has %1 fields, not %2")
        .arg(record.fields.size())
        .arg(width);
}

} // namespace

qsizetype titleWidth(const CsvRecords& records, const CsvLayout& layout)
{
    // firstRow is the row right below the titles, so first - 1 is the title row itself.
    const size_t first = size_t(layout.firstRow());
    if (first >= records.size())
        return 0;
    return records.width(layout.titleRow == CsvLayout::none ? first : first - 1);
}

ImportRow csvRow(const CsvRecord& record, const CsvLayout& layout, qsizetype width)
{
    ImportRow row;
    row.line = record.line;
    // The first failure ends the reading: what was set before it stays in the row, and the rest
    // keeps its defaults. The doubt comes last, so a row with a problem carries none.
    try {
        row.day = dateFromText(field(record, layout.dateColumn, "date"), layout.dates);
        row.date = dateText(row.day);
        row.description = unguardedCell(field(record, layout.descriptionColumn, "description"));
        readAmounts(row, record, layout);
        if (row.description.isEmpty())
            throw ConversionError(QStringLiteral("the description is empty"));
        row.doubt = doubtOf(record, width);
    } catch (const ConversionError& e) {
        row.problem = e.message();
    }
    return row;
}

ImportRows rowsFromCsv(const std::vector<CsvRecord>& records, const CsvLayout& layout, const ReadProgress& progress)
{
    ImportRows rows;
    const size_t first = size_t(layout.firstRow());
    // Returning here also keeps the unsigned subtraction below from wrapping round.
    if (first >= records.size())
        return rows;
    rows.reserve(records.size() - first);
    const qsizetype width = titleWidth(CsvRecordList(records), layout);
    for (size_t r = first; r < records.size(); ++r) {
        // The first report comes before the first row is read. The numbers count all records,
        // titles included, and no report marks the end.
        if (progress && (r - first) % recordsPerReport == 0)
            progress(qint64(r), qint64(records.size()));
        rows.push_back(csvRow(records[r], layout, width));
    }
    return rows;
}

} // namespace tarvo
