#pragma once
// What the frame benchmarks share: wall and processor time, percentiles, memory, and the machine, build
// and commit a run measured. VERDANEL_BUILD_TYPE and VERDANEL_SOURCE_DIR come from the build.

#include <sched.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace bench {

using TSteady = std::chrono::steady_clock;

inline double MillisecondsSince(TSteady::time_point start) {
    return std::chrono::duration<double, std::milli>(TSteady::now() - start).count();
}

// The value below which the given share of the samples lie (nearest rank).
inline double Percentile(std::vector<double> values, double share) {
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    const size_t rank = static_cast<size_t>(std::ceil(share * static_cast<double>(values.size())));
    return values[std::clamp<size_t>(rank, 1, values.size()) - 1];
}

// User and system time of the whole process, in seconds.
inline double ProcessCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

inline std::string FirstLineOf(const std::string& command) {
    std::string line;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[256];
        if (std::fgets(buffer, sizeof(buffer), pipe) != nullptr) {
            line = buffer;
        }
        pclose(pipe);
    }
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) {
        line.pop_back();
    }
    return line;
}

inline std::string CpuModel() {
    std::ifstream info("/proc/cpuinfo");
    for (std::string line; std::getline(info, line);) {
        if (line.rfind("model name", 0) == 0 && line.find(':') != std::string::npos) {
            return line.substr(line.find(':') + 2);
        }
    }
    return "unknown";
}

inline int UsableCores() {
    cpu_set_t set;
    return sched_getaffinity(0, sizeof(set), &set) == 0 ? CPU_COUNT(&set) : 0;
}

// The machine's load over the last minute, as /proc/loadavg gives it.
inline std::string LoadAverage() {
    const std::string line = FirstLineOf("cat /proc/loadavg 2>/dev/null");
    return line.substr(0, line.find(' '));
}

inline std::string BuildType() {
    std::string type = VERDANEL_BUILD_TYPE;
    if (type.empty()) {
        type = "none";
    }
#if defined(__SANITIZE_ADDRESS__)
    type += ", AddressSanitizer";
#endif
    return type;
}

inline std::string Commit() {
    const std::string git = "git -C '" + std::string(VERDANEL_SOURCE_DIR) + "' ";
    std::string commit = FirstLineOf(git + "rev-parse --short HEAD 2>/dev/null");
    if (commit.empty()) {
        return "unknown";
    }
    if (!FirstLineOf(git + "status --porcelain --untracked-files=no 2>/dev/null").empty()) {
        commit += " with uncommitted changes";
    }
    return commit;
}

// The process's peak resident memory so far (VmHWM), in MB; 0 when it cannot be read.
inline double HighWaterMegabytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmHWM:", 0) == 0) {
            return std::atof(line.c_str() + 6) / 1024.0;
        }
    }
    return 0;
}

} // namespace bench
