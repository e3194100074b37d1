/*
 * Builds the one-line reason shown for a faulty width or height entry, naming the side and quoting
 * the entry as typed.
 */
#include "plan/EntryFault.h"

#include "calc/NumberText.h"
#include "plan/QuotedText.h"

#include <cstdint>
#include <limits>

namespace quorbit::plan {

std::string FaultReason(const char* side, const std::string& entry, EntryFault fault,
                        const JobSettings& settings) {
    const std::string quoted = std::string(side) + " " + Quoted(entry);
    switch (fault) {
    case EntryFault::None:
        return {};
    case EntryFault::Missing:
        return std::string(side) + " is missing";
    case EntryFault::NotNumber:
        return quoted + " is not a number (digits and at most one '.')";
    case EntryFault::Zero:
        return quoted + " is zero";
    case EntryFault::TooLarge:
        // The message names the largest 32-bit signed value as the pixel limit, with the units and
        // scan resolution taken from settings.
        return quoted + " " + UnitsName(settings.mm) + " is too large: at " + settings.scan +
               " dpi it gives more than " +
               TextFromNumber(std::numeric_limits<std::int32_t>::max()) + " pixels";
    }
    // Reached only for an EntryFault value that none of the cases above match.
    return {};
}

} // namespace quorbit::plan
