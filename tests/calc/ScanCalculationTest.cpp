/*
 * Checks CalculateScan, which turns the window's entry and list texts into the record of output
 * texts. A table of worked examples is compared field by field through ExpectSameTexts. Focused
 * tests then pin pixel rounding, the bytes per pixel of each depth, row byte rounding and the
 * file-size label ladder, the last through ForKilobytes, which builds entries that give an exact
 * kilobyte count. A final sweep feeds odd texts to every input and checks that the record stays
 * whole: known labels, warnings only for unusable entries, numbers that read back to the same
 * text, and blank numbers whenever a warning appears.
 */
#include "calc/ScanCalculation.h"

#include "SameTexts.h"
#include "calc/NumberText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace quorbit {
namespace {

// Compared exactly against Warnings entries, so the \r\n break inside each must match the
// calculation's own text; when both appear, the width warning comes first.
const std::string kWidthWarning =
    "You have not entered the Scan Area\r\nWidth, or your entry is invalid.";
const std::string kHeightWarning =
    "You have not entered the Scan Area\r\nHeight, or your entry is invalid.";

// Arguments follow the field order of ScanInputs, with the A4 option last and true by default;
// passing false selects A3, as the A3 worked case does.
ScanInputs Inputs(std::string width, std::string height, bool mm, std::string scanRes,
                  std::string depth, std::string printRes, bool a4 = true) {
    return ScanInputs{std::move(width), std::move(height),   mm, std::move(scanRes),
                      std::move(depth), std::move(printRes), a4};
}

// Every field of the record, so a failure names the one that differs.
struct Expected {
    // Declared in the order the table's brace lists fill them: eleven texts, then the two
    // empty-box flags and the warnings. Cases with usable entries stop after the eleventh text and
    // keep the defaults of false and no warnings.
    std::string TextFileDim, TextFileSizeKB, TextFileSizeMB, LabelFilesize, TextPrintWidth,
        TextPrintHeight, LabelOrientation, LabelHeight2, LabelWidth2, TextPercWidth, TextPercHeight;
    bool EmptyTextWidthz = false;
    bool EmptyTextHeightz = false;
    std::vector<std::string> Warnings{};
};

// The name becomes the test name through the instantiation's name generator, so each must be
// unique and made only of letters, digits and underscores.
struct Case {
    const char* name;
    ScanInputs in;
    Expected out;
};

// Found by googletest through argument-dependent lookup when it prints a parameter, so a failing
// case is reported by its name instead of the raw bytes of the struct.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

class WorkedExample : public testing::TestWithParam<Case> {};

TEST_P(WorkedExample, GivesEveryResult) {
    // CalculateScan reads the list values from the texts itself; all fourteen fields are then
    // compared one by one.
    const Expected& e = GetParam().out;
    ExpectSameTexts(CalculateScan(GetParam().in), e);
}

// Short names keep the table rows narrow: the two orientation labels, and the plain label shown
// below the first size rung and for blanked results.
const std::string L = "Landscape Orientation";
const std::string P = "Portrait Orientation";
const std::string F = "File size";

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Calculation, WorkedExample,
    testing::Values(
        Case{"Inches_24bit_A4",
             Inputs("7.4", "8.6", false, "600", "24", "300"),
             {"4440 x 5160", "67120", "65.5", "File size exceeds 50MB", "14.8", "17.2", P, "H", "W",
              "179", "147"}},
        Case{"Inches_Print225",
             Inputs("7.4", "8.6", false, "600", "24", "225"),
             {"4440 x 5160", "67120", "65.5", "File size exceeds 50MB", "19.7", "22.9", P, "H", "W",
              "238", "196"}},
        Case{"Mm_EqualResolutionsShowTheEntries",
             Inputs("100", "150", true, "300", "8", "300"),
             {"1181 x 1772", "2043", "2", F, "100", "150", P, "H", "W", "47", "50"}},
        Case{"Mm_Print200",
             Inputs("100", "150", true, "300", "8", "200"),
             {"1181 x 1772", "2043", "2", F, "150", "226", P, "H", "W", "71", "76"}},
        Case{"Mm_EntryTextKeptAsTyped",
             Inputs("7.50", "20", true, "300", "24", "300"),
             {"89 x 236", "61", "0.1", F, "7.50", "20", P, "H", "W", "4", "7"}},
        Case{"Inches_EqualResolutionsStillComputed",
             Inputs("7.50", "20", false, "300", "24", "300"),
             {"2250 x 6000", "39550", "38.6", "File size exceeds 35MB", "7.5", "20", P, "H", "W",
              "91", "171"}},
        Case{"Inches_LargePrintComparedAsSingles_A3",
             Inputs("9.65", "1", false, "2400", "8", "50", false),
             {"23160 x 2400", "54281", "53", "File size exceeds 50MB", "463.2", "48", L, "W", "H",
              "411", "2802"}},
        Case{"Inches_RowOfThreeOneBitPixelsIsZeroBytes",
             Inputs(".01", "1", false, "300", "1", "300"),
             {"3 x 300", "0", "0", F, "0", "1", P, "H", "W", "0", "9"}},
        Case{"Inches_SquareIsLandscape",
             Inputs("4", "4", false, "300", "24", "300"),
             {"1200 x 1200", "4218", "4.1", F, "4", "4", L, "W", "H", "48", "34"}},
        Case{"LargestEntries",
             Inputs("9999", "9999", false, "19200", "48", "50"),
             {"191980800 x 191980800", "215956802160000", "210895314609.4",
              "File size exceeds 10GB", "3839616", "3839616", L, "W", "H", "46428247", "32845304"}},
        Case{"EmptyWidth",
             Inputs("", "5", false, "600", "24", "300"),
             {"", "", "", F, "", "", P, "H", "W", "", "", true, false, {kWidthWarning}}},
        Case{"ZeroHeightKeepsItsText",
             Inputs(".5", "0.0", false, "600", "24", "300"),
             {"", "", "", F, "", "", L, "W", "H", "", "", false, false, {kHeightWarning}}},
        Case{"BothUnusable_WidthWarningFirst",
             Inputs("0", ".", false, "600", "24", "300"),
             {"", "", "", F, "", "", L, "W", "H", "", "", false, true, {kWidthWarning, kHeightWarning}}},
        Case{"NotNumbersAreEmptied",
             Inputs("1:30", "1.2.", true, "600", "24", "300"),
             {"", "", "", F, "", "", L, "W", "H", "", "", true, true, {kWidthWarning, kHeightWarning}}},
        // Pasted entries whose pixel count leaves the 32-bit range count as
        // unusable, like a text that is no number.
        Case{"OverlongEntryIsUnusable",
             Inputs("123456", "1", false, "19200", "24", "300"),
             {"", "", "", F, "", "", P, "H", "W", "", "", true, false, {kWidthWarning}}},
        Case{"EntryBeyondDoubleRangeIsUnusable",
             Inputs("1", std::string(400, '9'), true, "600", "24", "300"),
             {"", "", "", F, "", "", L, "W", "H", "", "", false, true, {kHeightWarning}}},
        Case{"LargestPixelCountStillInRange",
             Inputs("111848", "1", false, "19200", "1", "2000"),
             {"2147481600 x 19200", "5033160000", "4915195.3", "File size exceeds 10GB",
              "1073740.8", "9.6", L, "W", "H", "116", "9185122"}},
        // A list text that is no item of its list blanks what depends on it.
        Case{
            "NoPrintResolution",
            Inputs("7.4", "8.6", false, "600", "24", ""),
            {"4440 x 5160", "67120", "65.5", "File size exceeds 50MB", "", "", "", "", "", "", ""}},
        Case{"UnknownImageDepth",
             Inputs("7.4", "8.6", false, "600", "16", "300"),
             {"4440 x 5160", "", "", F, "14.8", "17.2", P, "H", "W", "179", "147"}},
        Case{"UnknownScannerResolution",
             Inputs("7.4", "8.6", false, "0", "24", "300"),
             {"", "", "", F, "", "", "", "", "", "", ""}},
        Case{"ScannerResolutionNeedsExactItemText",
             Inputs("7.4", "8.6", false, "0600", "24", "300"),
             {"", "", "", F, "", "", "", "", "", "", ""}}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });
