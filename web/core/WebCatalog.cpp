/*
 * Builds one JavaScript object from the catalog's constant tables for the page to fill its
 * controls from. CatalogObject copies the resolution and depth lists, the limits, the allowed
 * entry characters, the defaults and storage keys of the remembered choices, the named formats and
 * the help pages; small helpers turn each table into an array of strings or of plain objects.
 */
#include "web/core/WebCatalog.h"

#include "calc/Catalog.h"
#include "calc/ScanCalculation.h"
#include "ui/help/HelpHtml.h"

#include <string>

namespace quorbit::web {

using emscripten::val;

namespace {

// Each item goes through std::string, so any list whose items convert to std::string can be
// passed; the page always receives strings.
template <typename List> val ArrayOf(const List& list) {
    val array = val::array();
    for (const auto& item : list) {
        array.call<void>("push", std::string(item));
    }
    return array;
}

val FormatsOf() {
    val formats = val::array();
    for (const NamedFormat& f : kNamedFormats) {
        val format = val::object();
        format.set("name", std::string(f.name));
        format.set("width", std::string(f.width));
        format.set("height", std::string(f.height));
        // The unit is chosen by position in kLengthUnits: the first entry for a format measured in
        // millimetres, the second otherwise, so reordering that table changes what the page is
        // told.
        format.set("unit", std::string(f.mm ? kLengthUnits[0].name : kLengthUnits[1].name));
        // Any kind other than film or paper is reported as print.
        format.set("kind", std::string(f.kind == FormatKind::Film    ? "film"
                                       : f.kind == FormatKind::Paper ? "paper"
                                                                     : "print"));
        format.set("source", std::string(f.source));
        formats.call<void>("push", format);
    }
    return formats;
}

val HelpOf() {
    val pages = val::array();
    for (const HelpTopic& topic : kHelpTopics) {
        val page = val::object();
        page.set("title", std::string(topic.title));
        page.set("html", std::string(topic.html));
        pages.call<void>("push", page);
    }
    return pages;
}

} // namespace

val CatalogObject() {
    const RememberedChoices& c = kRememberedChoices;
    val catalog = val::object();
    catalog.set("scannerResolutions", ArrayOf(kScannerResolutions));
    catalog.set("printResolutions", ArrayOf(kPrintResolutions));
    catalog.set("imageDepths", ArrayOf(kImageDepths));
    catalog.set("allImageDepths", ArrayOf(kAllImageDepths));
    catalog.set("maxPrintResolution", kMaxPrintResolution);
    catalog.set("entryLengthLimit", kEntryLengthLimit);
    catalog.set("entryCharacters", std::string(kEntryCharacters));

    val defaults = val::object();
    // Choices remembered as on or off become the page's values here: units on means mm, paper on
    // means A4's name, off means A3's.
    defaults.set("units", std::string(c.units.defaultOn ? "mm" : "in"));
    defaults.set("scanRes", std::string(c.scanRes.defaultText));
    defaults.set("imageDepth", std::string(c.imageDepth.defaultText));
    defaults.set("printRes", std::string(c.printRes.defaultText));
    defaults.set("paper", std::string(c.paperSize.defaultOn ? kA4.name : kA3.name));
    catalog.set("defaults", defaults);

    // The same five field names as in defaults, so the page finds a choice's default and its
    // storage key under one name.
    val keys = val::object();
    keys.set("units", std::string(c.units.key));
    keys.set("scanRes", std::string(c.scanRes.key));
    keys.set("imageDepth", std::string(c.imageDepth.key));
    keys.set("printRes", std::string(c.printRes.key));
    keys.set("paper", std::string(c.paperSize.key));
    catalog.set("choiceKeys", keys);

    catalog.set("formats", FormatsOf());
    catalog.set("help", HelpOf());
    catalog.set("warningTitle", std::string(kWarningTitle));
    catalog.set("fileSizeLabel", std::string(kFileSizeLabel));
    return catalog;
}

} // namespace quorbit::web
