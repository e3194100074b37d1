#pragma once
// A batch planned from the bytes of a CSV file: the header read, the records
// gathered into chunks, each chunk calculated on its own (on any thread), and
// the results taken back in input order into the totals. It has no thread,
// file or stream of its own: the front end reads through a ByteSource,
// decides where chunks are calculated, and writes the texts it is handed.

#include "plan/BatchChunk.h"
#include "plan/BatchColumns.h"
#include "plan/BatchOptions.h"
#include "plan/ByteSource.h"
#include "plan/CsvReader.h"

#include <cstddef>
#include <functional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace quorbit::plan {

// How the input is cut: chunks of about `chunkBytes` of records, and reads
// of at most `readBytes`. Small sizes put chunk and read boundaries wherever
// a test wants them; the results do not depend on them.
struct PlanSizes {
    std::size_t chunkBytes = std::size_t{256} * 1024;
    std::size_t readBytes = CsvReader::kReadBytes;
};

class BatchPlan {
  public:
    // `where` names the input in messages. `normalise` brings each kept cell
    // to NFC (nullptr: the text is taken to be in NFC already).
    BatchPlan(BatchOptions options, ByteSource& text, std::string where, PlanSizes sizes = {},
              TextNormaliser normalise = nullptr);
    BatchPlan(const BatchPlan&) = delete;
    BatchPlan& operator=(const BatchPlan&) = delete;

    // Reads the header row and returns the output's first text (the CSV
    // header; empty for JSON Lines). Throws InputError for a header that
    // cannot be used, ReadError when reading fails.
    std::string Start();
    // A line for standard error about the header (columns passed through), or empty.
    const std::string& HeaderNote() const { return columns_.note; }

    // Called before a read that would wait for more input (see CsvReader::OnWait).
    void OnWait(std::function<bool()> onWait) { reader_.OnWait(std::move(onWait)); }
    // Reads the next record into the chunk being gathered; false at the end of input.
    bool ReadRecord();
    bool ChunkFull() const { return chunk_.Bytes() >= sizes_.chunkBytes; }
    // The records gathered so far (perhaps none), leaving an empty chunk.
    RecordChunk TakeChunk();

    // Calculates a chunk: safe on any thread while the plan lives.
    ChunkResult Calculate(const RecordChunk& chunk) const;
    // Counts a chunk's results into the totals; chunks in input order.
    void Take(const ChunkResult& result);
    // The subtotal and total records.
    std::string Totals() const;

    const BatchOptions& Options() const { return options_; } // with the delimiter found
    std::size_t Rows() const { return rows_; }
    std::size_t Bad() const { return bad_; }
    const JobTotals& Total() const { return totals_; }
    std::size_t Interpolated() const { return interpolated_; }
    // The columns without a name that held something, counted from 1.
    std::vector<std::size_t> UnnamedFilled() const;

  private:
    BatchOptions options_;
    std::string where_;
    PlanSizes sizes_;
    TextNormaliser normalise_;
    CsvReader reader_;
    BatchColumns columns_;
    RecordChunk chunk_;
    std::size_t rows_ = 0;
    std::size_t bad_ = 0;
    JobTotals totals_;
    std::size_t interpolated_ = 0;
    std::vector<bool> unnamedFilled_;                         // by field index
    std::vector<std::pair<std::string, JobTotals>> groups_;   // in first-seen order
    std::unordered_map<std::string, std::size_t> groupIndex_; // into groups_
};

// Plans a whole input in one thread: the header, every result row and the
// totals as one text, and the rows' messages. For tests and front ends that
// want the whole plan at once.
struct WholePlan {
    std::string out;
    std::string err;
    std::size_t bad = 0;
};
WholePlan PlanAll(BatchPlan& plan);

} // namespace quorbit::plan
