#pragma once
// The lines a finished plan ends with on standard error: jobs scanned above
// the optical resolution, columns without a name that held something, and
// how many rows were not calculated. One home for every front end's words.

#include "plan/BatchPlan.h"

#include <string>

namespace quorbit::plan {

// The lines, each "quorbit-calc: <where>: ...\n"; empty when there is nothing to say.
std::string ClosingNotes(const BatchPlan& plan, const std::string& where);

// The line said when input without a byte-order mark is read in another
// encoding than UTF-8.
std::string EncodingFoundNote(const std::string& where, std::string_view encoding);

} // namespace quorbit::plan
