#pragma once
// A job's choices from the page's JavaScript object, checked as the command
// line checks its options: a value the page could not offer, or a typed one
// that cannot be used, is refused with a reason for the page to show.

#include "plan/JobSettings.h"

#include <emscripten/val.h>

#include <string>

namespace quorbit::web {

// A string property of `from`, or empty when it is absent.
std::string TextOf(const emscripten::val& from, const char* name);
// A boolean property of `from`, or `otherwise` when it is absent.
bool FlagOf(const emscripten::val& from, const char* name, bool otherwise);

// Reads mm, scan, depth, print, a4, optical and resolutions into `settings`;
// returns why one cannot be used, or empty.
std::string ReadSettings(const emscripten::val& from, plan::JobSettings& settings, bool scan);

} // namespace quorbit::web
