#include "calc/NumberText.h"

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
// is refused before std::from_chars sees it.
bool IsConvertibleText(std::string_view text) {
    if (!text.empty() && text.front() == '-') {
        text.remove_prefix(1);
    }
    return IsNumberText(text);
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
    // from_chars rounds correctly and ignores the user's locale.
    T value{};
    const char* first = text.data();
    const char* last = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(first, last, value, std::chars_format::fixed);
    if (ec != std::errc{} || ptr != last) {
        return std::nullopt;
    }
    return value;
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
    if (value == 0.0) {
        return "0";
    }
    // A whole number below 10^15 is its own 15-digit reduction: written as
    // the integer it is, without the general (and slower) shortest form.
    if (std::fabs(value) < 1e15 && value == std::trunc(value)) {
        std::array<char, 24> digits{};
        const char* end = std::to_chars(digits.data(), digits.data() + digits.size(),
                                        static_cast<std::int64_t>(value))
                              .ptr;
        return std::string(static_cast<const char*>(digits.data()), end);
    }
    // Scientific form "-d.ddde+XX". The shortest form that reads back as the
    // value is also its 15-digit reduction whenever it has at most 15 digits
    // (it lies closer to the value than half a step of the 15th digit); only
    // longer ones are rounded again, correctly, from the exact double.
    std::array<char, 32> sci{};
    char* const sciLast = sci.data() + sci.size();
    const char* sciEnd =
        std::to_chars(sci.data(), sciLast, value, std::chars_format::scientific).ptr;
    const bool negative = sci[0] == '-';
    const char* mantissa = sci.data() + (negative ? 1 : 0);
    const char* e = std::find(mantissa, sciEnd, 'e');
    if (e - mantissa > 16) { // more than 15 digits besides the point
        sciEnd = std::to_chars(sci.data(), sciLast, value, std::chars_format::scientific, 14).ptr;
        e = std::find(mantissa, sciEnd, 'e');
    }
    const char* exponentStart = e + 1 + (e[1] == '+' ? 1 : 0);
    int exponent = 0;
    std::from_chars(exponentStart, sciEnd, exponent);

    std::array<char, 15> digits{};
    int count = 0;
    for (const char* p = mantissa; p != e; ++p) {
        if (*p != '.') {
            digits[static_cast<std::size_t>(count++)] = *p;
        }
    }
    while (count > 1 && digits[static_cast<std::size_t>(count - 1)] == '0') {
        --count;
    }
    const std::string_view significant(digits.data(), static_cast<std::size_t>(count));

    // Place the point: the first digit stands at 10^exponent.
    const auto digitCount = static_cast<std::size_t>(count);
    const auto magnitude = static_cast<std::size_t>(std::abs(exponent));
    std::string text;
    text.reserve(magnitude + digitCount + 3);
    if (negative) {
        text.push_back('-');
    }
    if (exponent < 0) {
        text += "0.";
        text.append(magnitude - 1, '0');
        text += significant;
    } else if (magnitude + 1 >= digitCount) {
        text += significant;
        text.append(magnitude + 1 - digitCount, '0');
    } else {
        text += significant.substr(0, magnitude + 1);
        text.push_back('.');
        text += significant.substr(magnitude + 1);
    }
    return text;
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
