#pragma once
// Why a value cannot be used for one of a job's or a batch's options, or
// empty when it can: one set of words for the command line's option checks
// and the web page's form. Each reason begins with the value itself.

#include <string>
#include <string_view>

namespace quorbit::plan {

std::string DepthRefusal(std::string_view value);       // an image depth
std::string PrintRefusal(std::string_view value);       // print resolutions: "300" or "300,240"
std::string OpticalRefusal(std::string_view value);     // the optical resolution
std::string ResolutionsRefusal(std::string_view value); // the scanner's resolutions
std::string PaperRefusal(std::string_view value);       // A4 or A3
std::string PixelsRefusal(std::string_view value);      // pixels wanted on a side
std::string DelimiterRefusal(std::string_view value);   // , ; or tab
std::string ThousandsRefusal(std::string_view value);   // the sizes' thousands separator

} // namespace quorbit::plan
