/*
 * Tests the conversions between numbers and text: which texts count as numbers, reading them
 * without regard to the user's locale, rounding straight from the decimal text to a float, and
 * writing a plain form of at most 15 significant digits that reads back as the value reduced to 15
 * digits. The rounding and division helpers are held to exact results at halves and at the edges
 * of their integer ranges, where out-of-range and non-finite input gives no value.
 */
#include "calc/NumberText.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <limits>
#include <random>
#include <string>

namespace quorbit {
namespace {

TEST(IsNumberText, AcceptsDigitsWithAtMostOnePoint) {
    // Leading zeros and a point at either end are accepted; signs, spaces, exponents, commas,
    // hexadecimal, inf, nan and non-ASCII digits are all rejected.
    for (const char* text : {"7.4", ".5", "5.", "0012", "0", "9999", "25.4", "0.0"}) {
        EXPECT_TRUE(IsNumberText(text)) << text;
    }
    for (const char* text : {"", ".", "..", "1.2.", "1:30", " 1", "1 ", "-1", "+1", "1e3", "1,5",
                             "0x1", "inf", "nan", "١"}) {
        EXPECT_FALSE(IsNumberText(text)) << text;
    }
}

TEST(NumberFromText, ReadsNumberAndDisplayTextsOnly) {
    EXPECT_EQ(NumberFromText(".5"), 0.5);
    EXPECT_EQ(NumberFromText("5."), 5.0);
    EXPECT_EQ(NumberFromText("0012"), 12.0);
    // Unlike IsNumberText, reading accepts a leading minus, but not a plus or a doubled minus.
    EXPECT_EQ(NumberFromText("-2.5"), -2.5);
    EXPECT_EQ(NumberFromText("0.15"), 0.15);
    for (const char* text : {"", ".", "1e3", "+1", " 1", "inf", "nan", "--1", "1,5"}) {
        EXPECT_FALSE(NumberFromText(text)) << text;
    }
    // Four hundred nines overflow a double, so the text gives no value rather than infinity.
    EXPECT_FALSE(NumberFromText(std::string(400, '9'))) << "beyond the double range";
}

TEST(NumberFromText, IgnoresTheUserLocale) {
    // A locale with a decimal comma must not change how '.' reads.
    if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr &&
        std::setlocale(LC_ALL, "fr_FR.UTF-8") == nullptr) {
        GTEST_SKIP() << "no decimal-comma locale installed";
    }
    EXPECT_EQ(NumberFromText("7.4"), 7.4);
    EXPECT_EQ(TextFromNumber(65.5), "65.5");
    // The C locale is set back so that later tests do not run under the decimal-comma locale.
    std::setlocale(LC_ALL, "C");
}

TEST(SingleFromText, RoundsOnceFromTheDecimalText) {
    // The expected values are the exact floats nearest to each decimal text.
    EXPECT_EQ(static_cast<double>(*SingleFromText("463.2")), 463.20001220703125);
    EXPECT_EQ(static_cast<double>(*SingleFromText("19.7")), 19.700000762939453);
    // Rounding through a double first would give the other neighbour here:
    // 1.00000005960464477539 lies exactly between two floats, and this text a
    // hair above it.
    EXPECT_EQ(*SingleFromText("1.000000059604644775390625000001"), 1.00000011920928955078125F);
    EXPECT_FALSE(SingleFromText("1e3"));
}

TEST(TextFromNumber, WritesThePlainFifteenDigitForm) {
    // Among the cases: -0 is written "0"; 1/3 stops at 15 significant digits; 123456789012345678
    // is rounded to 15 digits and padded with zeros, with no exponent; 999999999999999.9 rounds up
    // to 1000000000000000.
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {0.0, "0"},
        {-0.0, "0"},
        {0.125, "0.125"},
        {3, "3"},
        {148.0 / 10, "14.8"},
        {3.0 / 10, "0.3"},
        {20.0 / 10, "2"},
        {100 / 25.4, "3.93700787401575"},
        {1.0 / 3, "0.333333333333333"},
        {215956802160000.0, "215956802160000"},
        {65.5, "65.5"},
        {4218, "4218"},
        {4.0, "4"},
        {-2.5, "-2.5"},
        {210895314609.4, "210895314609.4"},
        {1e20, "100000000000000000000"},
        {123456789012345678.0, "123456789012346000"},
        {0.000123, "0.000123"},
        {9.9999999999999999e-5, "0.0001"},
        {999999999999999.9, "1000000000000000"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TextFromNumber(c.value), c.text) << c.value;
    }
    // A value that is not finite gives an empty text.
    EXPECT_EQ(TextFromNumber(std::numeric_limits<double>::infinity()), "");
    EXPECT_EQ(TextFromNumber(std::nan("")), "");
}

