// Reads calculation jobs on stdin, one a line, and prints every typed figure
// and text of each on stdout: the native and the emscripten builds must print
// the same. A job is tab-separated: width, height, "mm" or "in", the three
// list texts (scanner resolution, depth, print resolution), "A4" or "A3",
// and optionally the three values (blank for none) in place of the lists'.
// "--generate SEED COUNT" prints COUNT seeded random jobs instead.
#include "../RandomJobs.h"
#include "calc/ScanCalculation.h"
#include "calc/ScanResult.h"

#include <fast_float/fast_float.h>
#include <fmt/format.h>

#include <cstdint>
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using quorbit::ScanInputs;
using quorbit::ScanValues;

std::vector<std::string> Fields(const std::string& line) {
    std::vector<std::string> fields(1);
    for (const char c : line) {
        if (c == '\t') {
            fields.emplace_back();
        } else {
            fields.back().push_back(c);
        }
    }
    return fields;
}

std::optional<double> ValueField(const std::string& text) {
    if (text.empty()) {
        return std::nullopt;
    }
    double value = 0;
    fast_float::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

std::string ValueText(std::optional<double> value) {
    return value ? fmt::format("{}", *value) : std::string();
}

// Control bytes and backslashes escaped, so a text stays on its line.
std::string Escaped(std::string_view text) {
    std::string out;
    for (const char c : text) {
        if (c == '\\' || static_cast<unsigned char>(c) < 0x20) {
            out += fmt::format("\\x{:02x}", static_cast<unsigned char>(c));
        } else {
            out.push_back(c);
        }
    }
    return out;
}

int Generate(std::uint64_t seed, long count) {
    quorbit::testing_jobs::RandomJobs jobs(seed);
    for (long i = 0; i < count; ++i) {
        const auto job = jobs.Next();
        const ScanInputs& in = job.inputs;
        std::string line = fmt::format(
            "{}\t{}\t{}\t{}\t{}\t{}\t{}", in.TextWidthz, in.TextHeightz, in.OptionMm ? "mm" : "in",
            in.ListScannerRes, in.ListImageDepth, in.ListPrintRes, in.OptionA4 ? "A4" : "A3");
        if (job.values) {
            line +=
                fmt::format("\t{}\t{}\t{}", ValueText(job.values->scannerRes),
                            ValueText(job.values->bytesPerPixel), ValueText(job.values->printRes));
        }
        std::cout << line << '\n';
    }
    return 0;
}

void Print(const ScanInputs& in, const ScanValues& values) {
    const quorbit::ScanResult r = quorbit::CalculateScanResult(in, values);
    const quorbit::ScanOutputs o = quorbit::CalculateScan(in, values);
    std::string line = fmt::format(
        "faults {} {} blanked {} pixels {} {} {} size {} {} {} rung {} print {} {} {} {} {} {} "
        "{} {} {} |",
        static_cast<int>(r.widthFault), static_cast<int>(r.heightFault), r.blanked, r.hasPixels,
        r.pixelWidth, r.pixelHeight, r.hasFileSize, r.kilobytes, r.megabyteTenths,
        r.sizeRung ? static_cast<int>(*r.sizeRung) : -1, r.hasPrint, r.printWidthTenths,
        r.printHeightTenths, r.printWidthMm, r.printHeightMm, r.printIsEntry,
        static_cast<int>(r.orientation), r.percentShort, r.percentLong);
    for (const std::string* text :
         {&o.TextFileDim, &o.TextFileSizeKB, &o.TextFileSizeMB, &o.LabelFilesize, &o.TextPrintWidth,
          &o.TextPrintHeight, &o.LabelOrientation, &o.LabelHeight2, &o.LabelWidth2,
          &o.TextPercWidth, &o.TextPercHeight}) {
        line += ' ' + Escaped(*text) + " |";
    }
    line += fmt::format(" empty {} {} |", o.EmptyTextWidthz, o.EmptyTextHeightz);
    for (const std::string& warning : o.Warnings) {
        line += ' ' + Escaped(warning) + " |";
    }
    std::cout << line << '\n';
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::string_view(argv[1]) == "--generate") {
        return Generate(std::stoull(argv[2]), std::stol(argv[3]));
    }
    std::string line;
    while (std::getline(std::cin, line)) {
        const std::vector<std::string> f = Fields(line);
        if (f.size() != 7 && f.size() != 10) {
            std::cout << "bad job: " << Escaped(line) << '\n';
            continue;
        }
        const ScanInputs in{f[0], f[1], f[2] == "mm", f[3], f[4], f[5], f[6] == "A4"};
        const ScanValues values =
            f.size() == 10 ? ScanValues{ValueField(f[7]), ValueField(f[8]), ValueField(f[9])}
                           : quorbit::ListValuesOf(in);
        Print(in, values);
    }
    return 0;
}
