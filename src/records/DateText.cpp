#include "DateText.h"

#include "db/Error.h"

namespace tarvo {

QString dateText(const QDate& date)
{
    // Written by hand for four-digit years: Qt's formatter reads its format text on every call,
    // which costs microseconds when every line of a statement file is converted.
    int year = 0;
    int month = 0;
    int day = 0;
    date.getDate(&year, &month, &day);
    if (year < 1000 || year > 9999)
        return date.toString(QStringLiteral("MM/dd/yyyy"));
    const char16_t text[10] = {char16_t(u'0' + month / 10), char16_t(u'0' + month % 10), u'/',
                               char16_t(u'0' + day / 10),   char16_t(u'0' + day % 10),   u'/',
                               char16_t(u'0' + year / 1000), char16_t(u'0' + year / 100 % 10),
                               char16_t(u'0' + year / 10 % 10), char16_t(u'0' + year % 10)};
    return QString(reinterpret_cast<const QChar*>(text), 10);
}

namespace {

char16_t unit(QChar c)
{
    return c.unicode();
}
char16_t unit(char c)
{
    return uchar(c); // a byte of UTF-8: any byte of a non-ASCII character is above the digits
}

template <typename Text>
qsizetype slashAfter(const Text& text, qsizetype from)
{
    for (qsizetype i = from; i < text.size(); ++i)
        if (unit(text[i]) == u'/')
            return i;
    return -1;
}

// Reads the digits text[from..to) as a number; -1 unless they are 1 to 4 ASCII digits.
template <typename Text>
int digits(const Text& text, qsizetype from, qsizetype to)
{
    if (to <= from || to - from > 4)
        return -1;
    int value = 0;
    for (qsizetype i = from; i < to; ++i) {
        const char16_t c = unit(text[i]);
        if (c < u'0' || c > u'9')
            return -1;
        value = value * 10 + (c - u'0');
    }
    return value;
}

// "M/d/yyyy" with one- or two-digit month and day and a four-digit year, read without Qt's
// general date parser, which costs microseconds a call; invalid for any other shape.
template <typename Text>
QDate readPlainDate(const Text& text)
{
    const qsizetype first = slashAfter(text, 0);
    const qsizetype second = first < 0 ? -1 : slashAfter(text, first + 1);
    if (first < 1 || first > 2 || second - first < 2 || second - first > 3 || text.size() - second != 5)
        return {};
    const int month = digits(text, 0, first);
    const int day = digits(text, first + 1, second);
    const int year = digits(text, second + 1, text.size());
    if (month < 0 || day < 0 || year < 0)
        return {};
    return QDate(year, month, day);
}

} // namespace

QDate dateOrInvalid(const QString& text)
{
    const QDate plain = readPlainDate(QStringView(text));
    return plain.isValid() ? plain : QDate::fromString(text, QStringLiteral("M/d/yyyy"));
}

QDate dateOrInvalid(QUtf8StringView text)
{
    const QDate plain = readPlainDate(QByteArrayView(text.data(), text.size()));
    return plain.isValid() ? plain : dateOrInvalid(text.toString());
}

QDate dateFromText(const QString& text)
{
    const QDate date = dateOrInvalid(text);
    if (!date.isValid())
        throw ConversionError(QStringLiteral("'%1' is not a valid date").arg(text));
    return date;
}

QString yearText(const QDate& date)
{
    return QString::number(date.year());
}

} // namespace tarvo