// clang-format on

// Exact halves of a pixel go to the even count; millimetres are carried as
// their 15-digit inch text before multiplying.
TEST(PixelCount, HalvesGoToEvenFromTheDisplayedInchValue) {
    // Worked through round-half-to-even: .065 in at 100 dpi is 6.5 pixels, giving 6; 8.07 in at
    // 150 is 1210.5, giving 1210; .865 in at 300 is 259.5, giving 260; 3.81 mm is 0.15 in, which
    // at 150 dpi is 22.5, giving 22.
    const struct {
        const char* entry;
        bool mm;
        const char* res;
        const char* width;
    } cases[] = {{".065", false, "100", "6"},
                 {"8.07", false, "150", "1210"},
                 {".865", false, "300", "260"},
                 {"3.81", true, "150", "22"}};
    for (const auto& c : cases) {
        const ScanOutputs o = CalculateScan(Inputs(c.entry, "1", c.mm, c.res, "24", "300"));
        // Only the width is checked, the text before the first space of the dimensions; the height
        // entry is a fixed 1 inch.
        EXPECT_EQ(o.TextFileDim.substr(0, o.TextFileDim.find(' ')), c.width) << c.entry;
    }
}

// Every depth with its bytes per pixel, worked by hand for 4440 x 5160 pixels:
// a mistaken byte count for any depth changes its kilobytes.
TEST(ImageDepth, EveryDepthHasItsBytesPerPixel) {
    // Kilobytes are bytes over 1024 with the fraction dropped: at 24 bits a 4440-pixel row is
    // 13320 bytes, times 5160 rows is 68731200 bytes, 67120.3 KB, shown as 67120. The megabytes
    // are those kilobytes over 1024 to one decimal, here 65.5.
    const struct {
        const char* depth;
        const char* kilobytes;
        const char* megabytes;
        const char* label;
    } cases[] = {{"1", "2796", "2.7", "File size"},
                 {"4", "11186", "10.9", "File size exceeds 10MB"},
                 {"8", "22373", "21.8", "File size exceeds 15MB"},
                 {"24", "67120", "65.5", "File size exceeds 50MB"},
                 {"32", "89493", "87.4", "File size exceeds 75MB"},
                 {"48", "134240", "131.1", "File size exceeds 100MB"}};
    for (const auto& c : cases) {
        const ScanOutputs o = CalculateScan(Inputs("7.4", "8.6", false, "600", c.depth, "300"));
        EXPECT_EQ(o.TextFileSizeKB, c.kilobytes) << c.depth;
        EXPECT_EQ(o.TextFileSizeMB, c.megabytes) << c.depth;
        EXPECT_EQ(o.LabelFilesize, c.label) << c.depth;
    }
}

