/*
 * Compares the facts of a statement with its own period and with the statement before it, and
 * words each mismatch as a sentence. checkStatement asks one helper per cell, and a helper returns
 * an empty text when there is nothing to report or nothing to compare. The count of transactions
 * outside the period arrives ready made; datedOutside is the test for a single date, and
 * transactionDateMark builds its sentence on it.
 */
#include "StatementChecks.h"

#include "RecordTexts.h"
#include "db/Error.h"
#include "records/AmountText.h"
#include "records/DateText.h"

#include <cmath>
#include <optional>

namespace tarvo {

namespace {

QString days(qint64 n)
{
    return n == 1 ? QStringLiteral("1 day") : QStringLiteral("%1 days").arg(n);
}

// An amount text as the list writes it, rounded to the cent; nothing when it does not read.
std::optional<QString> shownAmount(const QString& text)
{
    // A closing balance that could not be worked out arrives empty and ends here, without the cost
    // of an exception.
    if (text.isEmpty())
        return std::nullopt;
    try {
        return format_uang(prosess_uang(text));
    } catch (const ConversionError&) {
        return std::nullopt; // the list reports it; there is nothing to compare
    }
}

// The written texts are compared, not the numbers, so amounts that round to the same cent count as
// equal.
QString balanceMark(const StatementFacts& statement, const StatementFacts& previous)
{
    const std::optional<QString> opening = shownAmount(statement.opening);
    // The listed closing balance is already written this way: most statements end here.
    if (!opening || *opening == previous.closing)
        return {};
    const std::optional<QString> closing = shownAmount(previous.closing);
    if (!closing || *opening == *closing)
        return {};
    // Taken from the rounded texts, so the three amounts in the sentence agree: opening 120.00
    // against closing 100.50 gives 19.50. fabs drops the sign, since either balance may be the
    // larger.
    const long double difference = std::fabs((long double)prosess_uang(*opening) - prosess_uang(*closing));
    return QStringLiteral("Opening balance %1 differs from the previous closing balance %2 by %3.")
        .arg(*opening, *closing, format_uang(difference));
}

QString continuityMark(const QDate& start, const QDate& previousEnd)
{
    if (!start.isValid() || !previousEnd.isValid())
        return {};
    // Counts the days lying between the two statements. After an end on 31 January, a start on 1
    // February gives 0, one on 4 February gives 3, a gap, and one on 30 January gives -2, an
    // overlap of the 30th and 31st.
    const qint64 between = previousEnd.daysTo(start) - 1;
    if (between > 0)
        return QStringLiteral("Gap of %1 after the previous statement (ends %2).")
            .arg(days(between), dateText(previousEnd));
    if (between < 0)
        return QStringLiteral("Overlap of %1 with the previous statement (ends %2).")
            .arg(days(-between), dateText(previousEnd));
    return {};
}

QString reversedMark(const QDate& start, const QDate& end)
{
    // An end equal to the start passes, as a period of one day.
    if (!start.isValid() || !end.isValid() || end >= start)
        return {};
    return QStringLiteral("End date %1 is %2 before the start date %3.")
        .arg(dateText(end), days(end.daysTo(start)), dateText(start));
}

QString periodOf(const QDate& start, const QDate& end)
{
    return periodText(dateText(start), dateText(end));
}

QString outsideMark(const StatementFacts& statement)
{
    if (statement.outside == 0)
        return {};
    // One of twelve reads "1 transaction of 12 is dated outside the period", so both the noun and
    // the verb follow the count outside, not the total.
    return QStringLiteral("%1 of %2 %3 dated outside the period %4.")
        .arg(statement.outside == 1 ? QStringLiteral("1 transaction")
                                    : QStringLiteral("%1 transactions").arg(statement.outside),
             QString::number(statement.transactions), statement.outside == 1 ? QStringLiteral("is") : QStringLiteral("are"),
             periodOf(statement.start, statement.end));
}

} // namespace

bool datedOutside(const QDate& date, const QDate& start, const QDate& end)
{
    if (!date.isValid() || !start.isValid() || !end.isValid())
        return false;
    // Both end days belong to the period. When the end lies before the start, every date counts as
    // outside.
    return date < start || date > end;
}

StatementMarks checkStatement(const StatementFacts& statement, const StatementFacts* previous)
{
    StatementMarks marks;
    if (previous) {
        marks.openingBalance = balanceMark(statement, *previous);
        marks.startDate = continuityMark(statement.start, previous->end);
    }
    marks.endDate = reversedMark(statement.start, statement.end);
    marks.transactions = outsideMark(statement);
    return marks;
}

QString transactionDateMark(const QDate& date, const QDate& start, const QDate& end)
{
    if (!datedOutside(date, start, end))
        return {};
    // In a reversed period a date can be both before the start and after the end; the start is
    // tested first, so it is reported as before.
    if (date < start)
        return QStringLiteral("Dated %1 before its statement's period, %2.")
            .arg(days(date.daysTo(start)), periodOf(start, end));
    return QStringLiteral("Dated %1 after its statement's period, %2.").arg(days(end.daysTo(date)), periodOf(start, end));
}

} // namespace tarvo
