#pragma once
// Whether the program can reach a desktop at all, asked before Qt is started:
// Qt aborts when its display does not answer, and the user deserves a plain
// word and an ordinary failure instead.

#include <optional>
#include <string>

namespace quorbit {

// The line to print when the X display the program would use cannot be
// opened, or nothing when it can (or when the program will not use X: a
// Wayland session, or another Qt platform chosen by QT_QPA_PLATFORM).
std::optional<std::string> DisplayUnavailableMessage();

} // namespace quorbit
