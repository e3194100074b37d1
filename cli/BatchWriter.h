#pragma once
// Writes the results of a batch: a CSV header and one row per job, or one
// JSON object per line, then a totals line. Output is gathered in a buffer
// and written in large blocks.

#include "calc/ScanCalculation.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

namespace quorbit::cli {

class BatchWriter {
  public:
    BatchWriter(std::FILE* out, bool json);
    BatchWriter(const BatchWriter&) = delete;
    BatchWriter& operator=(const BatchWriter&) = delete;
    ~BatchWriter();

    void Header();
    void Row(std::string_view name, const ScanInputs& in, const ScanOutputs& out);
    // Jobs calculated and the sum of their kilobytes, with the sum also in
    // megabytes (one decimal) and gigabytes (two decimals), halves up.
    void Totals(std::size_t jobs, double kilobytes);
    // Writes what is buffered; false when the output could not take it.
    bool Flush();

  private:
    void AppendCsv(std::string_view field);

    std::FILE* out_;
    bool json_;
    bool failed_ = false;
    std::string buffer_;
    nlohmann::ordered_json row_; // reused: its keys and strings keep their storage
};

} // namespace quorbit::cli
