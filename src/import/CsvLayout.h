#pragma once

#include "CsvParser.h"
#include "CsvValues.h"

#include <QList>

namespace tarvo {

// How the records of a CSV file become transactions: which column holds what, how numbers and
// dates are written, and what the sign of a single amount column means. The person can change
// every part of it in the preview.
struct CsvLayout {
    static constexpr int none = -1;

    QChar delimiter = u',';
    NumberStyle numbers = NumberStyle::DecimalPoint;
    DateOrder dates = DateOrder::MonthDayYear;
    // More than one date order reads every date of the file.
    bool datesAmbiguous = false;
    int dateColumn = none;
    int descriptionColumn = none;
    // Either one signed amount column, or separate charge and credit columns.
    int amountColumn = none;
    int chargeColumn = none;
    int creditColumn = none;
    // In a single amount column: true when a negative amount is a charge (a payment is
    // positive), false when a positive amount is a charge.
    bool negativeIsCharge = true;

    bool operator==(const CsvLayout&) const = default;
};

// The layout guessed from the header's titles and the values below them. The records are those
// read with the detected delimiter, the header first.
CsvLayout guessLayout(const std::vector<CsvRecord>& records, QChar delimiter);
// Sets the number style and the date order from the values in the layout's columns.
void detectFormats(CsvLayout& layout, const std::vector<CsvRecord>& records);

} // namespace tarvo
