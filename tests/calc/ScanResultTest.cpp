/*
 * Holds the typed results to a text-by-text model and to hand-worked figures. Worked inputs and
 * seeded random jobs from RandomJobs are each run through CalculateScan and through
 * model::CalculateScanByText with the same values, and their output texts must match field by
 * field. A table of figures then checks the typed fields of CalculateScanResult directly: entry
 * faults, pixel counts, kilobytes, megabyte tenths, size rung, print sizes in tenths and
 * millimetres, orientation and percentages. Two further tests cover missing values and entries
 * beyond the double range.
 */
#include "calc/ScanResult.h"

#include "RandomJobs.h"
#include "SameTexts.h"
#include "ScanTextModel.h"
#include "calc/ScanCalculation.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

namespace quorbit {
namespace {

// One line for SCOPED_TRACE; the quotes show empty entries and entries with spaces, and a false A4
// option prints as A3.
std::string Describe(const ScanInputs& in) {
    return "'" + in.TextWidthz + "' x '" + in.TextHeightz + "' " + (in.OptionMm ? "mm" : "in") +
           " " + in.ListScannerRes + "/" + in.ListImageDepth + "/" + in.ListPrintRes +
           (in.OptionA4 ? " A4" : " A3");
}

// The worked examples: the texts made from the typed result are the texts
// worked step by step through their displayed values.
class TypedAgainstTexts : public testing::TestWithParam<ScanInputs> {};

TEST_P(TypedAgainstTexts, GivesTheSameTexts) {
    const ScanInputs& in = GetParam();
    SCOPED_TRACE(Describe(in));
    // The typed side reads the list values from the texts itself; the model is handed them through
    // ListValuesOf.
    ExpectSameTexts(CalculateScan(in), model::CalculateScanByText(in, ListValuesOf(in)));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    WorkedExamples, TypedAgainstTexts,
    testing::Values(
        ScanInputs{"7.4", "8.6", false, "600", "24", "300", true},
        ScanInputs{"7.4", "8.6", false, "600", "24", "225", true},
        ScanInputs{"100", "150", true, "300", "8", "300", true},
        ScanInputs{"100", "150", true, "300", "8", "200", true},
        ScanInputs{"7.50", "20", true, "300", "24", "300", true},
        ScanInputs{"7.50", "20", false, "300", "24", "300", true},
        ScanInputs{".065", "8.07", false, "100", "24", "300", true},
        ScanInputs{"8.07", ".865", false, "150", "24", "300", true},
        ScanInputs{"3.81", "1", true, "150", "24", "300", true},
        ScanInputs{"9.65", "1", false, "2400", "8", "50", false},
        ScanInputs{".01", "1", false, "300", "1", "300", true},
        ScanInputs{"4", "4", false, "300", "24", "300", true},
        ScanInputs{"9999", "9999", false, "19200", "48", "50", true},
        ScanInputs{"9999", "9999", true, "19200", "48", "50", false},
        ScanInputs{"", "5", false, "600", "24", "300", true},
        ScanInputs{".5", "0.0", false, "600", "24", "300", true},
        ScanInputs{"0", ".", false, "600", "24", "300", true},
        ScanInputs{"1:30", "1.2.", true, "600", "24", "300", true},
        ScanInputs{"12345678901", "1", false, "600", "24", "300", true},
        ScanInputs{"5", "5", true, "", "24", "300", true},
        ScanInputs{"5", "5", true, "600", "", "", true}));
// clang-format on

// Seeded random jobs, values beyond the lists among them.
TEST(TypedAgainstTexts, RandomJobsGiveTheSameTexts) {
    // A fixed seed gives the same jobs on every run, so the index in a failure's trace leads back
    // to its inputs; the loop stops after five failing jobs to keep the report short.
    testing_jobs::RandomJobs jobs(20240613);
    int failures = 0;
    for (int i = 0; i < 300000 && failures < 5; ++i) {
        const testing_jobs::Job job = jobs.Next();
        // A job without its own values takes the lists' values; both sides get the same ones,
        // including values that no list holds.
        const ScanValues values = job.values.value_or(ListValuesOf(job.inputs));
        const ScanOutputs typed = CalculateScan(job.inputs, values);
        const ScanOutputs texts = model::CalculateScanByText(job.inputs, values);
        // Whole records are compared first, and field-by-field checks run only on a mismatch, so
        // passing jobs add no assertions.
        if (typed != texts) {
            SCOPED_TRACE("job " + std::to_string(i) + ": " + Describe(job.inputs));
            ExpectSameTexts(typed, texts);
            ++failures;
        }
    }
}

// Figures worked by hand.
struct Figures {
    const char* name;
    ScanInputs in;
    EntryFault widthFault, heightFault;
    std::int32_t pixelWidth, pixelHeight;
    std::uint64_t kilobytes, megabyteTenths;
    // In these figures the rung counts from the top of the ladder: 0 for 10 GB and 11 for 50 MB;
    // none for sizes below the first rung, such as 2 MB.
    std::optional<std::uint8_t> sizeRung;
    // Print sizes are in tenths of an inch, 148 for 14.8; the hand-worked inch cases give 0 for
    // the millimetre pair.
    std::int64_t printWidthTenths, printHeightTenths, printWidthMm, printHeightMm;
    bool printIsEntry;
    Orientation orientation;
    // Each print side as a whole percent of the paper side of the same rank: in Single, 48 over
    // A3's 11.69 gives 411, and 463.2 over 16.534 gives 2802.
    std::int64_t percentShort, percentLong;
};

void PrintTo(const Figures& f, std::ostream* os) {
    *os << f.name;
}

class TypedFigures : public testing::TestWithParam<Figures> {};

// Every row expects all three has-flags to be set, the fault rows included, where every figure is
// zero; blanked must be true exactly when either entry has a fault.
TEST_P(TypedFigures, AreTheHandWorkedOnes) {
    const Figures& e = GetParam();
    const ScanResult r = CalculateScanResult(e.in);
    EXPECT_EQ(r.widthFault, e.widthFault);
    EXPECT_EQ(r.heightFault, e.heightFault);
    EXPECT_TRUE(r.hasPixels);
    EXPECT_TRUE(r.hasFileSize);
    EXPECT_TRUE(r.hasPrint);
    EXPECT_EQ(r.pixelWidth, e.pixelWidth);
    EXPECT_EQ(r.pixelHeight, e.pixelHeight);
    EXPECT_EQ(r.kilobytes, e.kilobytes);
    EXPECT_EQ(r.megabyteTenths, e.megabyteTenths);
    EXPECT_EQ(r.sizeRung, e.sizeRung);
    EXPECT_EQ(r.printWidthTenths, e.printWidthTenths);
    EXPECT_EQ(r.printHeightTenths, e.printHeightTenths);
    EXPECT_EQ(r.printWidthMm, e.printWidthMm);
    EXPECT_EQ(r.printHeightMm, e.printHeightMm);
    EXPECT_EQ(r.printIsEntry, e.printIsEntry);
    EXPECT_EQ(r.orientation, e.orientation);
    EXPECT_EQ(r.percentShort, e.percentShort);
    EXPECT_EQ(r.percentLong, e.percentLong);
    const bool fault = e.widthFault != EntryFault::None || e.heightFault != EntryFault::None;
    EXPECT_EQ(r.blanked, fault);
}

constexpr auto kNone = EntryFault::None;
constexpr auto L = Orientation::Landscape;
constexpr auto P = Orientation::Portrait;

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    HandWorked, TypedFigures,
    testing::Values(
        // 65.5 MB is above the 50 MB rung, the 12th from the top.
        Figures{"Inches", {"7.4", "8.6", false, "600", "24", "300", true}, kNone, kNone,
                4440, 5160, 67120, 655, 11, 148, 172, 0, 0, false, P, 179, 147},
        // 9999 x 19200 = 191980800 pixels; 1151884800 bytes a row; the
        // product 2.2e17 passes 2^53 and is worked in doubles.
        Figures{"Largest", {"9999", "9999", false, "19200", "48", "50", true}, kNone, kNone,
                191980800, 191980800, 215956802160000, 2108953146094, 0,
                38396160, 38396160, 0, 0, false, L, 46428247, 32845304},
        // 5.9 and 8.9 inches: 149.86 and 226.06 mm.
        Figures{"Millimetres", {"100", "150", true, "300", "8", "200", true}, kNone, kNone,
                1181, 1772, 2043, 20, std::nullopt, 59, 89, 150, 226, false, P, 71, 76},
        // At equal resolutions the window shows the entries; the figures
        // still hold the millimetres from 3.9 and 5.9 inches.
        Figures{"MillimetresEqual", {"100", "150", true, "300", "8", "300", true}, kNone, kNone,
                1181, 1772, 2043, 20, std::nullopt, 39, 59, 99, 150, true, P, 47, 50},
        // "3.81" mm is "0.15" in: 22.5 pixels go to the even 22; 0.1 in
        // is 2.54 mm.
        Figures{"ReducedInches", {"3.81", "254", true, "150", "8", "150", false}, kNone, kNone,
                22, 1500, 32, 0, std::nullopt, 1, 100, 3, 254, true, P, 1, 60},
        // A3 (11.69 x 16.534): the single 463.2 gives 2802, not 2801.
        Figures{"Single", {"9.65", "1", false, "2400", "8", "50", false}, kNone, kNone,
                23160, 2400, 54281, 530, 11, 4632, 480, 0, 0, false, L, 411, 2802},
        Figures{"Faults", {"", "0.0", false, "600", "24", "300", true},
                EntryFault::Missing, EntryFault::Zero,
                0, 0, 0, 0, std::nullopt, 0, 0, 0, 0, false, L, 0, 0},
        Figures{"TooLarge", {"12345678901", "1:3", false, "600", "24", "300", true},
                EntryFault::TooLarge, EntryFault::NotNumber,
                0, 0, 0, 0, std::nullopt, 0, 0, 0, 0, false, L, 0, 0}));
// clang-format on

TEST(TypedResult, WithoutValuesHasNoFigures) {
    // With no scanner resolution value there are no figures at all, even though depth and print
    // values are given.
    const ScanResult r = CalculateScanResult({"5", "5", true, "", "", "", true},
                                             ScanValues{std::nullopt, 3.0, 300.0});
    EXPECT_FALSE(r.hasPixels);
    EXPECT_FALSE(r.hasFileSize);
    EXPECT_FALSE(r.hasPrint);
    // A missing depth leaves pixels and print sizes but no file size and no rung.
    const ScanResult noDepth =
        CalculateScanResult({"5", "5", true, "600", "", "300", true}, ScanValues{600.0, {}, 300.0});
    EXPECT_TRUE(noDepth.hasPixels);
    EXPECT_FALSE(noDepth.hasFileSize);
    EXPECT_FALSE(noDepth.sizeRung);
    EXPECT_TRUE(noDepth.hasPrint);
}

TEST(TypedResult, EntriesBeyondTheDoubleRangeAreTooLarge) {
    // One entry is far above the double range and the other far below its smallest value; both
    // count as TooLarge, and both empty their boxes.
    const std::string huge(400, '9');
    const std::string tiny = "0." + std::string(400, '0') + "1";
    const ScanResult r = CalculateScanResult({huge, tiny, false, "600", "24", "300", true});
    EXPECT_EQ(r.widthFault, EntryFault::TooLarge);
    EXPECT_EQ(r.heightFault, EntryFault::TooLarge);
    EXPECT_TRUE(r.EmptyTextWidthz());
    EXPECT_TRUE(r.EmptyTextHeightz());
}

} // namespace
} // namespace quorbit
