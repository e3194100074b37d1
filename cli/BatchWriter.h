#pragma once
// Formats the results of a batch: a CSV header and one row per job, or one
// JSON object per line, then subtotal and total records. Every record has
// the same columns in CSV; `record` says which kind it is. Appends to a text
// that the caller writes out.

#include "cli/BatchOptions.h"
#include "cli/CsvRecordWriter.h"
#include "cli/JobRecord.h"
#include "cli/JsonRecordWriter.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace quorbit::cli {

// How a batch writes its results, the same for every chunk of rows.
struct BatchFormat {
    bool json = false;               // JSON Lines instead of CSV
    CsvStyle csv;                    // delimiter and decimal point of CSV output
    std::vector<std::string> ladder; // several print resolutions, or empty
    bool grouped = false;            // rows carry the value of the --group-by column
};

BatchFormat FormatOf(const BatchOptions& options);

// The row's own texts, echoed before its results.
struct RowEcho {
    std::string_view name;
    std::string_view format; // the original's format name, or empty
    std::string_view group;  // the value of the group column
};

// Jobs and the sum of their sizes.
struct JobTotals {
    std::size_t jobs = 0;
    double kilobytes = 0; // whole numbers, exact up to 2^53

    void Add(const JobTotals& other) {
        jobs += other.jobs;
        kilobytes += other.kilobytes;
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
    void Lead(RecordSink& sink, std::string_view record, std::string_view group);
    // The cells of a job row, for the header or left empty in a total row.
    void JobCells(RecordSink& sink) const;

    std::string& buffer_;
    BatchFormat format_;
    JsonRecordWriter json_;
    CsvRecordWriter csv_;
};

} // namespace quorbit::cli
