#pragma once
// What a help page is given: the placement it opens by and stores its
// position in (held by HelpWindows, which outlives every page it opens), and
// the platform services.

namespace quorbit {

class HelpPlacement;
class Platform;

struct HelpContext {
    HelpPlacement& placement;
    Platform& platform;
};

} // namespace quorbit
