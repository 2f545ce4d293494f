/*
 * Implements Decimal parsing, formatting, arithmetic and the 34-byte BCD stored form. Each value
 * is split into a sign and a magnitude, and magnitudes are lifted into the 256-bit U256 so
 * products and values raised to a common scale stay exact. Results come back through Exact, which
 * refuses 33 or more digits, or Rounded, which first drops low digits half to even. Powers of ten
 * come from one cached table, and every division goes through the bit-at-a-time DivMod.
 */
#include "engine/decimal.h"

#include <algorithm>
#include <array>
#include <stdexcept>

namespace engine {
namespace {

// A 128-bit integer is a GCC/Clang extension; __extension__ keeps pedantic builds from warning
// about it.
__extension__ typedef unsigned __int128 UInt128;

// A 256-bit unsigned number: wide enough for the product of two 32-digit magnitudes and
// for any magnitude scaled by up to 10^64, so rounding sees every digit exactly.
struct U256 {
    std::array<uint64_t, 4> limbs{};  // least significant first

    static U256 From(UInt128 v) {
        U256 r;
        r.limbs[0] = static_cast<uint64_t>(v);
        r.limbs[1] = static_cast<uint64_t>(v >> 64);
        return r;
    }
    bool FitsU128() const { return limbs[2] == 0 && limbs[3] == 0; }
    UInt128 ToU128() const { return (static_cast<UInt128>(limbs[1]) << 64) | limbs[0]; }
    bool IsZero() const { return limbs == std::array<uint64_t, 4>{}; }
    bool Odd() const { return (limbs[0] & 1) != 0; }
    bool Bit(int i) const { return ((limbs[i / 64] >> (i % 64)) & 1) != 0; }
    void SetBit(int i) { limbs[i / 64] |= uint64_t{1} << (i % 64); }

