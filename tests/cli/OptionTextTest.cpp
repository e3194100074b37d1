// Options typed as cells are: blanks trimmed alike, decimal commas in
// sizes, a print resolution given twice listed once, and a refused job
// still one JSON object with its warnings.

#include "CliProcess.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace quorbit::cli::test {
namespace {

// Each option's value has a blank before or after it, some inside a comma list. The run must still
// exit 0 with one input row of width 1 and height 1, and the total reports 3 copies, so " 3" was
// read as 3.
TEST(OptionText, BlanksTrimmedInEveryOption) {
    const CliRun run = RunCli({"batch", "-", "--copies", " 3", "--scan", "600 ", "--print",
                               " 300, 240", "--optical", " 2400", "--json"},
                              "width,height\n1,1\n");
    EXPECT_EQ(run.code, 0) << run.err;
    // The last JSON line of batch output is the total, so the copies are read there and not from
    // the row.
    const nlohmann::json total = nlohmann::json::parse(Lines(run.out).back());
    EXPECT_EQ(total.at("copies"), 3);
}

// "300,300" must give byte-identical output to "300". "300,240,300" must keep two rungs, so a
// repeat is dropped even when it is not next to the first.
TEST(OptionText, RepeatedPrintResolutionAppearsOnce) {
    const CliRun once = RunCli({"--width", "1", "--height", "1", "--print", "300", "--json"});
    const CliRun twice = RunCli({"--width", "1", "--height", "1", "--print", "300,300", "--json"});
    EXPECT_EQ(twice.out, once.out);
    const CliRun ladder =
        RunCli({"--width", "1", "--height", "1", "--print", "300,240,300", "--json"});
    EXPECT_EQ(nlohmann::json::parse(ladder.out).at("print_ladder").size(), 2U);
}

// The command line has no file dialect: a lone decimal comma has one
// reading, "1,189" two (refused below).
TEST(OptionText, DecimalCommaInSizes) {
    // The comma sizes must give exactly the same output as the point sizes: 36,5 reads as 36.5 and
    // 24,25 as 24.25.
    const CliRun comma = RunCli({"--width", "36,5", "--height", "24,25", "--mm", "--json"});
    const CliRun point = RunCli({"--width", "36.5", "--height", "24.25", "--mm", "--json"});
    EXPECT_EQ(comma.code, 0) << comma.err;
    EXPECT_EQ(comma.out, point.out);
}

// The warning text is a part that must appear both in the first JSON warning and on standard
// error.
struct RefusedJob {
    const char* name;
    std::vector<std::string> args;
    std::string warning;
};

void PrintTo(const RefusedJob& c, std::ostream* os) {
    *os << c.name;
}

class RefusedSingleJob : public testing::TestWithParam<RefusedJob> {};

// A refused job still exits 1 with parseable JSON whose pixel_width is null.
TEST_P(RefusedSingleJob, PrintsOneObjectWithItsWarnings) {
    std::vector<std::string> args = GetParam().args;
    args.emplace_back("--json");
    const CliRun run = RunCli(args);
    EXPECT_EQ(run.code, 1);
    const nlohmann::json json = nlohmann::json::parse(run.out);
    EXPECT_EQ(json.at("pixel_width"), nullptr);
    // This is an ASSERT so that warnings[0] is never read from an empty array.
    ASSERT_FALSE(json.at("warnings").empty());
    EXPECT_NE(json.at("warnings")[0].get<std::string>().find(GetParam().warning), std::string::npos)
        << json.at("warnings");
    EXPECT_NE(run.err.find(GetParam().warning), std::string::npos) << run.err;
}

// There are three refusals: a zero width, a width whose pixel count at 19200 dpi passes 32 bits,
// and "1,189", whose comma could be a decimal or a thousands separator.
INSTANTIATE_TEST_SUITE_P(
    Json, RefusedSingleJob,
    testing::Values(RefusedJob{"Zero", {"--width", "0", "--height", "1"}, "Width"},
                    RefusedJob{"TooLarge",
                               {"--width", "111849", "--height", "1", "--in", "--scan", "19200"},
                               "width \"111849\" in is too large"},
                    RefusedJob{"ThousandsSeparator",
                               {"--width", "1,189", "--height", "1"},
                               "width \"1,189\" depends on the locale: write 1189 or 1.189"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace quorbit::cli::test
