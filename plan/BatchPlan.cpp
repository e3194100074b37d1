/*
 * Runs a batch from header to totals without owning a thread. Start must come first: it reads the
 * header with the reader stopping at faults, then keeps the delimiter that was found. After that,
 * ReadRecord gathers records into `chunk_` until ChunkFull. TakeChunk hands them off, Calculate
 * works on them, and Take folds the results into the counts and groups, one chunk at a time in
 * input order. PlanAll runs this whole cycle on one thread.
 */
#include "plan/BatchPlan.h"

#include "plan/BatchWriter.h"

#include <algorithm>

namespace quorbit::plan {

BatchPlan::BatchPlan(BatchOptions options, ByteSource& text, std::string where, PlanSizes sizes,
                     TextNormaliser normalise)
    : options_(std::move(options)), where_(std::move(where)), sizes_(sizes), normalise_(normalise),
      reader_(text, std::min(sizes.chunkBytes, sizes.readBytes)) {
    // A delimiter given on the command line is set before the first read, so the reader never
    // sniffs one.
    if (!options_.findDelimiter) {
        reader_.SetDelimiter(options_.delimiter);
    }
}

std::string BatchPlan::Start() {
    // A faulty header ends the run at once, even an endless one.
    reader_.StopAtFault(true);
    columns_ = ReadHeader(reader_, where_, options_.groupBy);
    reader_.StopAtFault(false);
    // Saved before any output is made, so the CSV header and every later chunk see the same
    // delimiter.
    options_.delimiter = reader_.Delimiter();
    std::string out;
    BatchWriter(out, FormatOf(options_, columns_.passedNames)).Header();
    return out;
}

bool BatchPlan::ReadRecord() {
    if (!reader_.Next()) {
        return false;
    }
    chunk_.Add(reader_, columns_.fieldCount, normalise_);
    return true;
}

RecordChunk BatchPlan::TakeChunk() {
    // Leaves `chunk_` empty, so gathering can go on while the taken chunk is calculated elsewhere.
    return std::exchange(chunk_, RecordChunk{});
}

ChunkResult BatchPlan::Calculate(const RecordChunk& chunk) const {
    return CalculateChunk(chunk, columns_, options_, where_);
}

void BatchPlan::Take(const ChunkResult& result) {
    rows_ += result.rows;
    bad_ += result.bad;
    totals_.Add(JobTotals{result.jobs, result.kilobytes});
    interpolated_ += result.interpolated;
    for (const std::size_t i : result.unnamedFilled) {
        // Grows the flags to cover field `i`; flags already set stay set across chunks.
        unnamedFilled_.resize(std::max(unnamedFilled_.size(), i + 1));
        unnamedFilled_[i] = true;
    }
    // The chunks come in input order, so the groups stay in first-seen order.
    for (const auto& [value, group] : result.groups) {
        // `groups_.size()` before the append is the new entry's index; for a value already seen,
        // try_emplace keeps the old index.
        const auto [at, added] = groupIndex_.try_emplace(value, groups_.size());
        if (added) {
            groups_.emplace_back(value, JobTotals{});
        }
        groups_[at->second].second.Add(group);
    }
}

std::string BatchPlan::Totals() const {
    std::string out;
    BatchWriter totals(out, FormatOf(options_, columns_.passedNames));
    for (const auto& [value, group] : groups_) {
        totals.Totals(group, options_.copies, &value);
    }
    totals.Totals(totals_, options_.copies, nullptr);
    return out;
}

std::vector<std::size_t> BatchPlan::UnnamedFilled() const {
    std::vector<std::size_t> columns;
    for (std::size_t i = 0; i < unnamedFilled_.size(); ++i) {
        if (unnamedFilled_[i]) {
            // Counted from 1 for people: field index 0 is reported as column 1.
            columns.push_back(i + 1);
        }
    }
    return columns;
}

WholePlan PlanAll(BatchPlan& plan) {
    WholePlan whole;
    whole.out = plan.Start();
    const auto calculate = [&plan, &whole] {
        const ChunkResult result = plan.Calculate(plan.TakeChunk());
        whole.out += result.out;
        whole.err += result.err;
        plan.Take(result);
    };
    while (plan.ReadRecord()) {
        if (plan.ChunkFull()) {
            calculate();
        }
    }
    // Handles the records left after the last full chunk, which may be none.
    calculate();
    whole.out += plan.Totals();
    whole.bad = plan.Bad();
    return whole;
}

} // namespace quorbit::plan
