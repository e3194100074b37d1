#pragma once
// Why the calculation could not use a width or height entry, told from its
// results: a warning means the entry was empty, not a number or zero; an
// emptied entry that is a number was too large for its pixel count.

#include "calc/ScanCalculation.h"

#include "plan/JobSettings.h"

#include <string>

namespace quorbit::plan {

enum class EntryFault { None, Missing, NotNumber, Zero, TooLarge };

struct EntryFaults {
    EntryFault width = EntryFault::None;
    EntryFault height = EntryFault::None;
    bool Any() const { return width != EntryFault::None || height != EntryFault::None; }
    bool TooLarge() const {
        return width == EntryFault::TooLarge || height == EntryFault::TooLarge;
    }
};

EntryFaults FaultsOf(const ScanInputs& in, const ScanOutputs& out);

// One line for people: `width "1:30" is not a number`.
std::string FaultReason(const char* side, const std::string& entry, EntryFault fault,
                        const JobSettings& settings);

} // namespace quorbit::plan
