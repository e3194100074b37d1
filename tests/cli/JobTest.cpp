// One job through the command line: the calculation's worked examples in the
// table for people and in JSON, and the warnings of unusable entries.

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

const std::string kWidthWarning =
    "You have not entered the Scan Area\r\nWidth, or your entry is invalid.";
const std::string kHeightWarning =
    "You have not entered the Scan Area\r\nHeight, or your entry is invalid.";

// The eleven results by name; a result left out is expected blank.
using Results = std::map<std::string, std::string>;

const std::vector<std::string> kResultNames{"TextFileDim",      "TextFileSizeKB", "TextFileSizeMB",
                                            "LabelFilesize",    "TextPrintWidth", "TextPrintHeight",
                                            "LabelOrientation", "LabelHeight2",   "LabelWidth2",
                                            "TextPercWidth",    "TextPercHeight"};

struct JobCase {
    const char* name;
    std::vector<std::string> args;
    Results results;
    std::vector<std::string> warnings{};
};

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
      {"TextPercHeight", "147"}}},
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
      {"TextPercHeight", "196"}}},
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
      {"TextPercHeight", "50"}}},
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
      {"TextPercHeight", "76"}}},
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
      {"TextPercHeight", "7"}}},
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
      {"TextPercHeight", "2802"}}},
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
      {"TextPercHeight", "9"}}},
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
      {"TextPercHeight", "34"}}},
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
      {"TextPercHeight", "32845304"}}},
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
      {"TextPercHeight", "23"}}},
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
      {"TextPercHeight", "9"}}},
    // Unusable entries: the warnings, and only the labels stay.
    {"MissingWidth",
     {"--height", "5", "--in"},
     {{"LabelFilesize", "File size"},
      {"LabelOrientation", "Portrait Orientation"},
      {"LabelHeight2", "H"},
      {"LabelWidth2", "W"}},
     {kWidthWarning}},
    {"ZeroHeight",
     {"--width", ".5", "--height", "0.0", "--in"},
     {{"LabelFilesize", "File size"},
      {"LabelOrientation", "Landscape Orientation"},
      {"LabelHeight2", "W"},
      {"LabelWidth2", "H"}},
     {kHeightWarning}},
    {"BothUnusableWidthFirst",
     {"--width", "0", "--height", "."},
     {{"LabelFilesize", "File size"},
      {"LabelOrientation", "Landscape Orientation"},
      {"LabelHeight2", "W"},
      {"LabelWidth2", "H"}},
     {kWidthWarning, kHeightWarning}},
    {"NotANumber",
     {"--width", "1:30", "--height", "1.2."},
     {{"LabelFilesize", "File size"},
      {"LabelOrientation", "Landscape Orientation"},
      {"LabelHeight2", "W"},
      {"LabelWidth2", "H"}},
     {kWidthWarning, kHeightWarning}},
};

std::vector<std::string> WithJson(std::vector<std::string> args) {
    args.emplace_back("--json");
    return args;
}

int ExpectedCode(const JobCase& c) {
    return c.warnings.empty() ? 0 : 1;
}

// The window's warnings on standard error, each as two plain lines.
std::string ExpectedStderr(const JobCase& c) {
    std::string text;
    for (const std::string& warning : c.warnings) {
        text += std::regex_replace(warning, std::regex("\r\n"), "\n") + "\n";
    }
    return text;
}

class OneJob : public testing::TestWithParam<JobCase> {};

TEST_P(OneJob, JsonHoldsEveryResultByName) {
    const JobCase& c = GetParam();
    const CliRun run = RunCli(WithJson(c.args));
    EXPECT_EQ(run.code, ExpectedCode(c));
    EXPECT_EQ(run.err, ExpectedStderr(c));
    const nlohmann::json json = nlohmann::json::parse(run.out);
    ASSERT_TRUE(json.is_object()) << run.out;
    EXPECT_EQ(json.size(), kResultNames.size() + 1) << run.out;
    for (const std::string& name : kResultNames) {
        const auto expected = c.results.find(name);
        EXPECT_EQ(json.at(name), expected == c.results.end() ? "" : expected->second) << name;
    }
    EXPECT_EQ(json.at("Warnings"), c.warnings);
}

TEST_P(OneJob, TableShowsTheSameTextsAndLeavesBlanksOut) {
    const JobCase& c = GetParam();
    const CliRun run = RunCli(c.args);
    EXPECT_EQ(run.code, ExpectedCode(c));
    EXPECT_EQ(run.err, ExpectedStderr(c));

    // Every line is a label, at least three blanks, and a result text; the
    // results start in one column.
    const std::regex line("^(.*?\\S)( {3,})(\\S.*)$");
    std::vector<std::string> values;
    std::set<std::size_t> columns;
    std::istringstream lines(run.out);
    for (std::string text; std::getline(lines, text);) {
        std::smatch m;
        ASSERT_TRUE(std::regex_match(text, m, line)) << text;
        values.push_back(m[3]);
        columns.insert(static_cast<std::size_t>(m.position(3)));
    }
    EXPECT_EQ(columns.size(), 1U) << run.out;
    std::vector<std::string> expected;
    for (const std::string& name : kResultNames) {
        if (const auto it = c.results.find(name); it != c.results.end()) {
            expected.push_back(it->second);
        }
    }
    EXPECT_EQ(values, expected) << run.out;
}

INSTANTIATE_TEST_SUITE_P(WorkedExamples, OneJob, testing::ValuesIn(kJobCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The labels name the print size's unit and the paper.
TEST(OneJobTable, LabelsNameUnitsAndPaper) {
    const CliRun run = RunCli({"--width", "4", "--height", "5", "--in", "--paper", "a3"});
    EXPECT_EQ(run.code, 0);
    EXPECT_NE(run.out.find("Pixels (W x H)   "), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("Print width (in)   "), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("Shorter side % of A3   "), std::string::npos) << run.out;
}

} // namespace
} // namespace quorbit::cli::test
