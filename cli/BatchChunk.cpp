#include "cli/BatchChunk.h"

#include "cli/BatchWriter.h"
#include "cli/EntryFault.h"
#include "cli/NamedFormat.h"
#include "cli/QuotedText.h"

#include <unicode/utf8.h>

#include <array>
#include <charconv>
#include <cstdint>
#include <optional>
#include <unordered_map>

namespace quorbit::cli {

namespace {

// The list columns: a value of the list, or empty for the default.
struct ListColumn {
    Column column;
    std::string ScanInputs::*field;
    std::string JobSettings::*fallback;
    bool (*isItem)(std::string_view);
    std::string (*allowed)(); // what the column takes, for the message
};
const std::array<ListColumn, 3> kListColumns{{
    {kScan, &ScanInputs::ListScannerRes, &JobSettings::scan, IsScanResolution,
     [] { return "one of " + ScanResolutionsText(); }},
    {kDepth, &ScanInputs::ListImageDepth, &JobSettings::depth, IsImageDepth,
     [] { return "one of " + ImageDepthsText(); }},
    {kPrint, &ScanInputs::ListPrintRes, &JobSettings::print, IsPrintResolution,
     PrintResolutionsText},
}};

// The value of a whole-number text such as the kilobytes (at most 15
// digits, so exact); read as an integer, which is quicker than as a double.
double WholeNumber(const std::string& text) {
    std::uint64_t value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return static_cast<double>(value);
}

// Where the text stops being well-formed UTF-8, counting bytes from 1;
// nothing when it is well-formed. ICU's U8_NEXT knows the exact rules (no
// overlong forms, no surrogates, nothing past U+10FFFF).
std::optional<std::size_t> InvalidUtf8At(std::string_view text) {
    const auto length = static_cast<std::int32_t>(text.size()); // a field is at most 64 KB
    for (std::int32_t i = 0; i < length;) {
        const std::int32_t start = i;
        UChar32 c = 0;
        U8_NEXT(text.data(), i, length, c);
        if (c < 0) {
            return static_cast<std::size_t>(start) + 1;
        }
    }
    return std::nullopt;
}

// A width or height as the calculation takes it. With a delimiter other than
// ',' a spreadsheet writes decimal commas: "36,5" is read as "36.5". A text
// with more than one comma, or a comma and a point, stays as it is and is
// reported as not a number.
void AssignNumber(std::string& entry, std::string_view text, bool decimalComma) {
    entry.assign(text);
    if (!decimalComma || entry.find('.') != std::string::npos) {
        return;
    }
    const auto comma = entry.find(',');
    if (comma != std::string::npos && entry.find(',', comma + 1) == std::string::npos) {
        entry[comma] = '.';
    }
}

class ChunkRun {
  public:
    ChunkRun(const RecordChunk& chunk, const BatchColumns& columns, const BatchOptions& options)
        : chunk_(chunk), columns_(columns), defaults_(options.defaults),
          decimalComma_(options.delimiter != ','), writer_(result_.out, FormatOf(options)) {
        job_.optical = defaults_.optical;
        job_.ladder = defaults_.ladder;
        // About the size of a row's results, so the text seldom moves as it grows.
        result_.out.reserve(chunk.Size() * (options.json ? 512 : 256));
    }

    ChunkResult Run(const std::string& where) {
        for (record_ = 0; record_ < chunk_.Size(); ++record_) {
            ++result_.rows;
            if (const std::optional<std::string> reason = Calculate()) {
                ++result_.bad;
                result_.err += "quorbit-calc: " + where + ":" +
                               std::to_string(chunk_.Line(record_)) + ": " + *reason + "\n";
            }
        }
        return std::move(result_);
    }

  private:
    std::string_view Value(Column column) const { return Cell(columns_.index[column]); }
    std::string_view Cell(std::size_t i) const {
        return i == BatchColumns::kAbsent ? std::string_view{} : Trimmed(chunk_.Field(record_, i));
    }

    // The totals of the row's value of the group column, found or added.
    JobTotals& Group(std::string_view value) {
        auto& groups = result_.groups;
        // The value of the row before is the likeliest.
        if (lastGroup_ < groups.size() && groups[lastGroup_].first == value) {
            return groups[lastGroup_].second;
        }
        const auto [found, added] = groupIndex_.try_emplace(std::string(value), groups.size());
        if (added) {
            groups.emplace_back(found->first, JobTotals{});
        }
        lastGroup_ = found->second;
        return groups[lastGroup_].second;
    }

    // Takes the size from the row's format, if it names one; the reason when
    // the format cannot be used. `name` is the format's own name, or empty.
    std::optional<std::string> ReadFormat(std::string_view& name) {
        const std::string_view format = Value(kFormat);
        name = {};
        if (format.empty()) {
            return std::nullopt;
        }
        if (!Value(kWidth).empty() || !Value(kHeight).empty()) {
            return "give either a format or a width and height, not both";
        }
        const std::optional<FormatSides> sides = NamedFormatSides(format, in().OptionMm);
        if (!sides) {
            return "format " + Quoted(format) + " is not one of " + NamedFormatsText();
        }
        in().TextWidthz = sides->width;
        in().TextHeightz = sides->height;
        name = sides->name;
        return std::nullopt;
    }

