#include "resources/ArtworkFiles.h"

#include <array>

namespace quorbit {

namespace {

// The big pictures come at 1x and 2x; a smooth reduction of the 2x drawing
// serves the ratios between. The cursors are small enough to be drawn at
// every common desktop scale, where a reduced 9-pixel label would blur.
constexpr std::array<double, 2> kOneAndTwo{1.0, 2.0};
constexpr std::array<double, 5> kDesktopScales{1.0, 1.25, 1.5, 1.75, 2.0};

struct ArtworkFile {
    const char* name; // without ".png"
    std::span<const double> scales;
};

// In the order of the Artwork enumeration.
constexpr std::array<ArtworkFile, kArtworkCount> kArtworkFiles{{
    {"icon", kOneAndTwo},
    {"cursor-you-are-here", kDesktopScales},
    {"cursor-click", kDesktopScales},
    {"help-general", kOneAndTwo},
    {"help-scan-area", kOneAndTwo},
    {"help-quality", kOneAndTwo},
    {"help-file", kOneAndTwo},
    {"help-print", kOneAndTwo},
    {"about", kOneAndTwo},
}};

} // namespace

std::span<const double> ArtworkScales(Artwork which) {
    return kArtworkFiles[std::size_t(which)].scales;
}

QString ArtworkFileName(Artwork which, double scale) {
    const QString name = QString::fromLatin1(kArtworkFiles[std::size_t(which)].name);
    if (scale == 1.0) {
        return name + QStringLiteral(".png");
    }
    return QStringLiteral("%1@%2x.png").arg(name, QString::number(scale));
}

} // namespace quorbit
