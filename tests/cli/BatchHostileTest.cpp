// `quorbit-calc batch` against hostile and unlucky input: files cut into
// chunks anywhere, names that are not UTF-8, over-long and endless lines, a
// directory, an output that is closed or full, a slow producer. Every file
// is generated here; every wait is bounded.

#include "CatalogText.h"
#include "CliProcess.h"
#include "CsvOutput.h"
#include "InProcessPlan.h"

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

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace quorbit::cli::test {
namespace {

using namespace std::chrono_literals;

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
    file.csv = "\xEF\xBB\xBFwidth,height,name\n"; // a byte-order mark, read a byte at a time too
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
        const CliRun whole = RunCli(args, file.csv);
        EXPECT_EQ(whole.code, file.badLines.empty() ? 0 : 1) << whole.err;
        if (json) {
            ExpectRowsOf(file, whole);
        }
        // The same plan in process, at chunk and read sizes that cut it
        // everywhere; standard error up to the program's summary line.
        BatchOptions options;
        options.json = json;
        const std::string rowsErr =
            whole.err.substr(0, whole.err.rfind("quorbit-calc: (standard input): "));
        for (const std::size_t bytes : {1, 2, 3, 5, 7, 13, 64, 100, 4096}) {
            const PlanRun cut = PlanInProcess(options, file.csv, bytes);
            EXPECT_EQ(cut.code, whole.code) << bytes << " bytes";
            EXPECT_EQ(cut.out, whole.out) << bytes << " bytes";
            EXPECT_EQ(cut.err, whole.code == 0 ? whole.err : rowsErr) << bytes << " bytes";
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

// --- Names that are not UTF-8.

struct NameCase {
    const char* name;
    std::string bytes;
    std::size_t badByte; // where it stops being UTF-8, counting from 1; 0: valid
};

void PrintTo(const NameCase& c, std::ostream* os) {
    *os << c.name;
}

class Utf8Names : public testing::TestWithParam<NameCase> {};

// A name that is not UTF-8 makes its row bad, in CSV and JSON output alike:
// reported with its line, left out, the other rows and the totals written.
TEST_P(Utf8Names, AreCheckedAsTheRowIsRead) {
    const std::string csv =
        "width,height,name\n1,1,before\n1,1,\"bad-name-" + GetParam().bytes + "\"\n2,2,after\n";
    const bool valid = GetParam().badByte == 0;
    for (const bool json : {false, true}) {
        std::vector<std::string> args{"batch", "-"};
        if (json) {
            args.emplace_back("--json");
        }
        const CliRun run = RunCli(args, csv);
        EXPECT_EQ(run.code, valid ? 0 : 1) << run.err;
        const std::vector<std::string> out = Lines(run.out);
        if (valid) {
            EXPECT_EQ(run.err, "");
            ASSERT_EQ(out.size(), json ? 4U : 5U) << run.out;
        } else {
            EXPECT_EQ(Lines(run.err),
                      (std::vector<std::string>{
                          "quorbit-calc: (standard input):3: name is not valid UTF-8 (byte " +
                              std::to_string(GetParam().badByte + 9) + ")",
                          "quorbit-calc: (standard input): 1 of 3 rows not calculated"}));
            ASSERT_EQ(out.size(), json ? 3U : 4U) << run.out;
            EXPECT_EQ(run.out.find("bad-name-"), std::string::npos) << run.out;
        }
        if (json) {
            for (const std::string& line : out) {
                ASSERT_TRUE(nlohmann::json::accept(line)) << line;
            }
            EXPECT_EQ(JsonNames(run.out).front(), "before");
            EXPECT_EQ(JsonNames(run.out).back(), "after");
        } else {
            EXPECT_EQ(out.back().rfind("total,", 0), 0U) << out.back();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    HostileNames, Utf8Names,
    testing::Values(NameCase{"Latin1Byte", "caf\xE9", 4}, NameCase{"LoneContinuation", "\x80", 1},
                    NameCase{"CutShort", "\xC3", 1}, NameCase{"Overlong", "\xC0\xAF", 1},
                    NameCase{"Surrogate", "\xED\xA0\x80", 1},
                    NameCase{"BeyondU10FFFF", "\xF4\x90\x80\x80", 1},
                    NameCase{"FourByteCharacter", "\xF0\x9F\x93\xB7", 0},
                    NameCase{"AccentsAndReplacementCharacter", "caf\xC3\xA9 \xEF\xBF\xBD", 0}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Over-long fields: reported once, and the next record still read.

struct LongLineCase {
    const char* name;
    std::string row; // line 2, without its line break
    const char* reason;
};

void PrintTo(const LongLineCase& c, std::ostream* os) {
    *os << c.name;
}

class OverLongLine : public testing::TestWithParam<LongLineCase> {};

TEST_P(OverLongLine, IsOneBadRow) {
    const ScratchFolder scratch;
    const auto jobs =
        scratch.File("jobs.csv", "name,width,height\n" + GetParam().row + "\nnext,1,1\n");
    const CliRun run = RunCli({"batch", jobs.string(), "--json"});
    EXPECT_EQ(run.code, 1);
    EXPECT_EQ(Lines(run.err),
              (std::vector<std::string>{
                  "quorbit-calc: " + jobs.string() + ":2: " + GetParam().reason,
                  "quorbit-calc: " + jobs.string() + ": 1 of 2 rows not calculated"}));
    EXPECT_EQ(JsonNames(run.out), (std::vector<std::string>{"next"}));
}

// 17 MB lines: longer than any buffer or chunk of the program.
const std::size_t kLongLine = std::size_t{17} * 1024 * 1024;

INSTANTIATE_TEST_SUITE_P(
    HostileLines, OverLongLine,
    testing::Values(LongLineCase{"UnquotedName", std::string(kLongLine, 'A') + ",5,5",
                                 "a field is longer than 65536 bytes"},
                    LongLineCase{"QuotedNameWithLineBreaks",
                                 "\"" + std::string(kLongLine / 2, 'A') + "\n" +
                                     std::string(kLongLine / 2, 'B') + "\",5,5",
                                 "a field is longer than 65536 bytes"},
                    LongLineCase{"ManyFields", "a,5,5" + std::string(kLongLine / 64, ','),
                                 "more than 1024 fields"}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Processes joined by pipes, for endless input and closed output.

// Reads and writes of the test itself meet closed pipes: an error, not a signal.
void IgnoreSigpipe() {
    std::signal(SIGPIPE, SIG_IGN);
}

struct Pipe {
    int read = -1;
    int write = -1;
    Pipe() {
        int fds[2];
        EXPECT_EQ(pipe2(fds, O_CLOEXEC), 0);
        read = fds[0];
        write = fds[1];
    }
    ~Pipe() {
        CloseRead();
        CloseWrite();
    }
    Pipe(const Pipe&) = delete;
    Pipe& operator=(const Pipe&) = delete;
    void CloseRead() {
        if (read >= 0) {
            close(read);
            read = -1;
        }
    }
    void CloseWrite() {
        if (write >= 0) {
            close(write);
            write = -1;
        }
    }
};

// quorbit-calc with the given descriptors as standard input and output,
// standard error into a file, ended by SIGKILL if it outlives the test.
class CalcProcess {
  public:
    CalcProcess(const std::vector<std::string>& args, int in, int out) {
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_adddup2(&files, in, 0);
        posix_spawn_file_actions_adddup2(&files, out, 1);
        posix_spawn_file_actions_addopen(&files, 2, ErrPath().c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0600);
        pid_ = SpawnCli(args, files);
        ended_ = pid_ == 0;
    }
    ~CalcProcess() {
        if (!ended_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }
    CalcProcess(const CalcProcess&) = delete;
    CalcProcess& operator=(const CalcProcess&) = delete;

    // The exit code, or nothing when it was still running after `limit`
    // (it is killed then).
    std::optional<int> Wait(std::chrono::milliseconds limit) {
        if (pid_ == 0) {
            return std::nullopt; // it never started
        }
        const auto deadline = std::chrono::steady_clock::now() + limit;
        for (;;) {
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                ended_ = true;
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
            if (std::chrono::steady_clock::now() > deadline) {
                kill(pid_, SIGKILL);
                waitpid(pid_, nullptr, 0);
                ended_ = true;
                return std::nullopt;
            }
            std::this_thread::sleep_for(5ms);
        }
    }
    std::string Err() const { return ReadAll(ErrPath()); }

  private:
    std::string ErrPath() const { return (scratch_.Path() / "stderr").string(); }

    ScratchFolder scratch_;
    pid_t pid_ = -1;
    bool ended_ = false;
};

// Writes `text` again and again into a pipe until its reader is gone.
class EndlessWriter {
  public:
    EndlessWriter(int fd, std::string head, std::string text)
        : thread_([fd, head = std::move(head), text = std::move(text)] {
              if (write(fd, head.data(), head.size()) < 0) {
                  return;
              }
              while (write(fd, text.data(), text.size()) > 0) {
              }
          }) {}
    ~EndlessWriter() { thread_.join(); }
    EndlessWriter(const EndlessWriter&) = delete;
    EndlessWriter& operator=(const EndlessWriter&) = delete;

  private:
    std::thread thread_;
};

// Bounds the runs below: generous for a loaded machine, while the faults
// they catch run for ever.
constexpr auto kLimit = 20s;

// Writes `head` and then `text` for ever into the program's standard input
// until the program ends or `kLimit` has passed; its exit code.
std::optional<int> WaitWhileFeeding(CalcProcess& calc, Pipe& in, const std::string& head,
                                    const std::string& text) {
    in.CloseRead();
    std::optional<int> code;
    {
        const EndlessWriter writer(in.write, head, text);
        code = calc.Wait(kLimit);
        in.CloseWrite(); // ends the writer if the program did not
    }
    return code;
}

struct EndlessCase {
    const char* name;
    std::string head; // written once
    std::string text; // then for ever
    std::string err;
};

void PrintTo(const EndlessCase& c, std::ostream* os) {
    *os << c.name;
}

class EndlessHeader : public testing::TestWithParam<EndlessCase> {};

// An endless header line ends the run at once, with exit status 2.
TEST_P(EndlessHeader, EndsTheRunAtOnce) {
    IgnoreSigpipe();
    Pipe in;
    const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
    CalcProcess calc({"batch", "-"}, in.read, null);
    close(null);
    EXPECT_EQ(WaitWhileFeeding(calc, in, GetParam().head, GetParam().text), std::optional<int>(2));
    EXPECT_EQ(calc.Err(), "quorbit-calc: (standard input):1: header: " + GetParam().err + "\n");
}

INSTANTIATE_TEST_SUITE_P(
    HostileInput, EndlessHeader,
    testing::Values(
        EndlessCase{"Zeros", "", std::string(4096, '\0'), "a field is longer than 65536 bytes"},
        EndlessCase{"QuotedField", "\"", std::string(4096, 'a'),
                    "a field is longer than 65536 bytes"},
        EndlessCase{"Fields", "width,height", std::string(4096, ','), "more than 1024 fields"},
        // Decoded as it comes, in constant memory.
        EndlessCase{"Utf16Field", "\xFF\xFE", std::string("a\0", 2) + "b" + '\0',
                    "a field is longer than 65536 bytes"}),
    [](const auto& info) { return std::string(info.param.name); });

struct ClosedOutputCase {
    const char* name;
    bool pipe; // a pipe whose reader is gone; else /dev/full
    std::string err;
};

void PrintTo(const ClosedOutputCase& c, std::ostream* os) {
    *os << c.name;
}

class ClosedOutput : public testing::TestWithParam<ClosedOutputCase> {};

// With SIGPIPE ignored (inherited from this test), the first failed write
// ends the run with exit status 2, however much input is still to come.
TEST_P(ClosedOutput, EndsTheRunAtTheFirstWriteError) {
    IgnoreSigpipe();
    Pipe in;
    Pipe out;
    const int full = open("/dev/full", O_WRONLY | O_CLOEXEC);
    ASSERT_GE(full, 0);
    CalcProcess calc({"batch", "-"}, in.read, GetParam().pipe ? out.write : full);
    close(full);
    out.CloseRead();
    out.CloseWrite();
    EXPECT_EQ(WaitWhileFeeding(calc, in, "width,height\n", "1,1\n7.4,8.6\n"),
              std::optional<int>(2));
    EXPECT_EQ(calc.Err(), "quorbit-calc: cannot write the results: " + GetParam().err + "\n");
}

INSTANTIATE_TEST_SUITE_P(HostileOutput, ClosedOutput,
                         testing::Values(ClosedOutputCase{"PipeClosedEarly", true, "Broken pipe"},
                                         ClosedOutputCase{"FullDevice", false,
                                                          "No space left on device"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Reads from `fd` until `text` has arrived or `limit` has passed.
std::string ReadUntil(int fd, const std::string& text, std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    std::string got;
    while (got.find(text) == std::string::npos) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd ready{.fd = fd, .events = POLLIN, .revents = 0};
        if (left.count() <= 0 || poll(&ready, 1, static_cast<int>(left.count())) <= 0) {
            break;
        }
        char buffer[4096];
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n <= 0) {
            break;
        }
        got.append(buffer, static_cast<std::size_t>(n));
    }
    return got;
}

// Rows written by a slow producer come out while it still holds its pipe
// open, each within a bound of its line (the program writes them at once:
// a second is plenty; the bound is wider for a loaded machine).
TEST(SlowProducer, RowsComeOutAsTheirLinesArrive) {
    IgnoreSigpipe();
    Pipe in;
    Pipe out;
    CalcProcess calc({"batch", "-"}, in.read, out.write);
    in.CloseRead();
    out.CloseWrite();
    const std::string header = "name,width,height\n";
    ASSERT_EQ(write(in.write, header.data(), header.size()), static_cast<ssize_t>(header.size()));
    int lineNumber = 1;
    for (const std::string name : {"first", "second", "third"}) {
        const std::string row = name + ",1,1";
        const std::string result = "job," + std::to_string(++lineNumber) + "," + name + ",";
        const auto start = std::chrono::steady_clock::now();
        const std::string line = row + "\n";
        ASSERT_EQ(write(in.write, line.data(), line.size()), static_cast<ssize_t>(line.size()));
        EXPECT_NE(ReadUntil(out.read, result, 5s).find(result), std::string::npos)
            << name << " did not come out while the input stayed open";
        EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
    }
    in.CloseWrite();
    // The total row: record "total", then empty cells up to its jobs: 3.
    const std::string total = ReadUntil(out.read, ",3,1,3,", kLimit);
    EXPECT_NE(total.find("total,"), std::string::npos) << total;
    EXPECT_EQ(calc.Wait(kLimit), std::optional<int>(0));
}

// --- Places that are not files.

// A directory, named or as standard input, is refused with the system's reason.
TEST(NotAFile, ADirectoryIsSaidToBeOne) {
    const ScratchFolder scratch;
    const CliRun named = RunCli({"batch", scratch.Path().string()});
    EXPECT_EQ(named.code, 2);
    EXPECT_EQ(named.err,
              "quorbit-calc: cannot read " + scratch.Path().string() + ": Is a directory\n");
    EXPECT_EQ(named.out, "");

    const int dir = open(scratch.Path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
    CalcProcess calc({"batch", "-"}, dir, null);
    close(dir);
    close(null);
    EXPECT_EQ(calc.Wait(kLimit), std::optional<int>(2));
    EXPECT_EQ(calc.Err(), "quorbit-calc: cannot read (standard input): Is a directory\n");
}

// --- Cells quoted in messages.

// A cell echoed in a message cannot drive the terminal (escape sequences,
// bytes that are not UTF-8) or flood it (a 64 KB cell).
TEST(Messages, QuoteHostileCellsSafely) {
    const std::string longCell(200, 'A');
    const std::string csv = "format,name,units\n"
                            "\xff"
                            "35mm,a,mm\n"
                            "35mm,b,\x1b[31mRED\x7f\n"
                            "35mm,c,caf\xc3\xa9\n"
                            "35mm,d," +
                            longCell + "\n";
    const CliRun run = RunCli({"batch", "-"}, csv);
    EXPECT_EQ(run.code, 1);
    const std::string known = FormatNamesText();
    EXPECT_EQ(Lines(run.err),
              (std::vector<std::string>{
                  "quorbit-calc: (standard input):2: format \"\\xff35mm\" is not one of " + known,
                  "quorbit-calc: (standard input):3: units \"\\x1b[31mRED\\x7f\" is not mm or in",
                  "quorbit-calc: (standard input):4: units \"caf\xc3\xa9\" is not mm or in",
                  "quorbit-calc: (standard input):5: units \"" + std::string(80, 'A') +
                      "...\" is not mm or in",
                  "quorbit-calc: (standard input): 4 of 4 rows not calculated"}));
}

// --- Blanks around numbers, on the command line and in a file alike.

TEST(Blanks, AroundASizeAreDroppedInBothModes) {
    const CliRun plain = RunCli({"--width", "5", "--height", "7.5", "--json"});
    ASSERT_EQ(plain.code, 0) << plain.err;
    const nlohmann::json expected = nlohmann::json::parse(plain.out);
    for (const std::string blanks : {" ", "\t", "  \t "}) {
        const CliRun one = RunCli({"--width", blanks + "5", "--height", "7.5" + blanks, "--json"});
        EXPECT_EQ(one.code, 0) << one.err;
        EXPECT_EQ(one.err, "");
        EXPECT_EQ(nlohmann::json::parse(one.out), expected);

        std::string csv = "width,height\n";
        csv.append(blanks).append("5,7.5").append(blanks).append("\n");
        const CliRun batch = RunCli({"batch", "-", "--json"}, csv);
        EXPECT_EQ(batch.code, 0) << batch.err;
        const nlohmann::json row = nlohmann::json::parse(Lines(batch.out).front());
        for (const auto& [key, value] : expected.items()) {
            if (key != "Warnings") {
                EXPECT_EQ(row[key], value) << key;
            }
        }
    }
}

} // namespace
} // namespace quorbit::cli::test
