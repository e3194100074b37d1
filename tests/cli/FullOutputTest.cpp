// Output written to a full disk (/dev/full) ends every command with exit
// status 2 and a message, even a result small enough to leave the program
// only in its last flush.

#include "CliProcess.h"

#include <gtest/gtest.h>

#include <ostream>

namespace quorbit::cli::test {
namespace {

struct FullCase {
    const char* name;
    std::vector<std::string> args; // "{jobs}" stands for a small batch file
};

void PrintTo(const FullCase& c, std::ostream* os) {
    *os << c.name;
}

// Runs quorbit-calc with standard output on /dev/full and standard error in a file.
CliRun RunToFullDisk(const std::vector<std::string>& args) {
    return RunCliWith(args, "/dev/null", "/dev/full");
}

class FullDisk : public testing::TestWithParam<FullCase> {};

TEST_P(FullDisk, EndsWithStatus2AndAMessage) {
    const ScratchFolder scratch;
    const std::string jobs = scratch.File("jobs.csv", "name,width,height\na,1,1\nb,2,3\n").string();
    std::vector<std::string> args = GetParam().args;
    for (std::string& arg : args) {
        if (arg == "{jobs}") {
            arg = jobs;
        }
    }
    const CliRun run = RunToFullDisk(args);
    EXPECT_EQ(run.code, 2);
    EXPECT_EQ(run.err, "quorbit-calc: cannot write the results: No space left on device\n");
}

INSTANTIATE_TEST_SUITE_P(
    Output, FullDisk,
    testing::Values(FullCase{"Batch", {"batch", "{jobs}"}},
                    FullCase{"BatchJson", {"batch", "{jobs}", "--json"}},
                    FullCase{"BatchExcel", {"batch", "{jobs}", "--excel"}},
                    FullCase{"OneJob", {"--width", "7.4", "--height", "8.6"}},
                    FullCase{"OneJobJson", {"--width", "7.4", "--height", "8.6", "--json"}},
                    FullCase{"Needs", {"needs", "--original", "35mm", "--long-side", "4000"}},
                    FullCase{"NeedsJson",
                             {"needs", "--original", "35mm", "--long-side", "4000", "--json"}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace quorbit::cli::test
