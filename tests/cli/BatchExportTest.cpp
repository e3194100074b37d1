// `quorbit-calc batch` reads what spreadsheets write: each export of one
// sheet, made here byte by byte as Excel, LibreOffice and Google Sheets
// write it, gives the plan of its clean UTF-8 twin. Also the encodings
// given by hand, how the encoding and the delimiter are found, and group
// keys in composed and decomposed Unicode.

#include "CliProcess.h"
#include "CsvOutput.h"
#include "InProcessPlan.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <ostream>

namespace quorbit::cli::test {
namespace {

// The sheet: names with umlauts, an en dash, quotes, the delimiters and a
// line break; sizes with decimals; a group column whose name is not ASCII.
const std::vector<std::vector<std::string>> kSheet{
    {"name", "Größe", "width", "height", "units"},
    {"Dia Nr. 3 – Köln", "Kasten 1", "36", "24", "mm"},
    {"Größe \"A\"", "Kasten 1", "36.5", "24", "mm"},
    {"Büro; Ablage, 2", "Kasten 2", "7.4", "8.6", "in"},
    {"Straße\nzweite Zeile", "Kasten 2", "100", "150", "mm"},
    {"Tab\there", "Kasten 1", "60", "45", "mm"},
};

struct Dialect {
    char delimiter = ',';
    std::string lineEnd = "\n";
    bool decimalComma = false;
    bool quoteAllText = false;
    std::size_t paddingColumns = 0; // empty cells after each row, as Excel writes them
    bool paddingRow = false;        // a last row of empty cells
};

bool IsNumber(const std::string& cell) {
    return !cell.empty() && cell.find_first_not_of("0123456789.") == std::string::npos;
}

// The sheet as a CSV text in UTF-8, written in `dialect`.
std::string Export(const Dialect& dialect) {
    std::string text;
    const auto padding = [&] {
        text.append(dialect.paddingColumns, dialect.delimiter);
        text += dialect.lineEnd;
    };
    for (std::size_t row = 0; row < kSheet.size(); ++row) {
        for (std::size_t i = 0; i < kSheet[row].size(); ++i) {
            std::string cell = kSheet[row][i];
            const bool number = row > 0 && IsNumber(cell);
            if (number && dialect.decimalComma && cell.find('.') != std::string::npos) {
                cell[cell.find('.')] = ',';
            }
            const bool quote =
                (!number && dialect.quoteAllText) ||
                cell.find_first_of(std::string("\"\r\n") + dialect.delimiter) != std::string::npos;
            if (i > 0) {
                text += dialect.delimiter;
            }
            if (quote) {
                std::string quoted = "\"";
                for (const char c : cell) {
                    quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
                }
                cell = quoted + "\"";
            }
            text += cell;
        }
        padding();
    }
    if (dialect.paddingRow) {
        text.append(kSheet[0].size() - 1, dialect.delimiter);
        padding();
    }
    return text;
}

// The code points of a UTF-8 text (the generator's own, well-formed).
std::vector<char32_t> CodePoints(const std::string& utf8) {
    std::vector<char32_t> points;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        const std::size_t length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        char32_t point = length == 1 ? c : c & (0xFF >> (length + 1));
        for (std::size_t k = 1; k < length; ++k) {
            point = (point << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        }
        points.push_back(point);
        i += length;
    }
    return points;
}

// Windows-1252, for the characters the sheets here use.
std::string ToWindows1252(const std::string& utf8) {
    static const std::map<char32_t, char> kBytes{{U'ä', '\xE4'}, {U'ö', '\xF6'}, {U'ü', '\xFC'},
                                                 {U'ß', '\xDF'}, {U'–', '\x96'}, {U'é', '\xE9'},
                                                 {U'€', '\x80'}};
    std::string out;
    for (const char32_t c : CodePoints(utf8)) {
        out += c < 0x80 ? static_cast<char>(c) : kBytes.at(c);
    }
    return out;
}

// UTF-16 with its byte-order mark, little- or big-endian (the sheets here
// use the Basic Multilingual Plane only).
std::string ToUtf16(const std::string& utf8, bool littleEndian) {
    std::string out = littleEndian ? "\xFF\xFE" : "\xFE\xFF";
    for (const char32_t c : CodePoints(utf8)) {
        const char low = static_cast<char>(c & 0xFF);
        const char high = static_cast<char>(c >> 8);
        out += littleEndian ? std::string{low, high} : std::string{high, low};
    }
    return out;
}

const std::string kWindows1252Note =
    "quorbit-calc: (standard input): not UTF-8: read as Windows-1252 (--encoding chooses "
    "another)\n";

struct ExportCase {
    const char* name;
    std::string bytes;
    std::string err; // the whole of standard error
};

void PrintTo(const ExportCase& c, std::ostream* os) {
    *os << c.name;
}

const Dialect kExcelGerman{.delimiter = ';',
                           .lineEnd = "\r\n",
                           .decimalComma = true,
                           .paddingColumns = 2,
                           .paddingRow = true};

const ExportCase kExports[] = {
    // Excel's "CSV (Trennzeichen-getrennt)": the local code page.
    {"ExcelWindows1252", ToWindows1252(Export(kExcelGerman)), kWindows1252Note},
    {"ExcelCsvUtf8",
     "\xEF\xBB\xBF" + Export({.delimiter = ';', .lineEnd = "\r\n", .decimalComma = true}), ""},
    {"LibreOfficeAllTextQuoted", Export({.quoteAllText = true}), ""},
    {"GoogleSheets", Export({.lineEnd = "\r\n"}), ""},
    // Excel's "Unicode Text".
    {"ExcelUnicodeText",
     ToUtf16(Export({.delimiter = '\t', .lineEnd = "\r\n", .decimalComma = true}), true), ""},
    {"Utf16BigEndian", ToUtf16(Export({.delimiter = ';', .decimalComma = true}), false), ""},
    {"CarriageReturnsOnly", Export({.lineEnd = "\r"}), ""},
};

class SpreadsheetExport : public testing::TestWithParam<ExportCase> {};

// The same plan as the clean twin, compared as data, however the reads cut
// the file (through a character of two or three bytes, a UTF-16 unit, CRLF).
TEST_P(SpreadsheetExport, GivesThePlanOfItsCleanTwin) {
    const std::vector<std::string> args{"batch", "-", "--json", "--group-by", "Größe"};
    const CliRun twin = RunCli(args, Export({}));
    ASSERT_EQ(twin.code, 0) << twin.err;
    ASSERT_EQ(twin.err, "");
    const std::vector<nlohmann::json> plan = JsonLines(twin.out);
    ASSERT_EQ(plan.size(), kSheet.size() - 1 + 3); // the jobs, two subtotals, the total
    EXPECT_EQ(plan[0]["name"], "Dia Nr. 3 – Köln");
    EXPECT_EQ(plan[3]["name"], "Straße\nzweite Zeile");

    const CliRun run = RunCli(args, GetParam().bytes);
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.err, GetParam().err);
    EXPECT_EQ(JsonLines(run.out), plan);
    // Reads that cut through a character of two or three bytes, a UTF-16
    // unit or a CRLF, and chunks of a record or a few, in process.
    BatchOptions options;
    options.json = true;
    options.groupBy = "Größe";
    for (const std::size_t bytes : {1, 2, 3, 5, 64}) {
        const PlanRun cut = PlanInProcess(options, GetParam().bytes, bytes);
        EXPECT_EQ(cut.code, 0) << bytes << " bytes: " << cut.err;
        EXPECT_EQ(cut.err, GetParam().err) << bytes << " bytes";
        EXPECT_EQ(JsonLines(cut.out), plan) << bytes << " bytes";
    }
}

INSTANTIATE_TEST_SUITE_P(Batch, SpreadsheetExport, testing::ValuesIn(kExports),
                         [](const auto& info) { return std::string(info.param.name); });

// The CSV plan of the Excel file, with its decimal commas, is that of the twin.
TEST(SpreadsheetExport, ExcelFilePlannedToCsvWithDecimalCommas) {
    const std::vector<std::string> args{"batch", "-", "--decimal-comma", "--group-by", "größe"};
    const CliRun twin = RunCli(args, Export({}));
    const CliRun excel = RunCli(args, ToWindows1252(Export(kExcelGerman)));
    ASSERT_EQ(twin.code, 0) << twin.err;
    EXPECT_EQ(excel.code, 0) << excel.err;
    EXPECT_EQ(excel.err, kWindows1252Note);
    EXPECT_EQ(excel.out, twin.out);
    EXPECT_NE(excel.out.find("job;2;Kasten 1;Dia Nr. 3 – Köln;"), std::string::npos) << excel.out;
}

// --- Encodings given by hand.

struct EncodingCase {
    const char* name;
    std::string encoding;
    std::string nameBytes; // the row's name as the encoding writes it
    std::string nameUtf8;  // and as the plan gives it
};

void PrintTo(const EncodingCase& c, std::ostream* os) {
    *os << c.name;
}

class GivenEncoding : public testing::TestWithParam<EncodingCase> {};

TEST_P(GivenEncoding, DecodesTheNames) {
    const CliRun run = RunCli({"batch", "-", "--json", "--encoding", GetParam().encoding},
                              "name,width,height\n" + GetParam().nameBytes + ",1,1\n");
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.err, "");
    ASSERT_EQ(JsonLines(run.out).size(), 2U) << run.out;
    EXPECT_EQ(JsonLines(run.out)[0]["name"], GetParam().nameUtf8);
}

