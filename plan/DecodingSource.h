#pragma once
// Hands out the input as UTF-8, whatever encoding it was written in, so that
// the CSV rules and everything after them see one encoding. Decoding is the
// front end's Transcoder, streaming, in constant memory; UTF-8 input passes
// through untouched, so a broken byte is still reported by its own row.

#include "plan/ByteSource.h"
#include "plan/Transcoder.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace quorbit::plan {

class DecodingSource : public ByteSource {
  public:
    // Reads `raw`, which must outlive this, at most `readBytes` at a time.
    // `encoding` is a name that `open` knows, or empty to find it: a
    // byte-order mark decides (UTF-8, UTF-16LE, UTF-16BE); without one the
    // input is UTF-8 unless its first kSampleBytes say otherwise (see
    // IsWindows1252Sample), and then Windows-1252. A leading byte-order mark
    // is never handed out. Throws ReadError when `encoding` is unknown.
    DecodingSource(ByteSource& raw, std::string encoding, std::size_t readBytes,
                   TranscoderFactory open);

    std::size_t Read(char* to, std::size_t size) override;
    bool Ready(int timeoutMs) override;

    // Called once, with the encoding's name, when input without a
    // byte-order mark is found not to be UTF-8.
    void OnFound(std::function<void(std::string_view)> found) { found_ = std::move(found); }

    // Whether held bytes, beginning at a byte that is not ASCII, are taken
    // for Windows-1252: stretches of bytes that are not UTF-8 outnumber the
    // UTF-8 characters beyond ASCII, and there are two such stretches or one
    // on the first line (a header typed in the local code page). A single
    // stray byte among ASCII rows is a broken UTF-8 file: its row is reported.
    // `firstLine`: the bytes before them held no line break. `complete`: the
    // bytes run to the end of input (else a character cut at the end counts
    // for nothing). Through a pipe that pauses, held bytes are decided on as
    // they stand unless they hold just one such stretch and no UTF-8
    // character: then more input is awaited, up to the first part's end.
    static bool IsWindows1252Sample(std::string_view bytes, bool firstLine, bool complete);

    static constexpr std::size_t kSampleBytes = 64 * 1024;

  private:
    enum class Mode { kStart, kFinding, kPassing, kConverting };

    void ReadRaw();
    void Start();
    bool Find();
    std::string_view Sample() const;
    bool Settled() const;
    void Decide();
    void Open(std::unique_ptr<Transcoder> transcoder);
    bool ConvertMore();
    void Convert(bool flush);

    ByteSource& raw_;
    std::string encoding_;
    std::size_t readBytes_;
    Mode mode_ = Mode::kStart;
    std::string held_; // read from raw_, not yet decoded
    std::string out_;  // decoded, not yet handed out
    std::size_t outPos_ = 0;
    std::size_t released_ = 0; // ASCII bytes handed out while finding
    bool lineBreakReleased_ = false;
    bool rawEnded_ = false;
    bool flushed_ = false;
    bool dropBom_ = true; // a U+FEFF at the start of the output is a byte-order mark
    std::function<void(std::string_view)> found_;
    TranscoderFactory open_;
    std::unique_ptr<Transcoder> given_; // opened from `encoding`, until Start
    std::unique_ptr<Transcoder> transcoder_;
};

} // namespace quorbit::plan
