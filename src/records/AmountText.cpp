#include "AmountText.h"

#include "db/Error.h"

#include <charconv>
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>

namespace tarvo {

namespace {

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

[[noreturn]] void notANumber(const QString& normalised)
{
    throw ConversionError(QStringLiteral("'%1' is not a valid floating point value").arg(normalised));
}

QString normalise(const QString& text)
{
    QString out;
    out.reserve(text.size());
    bool pointSeen = false;
    for (QChar c : text) {
        if (c == u',')
            continue;
        if (c == u'.') {
            if (pointSeen)
                continue;
            pointSeen = true;
        }
        out.append(c);
    }
    return out;
}

// Count of significant integer digits minus leading zeros of the fraction: tells an overflow
// from an underflow when the converter reports a value out of range.
long long magnitude(const std::string& intDigits, const std::string& fracDigits, long long exponent)
{
    const auto firstNonZero = intDigits.find_first_not_of('0');
    if (firstNonZero != std::string::npos)
        return exponent + (long long)(intDigits.size() - firstNonZero);
    const auto fracNonZero = fracDigits.find_first_not_of('0');
    if (fracNonZero == std::string::npos)
        return std::numeric_limits<long long>::min();
    return exponent - (long long)fracNonZero;
}

} // namespace

double prosess_uang(const QString& text)
{
    const QString s = normalise(text);
    qsizetype i = 0;
    const qsizetype n = s.size();
    while (i < n && s[i] == u' ')
        ++i;
    bool negative = false;
    if (i < n && (s[i] == u'+' || s[i] == u'-'))
        negative = s[i++] == u'-';

    std::string intDigits, fracDigits;
    while (i < n && isDigit(s[i]))
        intDigits.push_back(char(s[i++].unicode()));
    bool point = false;
    if (i < n && s[i] == u'.') {
        point = true;
        ++i;
        while (i < n && isDigit(s[i]))
            fracDigits.push_back(char(s[i++].unicode()));
    }
    if (intDigits.empty() && fracDigits.empty() && !point)
        notANumber(s);

    long long exponent = 0;
    if (i < n && (s[i] == u'e' || s[i] == u'E')) {
        ++i;
        bool negativeExponent = false;
        if (i < n && (s[i] == u'+' || s[i] == u'-'))
            negativeExponent = s[i++] == u'-';
        // Past this bound every mantissa of this text overflows (or underflows) alike, so a
        // larger exponent is capped at it: its value decides, not how many digits spell it.
        const long long bound = (long long)(intDigits.size() + fracDigits.size()) + 400;
        const qsizetype digitsStart = i;
        for (; i < n && isDigit(s[i]); ++i)
            exponent = std::min(bound, exponent * 10 + (s[i].unicode() - u'0'));
        if (i == digitsStart)
            notANumber(s);
        if (negativeExponent)
            exponent = -exponent;
    }
    while (i < n && s[i] == u' ')
        ++i;
    if (i != n)
        notANumber(s);

    std::string plain = intDigits.empty() ? std::string("0") : intDigits;
    // Appended piece by piece: g++ 12 at -O3 warns (wrongly, -Wrestrict) about "e" + string.
    if (!fracDigits.empty())
        plain.append(1, '.').append(fracDigits);
    plain.append(1, 'e').append(std::to_string(exponent));

    double value = 0;
    const auto [end, ec] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    if (ec == std::errc::result_out_of_range) {
        if (magnitude(intDigits, fracDigits, exponent) > 0)
            notANumber(s);
        value = 0; // too small for a double: it is zero as money
    } else if (ec != std::errc() || end != plain.data() + plain.size()) {
        notANumber(s);
    }
    return negative ? -value : value;
}

QString format_uang(long double value)
{
    // A sum beyond the range of a number has no amount text.
    if (std::isnan(value))
        notANumber(QStringLiteral("NAN"));
    if (std::isinf(value))
        notANumber(value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF"));

    // 18 significant digits: d.ddddddddddddddddde±x
    // A value that a double holds exactly (every amount read from a text) goes through the
    // double conversion: the same digits, without the printf that long double takes.
    char buf[64];
    const long double absolute = std::fabs(value);
    const double narrow = double(absolute);
    const char* const end = (long double)narrow == absolute
                                ? std::to_chars(buf, buf + sizeof buf, narrow, std::chars_format::scientific, 17).ptr
                                : std::to_chars(buf, buf + sizeof buf, absolute, std::chars_format::scientific, 17).ptr;
    // The point goes: its place is kept by the exponent.
    char digits[18];
    digits[0] = buf[0];
    std::copy(buf + 2, buf + 19, digits + 1);
    const char* exponent = buf + 20; // behind the 'e'
    const bool negativeExponent = *exponent == '-';
    int exp10 = 0;
    std::from_chars(exponent + 1, end, exp10);
    return amountFromDigits(std::string_view(digits, sizeof digits), negativeExponent ? -exp10 : exp10, value < 0);
}

QString amountFromDigits(std::string_view digits, int exp10, bool negative)
{
    // The digit of 10^power in the value; zeros before and after the significant digits.
    const auto digitOf = [&](int power) {
        const int index = exp10 - power;
        return index >= 0 && index < int(digits.size()) ? digits[size_t(index)] : '0';
    };
    // The value in cents: its integer digits (at least one) and two decimals; the third
    // decimal decides the rounding.
    const int top = std::max(exp10, 0);
    std::string cents(size_t(top + 3), '0');
    for (int power = top; power >= -2; --power)
        cents[size_t(top - power)] = digitOf(power);
    if (digitOf(-3) >= '5') {
        int k = int(cents.size()) - 1;
        while (k >= 0 && cents[size_t(k)] == '9')
            cents[size_t(k--)] = '0';
        if (k < 0)
            cents.insert(cents.begin(), '1');
        else
            ++cents[size_t(k)];
    }
    const std::string_view all(cents);
    std::string_view whole = all.substr(0, all.size() - 2);
    const std::string_view fraction = all.substr(all.size() - 2);
    whole.remove_prefix(std::min(whole.find_first_not_of('0'), whole.size()));
    if (whole.empty() && fraction == "00")
        return QStringLiteral("0.00");
    if (whole.empty())
        whole = "0";

    const qsizetype commas = qsizetype(whole.size() - 1) / 3;
    QString text(qsizetype(negative) + qsizetype(whole.size()) + commas + 3, Qt::Uninitialized);
    QChar* out = text.data();
    if (negative)
        *out++ = u'-';
    for (size_t k = 0; k < whole.size(); ++k) {
        if (k > 0 && (whole.size() - k) % 3 == 0)
            *out++ = u',';
        *out++ = QLatin1Char(whole[k]);
    }
    *out++ = u'.';
    *out++ = QLatin1Char(fraction[0]);
    *out = QLatin1Char(fraction[1]);
    return text;
}

} // namespace tarvo
