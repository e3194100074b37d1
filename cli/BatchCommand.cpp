#include "cli/BatchCommand.h"

#include "calc/NumberText.h"
#include "cli/BatchWriter.h"
#include "cli/CsvReader.h"
#include "cli/EntryFault.h"
#include "cli/ExitCode.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <iostream>
#include <memory>
#include <optional>

namespace quorbit::cli {

namespace {

enum Column : std::size_t { kWidth, kHeight, kUnits, kScan, kDepth, kPrint, kPaper, kName, kCount };
constexpr std::array<std::string_view, kCount> kColumnNames{"width", "height", "units", "scan",
                                                            "depth", "print",  "paper", "name"};
constexpr std::size_t kAbsent = static_cast<std::size_t>(-1);

std::string_view Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

std::string Lower(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

// Where each known column stands in the file, from its header row.
struct ColumnMap {
    std::array<std::size_t, kCount> index{};
    std::size_t fieldCount = 0;
};

ColumnMap ReadHeader(CsvReader& reader, const std::string& where) {
    if (!reader.Next()) {
        throw InputError(where + ": no header row (the columns width,height are needed)");
    }
    if (reader.Error() != nullptr) {
        throw InputError(where + ":" + std::to_string(reader.Line()) +
                         ": header: " + reader.Error());
    }
    ColumnMap map;
    map.index.fill(kAbsent);
    map.fieldCount = reader.FieldCount();
    for (std::size_t i = 0; i < reader.FieldCount(); ++i) {
        const std::string name = Lower(Trimmed(reader.Field(i)));
        const auto known = std::find(kColumnNames.begin(), kColumnNames.end(), name);
        if (known == kColumnNames.end()) {
            std::cerr << "quorbit-calc: " << where << ": ignoring column \"" << name
                      << "\" (known columns: width, height, units, scan, depth, print, paper, "
                         "name)\n";
            continue;
        }
        std::size_t& slot = map.index[static_cast<std::size_t>(known - kColumnNames.begin())];
        if (slot != kAbsent) {
            throw InputError(where + ":" + std::to_string(reader.Line()) + ": column \"" + name +
                             "\" appears twice");
        }
        slot = i;
    }
    if (map.index[kWidth] == kAbsent || map.index[kHeight] == kAbsent) {
        throw InputError(where + ":" + std::to_string(reader.Line()) +
                         ": the header needs the columns width and height");
    }
    return map;
}

// One batch run: reads rows, calculates, writes; keeps only the current row.
class BatchRun {
  public:
    BatchRun(const BatchOptions& options, std::FILE* in, std::string where)
        : options_(options), reader_(in), where_(std::move(where)), writer_(stdout, options.json) {}

    int Run() {
        const ColumnMap map = ReadHeader(reader_, where_);
        writer_.Header();
        while (reader_.Next()) {
            ++rows_;
            const std::optional<std::string> reason = Calculate(map);
            if (reason) {
                ++bad_;
                std::cerr << "quorbit-calc: " << where_ << ':' << reader_.Line() << ": " << *reason
                          << '\n';
            }
        }
        if (reader_.ReadFailed()) {
            throw InputError(where_ + ": read error: " + std::strerror(errno));
        }
        writer_.Totals(jobs_, kilobytes_);
        if (!writer_.Flush()) {
            throw InputError(std::string("cannot write the results: ") + std::strerror(errno));
        }
        if (bad_ > 0) {
            std::cerr << "quorbit-calc: " << where_ << ": " << bad_ << " of " << rows_
                      << " rows not calculated\n";
            return kExitWarning;
        }
        return kExitOk;
    }

  private:
    std::string_view Value(const ColumnMap& map, Column column) const {
        const std::size_t i = map.index[column];
        return i == kAbsent ? std::string_view{} : Trimmed(reader_.Field(i));
    }

    // Fills the inputs from the row and calculates; the reason when the row is bad.
    std::optional<std::string> Calculate(const ColumnMap& map) {
        if (reader_.Error() != nullptr) {
            return std::string(reader_.Error());
        }
        if (reader_.FieldCount() != map.fieldCount) {
            return std::to_string(reader_.FieldCount()) + " fields where the header has " +
                   std::to_string(map.fieldCount);
        }
        const JobSettings& d = options_.defaults;
        in_.TextWidthz.assign(Value(map, kWidth));
        in_.TextHeightz.assign(Value(map, kHeight));

        const std::string_view units = Value(map, kUnits);
        const std::optional<bool> mm = units.empty() ? d.mm : UnitsFromText(units);
        if (!mm) {
            return "units \"" + std::string(units) + "\" is not mm or in";
        }
        in_.OptionMm = *mm;
        const std::string_view paper = Value(map, kPaper);
        const std::optional<bool> a4 = paper.empty() ? d.a4 : PaperFromText(paper);
        if (!a4) {
            return "paper \"" + std::string(paper) + "\" is not A4 or A3";
        }
        in_.OptionA4 = *a4;

        // The list columns: a value of the window's list, or empty for the default.
        struct ListColumn {
            Column column;
            std::string ScanInputs::*field;
            const std::string& fallback;
            bool (*isItem)(std::string_view);
            std::string (*items)();
        };
        const std::array<ListColumn, 3> lists{{
            {kScan, &ScanInputs::ListScannerRes, d.scan, IsScanResolution, ScanResolutionsText},
            {kDepth, &ScanInputs::ListImageDepth, d.depth, IsImageDepth, ImageDepthsText},
            {kPrint, &ScanInputs::ListPrintRes, d.print, IsPrintResolution, PrintResolutionsText},
        }};
        for (const ListColumn& list : lists) {
            const std::string_view value = Value(map, list.column);
            if (value.empty()) {
                in_.*list.field = list.fallback;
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
        writer_.Row(Value(map, kName), in_, out);
        ++jobs_;
        kilobytes_ += NumberFromText(out.TextFileSizeKB).value_or(0.0);
        return std::nullopt;
    }

    const BatchOptions& options_;
    CsvReader reader_;
    std::string where_;
    BatchWriter writer_;
    ScanInputs in_; // reused from row to row, so its strings keep their storage
    std::size_t rows_ = 0;
    std::size_t bad_ = 0;
    std::size_t jobs_ = 0;
    double kilobytes_ = 0; // whole numbers: exact up to 2^53 KB
};

} // namespace

int RunBatch(const BatchOptions& options) {
    if (options.path == "-") {
        return BatchRun(options, stdin, "(standard input)").Run();
    }
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(
        std::fopen(options.path.c_str(), "rb"), std::fclose);
    if (!file) {
        throw InputError("cannot open " + options.path + ": " + std::strerror(errno));
    }
    return BatchRun(options, file.get(), options.path).Run();
}

} // namespace quorbit::cli