    ScanInputs& in() { return job_.in; }

    // Fills the inputs from the row and calculates; the reason when the row is bad.
    std::optional<std::string> Calculate() {
        if (const char* error = chunk_.Error(record_)) {
            return std::string(error);
        }
        if (chunk_.FieldCount(record_) != columns_.fieldCount) {
            const std::size_t count = chunk_.FieldCount(record_);
            return std::to_string(count) + (count == 1 ? " field" : " fields") +
                   " where the header has " + std::to_string(columns_.fieldCount);
        }
        // Checked here, as the row is read, so that every output form leaves
        // the same rows out.
        const std::string_view name = Value(kName);
        if (const std::optional<std::size_t> at = InvalidUtf8At(name)) {
            return "name is not valid UTF-8 (byte " + std::to_string(*at) + ")";
        }
        // The group column's value is written out too.
        const std::string_view group = Cell(columns_.group);
        if (const std::optional<std::size_t> at = InvalidUtf8At(group)) {
            return "the group column's value is not valid UTF-8 (byte " + std::to_string(*at) + ")";
        }
        const std::string_view units = Value(kUnits);
        const std::optional<bool> mm = units.empty() ? defaults_.mm : UnitsFromText(units);
        if (!mm) {
            return "units " + Quoted(units) + " is not " + UnitNamesText();
        }
        in().OptionMm = *mm;
        std::string_view format;
        if (std::optional<std::string> fault = ReadFormat(format)) {
            return fault;
        }
        if (format.empty()) {
            AssignNumber(in().TextWidthz, Value(kWidth), decimalComma_);
            AssignNumber(in().TextHeightz, Value(kHeight), decimalComma_);
        }
        const std::string_view paper = Value(kPaper);
        const std::optional<bool> a4 = paper.empty() ? defaults_.a4 : PaperFromText(paper);
        if (!a4) {
            return "paper " + Quoted(paper) + " is not " + PapersText();
        }
        in().OptionA4 = *a4;
        for (const ListColumn& list : kListColumns) {
            const std::string_view value = Value(list.column);
            if (value.empty()) {
                in().*list.field = defaults_.*list.fallback;
            } else if (list.isItem(value)) {
                (in().*list.field).assign(value);
            } else {
                return std::string(kColumnNames[list.column]) + " " + Quoted(value) + " is not " +
                       list.allowed();
            }
        }

        CalculateJob(job_);
        const ScanOutputs& out = job_.out;
        if (!out.Warnings.empty()) {
            const EntryFaults faults = FaultsOf(in(), out);
            const JobSettings settings = SettingsOf(in());
            std::string reason = FaultReason("width", in().TextWidthz, faults.width, settings);
            const std::string height =
                FaultReason("height", in().TextHeightz, faults.height, settings);
            if (!reason.empty() && !height.empty()) {
                reason += "; ";
            }
            return reason + height;
        }
        writer_.Row(RowEcho{.name = name, .format = format, .group = group}, job_);
        const double kilobytes = WholeNumber(out.TextFileSizeKB);
        ++result_.jobs;
        result_.kilobytes += kilobytes;
        if (columns_.group != BatchColumns::kAbsent) {
            Group(group).Add(JobTotals{1, kilobytes});
        }
        result_.interpolated += job_.interpolated ? 1 : 0;
        return std::nullopt;
    }

    const RecordChunk& chunk_;
    std::size_t record_ = 0;
    const BatchColumns& columns_;
    const JobSettings& defaults_;
    bool decimalComma_;
    ChunkResult result_;
    BatchWriter writer_;
    Job job_; // reused from row to row, so its strings keep their storage
    std::size_t lastGroup_ = 0;
    std::unordered_map<std::string, std::size_t> groupIndex_; // into result_.groups
};

} // namespace

void RecordChunk::Add(const CsvReader& reader, std::size_t headerFields) {
    records_.push_back({reader.Line(), reader.Error(), reader.FieldCount(), fieldEnds_.size()});
    if (reader.Error() != nullptr || reader.FieldCount() != headerFields) {
        return; // reported from its fault or its field count alone
    }
    for (std::size_t i = 0; i < reader.FieldCount(); ++i) {
        bytes_ += reader.Field(i);
        fieldEnds_.push_back(bytes_.size());
    }
}

std::size_t RecordChunk::Bytes() const {
    return bytes_.size() + records_.size() * sizeof(Record);
}

std::string_view RecordChunk::Field(std::size_t record, std::size_t index) const {
    const std::size_t field = records_[record].firstField + index;
    const std::size_t begin = field == 0 ? 0 : fieldEnds_[field - 1];
    return std::string_view(bytes_).substr(begin, fieldEnds_[field] - begin);
}

ChunkResult CalculateChunk(const RecordChunk& chunk, const BatchColumns& columns,
                           const BatchOptions& options, const std::string& where) {
    return ChunkRun(chunk, columns, options).Run(where);
}

} // namespace quorbit::cli
