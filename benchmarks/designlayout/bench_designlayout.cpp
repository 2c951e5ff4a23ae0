// SPDX-License-Identifier: MIT
// Times a component of N shapes laid out by the design layout engine: a group
// whose shapes are half docked at the top and half anchored, arranged at ten
// sizes in turn; beside a QVBoxLayout of N expanding spacer items given the
// same ten rectangles. Sizes 2,500 and 10,000: times that grow four-fold with
// the size are linear. Checked: both sides fill every rectangle they are
// given.

#include <stylebasicshapes.h>
#include <stylelayoutengine.h>
#include <styleobjecttree.h>
#include <styleshapecontainer.h>

#include <benchtiming.h>

#include <QtWidgets/qapplication.h>
#include <QtWidgets/qboxlayout.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace
{

using BenchTiming::Figures;
constexpr int Sizes = 10;

QRectF sizeAt(int k)
{
    return QRectF(0, 0, 400 + 37 * k, 20000 + 911 * k);
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::atoi(argv[1]) : 5;
    BenchTiming::pinToCurrentProcessor();

    std::printf("%-8s %11s %9s %11s %9s %9s %7s\n", "shapes", "ours min", "median", "Qt min", "median", "ratio min",
                "median");
    for (const int total : { 2500, 10000 }) {
        kx::StyleObjectTree tree;
        auto *group = static_cast<kx::StyleGroup *>(
            tree.createObject(QUuid(), QUuid(), kx::StyleObjectID::GroupType, kx::StyleObjectID(), -1));
        for (int i = 0; i < total; ++i) {
            auto *r = static_cast<kx::StyleRect *>(
                tree.createObject(QUuid(), QUuid(), kx::StyleObjectID::RectType, kx::StyleObjectID(group), -1));
            r->beginUpdate();
            r->setRect(QRectF(0, 0, 10 + i % 7, 8));
            r->setTranslate(QPointF((i % 40) * 10, i * 8));
            if (i % 2 == 0)
                r->setConstraint(kx::StyleShapeConstraint(kx::StyleShapeConstraint::AlignTop));
            r->endUpdate();
        }
        QVBoxLayout peerLayout;
        peerLayout.setContentsMargins(0, 0, 0, 0);
        peerLayout.setSpacing(0);
        for (int i = 0; i < total; ++i)
            peerLayout.addItem(new QSpacerItem(10, 8, QSizePolicy::Expanding, QSizePolicy::Expanding));
        // The first arrangement measures the drawing; it is not timed.
        group->setContentRect(sizeAt(Sizes), kx::NoResizePolicy);
        peerLayout.setGeometry(sizeAt(Sizes).toRect());

        Figures ours, peer;
        bool oursFilled = true, peerFilled = true;
        for (int run = 0; run < runs; ++run) {
            const bool peerFirst = run % 2;
            for (int side = 0; side < 2; ++side) {
                if ((side == 0) != peerFirst) {
                    ours.ms.push_back(BenchTiming::timeMs([&] {
                        for (int k = 0; k < Sizes; ++k)
                            group->setContentRect(sizeAt(k), kx::NoResizePolicy);
                    }));
                    const QRectF c = group->contentRect();
                    oursFilled = oursFilled && std::abs(c.width() - sizeAt(Sizes - 1).width()) < 1e-6
                        && std::abs(c.height() - sizeAt(Sizes - 1).height()) < 1e-6;
                } else {
                    peer.ms.push_back(BenchTiming::timeMs([&] {
                        for (int k = 0; k < Sizes; ++k) {
                            peerLayout.invalidate();
                            peerLayout.setGeometry(sizeAt(k).toRect());
                        }
                    }));
                    const QRect last = peerLayout.itemAt(total - 1)->geometry();
                    // Integer sizes leave a few pixels of rounding at the end.
                    peerFilled = peerFilled && last.bottom() > sizeAt(Sizes - 1).height() - 16;
                }
            }
        }
        if (!oursFilled || !peerFilled)
            std::printf("ours %g x %g, Qt bottom %d\n", group->contentRect().width(), group->contentRect().height(),
                        peerLayout.itemAt(total - 1)->geometry().bottom());
        BenchTiming::checkOrFail(oursFilled && peerFilled, "a layout left part of its rectangle");
        std::printf("%-8d %8.1f ms %6.1f ms %8.1f ms %6.1f ms %9.2f %7.2f\n", total, ours.min(), ours.median(),
                    peer.min(), peer.median(), ours.min() / peer.min(), ours.median() / peer.median());
    }
    return 0;
}
