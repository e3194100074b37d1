// The planner's test driver: plans the CSV on standard input in one thread
// and prints the plan, then the rows' messages. Built natively and with
// emscripten, both must print the same. With --generate SEED ROWS it writes
// a mixed collection instead, for both to plan.

#include "plan/BatchPlan.h"
#include "plan/StringSource.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <iterator>
#include <random>
#include <string>
#include <string_view>

using namespace quorbit::plan;

namespace {

// Names, formats, sizes in both units and dialects, every list column, and
// rows a planner must refuse, in a semicolon file with decimal commas.
void Generate(unsigned seed, int rows) {
    std::mt19937 random(seed);
    const auto pick = [&random](std::initializer_list<const char*> items) {
        return std::data(items)[random() % items.size()];
    };
    std::cout << "name;format;width;height;units;scan;depth;print;paper;box;long_side\n";
    for (int i = 0; i < rows; ++i) {
        const bool named = random() % 4 == 0;
        const bool quoted = random() % 9 == 0;
        std::cout << (quoted ? "\"Dia; Nr. " : "item ") << i << (quoted ? "\"" : "") << ';'
                  << (named ? pick({"35mm", "6x6", "6x9", "4x5in", "A4", "letter", "A9"}) : "")
                  << ';';
        if (!named) {
            std::cout << random() % 400 << ',' << random() % 10 << ';' << 1 + random() % 300 << ';';
        } else {
            std::cout << ";;";
        }
        std::cout << pick({"", "mm", "in", "mm", "in", "mm", "in", "mm", "in", "mm", "in", "cm"})
                  << ';'
                  << pick({"", "", "300", "600", "1200", "2400", "4800", "", "", "300", "600",
                           "1200", "2400", "4800", "", "7"})
                  << ';' << pick({"", "1", "8", "16", "24", "48"}) << ';'
                  << pick({"", "150", "240", "300"}) << ';' << pick({"", "A4", "A3"}) << ';'
                  << "box " << random() % 5 << ';' << pick({"", "", "", "4000", "1.189"}) << '\n';
    }
}

} // namespace

int main(int argc, char** argv) {
    BatchOptions options;
    PlanSizes sizes;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : "";
        if (arg == "--generate" && i + 2 < argc) {
            Generate(static_cast<unsigned>(std::strtoul(argv[i + 1], nullptr, 10)),
                     std::atoi(argv[i + 2]));
            return 0;
        }
        if (arg == "--json") {
            options.json = true;
        } else if (arg == "--group-by") {
            options.groupBy = value;
            ++i;
        } else if (arg == "--copies") {
            options.copies = std::strtoul(value, nullptr, 10);
            ++i;
        } else if (arg == "--long-side") {
            options.longSide = value;
            ++i;
        } else if (arg == "--chunk-bytes") {
            sizes.chunkBytes = std::strtoul(value, nullptr, 10);
            ++i;
        }
    }
    std::string input((std::istreambuf_iterator<char>(std::cin)), std::istreambuf_iterator<char>());
    StringSource source(std::move(input), sizes.readBytes);
    try {
        BatchPlan plan(options, source, "(input)", sizes);
        const WholePlan whole = PlanAll(plan);
        std::cout << whole.out << "--\n" << plan.HeaderNote() << whole.err;
    } catch (const std::exception& e) {
        std::cout << "failed: " << e.what() << '\n';
    }
    return 0;
}
