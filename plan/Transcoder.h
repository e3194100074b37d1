#pragma once
// Turns text in another encoding into UTF-8, a piece at a time. The front end
// supplies it with its own Unicode library (ICU on the desktop, the browser's
// TextDecoder on the web), so the planner's reading rules stay the same
// everywhere.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace quorbit::plan {

class Transcoder {
  public:
    Transcoder() = default;
    virtual ~Transcoder() = default;
    Transcoder(const Transcoder&) = delete;
    Transcoder& operator=(const Transcoder&) = delete;

    // Appends `bytes`, decoded, to `to` as UTF-8. A character cut at the end
    // is kept for the next call unless `flush` says the input ends here.
    // Throws ReadError when decoding fails.
    virtual void Convert(std::string_view bytes, bool flush, std::string& to) = 0;
};

// Opens a transcoder from the encoding of this name; nullptr where that
// encoding is UTF-8 itself, whose bytes pass through untouched. Throws
// ReadError when there is no such encoding or it cannot be opened.
using TranscoderFactory = std::function<std::unique_ptr<Transcoder>(const std::string& name)>;

} // namespace quorbit::plan
