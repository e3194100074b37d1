// One job through the command line: the calculation's worked examples in the
// table for people (the window's texts) and in JSON (the same values as
// numbers, null where the window shows nothing), and the warnings of
// unusable entries.

#include "CliProcess.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <regex>
#include <set>
#include <sstream>

namespace quorbit::cli::test {
namespace {

// The window's text keeps its "\r\n" line break; ExpectedStderr and PlainWarnings replace it with
// "\n" before any comparison, so the output is expected with plain line breaks only.
const std::string kWidthWarning =
    "You have not entered the Scan Area\r\nWidth, or your entry is invalid.";
// Where both entries are unusable, this warning is expected after kWidthWarning, as the cases list
// width first.
const std::string kHeightWarning =
    "You have not entered the Scan Area\r\nHeight, or your entry is invalid.";

// The window's eleven texts by result name; a result left out is expected blank.
using Results = std::map<std::string, std::string>;

// The order of the table's rows: TableShowsTheSameTextsAndLeavesBlanksOut builds its expected
// result texts by walking these eleven names in this order. A name missing here is never checked,
// and a name in the wrong place makes every case fail.
const std::vector<std::string> kResultNames{"TextFileDim",      "TextFileSizeKB", "TextFileSizeMB",
                                            "LabelFilesize",    "TextPrintWidth", "TextPrintHeight",
                                            "LabelOrientation", "LabelHeight2",   "LabelWidth2",
                                            "TextPercWidth",    "TextPercHeight"};

// One worked example, checked twice, once as a table and once as JSON. The two checks share the
// same arguments and warnings but not their expectations.
struct JobCase {
    // Also the test's name suffix, through the name generator of INSTANTIATE_TEST_SUITE_P, so it
    // must be a unique identifier.
    const char* name;
    // Passed as they stand for the table check; WithJson adds "--json" for the JSON check.
    std::vector<std::string> args;
    // Keyed by kResultNames entries; only the present ones are expected as table rows.
    Results results;
    // Only the keys of this object are checked, so extra keys in the output, such as "megapixels",
    // pass unnoticed.
    nlohmann::json figures; // the JSON results, worked by hand
    // The window's texts, in the order they must appear. An empty list means exit status 0 and
    // nothing on standard error.
    std::vector<std::string> warnings{};
};

// A job's JSON results, figures written out by hand: pixels, size in KB and
// MB, the size warning, the print's sides, its orientation and the sides as
// percentages of the paper's.
nlohmann::json Figures(nlohmann::json pixelWidth, nlohmann::json pixelHeight, nlohmann::json kb,
                       nlohmann::json mb, nlohmann::json warning, nlohmann::json printWidth,
                       nlohmann::json printHeight, const char* orientation,
                       nlohmann::json percentShort, nlohmann::json percentLong) {
    // Brace pairs of a name and a value make a JSON object with ten keys. A nullptr argument
    // becomes JSON null, which the output must then hold for that key.
    return {{"pixel_width", pixelWidth},
            {"pixel_height", pixelHeight},
            {"size_kb", kb},
            {"size_mb", mb},
            {"size_warning", warning},
            {"print_width", printWidth},
            {"print_height", printHeight},
            {"orientation", orientation},
            {"percent_of_paper_short_side", percentShort},
            {"percent_of_paper_long_side", percentLong}};
}

// An unusable entry: every figure null; the orientation of the zero print stays.
nlohmann::json Blank(const char* orientation) {
    // Every value is null except the orientation, so the orientation of an unusable job is still
    // checked.
    return Figures(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, orientation,
                   nullptr, nullptr);
}

// Lets googletest print a failing case by its name rather than as the raw bytes of the struct.
void PrintTo(const JobCase& c, std::ostream* os) {
    *os << c.name;
}

// Worked examples of the calculation; the texts are the window's.
const JobCase kJobCases[] = {
    {"InchesTypical",
     {"--width", "7.4", "--height", "8.6", "--in", "--scan", "600", "--depth", "24", "--print",
      "300", "--paper", "A4"},
     {{"TextFileDim", "4440 x 5160"},
      {"TextFileSizeKB", "67120"},
      {"TextFileSizeMB", "65.5"},
      {"LabelFilesize", "File size exceeds 50MB"},
      {"TextPrintWidth", "14.8"},
      {"TextPrintHeight", "17.2"},
      {"LabelOrientation", "Portrait Orientation"},
      {"LabelHeight2", "H"},
      {"LabelWidth2", "W"},
      {"TextPercWidth", "179"},
      {"TextPercHeight", "147"}},
     Figures(4440, 5160, 67120, 65.5, "File size exceeds 50MB", 14.8, 17.2, "portrait", 179, 147)},
    {"InchesPrint225Defaults",
     {"--width", "7.4", "--height", "8.6", "--in", "--print", "225"},
     {{"TextFileDim", "4440 x 5160"},
      {"TextFileSizeKB", "67120"},
      {"TextFileSizeMB", "65.5"},
      {"LabelFilesize", "File size exceeds 50MB"},
      {"TextPrintWidth", "19.7"},
      {"TextPrintHeight", "22.9"},
      {"LabelOrientation", "Portrait Orientation"},
      {"LabelHeight2", "H"},
      {"LabelWidth2", "W"},
      {"TextPercWidth", "238"},
      {"TextPercHeight", "196"}},
     Figures(4440, 5160, 67120, 65.5, "File size exceeds 50MB", 19.7, 22.9, "portrait", 238, 196)},
    {"MillimetresEqualResolutionsShowEntries",
     {"--width", "100", "--height", "150", "--scan", "300", "--depth", "8"},
     {{"TextFileDim", "1181 x 1772"},
      {"TextFileSizeKB", "2043"},
      {"TextFileSizeMB", "2"},
      {"LabelFilesize", "File size"},
      {"TextPrintWidth", "100"},
      {"TextPrintHeight", "150"},
      {"LabelOrientation", "Portrait Orientation"},
      {"LabelHeight2", "H"},
      {"LabelWidth2", "W"},
      {"TextPercWidth", "47"},
      {"TextPercHeight", "50"}},
     Figures(1181, 1772, 2043, 2, nullptr, 100, 150, "portrait", 47, 50)},
    {"MillimetresPrint200",
     {"--mm", "--width", "100", "--height", "150", "--scan", "300", "--depth", "8", "--print",
      "200"},
     {{"TextFileDim", "1181 x 1772"},
      {"TextFileSizeKB", "2043"},
      {"TextFileSizeMB", "2"},
      {"LabelFilesize", "File size"},
      {"TextPrintWidth", "150"},
      {"TextPrintHeight", "226"},
      {"LabelOrientation", "Portrait Orientation"},
      {"LabelHeight2", "H"},
      {"LabelWidth2", "W"},
      {"TextPercWidth", "71"},
      {"TextPercHeight", "76"}},
     Figures(1181, 1772, 2043, 2, nullptr, 150, 226, "portrait", 71, 76)},
    {"EntryTextKeptAsTyped",
     {"--width", "7.50", "--height", "20", "--scan", "300", "--depth", "1"},
     {{"TextFileDim", "89 x 236"},
      {"TextFileSizeKB", "2"},
      {"TextFileSizeMB", "0"},
      {"LabelFilesize", "File size"},
      {"TextPrintWidth", "7.50"},
      {"TextPrintHeight", "20"},
      {"LabelOrientation", "Portrait Orientation"},
      {"LabelHeight2", "H"},
      {"LabelWidth2", "W"},
      {"TextPercWidth", "4"},
      {"TextPercHeight", "7"}},
     Figures(89, 236, 2, 0, nullptr, 7.5, 20, "portrait", 4, 7)},
    {"SinglePrecisionPercentA3",
     {"--width", "9.65", "--height", "1", "--in", "--scan", "2400", "--depth", "8", "--print", "50",
      "--paper", "A3"},
     {{"TextFileDim", "23160 x 2400"},
      {"TextFileSizeKB", "54281"},
      {"TextFileSizeMB", "53"},
      {"LabelFilesize", "File size exceeds 50MB"},
      {"TextPrintWidth", "463.2"},
      {"TextPrintHeight", "48"},
      {"LabelOrientation", "Landscape Orientation"},
      {"LabelHeight2", "W"},
      {"LabelWidth2", "H"},
      {"TextPercWidth", "411"},
      {"TextPercHeight", "2802"}},
     Figures(23160, 2400, 54281, 53, "File size exceeds 50MB", 463.2, 48, "landscape", 411, 2802)},
    {"ThreePixelRowIsZeroBytes",
     {"--width", ".01", "--height", "1", "--in", "--scan", "300", "--depth", "1"},
     {{"TextFileDim", "3 x 300"},
      {"TextFileSizeKB", "0"},
      {"TextFileSizeMB", "0"},
      {"LabelFilesize", "File size"},
      {"TextPrintWidth", "0"},
      {"TextPrintHeight", "1"},
      {"LabelOrientation", "Portrait Orientation"},
      {"LabelHeight2", "H"},
      {"LabelWidth2", "W"},
      {"TextPercWidth", "0"},
      {"TextPercHeight", "9"}},
     Figures(3, 300, 0, 0, nullptr, 0, 1, "portrait", 0, 9)},
    {"SquareIsLandscape",
     {"--width", "4", "--height", "4", "--in", "--scan", "300"},
     {{"TextFileDim", "1200 x 1200"},
      {"TextFileSizeKB", "4218"},
      {"TextFileSizeMB", "4.1"},
      {"LabelFilesize", "File size"},
      {"TextPrintWidth", "4"},
      {"TextPrintHeight", "4"},
      {"LabelOrientation", "Landscape Orientation"},
      {"LabelHeight2", "W"},
      {"LabelWidth2", "H"},
      {"TextPercWidth", "48"},
      {"TextPercHeight", "34"}},
     Figures(1200, 1200, 4218, 4.1, nullptr, 4, 4, "landscape", 48, 34)},
    {"LargestWindowEntries",
     {"--width", "9999", "--height", "9999", "--in", "--scan", "19200", "--depth", "48", "--print",
      "50"},
     {{"TextFileDim", "191980800 x 191980800"},
      {"TextFileSizeKB", "215956802160000"},
      {"TextFileSizeMB", "210895314609.4"},
      {"LabelFilesize", "File size exceeds 10GB"},
      {"TextPrintWidth", "3839616"},
      {"TextPrintHeight", "3839616"},
      {"LabelOrientation", "Landscape Orientation"},
      {"LabelHeight2", "W"},
      {"LabelWidth2", "H"},
      {"TextPercWidth", "46428247"},
      {"TextPercHeight", "32845304"}},
     Figures(191980800, 191980800, 215956802160000, 210895314609.4, "File size exceeds 10GB",
             3839616, 3839616, "landscape", 46428247, 32845304)},
    {"HalvesToEvenPixels",
     {"--width", ".065", "--height", "8.07", "--in", "--scan", "100"},
     {{"TextFileDim", "6 x 807"},
      {"TextFileSizeKB", "14"},
      {"TextFileSizeMB", "0"},
      {"LabelFilesize", "File size"},
      {"TextPrintWidth", "0"},
      {"TextPrintHeight", "2.7"},
      {"LabelOrientation", "Portrait Orientation"},
      {"LabelHeight2", "H"},
      {"LabelWidth2", "W"},
      {"TextPercWidth", "0"},
      {"TextPercHeight", "23"}},
     Figures(6, 807, 14, 0, nullptr, 0, 2.7, "portrait", 0, 23)},
    {"ConvertedMillimetresReadBack",
     {"--width", "3.81", "--height", "25.4", "--scan", "150", "--depth", "8", "--print", "150"},
     {{"TextFileDim", "22 x 150"},
      {"TextFileSizeKB", "3"},
      {"TextFileSizeMB", "0"},
      {"LabelFilesize", "File size"},
      {"TextPrintWidth", "3.81"},
      {"TextPrintHeight", "25.4"},
      {"LabelOrientation", "Portrait Orientation"},
      {"LabelHeight2", "H"},
      {"LabelWidth2", "W"},
      {"TextPercWidth", "1"},
      {"TextPercHeight", "9"}},
     Figures(22, 150, 3, 0, nullptr, 3.81, 25.4, "portrait", 1, 9)},
    // Unusable entries: the warnings, and only the labels stay.
    {"MissingWidth",
     {"--height", "5", "--in"},
     {{"LabelFilesize", "File size"},
      {"LabelOrientation", "Portrait Orientation"},
      {"LabelHeight2", "H"},
      {"LabelWidth2", "W"}},
     Blank("portrait"),
     {kWidthWarning}},
    {"ZeroHeight",
     {"--width", ".5", "--height", "0.0", "--in"},
     {{"LabelFilesize", "File size"},
      {"LabelOrientation", "Landscape Orientation"},
      {"LabelHeight2", "W"},
      {"LabelWidth2", "H"}},
     Blank("landscape"),
     {kHeightWarning}},
    {"BothUnusableWidthFirst",
     {"--width", "0", "--height", "."},
     {{"LabelFilesize", "File size"},
      {"LabelOrientation", "Landscape Orientation"},
      {"LabelHeight2", "W"},
      {"LabelWidth2", "H"}},
     Blank("landscape"),
     {kWidthWarning, kHeightWarning}},
    {"NotANumber",
     {"--width", "1:30", "--height", "1.2."},
     {{"LabelFilesize", "File size"},
      {"LabelOrientation", "Landscape Orientation"},
      {"LabelHeight2", "W"},
      {"LabelWidth2", "H"}},
     Blank("landscape"),
     {kWidthWarning, kHeightWarning}},
};

// Takes the arguments by value, so the case's own list stays without "--json" for the table check.
std::vector<std::string> WithJson(std::vector<std::string> args) {
    args.emplace_back("--json");
    return args;
}

// Any warning makes the run incomplete and gives exit code 1, whatever the warning says; no
// warnings give 0.
int ExpectedCode(const JobCase& c) {
    return c.warnings.empty() ? 0 : 1;
}

// The window's warnings on standard error, each as two plain lines.
std::string ExpectedStderr(const JobCase& c) {
    // Each warning becomes its own two lines, each ended by "\n". For example, kWidthWarning
    // becomes "You have not entered the Scan Area\nWidth, or your entry is invalid.\n". No
    // warnings give "".
    std::string text;
    for (const std::string& warning : c.warnings) {
        text += std::regex_replace(warning, std::regex("\r\n"), "\n") + "\n";
    }
    // Concatenated in the case's order, so a run that writes the height warning first fails the
    // comparison.
    return text;
}

// Fixture shared by both parameterized checks of each JobCase.
class OneJob : public testing::TestWithParam<JobCase> {};

// The warnings in JSON: each of the window's texts with a plain line break.
std::vector<std::string> PlainWarnings(const JobCase& c) {
    // Same replacement as ExpectedStderr but without the trailing newline, since each JSON array
    // element holds one text.
    std::vector<std::string> plain;
    for (const std::string& warning : c.warnings) {
        plain.push_back(std::regex_replace(warning, std::regex("\r\n"), "\n"));
    }
    // An empty vector compares equal to an empty JSON array, so a run with no warnings must still
    // emit "warnings": [].
    return plain;
}

// Standard output must be one JSON document. Parse failure or a missing key throws, and googletest
// reports that as a failed test.
TEST_P(OneJob, JsonHoldsTheWindowsValuesAsNumbers) {
    const JobCase& c = GetParam();
    const CliRun run = RunCli(WithJson(c.args));
    EXPECT_EQ(run.code, ExpectedCode(c));
    EXPECT_EQ(run.err, ExpectedStderr(c));
    // Parses the whole of standard output, so any extra text before or after the object makes this
    // throw.
    const nlohmann::json json = nlohmann::json::parse(run.out);
    ASSERT_TRUE(json.is_object()) << run.out;
    for (const auto& [key, value] : c.figures.items()) {
        // at() throws when the key is absent, so each key of figures must exist in the output,
        // even when its value is null.
        EXPECT_EQ(json.at(key), value) << key;
    }
    // The warnings are checked here rather than through figures, since Figures never sets the
    // "warnings" key.
    EXPECT_EQ(json.at("warnings"), PlainWarnings(c));
    // None of these cases passes more than one print resolution, so no ladder may appear.
    EXPECT_FALSE(json.contains("print_ladder"));
}

// No JSON here: the table is read line by line and only the result texts, after the gap, are
// compared.
TEST_P(OneJob, TableShowsTheSameTextsAndLeavesBlanksOut) {
    const JobCase& c = GetParam();
    const CliRun run = RunCli(c.args);
    EXPECT_EQ(run.code, ExpectedCode(c));
    EXPECT_EQ(run.err, ExpectedStderr(c));

    // Every line is a label, at least three blanks, and a result text; the
    // results start in one column.
    const std::regex line("^(.*?\\S)( {3,})(\\S.*)$");
    // Collected in output order, for comparison against the expected texts in kResultNames order.
    std::vector<std::string> values;
    // The offset of each result text. A set keeps one entry per distinct column, so the values
    // line up only when it ends with exactly one entry.
    std::set<std::size_t> columns;
    std::istringstream lines(run.out);
    for (std::string text; std::getline(lines, text);) {
        std::smatch m;
        // An ASSERT stops the test at the first line without a three-space gap, such as an empty
        // line. Results such as "4440 x 5160" hold only single spaces, so the lazy label group
        // still ends at the real gap.
        ASSERT_TRUE(std::regex_match(text, m, line)) << text;
        values.push_back(m[3]);
        // position(3) is the character offset of the result text within its line.
        columns.insert(static_cast<std::size_t>(m.position(3)));
    }
    // More than one entry means the rows' results start in different columns.
    EXPECT_EQ(columns.size(), 1U) << run.out;
    std::vector<std::string> expected;
    // Walks the eleven names in table order, keeping only those the case gives. Blank results must
    // then produce no line at all, not an empty value.
    for (const std::string& name : kResultNames) {
        if (const auto it = c.results.find(name); it != c.results.end()) {
            expected.push_back(it->second);
        }
    }
    // Checks both the texts and their count: a stray extra row, or a missing one, fails even when
    // the others match.
    EXPECT_EQ(values, expected) << run.out;
}

// Each test is named after its case, e.g.
// WorkedExamples/OneJob.TableShowsTheSameTextsAndLeavesBlanksOut/InchesTypical.
INSTANTIATE_TEST_SUITE_P(WorkedExamples, OneJob, testing::ValuesIn(kJobCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The labels name the print size's unit and the paper.
TEST(OneJobTable, LabelsNameUnitsAndPaper) {
    // The paper is given in lower case while the label is expected with "A3", so the name must be
    // shown in its catalog spelling.
    const CliRun run = RunCli({"--width", "4", "--height", "5", "--in", "--paper", "a3"});
    EXPECT_EQ(run.code, 0);
    // The three trailing spaces require the label to be followed by the gap before its result, not
    // by more label text.
    EXPECT_NE(run.out.find("Pixels (W x H)   "), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("Print width (in)   "), std::string::npos) << run.out;
    // With a single print resolution, the label carries no "at N dpi" suffix.
    EXPECT_NE(run.out.find("Shorter side % of A3   "), std::string::npos) << run.out;
}

// quorbit-calc's own additions to a job: the choices echoed under the
// options' names, megapixels, 16-bit greyscale, the print ladder and the
// optical resolution. Each case names only the fields it is about.
struct PlanCase {
    // Also the test's name suffix, so it must be unique and a valid identifier.
    const char* name;
    std::vector<std::string> args;
    // Checked key by key, like JobCase's figures. A nested value such as "print_ladder" is
    // compared whole, so each step must match in every field and in order.
    nlohmann::json fields;
    // Compared exactly, trailing "\n" included. It also decides the expected exit code in
    // JsonFields.
    std::string err{}; // standard error ("" when empty)
};

// Prints the case name on failure instead of the struct's bytes.
void PrintTo(const PlanCase& c, std::ostream* os) {
    *os << c.name;
}

// Expected both as a JSON warnings element (without newline) and on standard error (with a
// trailing "\n").
const std::string kInterpolated3200 = "scan resolution 3200 dpi is above the scanner's optical "
                                      "resolution, 2400 dpi: the extra pixels are interpolated, "
                                      "not detail";

// Each case names only the fields it concerns; other fields of the output go unchecked here, since
// they are covered by kJobCases.
const PlanCase kPlanCases[] = {
    {"InputsEchoedAsNumbers",
     {"--width", "07.50", "--height", "20", "--scan", "300", "--depth", "1"},
     {{"width", 7.5},
      {"height", 20},
      {"units", "mm"},
      {"scan", 300},
      {"depth", 1},
      {"print", 300},
      {"paper", "A4"},
      {"optical", nullptr},
      {"print_width", 7.5},
      {"print_units", "mm"}}},
    {"UnusableEntryEchoedAsNull",
     {"--width", "1:30", "--height", "2", "--in"},
     {{"width", nullptr},
      {"height", 2},
      {"units", "in"},
      {"pixel_width", nullptr},
      {"megapixels", nullptr}},
     "You have not entered the Scan Area\nWidth, or your entry is invalid.\n"},
    // 4440 x 5160 = 22,910,400 pixels.
    {"Megapixels", {"--width", "7.4", "--height", "8.6", "--in"}, {{"megapixels", 22.9}}},
    // 1000 x 1450 = 1,450,000 pixels: exactly half a tenth goes up (1.4 to even).
    {"MegapixelHalfUp",
     {"--width", "3.3333", "--height", "4.8333", "--in", "--scan", "300"},
     {{"pixel_width", 1000}, {"pixel_height", 1450}, {"megapixels", 1.5}}},
    // Two bytes a pixel: 8880 bytes a row x 5160 rows / 1024 = 44746.875 KB,
    // cut down to whole kilobytes as at every depth.
    {"SixteenBitGreyscale",
     {"--width", "7.4", "--height", "8.6", "--in", "--depth", "16"},
     {{"depth", 16},
      {"size_kb", 44746},
      {"size_mb", 43.7},
      {"size_warning", "File size exceeds 35MB"}}},
    // Odd pixel rows: 3 pixels at 2 bytes are 6 bytes; 3 x 300 x 6 / 1024.
    {"SixteenBitSmall",
     {"--width", ".01", "--height", "1", "--in", "--scan", "300", "--depth", "16"},
     {{"size_kb", 1}, {"size_mb", 0}, {"size_warning", nullptr}}},
    // One print resolution, also one that is not in the window's list, is
    // written as before: no ladder.
    {"OneOffListPrintResolution",
     {"--width", "7.4", "--height", "8.6", "--in", "--print", "240"},
     {{"print", 240}, {"print_width", 18.5}, {"print_height", 21.5}}},
    // 4440 / 240 = 18.5 in, 18.5 / 8.27 = 224 %; 5160 / 150 = 34.4 in.
    {"PrintLadder",
     {"--width", "7.4", "--height", "8.6", "--in", "--print", "300,240,150"},
     {{"print", 300},
      {"print_width", 14.8},
      {"print_ladder",
       {{{"print", 300},
         {"print_width", 14.8},
         {"print_height", 17.2},
         {"orientation", "portrait"},
         {"percent_of_paper_short_side", 179},
         {"percent_of_paper_long_side", 147}},
        {{"print", 240},
         {"print_width", 18.5},
         {"print_height", 21.5},
         {"orientation", "portrait"},
         {"percent_of_paper_short_side", 224},
         {"percent_of_paper_long_side", 184}},
        {{"print", 150},
         {"print_width", 29.6},
         {"print_height", 34.4},
         {"orientation", "portrait"},
         {"percent_of_paper_short_side", 358},
         {"percent_of_paper_long_side", 294}}}}}},
    // In millimetres the ladder's step at the scan resolution is the entry.
    {"PrintLadderMillimetres",
     {"--width", "100", "--height", "150", "--scan", "300", "--print", "0200,300"},
     {{"print", 200},
      {"print_width", 150},
      {"print_ladder",
       {{{"print", 200},
         {"print_width", 150},
         {"print_height", 226},
         {"orientation", "portrait"},
         {"percent_of_paper_short_side", 71},
         {"percent_of_paper_long_side", 76}},
        {{"print", 300},
         {"print_width", 100},
         {"print_height", 150},
         {"orientation", "portrait"},
         {"percent_of_paper_short_side", 47},
         {"percent_of_paper_long_side", 50}}}}}},
    {"AboveOpticalIsInterpolated",
     {"--width", "36", "--height", "24", "--scan", "3200", "--optical", "2400"},
     {{"optical", 2400}, {"pixel_width", 4535}, {"warnings", {kInterpolated3200}}},
     kInterpolated3200 + "\n"},
    {"AtOpticalIsNot",
     {"--width", "36", "--height", "24", "--scan", "2400", "--optical", "2400"},
     {{"optical", 2400}, {"warnings", nlohmann::json::array()}}},
};

// Fixture for kPlanCases, run in JSON only.
class Planning : public testing::TestWithParam<PlanCase> {};

// Fields missing from the output throw in at() and fail the test.
TEST_P(Planning, JsonFields) {
    const PlanCase& c = GetParam();
    const CliRun run = RunCli(WithJson(c.args));
    EXPECT_EQ(run.err, c.err);
    // The window's warnings make the job incomplete; an interpolated scan is
    // only noted.
    EXPECT_EQ(run.code, c.err.starts_with("You have") ? 1 : 0);
    // Standard output must be a single JSON document even when a warning is written to standard
    // error.
    const nlohmann::json json = nlohmann::json::parse(run.out);
    // Top-level keys only; nested arrays such as the ladder are matched as whole values.
    for (const auto& [key, value] : c.fields.items()) {
        EXPECT_EQ(json.at(key), value) << key;
    }
}

// Registered under the prefix OneJob, so these tests read OneJob/Planning.JsonFields/<case name>.
INSTANTIATE_TEST_SUITE_P(OneJob, Planning, testing::ValuesIn(kPlanCases),
                         [](const auto& info) { return std::string(info.param.name); });

// With several print resolutions the table gives the print rows once for
// each, named by the resolution; the rows before them stay as they are.
TEST(OneJobTable, PrintLadderRowsPerResolution) {
    // Two resolutions give a ladder. Depth 16 makes the file-size row match SixteenBitGreyscale's
    // 44746 KB, showing the rows before the ladder are unchanged.
    const CliRun run = RunCli(
        {"--width", "7.4", "--height", "8.6", "--in", "--print", "300,240", "--depth", "16"});
    EXPECT_EQ(run.code, 0);
    // Each row is matched with its exact padding and final "\n", so both the column alignment and
    // the end of the line are checked. The longest label, "Longer side % of A4 at 240 dpi", sets
    // the result column here.
    for (const char* row :
         {"File size (KB)                    44746\n", "Print width (in) at 300 dpi       14.8\n",
          "Print width (in) at 240 dpi       18.5\n",
          "Orientation at 240 dpi            Portrait Orientation\n",
          "Longer side % of A4 at 240 dpi    184\n"}) {
        // Matching a row anywhere in the output lets the test ignore rows it does not name.
        EXPECT_NE(run.out.find(row), std::string::npos) << row << run.out;
    }
    // With a ladder, every print-width row names its resolution. A bare "Print width (in)"
    // followed by the gap would mean a row was also written in the single-resolution form.
    EXPECT_EQ(run.out.find("Print width (in)   "), std::string::npos) << run.out;
}

} // namespace
} // namespace quorbit::cli::test
