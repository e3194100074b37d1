#pragma once
// Chooses the scan resolution for a job with a target: the lowest of the
// scanner's resolutions whose pixel counts, rounded as the calculation
// rounds them, meet the pixels wanted on each side and the resolution a
// wanted print needs. No input or output: `needs` and each row of `batch`
// ask it alike.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorbit::plan {

// The resolutions a scan may take, lowest first, as number texts: the
// scanner's own list (or the window's) up to its optical resolution, and
// the optical resolution itself.
class ScanCandidates {
  public:
    // `own`: number texts above zero, any order (empty: the window's list);
    // `optical`: a number text above zero, or empty.
    ScanCandidates(const std::vector<std::string>& own, std::string_view optical);

    std::size_t Size() const { return texts_.size(); }
    const std::string& Text(std::size_t i) const { return texts_[i]; }
    double Value(std::size_t i) const { return values_[i]; }
    bool Contains(std::string_view text) const;
    // "72, 100, ...": for messages.
    std::string ListText() const;
    // "this scanner's optical resolution", "the largest resolution", ...
    const std::string& HighestName() const { return highestName_; }

  private:
    std::vector<std::string> texts_;
    std::vector<double> values_;
    std::string highestName_;
};

struct ScanTarget {
    double longPixels = 0;  // wanted on the original's long side; 0 for none
    double shortPixels = 0; // wanted on its short side; 0 for none
    double printNeeded = 0; // the resolution a wanted print needs; 0 for none
};

struct ResolutionChoice {
    double needed = 0;                 // the exact resolution the targets need
    std::optional<std::size_t> chosen; // the candidate, or none
    // When none will do, how the need stands to the highest candidate:
    // "beyond this scanner's optical resolution, 2400 dpi".
    std::string beyond;
    // "2822.22222222222 dpi is beyond ...": why none will do.
    std::string Reason() const;
};

// `width` and `height` are the original's sides as number texts above zero
// in millimetres (`mm`) or inches.
ResolutionChoice ChooseResolution(std::string_view width, std::string_view height, bool mm,
                                  const ScanTarget& target, const ScanCandidates& candidates);

} // namespace quorbit::plan
