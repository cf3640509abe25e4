#pragma once
// A check that a run over a hostile file stayed within a bounded time and memory: the processor time this
// thread spent since the guard was made (a machine busy with other work does not add to it), and the growth
// of the process's resident memory and of its peak (a scratch allocation freed again still raises the
// peak). The limits are far beyond what a sound run needs; a run that loops or allocates without end
// passes them by far.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

#include "harness/load_timing.h"

namespace harness {

class TBoundedRun {
public:
    static constexpr double kMaxSeconds = 20.0;
    // The font reader's copies of nested definitions reach 223 MB before it refuses the lists, the most any
    // case grows (the same on a busy machine: memory is not timing); an allocation sized by a file's number
    // without a bound takes gigabytes.
    static constexpr long long kMaxGrowthBytes = 512LL * 1024 * 1024;

    explicit TBoundedRun(std::string what)
        : mWhat(std::move(what)), mStartBytes(ResidentBytes()), mStartPeak(PeakBytes()) {}

    void Check() const {
        const double seconds = ThreadSeconds() - mStart;
        const long long resident = ResidentBytes() - mStartBytes;
        const long long peak = PeakBytes() - mStartPeak;
        ReportCost("bounded run, processor", seconds, kMaxSeconds, "s");
        ReportCost("bounded run, resident growth", static_cast<double>(resident >> 20), kMaxGrowthBytes >> 20, "MB");
        ReportCost("bounded run, peak growth", static_cast<double>(peak >> 20), kMaxGrowthBytes >> 20, "MB");
        EXPECT_LT(seconds, kMaxSeconds) << mWhat << ": processor seconds";
        EXPECT_LT(resident, kMaxGrowthBytes) << mWhat;
        EXPECT_LT(peak, kMaxGrowthBytes) << mWhat;
    }

    // The resident set of the process, from /proc/self/statm.
    static long long ResidentBytes() {
        long long pages = 0, resident = 0;
        if (FILE* file = std::fopen("/proc/self/statm", "r")) {
            if (std::fscanf(file, "%lld %lld", &pages, &resident) != 2) {
                resident = 0;
            }
            std::fclose(file);
        }
        return resident * sysconf(_SC_PAGESIZE);
    }

    // The highest resident set the process has had.
    static long long PeakBytes() {
        rusage usage{};
        return getrusage(RUSAGE_SELF, &usage) == 0 ? static_cast<long long>(usage.ru_maxrss) * 1024 : 0;
    }

private:
    std::string mWhat;
    double mStart = ThreadSeconds();
    long long mStartBytes;
    long long mStartPeak;
};

} // namespace harness
