#pragma once
// Colours shared by the pictures the artwork generator draws.

#include <QColor>

namespace quorbit::art {

inline const QColor kPageText(0, 0, 0);
inline const QColor kPageBackground(255, 240, 216);
inline const QColor kTabCurrent(184, 0, 24);
inline const QColor kTabOther(40, 0, 160);
inline const QColor kAboutBackground(112, 96, 72);
inline const QColor kCursorLabel(255, 232, 0);

// The sans-serif face every picture's text is set in.
inline constexpr const char* kSansFace = "Liberation Sans";
inline constexpr const char* kSerifFace = "Liberation Serif";

} // namespace quorbit::art
