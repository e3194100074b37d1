#include "plan/EntryFault.h"

#include "calc/NumberText.h"
#include "plan/QuotedText.h"

#include <cstdint>
#include <limits>

namespace quorbit::plan {

namespace {

EntryFault FaultOf(const std::string& entry, bool emptied) {
    if (entry.empty()) {
        return EntryFault::Missing;
    }
    if (!IsNumberText(entry)) {
        return EntryFault::NotNumber;
    }
    // A number text the calculation could not use: its pixel count (or the
    // number itself) leaves the range.
    if (emptied) {
        return EntryFault::TooLarge;
    }
    return NumberFromText(entry) == 0.0 ? EntryFault::Zero : EntryFault::None;
}

} // namespace

EntryFaults FaultsOf(const ScanInputs& in, const ScanOutputs& out) {
    if (out.Warnings.empty()) {
        return {};
    }
    return {FaultOf(in.TextWidthz, out.EmptyTextWidthz),
            FaultOf(in.TextHeightz, out.EmptyTextHeightz)};
}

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
        return quoted + " " + UnitsName(settings.mm) + " is too large: at " + settings.scan +
               " dpi it gives more than " +
               TextFromNumber(std::numeric_limits<std::int32_t>::max()) + " pixels";
    }
    return {};
}

} // namespace quorbit::plan
