/*
 * Runs a batch plan for the page in steps. WebPlan checks the page's options when constructed and
 * keeps any refusal; Start wraps the JavaScript read function in a decoding source, builds the
 * BatchPlan and returns the header; each Step reads records until a chunk is full or the input
 * ends, calculates that chunk and returns its output; Finish, once Step has reported done, returns
 * the totals. Notes gathered in between, such as an encoding found, leave with the next answer.
 * HeaderNames separately reads only the first row of given bytes to offer column names.
 */
#include "web/core/WebPlan.h"

#include "plan/InputError.h"
#include "plan/OptionRefusal.h"
#include "plan/PlanNotes.h"
#include "plan/StringSource.h"
#include "web/core/BrowserText.h"
#include "web/core/WebSettings.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

namespace quorbit::web {

using emscripten::val;

// read_ is the page's function; it gets the destination as an address in the module's memory and a
// size, and its answer is taken as the count of bytes read.
std::size_t JsByteSource::Read(char* to, std::size_t size) {
    return read_(reinterpret_cast<std::uintptr_t>(to), size).as<std::size_t>();
}

namespace {

constexpr std::size_t kMaxCopies = 1000;

// The page's options, checked as quorbit-calc checks its command line;
// returns why they cannot be used, or empty.
std::string ReadOptions(const val& from, plan::BatchOptions& options) {
    // A flag the page leaves out counts as false.
    options.json = FlagOf(from, "json", false);
    options.excel = FlagOf(from, "excel", false);
    options.decimalComma = FlagOf(from, "decimalComma", false);
    if (options.excel && options.json) {
        return "the Excel form is CSV, not JSON Lines";
    }
    if (options.json || options.excel) {
        options.decimalComma = false; // both forms fix their own numbers
    }
    // An explicit delimiter turns off detection; the dereference of found relies on
    // DelimiterRefusal having accepted the text first.
    if (const std::string delimiter = TextOf(from, "delimiter"); !delimiter.empty()) {
        if (std::string refusal = plan::DelimiterRefusal(delimiter); !refusal.empty()) {
            return refusal;
        }
        const auto found = plan::DelimiterFromText(delimiter);
        options.delimiter = *found;
        options.findDelimiter = false;
        // Checked after JSON and Excel cleared decimalComma, so JSON with a comma delimiter passes
        // while plain CSV with decimal commas and , is refused.
        if (options.decimalComma && *found == ',') {
            return "decimal commas need a delimiter other than ,";
        }
    }
    options.encoding = TextOf(from, "encoding");
    options.thousands = TextOf(from, "thousands");
    if (!options.thousands.empty()) {
        if (std::string refusal = plan::ThousandsRefusal(options.thousands); !refusal.empty()) {
            return refusal;
        }
    }
    options.longSide = std::string(plan::Trimmed(TextOf(from, "longSide")));
    options.shortSide = std::string(plan::Trimmed(TextOf(from, "shortSide")));
    for (const std::string* pixels : {&options.longSide, &options.shortSide}) {
        if (!pixels->empty()) {
            if (std::string refusal = plan::PixelsRefusal(*pixels); !refusal.empty()) {
                return refusal;
            }
        }
    }
    // ReadSettings is told whether no pixel target was given.
    const bool target = !options.longSide.empty() || !options.shortSide.empty();
    if (const std::string refusal = ReadSettings(from, options.defaults, !target);
        !refusal.empty()) {
        return refusal;
    }
    const val copies = from["copies"];
    // Absent or null keeps the default. Checks: 0, 1001 and NaN fail the range test; 2.5 truncates
    // to 2 and fails the equality; 1 and 1000 pass.
    if (!copies.isUndefined() && !copies.isNull()) {
        const double count = copies.as<double>();
        if (!(count >= 1 && count <= kMaxCopies) ||
            count != static_cast<double>(static_cast<std::size_t>(count))) {
            return "copies: a whole number from 1 to " + std::to_string(kMaxCopies);
        }
        options.copies = static_cast<std::size_t>(count);
    }
    options.groupBy = TextOf(from, "groupBy");
    return {};
}

// The output's bytes as the front end writes them to a file, copied out of
// the module's memory: byte-order mark and all, and no decoding on the way.
val BytesOf(const std::string& text) {
    // new Uint8Array copies the view, so the page's bytes outlive text and any growth of the
    // module's memory.
    return val::global("Uint8Array")
        .new_(emscripten::typed_memory_view(text.size(),
                                            reinterpret_cast<const unsigned char*>(text.data())));
}

// `notes`: what was found before the failure (such as the encoding), which
// quorbit-calc says before its error too.
val Failure(const std::string& error, std::string notes = {}) {
    val result = val::object();
    result.set("ok", false);
    result.set("error", error);
    result.set("notes", std::move(notes));
    return result;
}

} // namespace

// Copies the page's bytes into data through a view of the string, decodes them and reads only the
// first row. Names are trimmed and brought to NFC before comparing, so empty names are dropped and
// two spellings of one name are offered once. A faulty first row or an unknown encoding gives an
// empty array.
val HeaderNames(const val& bytes, const std::string& encoding, const std::string& delimiter) {
    std::string data(bytes["length"].as<std::size_t>(), '\0');
    val(emscripten::typed_memory_view(data.size(), reinterpret_cast<unsigned char*>(data.data())))
        .call<void>("set", bytes);
    val names = val::array();
    try {
        plan::StringSource raw(std::move(data));
        plan::DecodingSource text(raw, encoding, plan::PlanSizes{}.readBytes,
                                  OpenBrowserTranscoder);
        plan::CsvReader reader(text, plan::PlanSizes{}.readBytes);
        // Delimiter text that names no delimiter leaves the reader's own choice.
        if (const auto given = plan::DelimiterFromText(delimiter)) {
            reader.SetDelimiter(*given);
        }
        // With the reader stopping at a fault, the Error check after Next keeps a broken header
        // row from offering names.
        reader.StopAtFault(true);
        if (!reader.Next() || reader.Error() != nullptr) {
            return names;
        }
        std::vector<std::string> seen;
        for (std::size_t i = 0; i < reader.FieldCount(); ++i) {
            std::string name;
            AppendBrowserNfc(name, plan::Trimmed(reader.Field(i)));
            if (!name.empty() && std::find(seen.begin(), seen.end(), name) == seen.end()) {
                names.call<void>("push", name);
                seen.push_back(std::move(name));
            }
        }
    } catch (const plan::ReadError&) {
        // An encoding the browser does not know: no names to offer.
    }
    return names;
}

// where_ names the input in every message and note; a refusal is kept here and reported by Start.
WebPlan::WebPlan(const val& options, val read)
    : where_(TextOf(options, "where")), raw_(std::move(read)) {
    if (where_.empty()) {
        where_ = "(pasted cells)";
    }
    refusal_ = ReadOptions(options, options_);
}

val WebPlan::Start() {
    if (!refusal_.empty()) {
        return Failure(refusal_);
    }
    try {
        text_ = std::make_unique<plan::DecodingSource>(
            raw_, options_.encoding, plan::PlanSizes{}.readBytes, OpenBrowserTranscoder);
        // The callback captures this; text_ is owned by this WebPlan, so it cannot outlive it.
        text_->OnFound([this](std::string_view encoding) {
            notes_ += plan::EncodingFoundNote(where_, encoding);
        });
        plan_ = std::make_unique<plan::BatchPlan>(options_, *text_, where_, plan::PlanSizes{},
                                                  AppendBrowserNfc);
        const std::string header = plan_->Start();
        notes_ += plan_->HeaderNote();
        val result = val::object();
        result.set("ok", true);
        result.set("out", BytesOf(header));
        // Handing notes out through exchange empties them, so each note reaches the page once.
        result.set("notes", std::exchange(notes_, {}));
        return result;
    } catch (const plan::ReadError& e) {
        return Failure("cannot read " + where_ + ": " + e.what(), std::exchange(notes_, {}));
    } catch (const plan::InputError& e) {
        return Failure(e.what(), std::exchange(notes_, {}));
    }
}

val WebPlan::Step() {
    if (!plan_ || done_) {
        return Failure("the plan has not started, or has ended");
    }
    try {
        bool more = false;
        // more records whether input remains: the loop ends when ReadRecord reports the end or the
        // chunk is full, and the last chunk may be short or empty.
        while ((more = plan_->ReadRecord()) && !plan_->ChunkFull()) {
        }
        const plan::ChunkResult chunk = plan_->Calculate(plan_->TakeChunk());
        // Adds the chunk to the plan's totals before done_ is set.
        plan_->Take(chunk);
        done_ = !more;
        val result = val::object();
        result.set("ok", true);
        result.set("out", BytesOf(chunk.out));
        // Counts go out as doubles because JavaScript numbers are doubles.
        result.set("records", static_cast<double>(chunk.jobs)); // one output record each
        result.set("err", chunk.err);
        result.set("rows", static_cast<double>(plan_->Rows()));
        result.set("bad", static_cast<double>(plan_->Bad()));
        result.set("done", done_);
        result.set("notes", std::exchange(notes_, {}));
        return result;
    } catch (const plan::ReadError& e) {
        // A read error ends the plan, so Finish can still give the totals of what was read before
        // it.
        done_ = true;
        return Failure("cannot read " + where_ + ": " + e.what(), std::exchange(notes_, {}));
    }
}

val WebPlan::Finish() {
    // Finish answers only after Step has reported done or failed reading.
    if (!plan_ || !done_) {
        return Failure("the plan has not ended");
    }
    val result = val::object();
    result.set("ok", true);
    result.set("out", BytesOf(plan_->Totals()));
    // Notes still pending come before the closing notes.
    result.set("notes", std::exchange(notes_, {}) + plan::ClosingNotes(*plan_, where_));
    result.set("rows", static_cast<double>(plan_->Rows()));
    result.set("bad", static_cast<double>(plan_->Bad()));
    result.set("jobs", static_cast<double>(plan_->Total().jobs));
    result.set("kilobytes", static_cast<double>(plan_->Total().kilobytes));
    return result;
}

} // namespace quorbit::web
