// `quorbit-calc batch` for planning a digitisation: originals by format,
// CSV as spreadsheets in a decimal-comma locale read and write it, copies
// and subtotals in the totals, the print ladder and the optical resolution.

#include "CatalogText.h"
#include "CliProcess.h"
#include "CsvOutput.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <ostream>

namespace quorbit::cli::test {
namespace {

// A semicolon file with decimal commas, as a spreadsheet in a European
// locale saves it: read, and written back the same way.
TEST(BatchDecimalComma, ReadAndWrittenBack) {
    // 15.5 mm at 600 dpi = 366.1 px, 10 mm 236.2: 366 x 236 px, 3 bytes a
    // pixel: 253 KB, 0.2 MB, 0.1 megapixels; 1.2 x 0.8 in prints = 30 x 20 mm.
    const std::string csv = "name;width;height;units\r\nsmall;15,5;10;mm\r\n";
    const CliRun run = RunCli({"batch", "-", "--decimal-comma"}, csv);
    EXPECT_EQ(run.code, 0) << run.err;
    const std::vector<CsvRow> rows = CsvRows(run.out, ';');
    ASSERT_EQ(rows.size(), 2U) << run.out;
    for (const auto& [column, cell] : CsvRow{{"record", "job"},
                                             {"width", "15,5"},
                                             {"height", "10"},
                                             {"pixel_width", "366"},
                                             {"pixel_height", "236"},
                                             {"megapixels", "0,1"},
                                             {"size_kb", "253"},
                                             {"size_mb", "0,2"},
                                             {"print_width", "30"},
                                             {"print_height", "20"}}) {
        EXPECT_EQ(rows[0].at(column), cell) << column;
    }
    EXPECT_EQ(rows[1].at("total_mb"), "0,2");

    // Without --decimal-comma the same file gives points and commas.
    const CliRun plain = RunCli({"batch", "-"}, csv);
    const std::vector<CsvRow> plainRows = CsvRows(plain.out, ',');
    ASSERT_EQ(plainRows.size(), 2U) << plain.out;
    EXPECT_EQ(plainRows[0].at("width"), "15.5");
    EXPECT_EQ(plainRows[0].at("megapixels"), "0.1");
}

// A text cell with the output delimiter in it is quoted.
TEST(BatchDecimalComma, TabDelimiterGivenIsKeptAndTextQuoted) {
    const std::string csv = "name\twidth\theight\n\"a\tb; c\"\t1,5\t2\n";
    const CliRun run = RunCli({"batch", "-", "--delimiter", "tab", "--decimal-comma"}, csv);
    EXPECT_EQ(run.code, 0) << run.err;
    const std::vector<CsvRow> rows = CsvRows(run.out, '\t');
    ASSERT_EQ(rows.size(), 2U) << run.out;
    EXPECT_EQ(rows[0].at("name"), "a\tb; c");
    EXPECT_EQ(rows[0].at("width"), "1,5");
}

struct TotalsCase {
    const char* name;
    std::vector<std::string> args;
    std::vector<nlohmann::json> totals; // the subtotal lines, then the total
};

void PrintTo(const TotalsCase& c, std::ostream* os) {
    *os << c.name;
}

// Inches at 100 dpi and 8 bits, one byte a pixel: 10.24 x 10.24 in are
// 1024 x 1024 px = 1024 KB; 20.48 x 10.24 in 2048 KB; 10.24 x 5.12 in 512 KB.
const std::string kCollection = "name,width,height,kind\n"
                                "a,10.24,10.24,slides\n"
                                "b,20.48,10.24,prints\n"
                                "c,10.24,5.12,slides\n"
                                "d,10.24,10.24, prints \n";

nlohmann::json Total(const char* record, int jobs, int copies, double kb, double mb, double gb,
                     double tb) {
    return {{"record", record}, {"jobs", jobs},   {"copies", copies}, {"total_kb", kb},
            {"total_mb", mb},   {"total_gb", gb}, {"total_tb", tb}};
}

const TotalsCase kTotalsCases[] = {
    {"OneCopy", {}, {Total("total", 4, 1, 4608, 4.5, 0, 0)}},
    // Three copies of 4608 KB: 13824 KB = 13.5 MB.
    {"ThreeCopies", {"--copies", "3"}, {Total("total", 4, 3, 13824, 13.5, 0.01, 0)}},
    // Subtotals in the order the values are first seen; blanks around a
    // value do not make another.
    {"GroupedWithCopies",
     {"--copies", "2", "--group-by", "KIND"},
     {Total("subtotal", 2, 2, 3072, 3, 0, 0), Total("subtotal", 2, 2, 6144, 6, 0.01, 0),
      Total("total", 4, 2, 9216, 9, 0.01, 0)}},
    // By a column the program knows: the names.
    {"GroupedByName",
     {"--group-by", "name"},
     {Total("subtotal", 1, 1, 1024, 1, 0, 0), Total("subtotal", 1, 1, 2048, 2, 0, 0),
      Total("subtotal", 1, 1, 512, 0.5, 0, 0), Total("subtotal", 1, 1, 1024, 1, 0, 0),
      Total("total", 4, 1, 4608, 4.5, 0, 0)}},
};

class BatchTotals : public testing::TestWithParam<TotalsCase> {};

TEST_P(BatchTotals, CountCopiesAndGroups) {
    const TotalsCase& c = GetParam();
    std::vector<std::string> args{"batch", "-", "--in", "--scan", "100", "--depth", "8", "--json"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const CliRun run = RunCli(args, kCollection);
    EXPECT_EQ(run.code, 0) << run.err;
    std::vector<nlohmann::json> lines = JsonLines(run.out);
    ASSERT_EQ(lines.size(), 4 + c.totals.size()) << run.out;
    const bool grouped = lines.front().contains("group");
    for (std::size_t i = 0; i < c.totals.size(); ++i) {
        nlohmann::json got = lines[4 + i];
        if (grouped) {
            EXPECT_EQ(got.at("group").is_null(), c.totals[i]["record"] == "total") << got;
            got.erase("group");
        }
        EXPECT_EQ(got, c.totals[i]);
    }
}

INSTANTIATE_TEST_SUITE_P(Batch, BatchTotals, testing::ValuesIn(kTotalsCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BatchTotalsGroups, NameTheirValueInFirstSeenOrder) {
    const CliRun run = RunCli({"batch", "-", "--in", "--json", "--group-by", "kind"}, kCollection);
    const std::vector<nlohmann::json> lines = JsonLines(run.out);
    ASSERT_EQ(lines.size(), 7U) << run.out;
    EXPECT_EQ(lines[0].at("group"), "slides");
    EXPECT_EQ(lines[1].at("group"), "prints");
    EXPECT_EQ(lines[4].at("group"), "slides");
    EXPECT_EQ(lines[5].at("group"), "prints");
}

// A terabyte: 1024 x 1048576 px at one byte are 1 GB; a thousand copies are
// 1000 GB = 0.9765625 TB, three decimals with halves up: 0.977.
TEST(BatchTotalsTerabytes, ThreeDecimals) {
    const CliRun run = RunCli(
        {"batch", "-", "--in", "--scan", "100", "--depth", "8", "--copies", "1000", "--json"},
        "width,height\n10.24,10485.76\n");
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(JsonLines(run.out).back(), Total("total", 1, 1000, 1048576000, 1024000, 1000, 0.977));
}

// A group column the header lacks ends the run before any output.
TEST(BatchTotalsGroups, NeedTheirColumn) {
    const CliRun run = RunCli({"batch", "-", "--group-by", "kind"}, "width,height,box\n1,1,a\n");
    EXPECT_EQ(run.code, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(Lines(run.err).back(),
              "quorbit-calc: (standard input):1: there is no column \"kind\" to group by");
}

// The group column's value is written out like the name: one that is not
// UTF-8 makes a bad row in either output form.
TEST(BatchTotalsGroups, ValueNotUtf8IsABadRow) {
    for (const bool json : {false, true}) {
        std::vector<std::string> args{"batch", "-", "--group-by", "box"};
        if (json) {
            args.emplace_back("--json");
        }
        const CliRun run = RunCli(args, "width,height,box\n1,1,a\n2,2,caf\xE9\n");
        EXPECT_EQ(run.code, 1);
        EXPECT_EQ(Lines(run.err).at(0), "quorbit-calc: (standard input):3: the group column's "
                                        "value is not valid UTF-8 (byte 4)");
        EXPECT_EQ(run.out.find("caf"), std::string::npos) << run.out;
    }
}

struct FormatRowCase {
    const char* name;
    std::string row;       // format,width,height,units
    nlohmann::json format; // the format's own name echoed, or null
    nlohmann::json width;  // the job's size, or null for a bad row
    nlohmann::json height;
    std::string reason{}; // for a bad row
};

void PrintTo(const FormatRowCase& c, std::ostream* os) {
    *os << c.name;
}

const FormatRowCase kFormatRows[] = {
    {"FilmFrame", "35mm,,,", "35mm", 36, 24},
    {"AnyCase", "LETTER,,,in", "letter", 8.5, 11},
    {"InchSizeInMillimetres", "8x10in,,,mm", "8x10in", 203.2, 254},
    {"SizesWithoutFormat", ",7.4,8.6,in", nullptr, 7.4, 8.6},
    {"Unknown", "A6,,,", nullptr, nullptr, nullptr,
     "format \"A6\" is not one of " + FormatNamesText()},
    {"FormatAndSizes", "A4,210,,", nullptr, nullptr, nullptr,
     "give either a format or a width and height, not both"},
};

class BatchFormatColumn : public testing::TestWithParam<FormatRowCase> {};

TEST_P(BatchFormatColumn, GivesTheSize) {
    const FormatRowCase& c = GetParam();
    const CliRun run =
        RunCli({"batch", "-", "--json"}, "format,width,height,units\n" + c.row + "\n");
    const std::vector<nlohmann::json> lines = JsonLines(run.out);
    if (c.width.is_null()) {
        EXPECT_EQ(run.code, 1);
        EXPECT_EQ(Lines(run.err).at(0), "quorbit-calc: (standard input):2: " + c.reason);
        ASSERT_EQ(lines.size(), 1U) << run.out;
        return;
    }
    EXPECT_EQ(run.code, 0) << run.err;
    ASSERT_EQ(lines.size(), 2U) << run.out;
    EXPECT_EQ(lines[0].at("width"), c.width);
    EXPECT_EQ(lines[0].at("height"), c.height);
    EXPECT_EQ(lines[0].at("format"), c.format);
}

INSTANTIATE_TEST_SUITE_P(Batch, BatchFormatColumn, testing::ValuesIn(kFormatRows),
                         [](const auto& info) { return std::string(info.param.name); });

// The print ladder and the depth from the command line, the optical
// resolution's warning per job and its count on standard error.
TEST(BatchPlanning, LadderDepthAndOptical) {
    const std::string csv = "name,format,scan\nslide,35mm,3200\nprint,6x4in,600\n";
    const CliRun run =
        RunCli({"batch", "-", "--print", "300,150", "--depth", "16", "--optical", "2400"}, csv);
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.err, "quorbit-calc: (standard input): 1 of 2 jobs is scanned above the optical "
                       "resolution, 2400 dpi: their extra pixels are interpolated\n");
    const std::vector<CsvRow> rows = CsvRows(run.out);
    ASSERT_EQ(rows.size(), 3U) << run.out;
    // 4535 x 3024 px at 2 bytes: 26784.8 KB, cut down. Prints at 300 and 150 dpi:
    // 15.1 x 10.1 in = 384 x 257 mm, 30.2 x 20.2 in = 767 x 513 mm.
    for (const auto& [column, cell] : CsvRow{{"depth", "16"},
                                             {"size_kb", "26784"},
                                             {"print", "300"},
                                             {"print_width", "384"},
                                             {"print_300", "300"},
                                             {"print_width_300", "384"},
                                             {"print_height_300", "257"},
                                             {"print_150", "150"},
                                             {"print_width_150", "767"},
                                             {"print_height_150", "513"},
                                             {"orientation_150", "landscape"}}) {
        EXPECT_EQ(rows[0].at(column), cell) << column;
    }
    EXPECT_NE(rows[0].at("warnings").find("interpolated"), std::string::npos);
    EXPECT_EQ(rows[1].at("warnings"), "");
}

} // namespace
} // namespace quorbit::cli::test
