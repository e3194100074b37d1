#pragma once
// The eleven results of one job, in the order the calculation lists them,
// with the window's labels for the table for people.

#include "calc/ScanCalculation.h"

#include <array>
#include <string>

namespace quorbit::cli {

using namespace quorbit::plan;

// What a label names besides the result: the print size's unit or the paper.
enum class LabelSuffix { None, Units, Paper };

struct ResultField {
    const char* label;
    LabelSuffix suffix;
    std::string ScanOutputs::*text;
    bool print; // depends on the print resolution
};

inline const std::array<ResultField, 11> kResultFields{{
    {"Pixels (W x H)", LabelSuffix::None, &ScanOutputs::TextFileDim, false},
    {"File size (KB)", LabelSuffix::None, &ScanOutputs::TextFileSizeKB, false},
    {"File size (MB)", LabelSuffix::None, &ScanOutputs::TextFileSizeMB, false},
    {"Size warning", LabelSuffix::None, &ScanOutputs::LabelFilesize, false},
    {"Print width", LabelSuffix::Units, &ScanOutputs::TextPrintWidth, true},
    {"Print height", LabelSuffix::Units, &ScanOutputs::TextPrintHeight, true},
    {"Orientation", LabelSuffix::None, &ScanOutputs::LabelOrientation, true},
    {"Longer side is", LabelSuffix::None, &ScanOutputs::LabelHeight2, true},
    {"Shorter side is", LabelSuffix::None, &ScanOutputs::LabelWidth2, true},
    {"Shorter side % of", LabelSuffix::Paper, &ScanOutputs::TextPercWidth, true},
    {"Longer side % of", LabelSuffix::Paper, &ScanOutputs::TextPercHeight, true},
}};

} // namespace quorbit::cli
