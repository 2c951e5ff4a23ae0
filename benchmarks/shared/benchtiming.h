// SPDX-License-Identifier: MIT
// Round timings shared by the benchmark programs: the sides take turns round
// by round so that a slower or faster spell of the machine falls on all of
// them, and a side's rounds are summed up as their min and median.
#pragma once

#include <QtCore/qelapsedtimer.h>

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
