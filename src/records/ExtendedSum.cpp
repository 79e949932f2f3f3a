/*
 * Works out (a + b) - c with integers and passes 18 decimal digits to amountFromDigits. Each
 * double is split exactly into a sign, a magnitude and a power of two; sums are formed without
 * loss and then rounded to 64 bits, once after a + b and once after c is taken off. Decimal digits
 * are made only from the last of these values. The big-number helpers depend on the top limb being
 * non-zero, because lengths and comparisons are read from the limb count.
 */
#include "ExtendedSum.h"

#include "AmountText.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace tarvo {

namespace {

// An unsigned integer of any size, little-endian 32-bit limbs, no leading zero limbs.
struct Natural {
    std::vector<std::uint32_t> limbs;

    // Zero gets no limbs at all, which is the form isZero tests for.
    explicit Natural(std::uint64_t v = 0)
    {
        for (; v; v >>= 32)
            limbs.push_back(std::uint32_t(v));
    }
    bool isZero() const { return limbs.empty(); }
    // Limbs below the top one count 32 bits each: 2^32 is held as {0, 1} and gives 1 * 32 + 1 =
    // 33.
    int bitLength() const
    {
        if (limbs.empty())
            return 0;
        int top = 0;
        for (std::uint32_t t = limbs.back(); t; t >>= 1)
            ++top;
        return int(limbs.size() - 1) * 32 + top;
    }
    bool bit(int i) const
    {
        const size_t limb = size_t(i / 32);
        return limb < limbs.size() && (limbs[limb] >> (i % 32) & 1u);
    }
    bool anyBitBelow(int n) const
    {
        for (int i = 0; i < n; ++i)
            if (bit(i))
                return true;
        return false;
    }
    void trim()
    {
        while (!limbs.empty() && limbs.back() == 0)
            limbs.pop_back();
    }
    void shiftLeft(int n)
    {
        if (isZero() || n == 0)
            return;
        const int words = n / 32, bits = n % 32;
        // The extra limb takes the bits pushed out of the top one; trim drops it again when it
        // stays zero. A shift by 37 moves one whole limb and 5 bits.
        std::vector<std::uint32_t> out(limbs.size() + size_t(words) + 1, 0);
        for (size_t i = 0; i < limbs.size(); ++i) {
            const std::uint64_t v = std::uint64_t(limbs[i]) << bits;
            out[i + size_t(words)] |= std::uint32_t(v);
            out[i + size_t(words) + 1] |= std::uint32_t(v >> 32);
        }
        limbs = std::move(out);
        trim();
    }
    // The low bits are dropped without rounding, so round has to inspect them before it shifts.
    void shiftRight(int n)
    {
        const size_t words = size_t(n / 32);
        const int bits = n % 32;
        if (words >= limbs.size()) {
            limbs.clear();
            return;
        }
        std::vector<std::uint32_t> out(limbs.size() - words, 0);
        for (size_t i = 0; i < out.size(); ++i) {
            std::uint64_t v = limbs[i + words];
            if (i + words + 1 < limbs.size())
                v |= std::uint64_t(limbs[i + words + 1]) << 32;
            out[i] = std::uint32_t(v >> bits);
        }
        limbs = std::move(out);
        trim();
    }
    void add(const Natural& o)
    {
        // One limb more than the longer operand leaves room for the last carry.
        limbs.resize(std::max(limbs.size(), o.limbs.size()) + 1, 0);
        std::uint64_t carry = 0;
        for (size_t i = 0; i < limbs.size(); ++i) {
            carry += std::uint64_t(limbs[i]) + (i < o.limbs.size() ? o.limbs[i] : 0u);
            limbs[i] = std::uint32_t(carry);
            carry >>= 32;
        }
        trim();
    }
    // *this - o, where o <= *this.
    void subtract(const Natural& o)
    {
        std::int64_t borrow = 0;
        for (size_t i = 0; i < limbs.size(); ++i) {
            std::int64_t v = std::int64_t(limbs[i]) - borrow - (i < o.limbs.size() ? std::int64_t(o.limbs[i]) : 0);
            borrow = v < 0;
            // Adding 2^32 back turns a negative digit into a borrow: 0 - 1 leaves 0xFFFFFFFF here
            // and takes 1 from the next limb.
            limbs[i] = std::uint32_t(v + (borrow << 32));
        }
        trim();
    }
    // Limb times m plus carry fits in 64 bits. There is no trim, so m must not be zero.
    void multiply(std::uint32_t m)
    {
        std::uint64_t carry = 0;
        for (std::uint32_t& limb : limbs) {
            carry += std::uint64_t(limb) * m;
            limb = std::uint32_t(carry);
            carry >>= 32;
        }
        if (carry)
            limbs.push_back(std::uint32_t(carry));
    }
    // Divides by d and returns the remainder.
    std::uint32_t divide(std::uint32_t d)
    {
        std::uint64_t rest = 0;
        // Going down from the top limb keeps rest below d, so each quotient fits in one limb. d
        // must not be zero.
        for (size_t i = limbs.size(); i-- > 0;) {
            rest = rest << 32 | limbs[i];
            limbs[i] = std::uint32_t(rest / d);
            rest %= d;
        }
        trim();
        return std::uint32_t(rest);
    }
    std::string decimal() const
    {
        if (isZero())
            return "0";
        Natural n = *this;
        std::string out;
        while (!n.isZero()) {
            // Each division yields nine digits, lowest first, so the text is built backwards.
            // 1234567890 gives 234567890 and then 1, whose eight padding zeros are stripped before
            // the reversal.
            std::uint32_t chunk = n.divide(1000000000u);
            for (int k = 0; k < 9; ++k, chunk /= 10)
                out.push_back(char('0' + chunk % 10));
        }
        while (out.size() > 1 && out.back() == '0')
            out.pop_back();
        std::reverse(out.begin(), out.end());
        return out;
    }
};

int compare(const Natural& a, const Natural& b)
{
    if (a.limbs.size() != b.limbs.size())
        return a.limbs.size() < b.limbs.size() ? -1 : 1;
    for (size_t i = a.limbs.size(); i-- > 0;)
        if (a.limbs[i] != b.limbs[i])
            return a.limbs[i] < b.limbs[i] ? -1 : 1;
    return 0;
}

// A binary number: (-1)^negative × magnitude × 2^exponent.
struct Binary {
    bool negative = false;
    Natural magnitude;
    int exponent = 0;

