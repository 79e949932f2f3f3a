#pragma once

#include <QDate>
#include <QString>
#include <optional>

namespace tarvo {

// How a file writes its numbers: "1,234.56" (point) or "1.234,56" (comma).
enum class NumberStyle { DecimalPoint, DecimalComma };
// The order of a file's dates.
enum class DateOrder { MonthDayYear, DayMonthYear, YearMonthDay };

// An amount as a file writes it: optional blanks, a sign or parentheses for a negative value,
// an optional currency sign ($, €, £) and digits grouped by the style's thousands separator (or
// not grouped at all). Anything else is a ConversionError "'<text>' is not an amount".
long double readAmount(const QString& text, NumberStyle style);
// The same amount, or nothing when the text is none.
std::optional<long double> amountOf(const QString& text, NumberStyle style);

// A date in the order given: M/d/yyyy, d/M/yyyy or yyyy-MM-dd, each also with "." or "-" (or
// "/") between; the year first also as yyyyMMdd; the month also as a word where the order puts
// it ("05 Sep 2021", "5. Sep. 2021", "Sep 5, 2021"); a time of day may follow ("2021-09-05
// 11:32:41") and is left out. Anything else is a ConversionError "'<text>' is not a date".
QDate dateFromText(const QString& text, DateOrder order);

// Whether the text reads as an amount in either number style, or as a date in some order: what
// the detection of a file's layout asks of a value before it knows the file's formats.
bool readsAsAmount(const QString& text);
bool readsAsDate(const QString& text);

// The number styles and date orders in which every value handed over so far reads, blanks
// aside: detectNumberStyle and possibleDateOrders of values that are read one at a time and
// not held.
class FormatCheck {
public:
    void addAmount(const QString& text);
    void addDate(const QString& text);
    NumberStyle numbers() const;
    QList<DateOrder> dateOrders() const;

private:
    bool m_styles[2] = {true, true};     // DecimalPoint, DecimalComma
    bool m_orders[3] = {true, true, true}; // in DateOrder's order
};

// The style every non-empty amount of the samples reads in, preferring the decimal point when
// both read them all (amounts without separators, say).
NumberStyle detectNumberStyle(const QStringList& amounts);

// The orders in which every non-empty sample reads as a date; more than one means the person
// has to choose.
QList<DateOrder> possibleDateOrders(const QStringList& dates);

} // namespace tarvo
