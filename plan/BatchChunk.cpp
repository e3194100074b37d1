#include "plan/BatchChunk.h"

#include "calc/NumberText.h"
#include "plan/BatchWriter.h"
#include "plan/EntryFault.h"
#include "plan/NamedFormat.h"
#include "plan/QuotedText.h"
#include "plan/ResolutionSearch.h"
#include "plan/SizeText.h"
#include "plan/Utf8Text.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <unordered_map>

namespace quorbit::plan {

namespace {

// The list columns: a value of the list, or empty for the default. The
// scan column takes the scanner's resolutions, known only to the run.
struct ListColumn {
    Column column;
    std::string ScanInputs::*field;
    std::string JobSettings::*fallback;
    bool (*isItem)(std::string_view); // none for the scan column
    std::string (*allowed)();         // what the column takes, for the message
};
const std::array<ListColumn, 3> kListColumns{{
    {kScan, &ScanInputs::ListScannerRes, &JobSettings::scan, nullptr, nullptr},
    {kDepth, &ScanInputs::ListImageDepth, &JobSettings::depth, IsImageDepth,
     [] { return "one of " + ImageDepthsText(); }},
    {kPrint, &ScanInputs::ListPrintRes, &JobSettings::print, IsPrintResolution,
     PrintResolutionsText},
}};

class ChunkRun {
  public:
    ChunkRun(const RecordChunk& chunk, const BatchColumns& columns, const BatchOptions& options)
        : chunk_(chunk), columns_(columns), defaults_(options.defaults),
          style_(FileNumberStyle(options.delimiter, options.decimalComma, options.thousands)),
          scans_(ScanChoices(options.defaults), {}),
          candidates_(options.defaults.resolutions, options.defaults.optical),
          longSide_(options.longSide), shortSide_(options.shortSide),
          targets_(!longSide_.empty() || !shortSide_.empty() ||
                   columns.index[kLongSide] != BatchColumns::kAbsent ||
                   columns.index[kShortSide] != BatchColumns::kAbsent),
          writer_(result_.out, FormatOf(options, columns.passedNames)) {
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

    void NoteUnnamedFilled() {
        auto& filled = result_.unnamedFilled;
        for (const std::size_t i : columns_.unnamed) {
            if (!Cell(i).empty() && std::find(filled.begin(), filled.end(), i) == filled.end()) {
                filled.push_back(i);
            }
        }
    }

    // A width or height read in the file's dialect; the reason when its
    // value depends on the locale.
    std::optional<std::string> ReadSide(Column column, std::string& entry) {
        const std::string_view typed = Value(column);
        if (IsPlainSize(typed)) {
            entry.assign(typed); // what ReadSize would give, without building its reading
            return std::nullopt;
        }
        SizeReading reading = ReadSize(typed, style_);
        if (reading.refused) {
            return std::string(kColumnNames[column]) + " " + Quoted(typed) + " " +
                   RefusalReason(reading, true);
        }
        entry = std::move(reading.number);
        return std::nullopt;
    }

    // Digits alone, or with one '.' in a file of decimal points: read as
    // they stand in every dialect, so ReadSize is not needed.
    bool IsPlainSize(std::string_view text) const {
        std::size_t points = 0;
        for (const char c : text) {
            if (c == '.') {
                ++points;
            } else if (c < '0' || c > '9') {
                return false;
            }
        }
        return points == 0 || (points == 1 && style_.decimal == '.');
    }

    // Pixels wanted on one side: the row's cell, else the option's; 0 for none.
    std::optional<std::string> ReadTarget(Column column, const std::string& fallback,
                                          double& pixels) {
        const std::string_view cell = Value(column);
        pixels = 0;
        if (cell.empty()) {
            pixels = fallback.empty() ? 0 : NumberFromText(fallback).value_or(0);
            return std::nullopt;
        }
        const SizeReading reading = ReadSize(cell, style_);
        if (reading.refused) {
            return std::string(kColumnNames[column]) + " " + Quoted(cell) + " " +
                   RefusalReason(reading, true);
        }
        if (!IsPositiveNumber(reading.number)) {
            return std::string(kColumnNames[column]) + " " + Quoted(cell) +
                   " is not a number of pixels above zero";
        }
        pixels = *NumberFromText(reading.number);
        return std::nullopt;
    }

    // The scan resolution for the row's targets, when its scan cell is
    // empty: the lowest candidate that meets them. The reason when none does.
    std::optional<std::string> ChooseScan() {
        ScanTarget target;
        if (std::optional<std::string> fault =
                ReadTarget(kLongSide, longSide_, target.longPixels)) {
            return fault;
        }
        if (std::optional<std::string> fault =
                ReadTarget(kShortSide, shortSide_, target.shortPixels)) {
            return fault;
        }
        // Without a usable size the calculation reports the size instead.
        if ((target.longPixels <= 0 && target.shortPixels <= 0) ||
            !IsPositiveNumber(in().TextWidthz) || !IsPositiveNumber(in().TextHeightz)) {
            return std::nullopt;
        }
        const ResolutionChoice choice =
            ChooseResolution(in().TextWidthz, in().TextHeightz, in().OptionMm, target, candidates_);
        if (!choice.chosen) {
            return choice.Reason();
        }
        in().ListScannerRes = candidates_.Text(*choice.chosen);
        return std::nullopt;
    }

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
        NoteUnnamedFilled();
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
        // The passed-through cells go out as they are, so CSV and JSON
        // (which could not hold broken UTF-8) give the same text.
        passed_.clear();
        for (std::size_t i = 0; i < columns_.passed.size(); ++i) {
            const std::string_view cell = chunk_.Field(record_, columns_.passed[i]);
            if (const std::optional<std::size_t> at = InvalidUtf8At(cell)) {
                return "column " + Quoted(columns_.passedNames[i]) + " is not valid UTF-8 (byte " +
                       std::to_string(*at) + ")";
            }
            passed_.push_back(cell);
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
            for (const auto& [column, entry] :
                 {std::pair{kWidth, &in().TextWidthz}, std::pair{kHeight, &in().TextHeightz}}) {
                if (std::optional<std::string> fault = ReadSide(column, *entry)) {
                    return fault;
                }
            }
        }
        const std::string_view paper = Value(kPaper);
        const std::optional<bool> a4 = paper.empty() ? defaults_.a4 : PaperFromText(paper);
        if (!a4) {
            return "paper " + Quoted(paper) + " is not " + PapersText();
        }
        in().OptionA4 = *a4;
        for (const ListColumn& list : kListColumns) {
            const std::string_view value = Value(list.column);
            const bool scan = list.column == kScan;
            if (value.empty()) {
                in().*list.field = defaults_.*list.fallback;
            } else if (scan ? scans_.Contains(value) : list.isItem(value)) {
                (in().*list.field).assign(value);
            } else {
                return std::string(kColumnNames[list.column]) + " " + Quoted(value) + " is not " +
                       (scan ? "one of " + scans_.ListText() : list.allowed());
            }
        }
        if (targets_ && Value(kScan).empty()) {
            if (std::optional<std::string> fault = ChooseScan()) {
                return fault;
            }
        }

        CalculateJob(job_);
        const ScanResult& result = job_.result;
        if (const EntryFaults faults = FaultsOf(result); faults.Any()) {
            const JobSettings settings = SettingsOf(in());
            // The sizes as typed, not as read: "0,0" is quoted so.
            const std::string width(format.empty() ? Value(kWidth) : in().TextWidthz);
            const std::string heightText(format.empty() ? Value(kHeight) : in().TextHeightz);
            std::string reason = FaultReason("width", width, faults.width, settings);
            const std::string height = FaultReason("height", heightText, faults.height, settings);
            if (!reason.empty() && !height.empty()) {
                reason += "; ";
            }
            return reason + height;
        }
        writer_.Row(RowEcho{.line = chunk_.Line(record_),
                            .name = name,
                            .format = format,
                            .group = group,
                            .passed = passed_},
                    job_);
        // A row without a file size (no depth) adds none.
        const std::uint64_t kilobytes = result.hasFileSize ? result.kilobytes : 0;
        ++result_.jobs;
        result_.kilobytes = SumOfKilobytes(result_.kilobytes, kilobytes);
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
    NumberStyle style_;
    ScanCandidates scans_;      // what a scan cell may hold
    ScanCandidates candidates_; // what a target may choose: up to the optical resolution
    const std::string& longSide_;
    const std::string& shortSide_;
    bool targets_; // pixels are wanted on some rows
    ChunkResult result_;
    BatchWriter writer_;
    Job job_; // reused from row to row, so its strings keep their storage
    std::vector<std::string_view> passed_; // the row's passed-through cells
    std::size_t lastGroup_ = 0;
    std::unordered_map<std::string, std::size_t> groupIndex_; // into result_.groups
};

} // namespace

void RecordChunk::Add(const CsvReader& reader, std::size_t headerFields, TextNormaliser normalise) {
    records_.push_back({reader.Line(), reader.Error(), reader.FieldCount(), fieldEnds_.size()});
    if (reader.Error() != nullptr || reader.FieldCount() != headerFields) {
        return; // reported from its fault or its field count alone
    }
    for (std::size_t i = 0; i < reader.FieldCount(); ++i) {
        if (normalise != nullptr) {
            normalise(bytes_, reader.Field(i));
        } else {
            bytes_ += reader.Field(i);
        }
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

} // namespace quorbit::plan
