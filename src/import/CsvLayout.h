#pragma once

#include "CsvParser.h"
#include "CsvValues.h"

#include <QList>
#include <optional>

namespace tarvo {

// How the records of a CSV file become transactions: where the titles stand, which column
// holds what, how numbers and dates are written, and what the sign of a single amount column
// means, with the reasons the detection found for them. It is made once from the file's first
// lines (guessLayout) and then applied to every record (rowsFromCsv); the person can change
// every part of it in the preview.
struct CsvLayout {
    static constexpr int none = -1;
    // The first lines, among which the title row is looked for: an issuer's preamble is short.
    static constexpr int leadingRecords = 30;
    // The lines whose values say what a column holds and the sign of the amounts.
    static constexpr int sampleRows = 500;

    QChar delimiter = u',';
    // The record holding the column titles (0 for the first), or none when the file has none.
    // The records above it are the issuer's preamble (account, period, balance) and are left
    // out; the records below it (all of them without titles) are the transactions.
    int titleRow = 0;
    NumberStyle numbers = NumberStyle::DecimalPoint;
    DateOrder dates = DateOrder::MonthDayYear;
    // More than one date order reads every date of the file.
    bool datesAmbiguous = false;
    int dateColumn = none;
    int descriptionColumn = none;
    // Either one amount column, or separate charge and credit columns.
    int amountColumn = none;
    int chargeColumn = none;
    int creditColumn = none;
    // Beside one amount column: a column that says which side each amount is on ("Debit" or
    // "Credit", "DR"/"CR", "S"/"H", "Af"/"Bij"); the amount's sign then stays as written.
    int directionColumn = none;
    // In a single amount column without a direction column: true when a negative amount is a
    // charge (a payment is positive), false when a positive amount is a charge.
    bool negativeIsCharge = true;

    // Why the title row, the amount columns and the sign are what they are, in words for the
    // preview; empty where there was nothing to choose.
    QString titleReason;
    QString amountReason;
    QString signReason;

    // The first record that is a transaction.
    int firstRow() const { return titleRow == none ? 0 : titleRow + 1; }
    bool operator==(const CsvLayout&) const = default;
};

// The layout of a file from its records, read with the detected delimiter: the title row
// (the one given, or the first of the first lines whose titles name a date and an amount, or
// the line above the first one holding a date and an amount, or none when that one is the
// first), the columns its titles name and whose values read as theirs (with no title row, the
// columns whose values read as a date, an amount and a text), then the formats.
CsvLayout guessLayout(const CsvRecords& records, QChar delimiter, std::optional<int> titleRow = {});
CsvLayout guessLayout(const std::vector<CsvRecord>& records, QChar delimiter, std::optional<int> titleRow = {});
// Sets the number style, the date order and the sign of a single amount column from the values
// in the layout's columns.
void detectFormats(CsvLayout& layout, const CsvRecords& records);
void detectFormats(CsvLayout& layout, const std::vector<CsvRecord>& records);
// After the person picked other columns or another sign than before: the reasons of those
// parts say so.
void noteChoices(const CsvLayout& before, CsvLayout& after);

} // namespace tarvo
