#pragma once
// A seeded stream of calculation jobs: both units and papers, every item of
// the three lists, entries of 1 to 4 characters (zero, not a number, long
// and huge ones among them) and, for one job in four, values beyond the
// window's lists. Only raw mt19937_64 draws are used, so every platform's
// build gives the same stream.

#include "calc/Catalog.h"
#include "calc/ScanCalculation.h"

#include <cstdint>
#include <optional>
#include <random>
#include <string>

namespace quorbit::testing_jobs {

struct Job {
    ScanInputs inputs;
    std::optional<ScanValues> values; // none: the lists' values
};

class RandomJobs {
  public:
    explicit RandomJobs(std::uint64_t seed) : rng_(seed) {}

    Job Next() {
        Job job;
        ScanInputs& in = job.inputs;
        in.TextWidthz = Entry();
        in.TextHeightz = Entry();
        in.OptionMm = Below(2) == 0;
        in.OptionA4 = Below(2) == 0;
        in.ListScannerRes = Item(kScannerResolutions);
        in.ListImageDepth = Item(kImageDepths);
        in.ListPrintRes = Below(8) == 0 ? in.ListScannerRes : Item(kPrintResolutions);
        if (Below(4) == 0) {
            ScanValues v;
            v.scannerRes = Maybe(Resolution(100000));
            v.bytesPerPixel = Maybe(static_cast<double>(1 + Below(64)) / 8); // 1 to 64 bits
            v.printRes = Maybe(Resolution(10000));
            job.values = v;
        }
        return job;
    }

  private:
    std::uint64_t Below(std::uint64_t n) { return rng_() % n; }

    template <typename List> std::string Item(const List& list) {
        if (Below(50) == 0) {
            return Below(2) == 0 ? "" : "7"; // no item of its list
        }
        return std::string(list[Below(list.size())]);
    }

    std::optional<double> Maybe(double value) {
        return Below(10) == 0 ? std::nullopt : std::optional(value);
    }

    // Whole dpi up to the limit, or a fraction of one.
    double Resolution(std::uint64_t limit) {
        const double whole = static_cast<double>(1 + Below(limit));
        return Below(4) == 0 ? whole / static_cast<double>(1 + Below(1000)) : whole;
    }

    std::string Entry() {
        switch (Below(40)) {
        case 0:
            return "";
        case 1:
            return std::string(1 + Below(400), '9'); // beyond the pixel or double range
        case 2:
            return "0." + std::string(Below(400), '0') + "1"; // tiny, down to below the range
        case 3:
            return std::string(1 + Below(12), '0') + "." + std::string(1 + Below(20), '7');
        default:
            break;
        }
        // 1 to 4 characters: mostly digits, some points, a few other bytes.
        static constexpr char kChars[] = "0123456789012345678901234567890123456789....:- x";
        std::string text(1 + Below(4), '0');
        for (char& c : text) {
            c = kChars[Below(sizeof kChars - 1)];
        }
        return text;
    }

    std::mt19937_64 rng_;
};

} // namespace quorbit::testing_jobs
