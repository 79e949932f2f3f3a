#include "CsvValues.h"

#include "db/Error.h"

#include <QStringList>

#include <charconv>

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
    // Blanks; false when there are none.
    bool takeBlanks()
    {
        const QChar* start = m_p;
        skipBlanks();
        return m_p != start;
    }
    // One of the separators of a date's numbers, or 0.
    char16_t takeSeparator()
    {
        for (const char16_t c : {u'/', u'.', u'-'})
            if (take(c))
                return c;
        return 0;
    }
    bool startsWithLetter() const { return m_p < m_end && m_p->isLetter(); }
    // The letters from here on.
    QString letters()
    {
        const QChar* start = m_p;
        while (m_p < m_end && m_p->isLetter())
            ++m_p;
        return QString(start, m_p - start);
    }
    // How many ASCII digits follow, without taking them.
    int digitRun() const
    {
        int n = 0;
        while (m_p + n < m_end && m_p[n].unicode() >= u'0' && m_p[n].unicode() <= u'9')
            ++n;
        return n;
    }
    // A number of exactly n ASCII digits; -1 when fewer follow (nothing is taken then).
    int fixed(int n)
    {
        if (digitRun() < n)
            return -1;
        int value = 0;
        for (int i = 0; i < n; ++i, ++m_p)
            value = value * 10 + (m_p->unicode() - u'0');
        return value;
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

} // namespace

// Beyond a double is no amount either. The digits convert as prosess_uang converts them.
std::optional<long double> amountOf(const QString& text, NumberStyle style)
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

namespace {

// The number of a month written as a word: English, German and Dutch names and their
// abbreviations, in any case, with or without a point after; 0 for any other word.
int monthNamed(const QString& word)
{
    static const QList<QStringList> names = [] {
        QList<QStringList> out;
        for (const char* month : {"jan january januar januari jän jänner", "feb february februar februari",
                                  "mar march mär märz mrz mrt maart", "apr april", "may mai mei", "jun june juni",
                                  "jul july juli", "aug august augustus", "sep sept september",
                                  "oct october okt oktober", "nov november", "dec december dez dezember"})
            out << QString::fromUtf8(month).split(u' ');
        return out;
    }();
    const QString w = word.toLower();
    for (int m = 0; m < 12; ++m)
        if (names[m].contains(w))
            return m + 1;
    return 0;
}

// A time of day after a date ("11:32", "11:32:41", "11:32:41.5", "2:05 PM", after a blank or a
// "T", with a "Z" behind) up to the end. The time says nothing about the day.
bool timeToEnd(Scan& s)
{
    if (!s.take(u'T') && !s.takeBlanks())
        return false;
    const auto upTo = [](int value, int most) { return value >= 0 && value <= most; };
    if (!upTo(s.number(2), 23) || !s.take(u':') || !upTo(s.fixed(2), 59))
        return false;
    if (s.take(u':') && !upTo(s.fixed(2), 60))
        return false;
    std::string fraction;
    if (s.take(u'.') && s.digits(fraction) == 0)
        return false;
    Scan meridiem = s;
    meridiem.skipBlanks();
    if (meridiem.startsWithLetter()) {
        const QString word = meridiem.letters().toLower();
        if (word == u"am" || word == u"pm")
            s = meridiem;
    }
    s.take(u'Z');
    return s.atEnd();
}

// A month written as a word ("Sep", "Sep."); -1 for another word.
int monthWord(Scan& s)
{
    const QString word = s.letters();
    s.take(u'.');
    const int m = monthNamed(word);
    return m > 0 ? m : -1;
}

struct DateParts {
    int year = -1;
    int month = -1;
    int day = -1;
};

// yyyy-MM-dd with "-", "." or "/" between, or yyyyMMdd.
bool yearFirst(Scan& s, DateParts& d)
{
    if (s.digitRun() == 8) {
        d.year = s.fixed(4);
        d.month = s.fixed(2);
        d.day = s.fixed(2);
        return true;
    }
    d.year = s.number(4);
    const char16_t separator = s.takeSeparator();
    d.month = s.number(2);
    if (!separator || !s.take(separator))
        return false;
    d.day = s.number(2);
    return true;
}

// "Sep 5, 2021", "Sep 05 2021", "Sep-05-2021".
bool monthWordFirst(Scan& s, DateParts& d)
{
    d.month = monthWord(s);
    const bool dash = s.take(u'-');
    s.skipBlanks();
    d.day = s.number(2);
    if (!(dash ? s.take(u'-') : (s.take(u','), s.takeBlanks())))
        return false;
    s.skipBlanks();
    d.year = s.number(4);
    return true;
}

// After the day: "Sep 2021", "-Sep-2021", ". Sep. 2021": a blank or one separator on each side
// of the month.
bool monthWordSecond(Scan& s, DateParts& d)
{
    const char16_t separator = s.takeSeparator();
    const bool blank = s.takeBlanks();
    if ((!separator && !blank) || !s.startsWithLetter())
        return false;
    d.month = monthWord(s);
    if (!(separator && !blank ? s.take(separator) : s.takeBlanks()))
        return false;
    d.year = s.number(4);
    return true;
}

// M/d/yyyy or d/M/yyyy with "/", "." or "-" between, or the day, a month word and the year.
bool numbersFirst(Scan& s, DateOrder order, DateParts& d)
{
    const int first = s.number(2);
    if (order == DateOrder::DayMonthYear) {
        Scan named = s;
        d.day = first;
        if (monthWordSecond(named, d)) {
            s = named;
            return true;
        }
    }
    const char16_t separator = s.takeSeparator();
    const int second = s.number(2);
    if (!separator || !s.take(separator))
        return false;
    d.year = s.number(4);
    d.day = order == DateOrder::MonthDayYear ? second : first;
    d.month = order == DateOrder::MonthDayYear ? first : second;
    return true;
}

// The date, or an invalid one when the text is no date in that order. Each order reads its
// numbers with one of "/", "." or "-" between them; the year first also as yyyyMMdd; a month
// written as a word stands where the order puts it ("05 Sep 2021", "Sep 5, 2021"); a time of
// day may follow.
QDate dateValue(const QString& text, DateOrder order)
{
    Scan s(text);
    DateParts d;
    const bool read = order == DateOrder::YearMonthDay ? yearFirst(s, d)
                    : s.startsWithLetter()             ? order == DateOrder::MonthDayYear && monthWordFirst(s, d)
                                                       : numbersFirst(s, order, d);
    if (!read || d.year < 1000 || d.month <= 0 || d.day <= 0 || !(s.atEnd() || timeToEnd(s)))
        return {};
    return QDate(d.year, d.month, d.day);
}

} // namespace

