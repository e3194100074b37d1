#pragma once
// The catalog as one JavaScript object: the lists, defaults and keys the page
// builds its controls from, the named formats and the help pages' texts.

#include <emscripten/val.h>

namespace quorbit::web {

emscripten::val CatalogObject();

} // namespace quorbit::web
