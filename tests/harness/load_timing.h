#pragma once
// Timing loads of data files of different sizes, for the tests that check how loading grows with a file.

#include <functional>
#include <string>
#include <vector>

namespace harness {

// Processor seconds this thread has used so far. A load timed by it leaves out the time the machine gives
// to other processes, so a full parallel suite does not make a slow load of a good reader.
double ThreadSeconds();

// The fewest processor seconds of this thread each load took over a few rounds. A round runs every load once
// in turn: a pause of the machine falls on one load, and a slow stretch on every load alike.
std::vector<double> FastestLoadSeconds(const std::vector<std::function<void()>>& loads, int rounds = 3);

// Growth is judged between two sizes a hundredfold apart: a linear reader costs a hundred times as much,
// one of n log n about 170 times, a quadratic one 10,000 times. The bound lies between, where no busy
// machine takes a good reader and no quadratic reader gets through: the font's kerning pairs already cost
// about 300 times on a quiet machine, and a busy one's cache misses weigh most on the larger load.
constexpr int kGrowthStep = 100;
constexpr double kMostGrowth = 1000.0;

// Whether the larger load's fewest seconds stay within the bound of the smaller's, with a millisecond of
// slack for the smaller, where the clock and a stray pause weigh most.
bool GrowthFits(double small, double large);

// One line "cost check: WHAT VALUE UNIT of BOUND" on the test's output, for every measured check of cost or
// time, passed or not: the worst value a check reaches on a loaded machine is read from the suite's log.
void ReportCost(const std::string& what, double value, double bound, const char* unit);

} // namespace harness
