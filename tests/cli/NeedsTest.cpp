// `quorbit-calc needs`: the reverse question on cases worked by hand, for a
// wanted print and for archival pixel targets, and the originals by name.

#include "calc/Catalog.h"

#include "CliProcess.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <ostream>

namespace quorbit::cli::test {
namespace {

struct NeedsCase {
    const char* name;
    std::vector<std::string> args;
    nlohmann::json needed; // the exact resolution needed
    nlohmann::json scan;   // the list item chosen, or null
    nlohmann::json pixels; // the job's pixel width and height at that item, or null
    std::string beyond{};  // the answer when no item will do
};

void PrintTo(const NeedsCase& c, std::ostream* os) {
    *os << c.name;
}

using Pair = std::vector<int>;

const NeedsCase kNeedsCases[] = {
    // 200 mm x 300 dpi over 24 mm = 300 x 300 / 36 = 2500 dpi; 36 mm at 2700
    // dpi = 3826.8 pixels, 24 mm 2551.2.
    {"FilmToPrint",
     {"--original", "36x24", "--print-size", "300x200", "--mm", "--print", "300"},
     2500,
     2700,
     Pair{3827, 2551}},
    // Short side goes to short side: a portrait print of a landscape original.
    {"PortraitPrintOfLandscapeOriginal",
     {"--original", "36x24", "--print-size", "200x300"},
     2500,
     2700,
     Pair{3827, 2551}},
    // A square print from 36 x 24: the short side needs 300 x 300 / 24 = 3750.
    {"LimitingSideDecides",
     {"--original", "36x24", "--print-size", "300X300"},
     3750,
     4800,
     Pair{6803, 4535}},
    // Not a whole number: 300 x 300 / 35 = 2571.428571428571...
    {"ExactValueShown",
     {"--original", "35x24", "--print-size", "300x200"},
     2571.42857142857,
     2700,
     Pair{3720, 2551}},
    // Exactly an item of the list: 12 in x 300 / 6 in = 600.
    {"ItemMetExactly",
     {"--original", "4x6", "--print-size", "8x12", "--in", "--print", "300", "--depth", "8"},
     600,
     600,
     Pair{2400, 3600}},
    {"BelowTheSmallestItem",
     {"--original", "10x8", "--print-size", "5x4", "--in", "--print", "100"},
     50,
     72,
     Pair{720, 576}},
    {"BeyondTheLargest",
     {"--original", "36x24", "--print-size", "3000x2000"},
     25000,
     nullptr,
     nullptr,
     "beyond the largest resolution, 19200 dpi"},

    // Archival targets. 4000 px over 36 mm: 4000 x 25.4 / 36 = 2822.2 dpi;
    // 2700 dpi gives 3827 px, 3200 dpi 4535.
    {"FourThousandLineSlide",
     {"--original", "35mm", "--long-side", "4000"},
     2822.22222222222,
     3200,
     Pair{4535, 3024}},
    {"BeyondTheOpticalResolution",
     {"--original", "35mm", "--long-side", "4000", "--optical", "2400"},
     2822.22222222222,
     nullptr,
     nullptr,
     "beyond this scanner's optical resolution, 2400 dpi"},
    // The optical resolution is itself a resolution to scan at: 36 mm =
    // 1.41732283464567 in x 3000 = 4251.97 -> 4252 px; 24 mm =
    // 0.94488188976378 in x 3000 = 2834.65 -> 2835.
    {"OpticalResolutionBetweenItems",
     {"--original", "35mm", "--long-side", "4000", "--optical", "3000"},
     2822.22222222222,
     3000,
     Pair{4252, 2835}},
    // Real scanners: 2900 dpi gives 4110.24 -> 4110 px, 0.94488188976378 x
    // 2900 = 2740.16 -> 2740; 7200 dpi gives 10204.72 -> 10205 and 6803.15 -> 6803.
    {"FourThousandOn2900",
     {"--original", "35mm", "--long-side", "4000", "--optical", "2900"},
     2822.22222222222,
     2900,
     Pair{4110, 2740}},
    {"EightThousandOn7200",
     {"--original", "35mm", "--long-side", "8000", "--optical", "7200"},
     5644.44444444444,
     7200,
     Pair{10205, 6803}},
    // Up to the optical 4000 (4800 is above it): 4000 gives 1.41732283464567
    // x 4000 = 5669.29 -> 5669 px, short of 8000.
    {"EightThousandBeyond4000",
     {"--original", "35mm", "--long-side", "8000", "--optical", "4000", "--resolutions",
      "1200,2400,4800"},
     5644.44444444444,
     nullptr,
     nullptr,
     "beyond this scanner's optical resolution, 4000 dpi"},
    // The scanner's own list up to the optical 4000 and 4000 itself: 6000 px
    // over 56 mm need 2721.4 dpi; 2400 gives 2.20472440944882 x 2400 = 5291.3
    // -> 5291, 4000 gives 8818.9 -> 8819.
    {"OwnListAndOptical",
     {"--original", "6x6", "--long-side", "6000", "--resolutions", "1200, 2400,4800", "--optical",
      "4000"},
     2721.42857142857,
     4000,
     Pair{8819, 8819}},
    // Decimal commas in the original's sides: 88.5 mm = 3.48425196850394 in
    // x 1200 = 4181.1 -> 4181 px; 1000 gives 3484.
    {"DecimalCommaOriginal",
     {"--original", "88,5x126,8", "--short-side", "4000"},
     1148.02259887006,
     1200,
     Pair{4181, 5991}},
    {"WithinTheOpticalResolution",
     {"--original", "35mm", "--long-side", "4000", "--optical", "3200"},
     2822.22222222222,
     3200,
     Pair{4535, 3024}},
    // 8000 x 25.4 / 36 = 5644.4; 4800 dpi gives 6803 px, 9600 dpi 13606.
    {"EightThousandLineSlide",
     {"--original", "35MM", "--long-side", "8000"},
     5644.44444444444,
     9600,
     Pair{13606, 9071}},
    // Sheet film in inches: 8000 / 5 in = 1600 dpi, an item met exactly.
    {"SheetFilmInInches",
     {"--original", "4x5in", "--in", "--long-side", "8000"},
     1600,
     1600,
     Pair{6400, 8000}},
    // The same in millimetres (101.6 x 127): the same resolution and pixels.
    {"SheetFilmInMillimetres",
     {"--original", "4x5in", "--long-side", "8000"},
     1600,
     1600,
     Pair{6400, 8000}},
    // 6000 x 25.4 / 56 = 2721.4; 2700 dpi gives 5953 px, 3200 dpi 7055.
    {"ShortSideOfSquareRollFilm",
     {"--original", "6x6", "--short-side", "6000"},
     2721.42857142857,
     3200,
     Pair{7055, 7055}},
    // Both sides: the short side's 2721.4 dpi decides over the long side's
    // 8000 x 25.4 / 84 = 2419.0.
    {"BothSidesLargerNeedDecides",
     {"--original", "6x9", "--long-side", "8000", "--short-side", "6000"},
     2721.42857142857,
     3200,
     Pair{7055, 10583}},
    // 3402 x 25.4 / 36 = 2400.3 dpi exactly, yet 2400 dpi gives 3401.57 px,
    // which the calculation rounds to 3402: the lower item is enough.
    {"PixelsRoundedAsTheCalculationRounds",
     {"--original", "36x24", "--long-side", "3402"},
     2400.3,
     2400,
     Pair{3402, 2268}},
    // A print and a pixel target together: the larger need decides.
    {"PrintAndPixelTarget",
     {"--original", "36x24", "--print-size", "300x200", "--long-side", "4000"},
     2822.22222222222,
     3200,
     Pair{4535, 3024}},
};

std::vector<std::string> NeedsArgs(const NeedsCase& c, bool json) {
    std::vector<std::string> args{"needs"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    if (json) {
        args.emplace_back("--json");
    }
    return args;
}

std::string NeededText(const NeedsCase& c) {
    return c.needed.dump();
}

class Needs : public testing::TestWithParam<NeedsCase> {};

TEST_P(Needs, JsonGivesResolutionAndJob) {
    const NeedsCase& c = GetParam();
    const CliRun run = RunCli(NeedsArgs(c, true));
    const nlohmann::json json = nlohmann::json::parse(run.out);
    EXPECT_EQ(json.at("needed_resolution"), c.needed);
    EXPECT_EQ(json.at("scan"), c.scan);
    if (c.scan.is_null()) {
        const std::string answer = NeededText(c) + " dpi is " + c.beyond;
        EXPECT_EQ(run.code, 1);
        EXPECT_EQ(run.err, "quorbit-calc: " + answer + "\n");
        EXPECT_EQ(json.at("pixel_width"), nullptr);
        EXPECT_EQ(json.at("size_kb"), nullptr);
        EXPECT_EQ(json.at("warnings"), nlohmann::json::array({answer}));
    } else {
        EXPECT_EQ(run.code, 0) << run.err;
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(json.at("pixel_width"), c.pixels[0]);
        EXPECT_EQ(json.at("pixel_height"), c.pixels[1]);
        EXPECT_EQ(json.at("warnings"), nlohmann::json::array());
    }
}

TEST_P(Needs, TableGivesTheSameAnswer) {
    const NeedsCase& c = GetParam();
    const CliRun run = RunCli(NeedsArgs(c, false));
    EXPECT_NE(run.out.find("Needed resolution (dpi)    " + NeededText(c) + "\n"), std::string::npos)
        << run.out;
    const std::string scan = c.scan.is_null() ? c.beyond : c.scan.dump();
    EXPECT_NE(run.out.find("Scanner resolution (dpi)   " + scan + "\n"), std::string::npos)
        << run.out;
    EXPECT_EQ(run.out.find("Pixels (W x H)") != std::string::npos, !c.scan.is_null()) << run.out;
}

INSTANTIATE_TEST_SUITE_P(WorkedByHand, Needs, testing::ValuesIn(kNeedsCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The question is echoed under the options' names.
TEST(NeedsJson, EchoesTheQuestion) {
    const CliRun run = RunCli({"needs", "--original", "6x7", "--long-side", "6000", "--short-side",
                               "4800", "--print-size", "10x8", "--in", "--json"});
    const nlohmann::json json = nlohmann::json::parse(run.out);
    EXPECT_EQ(json.at("original"), "6x7");
    EXPECT_EQ(json.at("print_size"), "10x8");
    EXPECT_EQ(json.at("long_side"), 6000);
    EXPECT_EQ(json.at("short_side"), 4800);
    EXPECT_EQ(json.at("units"), "in");
}

struct FormatCase {
    const char* name;
    std::vector<std::string> units; // --mm, --in or nothing
    nlohmann::json width;
    nlohmann::json height;
};

void PrintTo(const FormatCase& c, std::ostream* os) {
    *os << c.name;
}

// Each format by name and its size in the job's unit: inch sizes times 25.4
// in millimetres, millimetre sizes over 25.4 in inches, to 15 digits.
const FormatCase kFormatCases[] = {
    {"35mm", {}, 36, 24},
    {"6x4.5", {}, 56, 41.5},
    {"6x6", {}, 56, 56},
    {"6x7", {}, 56, 70},
    {"6x9", {}, 56, 84},
    {"4x5in", {}, 101.6, 127},
    {"5x7in", {}, 127, 177.8},
    {"8x10in", {}, 203.2, 254},
    {"A5", {}, 148, 210},
    {"A4", {}, 210, 297},
    {"A3", {}, 297, 420},
    {"letter", {}, 215.9, 279.4},
    {"6x4in", {}, 152.4, 101.6},
    {"7x5in", {}, 177.8, 127},
    {"10x8in", {}, 254, 203.2},
    {"4x5in", {"--in"}, 4, 5},
    {"letter", {"--in"}, 8.5, 11},
    {"LETTER", {"--in"}, 8.5, 11},
    {"a4", {"--in"}, 8.26771653543307, 11.6929133858268},
    {"35mm", {"--in"}, 1.41732283464567, 0.94488188976378},
};

class NamedOriginal : public testing::TestWithParam<FormatCase> {};

TEST_P(NamedOriginal, HasItsSizeInTheJobsUnit) {
    const FormatCase& c = GetParam();
    std::vector<std::string> args{"needs", "--original", c.name, "--long-side", "100", "--json"};
    args.insert(args.end(), c.units.begin(), c.units.end());
    const CliRun run = RunCli(args);
    EXPECT_EQ(run.code, 0) << run.err;
    const nlohmann::json json = nlohmann::json::parse(run.out);
    EXPECT_EQ(json.at("width"), c.width);
    EXPECT_EQ(json.at("height"), c.height);
}

INSTANTIATE_TEST_SUITE_P(Formats, NamedOriginal, testing::ValuesIn(kFormatCases),
                         [](const testing::TestParamInfo<FormatCase>& info) {
                             std::string name = std::string(info.param.name) +
                                                (info.param.units.empty() ? "" : "Inches") +
                                                std::to_string(info.index);
                             for (char& ch : name) {
                                 if (std::isalnum(static_cast<unsigned char>(ch)) == 0) {
                                     ch = '_';
                                 }
                             }
                             return name;
                         });

// Each format of the catalog is known by name and has, in its own unit, the
// sizes its row gives.
TEST(NamedOriginals, EachCatalogFormatHasItsRowsSizes) {
    for (const NamedFormat& format : kNamedFormats) {
        const CliRun run = RunCli({"needs", "--original", std::string(format.name), "--long-side",
                                   "100", format.mm ? "--mm" : "--in", "--json"});
        ASSERT_EQ(run.code, 0) << format.name << ": " << run.err;
        const nlohmann::json json = nlohmann::json::parse(run.out);
        EXPECT_EQ(json.at("width"), nlohmann::json::parse(format.width)) << format.name;
        EXPECT_EQ(json.at("height"), nlohmann::json::parse(format.height)) << format.name;
    }
}

} // namespace
} // namespace quorbit::cli::test
