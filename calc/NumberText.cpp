#include "calc/NumberText.h"

#include <fast_float/fast_float.h>
#include <fmt/compile.h>
#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <system_error>
#include <type_traits>

namespace quorbit {

namespace {

// Number texts and the display form's negatives: an optional leading '-'
// followed by a number text. Anything else (blanks, '+', exponents, "inf")
// is refused before the conversion sees it.
bool IsConvertibleText(std::string_view text) {
    if (!text.empty() && text.front() == '-') {
        text.remove_prefix(1);
    }
    return IsNumberText(text);
}

// Whether the digits before any exponent are not all zeros.
bool HasNonZeroDigit(std::string_view text) {
    return std::any_of(text.begin(), std::find(text.begin(), text.end(), 'e'),
                       [](char c) { return c >= '1' && c <= '9'; });
}

// fast_float rounds correctly and ignores the user's locale; it gives an
// infinity or zero where the value leaves the range, which counts as no value.
template <typename T>
std::optional<T> ParseDecimal(std::string_view text, fast_float::chars_format format) {
    T value{};
    const char* last = text.data() + text.size();
    const auto [ptr, ec] = fast_float::from_chars(text.data(), last, value, format);
    if (ec != std::errc{} || ptr != last || std::isinf(value) ||
        (value == 0 && HasNonZeroDigit(text))) {
        return std::nullopt;
    }
    return value;
}

template <typename T> std::optional<T> FromText(std::string_view text) {
    if (!IsConvertibleText(text)) {
        return std::nullopt;
    }
    // Digits alone, at most 15 of them (list items, pixel counts, kilobytes):
    // the integer is exact in a double, so reading it as an integer gives the
    // same value as the general conversion, several times faster.
    if constexpr (std::is_same_v<T, double>) {
        if (text.size() <= 15 && text.find('.') == std::string_view::npos && text[0] != '-') {
            std::uint64_t whole = 0;
            std::from_chars(text.data(), text.data() + text.size(), whole);
            return static_cast<double>(whole);
        }
    }
    return ParseDecimal<T>(text, fast_float::chars_format::fixed);
}

template <typename Int> std::optional<Int> RoundEven(double value) {
    if (!std::isfinite(value)) {
        return std::nullopt;
    }
    const double low = std::floor(value);
    const double fraction = value - low; // exact for every double
    double nearest = low;
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(low, 2.0) != 0.0)) {
        nearest = low + 1.0;
    }
    if (nearest < static_cast<double>(std::numeric_limits<Int>::min()) ||
        nearest > static_cast<double>(std::numeric_limits<Int>::max())) {
        return std::nullopt;
    }
    return static_cast<Int>(nearest);
}

// A finite double's value reduced to 15 significant digits, as {fmt} writes
// it: the shortest form that reads back as the value is also its 15-digit
// reduction whenever it has at most 15 digits (it lies closer to the value
// than half a step of the 15th digit); only longer ones are rounded again,
// correctly, from the exact double. The text is in plain or exponent notation.
class Reduced15 {
  public:
    explicit Reduced15(double value) {
        end_ = fmt::format_to(text_.data(), FMT_COMPILE("{}"), value);
        Split();
        if (count_ > 15) {
            end_ = fmt::format_to(text_.data(), FMT_COMPILE("{:.14e}"), value);
            Split();
            reduced_ = true;
        }
    }

    // Whether the reduction changed the value (longer than 15 digits).
    bool Reduced() const { return reduced_; }
    std::string_view Text() const {
        return {text_.data(), static_cast<std::size_t>(end_ - text_.data())};
    }
    bool Negative() const { return text_[0] == '-'; }
    std::string_view Digits() const { return {digits_.data(), static_cast<std::size_t>(count_)}; }
    // The power of ten of the first digit.
    int Exponent() const { return exponent_; }

  private:
    // The significant digits, without leading or trailing zeros, and the
    // first one's power of ten, from {fmt}'s "123.45", "0.0001" or "1.5e+17".
    void Split() {
        const char* p = text_.data() + (Negative() ? 1 : 0);
        const char* e = std::find(p, static_cast<const char*>(end_), 'e');
        int before = 0; // digits before the point
        bool point = false;
        int leading = 0;
        count_ = 0;
        for (; p != e; ++p) {
            if (*p == '.') {
                point = true;
                continue;
            }
            if (!point) {
                ++before;
            }
            if (count_ == 0 && *p == '0') {
                ++leading;
            } else if (count_ < static_cast<int>(digits_.size())) {
                digits_[static_cast<std::size_t>(count_++)] = *p;
            }
        }
        int power = 0;
        if (e != end_) {
            const char* first = e + 1 + (e[1] == '+' ? 1 : 0);
            std::from_chars(first, static_cast<const char*>(end_), power);
        }
        exponent_ = before - 1 - leading + power;
        while (count_ > 1 && digits_[static_cast<std::size_t>(count_ - 1)] == '0') {
            --count_;
        }
    }