    // A double has at most 53 significant bits, so m × 2^53 is a whole number and nothing is lost:
    // 1.0 = 0.5 × 2^1 becomes 2^52 × 2^-52. v must be finite.
    static Binary of(double v)
    {
        int e = 0;
        const double m = std::frexp(std::fabs(v), &e); // |v| = m × 2^e, m in [0.5, 1)
        return {std::signbit(v), Natural(std::uint64_t(std::ldexp(m, 53))), e - 53};
    }

    // Rounds to a significand of `bits` bits, to nearest, ties to even.
    void round(int bits)
    {
        const int excess = magnitude.bitLength() - bits;
        if (excess <= 0)
            return;
        // Both tests need the bits that the shift below discards. Rounding to 2 bits, 1011b goes
        // up to 11b; the tie 1010b stays at the even 10b; the tie 1110b goes up to 100b, which is
        // then halved to 10b with the exponent one higher.
        const bool half = magnitude.bit(excess - 1);
        const bool below = magnitude.anyBitBelow(excess - 1);
        magnitude.shiftRight(excess);
        exponent += excess;
        if (half && (below || magnitude.bit(0)))
            magnitude.add(Natural(1));
        if (magnitude.bitLength() > bits) { // carried into 2^bits: exact when halved
            magnitude.shiftRight(1);
            ++exponent;
        }
    }
};

Binary exactSum(Binary a, Binary b)
{
    // Taking the lower exponent means both shifts go left and lose no bits: 3 × 2^2 + 1 × 2^0
    // becomes 12 + 1.
    const int common = std::min(a.exponent, b.exponent);
    a.magnitude.shiftLeft(a.exponent - common);
    b.magnitude.shiftLeft(b.exponent - common);
    Binary sum{a.negative, a.magnitude, common};
    // With unlike signs the smaller magnitude is taken from the larger, as subtract requires, and
    // the larger one gives the sign.
    if (a.negative == b.negative) {
        sum.magnitude.add(b.magnitude);
    } else if (compare(a.magnitude, b.magnitude) >= 0) {
        sum.magnitude.subtract(b.magnitude);
    } else {
        sum = {b.negative, b.magnitude, common};
        sum.magnitude.subtract(a.magnitude);
    }
    if (sum.magnitude.isZero())
        sum.negative = false; // x - x is +0 when rounding to nearest
    return sum;
}

// The 18 significant digits of |v| rounded to nearest (ties to even), and the power of ten of
// the first one.
std::string significantDigits(Binary v, int& exp10)
{
    std::string digits;
    if (v.exponent >= 0) {
        v.magnitude.shiftLeft(v.exponent);
        digits = v.magnitude.decimal();
        exp10 = int(digits.size()) - 1;
    } else {
        // m × 2^-k = m × 5^k × 10^-k
        for (int k = 0; k < -v.exponent; ++k)
            v.magnitude.multiply(5);
        digits = v.magnitude.decimal();
        // For 0.75 = 3 × 2^-2 the digits are 3 × 25 = 75, and 2 - 1 - 2 = -1 is the power of ten
        // of the 7.
        exp10 = int(digits.size()) - 1 + v.exponent;
    }
    if (v.magnitude.isZero()) {
        exp10 = 0;
        return std::string(18, '0');
    }
    if (digits.size() <= 18)
        return digits + std::string(18 - digits.size(), '0');

    const char next = digits[18];
    const bool rest = digits.find_first_not_of('0', 19) != std::string::npos;
    digits.resize(18);
    if (next > '5' || (next == '5' && (rest || (digits[17] - '0') % 2 == 1))) {
        int k = 17;
        // A carry runs through trailing nines. If all 18 are nines the digits become 1 and zeros,
        // and the power of ten rises by one.
        while (k >= 0 && digits[size_t(k)] == '9')
            digits[size_t(k--)] = '0';
        if (k < 0) {
            digits.insert(digits.begin(), '1');
            digits.resize(18);
            ++exp10;
        } else {
            ++digits[size_t(k)];
        }
    }
    return digits;
}

} // namespace

QString extendedSumText(double a, double b, double c)
{
    // Infinities and NaN have no magnitude to split, so they leave before Binary::of.
    for (double v : {a, b, c})
        if (!std::isfinite(v))
            return format_uang(v);
    constexpr int significand = 64;
    Binary partial = exactSum(Binary::of(a), Binary::of(b));
    // This rounding has to come before c is brought in; a single rounding at the end could give
    // another result.
    partial.round(significand);
    Binary minusC = Binary::of(c);
    minusC.negative = !minusC.negative;
    Binary result = exactSum(partial, minusC);
    result.round(significand);
    int exp10 = 0;
    const std::string digits = significantDigits(result, exp10);
    return amountFromDigits(digits, exp10, result.negative);
}

} // namespace tarvo
