// libFuzzer target: arbitrary entry and list texts must never crash or trip
// the sanitizers, and the results must keep their shape.
#include "calc/ScanCalculation.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Fields separated by '|': width, height, scanner res, depth, print res;
    // the first byte picks the two options.
    if (size == 0) {
        return 0;
    }
    const std::uint8_t flags = data[0];
    std::string fields[5];
    std::size_t field = 0;
    for (std::size_t i = 1; i < size; ++i) {
        if (data[i] == '|' && field < 4) {
            ++field;
        } else {
            fields[field].push_back(static_cast<char>(data[i]));
        }
    }
    const quorbit::ScanInputs in{fields[0], fields[1], (flags & 1) != 0, fields[2],
                                 fields[3], fields[4], (flags & 2) != 0};
    const quorbit::ScanOutputs out = quorbit::CalculateScan(in);
    if (out.Warnings.size() > 2 || out.LabelFilesize.empty()) {
        std::abort();
    }
    return 0;
}
