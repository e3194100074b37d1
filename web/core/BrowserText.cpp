#include "web/core/BrowserText.h"

#include "plan/ByteSource.h"
#include "plan/Utf8Text.h"

#include <emscripten/emscripten.h>
#include <emscripten/val.h>

namespace quorbit::web {

using emscripten::val;

namespace {

// Writes the decoder's canonical name for a label into `name`; 0 where there
// is none (TextDecoder's constructor throws for an unknown label).
EM_JS(int, quorbit_encoding_name, (const char* label, char* name, int size), {
    try {
        return stringToUTF8(new TextDecoder(UTF8ToString(label)).encoding, name, size);
    } catch (e) {
        return 0;
    }
});

val Bytes(std::string_view bytes) {
    return val(emscripten::typed_memory_view(bytes.size(),
                                             reinterpret_cast<const unsigned char*>(bytes.data())));
}

class BrowserTranscoder final : public plan::Transcoder {
  public:
    explicit BrowserTranscoder(const std::string& name) {
        val options = val::object();
        // A byte-order mark is the planner's to drop, as with any converter.
        options.set("ignoreBOM", true);
        decoder_ = val::global("TextDecoder").new_(val(name), options);
        stream_ = val::object();
        stream_.set("stream", true);
    }

    void Convert(std::string_view bytes, bool flush, std::string& to) override {
        to += decoder_.call<std::string>("decode", Bytes(bytes), flush ? val::object() : stream_);
    }

  private:
    val decoder_ = val::undefined();
    val stream_ = val::undefined();
};

} // namespace

std::unique_ptr<plan::Transcoder> OpenBrowserTranscoder(const std::string& name) {
    char found[64] = {};
    const std::string encoding(found, static_cast<std::size_t>(quorbit_encoding_name(
                                          name.c_str(), found, static_cast<int>(sizeof found))));
    if (encoding.empty()) {
        throw plan::ReadError("no such encoding: " + name);
    }
    if (encoding == "utf-8") {
        return nullptr;
    }
    return std::make_unique<BrowserTranscoder>(encoding);
}

void AppendBrowserNfc(std::string& to, std::string_view text) {
    if (plan::IsAscii(text) || plan::InvalidUtf8At(text)) {
        to += text; // ASCII is NFC; a cell that is not UTF-8 is left for its row to report
        return;
    }
    static const val decoder = val::global("TextDecoder").new_();
    const val decoded = decoder.call<val>("decode", Bytes(text));
    const val nfc = decoded.call<val>("normalize", val("NFC"));
    if (nfc.strictlyEquals(decoded)) {
        to += text;
        return;
    }
    to += nfc.as<std::string>();
}

} // namespace quorbit::web
