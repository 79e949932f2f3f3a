#include "CsvValues.h"

#include "db/Error.h"

#include <charconv>
#include <optional>

namespace tarvo {

namespace {

// Reads text as a scanner: one character at a time from the front, blanks at both ends dropped.
class Scan {
public:
    explicit Scan(const QString& text) : m_p(text.constData()), m_end(m_p + text.size())
    {
        skipBlanks();
        while (m_end > m_p && m_end[-1].isSpace())
            --m_end;
    }
    bool atEnd() const { return m_p == m_end; }
    bool take(char16_t c)
    {
        if (m_p < m_end && m_p->unicode() == c) {
            ++m_p;
            return true;
        }
        return false;
    }
    bool takeAnyOf(std::u16string_view set)
    {
        return m_p < m_end && set.find(m_p->unicode()) != std::u16string_view::npos && (++m_p, true);
    }
    void skipBlanks()
    {
        while (m_p < m_end && m_p->isSpace())
            ++m_p;
    }
    // One of set behind blanks; nothing is taken when none of set follows them.
    bool takeAnyOfAfterBlanks(std::u16string_view set)
    {
        Scan ahead = *this;
        ahead.skipBlanks();
        if (!ahead.takeAnyOf(set))
            return false;
        *this = ahead;
        return true;
    }
    // ASCII digits onto out; how many.
    int digits(std::string& out)
    {
        int n = 0;
        while (m_p < m_end && m_p->unicode() >= u'0' && m_p->unicode() <= u'9') {
            out.push_back(char(m_p->unicode()));
            ++m_p;
            ++n;
        }
        return n;
    }
    // A number of one or more ASCII digits, at most maxDigits; -1 otherwise.
    int number(int maxDigits)
    {
        int value = 0;
        int n = 0;
        for (; m_p < m_end && m_p->unicode() >= u'0' && m_p->unicode() <= u'9'; ++m_p, ++n)
            value = n < maxDigits ? value * 10 + (m_p->unicode() - u'0') : value;
        return n < 1 || n > maxDigits ? -1 : value;
    }

private:
    const QChar* m_p;
    const QChar* m_end;
};

// Splits an amount into its sign and plain digits ("1234.5"); false when the text is no amount.
bool amountDigits(const QString& text, NumberStyle style, std::string& plain, bool& negative)
{
    const char16_t group = style == NumberStyle::DecimalPoint ? u',' : u'.';
    const char16_t point = style == NumberStyle::DecimalPoint ? u'.' : u',';
    Scan s(text);
    const bool parenthesised = s.take(u'(');
    const bool minus = s.take(u'-');
    if (parenthesised && (minus || s.take(u'+')))
        return false;
    if (!minus && !parenthesised)
        s.take(u'+');
    // A currency sign stands before the number ("-$5.00", "€ 3,10") or after it ("12,50 €").
    constexpr std::u16string_view currencySigns = u"$€£";
    const bool currencyFirst = s.takeAnyOf(currencySigns);
    if (currencyFirst)
        s.skipBlanks();
    plain.clear();
    const int lead = s.digits(plain);
    if (lead >= 1 && lead <= 3 && s.take(group)) {
        do {
            if (s.digits(plain) != 3)
                return false;
        } while (s.take(group));
    }
    int fraction = 0;
    if (s.take(point)) {
        plain.push_back('.');
        fraction = s.digits(plain);
    }
    if (!currencyFirst)
        s.takeAnyOfAfterBlanks(currencySigns);
    if ((lead == 0 && fraction == 0) || parenthesised != s.take(u')') || !s.atEnd())
        return false;
    negative = minus || parenthesised;
    return true;
}

// The amount, or nothing when the text is no amount or beyond a double. The digits convert as
// prosess_uang converts them.
std::optional<long double> amountValue(const QString& text, NumberStyle style)
{
    std::string plain;
    bool negative = false;
    if (!amountDigits(text, style, plain, negative))
        return {};
    double value = 0;
    const auto [end, ec] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    if (ec != std::errc() || end != plain.data() + plain.size())
        return {};
    return negative ? -value : value;
}

// The date, or an invalid one when the text is no date in that order.
QDate dateValue(const QString& text, DateOrder order)
{
    Scan s(text);
    if (order == DateOrder::YearMonthDay) {
        const int year = s.number(4);
        const bool dash = s.take(u'-');
        const int month = s.number(2);
        const bool dash2 = s.take(u'-');
        const int day = s.number(2);
        return year >= 1000 && dash && dash2 && s.atEnd() && month > 0 && day > 0 ? QDate(year, month, day) : QDate();
    }
    const int first = s.number(2);
    char16_t separator = 0;
    for (const char16_t c : {u'/', u'.', u'-'})
        if (!separator && s.take(c))
            separator = c;
    const int second = s.number(2);
    const bool again = separator && s.take(separator);
    const int year = s.number(4);
    if (first <= 0 || second <= 0 || !again || year < 1000 || !s.atEnd())
        return {};
    return order == DateOrder::MonthDayYear ? QDate(year, first, second) : QDate(year, second, first);
}

} // namespace

long double readAmount(const QString& text, NumberStyle style)
{
    const std::optional<long double> value = amountValue(text, style);
    if (!value)
        throw ConversionError(QStringLiteral("'%1' is not an amount").arg(text));
    return *value;
}

QDate readDate(const QString& text, DateOrder order)
{
    const QDate date = dateValue(text, order);
    if (!date.isValid())
        throw ConversionError(QStringLiteral("'%1' is not a date").arg(text));
    return date;
}

NumberStyle detectNumberStyle(const QStringList& amounts)
{
    for (const NumberStyle style : {NumberStyle::DecimalPoint, NumberStyle::DecimalComma}) {
        bool all = true;
        std::string plain;
        bool negative = false;
        for (const QString& a : amounts)
            all = all && (Scan(a).atEnd() || amountDigits(a, style, plain, negative));
        if (all)
            return style;
    }
    return NumberStyle::DecimalPoint;
}

QList<DateOrder> possibleDateOrders(const QStringList& dates)
{
    QList<DateOrder> orders;
    for (const DateOrder order : {DateOrder::MonthDayYear, DateOrder::DayMonthYear, DateOrder::YearMonthDay}) {
        bool all = true;
        for (const QString& d : dates)
            all = all && (Scan(d).atEnd() || dateValue(d, order).isValid());
        if (all)
            orders.append(order);
    }
    return orders;
}

} // namespace tarvo
