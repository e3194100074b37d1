// The catalog's rules, and the lists that the JSON Schema and the manual
// pages show held against it. The window's own lists and texts are written
// out here once, by hand: they are fixed, and no catalog edit may move them.

#include "calc/Catalog.h"
#include "calc/NumberText.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace quorbit {
namespace {

// Joins the items with single spaces and no space at either end, so a whole list compares against
// one literal string; each item must convert to std::string, as the catalog's texts do.
template <typename List> std::string Joined(const List& list) {
    std::string text;
    for (const auto& item : list) {
        text += (text.empty() ? "" : " ") + std::string(item);
    }
    return text;
}

// A file that cannot be opened fails the test with its path but still returns an empty text, so
// the test goes on and its later checks fail too.
std::string FileText(const char* path) {
    std::ifstream in(path);
    EXPECT_TRUE(in) << path;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Every whole number in a text, in order.
std::vector<std::string> Numbers(const std::string& text) {
    // Only runs of digits count: "1.25" would give "1" and "25" and a minus sign is dropped, which
    // suits the lists of whole numbers checked here.
    const std::regex number("[0-9]+");
    std::vector<std::string> numbers;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), number);
         it != std::sregex_iterator(); ++it) {
        numbers.push_back(it->str());
    }
    return numbers;
}

// Copies the items into std::string so that EXPECT_EQ can compare them with the vectors taken from
// the schema and the pages.
template <typename List> std::vector<std::string> Strings(const List& list) {
    return std::vector<std::string>(list.begin(), list.end());
}

// --- What the window shows: fixed.

TEST(WindowCatalog, ListsAreTheWindowsItems) {
    EXPECT_EQ(Joined(kScannerResolutions), "72 100 150 200 250 300 400 600 800 1000 1200 1350 "
                                           "1600 2000 2400 2700 3200 4800 9600 14400 19200");
    EXPECT_EQ(Joined(kImageDepths), "1 4 8 24 32 48");
    EXPECT_EQ(Joined(kPrintResolutions),
              "50 72 100 125 150 175 200 225 250 300 350 400 500 600 750 1000 1250 1500 2000");
}

TEST(WindowCatalog, PapersAreTheFixedSides) {
    // Exact double equality on purpose: the sides are these literals, not values worked out from
    // millimetres.
    EXPECT_EQ(kA4.shorter, 8.27);
    EXPECT_EQ(kA4.longer, 11.69);
    EXPECT_EQ(kA3.shorter, 11.69);
    EXPECT_EQ(kA3.longer, 16.534); // not 16.535 from the sheet's millimetres
}

// Units and PaperSize give their defaults through DefaultText(), the three list choices through
// their defaultText field.
TEST(WindowCatalog, RememberedChoicesKeysAndDefaults) {
    const RememberedChoices& c = kRememberedChoices;
    EXPECT_EQ(c.units.key, "Units");
    EXPECT_EQ(c.units.DefaultText(), "1");
    EXPECT_EQ(c.scanRes.key, "ScanRes");
    EXPECT_EQ(c.scanRes.defaultText, "600");
    EXPECT_EQ(c.printRes.key, "PrintRes");
    EXPECT_EQ(c.printRes.defaultText, "300");
    EXPECT_EQ(c.imageDepth.key, "ImageDepth");
    EXPECT_EQ(c.imageDepth.defaultText, "24");
    EXPECT_EQ(c.paperSize.key, "PaperSize");
    EXPECT_EQ(c.paperSize.DefaultText(), "1");
}

// The ladder runs from the highest threshold down: the front is 10240 MB and the back is the 5 MB
// warning, over 17 rungs; ManualPagesNameTheLaddersEnds relies on this order.
TEST(WindowCatalog, LadderThresholdsAndLowestTexts) {
    EXPECT_EQ(kSizeLadder.size(), 17U);
    EXPECT_EQ(kSizeLadder.back().label, "File size exceeds 5MB");
    EXPECT_EQ(kSizeLadder.front().megabytes, 10240);
    EXPECT_EQ(kFileSizeLabel, "File size");
}

// --- The catalog's own rules.

