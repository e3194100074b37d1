#pragma once
// Finds the field delimiter of a CSV file from its first records, as a
// spreadsheet's import dialog does: of ',', ';' and tab, the one whose count
// outside quotes is the same on the header and the rows after it. A comma
// inside a header cell ("Inventar-Nr., alt") of a semicolon file then does
// not make the comma the delimiter.

#include <array>
#include <cstddef>
#include <string_view>
#include <vector>

namespace quorbit::plan {

class DelimiterSniffer {
  public:
    // Takes the next bytes of the file.
    void Feed(std::string_view bytes);
    // The input has ended: the record being read is complete.
    void Finish();
    // Records complete so far; blank lines are none.
    std::size_t Records() const { return counts_.size(); }

    // Of the candidates in the first record, the one whose count there
    // agrees with the most records; then the larger count; then the order
    // ',' ';' tab. ',' when the first record holds none of them.
    char Delimiter() const;

    static constexpr std::array<char, 3> kCandidates{',', ';', '\t'};

  private:
    using Counts = std::array<std::size_t, kCandidates.size()>;
    void EndRecord();

    std::vector<Counts> counts_; // of each complete record
    Counts current_{};
    bool quoted_ = false;
    bool inRecord_ = false; // the current line holds something
    bool afterCr_ = false;
};

} // namespace quorbit::plan
