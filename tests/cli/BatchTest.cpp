// `quorbit-calc batch`: CSV input in its common forms, per-row values over
// the command line's, each kind of bad row, and the totals.

#include "CatalogText.h"
#include "CliProcess.h"
#include "CsvOutput.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <sstream>

namespace quorbit::cli::test {
namespace {

// The exact first output line for a file holding only width and height, with no group, print
// ladder or passed-through column; those add columns in the other tests, so a new output column
// must be added here in its place too.
const std::string kHeader =
    "record,line,name,format,width,height,units,scan,depth,print,paper,optical,pixel_width,"
    "pixel_height,megapixels,size_kb,size_mb,size_warning,print_width,print_height,print_units,"
    "orientation,percent_of_paper_short_side,percent_of_paper_long_side,warnings,jobs,copies,"
    "total_kb,total_mb,total_gb,total_tb";

// Rows are checked by column name, so only the listed cells are pinned. Row 0 traced: 7.4 x 8.6 in
// at 600 dpi is 4440 x 5160 px, 22.9 megapixels; at 3 bytes that is 68731200 bytes, 67120 KB cut
// down, 65.5 MB; printed at 300 dpi it is 14.8 in wide, 179% of A4's 8.27 in short side.
TEST(Batch, WritesCsvRowsInInputOrderThenTheTotal) {
    const ScratchFolder scratch;
    const auto jobs = scratch.File("jobs.csv", "width,height\n7.4,8.6\n100,150\n");
    // --in makes inches the units of every row, since this file has no units column.
    const CliRun run = RunCli({"batch", jobs.string(), "--in"});
    EXPECT_EQ(run.code, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(Lines(run.out).at(0), kHeader);
    const std::vector<CsvRow> rows = CsvRows(run.out);
    ASSERT_EQ(rows.size(), 3U) << run.out;
    // 100 x 150 inches at 600 dpi and 24 bits: 60000 x 90000 pixels.
    for (const auto& [row, expected] :
         {std::pair{0, CsvRow{{"record", "job"},
                              {"width", "7.4"},
                              {"units", "in"},
                              {"scan", "600"},
                              {"pixel_width", "4440"},
                              {"pixel_height", "5160"},
                              {"megapixels", "22.9"},
                              {"size_kb", "67120"},
                              {"size_mb", "65.5"},
                              {"size_warning", "File size exceeds 50MB"},
                              {"print_width", "14.8"},
                              {"orientation", "portrait"},
                              {"percent_of_paper_short_side", "179"},
                              {"jobs", ""}}},
          std::pair{1, CsvRow{{"record", "job"},
                              {"pixel_width", "60000"},
                              {"pixel_height", "90000"},
                              {"megapixels", "5400"},
                              {"size_kb", "15820312"},
                              {"size_mb", "15449.5"},
                              {"size_warning", "File size exceeds 10GB"},
                              {"percent_of_paper_long_side", "2566"}}},
          std::pair{2, CsvRow{{"record", "total"},
                              {"name", ""},
                              {"width", ""},
                              {"units", ""},
                              {"size_kb", ""},
                              {"jobs", "2"},
                              {"copies", "1"},
                              {"total_kb", "15887432"},
                              {"total_mb", "15515.1"},
                              {"total_gb", "15.15"},
                              {"total_tb", "0.015"}}}}) {
        for (const auto& [column, cell] : expected) {
            // The pair's first member is an int, hence the cast before indexing.
            EXPECT_EQ(rows[static_cast<std::size_t>(row)].at(column), cell) << row << " " << column;
        }
    }
}

// BOM, CRLF, blank lines, quoted fields with commas, quotes and a line
// break, names, per-row values and defaults from the command line.
TEST(Batch, ReadsCommonCsvFormsAndPerRowValues) {
    // The BOM must be dropped before the header is read, or "Name" would not match; the header
    // also mixes case and has blanks around " Width ".
    const std::string csv = "\xEF\xBB\xBF"
                            "Name, Width ,height,units,scan,depth,print,paper\r\n"
                            "\r\n"
                            "\"box, \"\"A\"\"\",7.4,8.6,in,600,24,300,A4\r\n"
                            "\n"
                            "\"two\nlines\",100,150,,,8,,\r\n"
                            "plain, 4 , 4 ,IN,300,,,a3\r\n";
    // --scan and --print are only defaults: row 0 brings its own 600 dpi and print 300, and the
    // empty cells of row 1 fall back to them.
    const CliRun run = RunCli({"batch", "-", "--json", "--scan", "300", "--print", "200"}, csv);
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.err, "");
    const std::vector<nlohmann::json> rows = JsonLines(run.out);
    ASSERT_EQ(rows.size(), 4U) << run.out;

    EXPECT_EQ(rows[0]["record"], "job");
    EXPECT_EQ(rows[0]["name"], "box, \"A\"");
    EXPECT_EQ(rows[0]["pixel_width"], 4440);
    EXPECT_EQ(rows[0]["percent_of_paper_short_side"], 179);

    // Empty cells take the command line's values: mm, 300 dpi, print 200.
    EXPECT_EQ(rows[1]["name"], "two\nlines");
    EXPECT_EQ(rows[1]["units"], "mm");
    EXPECT_EQ(rows[1]["scan"], 300);
    EXPECT_EQ(rows[1]["print"], 200);
    // 100 x 150 mm at 300 dpi is 1181.1 x 1771.65 px, rounded to 1181 x 1772; at depth 8, one byte
    // each: 2092732 bytes = 2043.7 KB, cut down to 2043.
    EXPECT_EQ(rows[1]["pixel_width"], 1181);
    EXPECT_EQ(rows[1]["size_kb"], 2043);
    // 1181 px at the print value of 200 dpi is 5.9 in = 150 mm; its 1772 px height gives 225 mm,
    // 76% of A4's 297 mm long side.
    EXPECT_EQ(rows[1]["print_width"], 150);
    EXPECT_EQ(rows[1]["percent_of_paper_long_side"], 76);

    // Blanks around values go; units and paper in any case.
    EXPECT_EQ(rows[2]["name"], "plain");
    // 4 in at the row's own 300 dpi is 1200 px; printed at the command line's 200 dpi that is 6
    // in.
    EXPECT_EQ(rows[2]["width"], 4);
    EXPECT_EQ(rows[2]["units"], "in");
    EXPECT_EQ(rows[2]["paper"], "A3");
    EXPECT_EQ(rows[2]["pixel_width"], 1200);
    EXPECT_EQ(rows[2]["print_width"], 6);

    // The total sums the rows' cut-down KB, not their exact sizes: 67120 + 2043 + 4218 (1200 x
    // 1200 px at 3 bytes) = 73381 KB, 71.7 MB.
    EXPECT_EQ(rows[3], (nlohmann::json{{"record", "total"},
                                       {"jobs", 3},
                                       {"copies", 1},
                                       {"total_kb", 73381},
                                       {"total_mb", 71.7},
                                       {"total_gb", 0.07},
                                       {"total_tb", 0}}));
}

// One case for each reason a row is refused while the rest of the file goes on.
struct BadRowCase {
    const char* name;
    std::string row;    // the bad row, line 3 of the file
    std::string reason; // what standard error says about it
};

void PrintTo(const BadRowCase& c, std::ostream* os) {
    *os << c.name;
}

// The file's header has four columns, width,height,units,scan. When both sizes are wrong, both
// reasons are joined with "; ". PixelsBeyond32Bits: 111849 in x 19200 dpi = 2147500800 px, just
// past 2147483647. Only the start of the ScanNotInList reason is compared.
const BadRowCase kBadRows[] = {
    {"TooFewFields", "5", "1 field where the header has 4"},
    {"TooManyFields", "5,5,in,300,x", "5 fields where the header has 4"},
    {"TextAfterClosingQuote", "\"5\"x,5,in,300", "text after a closing quote"},
    {"QuoteInsideField", "5\"5,5,in,300", "a quote inside a field that does not start with one"},
    {"EmptyWidth", ",5,in,300", "width is missing"},
    {"WidthNotNumber", "1:30,5,in,300", "width \"1:30\" is not a number"},
    {"HeightWithSign", "5,-5,in,300", "height \"-5\" is not a number"},
    {"ZeroHeight", "5,0.0,in,300", "height \"0.0\" is zero"},
    {"BothEntries", "0,x,in,300", "width \"0\" is zero; height \"x\" is not a number"},
    {"PixelsBeyond32Bits", "111849,1,in,19200",
     "width \"111849\" in is too large: at 19200 dpi it gives more than 2147483647 pixels"},
    {"UnknownUnits", "5,5,cm,300", "units \"cm\" is not mm or in"},
    {"ScanNotInList", "5,5,in,301", "scan \"301\" is not one of 72, 100,"},
    {"FieldTooLong", std::string(70000, '1') + ",5,in,300", "a field is longer than 65536 bytes"},
};

class BadRow : public testing::TestWithParam<BadRowCase> {};

// The bad row is reported with its line and reason; the rows around it are
// still calculated and totalled.
TEST_P(BadRow, IsReportedAndSkipped) {
    const ScratchFolder scratch;
    const auto jobs = scratch.File("jobs.csv", "width,height,units,scan\n1,1,in,100\n" +
                                                   GetParam().row + "\n2,2,in,100\n");
    const CliRun run = RunCli({"batch", jobs.string()});
    EXPECT_EQ(run.code, 1);
    const std::vector<std::string> err = Lines(run.err);
    ASSERT_EQ(err.size(), 2U) << run.err;
    // rfind at position 0 equals 0 only when the line starts with the text, so longer reasons such
    // as the scan list still match.
    EXPECT_EQ(err[0].rfind("quorbit-calc: " + jobs.string() + ":3: " + GetParam().reason, 0), 0U)
        << err[0];
    // The data rows are counted, not the lines: three rows, one of them refused.
    EXPECT_EQ(err[1], "quorbit-calc: " + jobs.string() + ": 1 of 3 rows not calculated");
    const std::vector<CsvRow> out = CsvRows(run.out);
    ASSERT_EQ(out.size(), 3U) << run.out;
    EXPECT_EQ(out[0].at("width"), "1");
    EXPECT_EQ(out[1].at("width"), "2");
    EXPECT_EQ(out[2].at("record"), "total");
    EXPECT_EQ(out[2].at("jobs"), "2");
    // 1 in at 100 dpi is 100 x 100 px, 30000 bytes, 29 KB; 2 in is 120000 bytes, 117 KB; 29 + 117
    // = 146.
    EXPECT_EQ(out[2].at("total_kb"), "146");
    EXPECT_EQ(out[2].at("total_mb"), "0.1");
    EXPECT_EQ(out[2].at("total_gb"), "0");
}

INSTANTIATE_TEST_SUITE_P(EachKind, BadRow, testing::ValuesIn(kBadRows),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace quorbit::cli::test

namespace quorbit::cli::test {
namespace {

// Line numbers are those of the file: blank lines and line breaks inside
// quotes count; a quote left open runs to the end and is reported where it
// starts.
TEST(Batch, ReportsTheLineWhereABadRowStarts) {
    const std::string csv = "width,height,name\n"
                            "\n"
                            "1,1,\"a\nb\"\r\n"
                            "\r\n"
                            "x,1,c\n"
                            "1,1,\"open\n"
                            "2,2,d\n";
    const CliRun run = RunCli({"batch", "-"}, csv);
    EXPECT_EQ(run.code, 1);
    EXPECT_EQ(Lines(run.err), (std::vector<std::string>{
                                  "quorbit-calc: (standard input):6: width \"x\" is not a number "
                                  "(digits and at most one '.')",
                                  "quorbit-calc: (standard input):7: a quoted field is not closed",
                                  "quorbit-calc: (standard input): 2 of 3 rows not calculated"}));
    // The total, on the last line (a name above holds a line break).
    const std::vector<std::string> lines = Lines(run.out);
    // The job row's name holds a line break, so the header and the last line are joined into a CSV
    // of one row to read the total.
    const CsvRow total = CsvRows(lines.front() + "\n" + lines.back()).at(0);
    EXPECT_EQ(total.at("jobs"), "1");
    EXPECT_EQ(total.at("total_kb"), "1");
}

// err follows "(standard input)" directly, so it carries its own ":line" prefix where the fault
// has a line.
struct HeaderCase {
    const char* name;
    std::string csv;
    std::string err;
};

void PrintTo(const HeaderCase& c, std::ostream* os) {
    *os << c.name;
}

class BadHeader : public testing::TestWithParam<HeaderCase> {};

// A file without a usable header is refused whole, before any output.
TEST_P(BadHeader, RefusesTheFile) {
    const CliRun run = RunCli({"batch", "-"}, GetParam().csv);
    // Exit code 2 marks a refused file or bad options; 1 marks a run with bad rows whose good rows
    // were still written.
    EXPECT_EQ(run.code, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "quorbit-calc: (standard input)" + GetParam().err + "\n");
}

INSTANTIATE_TEST_SUITE_P(
    Batch, BadHeader,
    testing::Values(HeaderCase{"Empty", "\n\n",
                               ": no header row (the columns width,height or format are needed)"},
                    HeaderCase{"NoHeight", "width,name\n1,a\n",
                               ":1: the header needs the columns width and height, or format"},
                    HeaderCase{"ColumnTwice", "\nwidth,height,Width\n",
                               ":2: column \"width\" appears twice"}),
    [](const auto& info) { return std::string(info.param.name); });

// Columns the program does not know are named once and passed through.
TEST(Batch, PassesUnknownColumnsThroughWithANote) {
    const CliRun run = RunCli({"batch", "-"}, "id,width,height\n7,1,1\n8,2,2\n");
    EXPECT_EQ(run.code, 0);
    // The note names each unknown column once, not once per row, and the run still ends with code
    // 0.
    EXPECT_EQ(run.err, "quorbit-calc: (standard input): passing through column \"id\" (known "
                       "columns: " +
                           KnownColumnsText() + ")\n");
    // The header, the two rows and the total: "id" adds a column, not a line.
    EXPECT_EQ(Lines(run.out).size(), 4U) << run.out;
}

} // namespace
} // namespace quorbit::cli::test
