#pragma once
// Prints the results of one job: an aligned two-column table for people or
// one JSON object, warnings on standard error.

#include "calc/ScanCalculation.h"

#include "cli/JobSettings.h"

#include <nlohmann/json.hpp>

#include <iosfwd>
#include <string>
#include <utility>
#include <vector>

namespace quorbit::cli {

using TableRows = std::vector<std::pair<std::string, std::string>>;

// The non-blank results under their labels, in the calculation's order.
TableRows ResultRows(const ScanOutputs& out, const JobSettings& settings);
void WriteTable(std::ostream& os, const TableRows& rows);

// The eleven results under their own names (blank ones as ""), then Warnings.
nlohmann::ordered_json ResultJson(const ScanOutputs& out);

// Each warning as its two lines, with a plain line break.
void WriteWarnings(std::ostream& os, const ScanOutputs& out);

// Calculates one job and prints it; `lead` comes first in the table and in
// the JSON object. Returns the exit code: 0, or 1 for warnings or an entry
// too large to calculate.
int ReportJob(const std::string& width, const std::string& height, const JobSettings& settings,
              bool json, const TableRows& leadRows = {},
              const nlohmann::ordered_json& leadJson = nlohmann::ordered_json::object());

} // namespace quorbit::cli
