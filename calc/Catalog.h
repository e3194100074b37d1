#pragma once
// The lists that describe the domain, each written down once: resolutions,
// image depths, papers, named formats, the size ladder and the remembered
// choices. The calculation, the window's lists, quorbit-calc's checks and
// help, and the manual page's lists are all made from these tables; tests
// compare the schema and the manual pages with them.
//
// Adding a named format or a depth for quorbit-calc alone is one row here
// (plus its source, for a format).

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

namespace quorbit {

// Whether a text is one of a list's items.
template <typename List> constexpr bool IsItemOf(const List& list, std::string_view text) {
    return std::find(list.begin(), list.end(), text) != list.end();
}

// --- Resolutions, in dots per inch.

// The window's scanner resolution list, top to bottom; quorbit-calc takes
// the same items.
inline constexpr std::array<std::string_view, 21> kScannerResolutions{
    "72",   "100",  "150",  "200",  "250",  "300",  "400",  "600",  "800",   "1000", "1200",
    "1350", "1600", "2000", "2400", "2700", "3200", "4800", "9600", "14400", "19200"};

// The window's minimum print resolution list, top to bottom.
inline constexpr std::array<std::string_view, 19> kPrintResolutions{
    "50",  "72",  "100", "125", "150", "175",  "200",  "225",  "250", "300",
    "350", "400", "500", "600", "750", "1000", "1250", "1500", "2000"};

// quorbit-calc takes any whole number of dpi from 1 to this as a print
// resolution: the window's items and the resolutions between and beyond them.
inline constexpr int kMaxPrintResolution = 19200;

// --- Image depths.

struct ImageDepth {
    std::string_view text; // bits per pixel, as the lists show it
    double bytesPerPixel;
    bool inWindow; // false: offered by quorbit-calc only
    // For a depth beyond the window's list: what it is, and why it is offered.
    std::string_view name{};
    std::string_view reason{};
};

// In order of size.
inline constexpr std::array<ImageDepth, 7> kImageDepthRows{{
    {"1", 0.125, true},
    {"4", 0.5, true},
    {"8", 1.0, true},
    {"16", 2.0, false, "16-bit greyscale",
     "two bytes a pixel, as archival guidelines ask for black-and-white originals"},
    {"24", 3.0, true},
    {"32", 4.0, true},
    {"48", 6.0, true},
}};

namespace catalog_detail {

template <std::size_t N>
constexpr std::size_t WindowDepthCount(const std::array<ImageDepth, N>& rows) {
    return static_cast<std::size_t>(
        std::count_if(rows.begin(), rows.end(), [](const ImageDepth& d) { return d.inWindow; }));
}

template <std::size_t Count, std::size_t N>
constexpr std::array<std::string_view, Count> DepthTexts(const std::array<ImageDepth, N>& rows,
                                                         bool windowOnly) {
    std::array<std::string_view, Count> texts{};
    std::size_t i = 0;
    for (const ImageDepth& depth : rows) {
        if (depth.inWindow || !windowOnly) {
            texts[i++] = depth.text;
        }
    }
    return texts;
}

} // namespace catalog_detail

// The window's image depth list, top to bottom.
inline constexpr auto kImageDepths =
    catalog_detail::DepthTexts<catalog_detail::WindowDepthCount(kImageDepthRows)>(kImageDepthRows,
                                                                                  true);
// Every depth quorbit-calc takes, in order of size.
inline constexpr auto kAllImageDepths =
    catalog_detail::DepthTexts<kImageDepthRows.size()>(kImageDepthRows, false);

// The bytes one pixel of a depth takes; none for a text that is no depth, or
// a depth the window does not list when windowOnly.
constexpr std::optional<double> BytesPerPixelOf(std::string_view depth, bool windowOnly) {
    for (const ImageDepth& row : kImageDepthRows) {
        if (row.text == depth && (row.inWindow || !windowOnly)) {
            return row.bytesPerPixel;
        }
    }
    return std::nullopt;
}

// --- Papers and units.

// A sheet's sides in inches, shorter then longer, as the percentages use
// them: fixed values, not converted anew from millimetres (A3's 16.534).
struct Paper {
    std::string_view name;
    double shorter;
    double longer;
};
inline constexpr Paper kA4{"A4", 8.27, 11.69};
inline constexpr Paper kA3{"A3", 11.69, 16.534};
// The window's option buttons, in order; the first is the default.
inline constexpr std::array<Paper, 2> kPapers{kA4, kA3};

struct Unit {
    std::string_view name; // as quorbit-calc writes it
    bool mm;
};
inline constexpr std::array<Unit, 2> kLengthUnits{{{"mm", true}, {"in", false}}};

// --- Named formats: originals by name, with their nominal sizes.

enum class FormatKind { Film, Paper, Print };

// Where a size comes from, as the manual page gives it. A no-break space
// (U+00A0) keeps a standard's name and its number on one line.
namespace format_source {
inline constexpr std::string_view kIso1007 = "the frame of 135 film (the film: ISO\u00a01007)";
inline constexpr std::string_view kIso732 =
    "the nominal frames on 120 roll film (the film: ISO\u00a0732; the frames are the cameras' "
    "convention and differ by a millimetre or so between cameras)";
inline constexpr std::string_view kSheetFilm =
    "sheet film by its nominal size (the image on the sheet is a little smaller)";
inline constexpr std::string_view kIso216 = "ISO\u00a0216";
inline constexpr std::string_view kAnsiY14 = "US Letter, size A of ANSI/ASME\u00a0Y14.1";
inline constexpr std::string_view kTradePrints =
    "photographic prints by their nominal size in inches, the trade's names";
} // namespace format_source

struct NamedFormat {
    std::string_view name;
    std::string_view width; // a number text in the format's own unit
    std::string_view height;
    bool mm; // false: inches
    FormatKind kind;
    std::string_view source; // rows of one source follow each other
};

inline constexpr std::array<NamedFormat, 15> kNamedFormats{{
    {"35mm", "36", "24", true, FormatKind::Film, format_source::kIso1007},
    {"6x4.5", "56", "41.5", true, FormatKind::Film, format_source::kIso732},
    {"6x6", "56", "56", true, FormatKind::Film, format_source::kIso732},
    {"6x7", "56", "70", true, FormatKind::Film, format_source::kIso732},
    {"6x9", "56", "84", true, FormatKind::Film, format_source::kIso732},
    {"4x5in", "4", "5", false, FormatKind::Film, format_source::kSheetFilm},
    {"5x7in", "5", "7", false, FormatKind::Film, format_source::kSheetFilm},
    {"8x10in", "8", "10", false, FormatKind::Film, format_source::kSheetFilm},
    {"A5", "148", "210", true, FormatKind::Paper, format_source::kIso216},
    {"A4", "210", "297", true, FormatKind::Paper, format_source::kIso216},
    {"A3", "297", "420", true, FormatKind::Paper, format_source::kIso216},
    {"letter", "8.5", "11", false, FormatKind::Paper, format_source::kAnsiY14},
    {"6x4in", "6", "4", false, FormatKind::Print, format_source::kTradePrints},
    {"7x5in", "7", "5", false, FormatKind::Print, format_source::kTradePrints},
    {"10x8in", "10", "8", false, FormatKind::Print, format_source::kTradePrints},
}};

// --- The scan area's entry boxes.

// The characters a width or height box takes as they are typed: the digits,
// the full stop and the colon.
inline constexpr std::string_view kEntryCharacters = ".0123456789:";
// How many characters a box takes by typing (a longer pasted text stays).
inline constexpr int kEntryLengthLimit = 4;

// --- The size ladder.

struct SizeRung {
    double megabytes; // the label applies above this
    std::string_view label;
};
// Highest rung first: the label is that of the highest threshold exceeded.
inline constexpr std::array<SizeRung, 17> kSizeLadder{{
    {10240, "File size exceeds 10GB"},
    {5120, "File size exceeds 5GB"},
    {2048, "File size exceeds 2GB"},
    {1024, "File size exceeds 1GB"},
    {750, "File size exceeds 750MB"},
    {500, "File size exceeds 500MB"},
    {375, "File size exceeds 375MB"},
    {250, "File size exceeds 250MB"},
    {175, "File size exceeds 175MB"},
    {100, "File size exceeds 100MB"},
    {75, "File size exceeds 75MB"},
    {50, "File size exceeds 50MB"},
    {35, "File size exceeds 35MB"},
    {25, "File size exceeds 25MB"},
    {15, "File size exceeds 15MB"},
    {10, "File size exceeds 10MB"},
    {5, "File size exceeds 5MB"},
}};
// The label at or below the lowest rung.
inline constexpr std::string_view kFileSizeLabel = "File size";

// --- The choices the main window remembers between runs (section Startup).

// Millimetres or inches, A4 or A3: stored as "True" or "False".
struct SwitchChoice {
    std::string_view key;
    bool defaultOn; // millimetres, A4

