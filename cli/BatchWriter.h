#pragma once
// Formats the results of a batch: a CSV header and one row per job, or one
// JSON object per line, then subtotal and total records. Every record has
// the same columns in CSV; `record` says which kind it is. Appends to a text
// that the caller writes out.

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
    std::string groupColumn;         // the column subtotals are taken by, or empty
};

// The row's own texts, echoed before its results.
struct RowEcho {
    std::string_view name;
    std::string_view format; // the original's format name, or empty
    std::string_view group;  // the value of the group column
};

// Jobs and the sum of their sizes; the sizes count `copies` times.
struct Totals {
    std::size_t jobs = 0;
    double kilobytes = 0; // whole numbers, exact up to 2^53
};

class BatchWriter {
  public:
    BatchWriter(std::string& out, BatchFormat format);
    BatchWriter(std::string& out, bool json)
        : BatchWriter(out, BatchFormat{.json = json, .csv = {}, .ladder = {}, .groupColumn = {}}) {}

    void Header();
    void Row(const RowEcho& echo, const Job& job);
    // A job calculated by the window's rules alone.
    void Row(std::string_view name, const ScanInputs& in, const ScanOutputs& out);
    void Totals(std::size_t jobs, double kilobytes) {
        Totals(quorbit::cli::Totals{jobs, kilobytes}, 1, nullptr);
    }
    // A subtotal for one value of the group column, or (without `group`)
    // the total: jobs and their kilobytes times `copies`, also in megabytes
    // (one decimal), gigabytes (two) and terabytes (three), halves up.
    void Totals(const struct Totals& totals, std::size_t copies, const std::string* group);

  private:
    void Begin();
    void End();
    void Lead(RecordSink& sink, std::string_view record, std::string_view group);
    // The cells of a job row, for the header or left empty in a total row.
    void JobCells(RecordSink& sink) const;

    std::string& buffer_;
    BatchFormat format_;
    Job job_; // reused from row to row
    JsonRecordWriter json_;
    CsvRecordWriter csv_;
};

} // namespace quorbit::cli
