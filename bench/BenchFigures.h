// What every benchmark prints: its figures, one a line, as
//   figure <name> <value> <unit>
// and the clocks they are read from.
//
// The machines the benchmarks run on are shared and their load swings, so a
// wall time alone says little: each timed figure has a processor-time
// companion (<name>_cpu_<unit>) and, where the same run measures a baseline,
// a ratio to it (<name>_ratio, unit "x").
//
// Processor time is this program's own (user and system, all its threads).
// A database server works in a process of its own, so on PostgreSQL the
// server's share of the work is not in it: there the processor time says
// what the program spent, the wall time what the user waited.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

namespace vrk::bench {

// Processor time this process has used so far, in seconds.
inline double processorSeconds()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
}

// One reading of a stopwatch: wall and processor time since its start.
struct Lap
{
    double wallS = 0;
    double cpuS = 0;

    double wallMs() const { return wallS * 1e3; }
    double cpuMs() const { return cpuS * 1e3; }
    double wallUs() const { return wallS * 1e6; }
    double cpuUs() const { return cpuS * 1e6; }
};

// Wall and processor time together.  The processor clock is read outside
// the wall clock on both ends (first at the start, last at a reading), so
// its own cost never lands in the wall time a figure had before.
class Stopwatch
{
public:
    Stopwatch() { restart(); }

    void restart()
    {
        m_cpu = processorSeconds();
        m_wall = std::chrono::steady_clock::now();
    }

    Lap lap() const
    {
        const auto wall = std::chrono::steady_clock::now();
        const double cpu = processorSeconds();
        return {std::chrono::duration<double>(wall - m_wall).count(), cpu - m_cpu};
    }

private:
    std::chrono::steady_clock::time_point m_wall;
    double m_cpu = 0;
};

// A best of runs: the best wall time and, apart, the best processor time;
// the load of a shared machine only ever adds to a run, so the best run is
// the nearest to the work's own cost.  It starts as noRun(), and keepBest
// folds each run into it.
inline Lap noRun() { return {1e18, 1e18}; }
inline void keepBest(Lap& b, const Lap& l)
{
    b.wallS = std::min(b.wallS, l.wallS);
    b.cpuS = std::min(b.cpuS, l.cpuS);
}

// The best of `runs` runs of `timed`, which returns the Lap of one run.
template <typename Timed>
Lap best(int runs, Timed timed)
{
    Lap b = noRun();
    for (int i = 0; i < runs; ++i)
        keepBest(b, timed());
    return b;
}

// Prints "figure <name> <value> <unit>" with the given number of decimals.
inline void figure(const std::string& name, double value, const char* unit, int decimals = 2)
{
    std::printf("figure %s %.*f %s\n", name.c_str(), decimals, value, unit);
}

// A figure against the baseline the same run measured: value / baseline,
// unit "x"; 0 when the baseline came out as nothing.
inline void ratio(const std::string& name, double value, double baseline, int decimals = 2)
{
    figure(name, baseline > 0 ? value / baseline : 0.0, "x", decimals);
}

// The median of a run's timings (the upper middle one of an even count); 0
// without any.
inline double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::nth_element(v.begin(), v.begin() + std::ptrdiff_t(v.size() / 2), v.end());
    return v[v.size() / 2];
}

// Repeated timings of one kind of work, in milliseconds, wall and processor.
struct Runs
{
    std::vector<double> wallMs, cpuMs;

    void add(const Lap& l)
    {
        wallMs.push_back(l.wallMs());
        cpuMs.push_back(l.cpuMs());
    }
};

// A repeated piece of work against the baseline the same run repeated, both
// by their medians: <name>_ms, <name>_cpu_ms, <name>_baseline_ms,
// <name>_baseline_cpu_ms and the ratios <name> and <name>_cpu, each name
// followed by `suffix` (the database's, "_pg").
inline void medianAgainstBaseline(const std::string& name, const std::string& suffix, const Runs& timed,
                                  const Runs& baseline, int decimals = 3)
{
    const double wall = median(timed.wallMs), cpu = median(timed.cpuMs);
    const double baseWall = median(baseline.wallMs), baseCpu = median(baseline.cpuMs);
    figure(name + "_ms" + suffix, wall, "ms", decimals);
    figure(name + "_cpu_ms" + suffix, cpu, "ms", decimals);
    figure(name + "_baseline_ms" + suffix, baseWall, "ms", decimals);
    figure(name + "_baseline_cpu_ms" + suffix, baseCpu, "ms", decimals);
    ratio(name + suffix, wall, baseWall);
    ratio(name + "_cpu" + suffix, cpu, baseCpu);
}

} // namespace vrk::bench
