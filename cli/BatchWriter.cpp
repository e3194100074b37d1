/*
 * Builds a batch's result records, as CSV or JSON Lines, into a string the caller owns and writes
 * out. Row and Totals each open a record with Begin, write the lead cells (the record kind, plus
 * the group when grouping), then the job cells or the totals, and close it with End. In CSV every
 * record carries the same cells, so a job row ends with empty total cells and a total row leaves
 * its job cells blank. Header walks the same cell-writing path in header mode, so the header's
 * names come in the rows' own order.
 */
#include "cli/BatchWriter.h"

#include "calc/NumberText.h"

#include <array>

namespace quorbit::cli {

namespace {

constexpr std::array<std::string_view, 6> kTotalKeys{"jobs",     "copies",   "total_kb",
                                                     "total_mb", "total_gb", "total_tb"};

} // namespace

BatchWriter::BatchWriter(std::string& out, BatchFormat format)
    : buffer_(out), format_(std::move(format)), json_(out, false), csv_(out, format_.csv) {}

BatchFormat FormatOf(const BatchOptions& options) {
    return BatchFormat{.json = options.json,
                       .csv = CsvStyle{.delimiter = OutputDelimiter(options),
                                       .point = options.decimalComma ? ',' : '.'},
                       .ladder = options.defaults.ladder,
                       .grouped = !options.groupBy.empty()};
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

void BatchWriter::Lead(RecordSink& sink, std::string_view record, std::string_view group) {
    sink.Word("record", record);
    if (format_.grouped) {
        sink.Text("group", group);
    }
}

// A default job whose ladder outputs are sized to the ladder yields as many cells as a real row
// with that ladder, so the header and blank cells line up with job rows.
void BatchWriter::JobCells(RecordSink& sink) const {
    sink.Null("name");
    sink.Null("format");
    Job job;
    job.ladder = format_.ladder;
    job.ladderOut.resize(job.ladder.size());
    WriteJob(sink, job);
}

void BatchWriter::Header() {
    if (format_.json) {
        // Each JSON Lines record names its own keys, so no header is written.
        return;
    }
    // The header names the cells of a job row and of a total row.
    CsvRecordWriter header(buffer_, format_.csv, CsvRecordWriter::Mode::Header);
    header.Begin();
    Lead(header, {}, {});
    JobCells(header);
    for (const std::string_view key : kTotalKeys) {
        header.Null(key);
    }
    header.End();
}

void BatchWriter::Row(const RowEcho& echo, const Job& job) {
    RecordSink& sink = format_.json ? static_cast<RecordSink&>(json_) : csv_;
    Begin();
    Lead(sink, "job", echo.group);
    sink.Text("name", echo.name);
    sink.Word("format", echo.format);
    WriteJob(sink, job);
    if (!format_.json) {
        for (const std::string_view key : kTotalKeys) {
            sink.Null(key);
        }
    }
    End();
}

void BatchWriter::Totals(const JobTotals& totals, std::size_t copies, const std::string* group) {
    RecordSink& sink = format_.json ? static_cast<RecordSink&>(json_) : csv_;
    Begin();
    if (group == nullptr) {
        sink.Word("record", "total");
        if (format_.grouped) {
            sink.Null("group");
        }
    } else {
        Lead(sink, "subtotal", *group);
    }
    if (!format_.json) {
        // The cells of a job row stay empty.
        csv_.SetMode(CsvRecordWriter::Mode::Blank);
        JobCells(csv_);
        csv_.SetMode(CsvRecordWriter::Mode::Values);
    }
    // The total is worked once in kilobytes and reduced from there: 2048 KB with 3 copies is 6144
    // KB, 6144/1024 = 6.0 MB, 6144/1048576 × 100 ≈ 0.59 rounds to 1, giving 0.01 GB, and the
    // terabytes round to 0.
    const double kilobytes = totals.kilobytes * static_cast<double>(copies);
    sink.Number("jobs", std::to_string(totals.jobs));
    sink.Number("copies", std::to_string(copies));
    sink.Number("total_kb", TextFromNumber(kilobytes));
    sink.Number("total_mb", TextFromNumber(RoundHalfUp(kilobytes / 1024 * 10) / 10));
    sink.Number("total_gb", TextFromNumber(RoundHalfUp(kilobytes / 1024 / 1024 * 100) / 100));
    sink.Number("total_tb",
                TextFromNumber(RoundHalfUp(kilobytes / 1024 / 1024 / 1024 * 1000) / 1000));
    End();
}

} // namespace quorbit::cli
