#pragma once
// The main window's frames and controls as one table: each control's kind,
// caption, place and size in twips, focus stop, accessible name, the result it
// shows and which changes make that result stale. A frame's children are
// placed relative to the frame's outer top-left corner, everything else
// relative to the window's client area.

#include "calc/ScanCalculation.h"

#include <array>
#include <cstdint>
#include <string>

class QFont;
class QWidget;

namespace quorbit {

enum class ControlKind { Frame, CommandButton, OptionButton, ListBox, TextBox, Label, ResultBox };

// The changes of a choice that make results stale, as bits: a control's row
// says which change it makes, a result's row on which changes it is blanked.
enum Change : std::uint8_t {
    kNoChange = 0,
    kDepthChange = 1,    // the image depth
    kPaperChange = 2,    // A4 or A3
    kPrintResChange = 4, // the minimum print resolution
    kScanChange = 8,     // the units or the scanner resolution
    kEntryClick = 16,    // a mouse click into an entry box (typing blanks nothing)
};

struct ControlRow {
    const char* name;
    ControlKind kind;
    const char* caption; // a result's caption is also what blanking puts back
    const char* frame;   // nullptr: directly on the window
    int left;
    int top;
    int width;
    int height;
    int focusStop = 0;                          // position in the Tab order; 0: none
    const char* accessibleName = nullptr;       // nullptr: the control's own text
    std::string ScanOutputs::*result = nullptr; // the result the Enter button writes here
    std::uint8_t blankedOn = kNoChange;         // a result: the changes that blank it
    Change makes = kNoChange;                   // a choice: the change it makes
    bool largerFont = false;                    // 9.75 points instead of the standard 8.25
};

// The client area in twips.
inline constexpr int kClientWidthTwips = 5865;
inline constexpr int kClientHeightTwips = 4020;

// Where a frame's caption starts, and the space kept clear on each side of
// it, in pixels.
inline constexpr int kFrameCaptionIndent = 6;
inline constexpr int kFrameCaptionPadding = 2;

inline constexpr std::size_t kControlCount = 42;

// Back to front: where rectangles overlap, a later control covers an earlier one.
extern const std::array<ControlRow, kControlCount> kMainWindowControls;

// The controls as built, in the table's order.
using BuiltControls = std::array<QWidget*, kControlCount>;

// The window's font. The program makes it the application font before the
// window is built, so that no control first lays itself out in another font.
QFont MainWindowFont();

// Creates the frames and controls on the window at pixelScale twips per pixel,
// each named after its row, gives them their accessible names and chains the
// focus order.
BuiltControls BuildMainWindowControls(QWidget& window, int pixelScale);

} // namespace quorbit
