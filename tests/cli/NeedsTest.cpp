// `quorbit-calc needs`: the reverse question on cases worked by hand.

#include "CliProcess.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <ostream>

namespace quorbit::cli::test {
namespace {

struct NeedsCase {
    const char* name;
    std::vector<std::string> args;
    std::string needed;  // the exact resolution needed, as text
    nlohmann::json scan; // the list item chosen, or null
    std::string fileDim; // the job at that item ("" when there is none)
};

void PrintTo(const NeedsCase& c, std::ostream* os) {
    *os << c.name;
}

const NeedsCase kNeedsCases[] = {
    // 200 mm x 300 dpi over 24 mm = 300 x 300 / 36 = 2500 dpi; 36 mm at 2700
    // dpi = 3826.8 pixels, 24 mm 2551.2.
    {"FilmToPrint",
     {"--original", "36x24", "--print-size", "300x200", "--mm", "--print", "300"},
     "2500",
     "2700",
     "3827 x 2551"},
    // Short side goes to short side: a portrait print of a landscape original.
    {"PortraitPrintOfLandscapeOriginal",
     {"--original", "36x24", "--print-size", "200x300"},
     "2500",
     "2700",
     "3827 x 2551"},
    // A square print from 36 x 24: the short side needs 300 x 300 / 24 = 3750.
    {"LimitingSideDecides",
     {"--original", "36x24", "--print-size", "300X300"},
     "3750",
     "4800",
     "6803 x 4535"},
    // Not a whole number: 300 x 300 / 35 = 2571.428571428571...
    {"ExactValueShown",
     {"--original", "35x24", "--print-size", "300x200"},
     "2571.42857142857",
     "2700",
     "3720 x 2551"},
    // Exactly an item of the list: 12 in x 300 / 6 in = 600.
    {"ItemMetExactly",
     {"--original", "4x6", "--print-size", "8x12", "--in", "--print", "300", "--depth", "8"},
     "600",
     "600",
     "2400 x 3600"},
    {"BelowTheSmallestItem",
     {"--original", "10x8", "--print-size", "5x4", "--in", "--print", "100"},
     "50",
     "72",
     "720 x 576"},
    {"BeyondTheLargest",
     {"--original", "36x24", "--print-size", "3000x2000"},
     "25000",
     nullptr,
     ""},
};

std::vector<std::string> NeedsArgs(const NeedsCase& c, bool json) {
    std::vector<std::string> args{"needs"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    if (json) {
        args.emplace_back("--json");
    }
    return args;
}

class Needs : public testing::TestWithParam<NeedsCase> {};

TEST_P(Needs, JsonGivesResolutionAndJob) {
    const NeedsCase& c = GetParam();
    const CliRun run = RunCli(NeedsArgs(c, true));
    const nlohmann::json json = nlohmann::json::parse(run.out);
    EXPECT_EQ(json.at("NeededResolution"), c.needed);
    EXPECT_EQ(json.at("ListScannerRes"), c.scan);
    if (c.scan.is_null()) {
        EXPECT_EQ(run.code, 1);
        EXPECT_EQ(run.err, "quorbit-calc: " + c.needed +
                               " dpi is beyond the largest resolution, 19200 dpi\n");
        EXPECT_FALSE(json.contains("TextFileDim"));
    } else {
        EXPECT_EQ(run.code, 0) << run.err;
        EXPECT_EQ(json.at("TextFileDim"), c.fileDim);
        EXPECT_EQ(json.at("Warnings"), nlohmann::json::array());
    }
}

TEST_P(Needs, TableGivesTheSameAnswer) {
    const NeedsCase& c = GetParam();
    const CliRun run = RunCli(NeedsArgs(c, false));
    EXPECT_NE(run.out.find("Needed resolution (dpi)    " + c.needed + "\n"), std::string::npos)
        << run.out;
    const std::string scan =
        c.scan.is_null() ? "beyond the largest resolution, 19200 dpi" : c.scan.get<std::string>();
    EXPECT_NE(run.out.find("Scanner resolution (dpi)   " + scan + "\n"), std::string::npos)
        << run.out;
    EXPECT_EQ(run.out.find("Pixels (W x H)") != std::string::npos, !c.scan.is_null()) << run.out;
}

INSTANTIATE_TEST_SUITE_P(WorkedByHand, Needs, testing::ValuesIn(kNeedsCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace quorbit::cli::test
