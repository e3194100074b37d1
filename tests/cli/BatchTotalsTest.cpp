// The totals of `quorbit-calc batch` round exact halves up, in megabytes
// (one decimal) and gigabytes (two decimals), in CSV and JSON alike: every
// case here sits on a half, where rounding half to even would differ.

#include "CliProcess.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <algorithm>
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

} // namespace
} // namespace quorbit::cli::test
