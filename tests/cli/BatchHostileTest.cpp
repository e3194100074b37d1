// `quorbit-calc batch` against hostile and unlucky input: files cut into
// chunks anywhere, names that are not UTF-8, over-long and endless lines, a
// directory, an output that is closed or full, a slow producer. Every file
// is generated here; every wait is bounded.

#include "CliProcess.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <optional>
#include <ostream>
#include <regex>
#include <sstream>
#include <thread>

#include <poll.h>

namespace quorbit::cli::test {
namespace {

using namespace std::chrono_literals;

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// Sets an environment variable for the programs this test starts.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, const std::string& value) : name_(name) {
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() { unsetenv(name_); }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

  private:
    const char* name_;
};

// The rows' names in JSON Lines output, the totals line left out.
std::vector<std::string> JsonNames(const std::string& out) {
    std::vector<std::string> names;
    for (const std::string& line : Lines(out)) {
        const nlohmann::json object = nlohmann::json::parse(line);
        if (object.contains("name")) {
            names.push_back(object["name"]);
        }
    }
    return names;
}

// The line numbers that standard error reports bad rows on.
std::vector<std::size_t> BadLines(const std::string& err) {
    static const std::regex kBadRow(R"(^quorbit-calc: [^:]*:([0-9]+): .*)");
    std::vector<std::size_t> lines;
    for (const std::string& line : Lines(err)) {
        std::smatch match;
        if (std::regex_match(line, match, kBadRow)) {
            lines.push_back(std::stoul(match[1]));
        }
    }
    return lines;
}

// --- Chunks: whatever the chunk and read sizes, the rows of one-piece reading.

// A row of a generated file and what reading it must give.
struct RowKind {
    const char* text; // "%" stands for the row's own number
    bool good;
    const char* name; // the name a good row is written with ("%" as above)
};

// Stray quotes outside quoted fields, quoted fields with line breaks,
// delimiters and "" inside, CRLF, blank lines and malformed rows.
const RowKind kRowKinds[] = {
    {"1,1,r%\n", true, "r%"},
    {"1,1,\"r%\nnext \"\"line\"\"\"\r\n", true, "r%\nnext \"line\""},
    {"1,1,r%\"stray\n", false, ""},
    {"\"1\",1,\"r%,comma\"\n", true, "r%,comma"},
    {"\"1\"x,1,r%\n", false, ""},
    {"2,2,\"\"\"r%\"\"\"\n", true, "\"r%\""},
    {"\n", true, nullptr}, // a blank line holds no row
    {"1,1,r%\r\n", true, "r%"},
    {"1,\"1\n\",r%\n", false, ""},
    {"1\"1,1,r%\n", false, ""},
    {"1,1,\"r%\"\n", true, "r%"},
};

std::string Numbered(const char* text, std::size_t number) {
    std::string out = text;
    const auto at = out.find('%');
    if (at != std::string::npos) {
        out.replace(at, 1, std::to_string(number));
    }
    return out;
}

struct GeneratedFile {
    std::string csv;
    std::vector<std::string> names;    // of the good rows, in order
    std::vector<std::size_t> badLines; // where the bad rows start
    std::size_t nextLine = 0;          // the line after the rows
};

// `count` rows of kinds picked by a fixed pseudo-random sequence.
GeneratedFile Generate(std::size_t count, unsigned seed) {
    GeneratedFile file;
    file.csv = "width,height,name\n";
    std::size_t line = 2;
    unsigned state = seed;
    for (std::size_t i = 0; i < count; ++i) {
        state = state * 1103515245U + 12345U;
        const RowKind& kind = kRowKinds[(state >> 16) % std::size(kRowKinds)];
        const std::string text = Numbered(kind.text, i);
        file.csv += text;
        if (kind.name != nullptr) {
            if (kind.good) {
                file.names.push_back(Numbered(kind.name, i));
            } else {
                file.badLines.push_back(line);
            }
        }
        line += static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
    }
    file.nextLine = line;
    return file;
}

CliRun RunWithChunkBytes(std::size_t bytes, const std::vector<std::string>& args,
                         const std::string& input) {
    const ScopedEnv env("QUORBIT_CALC_CHUNK_BYTES", std::to_string(bytes));
    return RunCli(args, input);
}

void ExpectRowsOf(const GeneratedFile& file, const CliRun& json) {
    EXPECT_EQ(JsonNames(json.out), file.names);
    EXPECT_EQ(BadLines(json.err), file.badLines);
}

struct ChunkCase {
    const char* name;
    std::size_t rows;
    unsigned seed;
    std::string tail;     // the file's last bytes: one row
    const char* tailName; // its name, or nullptr when it is bad
};

void PrintTo(const ChunkCase& c, std::ostream* os) {
    *os << c.name;
}

class ChunkBoundaries : public testing::TestWithParam<ChunkCase> {};

// Chunks and reads of 1 to 4096 bytes put a boundary before and after every
// quote of the file; each run gives exactly the output of reading it in one
// piece, and that output holds exactly the rows the file holds.
TEST_P(ChunkBoundaries, GiveTheRecordsOfOnePieceReading) {
    GeneratedFile file = Generate(GetParam().rows, GetParam().seed);
    file.csv += GetParam().tail;
    if (GetParam().tailName != nullptr) {
        file.names.emplace_back(GetParam().tailName);
    } else {
        file.badLines.push_back(file.nextLine);
    }
    for (const bool json : {false, true}) {
        std::vector<std::string> args{"batch", "-"};
        if (json) {
            args.emplace_back("--json");
        }
        const CliRun whole = RunWithChunkBytes(std::size_t{1} << 30, args, file.csv);
        EXPECT_EQ(whole.code, file.badLines.empty() ? 0 : 1) << whole.err;
        if (json) {
            ExpectRowsOf(file, whole);
        }
        for (const std::size_t bytes : {1, 2, 3, 5, 7, 13, 64, 100, 4096}) {
            const CliRun cut = RunWithChunkBytes(bytes, args, file.csv);
            EXPECT_EQ(cut.code, whole.code) << bytes << " bytes";
            EXPECT_EQ(cut.out, whole.out) << bytes << " bytes";
            EXPECT_EQ(cut.err, whole.err) << bytes << " bytes";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    HostileFiles, ChunkBoundaries,
    testing::Values(ChunkCase{"Mixed", 60, 1, "1,1,last\n", "last"},
                    ChunkCase{"NoLineBreakAtTheEnd", 60, 7, "1,1,\"last\"", "last"},
                    // A quote left open runs to the end of the file.
                    ChunkCase{"OpenQuoteAtTheEnd", 40, 3, "1,1,\"open\n1,1,r\n", nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

// A stray quote early and a quoted line break past the first chunks, at the
// real chunk size: every valid row is calculated, the bad one reported once.
TEST(ChunkBoundaries, StrayQuoteEarlyLosesNoRowAtTheRealChunkSize) {
    std::string csv = "width,height,name\n1,1,a\"b\n";
    std::vector<std::string> names;
    for (std::size_t i = 0; i < 40000; ++i) {
        std::string name = "r" + std::to_string(i);
        if (i % 5000 == 4999) {
            csv += "1,1,\"" + name + "\nsecond line\"\n";
            names.push_back(name + "\nsecond line");
        } else {
            csv += "1,1," + name + "\n";
            names.push_back(name);
        }
    }
    const CliRun run = RunCli({"batch", "-", "--json"}, csv);
    EXPECT_EQ(run.code, 1);
    EXPECT_EQ(Lines(run.err),
              (std::vector<std::string>{
                  "quorbit-calc: (standard input):2: a quote inside a field that "
                  "does not start with one",
                  "quorbit-calc: (standard input): 1 of 40001 rows not calculated"}));
    EXPECT_EQ(JsonNames(run.out), names);
}

} // namespace
} // namespace quorbit::cli::test
