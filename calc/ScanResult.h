#pragma once
// The calculation behind the Enter button as numbers: what the window's
// texts show, before they are texts. CalculateScan turns this result into the
// window's captions; quorbit-calc and the planner read the numbers directly.
// Every figure is the one the texts show, worked with the same arithmetic:
// values the window carries on as their displayed text are reduced here the
// same way, without building the text.

#include "calc/ScanCalculation.h"

#include <cstdint>
#include <optional>

namespace quorbit {

// Why a scan-area entry cannot be used. Every fault but None counts the entry
// as 0 and brings its warning.
enum class EntryFault : std::uint8_t {
    None,      // a number above zero, carried on in inches
    Missing,   // empty: the box is emptied
    NotNumber, // not a number text ("1:30", ".", "1.2."): the box is emptied
    Zero,      // reads as zero ("0", ".0"), or a millimetre value that becomes
               // zero in inches: the text stays in its box
    TooLarge,  // its value leaves the double range, or its pixel count the
               // 32-bit range: the box is emptied
};

// Whether the entry's box is emptied: every fault but a zero entry.
constexpr bool EmptiesBox(EntryFault fault) {
    return fault != EntryFault::None && fault != EntryFault::Zero;
}

enum class Orientation : std::uint8_t { Landscape, Portrait };

// The figures behind ScanOutputs. The numbers are worked out even where a
// zero entry blanks their texts (they are the figures of a zero size then).
// The values given in ScanValues are taken to be positive and finite, with at
// most 4096 bytes per pixel and a print resolution of 0.001 dpi or more, so
// that every figure fits its integer.
struct ScanResult {
    // The entries. Warnings come in this order, the width's first: one for
    // each entry whose fault is not None.
    EntryFault widthFault = EntryFault::None;
    EntryFault heightFault = EntryFault::None;
    // A fault in either entry: the seven numeric texts (pixels, kilobytes,
    // megabytes, print sides, percentages) are blanked; the size label,
    // orientation and letters stay.
    bool blanked = false;

    bool EmptyTextWidthz() const { return EmptiesBox(widthFault); }
    bool EmptyTextHeightz() const { return EmptiesBox(heightFault); }

    // Pixels: there when the scanner resolution has a value. Nearest whole
    // number, halves to even; 0 for an entry with a fault.
    bool hasPixels = false;
    std::int32_t pixelWidth = 0;
    std::int32_t pixelHeight = 0;

    // File size: there when there are pixels and the depth has a value.
    bool hasFileSize = false;
    std::uint64_t kilobytes = 0;      // whole kilobytes of 1024 bytes, cut down
    std::uint64_t megabyteTenths = 0; // megabytes to one decimal, halves up: 655 is "65.5"
    // The size ladder's rung, an index into the ladder from its highest rung
    // (SizeRungLabel); none for "File size" (5 MB or less, or no file size).
    std::optional<std::uint8_t> sizeRung;

    // Largest print: there when there are pixels and the print resolution
    // has a value.
    bool hasPrint = false;
    std::int64_t printWidthTenths = 0; // inches to one decimal, halves up: 148 is "14.8"
    std::int64_t printHeightTenths = 0;
    // In millimetres only: whole millimetres from the one-decimal inches.
    std::int64_t printWidthMm = 0;
    std::int64_t printHeightMm = 0;
    // In millimetres with equal scanner and print resolution texts: the print
    // is the scan area, and its texts are the entries exactly as typed.
    bool printIsEntry = false;
    // Landscape when the print width is at least its height (as singles).
    Orientation orientation = Orientation::Landscape;
    // The print's shorter side as a whole percentage of the paper's shorter
    // side (TextPercWidth), and its longer of the paper's longer (TextPercHeight).
    std::int64_t percentShort = 0;
    std::int64_t percentLong = 0;
};

// The calculation with the values the window's lists give.
ScanResult CalculateScanResult(const ScanInputs& inputs);

// The calculation with the values given by the caller. The list texts still
// decide where the print is the entry itself (equal texts).
ScanResult CalculateScanResult(const ScanInputs& inputs, const ScanValues& values);

// The size ladder's label for a rung of ScanResult::sizeRung:
// "File size exceeds 10GB" for rung 0 down to "File size exceeds 5MB".
const char* SizeRungLabel(std::uint8_t rung);

} // namespace quorbit
