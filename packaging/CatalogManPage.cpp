// Writes a manual page with the catalog's lists filled in: each line of the
// input is copied, and each {{catalog:NAME}} in it is replaced by that list
// in roff. Run at build time, so the page lists what the program takes.
// Usage: quorbit_catalog_man_page INPUT OUTPUT

#include "calc/Catalog.h"

#include <cstdio>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

using quorbit::kNamedFormats;
using quorbit::NamedFormat;

// Plain text as roff: the catalog's no-break space becomes "\ ".
std::string Roff(std::string_view text) {
    std::string out;
    const std::string_view noBreak = "\u00a0";
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text.substr(i, noBreak.size()) == noBreak) {
            out += "\\ ";
            i += noBreak.size() - 1;
        } else {
            out += text[i];
        }
    }
    return out;
}

// "a, b, c or d" with " (the default)" after the default item; "a, b, c" when
// lastSeparator is ", ".
template <typename List>
std::string Items(const List& list, std::string_view defaultItem, std::string_view lastSeparator) {
    std::string text;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (i > 0) {
            text += i + 1 == list.size() ? lastSeparator : ", ";
        }
        text += list[i];
        if (list[i] == defaultItem) {
            text += " (the default)";
        }
    }
    return text;
}

std::string DepthNotes() {
    std::string text;
    for (const quorbit::ImageDepth& depth : quorbit::kImageDepthRows) {
        if (!depth.inWindow) {
            text += std::string(depth.text) + " is " + std::string(depth.name) + ", " +
                    std::string(depth.reason) +
                    "; this depth exists only here, not in the window's list.\n";
        }
    }
    return text;
}

// One tagged paragraph for each run of formats with the same source:
// ".BR 6x6 \", \" 6x7" and "56 x 56 and 56 x 70\ mm: the source.".
std::string Formats() {
    std::string text;
    for (std::size_t first = 0; first < kNamedFormats.size();) {
        std::size_t end = first + 1;
        while (end < kNamedFormats.size() &&
               kNamedFormats[end].source == kNamedFormats[first].source) {
            ++end;
        }
        bool oneUnit = true;
        for (std::size_t i = first; i < end; ++i) {
            oneUnit = oneUnit && kNamedFormats[i].mm == kNamedFormats[first].mm;
        }
        const auto unit = [](const NamedFormat& f) { return f.mm ? "\\ mm" : "\\ in"; };
        std::string names = end - first == 1 ? ".B " : ".BR ";
        std::string sizes;
        for (std::size_t i = first; i < end; ++i) {
            const NamedFormat& f = kNamedFormats[i];
            if (i > first) {
                names += " \", \" ";
                sizes += i + 1 == end ? " and " : ", ";
            }
            names += f.name;
            sizes += std::string(f.width) + " x " + std::string(f.height);
            if (!oneUnit) {
                sizes += unit(f);
            }
        }
        if (oneUnit) {
            sizes += unit(kNamedFormats[first]);
        }
        text += ".TP\n" + names + "\n" + sizes + ": " + Roff(kNamedFormats[first].source) + ".\n";
        first = end;
    }
    return text;
}

const std::map<std::string, std::function<std::string()>, std::less<>> kLists{
    {"scan-resolutions",
     [] {
         return Items(quorbit::kScannerResolutions, quorbit::kRememberedChoices.scanRes.defaultText,
                      " or ");
     }},
    {"depths",
     [] {
         return Items(quorbit::kAllImageDepths, quorbit::kRememberedChoices.imageDepth.defaultText,
                      " or ");
     }},
    {"depth-notes", DepthNotes},
    {"print-resolutions", [] { return Items(quorbit::kPrintResolutions, {}, ", "); }},
    {"print-default", [] { return std::string(quorbit::kRememberedChoices.printRes.defaultText); }},
    {"scan-max", [] { return std::string(quorbit::kScannerResolutions.back()); }},
    {"print-max", [] { return std::to_string(quorbit::kMaxPrintResolution); }},
    {"formats", Formats},
};

// Breaks a text line before 78 columns at a blank that is no "\ ", never
// leaving a line that starts with a control character.
void WriteWrapped(std::ostream& out, const std::string& line) {
    std::string_view rest = line;
    while (rest.size() > 78) {
        std::size_t cut = std::string_view::npos;
        for (std::size_t i = 1; i < rest.size() && (i <= 78 || cut == std::string_view::npos);
             ++i) {
            if (rest[i] == ' ' && rest[i - 1] != '\\' && i + 1 < rest.size() &&
                rest[i + 1] != '.' && rest[i + 1] != '\'') {
                cut = i;
            }
        }
        if (cut == std::string_view::npos) {
            break;
        }
        out << rest.substr(0, cut) << '\n';
        rest.remove_prefix(cut + 1);
    }
    out << rest << '\n';
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: quorbit_catalog_man_page INPUT OUTPUT\n";
        return 2;
    }
    std::ifstream in(argv[1]);
    if (!in) {
        std::cerr << argv[1] << ": cannot be read\n";
        return 1;
    }
    std::ostringstream page;
    const std::string open = "{{catalog:";
    for (std::string line; std::getline(in, line);) {
        bool filled = false;
        for (std::size_t at; (at = line.find(open)) != std::string::npos;) {
            const std::size_t close = line.find("}}", at);
            const std::string name = line.substr(at + open.size(), close - at - open.size());
            const auto list = kLists.find(name);
            if (close == std::string::npos || list == kLists.end()) {
                std::cerr << argv[1] << ": unknown list " << line.substr(at) << '\n';
                return 1;
            }
            line.replace(at, close + 2 - at, list->second());
            filled = true;
        }
        if (!filled) {
            page << line << '\n';
            continue;
        }
        // A filled line may now hold several lines; each text line is wrapped.
        std::istringstream lines(line);
        for (std::string part; std::getline(lines, part);) {
            if (part.empty()) {
                continue; // a blank line would start a paragraph
            }
            if (part.starts_with('.')) {
                page << part << '\n';
            } else {
                WriteWrapped(page, part);
            }
        }
    }
    std::ofstream out(argv[2]);
    out << page.str();
    out.close();
    if (!out) {
        std::cerr << argv[2] << ": cannot be written\n";
        return 1;
    }
    return 0;
}
