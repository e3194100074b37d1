/*
 * Reads a job's choices from the page's JavaScript object into `settings`, checking each typed
 * value with the planner's refusal checks. TextOf and FlagOf fetch one property, treating
 * undefined or null as absent. ReadSettings reads the fields in a fixed order and stops at the
 * first refusal, returning it with a prefix naming the field. Fields read before a refusal stay
 * written; absent or blank ones leave `settings` unchanged.
 */
#include "web/core/WebSettings.h"

#include "plan/BatchColumns.h"
#include "plan/OptionRefusal.h"

namespace quorbit::web {

using emscripten::val;

std::string TextOf(const val& from, const char* name) {
    const val value = from[name];
    if (value.isUndefined() || value.isNull()) {
        return {};
    }
    // A non-string such as the number 300 becomes "300" through its own toString.
    return value.isString() ? value.as<std::string>() : value.call<std::string>("toString");
}

bool FlagOf(const val& from, const char* name, bool otherwise) {
    const val value = from[name];
    return value.isUndefined() || value.isNull() ? otherwise : value.as<bool>();
}

std::string ReadSettings(const val& from, plan::JobSettings& settings, bool scan) {
    settings.mm = FlagOf(from, "mm", settings.mm);
    settings.a4 = FlagOf(from, "a4", settings.a4);
    if (const std::string text(plan::Trimmed(TextOf(from, "depth"))); !text.empty()) {
        if (std::string refusal = plan::DepthRefusal(text); !refusal.empty()) {
            return "image depth: " + refusal;
        }
        settings.depth = text;
    }
    if (const std::string text(plan::Trimmed(TextOf(from, "print"))); !text.empty()) {
        if (std::string refusal = plan::PrintRefusal(text); !refusal.empty()) {
            return "print resolution: " + refusal;
        }
        auto prints = plan::PrintResolutionsFromText(text);
        // Dereferencing and taking front assume that text PrintRefusal accepted yields at least
        // one resolution.
        settings.print = prints->front();
        // One resolution leaves the ladder empty; two set print to the first and keep both as the
        // ladder.
        settings.ladder = prints->size() > 1 ? std::move(*prints) : std::vector<std::string>{};
    }
    if (const std::string text(plan::Trimmed(TextOf(from, "optical"))); !text.empty()) {
        if (std::string refusal = plan::OpticalRefusal(text); !refusal.empty()) {
            return "optical resolution: " + refusal;
        }
        settings.optical = text;
    }
    if (const std::string text(plan::Trimmed(TextOf(from, "resolutions"))); !text.empty()) {
        if (std::string refusal = plan::ResolutionsRefusal(text); !refusal.empty()) {
            return "scanner resolutions: " + refusal;
        }
        settings.resolutions = *plan::ResolutionsFromText(text);
    }
    // Scan comes last so that ScanRefusal sees the depth, print, optical and resolutions already
    // read.
    if (scan) {
        if (const std::string text(plan::Trimmed(TextOf(from, "scan"))); !text.empty()) {
            // Stored before the check because ScanRefusal judges the whole settings, so a refused
            // scan stays in them.
            settings.scan = text;
            if (const std::string refusal = plan::ScanRefusal(settings); !refusal.empty()) {
                return "scan resolution: " + refusal;
            }
        }
    }
    return {};
}

} // namespace quorbit::web