TEST(CatalogRules, EachListDefaultIsAnItemOfItsList) {
    // Only the three ListChoice members are checked here; Units and PaperSize are not among them.
    for (const ListChoice* choice : {&kRememberedChoices.scanRes, &kRememberedChoices.printRes,
                                     &kRememberedChoices.imageDepth}) {
        EXPECT_TRUE(choice->HasItem(choice->defaultText)) << choice->key;
    }
}

// A label names its threshold: megabytes below 1024, gigabytes of 1024 MB above.
TEST(CatalogRules, EachLadderLabelNamesItsThreshold) {
    for (const SizeRung& rung : kSizeLadder) {
        // Worked case: a rung of 10240 MB is at least 1024, so it shows 10240 / 1024 = 10 and must
        // read "File size exceeds 10GB"; a rung of 5 stays "File size exceeds 5MB".
        const bool gb = rung.megabytes >= 1024;
        const double shown = gb ? rung.megabytes / 1024 : rung.megabytes;
        EXPECT_EQ(rung.label, "File size exceeds " + TextFromNumber(shown) + (gb ? "GB" : "MB"));
    }
}

TEST(CatalogRules, DepthsTakeTheirBitsOverEightBytes) {
    for (const ImageDepth& depth : kImageDepthRows) {
        // Bytes per pixel is the depth's bit count over eight, e.g. "24" gives 3 and "48" gives 6;
        // the second argument of BytesPerPixelOf, when true, limits the answer to the depths the
        // window offers.
        EXPECT_EQ(depth.bytesPerPixel, NumberFromText(depth.text).value_or(0) / 8) << depth.text;
        EXPECT_EQ(BytesPerPixelOf(depth.text, false), depth.bytesPerPixel);
        EXPECT_EQ(BytesPerPixelOf(depth.text, true).has_value(), depth.inWindow);
    }
    // A bit count that is no row of the table, and the empty text, give no value.
    EXPECT_FALSE(BytesPerPixelOf("12", false));
    EXPECT_FALSE(BytesPerPixelOf("", false));
}

TEST(CatalogRules, EachFormatHasSizesAboveZeroAndASource) {
    for (const NamedFormat& format : kNamedFormats) {
        // A size must be number text (digits with at most one point) and also above zero, so "0"
        // or "0.0" fails.
        EXPECT_TRUE(IsNumberText(format.width) && NumberFromText(format.width).value_or(0) > 0)
            << format.name;
        EXPECT_TRUE(IsNumberText(format.height) && NumberFromText(format.height).value_or(0) > 0)
            << format.name;
        EXPECT_FALSE(format.source.empty()) << format.name;
    }
}

// --- The published lists against the catalog.

class PublishedLists : public testing::Test {
  protected:
    // Schema enumerations may hold strings or numbers; a number is written out as its JSON text
    // (24 becomes "24") so it compares with the catalog's texts.
    static std::vector<std::string> EnumTexts(const nlohmann::json& values) {
        std::vector<std::string> texts;
        for (const auto& value : values) {
            texts.push_back(value.is_string() ? value.get<std::string>() : value.dump());
        }
        return texts;
    }
};

TEST_F(PublishedLists, SchemaEnumerationsAreTheCatalogs) {
    const nlohmann::json schema = nlohmann::json::parse(FileText(QUORBIT_SCHEMA_PATH));
    // at() throws on any missing level of the path, which fails the test.
    const nlohmann::json& fields = schema.at("$defs").at("jobFields").at("properties");
    EXPECT_EQ(EnumTexts(fields.at("depth").at("enum")), Strings(kAllImageDepths));

    std::vector<std::string> papers;
    for (const Paper& paper : kPapers) {
        papers.emplace_back(paper.name);
    }
    EXPECT_EQ(EnumTexts(fields.at("paper").at("enum")), papers);

    std::vector<std::string> units;
    for (const Unit& unit : kLengthUnits) {
        units.emplace_back(unit.name);
    }
    EXPECT_EQ(EnumTexts(schema.at("$defs").at("units").at("enum")), units);
}

