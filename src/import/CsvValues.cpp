#include "CsvValues.h"

#include "db/Error.h"
#include "records/AmountText.h"

#include <QRegularExpression>

namespace tarvo {

namespace {

// Sign or parentheses, currency sign, integer part (plain or grouped by threes), fraction.
const QRegularExpression& amountPattern(NumberStyle style)
{
    static const auto build = [](const char* group, const char* point) {
        return QRegularExpression(
            QStringLiteral("^(?<open>\\()?(?<sign>[+-])?[$€£]?(?<int>[0-9]+|[0-9]{1,3}(?:%1[0-9]{3})+)?"
                           "(?:%2(?<frac>[0-9]*))?(?<close>\\))?$")
                .arg(QString::fromLatin1(group), QString::fromLatin1(point)));
    };
    static const QRegularExpression point = build(",", "\\.");
    static const QRegularExpression comma = build("\\.", ",");
    return style == NumberStyle::DecimalPoint ? point : comma;
}

[[noreturn]] void notAnAmount(const QString& text)
{
    throw ConversionError(QStringLiteral("'%1' is not an amount").arg(text));
}

} // namespace

long double readAmount(const QString& text, NumberStyle style)
{
    const QRegularExpressionMatch m = amountPattern(style).match(text.trimmed());
    if (!m.hasMatch())
        notAnAmount(text);
    const QString integer = m.captured(u"int");
    const QString fraction = m.captured(u"frac");
    const bool parenthesised = m.hasCaptured(u"open");
    if (parenthesised != m.hasCaptured(u"close") || (parenthesised && m.hasCaptured(u"sign"))
        || (integer.isEmpty() && fraction.isEmpty()))
        notAnAmount(text);
    const QString digits = integer.isEmpty() ? QStringLiteral("0") : integer;
    QString plain = QString(digits).remove(u',').remove(u'.');
    if (!fraction.isEmpty())
        plain += u'.' + fraction;
    const long double value = prosess_uang(plain);
    return parenthesised || m.captured(u"sign") == u"-" ? -value : value;
}

QDate readDate(const QString& text, DateOrder order)
{
    static const QRegularExpression dayMonth(QStringLiteral("^([0-9]{1,2})([/.-])([0-9]{1,2})\\2([0-9]{4})$"));
    static const QRegularExpression iso(QStringLiteral("^([0-9]{4})-([0-9]{1,2})-([0-9]{1,2})$"));
    const QString t = text.trimmed();
    QDate date;
    if (order == DateOrder::YearMonthDay) {
        const QRegularExpressionMatch m = iso.match(t);
        if (m.hasMatch())
            date = QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    } else {
        const QRegularExpressionMatch m = dayMonth.match(t);
        if (m.hasMatch()) {
            const int first = m.captured(1).toInt();
            const int second = m.captured(3).toInt();
            const int year = m.captured(4).toInt();
            date = order == DateOrder::MonthDayYear ? QDate(year, first, second) : QDate(year, second, first);
        }
    }
    if (!date.isValid())
        throw ConversionError(QStringLiteral("'%1' is not a date").arg(text));
    return date;
}

NumberStyle detectNumberStyle(const QStringList& amounts)
{
    for (const NumberStyle style : {NumberStyle::DecimalPoint, NumberStyle::DecimalComma}) {
        try {
            for (const QString& a : amounts)
                if (!a.trimmed().isEmpty())
                    readAmount(a, style);
            return style;
        } catch (const ConversionError&) {
        }
    }
    return NumberStyle::DecimalPoint;
}

QList<DateOrder> possibleDateOrders(const QStringList& dates)
{
    QList<DateOrder> orders;
    for (const DateOrder order : {DateOrder::MonthDayYear, DateOrder::DayMonthYear, DateOrder::YearMonthDay}) {
        try {
            for (const QString& d : dates)
                if (!d.trimmed().isEmpty())
                    readDate(d, order);
            orders.append(order);
        } catch (const ConversionError&) {
        }
    }
    return orders;
}

} // namespace tarvo
