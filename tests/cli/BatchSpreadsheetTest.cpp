// `quorbit-calc batch` output opened in a spreadsheet: texts from the input
// never run as formulas in CSV (JSON keeps them as they are), and --excel
// writes what Excel opens as it is.

#include "CliProcess.h"
#include "CsvOutput.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

namespace quorbit::cli::test {
namespace {

struct GuardCase {
    const char* name;
    std::string cell;    // as the input's CSV writes it
    std::string text;    // the cell's text
    std::string written; // as the output's CSV writes it
    // The group value, where trimming its blanks changes it: text and CSV.
    std::string groupText = {};
    std::string groupWritten = {};
};

void PrintTo(const GuardCase& c, std::ostream* os) {
    *os << c.name;
}

// A text that a spreadsheet would take for a formula gets a single quote in
// front, inside a quoted cell. A leading '-' is guarded even before digits
// ("-5" in a notes column): a cell that a spreadsheet would read as a
// negative number differs from "-1+cmd|..." only after its first character.
const GuardCase kGuards[] = {
    {"Equals", "=1+1", "=1+1", "\"'=1+1\""},
    {"Hyperlink", "\"=HYPERLINK(\"\"http://x\"\",\"\"y\"\")\"", "=HYPERLINK(\"http://x\",\"y\")",
     "\"'=HYPERLINK(\"\"http://x\"\",\"\"y\"\")\""},
    {"Plus", "+1", "+1", "\"'+1\""},
    {"Minus", "-2+3", "-2+3", "\"'-2+3\""},
    {"NegativeNumber", "-5", "-5", "\"'-5\""},
    {"At", "@SUM(A1)", "@SUM(A1)", "\"'@SUM(A1)\""},
    {"Tab", "\"\t=1\"", "\t=1", "\"'\t=1\"", "=1", "\"'=1\""},
    {"CarriageReturn", "\"\r=1\"", "\r=1", "\"'\r=1\""},
    {"WithTheDelimiter", "\"=a,b\"", "=a,b", "\"'=a,b\""},
    {"Inside", "a=1", "a=1", "a=1"},
    {"Number", "12.5", "12.5", "12.5"},
    {"Empty", "", "", ""},
};

class InjectionGuard : public testing::TestWithParam<GuardCase> {};

// The same text as a passed-through cell, as a passed-through column's
// name and as the group value; as the name too where names keep it (blanks
// and tabs around a name are trimmed, and an empty name is no case).
TEST_P(InjectionGuard, GuardsCsvTextsAndLeavesJsonAsItIs) {
    const GuardCase& c = GetParam();
    const std::string csv = "width,height,note,group," + (c.cell.empty() ? "x" : c.cell) +
                            "\n1,2," + c.cell + "," + c.cell + ",v\n";
    const CliRun run = RunCli({"batch", "-", "--group-by", "group"}, csv);
    ASSERT_EQ(run.code, 0) << run.err;
    const std::vector<std::string> lines = Lines(run.out);
    ASSERT_GE(lines.size(), 3U) << run.out;
    // The numbers of the row are never touched: width 1, height 2.
    const std::string group = c.groupWritten.empty() ? c.written : c.groupWritten;
    // A carriage return in the quoted header cell is a line break: the row
    // starts a line further down.
    const auto line = 2 + std::count(c.cell.begin(), c.cell.end(), '\r');
    EXPECT_TRUE(lines[1].starts_with("job," + std::to_string(line) + "," + group + ",,,1,2,mm,"))
        << lines[1];
    EXPECT_TRUE(lines[1].ends_with("," + c.written + ",v")) << lines[1];
    if (!c.cell.empty()) {
        EXPECT_TRUE(lines[0].ends_with(",note," + c.written)) << lines[0];
    }

    const CliRun json = RunCli({"batch", "-", "--group-by", "group", "--json"}, csv);
    const nlohmann::json row = JsonLines(json.out).front();
    EXPECT_EQ(row["group"], c.groupText.empty() ? c.text : c.groupText);
    EXPECT_EQ(row["columns"]["note"], c.text);

    if (c.text.front() != '\t' && c.text.front() != '\r' && !c.text.empty()) {
        const CliRun named = RunCli({"batch", "-"}, "name,width,height\n" + c.cell + ",1,2\n");
        EXPECT_TRUE(Lines(named.out)[1].starts_with("job,2," + c.written + ",,1,2,")) << named.out;
    }
}

INSTANTIATE_TEST_SUITE_P(Batch, InjectionGuard, testing::ValuesIn(kGuards),
                         [](const auto& info) { return std::string(info.param.name); });

// --excel: a byte-order mark, ';', decimal commas and CR LF after every
// line, from a comma file with decimal points.
TEST(BatchExcel, WritesBomSemicolonsDecimalCommasAndCrlf) {
    const std::string csv = "name,width,height,units,note\n"
                            "\"Köln; Dom\",15.5,10,mm,=1\n";
    const CliRun run = RunCli({"batch", "-", "--excel"}, csv);
    ASSERT_EQ(run.code, 0) << run.err;
    ASSERT_TRUE(run.out.starts_with("\xEF\xBB\xBFrecord;line;name;format;width;")) << run.out;
    std::size_t lineEnds = 0;
    for (std::size_t at = run.out.find('\n'); at != std::string::npos;
         at = run.out.find('\n', at + 1)) {
        EXPECT_EQ(run.out[at - 1], '\r') << "a line break without CR at byte " << at;
        ++lineEnds;
    }
    EXPECT_EQ(lineEnds, 3U);
    EXPECT_TRUE(run.out.ends_with("\r\n"));
    // 15.5 x 10 mm at 600 dpi: 366 x 236 px, 253 KB, 0.2 MB, 0.1 megapixels.
    const std::string row = Lines(run.out)[1];
    EXPECT_TRUE(
        row.starts_with("job;2;\"Köln; Dom\";;15,5;10;mm;600;24;300;A4;;366;236;0,1;253;0,2;"))
        << row;
    EXPECT_TRUE(row.ends_with(";\"'=1\"\r")) << row;
    const std::string total = Lines(run.out)[2];
    EXPECT_TRUE(total.ends_with(";1;1;253;0,2;0;0;\r")) << total;
}

struct ExcelCase {
    const char* name;
    std::vector<std::string> args;
    std::string input;
    int code;
    std::string err; // the start of standard error
};

void PrintTo(const ExcelCase& c, std::ostream* os) {
    *os << c.name;
}

// --excel fixes the whole output, so it stands alone beside the other
// output forms; --delimiter still names the input's delimiter.
const ExcelCase kExcelCases[] = {
    {"WithJson",
     {"--excel", "--json"},
     "width,height\n1,1\n",
     2,
     "quorbit-calc: --json excludes --excel"},
    {"WithDecimalComma",
     {"--excel", "--decimal-comma"},
     "width,height\n1,1\n",
     2,
     "quorbit-calc: --decimal-comma excludes --excel"},
    {"CommaInput", {"--excel", "--delimiter", ","}, "width,height\n1.5,1\n", 0, ""},
    {"TabInput", {"--excel", "--delimiter", "tab"}, "width\theight\n1,5\t1\n", 0, ""},
};

class ExcelOptions : public testing::TestWithParam<ExcelCase> {};

TEST_P(ExcelOptions, CombineOrAreRefused) {
    std::vector<std::string> args{"batch", "-"};
    args.insert(args.end(), GetParam().args.begin(), GetParam().args.end());
    const CliRun run = RunCli(args, GetParam().input);
    EXPECT_EQ(run.code, GetParam().code) << run.err;
    EXPECT_TRUE(run.err.starts_with(GetParam().err)) << run.err;
    if (run.code == 0) {
        EXPECT_TRUE(Lines(run.out)[1].starts_with("job;2;;;1,5;1;")) << run.out;
    } else {
        EXPECT_EQ(run.out, "");
    }
}

INSTANTIATE_TEST_SUITE_P(Batch, ExcelOptions, testing::ValuesIn(kExcelCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace quorbit::cli::test