// A pixel row's bytes round half up: 3 pixels of 4 bits are 1.5 bytes, so 2.
TEST(ImageDepth, RowBytesRoundHalfUp) {
    // Width .01 in at 300 dpi is 3 pixels and 10.24 in is 3072 rows; 2 bytes a row give 6144
    // bytes, exactly 6 KB, while 1.5 bytes a row would give 4608 bytes, shown as 4.
    const ScanOutputs o = CalculateScan(Inputs(".01", "10.24", false, "300", "4", "300"));
    EXPECT_EQ(o.TextFileDim, "3 x 3072");
    EXPECT_EQ(o.TextFileSizeKB, "6");
}

// At 1000 dpi and 8 bits, a width of n/1000 inch and a height of 1.024 inch
// make a file of exactly n kilobytes.
ScanOutputs ForKilobytes(int kilobytes) {
    // The width text is the count split at the thousands, with the thousandths padded to three
    // digits: 52 gives "0.052" and 5172 gives "5.172".
    const std::string thousandths = std::to_string(kilobytes % 1000);
    const std::string width = std::to_string(kilobytes / 1000) + "." +
                              std::string(3 - thousandths.size(), '0') + thousandths;
    const ScanOutputs o = CalculateScan(Inputs(width, "1.024", false, "1000", "8", "300"));
    // Checked here so that a ladder failure below cannot come from a wrong kilobyte count.
    EXPECT_EQ(o.TextFileSizeKB, std::to_string(kilobytes)) << width;
    return o;
}

