#pragma once
// Whether the program can reach a desktop at all, asked before Qt is started:
// Qt aborts when its display does not answer, and the user deserves a plain
// word and an ordinary failure instead.

#include <optional>
#include <string>

namespace quorbit {

// The line to print when no display the program would use (a Wayland
// compositor, an X server) can be reached, or nothing when one can, or when
// QT_QPA_PLATFORM chooses a platform that needs none (offscreen).
std::optional<std::string> DisplayUnavailableMessage();

} // namespace quorbit
