#pragma once
// The options that set a job's choices on the command line: units, the
// scanner's resolutions, the three list choices, the optical resolution and
// the paper.

#include "plan/JobSettings.h"

#include <string>
#include <string_view>

namespace CLI {
class App;
class Validator;
} // namespace CLI

namespace quorbit::cli {

using namespace quorbit::plan;

// Which choices a command takes from its command line.
struct ChoiceOptions {
    bool scan = true;         // the reverse question finds the scan resolution itself
    bool resolutions = false; // --resolutions: the scanner's own list
};

// An option's check: a value is refused with the reason `refusal` gives
// (one of plan/OptionRefusal.h), shared with the web page.
CLI::Validator CheckedBy(std::string (*refusal)(std::string_view));

// Adds --mm/--in, --scan, --depth, --print, --paper and --optical to a
// command. A value outside its list is a usage error that names the allowed
// values.
void AddJobOptions(CLI::App& app, JobSettings& settings, ChoiceOptions choices = {});

} // namespace quorbit::cli
