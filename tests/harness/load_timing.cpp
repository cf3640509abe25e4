/*
 * Times loads by this thread's processor clock, keeps the fewest seconds each load took across
 * rounds, and judges growth between two sizes against kMostGrowth, printing every check through
 * ReportCost.
 */
#include "harness/load_timing.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

namespace harness {

double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

std::vector<double> FastestLoadSeconds(const std::vector<std::function<void()>>& loads, int rounds) {
    // Each entry starts at 1e9 so the first round's time replaces it; with rounds of 0 or less
    // every entry stays 1e9.
    std::vector<double> seconds(loads.size(), 1e9);
    for (int round = 0; round < rounds; ++round) {
        for (size_t i = 0; i < loads.size(); ++i) {
            const double start = ThreadSeconds();
            loads[i]();
            seconds[i] = std::min(seconds[i], ThreadSeconds() - start);
        }
    }
    return seconds;
}

bool GrowthFits(double small, double large) {
    // The bound as a factor over the smaller load, its millisecond of slack included.
    ReportCost("growth of a load a hundredfold larger", large / (small + 0.001 / kMostGrowth), kMostGrowth, "x");
    return large <= kMostGrowth * small + 0.001;
}

void ReportCost(const std::string& what, double value, double bound, const char* unit) {
    std::printf("cost check: %s %.4g %s of %.4g\n", what.c_str(), value, unit, bound);
    std::fflush(stdout);
}

} // namespace harness
