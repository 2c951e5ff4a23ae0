// SPDX-License-Identifier: MIT
// A width sweep of two windows whose bars hold actions: both sides stepped
// through every width and checked there (every action reachable exactly
// once), then timed in interleaved rounds and checked once more.
#pragma once

#include "benchtiming.h"

#include <QtCore/qcoreapplication.h>

#include <cstdio>
#include <vector>

namespace BenchSweep
{
// `Side` has a `window` member and `int faults() const` (the actions not
// reachable exactly once); `step(window, width)` resizes a window and lets
// it lay out. Exits through checkOrFail when a check fails.
template <typename Ours, typename Peer, typename Step>
std::vector<BenchTiming::Figures> run(Ours &ours, Peer &peer, const std::vector<int> &widths, int rounds, Step step)
{
    for (int width : widths) {
        step(ours.window, width);
        step(peer.window, width);
        const int a = ours.faults();
        const int b = peer.faults();
        if (a != 0 || b != 0) {
            std::fprintf(stderr, "at %d px: %d of our actions, %d of the peer's not reachable exactly once\n", width,
                         a, b);
            BenchTiming::checkOrFail(false, "every action reachable exactly once on both sides");
        }
    }
    const std::vector<BenchTiming::Figures> figures = BenchTiming::interleave(
        rounds, {[&] {
                     for (int width : widths)
                         step(ours.window, width);
                 },
                 [&] {
                     for (int width : widths)
                         step(peer.window, width);
                 }});
    QCoreApplication::processEvents();
    BenchTiming::checkOrFail(ours.faults() == 0 && peer.faults() == 0, "every action reachable after the rounds");
    return figures;
}
} // namespace BenchSweep
