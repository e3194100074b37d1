#include "cli/JobReport.h"

#include "cli/EntryFault.h"
#include "cli/ExitCode.h"
#include "cli/ResultFields.h"

#include <algorithm>
#include <iostream>
#include <ostream>
#include <string_view>
#include <tuple>

namespace quorbit::cli {

TableRows ResultRows(const ScanOutputs& out, const JobSettings& settings) {
    TableRows rows;
    for (const ResultField& field : kResultFields) {
        const std::string& text = out.*field.text;
        if (text.empty()) {
            continue;
        }
        std::string label = field.label;
        if (field.suffix == LabelSuffix::Units) {
            label += settings.mm ? " (mm)" : " (in)";
        } else if (field.suffix == LabelSuffix::Paper) {
            label += std::string(" ") + PaperName(settings.a4);
        }
        rows.emplace_back(std::move(label), text);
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

nlohmann::ordered_json ResultJson(const ScanOutputs& out) {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    for (const ResultField& field : kResultFields) {
        json[field.key] = out.*field.text;
    }
    json["Warnings"] = out.Warnings;
    return json;
}

void WriteWarnings(std::ostream& os, const ScanOutputs& out) {
    for (const std::string_view warning : out.Warnings) {
        const auto crlf = warning.find("\r\n");
        if (crlf == std::string_view::npos) {
            os << warning << '\n';
        } else {
            os << warning.substr(0, crlf) << '\n' << warning.substr(crlf + 2) << '\n';
        }
    }
}

int ReportJob(const std::string& width, const std::string& height, const JobSettings& settings,
              bool json, const TableRows& leadRows, const nlohmann::ordered_json& leadJson) {
    const ScanInputs in = MakeInputs(width, height, settings);
    const ScanOutputs out = CalculateScan(in);

    // An entry too large for the pixel range gets no results at all: the
    // window's warning would call it invalid, which would mislead here.
    const EntryFaults faults = FaultsOf(in, out);
    if (faults.TooLarge()) {
        for (const auto& [side, entry, fault] : {std::tuple{"width", &width, faults.width},
                                                 std::tuple{"height", &height, faults.height}}) {
            if (fault == EntryFault::TooLarge) {
                std::cerr << "quorbit-calc: " << FaultReason(side, *entry, fault, settings) << '\n';
            }
        }
        return kExitWarning;
    }

    if (json) {
        nlohmann::ordered_json object = leadJson;
        object.update(ResultJson(out));
        std::cout << object.dump(2) << '\n';
    } else {
        TableRows rows = leadRows;
        const TableRows results = ResultRows(out, settings);
        rows.insert(rows.end(), results.begin(), results.end());
        WriteTable(std::cout, rows);
    }
    std::cout.flush();
    WriteWarnings(std::cerr, out);
    return out.Warnings.empty() ? kExitOk : kExitWarning;
}

} // namespace quorbit::cli
