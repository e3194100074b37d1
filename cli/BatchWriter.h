#pragma once
// Formats the results of a batch: a CSV header and one row per job, or one
// JSON object per line, then a totals line. Appends to a text that the
// caller writes out.

#include "calc/ScanCalculation.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <string>
#include <string_view>

namespace quorbit::cli {

class BatchWriter {
  public:
    BatchWriter(std::string& out, bool json);

    void Header();
    void Row(std::string_view name, const ScanInputs& in, const ScanOutputs& out);
    // Jobs calculated and the sum of their kilobytes, with the sum also in
    // megabytes (one decimal) and gigabytes (two decimals), halves up.
    void Totals(std::size_t jobs, double kilobytes);

  private:
    void AppendCsv(std::string_view field);

    std::string& buffer_;
    bool json_;
    nlohmann::ordered_json row_; // reused: its keys and strings keep their storage
};

} // namespace quorbit::cli
