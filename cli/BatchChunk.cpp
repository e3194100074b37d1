#include "cli/BatchChunk.h"

#include "cli/BatchWriter.h"
#include "cli/EntryFault.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <optional>

namespace quorbit::cli {

namespace {

// The list columns: a value of the window's list, or empty for the default.
struct ListColumn {
    Column column;
    std::string ScanInputs::*field;
    std::string JobSettings::*fallback;
    bool (*isItem)(std::string_view);
    std::string (*items)();
};
const std::array<ListColumn, 3> kListColumns{{
    {kScan, &ScanInputs::ListScannerRes, &JobSettings::scan, IsScanResolution, ScanResolutionsText},
    {kDepth, &ScanInputs::ListImageDepth, &JobSettings::depth, IsImageDepth, ImageDepthsText},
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

class ChunkRun {
  public:
    ChunkRun(std::string_view text, std::size_t firstLine, const BatchColumns& columns,
             const BatchOptions& options)
        : reader_(text, firstLine), columns_(columns), defaults_(options.defaults),
          writer_(result_.out, options.json) {}

    ChunkResult Run(const std::string& where) {
        while (reader_.Next()) {
            ++result_.rows;
            if (const std::optional<std::string> reason = Calculate()) {
                ++result_.bad;
                result_.err += "quorbit-calc: " + where + ":" + std::to_string(reader_.Line()) +
                               ": " + *reason + "\n";
            }
        }
        result_.readFailed = reader_.ReadFailed();
        return std::move(result_);
    }

  private:
    std::string_view Value(Column column) const {
        const std::size_t i = columns_.index[column];
        return i == BatchColumns::kAbsent ? std::string_view{} : Trimmed(reader_.Field(i));
    }

    // Fills the inputs from the row and calculates; the reason when the row is bad.
    std::optional<std::string> Calculate() {
        if (reader_.Error() != nullptr) {
            return std::string(reader_.Error());
        }
        if (reader_.FieldCount() != columns_.fieldCount) {
            const std::size_t count = reader_.FieldCount();
            return std::to_string(count) + (count == 1 ? " field" : " fields") +
                   " where the header has " + std::to_string(columns_.fieldCount);
        }
        in_.TextWidthz.assign(Value(kWidth));
        in_.TextHeightz.assign(Value(kHeight));

        const std::string_view units = Value(kUnits);
        const std::optional<bool> mm = units.empty() ? defaults_.mm : UnitsFromText(units);
        if (!mm) {
            return "units \"" + std::string(units) + "\" is not mm or in";
        }
        in_.OptionMm = *mm;
        const std::string_view paper = Value(kPaper);
        const std::optional<bool> a4 = paper.empty() ? defaults_.a4 : PaperFromText(paper);
        if (!a4) {
            return "paper \"" + std::string(paper) + "\" is not A4 or A3";
        }
        in_.OptionA4 = *a4;
        for (const ListColumn& list : kListColumns) {
            const std::string_view value = Value(list.column);
            if (value.empty()) {
                in_.*list.field = defaults_.*list.fallback;
            } else if (list.isItem(value)) {
                (in_.*list.field).assign(value);
            } else {
                return std::string(kColumnNames[list.column]) + " \"" + std::string(value) +
                       "\" is not one of " + list.items();
            }
        }

        const ScanOutputs out = CalculateScan(in_);
        if (!out.Warnings.empty()) {
            const EntryFaults faults = FaultsOf(in_, out);
            const JobSettings settings = SettingsOf(in_);
            std::string reason = FaultReason("width", in_.TextWidthz, faults.width, settings);
            const std::string height =
                FaultReason("height", in_.TextHeightz, faults.height, settings);
            if (!reason.empty() && !height.empty()) {
                reason += "; ";
            }
            return reason + height;
        }
        writer_.Row(Value(kName), in_, out);
        ++result_.jobs;
        result_.kilobytes += WholeNumber(out.TextFileSizeKB);
        return std::nullopt;
    }

    CsvReader reader_;
    const BatchColumns& columns_;
    const JobSettings& defaults_;
    ChunkResult result_;
    BatchWriter writer_;
    ScanInputs in_; // reused from row to row, so its strings keep their storage
};

} // namespace

ChunkResult CalculateChunk(const std::string& text, std::size_t firstLine,
                           const BatchColumns& columns, const BatchOptions& options,
                           const std::string& where) {
    return ChunkRun(text, firstLine, columns, options).Run(where);
}

} // namespace quorbit::cli
