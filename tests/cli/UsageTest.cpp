// Exit codes and messages of the command line as a whole: usage errors,
// entries too large to calculate, --help and --version.

#include "CatalogText.h"
#include "CliProcess.h"
#include "version/Version.h"

#include <gtest/gtest.h>

#include <ostream>

namespace quorbit::cli::test {
namespace {

// The code is the expected exit status. An empty errContains or outContains means that stream must
// be empty, not merely unchecked.
struct UsageCase {
    const char* name;
    std::vector<std::string> args;
    int code;
    std::string errContains; // a part of standard error ("" when it must be empty)
    std::string outContains; // a part of standard output ("" when it must be empty)
};

void PrintTo(const UsageCase& c, std::ostream* os) {
    *os << c.name;
}

// This hint ends usage errors of the main command. The batch and needs commands point to their own
// --help instead.
const std::string kHint = "Try 'quorbit-calc --help' for more information.\n";

// Exit 0 is success, 1 is an entry that is read but refused, and 2 is a usage error. For the
// 32-bit pair, 111849 in x 19200 dpi = 2147500800 pixels, which is above 2147483647. 111848.1 x
// 19200 = 2147483520, which fits and is printed. A height of 400 nines is beyond the range of a
// double. The paper, depth and format cases check the whole list text, taken from the catalog
// helpers.
const UsageCase kUsageCases[] = {
    {"Success", {"--width", "7.4", "--height", "8.6"}, 0, "", "Pixels (W x H)"},
    {"ZeroEntryWarns", {"--width", "0", "--height", "8.6"}, 1, "Width, or your entry", "File size"},
    {"PixelCountBeyond32Bits",
     {"--width", "111849", "--height", "1", "--in", "--scan", "19200"},
     1,
     "quorbit-calc: width \"111849\" in is too large: at 19200 dpi it gives more than 2147483647 "
     "pixels\n",
     ""},
    {"LastWidthInside32Bits",
     {"--width", "111848.1", "--height", "1", "--in", "--scan", "19200"},
     0,
     "",
     "2147483520 x 19200"},
    {"NumberBeyondDoubleRange",
     {"--width", "1", "--height", std::string(400, '9'), "--in"},
     1,
     "height \"999",
     ""},
    {"ScanNotInList",
     {"--scan", "601"},
     2,
     "--scan: 601 is not a scanner resolution; use one of 72, 100",
     ""},
    {"DepthNotInList", {"--depth", "12"}, 2, "use one of " + DepthsText() + "\n" + kHint, ""},
    {"PrintZero", {"--print", "0"}, 2, "0 is not a print resolution; use whole numbers of dpi", ""},
    {"PrintFraction", {"--print", "300.5"}, 2, "300.5 is not a print resolution", ""},
    {"PrintAboveLargest", {"--print", "19201"}, 2, "from 1 to 19200", ""},
    {"PrintLadderWithGap", {"--print", "300,,150"}, 2, "300,,150 is not a print resolution", ""},
    {"OpticalNotANumber", {"--optical", "-1"}, 2, "-1 is not a resolution above zero", ""},
    {"PaperNotA4OrA3", {"--paper", "A5"}, 2, "A5 is not A4 or A3\n" + kHint, ""},
    {"BothUnits", {"--mm", "--in", "--width", "1", "--height", "1"}, 2, "excludes", ""},
    {"UnknownOption", {"--colour"}, 2, "--colour", ""},
    {"MissingOptionValue", {"--width"}, 2, kHint, ""},
    {"OptionsBeforeCommand", {"--scan", "300", "batch", "-"}, 2, "after the command name", ""},
    {"BatchWithoutFile", {"batch"}, 2, "Try 'quorbit-calc batch --help'", ""},
    {"BatchNoSuchFile",
     {"batch", "/nonexistent/jobs.csv"},
     2,
     "quorbit-calc: cannot open /nonexistent/jobs.csv: No such file or directory\n",
     ""},
    {"BatchDecimalCommaWithJson",
     {"batch", "-", "--decimal-comma", "--json"},
     2,
     "--json excludes --decimal-comma",
     ""},
    {"BatchDecimalCommaWithCommas",
     {"batch", "-", "--decimal-comma", "--delimiter", ","},
     2,
     "quorbit-calc: --decimal-comma needs a delimiter other than ,\nTry 'quorbit-calc batch "
     "--help'",
     ""},
    {"BatchNoCopies", {"batch", "-", "--copies", "0"}, 2, "--copies", ""},
    {"BatchGroupByMissingColumn",
     {"batch", "/dev/null", "--group-by", "kind"},
     2,
     "no header row",
     ""},
    {"NeedsWithoutTarget",
     {"needs", "--original", "36x24"},
     2,
     "say what is wanted: --print-size, --long-side or --short-side",
     ""},
    {"NeedsUnknownFormat",
     {"needs", "--original", "A6", "--long-side", "4000"},
     2,
     "--original: \"A6\" is neither WIDTHxHEIGHT with two sizes above zero, such as 36x24, nor a "
     "known format: " +
         FormatNamesText() + "\nTry 'quorbit-calc needs --help'",
     ""},
    {"NeedsLongSideNotANumber",
     {"needs", "--original", "35mm", "--long-side", "4k"},
     2,
     "--long-side: \"4k\" is not a number of pixels above zero",
     ""},
    {"NeedsBadSize",
     {"needs", "--original", "36", "--print-size", "300x200"},
     2,
     "--original: \"36\" is neither WIDTHxHEIGHT",
     ""},
    {"NeedsZeroSize",
     {"needs", "--original", "36x24", "--print-size", "0x200"},
     2,
     "Try 'quorbit-calc needs --help'",
     ""},
    {"NeedsTakesNoScan",
     {"needs", "--original", "36x24", "--print-size", "300x200", "--scan", "600"},
     2,
     "--scan",
     ""},
    {"Help", {"--help"}, 0, "", "batch"},
    {"BatchHelp", {"batch", "--help"}, 0, "", "JSON Lines"},
};

class ExitCode : public testing::TestWithParam<UsageCase> {};

TEST_P(ExitCode, AndMessages) {
    const UsageCase& c = GetParam();
    const CliRun run = RunCli(c.args);
    EXPECT_EQ(run.code, c.code) << run.err;
    // Cases such as Help and Success require standard error to be empty, so a stray warning there
    // fails them.
    if (c.errContains.empty()) {
        EXPECT_EQ(run.err, "");
    } else {
        EXPECT_NE(run.err.find(c.errContains), std::string::npos) << run.err;
    }
    // Every usage error and the 32-bit refusal expect nothing on standard output; ZeroEntryWarns
    // still prints its table with "File size".
    if (c.outContains.empty()) {
        EXPECT_EQ(run.out, "");
    } else {
        EXPECT_NE(run.out.find(c.outContains), std::string::npos) << run.out;
    }
    // A usage error is one line of reason and one line of hint.
    if (c.code == 2 && run.err.find("Try '") != std::string::npos) {
        // A reason that spans several lines, or a doubled hint, gives more than two newlines and
        // fails this check.
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 2) << run.err;
    }
}

// Each test is named after its case, so every name in the table must be unique and usable as a
// test name.
INSTANTIATE_TEST_SUITE_P(CommandLine, ExitCode, testing::ValuesIn(kUsageCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The whole of standard output is compared, so any extra text or a missing newline after
// quorbit::kVersion fails the test.
TEST(Version, ComesFromTheProjectVersion) {
    const CliRun run = RunCli({"--version"});
    EXPECT_EQ(run.code, 0);
    EXPECT_EQ(run.out, std::string("quorbit-calc ") + quorbit::kVersion + "\n");
}

} // namespace
} // namespace quorbit::cli::test
