#pragma once
// The one place that turns texts into numbers, numbers into displayed texts
// and fractional values into integers. Every text uses '.' as the decimal
// separator whatever the user's locale, and never a thousands separator.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quorbit {

// True when the text holds only the digits 0-9 and at most one '.', with at
// least one digit: "7.4", ".5", "5.", "0012"; not "", ".", "1.2.", " 1", "-1".
bool IsNumberText(std::string_view text);

// The decimal value the text writes, correctly rounded to the nearest double.
// Accepts number texts, list items and the output of TextFromNumber (which may
// carry a leading '-'). No value for any other text, or for one whose value
// lies beyond the double range.
std::optional<double> NumberFromText(std::string_view text);

// The same, rounded once from the decimal text to the nearest single.
std::optional<float> SingleFromText(std::string_view text);

// The display form: at most 15 significant digits (rounded to nearest from the
// exact double), plain decimal notation, no trailing zeros or point. 0 -> "0",
// 14.8 -> "14.8", 100/25.4 -> "3.93700787401575". Non-finite values give "".
std::string TextFromNumber(double value);

// NumberFromText(TextFromNumber(value)), or 0 where that has no value: the
// value a number keeps when it is carried on as its displayed text, worked
// out without building the text.
double ValueThroughText(double value);

// SingleFromText(TextFromNumber(value)), or 0 where that has no value.
float SingleThroughText(double value);

// Nearest integer, exact halves to the even neighbour; no value outside the
// 32-bit (16-bit) signed range or for NaN.
std::optional<std::int32_t> RoundEven32(double value);
std::optional<std::int16_t> RoundEven16(double value);

// floor(value + 0.5), held as a double with no integer width limit.
double RoundHalfUp(double value);

// Integer quotient cut toward zero: (9495, 2) -> 4747, (-7, 2) -> -3.
// The divisor must not be 0, and (INT32_MIN, -1) is out of range; both give 0.
std::int32_t Quotient32(std::int32_t dividend, std::int32_t divisor);

} // namespace quorbit