    // The text a read of an absent key gives: a number, read as true when
    // it is not zero.
    constexpr std::string_view DefaultText() const { return defaultOn ? "1" : "0"; }
};

// One of the three lists: stored as the selected item's text.
struct ListChoice {
    std::string_view key;
    // The text a read of an absent key gives, and what the window selects
    // when the stored text cannot be used.
    std::string_view defaultText;
    std::span<const std::string_view> items;

    constexpr bool HasItem(std::string_view text) const { return IsItemOf(items, text); }
};

// In the order a close stores them.
struct RememberedChoices {
    SwitchChoice units;
    ListChoice scanRes;
    ListChoice printRes;
    ListChoice imageDepth;
    SwitchChoice paperSize;
};

inline constexpr RememberedChoices kRememberedChoices{
    .units = {"Units", true},
    .scanRes = {"ScanRes", "600", kScannerResolutions},
    .printRes = {"PrintRes", "300", kPrintResolutions},
    .imageDepth = {"ImageDepth", "24", kImageDepths},
    .paperSize = {"PaperSize", true},
};

// A stored choice's key and the text a read of it gives when it is absent.
struct KeyDefault {
    std::string_view key;
    std::string_view defaultText;
};

// The five reads of the window's start-up, in their order.
inline constexpr std::array<KeyDefault, 5> kStartupReads{{
    {kRememberedChoices.units.key, kRememberedChoices.units.DefaultText()},
    {kRememberedChoices.paperSize.key, kRememberedChoices.paperSize.DefaultText()},
    {kRememberedChoices.scanRes.key, kRememberedChoices.scanRes.defaultText},
    {kRememberedChoices.imageDepth.key, kRememberedChoices.imageDepth.defaultText},
    {kRememberedChoices.printRes.key, kRememberedChoices.printRes.defaultText},
}};

// --- Rules checked as the program is compiled.

namespace catalog_detail {

// A whole or decimal number text above zero: digits with at most one point.
constexpr bool IsPositiveNumberText(std::string_view text) {
    bool point = false;
    bool nonZero = false;
    for (const char c : text) {
        if (c == '.' && !point) {
            point = true;
        } else if (c >= '0' && c <= '9') {
            nonZero = nonZero || c != '0';
        } else {
            return false;
        }
    }
    return nonZero;
}

// A whole number of dpi without leading zeros, from 1 to the largest value.
constexpr bool IsWholeDpi(std::string_view text, int largest) {
    if (text.empty() || text.size() > 5 || text.front() == '0') {
        return false;
    }
    int value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return false;
        }
        value = value * 10 + (c - '0');
    }
    return value <= largest;
}

