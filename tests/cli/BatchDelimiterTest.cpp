// `quorbit-calc batch` reads CSV as spreadsheets write it: the delimiter
// found from the first lines or given with --delimiter, and decimal commas
// where the delimiter is not a comma.

#include "CliProcess.h"

#include <gtest/gtest.h>

#include <ostream>

namespace quorbit::cli::test {
namespace {

// The reference: comma-delimited, decimal points.
const std::string kCommaFile = "name,width,height,units\n"
                               "\"box, A\",36.5,24,mm\n"
                               "b,7.4,8.6,in\n"
                               "c,100,150,mm\n";

// One spelling of the comma file's jobs: csv goes to standard input and options are appended to
// the arguments of the reference run.
struct DelimiterCase {
    const char* name;
    std::string csv;
    std::vector<std::string> options;
};

// Google Test prints a parameter through this PrintTo, so failure messages show the case name and
// not the CSV bytes.
void PrintTo(const DelimiterCase& c, std::ostream* os) {
    *os << c.name;
}

class SameJobs : public testing::TestWithParam<DelimiterCase> {};

// The same jobs in another spreadsheet's spelling give the very output of
// the comma file, in CSV and in JSON.
TEST_P(SameJobs, AsTheCommaFile) {
    // Each case runs twice, as CSV and as JSON, and the reference is rerun with the same flag, so
    // the two runs differ only in the input and the case's options.
    for (const bool json : {false, true}) {
        std::vector<std::string> args{"batch", "-"};
        if (json) {
            args.emplace_back("--json");
        }
        const CliRun reference = RunCli(args, kCommaFile);
        ASSERT_EQ(reference.code, 0) << reference.err;
        // The options are added only after the reference ran, so the comma file itself never sees
        // --delimiter; GivenComma checks that naming the comma changes nothing.
        args.insert(args.end(), GetParam().options.begin(), GetParam().options.end());
        const CliRun run = RunCli(args, GetParam().csv);
        EXPECT_EQ(run.code, 0) << run.err;
        // An empty standard error also fails a case that is read correctly but with a note, such
        // as an encoding guess.
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(run.out, reference.out);
    }
}

// The name lambda turns each case name into the test name, so names must stay unique and made of
// letters. TabsCrlfAndABom mixes a decimal point (8.6) with decimal commas in one file, and both
// must read as the comma file's numbers.
INSTANTIATE_TEST_SUITE_P(
    Batch, SameJobs,
    testing::Values(
        DelimiterCase{
            "SemicolonsAndDecimalCommas",
            "name;width;height;units\n\"box, A\";36,5;24;mm\nb;7,4;8,6;in\nc;100;150;mm\n",
            {}},
        DelimiterCase{"SemicolonsWithPoints",
                      "name;width;height;units\nbox, A;36.5;24;mm\nb;7.4;8.6;in\nc;100;150;mm\n",
                      {}},
        DelimiterCase{"TabsCrlfAndABom",
                      "\xEF\xBB\xBFname\twidth\theight\tunits\r\nbox, A\t36,5\t24\tmm\r\nb\t7,4\t"
                      "8.6\tin\r\nc\t100\t150\tmm\r\n",
                      {}},
        DelimiterCase{"QuotedFields",
                      "\"name\";\"width\";height;units\n\"box, A\";\"36,5\";24;mm\nb;7,4;8,6;"
                      "in\nc;100;150;mm\n",
                      {}},
        DelimiterCase{"GivenSemicolon",
                      "name;width;height;units\nbox, A;36,5;24;mm\nb;7,4;8,6;in\nc;100;150;mm\n",
                      {"--delimiter", ";"}},
        DelimiterCase{"GivenTabByName",
                      "name\twidth\theight\tunits\nbox, A\t36,5\t24\tmm\nb\t7,4\t8,6\tin\nc\t100\t"
                      "150\tmm\n",
                      {"--delimiter", "tab"}},
        DelimiterCase{"GivenTabAsBackslashT",
                      "name\twidth\theight\tunits\nbox, A\t36,5\t24\tmm\nb\t7,4\t8,6\tin\nc\t100\t"
                      "150\tmm\n",
                      {"--delimiter", "\\t"}},
        DelimiterCase{"GivenComma", kCommaFile, {"--delimiter", ","}}),
    [](const auto& info) { return std::string(info.param.name); });

// code is the exit status expected, and err a piece that must occur somewhere in standard error
// rather than its whole text.
struct RefusedCase {
    const char* name;
    std::string csv;
    std::vector<std::string> options;
    int code;
    std::string err;
};

void PrintTo(const RefusedCase& c, std::ostream* os) {
    *os << c.name;
}

class NotRead : public testing::TestWithParam<RefusedCase> {};

// Only the exit status and that piece of standard error are checked; standard output is left
// unchecked.
TEST_P(NotRead, SaysWhy) {
    std::vector<std::string> args{"batch", "-"};
    args.insert(args.end(), GetParam().options.begin(), GetParam().options.end());
    const CliRun run = RunCli(args, GetParam().csv);
    EXPECT_EQ(run.code, GetParam().code);
    EXPECT_NE(run.err.find(GetParam().err), std::string::npos) << run.err;
}

INSTANTIATE_TEST_SUITE_P(
    Batch, NotRead,
    testing::Values(
        // In a comma file a comma is never a decimal one: "36,5" in quotes
        // is one text and not a number.
        RefusedCase{"DecimalCommaInACommaFile",
                    "width,height\n\"36,5\",24\n",
                    {},
                    1,
                    "quorbit-calc: (standard input):2: width \"36,5\" is not a number"},
        RefusedCase{"TwoDecimalCommas",
                    "width;height\n1,2,3;24\n",
                    {},
                    1,
                    "quorbit-calc: (standard input):2: width \"1,2,3\" is not a number"},
        RefusedCase{"CommaAndPoint",
                    "width;height\n1,2.3;24\n",
                    {},
                    1,
                    "quorbit-calc: (standard input):2: width \"1,2.3\" is not a number"},
        // A given delimiter is not second-guessed.
        RefusedCase{"GivenCommaForASemicolonFile",
                    "width;height\n1;1\n",
                    {"--delimiter", ","},
                    2,
                    "quorbit-calc: (standard input):1: the header needs the columns width and "
                    "height"},
        RefusedCase{"UnknownDelimiter",
                    "width|height\n1|1\n",
                    {"--delimiter", "|"},
                    2,
                    "quorbit-calc: --delimiter: | is not a delimiter; use , ; or tab"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace quorbit::cli::test
