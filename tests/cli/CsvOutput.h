#pragma once
// The output of quorbit-calc read back: JSON Lines, and CSV rows as cells by
// column name.

#include "CliProcess.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace quorbit::cli::test {

inline std::vector<nlohmann::json> JsonLines(const std::string& text) {
    std::vector<nlohmann::json> objects;
    for (const std::string& line : Lines(text)) {
        objects.push_back(nlohmann::json::parse(line));
    }
    return objects;
}

// A CSV line as its cells: quoted cells may hold the delimiter and "".
inline std::vector<std::string> Cells(const std::string& line, char delimiter = ',') {
    std::vector<std::string> cells(1);
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted && c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
            cells.back() += '"';
            ++i;
        } else if (c == '"') {
            quoted = !quoted;
        } else if (c == delimiter && !quoted) {
            cells.emplace_back();
        } else {
            cells.back() += c;
        }
    }
    return cells;
}

// The rows of a CSV result, each as its cells by column name.
using CsvRow = std::map<std::string, std::string>;
inline std::vector<CsvRow> CsvRows(const std::string& text, char delimiter = ',') {
    const std::vector<std::string> lines = Lines(text);
    std::vector<CsvRow> rows;
    if (lines.empty()) {
        return rows;
    }
    const std::vector<std::string> header = Cells(lines[0], delimiter);
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::vector<std::string> cells = Cells(lines[i], delimiter);
        EXPECT_EQ(cells.size(), header.size()) << lines[i];
        CsvRow row;
        for (std::size_t j = 0; j < header.size() && j < cells.size(); ++j) {
            row[header[j]] = cells[j];
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

} // namespace quorbit::cli::test
