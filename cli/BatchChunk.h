#pragma once
// Calculates a run of whole rows of a batch file, on its own: the unit of
// work that batch hands to its threads.

#include "cli/BatchColumns.h"
#include "cli/BatchCommand.h"

#include <cstddef>
#include <string>

namespace quorbit::cli {

struct ChunkResult {
    std::string out;      // the result rows, formatted
    std::string err;      // one message per bad row
    std::size_t rows = 0; // rows read, bad ones included
    std::size_t bad = 0;  // rows not calculated
    std::size_t jobs = 0; // rows calculated
    double kilobytes = 0; // their total size: whole numbers, exact up to 2^53
    bool readFailed = false;
};

// `text` holds whole rows (no header) starting on line `firstLine` of the
// file that `where` names.
ChunkResult CalculateChunk(const std::string& text, std::size_t firstLine,
                           const BatchColumns& columns, const BatchOptions& options,
                           const std::string& where);

} // namespace quorbit::cli
