#pragma once
// One job for the page's calculator, and the reverse question, on the same
// core as the window and quorbit-calc.

#include <emscripten/val.h>

namespace quorbit::web {

// The window's texts for the entries and choices in `inputs`
// ({width, height, mm, scan, depth, print, a4}).
emscripten::val Calculate(const emscripten::val& inputs);

// What `quorbit-calc needs --json` answers for the question in `question`
// ({original, printSize, longSide, shortSide, mm, depth, print, a4, optical,
// resolutions}): {code, out, err}.
emscripten::val Needs(const emscripten::val& question);

} // namespace quorbit::web