// Megabytes are kilobytes over 1024 to one decimal, and the label goes by that displayed value:
// 5171 KB is 5.0498 MB, shown as 5 and labelled plain although it is above 5120 KB, while 5172 KB
// is 5.0508, shown as 5.1 and labelled 5MB. In the same way, 1048627 KB still shows 1024 and stays
// on the 750MB rung.
TEST(SizeLadder, EdgesByKilobytes) {
    const struct {
        int kilobytes;
        const char* megabytes;
        const char* label;
    } cases[] = {{51, "0", "File size"},
                 {52, "0.1", "File size"},
                 {5171, "5", "File size"},
                 {5172, "5.1", "File size exceeds 5MB"},
                 {1048576, "1024", "File size exceeds 750MB"},
                 {1048627, "1024", "File size exceeds 750MB"},
                 {1048628, "1024.1", "File size exceeds 1GB"}};
    for (const auto& c : cases) {
        const ScanOutputs o = ForKilobytes(c.kilobytes);
        EXPECT_EQ(o.TextFileSizeMB, c.megabytes) << c.kilobytes;
        EXPECT_EQ(o.LabelFilesize, c.label) << c.kilobytes;
    }
}

// Each rung's label starts just above its threshold: exactly the threshold
// keeps the rung below, 103 KB more (one decimal of a megabyte) reaches it.
TEST(SizeLadder, EveryRungIsStrictlyAbove) {
    const struct {
        int megabytes;
        const char* label;
    } rungs[] = {{5, "File size exceeds 5MB"},     {10, "File size exceeds 10MB"},
                 {15, "File size exceeds 15MB"},   {25, "File size exceeds 25MB"},
                 {35, "File size exceeds 35MB"},   {50, "File size exceeds 50MB"},
                 {75, "File size exceeds 75MB"},   {100, "File size exceeds 100MB"},
                 {175, "File size exceeds 175MB"}, {250, "File size exceeds 250MB"},
                 {375, "File size exceeds 375MB"}, {500, "File size exceeds 500MB"},
                 {750, "File size exceeds 750MB"}, {1024, "File size exceeds 1GB"},
                 {2048, "File size exceeds 2GB"},  {5120, "File size exceeds 5GB"},
                 {10240, "File size exceeds 10GB"}};
    // Carries the previous rung's label, so an exact threshold expects the rung below; before the
    // first rung that is the plain label.
    std::string below = "File size";
    for (const auto& r : rungs) {
        // At most 10240 * 1024 + 103 kilobytes, well inside int; 103 KB is just over a tenth of a
        // megabyte, so the displayed tenths pass the threshold.
        EXPECT_EQ(ForKilobytes(r.megabytes * 1024).LabelFilesize, below) << r.megabytes;
        EXPECT_EQ(ForKilobytes(r.megabytes * 1024 + 103).LabelFilesize, r.label) << r.megabytes;
        below = r.label;
    }
}

// A number result is empty or a text the numeric rules write: reading it
// back and writing it again gives the same text.
bool IsDisplayedNumber(const std::string& text) {
    // Empty counts as displayed, since blanked results are empty; any other text must parse and
    // then print back unchanged.
    const std::optional<double> value = NumberFromText(text);
    return text.empty() || (value && TextFromNumber(*value) == text);
}

bool IsOneOf(const std::string& text, std::initializer_list<const char*> allowed) {
    return std::any_of(allowed.begin(), allowed.end(), [&](const char* a) { return text == a; });
}

// An entry that is no number, or reads as zero, is the only cause of its
// warning; an emptied box always comes with its warning.
void ExpectWarningOnlyForUnusableEntry(const std::string& entry, bool emptied, bool warned) {
    // Zero is judged only for texts that read as numbers; a zero entry such as "0.0" may warn
    // while keeping its text, as the worked cases show.
    const bool zero = IsNumberText(entry) && NumberFromText(entry) == 0.0;
    if (emptied) {
        EXPECT_TRUE(warned) << entry;
    }
    if (warned) {
        EXPECT_TRUE(emptied || zero) << entry;
    }
    // Any text that is not a number must be emptied, and by the first rule it must also be warned.
    if (!IsNumberText(entry)) {
        EXPECT_TRUE(emptied) << entry;
    }
}

