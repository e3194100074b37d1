// Each row of a batch planned to its own pixel target on a real scanner:
// the lowest of the scanner's resolutions, up to its optical one and that
// one included, whose pixel counts meet the target; or a bad row saying how
// the resolution needed stands to the highest the scanner has. Worked by
// hand: a side in inches is millimetres / 25.4 to 15 digits, times the
// resolution, rounded to the nearest pixel.

#include "CsvOutput.h"

#include <gtest/gtest.h>

#include <ostream>

namespace quorbit::cli::test {
namespace {

struct TargetCase {
    const char* name;
    std::string row;                  // width,height,units,long_side,short_side,scan
    std::vector<std::string> options; // the scanner
    nlohmann::json scan;              // the resolution chosen, or null for a bad row
    nlohmann::json pixels;            // pixel width and height at it
    std::string reason{};             // the bad row's reason
};

void PrintTo(const TargetCase& c, std::ostream* os) {
    *os << c.name;
}

using Pair = std::vector<int>;

const TargetCase kTargetCases[] = {
    // 4000 px over 36 mm need 4000 x 25.4 / 36 = 2822.2 dpi. At 2700 dpi 36 mm
    // = 1.41732283464567 in x 2700 = 3826.8 -> 3827 px, short; the optical
    // 2900: x 2900 = 4110.24 -> 4110 px; 24 mm = 0.94488188976378 in x 2900 =
    // 2740.16 -> 2740.
    {"SlideOn2900", "36,24,mm,4000,,", {"--optical", "2900"}, 2900, Pair{4110, 2740}},
    // At the optical 2400: 1.41732283464567 x 2400 = 3401.57 -> 3402 < 4000.
    {"SlideBeyond2400",
     "36,24,mm,4000,,",
     {"--optical", "2400"},
     nullptr,
     nullptr,
     "2822.22222222222 dpi is beyond this scanner's optical resolution, 2400 dpi"},
    // 8000 px: 5644.4 dpi; 4800 gives 1.41732283464567 x 4800 = 6803.1 ->
    // 6803, the optical 7200 gives 10204.72 -> 10205; 0.94488188976378 x 7200
    // = 6803.15 -> 6803.
    {"EightThousandOn7200", "36,24,mm,8000,,", {"--optical", "7200"}, 7200, Pair{10205, 6803}},
    // 6x6, 56 mm = 2.20472440944882 in: 4000 px need 1814.3 dpi; 1600 gives
    // 3527.56 -> 3528, 2000 gives 4409.45 -> 4409.
    {"SquareRollFilmOn4000", "56,56,mm,4000,,", {"--optical", "4000"}, 2000, Pair{4409, 4409}},
    // 4 x 5 in sheet film: 8000 px over 5 in = 1600 dpi exactly; 4 in x 1600 = 6400.
    {"SheetFilmOn6400", "4,5,in,8000,,", {"--optical", "6400"}, 1600, Pair{6400, 8000}},
    // A4 at 3508 px needs 3508 x 25.4 / 297 = 300.01 dpi, yet 297 mm =
    // 11.6929133858268 in x 300 = 3507.87 -> 3508: 300 meets it;
    // 8.26771653543307 in x 300 = 2480.31 -> 2480.
    {"RoundingLetsTheLowerMeet", "210,297,mm,3508,,", {"--optical", "2400"}, 300, Pair{2480, 3508}},
    // A flatbed's own list: 1200, 2400, 4800, 6400. 4000 px on the 24 mm
    // short side need 4233.3 dpi; 2400 gives 0.94488188976378 x 2400 = 2267.7
    // -> 2268, 4800 gives 4535.43 -> 4535; 36 mm x 4800 = 6803.15 -> 6803.
    {"ShortSideOnOwnList",
     "36,24,mm,,4000,",
     {"--resolutions", "1200,2400,4800,6400", "--optical", "6400"},
     4800,
     Pair{6803, 4535}},
    // The same list capped by an optical 4000: 1200, 2400 and 4000 itself;
    // 1.41732283464567 x 4000 = 5669.29 -> 5669.
    {"OpticalItselfACandidate",
     "36,24,mm,4000,,",
     {"--resolutions", "1200,2400,4800,6400", "--optical", "4000"},
     4000,
     Pair{5669, 3780}},
    // Both sides of a 6x9 (56 x 84 mm): the short side's 6000 px need
    // 2721.4 dpi; 2700 gives 2.20472440944882 x 2700 = 5952.76 -> 5953 < 6000,
    // 3200 gives 7055.12 -> 7055; 84 mm = 3.30708661417323 in x 3200 = 10582.68
    // -> 10583.
    {"BothSides", "56,84,mm,8000,6000,", {"--optical", "4000"}, 3200, Pair{7055, 10583}},
    // A scan cell wins over the row's target.
    {"ScanCellWins", "36,24,mm,8000,,2400", {"--optical", "2400"}, 2400, Pair{3402, 2268}},
    // Without an optical resolution: the window's list to 19200 dpi. 30000 px
    // need 30000 x 25.4 / 36 = 21166.67 dpi.
    {"BeyondTheWindowsList",
     "36,24,mm,30000,,",
     {},
     nullptr,
     nullptr,
     "21166.6666666667 dpi is beyond the largest resolution, 19200 dpi"},
    {"BeyondTheScannersList",
     "36,24,mm,4000,,",
     {"--resolutions", "1200,2400"},
     nullptr,
     nullptr,
     "2822.22222222222 dpi is beyond this scanner's largest resolution, 2400 dpi"},
    {"TargetNotANumber",
     "36,24,mm,many,,",
     {},
     nullptr,
     nullptr,
     "long_side \"many\" is not a number of pixels above zero"},
};

class RowTarget : public testing::TestWithParam<TargetCase> {};

TEST_P(RowTarget, ChoosesTheLowestResolutionThatMeetsIt) {
    const TargetCase& c = GetParam();
    std::vector<std::string> args{"batch", "-", "--json"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    const CliRun run =
        RunCli(args, "width,height,units,long_side,short_side,scan\n" + c.row + "\n");
    const std::vector<nlohmann::json> lines = JsonLines(run.out);
    if (c.scan.is_null()) {
        EXPECT_EQ(run.code, 1);
        EXPECT_NE(run.err.find("(standard input):2: " + c.reason + "\n"), std::string::npos)
            << run.err;
        ASSERT_EQ(lines.size(), 1U) << run.out; // the total alone
        return;
    }
    EXPECT_EQ(run.code, 0) << run.err;
    ASSERT_EQ(lines.size(), 2U) << run.out;
    EXPECT_EQ(lines[0].at("scan"), c.scan);
    EXPECT_EQ(lines[0].at("pixel_width"), c.pixels[0]);
    EXPECT_EQ(lines[0].at("pixel_height"), c.pixels[1]);
    EXPECT_EQ(lines[0].at("warnings"), nlohmann::json::array());
}

INSTANTIATE_TEST_SUITE_P(RealScanners, RowTarget, testing::ValuesIn(kTargetCases),
                         [](const auto& info) { return std::string(info.param.name); });

// --long-side plans every row without its own target or scan; mixed formats
// each at their own lowest resolution.
TEST(BatchTargets, OptionPlansEachFormatOnItsOwn) {
    const CliRun run = RunCli({"batch", "-", "--long-side", "4000", "--optical", "4000", "--json"},
                              "format,long_side,scan\n35mm,,\n6x6,,\n6x6,2000,\n6x6,,600\n");
    EXPECT_EQ(run.code, 0) << run.err;
    const std::vector<nlohmann::json> lines = JsonLines(run.out);
    ASSERT_EQ(lines.size(), 5U) << run.out;
    // 35mm: 2700 gives 3827 px, 3200 4535. 6x6: 2000 (4409 px). Its own
    // 2000 px need 907.1 dpi: 800 gives 2.20472440944882 x 800 = 1763.8 ->
    // 1764, 1000 gives 2204.7 -> 2205. The scan cell's 600 wins.
    EXPECT_EQ(lines[0].at("scan"), 3200);
    EXPECT_EQ(lines[1].at("scan"), 2000);
    EXPECT_EQ(lines[2].at("scan"), 1000);
    EXPECT_EQ(lines[3].at("scan"), 600);
}

TEST(BatchTargets, ScanOptionAndTargetOptionExclude) {
    const CliRun run = RunCli({"batch", "-", "--long-side", "4000", "--scan", "600"}, "");
    EXPECT_EQ(run.code, 2);
    EXPECT_NE(run.err.find("excludes"), std::string::npos) << run.err;
}

// A scan may be any of the scanner's own resolutions or its optical one.
TEST(BatchTargets, ScanFromTheScannersOwnList) {
    const CliRun run =
        RunCli({"batch", "-", "--resolutions", "1200,2900", "--optical", "7200", "--json"},
               "width,height,units,scan\n1,1,in,2900\n1,1,in,7200\n1,1,in,600\n");
    EXPECT_EQ(run.code, 1);
    EXPECT_NE(run.err.find(":4: scan \"600\" is not one of 1200, 2900, 7200"), std::string::npos)
        << run.err;
    const std::vector<nlohmann::json> lines = JsonLines(run.out);
    ASSERT_EQ(lines.size(), 3U) << run.out;
    EXPECT_EQ(lines[0].at("pixel_width"), 2900);
    EXPECT_EQ(lines[1].at("pixel_width"), 7200);
}

} // namespace
} // namespace quorbit::cli::test
