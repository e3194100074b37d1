#pragma once
// Prints the results of one job: an aligned two-column table for people or
// one JSON object, warnings on standard error.

#include "calc/ScanCalculation.h"

#include "plan/JobRecord.h"
#include "plan/JobSettings.h"

#include <functional>
#include <iosfwd>
#include <string>
#include <utility>
#include <vector>

namespace quorbit::cli {

using namespace quorbit::plan;

using TableRows = std::vector<std::pair<std::string, std::string>>;

// The non-blank results under the window's labels, in the calculation's
// order; with several print resolutions, the print rows once for each.
TableRows ResultRows(const Job& job, const JobSettings& settings);
void WriteTable(std::ostream& os, const TableRows& rows);

// Fields written before the job's own, such as the question `needs` answers.
using LeadFields = std::function<void(RecordSink&)>;

// The job's JSON object, indented for people.
std::string JobJson(const Job& job, const LeadFields& lead = {});

// Each warning on its own lines.
void WriteWarnings(std::ostream& os, const Job& job);

// The job of these entries and settings, calculated.
Job MakeJob(const std::string& width, const std::string& height, const JobSettings& settings);

// Calculates one job and prints it; `lead` comes first in the table and in
// the JSON object. Returns the exit code: 0, or 1 for the window's warnings
// or an entry too large to calculate.
int ReportJob(const std::string& width, const std::string& height, const JobSettings& settings,
              bool json, const TableRows& leadRows = {}, const LeadFields& lead = {});
// The same for a job already calculated with these settings.
int ReportJob(const Job& job, const JobSettings& settings, bool json,
              const TableRows& leadRows = {}, const LeadFields& lead = {});
// One job with the sizes as typed on the command line: a decimal comma is
// read too, and a size written with a thousands separator is refused.
int ReportTypedJob(const std::string& width, const std::string& height, const JobSettings& settings,
                   bool json);

} // namespace quorbit::cli
