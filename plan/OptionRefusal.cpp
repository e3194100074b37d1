/*
 * Each check runs the same parser or test a job uses and returns an empty string when the value
 * passes. On failure it returns a message that starts with the value itself. Refused only joins
 * the value and the reason, so every reason starts with a blank.
 */
#include "plan/OptionRefusal.h"

#include "calc/Catalog.h"
#include "plan/BatchOptions.h"
#include "plan/JobSettings.h"
#include "plan/SizeText.h"

namespace quorbit::plan {

namespace {

std::string Refused(std::string_view value, std::string_view reason) {
    return std::string(value) + std::string(reason);
}

} // namespace

std::string DepthRefusal(std::string_view value) {
    // For example, "3" gives "3 is not an image depth; use one of " and then the depths joined by
    // commas.
    return IsItemOf(kAllImageDepths, value)
               ? std::string{}
               : Refused(value, " is not an image depth; use one of " + ItemsText(kAllImageDepths));
}

std::string PrintRefusal(std::string_view value) {
    // This accepts a list such as "300,240"; one bad item refuses the whole text, and the message
    // repeats all of it.
    return PrintResolutionsFromText(value)
               ? std::string{}
               : Refused(value, " is not a print resolution; use whole numbers of dpi from 1 to " +
                                    std::to_string(kMaxPrintResolution) +
                                    ", such as 300 or 300,240");
}

std::string OpticalRefusal(std::string_view value) {
    // The optical resolution must be above zero but need not be whole.
    return IsPositiveNumber(value) ? std::string{}
                                   : Refused(value, " is not a resolution above zero");
}

std::string ResolutionsRefusal(std::string_view value) {
    return ResolutionsFromText(value)
               ? std::string{}
               : Refused(value, " is not a list of resolutions above zero, such as 1200,2400,4800");
}

std::string PaperRefusal(std::string_view value) {
    // Names match in any case, so "a4" passes.
    return PaperFromText(value) ? std::string{} : Refused(value, " is not " + PapersText());
}

std::string PixelsRefusal(std::string_view value) {
    return IsPositiveNumber(value) ? std::string{}
                                   : Refused(value, " is not a number of pixels above zero");
}

std::string DelimiterRefusal(std::string_view value) {
    // The refusal names the three delimiters the message allows: comma, semicolon or tab.
    return DelimiterFromText(value) ? std::string{}
                                    : Refused(value, " is not a delimiter; use , ; or tab");
}

std::string ThousandsRefusal(std::string_view value) {
    return IsThousandsText(value)
               ? std::string{}
               : Refused(value, " is not a thousands separator; use . , ' or none");
}

} // namespace quorbit::plan
