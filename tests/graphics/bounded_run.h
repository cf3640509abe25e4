#pragma once
// A check that a run over a hostile file stayed within a bounded time and memory: the wall time since the
// guard was made, and the growth of the process's resident memory and of its peak (a scratch allocation
// freed again still raises the peak). The limits are far beyond what a sound run needs on a loaded
// machine; a run that loops or allocates without end passes them by far.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

namespace harness {

class TBoundedRun {
public:
    static constexpr double kMaxSeconds = 20.0;
    static constexpr long long kMaxGrowthBytes = 256LL * 1024 * 1024;

    explicit TBoundedRun(std::string what)
        : mWhat(std::move(what)), mStartBytes(ResidentBytes()), mStartPeak(PeakBytes()) {}

    void Check() const {
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - mStart).count();
        EXPECT_LT(seconds, kMaxSeconds) << mWhat;
        EXPECT_LT(ResidentBytes() - mStartBytes, kMaxGrowthBytes) << mWhat;
        EXPECT_LT(PeakBytes() - mStartPeak, kMaxGrowthBytes) << mWhat;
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
    std::chrono::steady_clock::time_point mStart = std::chrono::steady_clock::now();
    long long mStartBytes;
    long long mStartPeak;
};

} // namespace harness