// Whatever the texts, the record is whole and consistent.
TEST(CalculateScan, IsTotalForAnyText) {
    // Covers empty and zero texts, a lone point, a sign, an exponent, a word, a leading space,
    // ordinary and largest entries, digit runs far beyond the pixel and double ranges, bytes
    // outside ASCII, an embedded NUL kept by the two-argument string constructor, and a value far
    // below one.
    const std::vector<std::string> entries = {"",
                                              "0",
                                              ".",
                                              ".0",
                                              "-1",
                                              "1e9",
                                              "nan",
                                              " 5",
                                              "7.4",
                                              "9999",
                                              "99999999999999999999",
                                              std::string(1000, '1'),
                                              "\xff\xfe",
                                              std::string("1\0", 2),
                                              "0.0000000000000000000000001"};
    // Each text is used for all three lists at once, so it may be an item of one list and not of
    // another; the mm flag doubles as the A4 option.
    const std::vector<std::string> lists = {"", "0", "300", "24", "600", "19200", "1", "inf"};
    // Every label the ladder can produce: the plain one and the 17 rungs, built from the same
    // numbers as the rung test.
    const std::set<std::string> labels = [] {
        std::set<std::string> all{"File size"};
        for (int mb : {5, 10, 15, 25, 35, 50, 75, 100, 175, 250, 375, 500, 750}) {
            all.insert("File size exceeds " + std::to_string(mb) + "MB");
        }
        for (int gb : {1, 2, 5, 10}) {
            all.insert("File size exceeds " + std::to_string(gb) + "GB");
        }
        return all;
    }();
    // 15 entries by 15 entries by 8 list texts by 2 flags: 3600 calculations.
    for (const auto& width : entries) {
        for (const auto& height : entries) {
            for (const auto& list : lists) {
                for (const bool mm : {true, false}) {
                    const ScanInputs in = Inputs(width, height, mm, list, list, list, mm);
                    const ScanOutputs o = CalculateScan(in);
                    // The width warning may only be first and the height warning only last; a lone
                    // width warning is both first and last, but its text differs from the height
                    // one, so it is not counted twice.
                    const bool widthWarned = !o.Warnings.empty() && o.Warnings[0] == kWidthWarning;
                    const bool heightWarned =
                        !o.Warnings.empty() && o.Warnings.back() == kHeightWarning;
                    // Equal counts leave no room for any other warning or for a repeated one.
                    EXPECT_EQ(o.Warnings.size(), size_t(widthWarned) + size_t(heightWarned));
                    ExpectWarningOnlyForUnusableEntry(width, o.EmptyTextWidthz, widthWarned);
                    ExpectWarningOnlyForUnusableEntry(height, o.EmptyTextHeightz, heightWarned);

                    EXPECT_TRUE(labels.count(o.LabelFilesize)) << o.LabelFilesize;
                    EXPECT_TRUE(IsOneOf(o.LabelOrientation,
                                        {"", "Landscape Orientation", "Portrait Orientation"}));
                    EXPECT_TRUE(IsOneOf(o.LabelHeight2, {"", "W", "H"}));
                    EXPECT_TRUE(IsOneOf(o.LabelWidth2, {"", "W", "H"}));
                    for (const std::string* number : {&o.TextFileSizeKB, &o.TextFileSizeMB,
                                                      &o.TextPercWidth, &o.TextPercHeight}) {
                        EXPECT_TRUE(IsDisplayedNumber(*number)) << *number;
                    }
                    // Print sizes are computed, or the entries as typed at equal
                    // resolutions in millimetres.
                    EXPECT_TRUE(IsDisplayedNumber(o.TextPrintWidth) || o.TextPrintWidth == width);
                    EXPECT_TRUE(IsDisplayedNumber(o.TextPrintHeight) ||
                                o.TextPrintHeight == height);
                    // The dimensions text must be empty or two displayed numbers around " x ".
                    const std::size_t x = o.TextFileDim.find(" x ");
                    if (!o.TextFileDim.empty()) {
                        // ASSERT ends the test at the first malformed text, so the splits below
                        // never run with npos.
                        ASSERT_NE(x, std::string::npos) << o.TextFileDim;
                        EXPECT_TRUE(IsDisplayedNumber(o.TextFileDim.substr(0, x)));
                        EXPECT_TRUE(IsDisplayedNumber(o.TextFileDim.substr(x + 3)));
                    }
                    // A warning blanks every number.
                    if (!o.Warnings.empty()) {
                        for (const std::string* number :
                             {&o.TextFileDim, &o.TextFileSizeKB, &o.TextFileSizeMB,
                              &o.TextPrintWidth, &o.TextPrintHeight, &o.TextPercWidth,
                              &o.TextPercHeight}) {
                            EXPECT_EQ(*number, "");
                        }
                    }
                }
            }
        }
    }
}

} // namespace
} // namespace quorbit
