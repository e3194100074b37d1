#include "cli/BatchWriter.h"

#include "calc/NumberText.h"
#include "cli/JobSettings.h"
#include "cli/ResultFields.h"

#include <array>

namespace quorbit::cli {

namespace {

constexpr std::size_t kBlock = 64 * 1024;

// The job's own values, echoed before its results.
constexpr std::array<const char*, 8> kInputColumns{"name", "width", "height", "units",
                                                   "scan", "depth", "print",  "paper"};

} // namespace

BatchWriter::BatchWriter(std::FILE* out, bool json) : out_(out), json_(json) {
    buffer_.reserve(2 * kBlock);
}

BatchWriter::~BatchWriter() {
    Flush();
}

bool BatchWriter::Flush() {
    if (!buffer_.empty() &&
        std::fwrite(buffer_.data(), 1, buffer_.size(), out_) != buffer_.size()) {
        failed_ = true;
    }
    buffer_.clear();
    if (std::fflush(out_) != 0) {
        failed_ = true;
    }
    return !failed_;
}

void BatchWriter::AppendCsv(std::string_view field) {
    if (field.find_first_of(",\"\r\n") == std::string_view::npos) {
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
        for (std::size_t i = 0; i < inputs.size(); ++i) {
            row_[kInputColumns[i]] = inputs[i];
        }
        for (const ResultField& field : kResultFields) {
            row_[field.key] = out.*field.text;
        }
        buffer_ += row_.dump();
        buffer_ += '\n';
    } else {
        for (const std::string_view value : inputs) {
            AppendCsv(value);
            buffer_ += ',';
        }
        for (const ResultField& field : kResultFields) {
            buffer_ += out.*field.text; // result texts hold no comma or quote
            buffer_ += ',';
        }
        buffer_.back() = '\n';
    }
    if (buffer_.size() >= kBlock) {
        Flush();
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
    Flush();
}

} // namespace quorbit::cli
