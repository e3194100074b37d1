#include "cli/BatchCommand.h"

#include "cli/BatchChunk.h"
#include "cli/BatchColumns.h"
#include "cli/BatchWriter.h"
#include "cli/CsvReader.h"
#include "cli/ExitCode.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <future>
#include <iostream>
#include <thread>

#include <fcntl.h>
#include <unistd.h>

namespace quorbit::cli {

namespace {

// One reader reads the rows in order; they are gathered into chunks of about
// this much memory and calculated on as many threads as there are cores;
// results are written in input order. A few chunks in flight keep memory
// flat whatever the number of rows.
constexpr std::size_t kChunkBytes = std::size_t{256} * 1024;

// For tests only, not for users: QUORBIT_CALC_CHUNK_BYTES=N makes the chunks
// about N bytes and each read of the input at most N bytes, so that a small
// file puts chunk and read boundaries wherever a test wants them.
std::size_t ChunkBytes() {
    const char* text = std::getenv("QUORBIT_CALC_CHUNK_BYTES");
    std::size_t bytes = 0;
    if (text == nullptr ||
        std::from_chars(text, text + std::strlen(text), bytes).ec != std::errc{} || bytes == 0) {
        return kChunkBytes;
    }
    return bytes;
}

[[noreturn]] void WriteFailed() {
    throw InputError(std::string("cannot write the results: ") + std::strerror(errno));
}

// Output goes through stdio's buffer; the first failed write ends the run,
// also where SIGPIPE is ignored.
void Write(const std::string& text) {
    if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size()) {
        WriteFailed();
    }
}

void Flush() {
    if (std::fflush(stdout) != 0) {
        WriteFailed();
    }
}

class BatchRun {
  public:
    BatchRun(const BatchOptions& options, int fd, std::string where)
        : options_(options), fd_(fd), where_(std::move(where)), chunkBytes_(ChunkBytes()),
          inFlight_(std::max(2U, std::thread::hardware_concurrency()) + 1) {}
    BatchRun(const BatchRun&) = delete;
    BatchRun& operator=(const BatchRun&) = delete;

    int Run() {
        CsvReader reader(fd_, std::min(chunkBytes_, CsvReader::kReadBytes));
        if (!options_.findDelimiter) {
            reader.SetDelimiter(options_.delimiter);
        }
        // A faulty header ends the run at once, even an endless one.
        reader.StopAtFault(true);
        columns_ = ReadHeader(reader, where_);
        reader.StopAtFault(false);
        options_.delimiter = reader.Delimiter();

        std::string out;
        BatchWriter(out, options_.json).Header();
        Write(out);
        // Rows that have arrived are written out before waiting for more, so
        // a slow producer's rows appear as they come.
        reader.OnWait([this] {
            Ship();
            TakeAll();
            Flush();
        });
        while (reader.Next()) {
            chunk_.Add(reader, columns_.fieldCount);
            if (chunk_.Bytes() >= chunkBytes_) {
                Ship();
            }
        }
        Ship();
        TakeAll();

        out.clear();
        BatchWriter(out, options_.json).Totals(jobs_, kilobytes_);
        Write(out);
        Flush();
        if (bad_ > 0) {
            std::cerr << "quorbit-calc: " << where_ << ": " << bad_ << " of " << rows_
                      << " rows not calculated\n";
            return kExitWarning;
        }
        return kExitOk;
    }

  private:
    // Hands the rows gathered so far to a thread.
    void Ship() {
        if (chunk_.Empty()) {
            return;
        }
        chunks_.push_back(std::async(std::launch::async, [this, chunk = std::move(chunk_)] {
            return CalculateChunk(chunk, columns_, options_, where_);
        }));
        chunk_ = RecordChunk{};
        if (chunks_.size() >= inFlight_) {
            Take(chunks_.front().get());
            chunks_.pop_front();
        }
    }

    void TakeAll() {
        for (; !chunks_.empty(); chunks_.pop_front()) {
            Take(chunks_.front().get());
        }
    }

    void Take(const ChunkResult& chunk) {
        Write(chunk.out);
        if (!chunk.err.empty()) {
            Flush(); // keep the two streams in step on a terminal
            std::cerr << chunk.err;
        }
        rows_ += chunk.rows;
        bad_ += chunk.bad;
        jobs_ += chunk.jobs;
        kilobytes_ += chunk.kilobytes;
    }

    // The threads use the options and columns: they are declared before the
    // chunks in flight, so they outlive them when a run ends early.
    BatchOptions options_; // with the delimiter the header showed
    int fd_;
    std::string where_;
    std::size_t chunkBytes_;
    std::size_t inFlight_;
    BatchColumns columns_;
    std::size_t rows_ = 0;
    std::size_t bad_ = 0;
    std::size_t jobs_ = 0;
    double kilobytes_ = 0;
    RecordChunk chunk_;
    std::deque<std::future<ChunkResult>> chunks_;
};

int RunOn(const BatchOptions& options, int fd, const std::string& where) {
    try {
        return BatchRun(options, fd, where).Run();
    } catch (const ReadError& e) {
        throw InputError("cannot read " + where + ": " + e.what());
    }
}

} // namespace

int RunBatch(const BatchOptions& options) {
    if (options.path == "-") {
        return RunOn(options, STDIN_FILENO, "(standard input)");
    }
    const int fd = ::open(options.path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        throw InputError("cannot open " + options.path + ": " + std::strerror(errno));
    }
    class Closer {
      public:
        explicit Closer(int fd) : fd_(fd) {}
        Closer(const Closer&) = delete;
        Closer& operator=(const Closer&) = delete;
        ~Closer() { ::close(fd_); }

      private:
        int fd_;
    } const closer(fd);
    return RunOn(options, fd, options.path);
}

} // namespace quorbit::cli
