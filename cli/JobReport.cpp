#include "cli/JobReport.h"

#include "cli/EntryFault.h"
#include "cli/ExitCode.h"
#include "cli/JsonRecordWriter.h"
#include "cli/ResultFields.h"
#include "cli/StandardOutput.h"

#include <algorithm>
#include <iostream>
#include <ostream>
#include <string_view>
#include <tuple>

namespace quorbit::cli {

namespace {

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

} // namespace

TableRows ResultRows(const Job& job, const JobSettings& settings) {
    TableRows rows;
    AddRows(rows, job.out, settings, false, "");
    if (job.ladder.empty()) {
        AddRows(rows, job.out, settings, true, "");
    }
    for (std::size_t i = 0; i < job.ladder.size(); ++i) {
        AddRows(rows, job.ladderOut[i], settings, true, " at " + job.ladder[i] + " dpi");
    }
    return rows;
}

void WriteTable(std::ostream& os, const TableRows& rows) {
    std::size_t width = 0;
    for (const auto& row : rows) {
        width = std::max(width, row.first.size());
    }
    for (const auto& [label, value] : rows) {
        os << label << std::string(width - label.size() + 3, ' ') << value << '\n';
    }
}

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

int ReportJob(const Job& job, const JobSettings& settings, bool json, const TableRows& leadRows,
              const LeadFields& lead) {
    // An entry too large for the pixel range gets no results at all: the
    // window's warning would call it invalid, which would mislead here.
    const EntryFaults faults = FaultsOf(job.in, job.out);
    if (faults.TooLarge()) {
        for (const auto& [side, entry, fault] :
             {std::tuple{"width", &job.in.TextWidthz, faults.width},
              std::tuple{"height", &job.in.TextHeightz, faults.height}}) {
            if (fault == EntryFault::TooLarge) {
                std::cerr << "quorbit-calc: " << FaultReason(side, *entry, fault, settings) << '\n';
            }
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
    return job.out.Warnings.empty() ? kExitOk : kExitWarning;
}

} // namespace quorbit::cli