INSTANTIATE_TEST_SUITE_P(
    Batch, GivenEncoding,
    testing::Values(
        // 0xA4 is the euro sign in ISO-8859-15 and the currency sign in Latin-1.
        EncodingCase{"Iso885915", "ISO-8859-15", "Preis \xA4", "Preis €"},
        EncodingCase{"Latin1ByAlias", "latin1", "Preis \xA4", "Preis ¤"},
        EncodingCase{"ShiftJis", "Shift_JIS", "\x8E\xCA\x90\x5E", "写真"},
        // A single stray byte is not enough to find Windows-1252: named, it is read so.
        EncodingCase{"Windows1252Named", "windows-1252", "caf\xE9", "café"},
        EncodingCase{"Utf8Named", "UTF-8", "K\xC3\xB6ln", "Köln"}),
    [](const auto& info) { return std::string(info.param.name); });

// A byte-order mark is not part of the header's first name.
TEST(GivenEncoding, AUtf8MarkIsDroppedWhenNamed) {
    const CliRun run =
        RunCli({"batch", "-", "--json", "--encoding", "utf-8"}, "\xEF\xBB\xBFwidth,height\n1,1\n");
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.err, "");
}

TEST(GivenEncoding, AnUnknownNameIsAUsageError) {
    const CliRun run = RunCli({"batch", "-", "--encoding", "no-such-code-page"}, "width,height\n");
    EXPECT_EQ(run.code, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(Lines(run.err),
              (std::vector<std::string>{"quorbit-calc: --encoding: no-such-code-page is not an "
                                        "encoding ICU knows",
                                        "Try 'quorbit-calc batch --help' for more information."}));
}

// --- How the encoding is found without a byte-order mark.

struct FoundCase {
    const char* name;
    std::string csv;
    bool windows1252;
    std::vector<std::string> names; // of the rows planned, when they are few
    std::size_t badLine;            // the first row reported as not UTF-8, or 0
};

void PrintTo(const FoundCase& c, std::ostream* os) {
    *os << c.name;
}

class FoundEncoding : public testing::TestWithParam<FoundCase> {};

TEST_P(FoundEncoding, FromTheFirstPart) {
    const CliRun run = RunCli({"batch", "-", "--json"}, GetParam().csv);
    const std::vector<std::string> err = Lines(run.err);
    EXPECT_EQ(!err.empty() && err[0] + "\n" == kWindows1252Note, GetParam().windows1252) << run.err;
    std::vector<std::string> names;
    for (const nlohmann::json& object : JsonLines(run.out)) {
        if (object.contains("name")) {
            names.push_back(object["name"]);
        }
    }
    if (names.size() < 10) {
        EXPECT_EQ(names, GetParam().names);
    }
    const std::string bad = "quorbit-calc: (standard input):" + std::to_string(GetParam().badLine) +
                            ": name is not "
                            "valid UTF-8";
    EXPECT_EQ(run.err.find(bad) != std::string::npos, GetParam().badLine != 0) << run.err;
    EXPECT_EQ(run.code, GetParam().badLine != 0 ? 1 : 0);
}

const std::string kAsciiRows = [] {
    std::string rows;
    for (int i = 0; rows.size() < 70 * 1024; ++i) {
        rows += "row " + std::to_string(i) + ",1,1\n";
    }
    return rows;
}();

INSTANTIATE_TEST_SUITE_P(
    Batch, FoundEncoding,
    testing::Values(
        FoundCase{"Windows1252Names",
                  "name,width,height\nK\xF6ln,1,1\nB\xFCro,1,1\n",
                  true,
                  {"Köln", "Büro"},
                  0},
        // A header typed in the local code page settles it alone.
        FoundCase{
            "Windows1252Header", "Gr\xF6\xDF\x65,name,width,height\na,b,1,1\n", true, {"b"}, 0},
        // One stray byte among ASCII rows: a broken UTF-8 file, its row reported.
        FoundCase{
            "OneStrayByte", "name,width,height\na,1,1\ncaf\xE9,1,1\nb,1,1\n", false, {"a", "b"}, 3},
        // UTF-8 characters outnumber the broken bytes.
        FoundCase{"Utf8WithABrokenByte",
                  "name,width,height\nK\xC3\xB6ln,1,1\nB\xC3\xBCro,1,1\nx\xF6,1,1\n",
                  false,
                  {"Köln", "Büro"},
                  4},
        // Past the first part the file is taken as UTF-8: a later byte that
        // is not is its own row's fault.
        FoundCase{"LaterPartNotUtf8",
                  "name,width,height\n" + kAsciiRows + "K\xF6ln,1,1\n" + "B\xFCro,1,1\n",
                  false,
                  {},
                  Lines(kAsciiRows).size() + 2}),
    [](const auto& info) { return std::string(info.param.name); });

// --- The delimiter, found from the first records.

struct SniffCase {
    const char* name;
    std::string csv;
    std::vector<std::string> names; // of the rows planned
    double width;                   // of the first
};

void PrintTo(const SniffCase& c, std::ostream* os) {
    *os << c.name;
}

class FoundDelimiter : public testing::TestWithParam<SniffCase> {};

TEST_P(FoundDelimiter, IsTheOneCountedAlikeOnEveryRecord) {
    const CliRun run = RunCli({"batch", "-", "--json"}, GetParam().csv);
    EXPECT_EQ(run.code, 0) << run.err;
    const std::vector<nlohmann::json> objects = JsonLines(run.out);
    ASSERT_EQ(objects.size(), GetParam().names.size() + 1) << run.out << run.err;
    for (std::size_t i = 0; i < GetParam().names.size(); ++i) {
        EXPECT_EQ(objects[i]["name"], GetParam().names[i]);
    }
    if (!GetParam().names.empty()) {
        EXPECT_EQ(objects[0]["width"], GetParam().width);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Batch, FoundDelimiter,
    testing::Values(SniffCase{"CommaInAQuotedHeaderCell",
                              "\"Inventar-Nr., alt\";name;width;height\n1;a;36,5;24\n2;b;1;1\n",
                              {"a", "b"},
                              36.5},
                    SniffCase{"CommaInAnUnquotedHeaderCell",
                              "Inventar-Nr., alt;name;width;height\n1;a;36,5;24\n2;b;1;1\n",
                              {"a", "b"},
                              36.5},
                    SniffCase{"DecimalCommasInRows",
                              "width;height;name\n36,5;24,5;a\n7,4;8,6;b\n",
                              {"a", "b"},
                              36.5},
                    SniffCase{"CommasAndSemicolonsInCells",
                              "name,width,height\na;b,1,1\n\"c;d\",2,2\n",
                              {"a;b", "c;d"},
                              1},
                    SniffCase{"TabsWithCommasInNames",
                              "name\twidth\theight\nBox 1, Dia 2\t1\t1\n",
                              {"Box 1, Dia 2"},
                              1},
                    SniffCase{"OneLineFile", "width;height", {}, 0},
                    SniffCase{"OneRowWithoutLineBreak", "name;width;height\na, b;2;3", {"a, b"}, 2},
                    SniffCase{"OneColumn", "format\n35mm\n", {""}, 36}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Spreadsheet padding.

TEST(Padding, UnnamedColumnsWithValuesGetOneNote) {
    const CliRun run =
        RunCli({"batch", "-", "--json"}, "width;;height;;\n1;x;1;;\n;;;;\n2;;2;;\n3;y;3;;z\n");
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.err, "quorbit-calc: (standard input): ignoring the values in columns 2, 5, "
                       "which have no name\n");
    EXPECT_EQ(JsonLines(run.out).size(), 4U);
}

// --- Group keys in NFC.

TEST(GroupKeys, ComposedAndDecomposedMakeOneSubtotal) {
    const std::string composed = "K\xC3\xB6ln";    // o with diaeresis, U+00F6
    const std::string decomposed = "Ko\xCC\x88ln"; // o, then U+0308
    const CliRun run = RunCli({"batch", "-", "--json", "--group-by", "box"},
                              "name,box,width,height\n" + decomposed + "," + composed + ",1,1\n" +
                                  composed + "," + decomposed + ",1,1\n");
    EXPECT_EQ(run.code, 0) << run.err;
    const std::vector<nlohmann::json> objects = JsonLines(run.out);
    ASSERT_EQ(objects.size(), 4U) << run.out;
    EXPECT_EQ(objects[0]["name"], composed);
    EXPECT_EQ(objects[1]["name"], composed);
    EXPECT_EQ(objects[2]["record"], "subtotal");
    EXPECT_EQ(objects[2]["group"], composed);
    EXPECT_EQ(objects[2]["jobs"], 2);
    EXPECT_EQ(objects[3]["record"], "total");
}

} // namespace
} // namespace quorbit::cli::test
