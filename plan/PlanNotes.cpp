/*
 * Builds the lines that end a run on standard error from a finished BatchPlan's counts and
 * options, each line opening with "quorbit-calc: " and `where`. ClosingNotes joins them in a fixed
 * order: interpolated jobs, then unnamed columns that held values, then rows not calculated.
 * EncodingFoundNote stands apart and takes no plan.
 */
#include "plan/PlanNotes.h"

#include <cstddef>
#include <vector>

namespace quorbit::plan {

namespace {

// One note for the columns without a name that held something: their
// values were not used. Empty ones (a spreadsheet's padding) go unmentioned.
std::string UnnamedFilledNote(const BatchPlan& plan, const std::string& where) {
    const std::vector<std::size_t> filled = plan.UnnamedFilled();
    if (filled.empty()) {
        return {};
    }
    std::string note = "quorbit-calc: " + where + ": ignoring the values in ";
    note += filled.size() == 1 ? "column " : "columns ";
    // Column numbers appear as UnnamedFilled gives them, joined by ", ": {3, 7} gives "columns 3,
    // 7, which have no name".
    for (auto i = filled.begin(); i != filled.end(); ++i) {
        note += (i == filled.begin() ? "" : ", ") + std::to_string(*i);
    }
    return note + (filled.size() == 1 ? ", which has no name\n" : ", which have no name\n");
}

} // namespace

std::string ClosingNotes(const BatchPlan& plan, const std::string& where) {
    std::string notes;
    const JobTotals& totals = plan.Total();
    // Singular and plural follow each number on its own: 1 interpolated of 4 jobs reads "1 of 4
    // jobs is scanned".
    if (const std::size_t interpolated = plan.Interpolated(); interpolated > 0) {
        notes += "quorbit-calc: " + where + ": " + std::to_string(interpolated) + " of " +
                 std::to_string(totals.jobs) + (totals.jobs == 1 ? " job" : " jobs") +
                 (interpolated == 1 ? " is" : " are") + " scanned above the optical resolution, " +
                 plan.Options().defaults.optical + " dpi: their extra pixels are interpolated\n";
    }
    notes += UnnamedFilledNote(plan, where);
    if (plan.Bad() > 0) {
        notes += "quorbit-calc: " + where + ": " + std::to_string(plan.Bad()) + " of " +
                 std::to_string(plan.Rows()) + " rows not calculated\n";
    }
    return notes;
}

std::string EncodingFoundNote(const std::string& where, std::string_view encoding) {
    return "quorbit-calc: " + where + ": not UTF-8: read as " + std::string(encoding) +
           " (--encoding chooses another)\n";
}

} // namespace quorbit::plan
