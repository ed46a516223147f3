#pragma once
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <vector>

namespace pm::bench {

// Wall time, and the processor time of the whole process (the embedded engine runs in it), which
// the disk and the other work of a shared machine disturb less.
struct Timing {
    double wallMs = 0;
    double cpuMs = 0;
};

inline double CpuMs() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

template <class Work> Timing Measure(Work work) {
    const auto start = std::chrono::steady_clock::now();
    const double cpu = CpuMs();
    work();
    return {std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count(), CpuMs() - cpu};
}

// The process's resident high-water mark in MB since it started.
inline double PeakResidentMb() {
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    return static_cast<double>(uso.ru_maxrss) / 1024.0;
}

// The median of the rounds' values (the mean of the middle two of an even count; 0 of none).
inline double Mediana(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

}  // namespace pm::bench
