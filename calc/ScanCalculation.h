#pragma once
// The calculation behind the Enter button: from the scan area, the scanner
// resolution, the image depth and the minimum print resolution to every text
// the main window displays. Pure: no window, file or setting is touched.

#include <optional>
#include <string>
#include <vector>

namespace quorbit {

// Millimetres in an inch, exactly.
inline constexpr double kMmPerInch = 25.4;

struct ScanInputs {
    std::string TextWidthz;     // scan-area width as typed, in the chosen unit
    std::string TextHeightz;    // scan-area height as typed
    bool OptionMm = true;       // true: millimetres; false: inches
    std::string ListScannerRes; // selected scanner resolution (dpi), "" if none
    std::string ListImageDepth; // selected image depth (bits per pixel), "" if none
    std::string ListPrintRes;   // selected minimum print resolution (dpi), "" if none
    bool OptionA4 = true;       // true: percentages of A4; false: of A3
};

struct ScanOutputs {
    std::string TextFileDim;      // "4440 x 5160"
    std::string TextFileSizeKB;   // whole kilobytes of 1024 bytes
    std::string TextFileSizeMB;   // megabytes to one decimal
    std::string LabelFilesize;    // "File size" or the size ladder's warning
    std::string TextPrintWidth;   // largest print width: inches or whole millimetres
    std::string TextPrintHeight;  // largest print height
    std::string LabelOrientation; // "Landscape Orientation" or "Portrait Orientation"
    std::string LabelHeight2;     // "W" or "H", beside TextPercHeight
    std::string LabelWidth2;      // "H" or "W", beside TextPercWidth
    std::string TextPercWidth;    // print's shorter side as % of the paper's shorter side
    std::string TextPercHeight;   // print's longer side as % of the paper's longer side
    bool EmptyTextWidthz = false; // the width entry box is to be emptied
    bool EmptyTextHeightz = false;
    std::vector<std::string> Warnings; // zero, one or two messages, the width's first

    bool operator==(const ScanOutputs&) const = default; // the same texts throughout
};

// Title of the modal box that shows each warning.
inline constexpr const char* kWarningTitle = "Missing or invalid Entry";
// The warnings for a width or height entry that cannot be used.
inline constexpr const char* kWidthWarning =
    "You have not entered the Scan Area\r\nWidth, or your entry is invalid.";
inline constexpr const char* kHeightWarning =
    "You have not entered the Scan Area\r\nHeight, or your entry is invalid.";

ScanOutputs CalculateScan(const ScanInputs& inputs);

// The numbers behind the three list selections; none where a selection is no
// item of its list, which leaves the results that need it blank.
struct ScanValues {
    std::optional<double> scannerRes;    // dots per inch
    std::optional<double> bytesPerPixel; // from the image depth
    std::optional<double> printRes;      // dots per inch
};

// The values the window's lists give for the inputs' selections.
ScanValues ListValuesOf(const ScanInputs& inputs);

// The same calculation with the values given by the caller: quorbit-calc
// offers depths and print resolutions beyond the window's lists. The list
// texts still decide where the print size is the entry itself (equal texts).
ScanOutputs CalculateScan(const ScanInputs& inputs, const ScanValues& values);

} // namespace quorbit
