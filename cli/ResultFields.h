#pragma once
// The eleven results of one job, in the order the calculation lists them:
// the JSON key (the result's own name) and the label of the table for people.

#include "calc/ScanCalculation.h"

#include <array>
#include <string>

namespace quorbit::cli {

// What a label names besides the result: the print size's unit or the paper.
enum class LabelSuffix { None, Units, Paper };

struct ResultField {
    const char* key;
    const char* label;
    LabelSuffix suffix;
    std::string ScanOutputs::*text;
};

inline const std::array<ResultField, 11> kResultFields{{
    {"TextFileDim", "Pixels (W x H)", LabelSuffix::None, &ScanOutputs::TextFileDim},
    {"TextFileSizeKB", "File size (KB)", LabelSuffix::None, &ScanOutputs::TextFileSizeKB},
    {"TextFileSizeMB", "File size (MB)", LabelSuffix::None, &ScanOutputs::TextFileSizeMB},
    {"LabelFilesize", "Size warning", LabelSuffix::None, &ScanOutputs::LabelFilesize},
    {"TextPrintWidth", "Print width", LabelSuffix::Units, &ScanOutputs::TextPrintWidth},
    {"TextPrintHeight", "Print height", LabelSuffix::Units, &ScanOutputs::TextPrintHeight},
    {"LabelOrientation", "Orientation", LabelSuffix::None, &ScanOutputs::LabelOrientation},
    {"LabelHeight2", "Longer side is", LabelSuffix::None, &ScanOutputs::LabelHeight2},
    {"LabelWidth2", "Shorter side is", LabelSuffix::None, &ScanOutputs::LabelWidth2},
    {"TextPercWidth", "Shorter side % of", LabelSuffix::Paper, &ScanOutputs::TextPercWidth},
    {"TextPercHeight", "Longer side % of", LabelSuffix::Paper, &ScanOutputs::TextPercHeight},
}};

} // namespace quorbit::cli
