// `quorbit-calc batch` output joined back to its sheet: each job carries the
// line its row starts on and the sheet's own columns, unchanged, after the
// results (in JSON under `columns`); bad rows are left out and the others'
// lines stay right, so a join by line or by an inventory number works.

#include "CatalogText.h"
#include "CliProcess.h"
#include "CsvOutput.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace quorbit::cli::test {
namespace {

// Names with the delimiter, quotes and umlauts; an empty-header column that
// is not passed through; a bad row over two lines (3 and 4); an empty cell.
const std::string kSheet =
    "Inventar-Nr.,name,\"Box, alt\",\"Größe \"\"cm\"\"\",width,height,,notes\n"
    "A-17,first,1,x,10,10,,\n"
    "A-18,\"two\nlines\",1,y,abc,10,,n\n"
    "A-19,second,2,,5,5,,\"a, b\"\n"
    "A-20,Köln,3,z,1,1,,end\n";

struct Passed {
    std::size_t line;
    std::string inventory, box, size, notes;
};
const std::vector<Passed> kPassed{
    {2, "A-17", "1", "x", ""}, {5, "A-19", "2", "", "a, b"}, {6, "A-20", "3", "z", "end"}};

TEST(BatchJoin, CsvCarriesLineAndTheSheetsColumnsAfterTheResults) {
    const CliRun run = RunCli({"batch", "-"}, kSheet);
    EXPECT_EQ(run.code, 1) << run.err; // the bad row
    const std::vector<std::string> lines = Lines(run.out);
    ASSERT_FALSE(lines.empty());
    EXPECT_TRUE(lines[0].starts_with("record,line,name,"));
    EXPECT_TRUE(
        lines[0].ends_with(",total_tb,Inventar-Nr.,\"Box, alt\",\"Größe \"\"cm\"\"\",notes"))
        << lines[0];
    const std::vector<CsvRow> rows = CsvRows(run.out);
    ASSERT_EQ(rows.size(), kPassed.size() + 1) << run.out;
    for (std::size_t i = 0; i < kPassed.size(); ++i) {
        EXPECT_EQ(rows[i].at("line"), std::to_string(kPassed[i].line));
        EXPECT_EQ(rows[i].at("Inventar-Nr."), kPassed[i].inventory);
        EXPECT_EQ(rows[i].at("Box, alt"), kPassed[i].box);
        EXPECT_EQ(rows[i].at("Größe \"cm\""), kPassed[i].size);
        EXPECT_EQ(rows[i].at("notes"), kPassed[i].notes);
        EXPECT_FALSE(rows[i].contains("")) << "the empty-header column is not passed through";
    }
    EXPECT_EQ(rows[2].at("name"), "Köln");
    // The total has no line and no cells of the sheet.
    EXPECT_EQ(rows.back().at("record"), "total");
    for (const char* column : {"line", "Inventar-Nr.", "Box, alt", "notes"}) {
        EXPECT_EQ(rows.back().at(column), "") << column;
    }
    EXPECT_NE(run.err.find(":3: width \"abc\""), std::string::npos) << run.err;
}

TEST(BatchJoin, JsonCarriesLineAndColumns) {
    const CliRun run = RunCli({"batch", "-", "--json", "--group-by", "Box, alt"}, kSheet);
    EXPECT_EQ(run.code, 1) << run.err;
    const std::vector<nlohmann::json> objects = JsonLines(run.out);
    ASSERT_EQ(objects.size(), kPassed.size() + 4) << run.out; // three subtotals and the total
    for (std::size_t i = 0; i < kPassed.size(); ++i) {
        EXPECT_EQ(objects[i]["line"], kPassed[i].line);
        // The group column is echoed once, as `group`.
        EXPECT_EQ(objects[i]["group"], kPassed[i].box);
        EXPECT_EQ(objects[i]["columns"], (nlohmann::json{{"Inventar-Nr.", kPassed[i].inventory},
                                                         {"Größe \"cm\"", kPassed[i].size},
                                                         {"notes", kPassed[i].notes}}));
    }
    for (std::size_t i = kPassed.size(); i < objects.size(); ++i) {
        EXPECT_FALSE(objects[i].contains("line")) << objects[i];
        EXPECT_FALSE(objects[i].contains("columns")) << objects[i];
    }
}

// The columns passed through are named once on standard error, so that a
// misspelt column of the program's own shows; a sheet without any has no
// `columns` key.
TEST(BatchJoin, NotesThePassedColumnsOnce) {
    const CliRun run = RunCli({"batch", "-"}, "id,widht,width,height\n7,1,1,1\n");
    EXPECT_EQ(run.code, 0);
    EXPECT_EQ(run.err, "quorbit-calc: (standard input): passing through columns \"id\", \"widht\" "
                       "(known columns: " +
                           KnownColumnsText() + ")\n");
    const CliRun plain = RunCli({"batch", "-", "--json"}, "width,height\n1,1\n");
    EXPECT_EQ(plain.err, "");
    EXPECT_FALSE(JsonLines(plain.out).front().contains("columns"));
}

// A passed cell that is not UTF-8 makes its row bad, as a name does, so
// CSV and JSON leave out the same rows.
TEST(BatchJoin, APassedCellThatIsNotUtf8IsABadRow) {
    const CliRun run = RunCli({"batch", "-", "--json"}, "box,width,height\n\xff,1,1\nok,2,2\n");
    EXPECT_EQ(run.code, 1);
    EXPECT_NE(run.err.find(":2: column \"box\" is not valid UTF-8 (byte 1)"), std::string::npos)
        << run.err;
    EXPECT_EQ(JsonLines(run.out).front()["line"], 3);
}

} // namespace
} // namespace quorbit::cli::test
