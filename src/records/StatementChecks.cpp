/*
 * Writes the warning sentences for a statement and for a single transaction. checkStatement
 * compares a statement with the previous one, if there is one, and then tests it against its own
 * period. An empty string means there is nothing to report, and that is also the answer when a
 * date or amount needed for a test cannot be read.
 */
#include "StatementChecks.h"

#include "AmountText.h"
#include "DateText.h"
#include "db/Error.h"

#include <cmath>
#include <optional>

namespace tarvo {

namespace {

QString days(qint64 n)
{
    return n == 1 ? QStringLiteral("1 day") : QStringLiteral("%1 days").arg(n);
}

// An amount rounded to the cent as the list shows it; nothing when the text does not read.
std::optional<long double> cents(const QString& text)
{
    if (text.isEmpty())
        return std::nullopt;
    try {
        // Formatting and reading back drops whatever the shown text does not hold, so later
        // differences are taken between shown amounts.
        return prosess_uang(format_uang(prosess_uang(text)));
    } catch (const ConversionError&) {
        return std::nullopt;
    }
}

QString balanceMark(const StatementFacts& statement, const StatementFacts& previous)
{
    const std::optional<long double> opening = cents(statement.opening);
    const std::optional<long double> closing = cents(previous.closing);
    // The texts are compared, not the floating-point values, so two balances that look the same
    // are not reported.
    if (!opening || !closing || format_uang(*opening) == format_uang(*closing))
        return {};
    return QStringLiteral("Opening balance %1 differs from the previous closing balance %2 by %3.")
        .arg(format_uang(*opening), format_uang(*closing), format_uang(std::fabs(*opening - *closing)));
}

QString continuityMark(const Period& period, const Period& previous)
{
    if (!period.start.isValid() || !previous.end.isValid())
        return {};
    // Counts the days strictly between the two periods. After an end on 31 January, a start on 1
    // February gives 0, on 3 February a gap of 2, and on 31 January -1, an overlap of one day.
    const qint64 between = previous.end.daysTo(period.start) - 1;
    if (between > 0)
        return QStringLiteral("Gap of %1 after the previous statement (ends %2).")
            .arg(days(between), dateText(previous.end));
    if (between < 0)
        return QStringLiteral("Overlap of %1 with the previous statement (ends %2).")
            .arg(days(-between), dateText(previous.end));
    return {};
}

QString reversedMark(const Period& period)
{
    // Equal dates pass: they form a period of one day.
    if (!period.start.isValid() || !period.end.isValid() || period.end >= period.start)
        return {};
    return QStringLiteral("End date %1 is %2 before the start date %3.")
        .arg(dateText(period.end), days(period.end.daysTo(period.start)), dateText(period.start));
}

QString periodText(const Period& period)
{
    return QStringLiteral("%1 to %2").arg(dateText(period.start), dateText(period.end));
}

QString outsideMark(const StatementFacts& statement)
{
    if (statement.outside == 0)
        return {};
    // Noun and verb follow the outside count, as in "1 transaction of 5 is dated" and "2
    // transactions of 5 are dated".
    return QStringLiteral("%1 of %2 %3 dated outside the period %4.")
        .arg(statement.outside == 1 ? QStringLiteral("1 transaction")
                                    : QStringLiteral("%1 transactions").arg(statement.outside),
             QString::number(statement.transactions), statement.outside == 1 ? QStringLiteral("is") : QStringLiteral("are"),
             periodText(statement.period));
}

} // namespace

bool datedOutside(const QDate& date, const Period& period)
{
    if (!date.isValid() || !period.start.isValid() || !period.end.isValid())
        return false;
    // The first and last day both belong to the period. If the end lies before the start, every
    // valid date is outside.
    return date < period.start || date > period.end;
}

StatementMarks checkStatement(const StatementFacts& statement, const StatementFacts* previous)
{
    StatementMarks marks;
    if (previous) {
        marks.openingBalance = balanceMark(statement, *previous);
        marks.startDate = continuityMark(statement.period, previous->period);
    }
    marks.endDate = reversedMark(statement.period);
    marks.transactions = outsideMark(statement);
    return marks;
}

QString transactionDateMark(const QDate& date, const Period& period)
{
    if (!datedOutside(date, period))
        return {};
    // In a reversed period a date can be both before the start and after the end; it is then
    // reported as before.
    if (date < period.start)
        return QStringLiteral("Dated %1 before its statement's period, %2.")
            .arg(days(date.daysTo(period.start)), periodText(period));
    return QStringLiteral("Dated %1 after its statement's period, %2.")
        .arg(days(period.end.daysTo(date)), periodText(period));
}

} // namespace tarvo
