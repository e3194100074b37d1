#include "cli/BatchWriter.h"

#include "calc/NumberText.h"
#include "cli/JobSettings.h"
#include "cli/ResultFields.h"

#include <algorithm>
#include <array>

namespace quorbit::cli {

namespace {

// The job's own values, echoed before its results.
constexpr std::array<const char*, 8> kInputColumns{"name", "width", "height", "units",
                                                   "scan", "depth", "print",  "paper"};

} // namespace

BatchWriter::BatchWriter(std::string& out, bool json) : buffer_(out), json_(json) {}

void BatchWriter::AppendCsv(std::string_view field) {
    const auto special = [](char c) { return c == ',' || c == '"' || c == '\r' || c == '\n'; };
    if (std::none_of(field.begin(), field.end(), special)) {
        buffer_ += field;
        return;
    }
    buffer_ += '"';
    for (const char c : field) {
        if (c == '"') {
            buffer_ += '"';
        }
        buffer_ += c;
    }
    buffer_ += '"';
}

void BatchWriter::Header() {
    if (json_) {
        return;
    }
    for (const char* column : kInputColumns) {
        buffer_ += column;
        buffer_ += ',';
    }
    for (const ResultField& field : kResultFields) {
        buffer_ += field.key;
        buffer_ += ',';
    }
    buffer_.back() = '\n';
}

void BatchWriter::Row(std::string_view name, const ScanInputs& in, const ScanOutputs& out) {
    const std::array<std::string_view, 8> inputs{name,
                                                 in.TextWidthz,
                                                 in.TextHeightz,
                                                 UnitsName(in.OptionMm),
                                                 in.ListScannerRes,
                                                 in.ListImageDepth,
                                                 in.ListPrintRes,
                                                 PaperName(in.OptionA4)};
    if (json_) {
        if (row_.empty()) {
            for (const char* column : kInputColumns) {
                row_[column] = "";
            }
            for (const ResultField& field : kResultFields) {
                row_[field.key] = "";
            }
        }
        // The keys stay in place; each value's string is overwritten in turn.
        auto value = row_.begin();
        for (const std::string_view input : inputs) {
            (value++)->get_ref<std::string&>().assign(input);
        }
        for (const ResultField& field : kResultFields) {
            (value++)->get_ref<std::string&>().assign(out.*field.text);
        }
        buffer_ += row_.dump();
        buffer_ += '\n';
    } else {
        // Only the name can need quotes: a calculated row's other values are
        // number texts, list items and fixed names.
        AppendCsv(name);
        for (std::size_t i = 1; i < inputs.size(); ++i) {
            buffer_ += ',';
            buffer_ += inputs[i];
        }
        buffer_ += ',';
        for (const ResultField& field : kResultFields) {
            buffer_ += out.*field.text; // result texts hold no comma or quote
            buffer_ += ',';
        }
        buffer_.back() = '\n';
    }
}

void BatchWriter::Totals(std::size_t jobs, double kilobytes) {
    const std::string kb = TextFromNumber(kilobytes);
    const std::string mb = TextFromNumber(RoundHalfUp(kilobytes / 1024 * 10) / 10);
    const std::string gb = TextFromNumber(RoundHalfUp(kilobytes / 1024 / 1024 * 100) / 100);
    if (json_) {
        const nlohmann::ordered_json totals{
            {"Jobs", jobs}, {"TotalKB", kb}, {"TotalMB", mb}, {"TotalGB", gb}};
        buffer_ += totals.dump();
        buffer_ += '\n';
    } else {
        buffer_ += "# Total: " + std::to_string(jobs) + (jobs == 1 ? " job, " : " jobs, ") + kb +
                   " KB, " + mb + " MB, " + gb + " GB\n";
    }
}

} // namespace quorbit::cli
