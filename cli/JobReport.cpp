/*
 * Prints a calculated job. ReportTypedJob reads the typed sizes and collects refusals, MakeJob
 * builds and calculates the job, and Report chooses the output. A refused side or an entry too
 * large gets only warnings, plus the JSON object when asked for, with exit code 1. Any other job
 * gets its table or JSON, then its warnings. ResultRows recalculates the scan to get the window's
 * texts, repeating the print rows for each resolution of a ladder. Standard output is flushed
 * before any warning is written to standard error.
 */
#include "cli/JobReport.h"

#include "cli/ExitCode.h"
#include "cli/ResultFields.h"
#include "cli/StandardOutput.h"
#include "plan/EntryFault.h"
#include "plan/JsonRecordWriter.h"
#include "plan/QuotedText.h"
#include "plan/SizeText.h"

#include <algorithm>
#include <iostream>
#include <ostream>
#include <string_view>
#include <tuple>

namespace quorbit::cli {

namespace {

// Reads each field's text through its member pointer, skipping blank texts and those of the other
// kind (print rows or not). A label L with a units suffix, in millimetres, at 300 dpi becomes "L
// (mm) at 300 dpi".
void AddRows(TableRows& rows, const ScanOutputs& out, const JobSettings& settings, bool printRows,
             const std::string& at) {
    for (const ResultField& field : kResultFields) {
        const std::string& text = out.*field.text;
        if (text.empty() || field.print != printRows) {
            continue;
        }
        std::string label = field.label;
        if (field.suffix == LabelSuffix::Units) {
            label += settings.mm ? " (mm)" : " (in)";
        } else if (field.suffix == LabelSuffix::Paper) {
            label += std::string(" ") + PaperName(settings.a4);
        }
        rows.emplace_back(label + at, text);
    }
}

// What a refused job reports: for each side, why it was refused or why
// the calculation could not use it, quoting the size as typed.
struct Refusal {
    std::string width; // as typed
    std::string height;
    std::vector<std::string> reasons; // a size read neither way, side by side
};

// Takes the job by value, as its warnings are replaced on the refusal path.
int Report(Job job, const JobSettings& settings, bool json, const TableRows& leadRows,
           const LeadFields& lead, const Refusal& refusal) {
    // An entry too large for the pixel range gets no results at all: the
    // window's warning would call it invalid, which would mislead here.
    const EntryFaults faults = FaultsOf(job.result);
    if (faults.TooLarge() || !refusal.reasons.empty()) {
        job.warnings = refusal.reasons;
        // A side refused when read already has a reason starting with its name, so its calculation
        // fault is not reported a second time. A width refused and a height too large give two
        // warnings.
        for (const auto& [side, entry, fault] :
             {std::tuple{"width", &refusal.width, faults.width},
              std::tuple{"height", &refusal.height, faults.height}}) {
            const bool refused = std::any_of(
                refusal.reasons.begin(), refusal.reasons.end(),
                [name = side](const std::string& reason) { return reason.starts_with(name); });
            if (fault != EntryFault::None && !refused) {
                job.warnings.push_back(FaultReason(side, *entry, fault, settings));
            }
        }
        // On this path no table is printed, and each warning gets the program's name as a prefix,
        // which WriteWarnings does not add.
        if (json) {
            std::cout << JobJson(job, lead);
            FlushStandardOutput();
        }
        for (const std::string& warning : job.warnings) {
            std::cerr << "quorbit-calc: " << warning << '\n';
        }
        return kExitWarning;
    }

    if (json) {
        std::cout << JobJson(job, lead);
    } else {
        TableRows rows = leadRows;
        const TableRows results = ResultRows(job, settings);
        rows.insert(rows.end(), results.begin(), results.end());
        WriteTable(std::cout, rows);
    }
    FlushStandardOutput();
    WriteWarnings(std::cerr, job);
    // The window's warnings mean the job could not be wholly calculated; an
    // interpolated scan is calculated and only noted.
    return faults.Any() ? kExitWarning : kExitOk;
}

} // namespace

// The table shows the window's texts under its labels, so it asks for them.
TableRows ResultRows(const Job& job, const JobSettings& settings) {
    // Rows that are not about printing appear once. Print rows appear without a suffix only when
    // there is no ladder; otherwise each ladder step recalculates with its print resolution, so a
    // ladder of 300 and 240 gives the print rows twice, tagged " at 300 dpi" and " at 240 dpi".
    TableRows rows;
    const ScanOutputs out = CalculateScan(job.in, ValuesOf(job.in));
    AddRows(rows, out, settings, false, "");
    if (job.ladder.empty()) {
        AddRows(rows, out, settings, true, "");
    }
    ScanInputs step = job.in;
    for (const std::string& print : job.ladder) {
        step.ListPrintRes = print;
        AddRows(rows, CalculateScan(step, ValuesOf(step)), settings, true, " at " + print + " dpi");
    }
    return rows;
}

// Every value starts three spaces past the longest label: with labels of 5 and 8 bytes, the 5-byte
// one is followed by 6 spaces.
void WriteTable(std::ostream& os, const TableRows& rows) {
    std::size_t width = 0;
    for (const auto& row : rows) {
        width = std::max(width, row.first.size());
    }
    for (const auto& [label, value] : rows) {
        os << label << std::string(width - label.size() + 3, ' ') << value << '\n';
    }
}

// Lead fields, when given, are written inside the same object before the job's.
std::string JobJson(const Job& job, const LeadFields& lead) {
    std::string text;
    JsonRecordWriter writer(text, true);
    writer.Begin();
    if (lead) {
        lead(writer);
    }
    WriteJob(writer, job);
    writer.End();
    return text;
}

void WriteWarnings(std::ostream& os, const Job& job) {
    for (const std::string& warning : job.warnings) {
        os << warning << '\n';
    }
}

// The optical resolution and ladder are copied into the job before CalculateJob fills in its
// results.
Job MakeJob(const std::string& width, const std::string& height, const JobSettings& settings) {
    Job job;
    job.in = MakeInputs(width, height, settings);
    job.optical = settings.optical;
    job.ladder = settings.ladder;
    CalculateJob(job);
    return job;
}

int ReportJob(const std::string& width, const std::string& height, const JobSettings& settings,
              bool json, const TableRows& leadRows, const LeadFields& lead) {
    return ReportJob(MakeJob(width, height, settings), settings, json, leadRows, lead);
}

// A job already calculated has no reading refusals; its own texts stand for the typed sizes.
int ReportJob(const Job& job, const JobSettings& settings, bool json, const TableRows& leadRows,
              const LeadFields& lead) {
    return Report(job, settings, json, leadRows, lead,
                  Refusal{job.in.TextWidthz, job.in.TextHeightz, {}});
}

// Each side is read with the command line's number style, and a refused one adds a reason such as
// width, its quoted text and why. The job is still calculated from each reading's number; any
// refusal makes Report take the warnings-only path.
int ReportTypedJob(const std::string& width, const std::string& height, const JobSettings& settings,
                   bool json) {
    Refusal refusal{width, height, {}};
    const NumberStyle style = CommandLineNumberStyle();
    const SizeReading w = ReadSize(width, style);
    const SizeReading h = ReadSize(height, style);
    for (const auto& [side, typed, reading] :
         {std::tuple{"width", &width, &w}, std::tuple{"height", &height, &h}}) {
        if (reading->refused) {
            refusal.reasons.push_back(std::string(side) + " " + Quoted(*typed) + " " +
                                      RefusalReason(*reading, false));
        }
    }
    return Report(MakeJob(w.number, h.number, settings), settings, json, {}, {}, refusal);
}

} // namespace quorbit::cli
