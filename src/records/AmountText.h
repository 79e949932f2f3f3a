#pragma once

#include <QString>
#include <string_view>

namespace tarvo {

// An amount text ("1,000.00") as a number. Commas are dropped, only the first "." is kept, and
// what is left must be a plain decimal number (optional blanks around it, an optional sign and
// exponent). The empty text, "-", "inf", "nan", hex and values beyond a double are errors:
// ConversionError "'<normalised text>' is not a valid floating point value".
double prosess_uang(const QString& text);

// A number as amount text: rounded to cents half away from zero on its 18-significant-digit
// decimal expansion, "," between thousands, "0.00" for anything that rounds to zero. A value
// that is not finite (a sum beyond the range of a double) is ConversionError
// "'INF' is not a valid floating point value" ("-INF", "NAN" alike), never a text.
QString format_uang(long double value);

// The amount text of (negative ? -1 : 1) × d.ddd… × 10^exp10, given the 18 significant digits
// d…: what format_uang does once it has the digits of its value.
QString amountFromDigits(std::string_view digits, int exp10, bool negative);

} // namespace tarvo
