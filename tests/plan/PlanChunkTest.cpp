// The planner in process: the same plan however the input is cut into reads
// and chunks, cells through the front end's normaliser, and header faults.

#include "plan/BatchPlan.h"
#include "plan/InputError.h"
#include "plan/StringSource.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace quorbit::plan {
namespace {

WholePlan Plan(const BatchOptions& options, const std::string& csv, PlanSizes sizes = {},
               TextNormaliser normalise = nullptr) {
    StringSource source(csv, sizes.readBytes);
    BatchPlan plan(options, source, "in.csv", sizes, normalise);
    return PlanAll(plan);
}

std::vector<nlohmann::json> Records(const std::string& jsonLines) {
    std::vector<nlohmann::json> records;
    std::istringstream in(jsonLines);
    for (std::string line; std::getline(in, line);) {
        records.push_back(nlohmann::json::parse(line));
    }
    return records;
}

// Quoted delimiters and line breaks, "" for a quote, CRLF and CR line ends,
// a padding row, a blank line, a stray quote and a short row.
const std::string kAwkward = "name;width;height;box\r\n"
                             "\"a; b\";36,5;24;1\r\n"
                             "\"two\nlines\";10;20;2\r"
                             ";;;\r\n"
                             "\r\n"
                             "\"say \"\"x\"\"\";7;8;1\n"
                             "bad\"quote;1;2;1\n"
                             "short;1\n"
                             "last;3;4;2";

TEST(PlanCuts, EveryReadAndChunkSizeGivesThePlanOfOnePiece) {
    for (const bool json : {false, true}) {
        BatchOptions options;
        options.json = json;
        options.groupBy = "box";
        const WholePlan whole =
            Plan(options, kAwkward, {.chunkBytes = 1 << 30, .readBytes = 1 << 20});
        ASSERT_EQ(whole.bad, 2U) << whole.err;
        EXPECT_EQ(whole.err,
                  "quorbit-calc: in.csv:8: a quote inside a field that does not start with one\n"
                  "quorbit-calc: in.csv:9: 2 fields where the header has 4\n");
        for (const std::size_t bytes : {1, 2, 3, 5, 8, 13, 64}) {
            const WholePlan cut =
                Plan(options, kAwkward, {.chunkBytes = bytes, .readBytes = bytes});
            EXPECT_EQ(cut.out, whole.out) << bytes << " bytes";
            EXPECT_EQ(cut.err, whole.err) << bytes << " bytes";
        }
        if (json) {
            const std::vector<nlohmann::json> records = Records(whole.out);
            ASSERT_EQ(records.size(), 4U + 2U + 1U); // jobs, two subtotals, the total
            EXPECT_EQ(records[0]["name"], "a; b");
            EXPECT_EQ(records[0]["width"], 36.5);
            EXPECT_EQ(records[1]["name"], "two\nlines");
            // after a record of two lines ending in CR, a padding row and a blank line
            EXPECT_EQ(records[2]["line"], 7);
            EXPECT_EQ(records[3]["line"], 10);
            EXPECT_EQ(records.back()["jobs"], 4);
        }
    }
}

// A stand-in for the front end's NFC: o followed by a combining diaeresis
// becomes the composed letter.
void ComposeUmlaut(std::string& to, std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text.substr(i, 3) == "o\xCC\x88") {
            to += "\xC3\xB6";
            i += 2;
        } else {
            to += text[i];
        }
    }
}

TEST(PlanNormaliser, GroupKeysAreComparedAfterTheFrontEndsNormaliser) {
    const std::string csv = "width,height,place\n1,1,K\xC3\xB6ln\n1,1,Ko\xCC\x88ln\n";
    BatchOptions options;
    options.json = true;
    options.groupBy = "place";
    const auto subtotals = [&](TextNormaliser normalise) {
        std::size_t count = 0;
        for (const nlohmann::json& record : Records(Plan(options, csv, {}, normalise).out)) {
            count += record["record"] == "subtotal" ? 1 : 0;
        }
        return count;
    };
    EXPECT_EQ(subtotals(ComposeUmlaut), 1U);
    EXPECT_EQ(subtotals(nullptr), 2U);
}

TEST(PlanHeader, FaultsEndThePlanAndPassedColumnsAreNoted) {
    BatchOptions options;
    EXPECT_THROW(Plan(options, ""), InputError);
    EXPECT_THROW(Plan(options, "name,box\nx,1\n"), InputError);
    EXPECT_THROW(Plan(options, "width,height,width\n1,1,1\n"), InputError);

    StringSource source("width,height,Inventar-Nr.\n1,1,A-17\n");
    BatchPlan plan(options, source, "in.csv");
    const WholePlan whole = PlanAll(plan);
    EXPECT_NE(plan.HeaderNote().find("passing through column \"Inventar-Nr.\""), std::string::npos)
        << plan.HeaderNote();
    EXPECT_NE(whole.out.find(",A-17\n"), std::string::npos) << whole.out;
}

} // namespace
} // namespace quorbit::plan
