// SPDX-License-Identifier: MIT
// Round timings shared by the benchmark programs: the sides take turns round
// by round so that a slower or faster spell of the machine falls on all of
// them, and a side's rounds are summed up as their min and median.
#pragma once

#include <QtCore/qelapsedtimer.h>
#include <QtCore/qglobal.h>

#ifdef Q_OS_LINUX
#include <sched.h>
#endif

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

namespace BenchTiming
{
inline double minimum(const std::vector<double> &values)
{
    return *std::min_element(values.begin(), values.end());
}

inline double maximum(const std::vector<double> &values)
{
    return *std::max_element(values.begin(), values.end());
}

// The middle value; of an even count, the mean of the two middle ones.
inline double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

// The rounds of one side, in whatever unit the program measures.
struct Figures
{
    std::vector<double> ms;
    double min() const { return minimum(ms); }
    double median() const { return BenchTiming::median(ms); }
};

// Milliseconds one call of `work` takes.
template <typename Work>
double timeMs(Work &&work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return double(timer.nsecsElapsed()) / 1e6;
}

// Every side once a round, in turn. With `alternateFirst` the order is
// turned round every other round, so that no side always goes first.
inline std::vector<Figures> interleave(int rounds, const std::vector<std::function<void()>> &sides,
                                       bool alternateFirst = true)
{
    std::vector<Figures> figures(sides.size());
    for (int round = 0; round < rounds; ++round) {
        const bool reversed = alternateFirst && (round % 2);
        for (size_t k = 0; k < sides.size(); ++k) {
            const size_t side = reversed ? sides.size() - 1 - k : k;
            figures[side].ms.push_back(timeMs(sides[side]));
        }
    }
    return figures;
}

// Keeps the thread `tid` (0: the calling one) on processor `cpu`. The
// processors of a virtual machine need not run alike: each shares the host's
// cores with other work, so one may run at half the speed of another for
// seconds at a time. A thread moved between them in the middle of a run, or
// two sides timed on different ones, compare the processors as much as the
// code; on one processor, a slow spell falls on every side alike. False
// where the system refuses (the run then goes on unpinned).
inline bool pinThread(qint64 tid, int cpu)
{
#ifdef Q_OS_LINUX
    if (cpu < 0 || cpu >= CPU_SETSIZE)
        return false;
    cpu_set_t set;
    CPU_ZERO(&set);
    CPU_SET(cpu, &set);
    return sched_setaffinity(pid_t(tid), sizeof set, &set) == 0;
#else
    Q_UNUSED(tid);
    Q_UNUSED(cpu);
    return false;
#endif
}

// Keeps the calling thread on the processor it runs on now (any the
// system gives it, none named here); that processor, or -1 when it could
// not be kept there. Prints which, so that a run's figures say it.
inline int pinToCurrentProcessor()
{
#ifdef Q_OS_LINUX
    const int cpu = sched_getcpu();
    if (cpu >= 0 && pinThread(0, cpu)) {
        std::printf("timed on processor %d\n", cpu);
        return cpu;
    }
#endif
    std::printf("timed on whichever processor the system picks\n");
    return -1;
}

// Both sides must have produced the same result; a benchmark that measured
// different work is worth nothing.
inline void checkOrFail(bool ok, const char *what)
{
    if (!ok) {
        std::fprintf(stderr, "check failed: %s\n", what);
        std::exit(1);
    }
}
} // namespace BenchTiming
