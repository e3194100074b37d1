#pragma once
// Runs the built quorbit-calc with arguments and standard input, and
// collects its standard output, standard error and exit code. Files in a
// scratch folder stand between the processes, so no pipe can fill up.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace quorbit::cli::test {

struct CliRun {
    std::string out;
    std::string err;
    int code = -1;
};

class ScratchFolder {
  public:
    ScratchFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "quorbit-calc-test-XXXXXX").string();
        path_ = mkdtemp(pattern.data());
    }
    ~ScratchFolder() { std::filesystem::remove_all(path_); }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    std::filesystem::path File(const std::string& name, const std::string& content) const {
        const std::filesystem::path file = path_ / name;
        std::ofstream(file, std::ios::binary) << content;
        return file;
    }
    const std::filesystem::path& Path() const { return path_; }

  private:
    std::filesystem::path path_;
};

// The lines of a text, without their line breaks.
inline std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

inline std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Starts quorbit-calc with `args`, its standard streams set up by `files`
// (which this destroys). The process id, or 0 when it cannot start.
inline pid_t SpawnCli(const std::vector<std::string>& args, posix_spawn_file_actions_t& files) {
    std::vector<std::string> argv{QUORBIT_CALC_PATH};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> cargv;
    cargv.reserve(argv.size() + 1);
    for (std::string& arg : argv) {
        cargv.push_back(arg.data());
    }
    cargv.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, cargv[0], &files, nullptr, cargv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    if (spawned != 0) {
        ADD_FAILURE() << "cannot start " << cargv[0];
        return 0;
    }
    return pid;
}

// Runs quorbit-calc with standard input from the file `in` and standard
// output to `out` (a file it creates, or a device such as /dev/full), and
// collects standard error and the exit code.
inline CliRun RunCliWith(const std::vector<std::string>& args, const std::string& in,
                         const std::string& out) {
    const ScratchFolder scratch;
    const std::string err = (scratch.Path() / "stderr").string();

    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 0, in.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&files, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    CliRun run;
    const pid_t pid = SpawnCli(args, files);
    if (pid == 0) {
        return run;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    run.code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    run.err = ReadAll(err);
    return run;
}

inline CliRun RunCli(const std::vector<std::string>& args, const std::string& input = {}) {
    const ScratchFolder scratch;
    const std::string out = (scratch.Path() / "stdout").string();
    CliRun run = RunCliWith(args, scratch.File("stdin", input).string(), out);
    run.out = ReadAll(out);
    return run;
}

} // namespace quorbit::cli::test
