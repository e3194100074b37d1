// Sizes read one way only: the file's dialect, --decimal-comma or
// --thousands settle what a '.' or ',' in a size means; a size whose value
// depends on the locale that wrote it is a bad row naming the options that
// settle it, never another number.

#include "CsvOutput.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

namespace quorbit::cli::test {
namespace {

struct SizeCase {
    const char* name;
    std::string cell; // the width cell as it stands in the file, quotes included
    char delimiter;
    std::vector<std::string> options;
    std::string width;   // the width read, as a number text; empty when refused
    std::string refusal; // the bad row's reason after `width "..." `
};

void PrintTo(const SizeCase& c, std::ostream* os) {
    *os << c.name;
}

const std::string kBothReadings = "depends on the locale: --thousands ";

const SizeCase kSizeCases[] = {
    // Semicolon and tab files: decimal commas, '.' grouping thousands.
    {"SemicolonDecimalComma", "36,5", ';', {}, "36.5", ""},
    {"SemicolonGroupedWithDecimals", "1.189,5", ';', {}, "1189.5", ""},
    {"SemicolonTwoGroups", "1.189.000", ';', {}, "1189000", ""},
    {"TabGroupedWithDecimals", "1.189,5", '\t', {}, "1189.5", ""},
    // A point that cannot group thousands is a decimal point: no locale reads
    // another number in it.
    {"SemicolonPointNotAGroup", "7.4", ';', {}, "7.4", ""},
    {"SemicolonFourDigitsBeforeThePoint", "1189.5", ';', {}, "1189.5", ""},
    {"SemicolonZeroLead", "0.189", ';', {}, "0.189", ""},
    // 1.189: 1189 in a decimal-comma locale, 1.189 in a decimal-point one.
    {"SemicolonThreeDigitsAfterThePoint",
     "1.189",
     ';',
     {},
     "",
     kBothReadings + ". reads it as 1189, --thousands none as 1.189"},
    {"SettledAsThousands", "1.189", ';', {"--thousands", "."}, "1189", ""},
    {"SettledAsDecimal", "1.189", ';', {"--thousands", "none"}, "1.189", ""},
    {"SettledByDecimalComma", "1.189", ';', {"--decimal-comma"}, "1189", ""},
    {"DecimalCommaStillReadsAPoint", "36.5", ';', {"--decimal-comma"}, "36.5", ""},
    {"SwissApostrophe", "1'189,5", ';', {"--thousands", "'"}, "1189.5", ""},
    {"ApostropheUnsettled", "1'189", ';', {}, "", "is not a number"},
    {"BothMarksInTheWrongOrder", "1,189.5", ';', {}, "", "is not a number"},
    {"CommaThousandsInASemicolonFile", "1,189.5", ';', {"--thousands", ","}, "1189.5", ""},
    {"BlanksAround", "  36,5 ", ';', {}, "36.5", ""},

    // Comma files: decimal points; a comma in a size stands in quotes.
    {"CommaFilePoint", "1.189", ',', {}, "1.189", ""},
    {"CommaFileGroupedWithPoint", "\"1,189.5\"", ',', {}, "1189.5", ""},
    {"CommaFileTwoGroups", "\"1,189,000\"", ',', {}, "1189000", ""},
    {"CommaFileThreeDigitsAfterTheComma",
     "\"1,189\"",
     ',',
     {},
     "",
     kBothReadings + ", reads it as 1189, --thousands none as 1.189"},
    // 60,5: a decimal comma, or 605 to a spreadsheet in an English locale.
    {"CommaFileDecimalComma",
     "\"60,5\"",
     ',',
     {},
     "",
     "is not a number in a comma-delimited file: --decimal-comma or --thousands none reads it "
     "as 60.5"},
    {"CommaFileSettledDecimalComma", "\"60,5\"", ',', {"--decimal-comma"}, "60.5", ""},
    {"CommaFileSettledNone", "\"60,5\"", ',', {"--thousands", "none"}, "60.5", ""},
    {"CommaFileSettledPointThousands", "\"60,5\"", ',', {"--thousands", "."}, "60.5", ""},
    {"CommaFileSettledCommaThousands", "\"1,189\"", ',', {"--thousands", ","}, "1189", ""},
    // Settled: a comma that cannot group is no number, not a guess.
    {"CommaThousandsRefuseADecimalComma",
     "\"60,5\"",
     ',',
     {"--thousands", ","},
     "",
     "is not a number"},
};

class SizeReading : public testing::TestWithParam<SizeCase> {};

TEST_P(SizeReading, GivesOneValueOrNamesTheOption) {
    const SizeCase& c = GetParam();
    const std::string d(1, c.delimiter);
    const std::string csv = "width" + d + "height" + d + "units\n" + c.cell + d + "24" + d + "mm\n";
    std::vector<std::string> args{"batch", "-"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    const CliRun run = RunCli(args, csv);
    if (c.width.empty()) {
        EXPECT_EQ(run.code, 1);
        std::string cell = c.cell.front() == '"' ? c.cell.substr(1, c.cell.size() - 2) : c.cell;
        const std::string trimmed = cell.substr(cell.find_first_not_of(' '));
        EXPECT_NE(run.err.find("(standard input):2: width \"" + trimmed + "\" " + c.refusal),
                  std::string::npos)
            << run.err;
        return;
    }
    EXPECT_EQ(run.code, 0) << run.err;
    const bool decimalComma =
        std::find(c.options.begin(), c.options.end(), "--decimal-comma") != c.options.end();
    const std::vector<CsvRow> rows = CsvRows(run.out, decimalComma ? ';' : ',');
    ASSERT_EQ(rows.size(), 2U) << run.out;
    std::string width = rows[0].at("width");
    std::replace(width.begin(), width.end(), ',', '.');
    EXPECT_EQ(width, c.width);
}

INSTANTIATE_TEST_SUITE_P(Batch, SizeReading, testing::ValuesIn(kSizeCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A bad size is quoted as it was typed, not as it was read.
TEST(SizeMessages, QuoteTheCellAsTyped) {
    const CliRun run = RunCli({"batch", "-"}, "width;height\n0,0;2,50\n3;0,0\n");
    EXPECT_EQ(run.code, 1);
    EXPECT_NE(run.err.find(":2: width \"0,0\" is zero\n"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find(":3: height \"0,0\" is zero\n"), std::string::npos) << run.err;
}

TEST(SizeMessages, UnknownThousandsSeparator) {
    const CliRun run = RunCli({"batch", "-", "--thousands", "_"}, "width,height\n1,1\n");
    EXPECT_EQ(run.code, 2);
    EXPECT_NE(run.err.find("--thousands: _ is not a thousands separator"), std::string::npos)
        << run.err;
}

} // namespace
} // namespace quorbit::cli::test
