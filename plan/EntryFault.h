#pragma once
// Why the calculation could not use a width or height entry, as its result
// tells it, and the line for people that says so.

#include "calc/ScanResult.h"

#include "plan/JobSettings.h"

#include <string>

namespace quorbit::plan {

struct EntryFaults {
    EntryFault width = EntryFault::None;
    EntryFault height = EntryFault::None;
    bool Any() const { return width != EntryFault::None || height != EntryFault::None; }
    bool TooLarge() const {
        return width == EntryFault::TooLarge || height == EntryFault::TooLarge;
    }
};

inline EntryFaults FaultsOf(const ScanResult& result) {
    return {result.widthFault, result.heightFault};
}

// One line for people: `width "1:30" is not a number`.
std::string FaultReason(const char* side, const std::string& entry, EntryFault fault,
                        const JobSettings& settings);

} // namespace quorbit::plan