template <typename List> constexpr bool AllDistinct(const List& list) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        for (std::size_t j = i + 1; j < list.size(); ++j) {
            if (list[i] == list[j]) {
                return false;
            }
        }
    }
    return true;
}

// Ascending by value, each a whole number of dpi.
template <typename List> constexpr bool AscendingResolutions(const List& list, int largest) {
    int previous = 0;
    for (const std::string_view item : list) {
        if (!IsWholeDpi(item, largest)) {
            return false;
        }
        int value = 0;
        for (const char c : item) {
            value = value * 10 + (c - '0');
        }
        if (value <= previous) {
            return false;
        }
        previous = value;
    }
    return true;
}

constexpr bool DepthsInOrderOfSize() {
    for (std::size_t i = 1; i < kImageDepthRows.size(); ++i) {
        if (!(kImageDepthRows[i - 1].bytesPerPixel < kImageDepthRows[i].bytesPerPixel)) {
            return false;
        }
    }
    return true;
}

// A depth beyond the window's list says what it is, for help and manual.
constexpr bool ExtraDepthsDescribed() {
    return std::all_of(kImageDepthRows.begin(), kImageDepthRows.end(), [](const ImageDepth& d) {
        return d.inWindow || (!d.name.empty() && !d.reason.empty());
    });
}

