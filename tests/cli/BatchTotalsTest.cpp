// The totals of `quorbit-calc batch` round exact halves up, in megabytes
// (one decimal) and gigabytes (two decimals), in CSV and JSON alike: every
// case here sits on a half, where rounding half to even would differ. They
// are exact past 2^53 KB and add up every chunk's rows.

#include "CliProcess.h"
#include "InProcessPlan.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ostream>
#include <sstream>
#include <vector>

namespace quorbit::cli::test {
namespace {

struct HalfCase {
    const char* name;
    const char* width; // inches, scanned at 100 dpi and 8 bits: one byte a pixel
    const char* height;
    const char* kilobytes;
    const char* megabytes;
    const char* gigabytes;
};

void PrintTo(const HalfCase& c, std::ostream* os) {
    *os << c.name;
}

// Worked by hand: 512 x 512 pixels are 256 KB = 0.25 MB; 1280 x 1024 are
// 1280 KB = 1.25 MB; 8192 x 16384 are 131072 KB = 0.125 GB; 20480 x 32768
// are 655360 KB = 0.625 GB. Half to even would give 0.2, 1.2, 0.12, 0.62.
const HalfCase kHalves[] = {
    {"QuarterMegabyte", "5.12", "5.12", "256", "0.3", "0"},
    {"OneAndAQuarterMegabytes", "12.8", "10.24", "1280", "1.3", "0"},
    {"EighthGigabyte", "81.92", "163.84", "131072", "128", "0.13"},
    {"FiveEighthsGigabyte", "204.8", "327.68", "655360", "640", "0.63"},
};

// The totals as texts, from the last line of either output form.
struct Totals {
    std::string kilobytes;
    std::string megabytes;
    std::string gigabytes;
};

std::string LastLine(const std::string& text) {
    std::istringstream in(text);
    std::string last;
    for (std::string line; std::getline(in, line);) {
        last = line;
    }
    return last;
}

std::string Text(const nlohmann::json& value) {
    return value.is_string() ? value.get<std::string>() : value.dump();
}

std::vector<std::string> CsvCells(const std::string& line) {
    std::vector<std::string> cells(1);
    for (const char c : line) {
        if (c == ',') {
            cells.emplace_back();
        } else {
            cells.back() += c;
        }
    }
    return cells;
}

// The total row, by the names of the header row.
Totals CsvTotals(const std::string& out) {
    const std::vector<std::string> header = CsvCells(out.substr(0, out.find('\n')));
    const std::vector<std::string> total = CsvCells(LastLine(out));
    const auto cell = [&](const std::string& column) {
        const auto at = std::find(header.begin(), header.end(), column);
        return at == header.end() || total.size() != header.size()
                   ? std::string("(none)")
                   : total[static_cast<std::size_t>(at - header.begin())];
    };
    EXPECT_EQ(cell("record"), "total");
    return {cell("total_kb"), cell("total_mb"), cell("total_gb")};
}

Totals JsonTotals(const std::string& out) {
    const nlohmann::json totals = nlohmann::json::parse(LastLine(out));
    EXPECT_EQ(totals["record"], "total");
    return {Text(totals["total_kb"]), Text(totals["total_mb"]), Text(totals["total_gb"])};
}

class TotalsAtHalves : public testing::TestWithParam<HalfCase> {};

TEST_P(TotalsAtHalves, RoundUp) {
    const HalfCase& c = GetParam();
    const std::string csv = std::string("width,height\n") + c.width + "," + c.height + "\n";
    for (const bool json : {false, true}) {
        std::vector<std::string> args{"batch", "-", "--in", "--scan", "100", "--depth", "8"};
        if (json) {
            args.emplace_back("--json");
        }
        const CliRun run = RunCli(args, csv);
        ASSERT_EQ(run.code, 0) << run.err;
        const Totals totals = json ? JsonTotals(run.out) : CsvTotals(run.out);
        EXPECT_EQ(totals.kilobytes, c.kilobytes) << (json ? "JSON" : "CSV");
        EXPECT_EQ(totals.megabytes, c.megabytes) << (json ? "JSON" : "CSV");
        EXPECT_EQ(totals.gigabytes, c.gigabytes) << (json ? "JSON" : "CSV");
    }
}

INSTANTIATE_TEST_SUITE_P(Batch, TotalsAtHalves, testing::ValuesIn(kHalves),
                         [](const auto& info) { return std::string(info.param.name); });

// Totals past 2^53 KB, where a double no longer holds every whole number:
// 1199 jobs of 94906261 x 94906261 px at one byte a pixel (949062.61 in at
// 100 dpi) are 8796092165039 KB each, 10546514505881761 KB in all (worked
// by hand; summed in doubles the last digits come out as ...936).
TEST(TotalsPast2To53, KeepTheLastDigit) {
    std::string csv = "width,height\n";
    for (int i = 0; i < 1199; ++i) {
        csv += "949062.61,949062.61\n";
    }
    const std::vector<std::string> args{"batch", "-", "--in", "--scan", "100", "--depth", "8"};
    const CliRun run = RunCli(args, csv);
    ASSERT_EQ(run.code, 0) << run.err;
    const Totals totals = CsvTotals(run.out);
    EXPECT_EQ(totals.kilobytes, "10546514505881761");
    EXPECT_EQ(totals.megabytes, "10299330572150.2");
    EXPECT_EQ(totals.gigabytes, "10057940011.87");

    std::vector<std::string> jsonArgs = args;
    jsonArgs.emplace_back("--json");
    const std::string total = LastLine(RunCli(jsonArgs, csv).out);
    EXPECT_NE(total.find("\"total_kb\":10546514505881761,\"total_mb\":10299330572150.2,"
                         "\"total_gb\":10057940011.87,\"total_tb\":9822207.043}"),
              std::string::npos)
        << total;
}

// A total beyond what 64 bits hold ends the run with a message, never a
// wrapped-around number: 14 jobs of 1349997300001350 KB, 1000 copies each.
TEST(TotalsPast2To64, EndTheRunWithAMessage) {
    std::string csv = "width,height\n";
    for (int i = 0; i < 14; ++i) {
        csv += "99999.9,99999.9\n";
    }
    const CliRun run =
        RunCli({"batch", "-", "--in", "--scan", "4800", "--depth", "48", "--copies", "1000"}, csv);
    EXPECT_EQ(run.code, 2);
    EXPECT_EQ(run.err, "quorbit-calc: the total size passes 18446744073709551615 KB\n");
}

// Each subtotal adds up the group's rows from every chunk of the file, not
// only from the chunk that first met the group: with chunks of a record or
// a few, the groups' rows lie in many chunks. Inches at 100 dpi and 8 bits:
// 1024, 2048, 512, 1024 and 256 KB.
TEST(SubtotalsOverChunks, CountEveryChunksRows) {
    const std::string csv = "name,width,height,kind\n"
                            "a,10.24,10.24,slides\n"
                            "b,20.48,10.24,prints\n"
                            "c,10.24,5.12,slides\n"
                            "d,10.24,10.24,prints\n"
                            "e,5.12,5.12,slides\n";
    BatchOptions options;
    options.defaults.mm = false;
    options.defaults.scan = "100";
    options.defaults.depth = "8";
    options.json = true;
    options.groupBy = "kind";
    options.copies = 2;
    for (const std::size_t bytes : {1, 40, 100, 1048576}) {
        const PlanRun run = PlanInProcess(options, csv, bytes);
        ASSERT_EQ(run.code, 0) << run.err;
        std::vector<std::string> totals;
        for (const std::string& line : Lines(run.out)) {
            const nlohmann::json object = nlohmann::json::parse(line);
            if (object["record"] != "job") {
                totals.push_back(Text(object["group"]) + " " + Text(object["jobs"]) + " " +
                                 Text(object["total_kb"]));
            }
        }
        EXPECT_EQ(totals,
                  (std::vector<std::string>{"slides 3 3584", "prints 2 6144", "null 5 9728"}))
            << bytes << " bytes a chunk";
    }
}

} // namespace
} // namespace quorbit::cli::test