long double readAmount(const QString& text, NumberStyle style)
{
    const std::optional<long double> value = amountOf(text, style);
    if (!value)
        throw ConversionError(QStringLiteral("'%1' is not an amount").arg(text));
    return *value;
}

QDate dateFromText(const QString& text, DateOrder order)
{
    const QDate date = dateValue(text, order);
    if (!date.isValid())
        throw ConversionError(QStringLiteral("'%1' is not a date").arg(text));
    return date;
}

bool readsAsAmount(const QString& text)
{
    std::string plain;
    bool negative = false;
    return amountDigits(text, NumberStyle::DecimalPoint, plain, negative)
        || amountDigits(text, NumberStyle::DecimalComma, plain, negative);
}

bool readsAsDate(const QString& text)
{
    for (const DateOrder order : {DateOrder::MonthDayYear, DateOrder::DayMonthYear, DateOrder::YearMonthDay})
        if (dateValue(text, order).isValid())
            return true;
    return false;
}

namespace {

constexpr NumberStyle allStyles[] = {NumberStyle::DecimalPoint, NumberStyle::DecimalComma};
constexpr DateOrder allOrders[] = {DateOrder::MonthDayYear, DateOrder::DayMonthYear, DateOrder::YearMonthDay};

} // namespace

void FormatCheck::addAmount(const QString& text)
{
    if (Scan(text).atEnd())
        return;
    std::string plain;
    bool negative = false;
    for (size_t s = 0; s < std::size(allStyles); ++s)
        m_styles[s] = m_styles[s] && amountDigits(text, allStyles[s], plain, negative);
}

void FormatCheck::addDate(const QString& text)
{
    if (Scan(text).atEnd())
        return;
    for (size_t o = 0; o < std::size(allOrders); ++o)
        m_orders[o] = m_orders[o] && dateValue(text, allOrders[o]).isValid();
}

NumberStyle FormatCheck::numbers() const
{
    for (size_t s = 0; s < std::size(allStyles); ++s)
        if (m_styles[s])
            return allStyles[s];
    return NumberStyle::DecimalPoint;
}

QList<DateOrder> FormatCheck::dateOrders() const
{
    QList<DateOrder> orders;
    for (size_t o = 0; o < std::size(allOrders); ++o)
        if (m_orders[o])
            orders.append(allOrders[o]);
    return orders;
}

NumberStyle detectNumberStyle(const QStringList& amounts)
{
    FormatCheck check;
    for (const QString& a : amounts)
        check.addAmount(a);
    return check.numbers();
}

QList<DateOrder> possibleDateOrders(const QStringList& dates)
{
    FormatCheck check;
    for (const QString& d : dates)
        check.addDate(d);
    return check.dateOrders();
}

} // namespace tarvo