constexpr bool FormatsSound() {
    for (std::size_t i = 0; i < kNamedFormats.size(); ++i) {
        const NamedFormat& f = kNamedFormats[i];
        if (f.name.empty() || f.source.empty() || !IsPositiveNumberText(f.width) ||
            !IsPositiveNumberText(f.height)) {
            return false;
        }
        // One source is one run of rows: the manual groups them under it.
        for (std::size_t j = i + 2; j < kNamedFormats.size(); ++j) {
            if (kNamedFormats[j].source == f.source && kNamedFormats[j - 1].source != f.source) {
                return false;
            }
        }
    }
    return true;
}

constexpr bool FormatNamesDistinct() {
    std::array<std::string_view, kNamedFormats.size()> names{};
    for (std::size_t i = 0; i < names.size(); ++i) {
        names[i] = kNamedFormats[i].name;
    }
    return AllDistinct(names);
}

constexpr bool LadderStrictlyDescending() {
    for (std::size_t i = 1; i < kSizeLadder.size(); ++i) {
        if (!(kSizeLadder[i - 1].megabytes > kSizeLadder[i].megabytes)) {
            return false;
        }
    }
    return kSizeLadder.back().megabytes > 0;
}

} // namespace catalog_detail

static_assert(catalog_detail::AscendingResolutions(kScannerResolutions, 19200));
static_assert(catalog_detail::AscendingResolutions(kPrintResolutions, kMaxPrintResolution),
              "quorbit-calc takes every item of the window's print list");
static_assert(catalog_detail::DepthsInOrderOfSize());
static_assert(catalog_detail::ExtraDepthsDescribed());
static_assert(catalog_detail::AllDistinct(kAllImageDepths));
static_assert(catalog_detail::FormatsSound(),
              "each format: a name, sizes above zero, a source, rows of a source together");
static_assert(catalog_detail::FormatNamesDistinct());
static_assert(catalog_detail::LadderStrictlyDescending());
static_assert(kA4.shorter < kA4.longer && kA3.shorter < kA3.longer);
// A default outside its list would leave a first start without a choice.
static_assert(kRememberedChoices.scanRes.HasItem(kRememberedChoices.scanRes.defaultText));
static_assert(kRememberedChoices.printRes.HasItem(kRememberedChoices.printRes.defaultText));
static_assert(kRememberedChoices.imageDepth.HasItem(kRememberedChoices.imageDepth.defaultText));
// Paper and unit names list the window's defaults (A4, millimetres) first.
static_assert(kPapers[0].name == kA4.name && kRememberedChoices.paperSize.defaultOn);
static_assert(kLengthUnits[0].mm && !kLengthUnits[1].mm && kRememberedChoices.units.defaultOn);

} // namespace quorbit
