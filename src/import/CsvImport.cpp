#include "CsvImport.h"

#include "db/Error.h"
#include "records/AmountText.h"
#include "records/DateText.h"

namespace tarvo {

namespace {

// The field of a column, or a ConversionError naming what the record lacks.
const QString& field(const CsvRecord& record, int column, const char* what)
{
    if (column == CsvLayout::none)
        throw ConversionError(QStringLiteral("no %1 column is chosen").arg(QLatin1String(what)));
    if (column >= record.fields.size())
        throw ConversionError(QStringLiteral("the line has no %1 (only %2 fields)")
                                  .arg(QLatin1String(what))
                                  .arg(record.fields.size()));
    return record.fields[column];
}

void readAmounts(ImportRow& row, const CsvRecord& record, const CsvLayout& layout)
{
    if (layout.amountColumn != CsvLayout::none || layout.chargeColumn == CsvLayout::none) {
        storeAmount(row, readAmount(field(record, layout.amountColumn, "amount"), layout.numbers),
                    layout.negativeIsCharge);
        return;
    }
    const QString charge = field(record, layout.chargeColumn, "charge").trimmed();
    const QString credit =
        layout.creditColumn == CsvLayout::none ? QString() : field(record, layout.creditColumn, "credit").trimmed();
    if (!charge.isEmpty() && !credit.isEmpty())
        throw ConversionError(QStringLiteral("the line has both a charge and a credit"));
    if (charge.isEmpty() && credit.isEmpty())
        throw ConversionError(QStringLiteral("the line has neither a charge nor a credit"));
    // The column says which side; a sign stays as written, as a hand-entered one does, so an
    // exported statement reads back unchanged.
    if (!charge.isEmpty())
        row.charge = format_uang(readAmount(charge, layout.numbers));
    else
        row.credit = format_uang(readAmount(credit, layout.numbers));
}

} // namespace

void storeAmount(ImportRow& row, long double amount, bool negativeIsCharge)
{
    const bool charge = negativeIsCharge ? amount <= 0 : amount >= 0;
    const QString text = format_uang(std::abs(amount));
    row.charge = charge ? text : QString();
    row.credit = charge ? QString() : text;
}

ImportRows rowsFromCsv(const std::vector<CsvRecord>& records, const CsvLayout& layout)
{
    ImportRows rows;
    rows.reserve(records.size());
    for (size_t r = 1; r < records.size(); ++r) {
        const CsvRecord& record = records[r];
        ImportRow row;
        row.line = record.line;
        try {
            row.day = readDate(field(record, layout.dateColumn, "date"), layout.dates);
            row.date = dateText(row.day);
            row.description = field(record, layout.descriptionColumn, "description");
            readAmounts(row, record, layout);
            if (row.description.isEmpty())
                throw ConversionError(QStringLiteral("the description is empty"));
        } catch (const ConversionError& e) {
            row.problem = e.message();
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

} // namespace tarvo
