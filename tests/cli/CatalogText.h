#pragma once
// The catalog's lists as quorbit-calc's messages write them: "a, b, c".

#include "calc/Catalog.h"
#include "plan/BatchColumns.h"

#include <string>

namespace quorbit::cli::test {

template <typename List, typename Text> std::string ListText(const List& list, Text text) {
    std::string joined;
    for (const auto& item : list) {
        joined += (joined.empty() ? "" : ", ") + std::string(text(item));
    }
    return joined;
}

// "35mm, 6x4.5, ...": the named formats.
inline std::string FormatNamesText() {
    return ListText(kNamedFormats, [](const NamedFormat& f) { return f.name; });
}

// "1, 4, 8, ...": every depth quorbit-calc takes.
inline std::string DepthsText() {
    return ListText(kAllImageDepths, [](std::string_view depth) { return depth; });
}

// "width, height, ...": the batch columns quorbit-calc knows, as its note on
// passed-through columns names them.
inline std::string KnownColumnsText() {
    return ListText(plan::kColumnNames, [](std::string_view name) { return name; });
}

} // namespace quorbit::cli::test
