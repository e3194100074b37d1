#pragma once
// One calculated job and the fields it is written with, the same in every
// output form: the choices echoed under the options' names, then the
// results as numbers (null where the window shows nothing), the largest
// print at each further print resolution, and the warnings.

#include "calc/ScanCalculation.h"
#include "calc/ScanResult.h"

#include "plan/RecordSink.h"

#include <string>
#include <vector>

namespace quorbit::plan {

struct Job {
    ScanInputs in;
    std::string optical;             // the scanner's optical resolution, or empty
    std::vector<std::string> ladder; // several print resolutions, or empty
    ScanResult result;
    std::vector<ScanResult> ladderResults; // the results at each print resolution of the ladder
    std::vector<std::string> warnings;     // the window's, each with a plain line break; then ours
    bool interpolated = false;             // the scan resolution is above the optical one
};

// Calculates `job.in` (at each resolution of `job.ladder` too) and gathers
// the warnings. The job is reused from row to row, so its strings keep their
// storage.
void CalculateJob(Job& job);

// The note that a scan above the optical resolution is interpolated.
std::string InterpolatedWarning(std::string_view scan, std::string_view optical);

// Writes the job's fields, in their fixed order, into `sink`.
void WriteJob(RecordSink& sink, const Job& job);

} // namespace quorbit::plan
