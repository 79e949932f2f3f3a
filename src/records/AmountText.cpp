#include "AmountText.h"

#include "db/Error.h"

#include <charconv>
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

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
    const auto res = (long double)narrow == absolute
                         ? std::to_chars(buf, buf + sizeof buf, narrow, std::chars_format::scientific, 17)
                         : std::to_chars(buf, buf + sizeof buf, absolute, std::chars_format::scientific, 17);
    const std::string sci(buf, res.ptr);
    const auto ePos = sci.find('e');
    const std::string digits = sci.substr(0, 1) + sci.substr(2, ePos - 2); // 18 digits
    const int exp10 = std::stoi(sci.substr(ePos + 1));                     // value = d.ddd × 10^exp10

    return amountFromDigits(digits, exp10, value < 0);
}

QString amountFromDigits(const std::string& digits, int exp10, bool negative)
{
    // Place the digits on a fixed grid: integer digits, then exactly three decimals (the third
    // one decides the rounding of the cents).
    std::string intPart, decimals;
    const int intCount = exp10 + 1;
    if (intCount > 0) {
        if (int(digits.size()) <= intCount) {
            intPart = digits + std::string(size_t(intCount) - digits.size(), '0');
        } else {
            intPart = digits.substr(0, size_t(intCount));
            decimals = digits.substr(size_t(intCount));
        }
    } else {
        intPart = "0";
        decimals = std::string(size_t(-intCount), '0') + digits;
    }
    decimals.resize(std::max<size_t>(decimals.size(), 3), '0');
    const bool roundUp = decimals[2] >= '5';
    std::string cents = intPart + decimals.substr(0, 2);
    if (roundUp) {
        int k = int(cents.size()) - 1;
        while (k >= 0 && cents[size_t(k)] == '9')
            cents[size_t(k--)] = '0';
        if (k < 0)
            cents.insert(cents.begin(), '1');
        else
            ++cents[size_t(k)];
    }
    std::string whole = cents.substr(0, cents.size() - 2);
    const std::string fraction = cents.substr(cents.size() - 2);
    whole.erase(0, std::min(whole.find_first_not_of('0'), whole.size()));
    if (whole.empty() && fraction == "00")
        return QStringLiteral("0.00");
    if (whole.empty())
        whole.push_back('0'); // an assignment here trips GCC 12's -Wrestrict at -O3

    std::string grouped;
    for (size_t k = 0; k < whole.size(); ++k) {
        if (k > 0 && (whole.size() - k) % 3 == 0)
            grouped.push_back(',');
        grouped.push_back(whole[k]);
    }
    return QString::fromLatin1((negative ? "-" : "") + grouped + "." + fraction);
}

} // namespace tarvo
