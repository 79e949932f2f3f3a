#pragma once

#include "CsvValues.h"
#include "ImportRow.h"

#include <QHash>
#include <QString>
#include <vector>

namespace tarvo {

// One transaction record of a QIF file (Quicken Interchange Format) of a bank, cash or card
// account: its fields by their codes (D date, T or U amount, P payee, M memo, N number), the
// first of each.
struct QifRecord {
    int line = 0;           // where it starts (1-based)
    bool finished = false;  // ended by "^"
    QHash<QChar, QString> fields;
};

// The records of the sections !Type:Bank, !Type:CCard, !Type:Cash, !Type:Oth A and
// !Type:Oth L, in file order; the others (accounts, categories, investments) and !Option and
// !Clear lines are passed over. Lines end with CR LF, LF or CR. A text with no !Type line is an
// ImportError naming line 1 (the caller puts the file name in front).
std::vector<QifRecord> parseQif(const QString& text);

// How the records write their dates and amounts, detected as for a CSV file's columns.
struct QifLayout {
    DateOrder dates = DateOrder::MonthDayYear;
    bool datesAmbiguous = false;
    NumberStyle numbers = NumberStyle::DecimalPoint;
};
QifLayout detectQifLayout(const std::vector<QifRecord>& records);

// The records as rows, in their order. Dates as QIF writes them: "1/5'24", "01/05/2024",
// "5.1.24", " 1/ 5/24" (a two-digit year after "'" is of this century; after another separator
// one below 70 is too, the others of the last). The amount is T (else U) with the sign as
// written, negative a charge. P gives the description, else M, else N (a number as "Check n"),
// with a remark. A record without a date or an amount that reads, or not ended by "^", fails
// with the reason.
ImportRows rowsFromQif(const std::vector<QifRecord>& records, const QifLayout& layout);

} // namespace tarvo
