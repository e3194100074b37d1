#include "cli/BatchCommand.h"

#include "cli/BatchChunk.h"
#include "cli/BatchColumns.h"
#include "cli/BatchWriter.h"
#include "cli/CsvReader.h"
#include "cli/DecodingSource.h"
#include "cli/ExitCode.h"
#include "cli/FdSource.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <future>
#include <iostream>
#include <set>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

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
        const std::size_t readBytes = std::min(chunkBytes_, CsvReader::kReadBytes);
        FdSource file(fd_);
        DecodingSource text(file, options_.encoding, readBytes);
        text.OnFound([this](std::string_view encoding) {
            std::cerr << "quorbit-calc: " << where_ << ": not UTF-8: read as " << encoding
                      << " (--encoding chooses another)\n";
        });
        CsvReader reader(text, readBytes);
        if (!options_.findDelimiter) {
            reader.SetDelimiter(options_.delimiter);
        }
        // A faulty header ends the run at once, even an endless one.
        reader.StopAtFault(true);
        columns_ = ReadHeader(reader, where_, options_.groupBy);
        reader.StopAtFault(false);
        options_.delimiter = reader.Delimiter();

        std::string out;
        BatchWriter(out, FormatOf(options_, columns_.passedNames)).Header();
        Write(out);
        // Rows that have arrived are written out while waiting for more, so
        // a slow producer's rows appear as they come.
        reader.OnWait([this] { return PassOn(); });
        while (reader.Next()) {
            chunk_.Add(reader, columns_.fieldCount);
            if (chunk_.Bytes() >= chunkBytes_) {
                Ship();
            }
        }
        Ship();
        TakeAll();

        out.clear();
        BatchWriter totals(out, FormatOf(options_, columns_.passedNames));
        for (const auto& [value, group] : groups_) {
            totals.Totals(group, options_.copies, &value);
        }
        totals.Totals(totals_, options_.copies, nullptr);
        Write(out);
        Flush();
        if (interpolated_ > 0) {
            std::cerr << "quorbit-calc: " << where_ << ": " << interpolated_ << " of "
                      << totals_.jobs << (totals_.jobs == 1 ? " job" : " jobs")
                      << (interpolated_ == 1 ? " is" : " are")
                      << " scanned above the optical resolution, " << options_.defaults.optical
                      << " dpi: their extra pixels are interpolated\n";
        }
        NoteUnnamedFilled();
        if (bad_ > 0) {
            std::cerr << "quorbit-calc: " << where_ << ": " << bad_ << " of " << rows_
                      << " rows not calculated\n";
            return kExitWarning;
        }
        return kExitOk;
    }

  private:
    // One note for the columns without a name that held something: their
    // values were not used. Empty ones (a spreadsheet's padding) go unmentioned.
    void NoteUnnamedFilled() const {
        if (unnamedFilled_.empty()) {
            return;
        }
        std::cerr << "quorbit-calc: " << where_ << ": ignoring the values in "
                  << (unnamedFilled_.size() == 1 ? "column " : "columns ");
        for (auto i = unnamedFilled_.begin(); i != unnamedFilled_.end(); ++i) {
            std::cerr << (i == unnamedFilled_.begin() ? "" : ", ") << *i + 1;
        }
        std::cerr << (unnamedFilled_.size() == 1 ? ", which has no name\n"
                                                 : ", which have no name\n");
    }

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

    // Ships the rows read so far and writes the results that are ready, in
    // order; true while some are still being calculated. Waits for none, so
    // a quick producer's next rows are read as soon as they come.
    bool PassOn() {
        Ship();
        while (!chunks_.empty() &&
               chunks_.front().wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
            Take(chunks_.front().get());
            chunks_.pop_front();
        }
        Flush();
        return !chunks_.empty();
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
        totals_.Add(JobTotals{chunk.jobs, chunk.kilobytes});
        interpolated_ += chunk.interpolated;
        unnamedFilled_.insert(chunk.unnamedFilled.begin(), chunk.unnamedFilled.end());
        // The chunks come in input order, so the groups stay in first-seen order.
        for (const auto& [value, group] : chunk.groups) {
            const auto [at, added] = groupIndex_.try_emplace(value, groups_.size());
            if (added) {
                groups_.emplace_back(value, JobTotals{});
            }
            groups_[at->second].second.Add(group);
        }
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
    JobTotals totals_;
    std::size_t interpolated_ = 0;
    std::set<std::size_t> unnamedFilled_;                     // field indices
    std::vector<std::pair<std::string, JobTotals>> groups_;   // in first-seen order
    std::unordered_map<std::string, std::size_t> groupIndex_; // into groups_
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
