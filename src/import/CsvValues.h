#pragma once

#include <QDate>
#include <QString>

namespace tarvo {

// How a file writes its numbers: "1,234.56" (point) or "1.234,56" (comma).
enum class NumberStyle { DecimalPoint, DecimalComma };
// The order of a file's dates.
enum class DateOrder { MonthDayYear, DayMonthYear, YearMonthDay };

// An amount as a file writes it: optional blanks, a sign or parentheses for a negative value,
// an optional currency sign ($, €, £) and digits grouped by the style's thousands separator (or
// not grouped at all). Anything else is a ConversionError "'<text>' is not an amount".
long double readAmount(const QString& text, NumberStyle style);

// A date in the order given: M/d/yyyy, d/M/yyyy (each also with "." or "-" between) or
// yyyy-MM-dd. Anything else is a ConversionError "'<text>' is not a date".
QDate readDate(const QString& text, DateOrder order);

// The style every non-empty amount of the samples reads in, preferring the decimal point when
// both read them all (amounts without separators, say).
NumberStyle detectNumberStyle(const QStringList& amounts);

// The orders in which every non-empty sample reads as a date; more than one means the person
// has to choose.
QList<DateOrder> possibleDateOrders(const QStringList& dates);

} // namespace tarvo
