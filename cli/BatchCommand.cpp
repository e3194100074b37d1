#include "cli/BatchCommand.h"

#include "cli/BatchChunk.h"
#include "cli/BatchColumns.h"
#include "cli/BatchWriter.h"
#include "cli/CsvReader.h"
#include "cli/ExitCode.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <deque>
#include <future>
#include <iostream>
#include <memory>
#include <thread>

namespace quorbit::cli {

namespace {

// Rows are cut into chunks of about this size and calculated on as many
// threads as there are cores; results are written in input order. A few
// chunks in flight keep memory flat whatever the number of rows.
constexpr std::size_t kChunkBytes = std::size_t{256} * 1024;
// A record longer than this without a line break outside quotes (a quote
// left open) is cut at a line break anyway, so memory stays bounded.
constexpr std::size_t kMaxRecordBytes = std::size_t{16} * 1024 * 1024;

// Where the last whole record in `text` ends: after the last line break that
// stands outside quotes (a quote toggles; "" toggles twice). 0 when none.
std::size_t RecordsEnd(const std::string& text) {
    std::size_t end = 0;
    if (text.find('"') == std::string::npos) {
        end = text.rfind('\n') + 1; // npos + 1 is 0: no break yet
    } else {
        bool quoted = false;
        for (std::size_t i = 0; i < text.size(); ++i) {
            const char c = text[i];
            if (c == '"') {
                quoted = !quoted;
            } else if (c == '\n' && !quoted) {
                end = i + 1;
            }
        }
    }
    if (end == 0 && text.size() > kMaxRecordBytes) {
        const auto lastBreak = text.rfind('\n');
        end = lastBreak == std::string::npos ? text.size() : lastBreak + 1;
    }
    return end;
}

class BatchRun {
  public:
    BatchRun(const BatchOptions& options, std::FILE* in, std::string where)
        : options_(options), in_(in), where_(std::move(where)),
          inFlight_(std::max(2U, std::thread::hardware_concurrency()) + 1) {}

    int Run() {
        CsvReader header(in_);
        const BatchColumns columns = ReadHeader(header, where_);
        std::string pending(header.Unread());
        std::size_t line = header.NextLine();
        std::string out;
        BatchWriter(out, options_.json).Header();
        Write(out, stdout);

        std::deque<std::future<ChunkResult>> chunks;
        bool end = false;
        while (!end || !pending.empty()) {
            end = end || !ReadMore(pending);
            const std::size_t cut = end ? pending.size() : RecordsEnd(pending);
            if (cut == 0) {
                continue; // one record longer than a chunk: read on
            }
            // The chunk takes the buffer; only the unfinished tail is copied back.
            std::string text = std::move(pending);
            pending.assign(text, cut);
            text.resize(cut);
            const std::size_t firstLine = line;
            line += static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
            chunks.push_back(std::async(std::launch::async, CalculateChunk, std::move(text),
                                        firstLine, std::cref(columns), std::cref(options_),
                                        std::cref(where_)));
            if (chunks.size() >= inFlight_) {
                Take(chunks.front().get());
                chunks.pop_front();
            }
        }
        for (auto& chunk : chunks) {
            Take(chunk.get());
        }
        if (readFailed_ || header.ReadFailed()) {
            throw InputError(where_ + ": read error");
        }

        out.clear();
        BatchWriter(out, options_.json).Totals(jobs_, kilobytes_);
        Write(out, stdout);
        if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0) {
            throw InputError(std::string("cannot write the results: ") + std::strerror(errno));
        }
        if (bad_ > 0) {
            std::cerr << "quorbit-calc: " << where_ << ": " << bad_ << " of " << rows_
                      << " rows not calculated\n";
            return kExitWarning;
        }
        return kExitOk;
    }

  private:
    // Adds about a chunk's worth of input to `pending`; false at the end.
    bool ReadMore(std::string& pending) {
        const std::size_t had = pending.size();
        pending.resize(had + kChunkBytes);
        const std::size_t got = std::fread(pending.data() + had, 1, kChunkBytes, in_);
        pending.resize(had + got);
        if (got == 0 && std::ferror(in_) != 0) {
            readFailed_ = true;
        }
        return got > 0;
    }

    static void Write(const std::string& text, std::FILE* stream) {
        std::fwrite(text.data(), 1, text.size(), stream);
    }

    void Take(const ChunkResult& chunk) {
        Write(chunk.out, stdout);
        if (!chunk.err.empty()) {
            std::fflush(stdout); // keep the two streams in step on a terminal
            std::cerr << chunk.err;
        }
        rows_ += chunk.rows;
        bad_ += chunk.bad;
        jobs_ += chunk.jobs;
        kilobytes_ += chunk.kilobytes;
        readFailed_ = readFailed_ || chunk.readFailed;
    }

    const BatchOptions& options_;
    std::FILE* in_;
    std::string where_;
    std::size_t inFlight_;
    std::size_t rows_ = 0;
    std::size_t bad_ = 0;
    std::size_t jobs_ = 0;
    double kilobytes_ = 0;
    bool readFailed_ = false;
};

} // namespace

int RunBatch(const BatchOptions& options) {
    if (options.path == "-") {
        return BatchRun(options, stdin, "(standard input)").Run();
    }
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(
        std::fopen(options.path.c_str(), "rb"), std::fclose);
    if (!file) {
        throw InputError("cannot open " + options.path + ": " + std::strerror(errno));
    }
    return BatchRun(options, file.get(), options.path).Run();
}

} // namespace quorbit::cli
