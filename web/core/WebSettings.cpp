#include "web/core/WebSettings.h"

#include "calc/Catalog.h"
#include "plan/BatchColumns.h"

namespace quorbit::web {

using emscripten::val;

std::string TextOf(const val& from, const char* name) {
    const val value = from[name];
    if (value.isUndefined() || value.isNull()) {
        return {};
    }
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
        if (!IsItemOf(kAllImageDepths, text)) {
            return "image depth: " + text + " is not one of " + plan::ImageDepthsText();
        }
        settings.depth = text;
    }
    if (const std::string text(plan::Trimmed(TextOf(from, "print"))); !text.empty()) {
        auto prints = plan::PrintResolutionsFromText(text);
        if (!prints) {
            return "print resolution: " + text + " is not " + plan::PrintResolutionsText();
        }
        settings.print = prints->front();
        settings.ladder = prints->size() > 1 ? std::move(*prints) : std::vector<std::string>{};
    }
    if (const std::string text(plan::Trimmed(TextOf(from, "optical"))); !text.empty()) {
        if (!plan::IsPositiveNumber(text)) {
            return "optical resolution: " + text + " is not a resolution above zero";
        }
        settings.optical = text;
    }
    if (const std::string text(plan::Trimmed(TextOf(from, "resolutions"))); !text.empty()) {
        auto resolutions = plan::ResolutionsFromText(text);
        if (!resolutions) {
            return "scanner resolutions: " + text +
                   " is not a list of resolutions above zero, such as 1200,2400,4800";
        }
        settings.resolutions = std::move(*resolutions);
    }
    if (scan) {
        if (const std::string text(plan::Trimmed(TextOf(from, "scan"))); !text.empty()) {
            settings.scan = text;
            if (const std::string refusal = plan::ScanRefusal(settings); !refusal.empty()) {
                return "scan resolution: " + refusal;
            }
        }
    }
    return {};
}

} // namespace quorbit::web
