#pragma once
// Formats the results of a batch: a CSV header and one row per job, or one
// JSON object per line, then subtotal and total records. Every record has
// the same columns in CSV; `record` says which kind it is, `line` where a
// job's row starts in the input, and the input's own columns follow the
// results (in JSON, under `columns`). Appends to a text that the caller
// writes out.

#include "plan/BatchOptions.h"
#include "plan/CsvRecordWriter.h"
#include "plan/JobRecord.h"
#include "plan/JsonRecordWriter.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace quorbit::plan {

// How a batch writes its results, the same for every chunk of rows.
struct BatchFormat {
    bool json = false;               // JSON Lines instead of CSV
    CsvStyle csv;                    // delimiter and decimal point of CSV output
    std::vector<std::string> ladder; // several print resolutions, or empty
    bool grouped = false;            // rows carry the value of the --group-by column
    bool bom = false;                // CSV begins with a UTF-8 byte-order mark
    std::vector<std::string> passed; // names of the columns passed through from the input
};

// `passed`: the names of the input's columns that pass through.
BatchFormat FormatOf(const BatchOptions& options, std::vector<std::string> passed = {});

// The row's own texts, echoed around its results.
struct RowEcho {
    std::size_t line = 0; // where the row starts in the input
    std::string_view name;
    std::string_view format;                  // the original's format name, or empty
    std::string_view group;                   // the value of the group column
    std::span<const std::string_view> passed; // a cell for each passed-through column
};

// a + b and a * b kilobytes; std::overflow_error rather than a wrong total
// past 2^64 - 1.
inline std::uint64_t SumOfKilobytes(std::uint64_t a, std::uint64_t b) {
    std::uint64_t sum = 0;
    if (__builtin_add_overflow(a, b, &sum)) {
        throw std::overflow_error("the total size passes 18446744073709551615 KB");
    }
    return sum;
}
inline std::uint64_t ProductOfKilobytes(std::uint64_t a, std::uint64_t b) {
    std::uint64_t product = 0;
    if (__builtin_mul_overflow(a, b, &product)) {
        throw std::overflow_error("the total size passes 18446744073709551615 KB");
    }
    return product;
}

// Jobs and the sum of their sizes, in whole kilobytes: exact for any sum
// below 2^64 KB (16 zettabytes).
struct JobTotals {
    std::size_t jobs = 0;
    std::uint64_t kilobytes = 0;

    void Add(const JobTotals& other) {
        jobs += other.jobs;
        kilobytes = SumOfKilobytes(kilobytes, other.kilobytes);
    }
};

class BatchWriter {
  public:
    BatchWriter(std::string& out, BatchFormat format);

    void Header();
    void Row(const RowEcho& echo, const Job& job);
    // A subtotal for one value of the group column, or (without `group`)
    // the total: jobs and their kilobytes times `copies`, also in megabytes
    // (one decimal), gigabytes (two) and terabytes (three), halves up.
    void Totals(const JobTotals& totals, std::size_t copies, const std::string* group);

  private:
    void Begin();
    void End();
    // The record's kind, its line (empty in a total) and its group.
    void Lead(RecordSink& sink, std::string_view record, std::optional<std::size_t> line,
              std::string_view group);
    // The cells of the passed-through columns: names, values or blanks.
    void PassedCells(const RowEcho& echo);
    // The cells of a job row, for the header or left empty in a total row.
    void JobCells(RecordSink& sink) const;

    std::string& buffer_;
    BatchFormat format_;
    JsonRecordWriter json_;
    CsvRecordWriter csv_;
};

} // namespace quorbit::plan