    friend std::strong_ordering operator<=>(const U256& a, const U256& b) {
        for (int i = 3; i >= 0; --i) {
            if (a.limbs[i] != b.limbs[i]) return a.limbs[i] <=> b.limbs[i];
        }
        return std::strong_ordering::equal;
    }
    friend bool operator==(const U256&, const U256&) = default;
};

U256 Add(const U256& a, const U256& b) {
    U256 r;
    UInt128 carry = 0;
    for (int i = 0; i < 4; ++i) {
        UInt128 sum = static_cast<UInt128>(a.limbs[i]) + b.limbs[i] + carry;
        r.limbs[i] = static_cast<uint64_t>(sum);
        carry = sum >> 64;
    }
    return r;
}

U256 Sub(const U256& a, const U256& b) {  // a >= b
    U256 r;
    uint64_t borrow = 0;
    for (int i = 0; i < 4; ++i) {
        // Held in 128 bits because a limb of all ones plus a borrow of 1 reaches 2^64; the borrow
        // is set whenever a's limb is smaller than what is taken from it.
        UInt128 sub = static_cast<UInt128>(b.limbs[i]) + borrow;
        r.limbs[i] = a.limbs[i] - static_cast<uint64_t>(sub);
        borrow = static_cast<UInt128>(a.limbs[i]) < sub ? 1 : 0;
    }
    return r;
}

// Truncated to 256 bits; the callers' operands never overflow.
U256 Mul(const U256& a, const U256& b) {
    U256 r;
    for (int i = 0; i < 4; ++i) {
        UInt128 carry = 0;
        // Limbs past the fourth are never written, which truncates the product to 256 bits; cur
        // fits 128 bits since (2^64 - 1)^2 + 2 × (2^64 - 1) is 2^128 - 1.
        for (int j = 0; i + j < 4; ++j) {
            UInt128 cur = static_cast<UInt128>(a.limbs[i]) * b.limbs[j] + r.limbs[i + j] + carry;
            r.limbs[i + j] = static_cast<uint64_t>(cur);
            carry = cur >> 64;
        }
    }
    return r;
}

U256 ShiftLeft1(const U256& a) {
    U256 r;
    for (int i = 3; i >= 0; --i) {
        r.limbs[i] = (a.limbs[i] << 1) | (i > 0 ? a.limbs[i - 1] >> 63 : 0);
    }
    return r;
}

struct DivResult {
    U256 quotient;
    U256 remainder;
};

// Binary long division, moving one bit of n into the remainder per step from the top bit down.
// Every caller passes a divisor other than zero: a power of ten, 10, or a divisor Divide has
// checked.
DivResult DivMod(const U256& n, const U256& d) {
    DivResult r;
    for (int i = 255; i >= 0; --i) {
        r.remainder = ShiftLeft1(r.remainder);
        if (n.Bit(i)) r.remainder.limbs[0] |= 1;
        if (r.remainder >= d) {
            r.remainder = Sub(r.remainder, d);
            r.quotient.SetBit(i);
        }
    }
    return r;
}

// n / d rounded half to even.
U256 RoundDiv(const U256& n, const U256& d) {
    DivResult r = DivMod(n, d);
    // Compares twice the remainder with the divisor: above half rounds up, and exactly half rounds
    // up only to reach an even quotient. 25 / 10 gives 2 (quotient 2 is even) and 35 / 10 gives 4.
    auto twice = ShiftLeft1(r.remainder) <=> d;
    if (twice > 0 || (twice == 0 && r.quotient.Odd())) return Add(r.quotient, U256::From(1));
    return r.quotient;
}

// 10^k for k 0 to 76 (10^77 no longer fits).
const U256& Pow10(int k) {
    // Built once on first use; 10^76 is below 2^256 (about 1.16 × 10^77), hence 77 entries. at()
    // throws std::out_of_range for a k outside 0 to 76.
    static const std::array<U256, 77> powers = [] {
        std::array<U256, 77> p;
        p[0] = U256::From(1);
        for (size_t i = 1; i < p.size(); ++i) p[i] = Mul(p[i - 1], U256::From(10));
        return p;
    }();
    return powers.at(static_cast<size_t>(k));
}

UInt128 Magnitude(Int128 v) {
    // Negating in unsigned arithmetic gives the magnitude of every Int128, the most negative
    // included.
    return v < 0 ? static_cast<UInt128>(0) - static_cast<UInt128>(v) : static_cast<UInt128>(v);
}

// 10^32: the smallest magnitude with 33 digits.
const U256& Limit() { return Pow10(Decimal::kMaxDigits); }

int DigitCount(const U256& v) {
    int digits = 0;
    while (digits < 77 && v >= Pow10(digits)) ++digits;
    return digits;
}

// The decimal with sign and exact magnitude at `scale`; out_of_range beyond 32 digits.
Decimal Exact(bool negative, const U256& magnitude, int scale) {
    if (magnitude >= Limit()) throw std::out_of_range("decimal value needs more than 32 digits");
    Int128 units = static_cast<Int128>(magnitude.ToU128());
    return Decimal(negative ? -units : units, scale);
}

// The decimal nearest to sign × magnitude × 10^-scale that has at most 32 digits and 32
// decimals, dropped digits rounded half to even; out_of_range when the whole part alone
// needs more than 32 digits.
Decimal Rounded(bool negative, U256 magnitude, int scale) {
    // Drops enough digits to bring the scale down to 32 and the digit count down to 32. A 40-digit
    // magnitude at scale 20 gives drop max(-12, 8) = 8 and ends at scale 12; a drop above the
    // scale would have to cut whole-number digits.
    int drop = std::max(scale - Decimal::kMaxDigits, DigitCount(magnitude) - Decimal::kMaxDigits);
    if (drop > 0) {
        if (drop > scale) throw std::out_of_range("decimal value needs more than 32 digits");
        magnitude = RoundDiv(magnitude, Pow10(drop));
        scale -= drop;
        // Thirty-three nines at scale 33 round to 10^32 at scale 32; dividing by 10 is then exact
        // and gives 1 at scale 31.
        if (magnitude == Limit()) {  // rounding carried into a 33rd digit: drop one more
            if (scale == 0) throw std::out_of_range("decimal value needs more than 32 digits");
            magnitude = DivMod(magnitude, U256::From(10)).quotient;
            --scale;
        }
    }
    return Exact(negative, magnitude, scale);
}

// A value's magnitude expressed at a larger or equal scale (exact; fits 256 bits).
U256 Scaled(const Decimal& d, int scale) {
    // The caller's scale must be at least d's; a magnitude below 10^32 times at most 10^32 stays
    // below 10^64.
    return Mul(U256::From(Magnitude(d.Units())), Pow10(scale - d.Scale()));
}

// Signed sum of two magnitudes at one scale.
Decimal SignedSum(bool neg_a, const U256& a, bool neg_b, const U256& b, int scale) {
    // Different signs subtract the smaller magnitude from the larger and keep the larger's sign.
    // Equal magnitudes give units 0, which is never negative.
    if (neg_a == neg_b) return Exact(neg_a, Add(a, b), scale);
    if (a >= b) return Exact(neg_a, Sub(a, b), scale);
    return Exact(neg_b, Sub(b, a), scale);
}

std::string FormatUnits(Int128 units, int scale) {
    // Built backwards (least significant digit first), then turned around.
    UInt128 m = Magnitude(units);
    std::string text;
    // Runs until the digits are used up and at least scale + 1 digits are written, so units 5 at
    // scale 3 come out as "5", "0", "0", ".", "0" and read "0.005" once turned around.
    for (int place = 0; m != 0 || place <= scale; ++place) {
        if (place == scale && scale > 0) text.push_back('.');
        text.push_back(static_cast<char>('0' + static_cast<int>(m % 10)));
        m /= 10;
    }
    if (units < 0) text.push_back('-');
    return {text.rbegin(), text.rend()};
}

}  // namespace

Decimal::Decimal(Int128 units, int scale) : units_(units), scale_(scale) {
    if (scale < 0 || scale > kMaxDigits) throw std::out_of_range("decimal scale out of range");
    if (U256::From(Magnitude(units)) >= Limit()) {
        throw std::out_of_range("decimal value needs more than 32 digits");
    }
}

std::optional<Decimal> Decimal::Parse(std::string_view text) {
    size_t pos = 0;
    bool negative = false;
    // The sign is taken only at the start; a second sign anywhere later fails the digit check
    // below.
    if (pos < text.size() && (text[pos] == '-' || text[pos] == '+')) negative = text[pos++] == '-';
    UInt128 units = 0;
    int digits = 0;  // significant digits taken so far
    int scale = 0;
    bool any_digit = false;
    bool point = false;
    for (; pos < text.size(); ++pos) {
        char c = text[pos];
        if (c == '.' && !point) {
            point = true;
            continue;
        }
        if (c < '0' || c > '9') return std::nullopt;
        any_digit = true;
        // Leading zeros are not counted as significant, so "000123" counts 3 digits. Every digit
        // after the point counts toward the scale, so "0.000" has scale 3.
        if (units != 0 || c != '0') ++digits;
        if (point) ++scale;
        // With at most 32 digits, units stay below 10^32, well within UInt128, and the constructor
        // below cannot throw. A text without digits, such as "." or "-", is refused after the
        // loop.
        if (digits > kMaxDigits || scale > kMaxDigits) return std::nullopt;
        units = units * 10 + static_cast<UInt128>(c - '0');
    }
    if (!any_digit) return std::nullopt;
    Int128 value = static_cast<Int128>(units);
    return Decimal(negative ? -value : value, scale);
}

Decimal Decimal::Rescaled(int scale) const {
    if (scale < 0 || scale > kMaxDigits) throw std::out_of_range("decimal scale out of range");
    // Raising the scale multiplies exactly. Lowering it rounds half to even, so 2.345 to 2 places
    // gives 2.34 and 2.355 gives 2.36.
    if (scale >= scale_) return Exact(IsNegative(), Scaled(*this, scale), scale);
    U256 magnitude = RoundDiv(U256::From(Magnitude(units_)), Pow10(scale_ - scale));
    return Exact(IsNegative(), magnitude, scale);
}

std::string Decimal::ToString() const {
    std::string text = FormatUnits(units_, scale_);
    if (scale_ > 0) {
        // Zeros are stripped only when there is a point, so 100 keeps its zeros while "1.50"
        // becomes "1.5" and "2.00" becomes "2".
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.') text.pop_back();
    }
    return text;
}

std::string Decimal::ToFixed(int decimals) const {
    if (decimals < 0) throw std::out_of_range("negative number of decimals");
    if (decimals < scale_) {
        // 1.25 to 1 place is 125 / 10: quotient 12, remainder 5, an exact half with an even
        // quotient, so "1.2".
        U256 magnitude = RoundDiv(U256::From(Magnitude(units_)), Pow10(scale_ - decimals));
        Int128 units = static_cast<Int128>(magnitude.ToU128());
        return FormatUnits(IsNegative() ? -units : units, decimals);
    }
    std::string text = FormatUnits(units_, scale_);
    if (decimals > scale_) {
        // 3 at scale 0 to 2 places becomes "3." and then "3.00".
        if (scale_ == 0) text += '.';
        text.append(static_cast<size_t>(decimals - scale_), '0');
    }
    return text;
}

Decimal operator+(const Decimal& a, const Decimal& b) {
    int scale = std::max(a.Scale(), b.Scale());
    return SignedSum(a.IsNegative(), Scaled(a, scale), b.IsNegative(), Scaled(b, scale), scale);
}

Decimal operator-(const Decimal& a, const Decimal& b) {
    int scale = std::max(a.Scale(), b.Scale());
    // b's sign is flipped, but a zero b stays non-negative so it adds as a plain zero.
    return SignedSum(a.IsNegative(), Scaled(a, scale), !b.IsNegative() && !b.IsZero(),
                     Scaled(b, scale), scale);
}

Decimal operator*(const Decimal& a, const Decimal& b) {
    U256 product = Mul(U256::From(Magnitude(a.Units())), U256::From(Magnitude(b.Units())));
    // The sign is set only for a nonzero product; the scale can reach 64 here, and Rounded brings
    // it back to at most 32.
    return Rounded(a.IsNegative() != b.IsNegative() && !product.IsZero(), product,
                   a.Scale() + b.Scale());
}

Decimal Decimal::Divide(const Decimal& a, const Decimal& b, int scale) {
    if (b.IsZero()) throw std::domain_error("decimal division by zero");
    if (scale < 0 || scale > kMaxDigits) throw std::out_of_range("decimal scale out of range");
    // a / b = (ua / ub) × 10^(sb - sa); at `scale` the quotient is ua × 10^(scale + sb - sa) / ub.
    int shift = scale + b.Scale() - a.Scale();
    U256 numerator = U256::From(Magnitude(a.Units()));
    U256 denominator = U256::From(Magnitude(b.Units()));
    if (shift >= 0) {
        // A numerator of 10^64 or more gives a quotient of 33 digits or more.
        if (!numerator.IsZero() && DigitCount(numerator) + shift > 2 * kMaxDigits + 1) {
            throw std::out_of_range("decimal value needs more than 32 digits");
        }
        numerator = Mul(numerator, Pow10(shift));
    } else {
        // shift is at least -32 (scale 0, b's scale 0, a's scale 32), so the scaled denominator
        // stays below 10^64.
        denominator = Mul(denominator, Pow10(-shift));
    }
    U256 quotient = RoundDiv(numerator, denominator);
    return Exact(a.IsNegative() != b.IsNegative() && !quotient.IsZero(), quotient, scale);
}

std::strong_ordering operator<=>(const Decimal& a, const Decimal& b) {
    if (a.IsNegative() != b.IsNegative()) {
        return a.IsNegative() ? std::strong_ordering::less : std::strong_ordering::greater;
    }
    int scale = std::max(a.Scale(), b.Scale());
    auto order = Scaled(a, scale) <=> Scaled(b, scale);
    // Both operands share a sign here; for negatives the larger magnitude is the smaller value, so
    // 0 <=> order reverses the order. A zero never counts as negative.
    return a.IsNegative() ? 0 <=> order : order;
}

void EncodeBcd(const Decimal& value, int decimals, uint8_t* out) {
    // Rounded to the field's decimals before anything is written; Rescaled throws
    // std::out_of_range when the value then needs more than 32 digits.
    Decimal stored = value.Rescaled(decimals);
    std::fill(out, out + kBcdBytes, uint8_t{0});
    out[0] = Decimal::kMaxDigits;
    out[1] = static_cast<uint8_t>(decimals | (stored.IsNegative() ? 0x80 : 0));
    UInt128 m = Magnitude(stored.Units());
    // Digits from the last; the leading zeros are the bytes' zeros. Most values fit 64 bits,
    // where a division by 10 is far cheaper than in 128.
    int i = Decimal::kMaxDigits - 1;
    auto put = [out](int at, unsigned digit) {
        // Digit positions run 0 to 31; even positions take the high nibble of byte 2 + at / 2. The
        // last digit, at 31, lands in the low nibble of byte 17, leaving bytes 18 to 33 at zero.
        out[2 + at / 2] |= static_cast<uint8_t>(at % 2 == 0 ? digit << 4 : digit);
    };
    for (; i >= 0 && m > UINT64_MAX; --i, m /= 10) put(i, static_cast<unsigned>(m % 10));
    for (auto small = static_cast<uint64_t>(m); i >= 0 && small != 0; --i, small /= 10)
        put(i, static_cast<unsigned>(small % 10));
}

std::optional<Decimal> DecodeBcd(const uint8_t* in) {
    // The precision is read from the bytes, not assumed to be 32, so the digits are always counted
    // from the first nibble.
    int precision = in[0];
    int decimals = in[1] & 0x7F;
    if (precision < 1 || precision > Decimal::kMaxDigits || decimals > precision) {
        return std::nullopt;
    }
    // Up to 16 digits at a time in 64 bits, then joined in 128.
    UInt128 units = 0;
    // Groups of up to 16 digits, because 10^16 stays below 2^64. A precision of 20 reads 16
    // digits, then 4, and joins them as first × 10^4 + second; 32 digits stay below 10^32, so the
    // constructor accepts them.
    for (int start = 0; start < precision; start += 16) {
        int end = std::min(precision, start + 16);
        uint64_t part = 0;
        uint64_t scale = 1;
        for (int i = start; i < end; ++i) {
            uint8_t byte = in[2 + i / 2];
            int digit = i % 2 == 0 ? byte >> 4 : byte & 0x0F;
            if (digit > 9) return std::nullopt;
            part = part * 10 + static_cast<uint64_t>(digit);
            scale *= 10;
        }
        units = units * scale + part;
    }
    auto value = static_cast<Int128>(units);
    // The decimals were checked to be at most the precision (32 or less), so the constructor's
    // scale check passes.
    return Decimal((in[1] & 0x80) != 0 ? -value : value, decimals);
}

}  // namespace engine
