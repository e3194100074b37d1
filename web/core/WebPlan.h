#pragma once
// A batch plan for the page's worker: the same planner as quorbit-calc batch,
// fed from a JavaScript reader and run a chunk at a time, so the worker can
// report progress between chunks and be stopped at any point.

#include "plan/BatchPlan.h"
#include "plan/DecodingSource.h"

#include <emscripten/val.h>

#include <memory>
#include <string>

namespace quorbit::web {

// Bytes from `read(pointer, size)`, a JavaScript function that copies up to
// `size` bytes into the module's memory at `pointer` and returns how many (0
// at the end of input).
class JsByteSource final : public plan::ByteSource {
  public:
    explicit JsByteSource(emscripten::val read) : read_(std::move(read)) {}
    std::size_t Read(char* to, std::size_t size) override;
    bool Ready(int /*timeoutMs*/) override { return true; } // a file: never waits

  private:
    emscripten::val read_;
};

// The names in the header row of a file's first bytes (a Uint8Array), read
// as the planner reads them: the same encoding and delimiter found, blanks
// trimmed, each name once, empty ones left out. For the page's choice of a
// group column before planning; none when the bytes cannot be read.
emscripten::val HeaderNames(const emscripten::val& bytes, const std::string& encoding,
                            const std::string& delimiter);

class WebPlan {
  public:
    // `options`: the batch's options as the page's object names them (see
    // OptionsOf); `read`: the JavaScript reader.
    WebPlan(const emscripten::val& options, emscripten::val read);

    // Each `out` is a Uint8Array of the bytes quorbit-calc writes; `notes`
    // and `err` are its lines on standard error, as text.
    // {ok, out: the header, error, notes}.
    emscripten::val Start();
    // One chunk: {ok, out, records, err, rows, bad, done, notes, error}.
    emscripten::val Step();
    // {out: the totals, notes, rows, bad, jobs, kilobytes}.
    emscripten::val Finish();

  private:
    std::string where_;
    std::string refusal_; // why the options cannot be used, or empty
    std::string notes_;   // lines for the page, as quorbit-calc writes them on standard error
    plan::BatchOptions options_;
    JsByteSource raw_;
    std::unique_ptr<plan::DecodingSource> text_;
    std::unique_ptr<plan::BatchPlan> plan_;
    bool done_ = false;
};

} // namespace quorbit::web
