/*
 * Appends batch output records to the caller's string through either a JSON or a CSV record
 * writer, chosen on each call from the format. The CSV header is written by a header-mode writer
 * that walks the same cells as the other records, in this order: lead, job cells, total keys,
 * passed columns. That keeps every CSV record the same width. Total rows walk the job cells again
 * in Blank mode to leave them empty. Their sizes are scaled from kilobytes in integers.
 */
#include "plan/BatchWriter.h"

#include <array>
#include <string>

namespace quorbit::plan {

namespace {

constexpr std::array<std::string_view, 6> kTotalKeys{"jobs",     "copies",   "total_kb",
                                                     "total_mb", "total_gb", "total_tb"};

} // namespace

BatchWriter::BatchWriter(std::string& out, BatchFormat format)
    : buffer_(out), format_(std::move(format)), json_(out, false), csv_(out, format_.csv) {}

BatchFormat FormatOf(const BatchOptions& options, std::vector<std::string> passed) {
    return BatchFormat{.json = options.json,
                       .csv = CsvStyle{.delimiter = OutputDelimiter(options),
                                       .point = options.decimalComma || options.excel ? ',' : '.',
                                       .crlf = options.excel},
                       .ladder = options.defaults.ladder,
                       .grouped = !options.groupBy.empty(),
                       .bom = options.excel,
                       .passed = std::move(passed)};
}

void BatchWriter::Begin() {
    if (format_.json) {
        json_.Begin();
    } else {
        csv_.Begin();
    }
}

void BatchWriter::End() {
    if (format_.json) {
        json_.End();
    } else {
        csv_.End();
    }
}

void BatchWriter::Lead(RecordSink& sink, std::string_view record, std::optional<std::size_t> line,
                       std::string_view group) {
    sink.Word("record", record);
    // JSON leaves the line out of a total; CSV leaves its cell empty.
    if (line) {
        sink.Integer("line", *line);
    } else if (!format_.json) {
        sink.Null("line");
    }
    if (format_.grouped) {
        sink.Text("group", group);
    }
}

void BatchWriter::PassedCells(const RowEcho& echo) {
    if (format_.passed.empty()) {
        return;
    }
    if (format_.json) {
        json_.BeginObject("columns");
        for (std::size_t i = 0; i < format_.passed.size(); ++i) {
            json_.Member(format_.passed[i], echo.passed[i]);
        }
        json_.EndObject();
        return;
    }
    for (std::size_t i = 0; i < format_.passed.size(); ++i) {
        // A row with fewer cells than passed names gets empty cells for the rest; totals pass an
        // empty echo and so get all blanks.
        csv_.Passed(format_.passed[i],
                    i < echo.passed.size() ? echo.passed[i] : std::string_view{});
    }
}

void BatchWriter::JobCells(RecordSink& sink) const {
    sink.Null("name");
    sink.Null("format");
    // An empty job whose ladder results are sized like the ladder makes WriteJob walk the same
    // cells as a real job: names in header mode, empties in Blank mode.
    Job job;
    job.ladder = format_.ladder;
    job.ladderResults.resize(job.ladder.size());
    WriteJob(sink, job);
}

void BatchWriter::Header() {
    if (format_.json) {
        return;
    }
    if (format_.bom) {
        // The three bytes of a UTF-8 byte-order mark, written before the header text.
        buffer_ += "\xEF\xBB\xBF";
    }
    // The header names the cells of a job row and of a total row.
    CsvRecordWriter header(buffer_, format_.csv, CsvRecordWriter::Mode::Header);
    header.Begin();
    Lead(header, {}, std::nullopt, {});
    JobCells(header);
    for (const std::string_view key : kTotalKeys) {
        header.Null(key);
    }
    for (const std::string& name : format_.passed) {
        header.Passed(name, {});
    }
    header.End();
}

void BatchWriter::Row(const RowEcho& echo, const Job& job) {
    // Both writers are RecordSinks, so the cells are written once for either format.
    RecordSink& sink = format_.json ? static_cast<RecordSink&>(json_) : csv_;
    Begin();
    Lead(sink, "job", echo.line, echo.group);
    sink.Text("name", echo.name);
    sink.Word("format", echo.format);
    WriteJob(sink, job);
    // A CSV job row leaves the total columns empty; JSON leaves them out.
    if (!format_.json) {
        for (const std::string_view key : kTotalKeys) {
            sink.Null(key);
        }
    }
    PassedCells(echo);
    End();
}

namespace {

// `kilobytes` in units of 1024^`power` KB, rounded to `decimals` places with
// halves up, worked out in integers: "0.13" for 131072 KB in gigabytes.
std::string ScaledText(std::uint64_t kilobytes, unsigned power, unsigned decimals) {
    const unsigned shift = 10 * power;
    std::uint64_t scale = 1;
    for (unsigned i = 0; i < decimals; ++i) {
        scale *= 10;
    }
    const std::uint64_t whole = kilobytes >> shift;
    const std::uint64_t rest = kilobytes & ((std::uint64_t{1} << shift) - 1);
    // rest < 2^30 and scale <= 1000: the product stays far below 2^64.
    std::uint64_t fraction = (rest * scale + (std::uint64_t{1} << (shift - 1))) >> shift;
    std::uint64_t units = whole;
    if (fraction == scale) {
        ++units;
        fraction = 0;
    }
    std::string text = std::to_string(units);
    if (decimals > 0) {
        const std::string digits = std::to_string(fraction);
        text += '.';
        // Pads the fraction with leading zeros: a fraction of 5 with three decimals gives ".005".
        text.append(decimals - digits.size(), '0');
        text += digits;
    }
    return text;
}

} // namespace

void BatchWriter::Totals(const JobTotals& totals, std::size_t copies, const std::string* group) {
    RecordSink& sink = format_.json ? static_cast<RecordSink&>(json_) : csv_;
    Begin();
    if (group == nullptr) {
        sink.Word("record", "total");
        if (!format_.json) {
            sink.Null("line");
        }
        if (format_.grouped) {
            sink.Null("group");
        }
    } else {
        Lead(sink, "subtotal", std::nullopt, *group);
    }
    if (!format_.json) {
        // The cells of a job row stay empty.
        csv_.SetMode(CsvRecordWriter::Mode::Blank);
        JobCells(csv_);
        csv_.SetMode(CsvRecordWriter::Mode::Values);
    }
    // Multiplying by `copies` throws std::overflow_error when the product passes 2^64 - 1 KB.
    const std::uint64_t kilobytes = ProductOfKilobytes(totals.kilobytes, copies);
    sink.Integer("jobs", totals.jobs);
    sink.Integer("copies", copies);
    sink.Integer("total_kb", kilobytes);
    sink.Number("total_mb", ScaledText(kilobytes, 1, 1));
    sink.Number("total_gb", ScaledText(kilobytes, 2, 2));
    sink.Number("total_tb", ScaledText(kilobytes, 3, 3));
    if (!format_.json) {
        csv_.SetMode(CsvRecordWriter::Mode::Blank);
        // An empty echo, with the writer in Blank mode, gives one empty cell per passed column.
        PassedCells({});
        csv_.SetMode(CsvRecordWriter::Mode::Values);
    }
    End();
}

} // namespace quorbit::plan
