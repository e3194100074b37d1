/*
 * Counts, for each record, how often each candidate delimiter appears outside quotes, whatever the
 * chunking of the bytes fed in. Quote and CR state carry over between Feed calls, so a quoted
 * field or a CRLF split across chunks is still read correctly. Finish must be called at the end of
 * input so that a last line without a line end is counted. Delimiter then compares each record's
 * counts with the header's.
 */
#include "plan/DelimiterSniffer.h"

#include <algorithm>
#include <tuple>

namespace quorbit::plan {

// A line that held nothing, such as a blank line, is not kept as a record.
void DelimiterSniffer::EndRecord() {
    if (inRecord_) {
        counts_.push_back(current_);
    }
    current_ = {};
    inRecord_ = false;
}

void DelimiterSniffer::Feed(std::string_view bytes) {
    for (const char c : bytes) {
        const bool lf = c == '\n';
        if (afterCr_ && lf) {
            afterCr_ = false; // the second half of CRLF
            continue;
        }
        afterCr_ = false;
        if (c == '"') {
            quoted_ = !quoted_; // "" inside quotes toggles twice
        } else if (!quoted_ && (lf || c == '\r')) {
            afterCr_ = c == '\r';
            EndRecord();
            continue;
        } else if (!quoted_) {
            const auto* at = std::find(kCandidates.begin(), kCandidates.end(), c);
            if (at != kCandidates.end()) {
                ++current_[static_cast<std::size_t>(at - kCandidates.begin())];
            }
        }
        inRecord_ = true;
    }
}

void DelimiterSniffer::Finish() {
    EndRecord();
}

char DelimiterSniffer::Delimiter() const {
    if (counts_.empty()) {
        return kCandidates.front();
    }
    const Counts& header = counts_.front();
    char best = kCandidates.front();
    // Tuples rank by agreeing records first, then by the header count; strict > keeps the earlier
    // candidate on a tie. Example: a header with 3 ';' and 1 ',' and two rows each with 3 ';' and
    // no ',' give ';' the score (3,3) and ',' the score (1,1).
    std::tuple<std::size_t, std::size_t> bestScore{0, 0}; // records agreeing, count
    for (std::size_t i = 0; i < kCandidates.size(); ++i) {
        // A candidate absent from the header is never chosen.
        if (header[i] == 0) {
            continue;
        }
        const auto agreeing = static_cast<std::size_t>(std::count_if(
            counts_.begin(), counts_.end(), [&](const Counts& c) { return c[i] == header[i]; }));
        const std::tuple<std::size_t, std::size_t> score{agreeing, header[i]};
        if (score > bestScore) {
            bestScore = score;
            best = kCandidates[i];
        }
    }
    return best;
}

} // namespace quorbit::plan
