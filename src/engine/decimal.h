#pragma once
// Exact fixed-point decimal numbers of up to 32 significant digits: the values of BCD(32,d)
// fields. No floating point is involved anywhere: parse, format, arithmetic and rounding are
// done on the scaled integer.

#include <compare>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

__extension__ typedef __int128 Int128;

class Decimal {
public:
    static constexpr int kMaxDigits = 32;

    Decimal() = default;  // 0 with scale 0
    // units × 10^-scale; scale 0 to 32. Throws std::out_of_range when |units| has more than
    // 32 digits or the scale is out of range.
    Decimal(Int128 units, int scale);
    static Decimal FromInt(int64_t value) { return Decimal(value, 0); }

    // Parses "-12.345", "+7", ".5", "3." (no exponent, no blanks); nullopt when the text is
    // not a number or has more than 32 digits.
    static std::optional<Decimal> Parse(std::string_view text);

    Int128 Units() const { return units_; }
    int Scale() const { return scale_; }
    bool IsNegative() const { return units_ < 0; }
    bool IsZero() const { return units_ == 0; }

    // The same value at another scale; digits dropped are rounded half to even.
    // Throws std::out_of_range when the result needs more than 32 digits.
    Decimal Rescaled(int scale) const;

    // Plain text in shortest form: no trailing zeros after the point, no point for whole
    // numbers, "-" for negatives ("0.5", "12", "-3.25").
    std::string ToString() const;
    // Text with exactly `decimals` digits after the point (rounded half to even).
    std::string ToFixed(int decimals) const;

    // Arithmetic is exact; + and - throw std::out_of_range when the exact result needs more
    // than 32 digits. Results keep the larger scale (a product the sum of the scales,
    // capped by rounding half to even at 32 digits). Division rounds half to even to `scale`.
    friend Decimal operator+(const Decimal& a, const Decimal& b);
    friend Decimal operator-(const Decimal& a, const Decimal& b);
    friend Decimal operator*(const Decimal& a, const Decimal& b);
    Decimal Negated() const { return Decimal(-units_, scale_); }
    // a / b rounded half to even to `scale` decimals; throws std::domain_error when b is 0.
    static Decimal Divide(const Decimal& a, const Decimal& b, int scale);

    // Numeric comparison (1.50 == 1.5).
    friend std::strong_ordering operator<=>(const Decimal& a, const Decimal& b);
    friend bool operator==(const Decimal& a, const Decimal& b) { return (a <=> b) == 0; }

private:
    Int128 units_ = 0;
    int scale_ = 0;
};

// The stored form of a BCD(32, d) field, 34 bytes: the precision 32; d with the sign in the
// top bit; then the 32 digits packed two to a byte in the first 16 of 32 digit bytes, first
// digit in the high half, most significant first, the last d following the point. The last
// 16 bytes are zero.
inline constexpr size_t kBcdBytes = 34;

// Stores `value` rounded half to even to `decimals` places; throws std::out_of_range when it
// then needs more than 32 digits.
void EncodeBcd(const Decimal& value, int decimals, uint8_t* out);
// The value of stored BCD bytes (any precision of 1 to 32 digits); nullopt when they hold no
// number: a digit nibble above 9, or more decimals than digits.
std::optional<Decimal> DecodeBcd(const uint8_t* in);

}  // namespace engine
