// SPDX-License-Identifier: MIT
// Times a design document of N objects (10 artboards, each holding a group of
// N / 10 rectangles) being built, searched by name (1,000 names, depth first)
// and deleted with its root, beside a QObject tree of the same shape built
// with parents, searched with findChild and deleted with its root. Sizes
// 25,000 and 100,000: times that grow four-fold with the size are linear.
// Both sides must find the same names.

#include <stylebasicshapes.h>
#include <styleobjecttree.h>
#include <styleshapecontainer.h>

#include <benchtiming.h>

#include <QtCore/qobject.h>
#include <QtGui/qguiapplication.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace
{

using BenchTiming::Figures;
constexpr int Boards = 10;
constexpr int Lookups = 1000;

// Board and index together make each name unique in the tree, so a search can match just one
// rectangle.
QString rectName(int board, int i)
{
    return QStringLiteral("r%1_%2").arg(board).arg(i);
}

// One entry per run is appended to each of the three, in milliseconds; a fresh pair is made for
// each tree size so that sizes don't mix.
struct Times
{
    Figures build, find, remove;
};

} // namespace

int main(int argc, char **argv)
{
    // Has to come before the QGuiApplication, which picks its platform plugin while being
    // constructed. A platform already set in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const int runs = argc > 1 ? std::atoi(argv[1]) : 3;
    BenchTiming::pinToCurrentProcessor();

    std::printf("%-8s %-8s %11s %9s %11s %9s %9s %7s\n", "objects", "step", "ours min", "median", "Qt min",
                "median", "ratio min", "median");
    for (const int total : { 25000, 100000 }) {
        // Counts rectangles only: 2,500 or 10,000 in each group, with the boards, groups and their
        // parents on top of the total.
        const int perBoard = total / Boards;
        QStringList names;
        // Spreads the lookups over all boards and across each group, not in building order. With
        // 2,500 per board, k = 1 gives r7_419 and k = 2 gives r4_838. As 7919 shares no factor
        // with either group size and there are fewer lookups than rectangles in a group, no name
        // repeats, and every index is one that was built.
        for (int k = 0; k < Lookups; ++k)
            names.append(rectName((k * 7) % Boards, (k * 7919) % perBoard));
        Times ours, peer;
        int oursFound = 0, peerFound = 0;
        for (int run = 0; run < runs; ++run) {
            const bool peerFirst = run % 2;
            for (int side = 0; side < 2; ++side) {
                // Swaps the order on every other run: run 0 times the design tree first, run 1 the
                // QObject tree first, so neither side always gets the second place.
                if ((side == 0) != peerFirst) {
                    // Constructed outside the timed steps, and destroyed at the end of this block,
                    // after the timed deletion of its root.
                    kx::StyleObjectTree tree;
                    kx::StyleObject *root = nullptr;
                    ours.build.ms.push_back(BenchTiming::timeMs([&] {
                        root = tree.getRoot();
                        kx::StyleObject *boards = tree.createObject(QUuid(), QUuid(), kx::StyleObjectID::ArtboardsType,
                                                                    kx::StyleObjectID(root), -1);
                        // Each level is created under the identifier of the one above: root,
                        // artboards, artboard, group, rectangles. The QObject side repeats these
                        // levels one for one, so both searches go through equally deep trees. Only
                        // the rectangles are given names, and composing the name is part of the
                        // build time on both sides.
                        for (int b = 0; b < Boards; ++b) {
                            kx::StyleObject *board = tree.createObject(
                                QUuid(), QUuid(), kx::StyleObjectID::ArtboardType, kx::StyleObjectID(boards), -1);
                            kx::StyleObject *group = tree.createObject(QUuid(), QUuid(), kx::StyleObjectID::GroupType,
                                                                       kx::StyleObjectID(board), -1);
                            for (int i = 0; i < perBoard; ++i)
                                tree.createObject(QUuid(), QUuid(), kx::StyleObjectID::RectType,
                                                  kx::StyleObjectID(group), -1)
                                    ->setName(rectName(b, i));
                        }
                    }));
                    ours.find.ms.push_back(BenchTiming::timeMs([&] {
                        // Reset in every run, so the check after the loop sees the count of the
                        // last run and not a sum over the runs.
                        oursFound = 0;
                        for (const QString &n : names)
                            oursFound += root->findChild(n) != nullptr ? 1 : 0;
                    }));
                    ours.remove.ms.push_back(BenchTiming::timeMs([&] { tree.deleteObject(root); }));
                } else {
                    QObject *root = nullptr;
                    peer.build.ms.push_back(BenchTiming::timeMs([&] {
                        root = new QObject;
                        QObject *boards = new QObject(root);
                        for (int b = 0; b < Boards; ++b) {
                            QObject *board = new QObject(boards);
                            QObject *group = new QObject(board);
                            for (int i = 0; i < perBoard; ++i)
                                (new QObject(group))->setObjectName(rectName(b, i));
                        }
                    }));
                    peer.find.ms.push_back(BenchTiming::timeMs([&] {
                        peerFound = 0;
                        for (const QString &n : names)
                            peerFound += root->findChild<QObject *>(n) != nullptr ? 1 : 0;
                    }));
                    // Deleting the root deletes its descendants through QObject ownership, so this
                    // step both measures the removal and frees the whole tree before the next run.
                    peer.remove.ms.push_back(BenchTiming::timeMs([&] { delete root; }));
                }
            }
        }
        // Checked for each size before its rows are printed; the names are distinct and all were
        // built, so anything below 1,000 means a search missed an object.
        BenchTiming::checkOrFail(oursFound == Lookups && peerFound == Lookups, "not every name found");
        // Holds references into ours and peer, which live until the end of this size's iteration,
        // so no figures are copied. The ratios printed from it are ours over Qt: below 1 the
        // design tree is faster.
        const struct
        {
            const char *name;
            const Figures &o;
            const Figures &p;
        } rows[] = { { "build", ours.build, peer.build },
                     { "find", ours.find, peer.find },
                     { "delete", ours.remove, peer.remove } };
        for (const auto &row : rows)
            std::printf("%-8d %-8s %8.1f ms %6.1f ms %8.1f ms %6.1f ms %9.2f %7.2f\n", total, row.name, row.o.min(),
                        row.o.median(), row.p.min(), row.p.median(), row.o.min() / row.p.min(),
                        row.o.median() / row.p.median());
    }
    return 0;
}