    // Either form of a double takes at most 24 characters ("-1.2345678901234567e-308").
    std::array<char, 32> text_{};
    char* end_ = text_.data();
    std::array<char, 17> digits_{};
    int count_ = 0;
    int exponent_ = 0;
    bool reduced_ = false;
};

// The longest display text: a '-' and 309 digits before the point, or
// "0." and 323 zeros before 15 digits.
constexpr std::size_t kTextCapacity = 344;

std::size_t WriteNumberText(double value, char* out) {
    if (value == 0.0) {
        *out = '0';
        return 1;
    }
    // A whole number below 10^15 is its own 15-digit reduction: written as
    // the integer it is, without the general (and slower) shortest form.
    if (std::fabs(value) < 1e15 && value == std::trunc(value)) {
        return static_cast<std::size_t>(
            fmt::format_to(out, FMT_COMPILE("{}"), static_cast<std::int64_t>(value)) - out);
    }
    const Reduced15 reduced(value);
    const std::string_view significant = reduced.Digits();
    const int exponent = reduced.Exponent();

    // Place the point: the first digit stands at 10^exponent.
    const auto digitCount = significant.size();
    const auto magnitude = static_cast<std::size_t>(std::abs(exponent));
    char* p = out;
    if (reduced.Negative()) {
        *p++ = '-';
    }
    if (exponent < 0) {
        *p++ = '0';
        *p++ = '.';
        p = std::fill_n(p, magnitude - 1, '0');
        p = std::copy(significant.begin(), significant.end(), p);
    } else if (magnitude + 1 >= digitCount) {
        p = std::copy(significant.begin(), significant.end(), p);
        p = std::fill_n(p, magnitude + 1 - digitCount, '0');
    } else {
        p = std::copy_n(significant.begin(), magnitude + 1, p);
        *p++ = '.';
        p = std::copy(significant.begin() + static_cast<std::ptrdiff_t>(magnitude + 1),
                      significant.end(), p);
    }
    return static_cast<std::size_t>(p - out);
}

} // namespace

bool IsNumberText(std::string_view text) {
    bool digit = false;
    bool point = false;
    for (const char c : text) {
        if (c >= '0' && c <= '9') {
            digit = true;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            return false;
        }
    }
    return digit;
}

std::optional<double> NumberFromText(std::string_view text) {
    return FromText<double>(text);
}

std::optional<float> SingleFromText(std::string_view text) {
    return FromText<float>(text);
}

std::string TextFromNumber(double value) {
    if (!std::isfinite(value)) {
        return {};
    }
    std::array<char, kTextCapacity> text{};
    return std::string(text.data(), WriteNumberText(value, text.data()));
}

// The display text's value is the reduced decimal's, whichever notation
// writes it, so the reduction is read back as it stands.
double ValueThroughText(double value) {
    if (!std::isfinite(value)) {
        return 0.0;
    }
    if (value == 0.0 || (std::fabs(value) < 1e15 && value == std::trunc(value))) {
        return value;
    }
    const Reduced15 reduced(value);
    if (!reduced.Reduced()) {
        return value; // the shortest form reads back as the value itself
    }
    return ParseDecimal<double>(reduced.Text(), fast_float::chars_format::general).value_or(0.0);
}

float SingleThroughText(double value) {
    if (!std::isfinite(value)) {
        return 0.0F;
    }
    if (value == 0.0) {
        return 0.0F;
    }
    const Reduced15 reduced(value);
    return ParseDecimal<float>(reduced.Text(), fast_float::chars_format::general).value_or(0.0F);
}

std::optional<std::int32_t> RoundEven32(double value) {
    return RoundEven<std::int32_t>(value);
}

std::optional<std::int16_t> RoundEven16(double value) {
    return RoundEven<std::int16_t>(value);
}

double RoundHalfUp(double value) {
    return std::floor(value + 0.5);
}

std::int32_t Quotient32(std::int32_t dividend, std::int32_t divisor) {
    if (divisor == 0 || (dividend == std::numeric_limits<std::int32_t>::min() && divisor == -1)) {
        return 0;
    }
    return dividend / divisor; // C++ integer division truncates toward zero
}

} // namespace quorbit