// Reading back the display text gives the value reduced to 15 significant
// digits, for values of every magnitude the program meets.
TEST(TextFromNumber, ReadsBackAsTheValueReducedToFifteenDigits) {
    // The fixed seed makes the 40000 values the same on every run.
    std::mt19937_64 random(20261212);
    std::uniform_real_distribution<double> mantissa(1.0, 10.0);
    std::uniform_int_distribution<int> exponent(-6, 17);
    std::uniform_int_distribution<int> tenths(1, 99999999);
    for (int i = 0; i < 40000; ++i) {
        // Long fractions as well as the short decimals of sizes and prints.
        const double x = i % 2 == 0 ? mantissa(random) * std::pow(10.0, exponent(random))
                                    : tenths(random) / std::pow(10.0, i % 7);
        char reduced[64];
        // "%.14e" keeps one digit before the point and 14 after it: 15 significant digits, the
        // reduction the display text must read back as.
        std::snprintf(reduced, sizeof reduced, "%.14e", x);
        const double expected = std::strtod(reduced, nullptr);
        const std::string text = TextFromNumber(x);
        ASSERT_TRUE(IsNumberText(text)) << text;
        ASSERT_EQ(NumberFromText(text), expected) << x << " -> " << text;
        if (text.find('.') != std::string::npos) {
            ASSERT_NE(text.back(), '0') << "trailing zero after a point: " << text;
        }
    }
}

TEST(RoundEven32, NearestWithHalvesToEven) {
    const struct {
        double value;
        std::int32_t expected;
    } cases[] = {{6.5, 6},
                 {7.5, 8},
                 {22.5, 22},
                 {1210.5, 1210},
                 {-2.5, -2},
                 {-3.5, -4},
                 {0.5, 0},
                 {1.5, 2},
                 {0.49999999999999994, 0},
                 {2.5000000000000004, 3},
                 {2147483647.4, 2147483647},
                 {-2147483648.5, -2147483648}};
    for (const auto& c : cases) {
        EXPECT_EQ(RoundEven32(c.value), c.expected) << c.value;
    }
    // 2147483647.5 rounds to the even 2147483648, one past the int32 range, so it gives no value,
    // as do NaN and infinity.
    for (double v : {2147483647.5, -2147483649.0, 1e300, std::nan(""),
                     std::numeric_limits<double>::infinity()}) {
        EXPECT_FALSE(RoundEven32(v)) << v;
    }
}

TEST(RoundEven16, NearestWithHalvesToEvenInSixteenBits) {
    // 1440 / 64 = 22.5 rounds to the even 22, and 1440 / 192 = 7.5 to 8.
    EXPECT_EQ(RoundEven16(1440.0 / 96), 15);
    EXPECT_EQ(RoundEven16(1440.0 / 120), 12);
    EXPECT_EQ(RoundEven16(1440.0 / 64), 22);
    EXPECT_EQ(RoundEven16(1440.0 / 192), 8);
    EXPECT_EQ(RoundEven16(32767.4), 32767);
    EXPECT_EQ(RoundEven16(-32768), -32768);
    EXPECT_FALSE(RoundEven16(32767.5));
    // Division by zero gives infinity, which is rejected.
    EXPECT_FALSE(RoundEven16(1440.0 / 0.0));
}

TEST(RoundHalfUp, FloorOfValuePlusHalf) {
    // Floor of value plus a half: -2.5 gives -2, not -3.
    EXPECT_EQ(RoundHalfUp(2.5), 3);
    EXPECT_EQ(RoundHalfUp(0.5), 1);
    EXPECT_EQ(RoundHalfUp(-2.5), -2);
    EXPECT_EQ(RoundHalfUp(0.375), 0);
    // The result is compared as a double, far beyond the int32 range.
    EXPECT_EQ(RoundHalfUp(221139765411840000.0), 221139765411840000.0) << "no integer width limit";
}

TEST(Quotient32, CutsTowardZero) {
    EXPECT_EQ(Quotient32(9495, 2), 4747);
    EXPECT_EQ(Quotient32(195, 2), 97);
    // -15 / 2 cuts toward zero to -7, not -8.
    EXPECT_EQ(Quotient32(-15, 2), -7);
    EXPECT_EQ(Quotient32(-7, 2), -3);
    // A zero divisor gives 0, and so does the overflowing INT32_MIN / -1.
    EXPECT_EQ(Quotient32(1, 0), 0);
    EXPECT_EQ(Quotient32(std::numeric_limits<std::int32_t>::min(), -1), 0);
}

} // namespace
} // namespace quorbit
