#pragma once
// The main window's frames and controls as data: kind, caption, place and
// size in twips. A frame's children are placed relative to the frame's outer
// top-left corner, everything else relative to the window's client area.

#include <array>

class QFont;
class QWidget;

namespace quorbit {

enum class ControlKind { Frame, CommandButton, OptionButton, ListBox, TextBox, Label, ResultBox };

struct ControlPlacement {
    const char* name;
    ControlKind kind;
    const char* caption;
    const char* frame; // nullptr: directly on the window
    int left;
    int top;
    int width;
    int height;
    bool largerFont = false; // 9.75 points instead of the standard 8.25
};

// The client area in twips.
inline constexpr int kClientWidthTwips = 5865;
inline constexpr int kClientHeightTwips = 4020;

// Where a frame's caption starts, and the space kept clear on each side of
// it, in pixels.
inline constexpr int kFrameCaptionIndent = 6;
inline constexpr int kFrameCaptionPadding = 2;

// Back to front: where rectangles overlap, a later control covers an earlier one.
extern const std::array<ControlPlacement, 42> kMainWindowControls;

// Tab order. Each option pair is one stop, entered at its selected button.
inline constexpr std::array<const char*, 13> kFocusOrder{
    "TextWidthz",   "TextHeightz",  "CommandCalculate", "ListScannerRes", "ListImageDepth",
    "OptionA4",     "OptionA3",     "OptionMm",         "OptionInches",   "CommandHelp",
    "CommandAbout", "CommandClose", "ListPrintRes"};

// The window's font. The program makes it the application font before the
// window is built, so that no control first lays itself out in another font.
QFont MainWindowFont();

// Creates the frames and controls on the window at pixelScale twips per pixel,
// each named after its row, and chains the focus order.
void BuildMainWindowControls(QWidget& window, int pixelScale);

} // namespace quorbit
