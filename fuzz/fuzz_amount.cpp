// Amount texts: prosess_uang either gives a finite number or raises ConversionError; for every
// finite number, format_uang gives a text that prosess_uang reads back, and one more round
// changes nothing. Amounts a household meets (below 10^12) come back exactly. A number that is
// not finite has no text: format_uang raises ConversionError for it.
#include "db/Error.h"
#include "records/AmountText.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

void checkRoundTrip(double x)
{
    const QString first = tarvo::format_uang(x);
    const QString second = tarvo::format_uang(tarvo::prosess_uang(first));
    const QString third = tarvo::format_uang(tarvo::prosess_uang(second));
    if (second != third || (std::fabs(x) < 1e12 && first != second))
        std::abort();
}

void checkNoText(double x)
{
    try {
        tarvo::format_uang(x);
    } catch (const tarvo::ConversionError&) {
        return;
    }
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size >= sizeof(double)) {
        double x = 0;
        std::memcpy(&x, data, sizeof x);
        if (std::isfinite(x))
            checkRoundTrip(x);
        else
            checkNoText(x);
    }
    double parsed = 0;
    try {
        parsed = tarvo::prosess_uang(QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size)));
    } catch (const tarvo::ConversionError&) {
        return 0;
    }
    if (!std::isfinite(parsed))
        std::abort();
    checkRoundTrip(parsed);
    return 0;
}
