#pragma once
// Calculates a run of whole rows of a batch file, on its own: the unit of
// work that batch hands to its threads. The rows come already read by the
// one CsvReader of the run, so however the file is cut into chunks, they
// are the records that reading it in one piece gives.

#include "plan/BatchColumns.h"
#include "plan/BatchOptions.h"
#include "plan/BatchWriter.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quorbit::plan {

// Appends a cell's text to `to` in the Unicode form the planner compares
// texts in (NFC). The front end supplies it with its own Unicode library; a
// cell that is not UTF-8 is appended as it is, for its row to report. It is
// applied to each cell after the CSV rules have split the record, since a
// normalised byte stream could turn a character such as U+037E (Greek
// question mark, whose NFC form is ';') into a delimiter.
using TextNormaliser = void (*)(std::string& to, std::string_view text);

// Records as the reader handed them out, kept until a thread takes them.
class RecordChunk {
  public:
    // Keeps the reader's current record. Its fields are kept only when it
    // can be calculated: no fault and as many fields as the header has;
    // each through `normalise` when one is given.
    void Add(const CsvReader& reader, std::size_t headerFields, TextNormaliser normalise = nullptr);

    std::size_t Size() const { return records_.size(); }
    bool Empty() const { return records_.empty(); }
    // About the memory the records hold.
    std::size_t Bytes() const;

    std::size_t Line(std::size_t record) const { return records_[record].line; }
    const char* Error(std::size_t record) const { return records_[record].error; }
    std::size_t FieldCount(std::size_t record) const { return records_[record].fieldCount; }
    // The field of a record whose fields were kept.
    std::string_view Field(std::size_t record, std::size_t index) const;

  private:
    struct Record {
        std::size_t line;       // where it starts in the file
        const char* error;      // the reader's reason when malformed, or nullptr
        std::size_t fieldCount; // fields the record had
        std::size_t firstField; // index into fieldEnds_ of its first kept field
    };
    std::string bytes_;                  // the kept fields, one after another
    std::vector<std::size_t> fieldEnds_; // where each kept field ends in bytes_
    std::vector<Record> records_;
};

struct ChunkResult {
    std::string out;             // the result rows, formatted
    std::string err;             // one message per bad row
    std::size_t rows = 0;        // rows read, bad ones included
    std::size_t bad = 0;         // rows not calculated
    std::size_t jobs = 0;        // rows calculated
    std::uint64_t kilobytes = 0; // their total size
    // With --group-by: the jobs and size of each value of the group column,
    // in the order the chunk first met them.
    std::vector<std::pair<std::string, JobTotals>> groups;
    std::size_t interpolated = 0; // jobs scanned above the optical resolution
    // The columns without a name that hold something in one of the rows.
    std::vector<std::size_t> unnamedFilled;
};

// Calculates the records of `chunk`, read from the file that `where` names.
ChunkResult CalculateChunk(const RecordChunk& chunk, const BatchColumns& columns,
                           const BatchOptions& options, const std::string& where);

} // namespace quorbit::plan
