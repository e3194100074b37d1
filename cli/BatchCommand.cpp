#include "cli/BatchCommand.h"

#include "cli/ExitCode.h"
#include "cli/FdSource.h"
#include "cli/IcuTranscoder.h"
#include "cli/NfcText.h"
#include "plan/BatchPlan.h"
#include "plan/DecodingSource.h"
#include "plan/PlanNotes.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <deque>
#include <future>
#include <iostream>
#include <thread>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace quorbit::cli {

namespace {

// One reader reads the rows in order; they are gathered into chunks and
// calculated on as many threads as there are cores; results are written in
// input order. A few chunks in flight keep memory flat whatever the number
// of rows.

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
        : where_(std::move(where)), file_(fd),
          text_(file_, options.encoding, PlanSizes{}.readBytes, OpenIcuTranscoder),
          plan_(options, text_, where_, PlanSizes{}, AppendNfc),
          inFlight_(std::max(2U, std::thread::hardware_concurrency()) + 1) {}
    BatchRun(const BatchRun&) = delete;
    BatchRun& operator=(const BatchRun&) = delete;

    int Run() {
        text_.OnFound([this](std::string_view encoding) {
            std::cerr << EncodingFoundNote(where_, encoding);
        });
        Write(plan_.Start());
        std::cerr << plan_.HeaderNote();
        // Rows that have arrived are written out while waiting for more, so
        // a slow producer's rows appear as they come.
        plan_.OnWait([this] { return PassOn(); });
        while (plan_.ReadRecord()) {
            if (plan_.ChunkFull()) {
                Ship();
            }
        }
        Ship();
        TakeAll();
        Write(plan_.Totals());
        Flush();

        std::cerr << ClosingNotes(plan_, where_);
        return plan_.Bad() > 0 ? kExitWarning : kExitOk;
    }

  private:
    // Hands the rows gathered so far to a thread.
    void Ship() {
        RecordChunk chunk = plan_.TakeChunk();
        if (chunk.Empty()) {
            return;
        }
        chunks_.push_back(std::async(std::launch::async, [this, chunk = std::move(chunk)] {
            return plan_.Calculate(chunk);
        }));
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
        plan_.Take(chunk);
    }

    // The threads use the plan: it is declared before the chunks in flight,
    // so it outlives them when a run ends early.
    std::string where_;
    FdSource file_;
    DecodingSource text_;
    BatchPlan plan_;
    std::size_t inFlight_;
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