// The text of one option's paragraph of the manual page, up to the next tag.
std::string Paragraph(const std::string& page, const std::string& tag) {
    // From the tag up to the next "\n.TP"; when no .TP follows, find gives npos and the rest of
    // the page is taken.
    const auto at = page.find(tag);
    EXPECT_NE(at, std::string::npos) << tag;
    if (at == std::string::npos) {
        return {};
    }
    return page.substr(at, page.find("\n.TP", at) - at);
}

// start is used as a regular expression, so callers escape its special characters ("\\("); the
// capture ends at the first period, so a decimal point in the list would cut it short.
std::string Sentence(const std::string& text, const std::string& start) {
    const std::smatch m = [&] {
        std::smatch found;
        std::regex_search(text, found, std::regex(start + "([^.]*)\\."));
        return found;
    }();
    EXPECT_FALSE(m.empty()) << start;
    return m.empty() ? std::string() : m[1].str();
}

TEST_F(PublishedLists, CalcManualPageListsAreTheCatalogs) {
    const std::string page = FileText(QUORBIT_CALC_MAN_PATH);
    // No "{{catalog:" placeholder may be left unfilled in the page.
    EXPECT_EQ(page.find("{{catalog:"), std::string::npos);

    EXPECT_EQ(Numbers(Sentence(Paragraph(page, ".BI \\-\\-scan "), "Scanner resolution:")),
              Strings(kScannerResolutions));
    EXPECT_EQ(Numbers(Sentence(Paragraph(page, ".BI \\-\\-depth "), "Image depth:")),
              Strings(kAllImageDepths));
    const std::string print = Paragraph(page, ".BI \\-\\-print \"");
    EXPECT_EQ(Numbers(Sentence(print, "The window's list \\(")), Strings(kPrintResolutions));
    // The paragraph must also name the full range of print resolutions, not only the window's
    // list.
    EXPECT_NE(print.find("from 1 to " + std::to_string(kMaxPrintResolution)), std::string::npos);

    // Each named format is a tag of FORMATS, with its sizes beside it.
    const auto formats = page.find(".SH FORMATS");
    // The section runs from its heading to the next ".SH "; the search starts one past the heading
    // so it does not find the heading itself.
    const std::string section = page.substr(formats, page.find(".SH ", formats + 1) - formats);
    std::vector<std::string> names;
    // Each .B or .BR line of the section; the rest of that line is split on spaces, quotes and
    // commas so each name stands alone.
    const std::regex tag("\n\\.BR? ([^\n]*)");
    for (auto it = std::sregex_iterator(section.begin(), section.end(), tag);
         it != std::sregex_iterator(); ++it) {
        std::string line = (*it)[1].str();
        const std::regex name("[^ \",]+");
        for (auto n = std::sregex_iterator(line.begin(), line.end(), name);
             n != std::sregex_iterator(); ++n) {
            names.push_back(n->str());
        }
    }
    names.erase(names.begin(), names.begin() + 2); // --original and format, before the list
    std::vector<std::string> expected;
    for (const NamedFormat& format : kNamedFormats) {
        expected.emplace_back(format.name);
        // A format's sizes must appear in the section as "width x height".
        EXPECT_NE(section.find(std::string(format.width) + " x " + std::string(format.height)),
                  std::string::npos)
            << format.name;
    }
    EXPECT_EQ(names, expected);
}

// Both pages name the ladder's lowest and highest warnings.
TEST_F(PublishedLists, ManualPagesNameTheLaddersEnds) {
    const std::string lowest = TextFromNumber(kSizeLadder.back().megabytes) + "\\ MB";
    const std::string highest = TextFromNumber(kSizeLadder.front().megabytes / 1024) + "\\ GB";
    for (const char* path : {QUORBIT_CALC_MAN_PATH, QUORBIT_WINDOW_MAN_PATH}) {
        const std::string page = FileText(path);
        const auto low = page.find(lowest);
        EXPECT_NE(low, std::string::npos) << path;
        // The highest warning is searched for only after the lowest, so each page must name the
        // lowest first.
        EXPECT_NE(page.find(highest, low), std::string::npos) << path;
    }
}

} // namespace
} // namespace quorbit
