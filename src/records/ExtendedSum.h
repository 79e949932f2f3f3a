#pragma once

#include <QString>

namespace tarvo {

// The amount text of (a + b) - c computed in the x87 extended format: each step rounded to the
// nearest value of a 64-bit significand (ties to even), with no limit on the exponent, and the
// result formatted from its exact value. The arithmetic is done on integers, so the text is the
// same whatever long double is on the compiler (80 bits with GCC and Clang on x86, plain double
// with MSVC). A non-finite operand is the ConversionError of format_uang.
QString extendedSumText(double a, double b, double c);

} // namespace tarvo
