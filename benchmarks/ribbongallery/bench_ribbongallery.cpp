// SPDX-License-Identifier: MIT
// A gallery of 5,000 items beside a QListView in icon mode holding the same
// items (same captions and icons, both showing the captions under the
// pictures in cells of 64 x (48 + a caption line), a 660 x 300 viewport, no
// scroll bars). Measured, rounds taking turns:
// - a full layout: RibbonGallery::updateLayout beside QListView::doItemsLayout
//   (with its pending geometry update), then the same again with a repaint
//   of the viewport;
// - a scroll step: one row down and a repaint of the viewport, on
//   both sides the same offsets.
// - hiding 8,000 items one by one (all but every hundredth) and laying out,
//   beside QListView::setRowHidden on the same rows and its delayed layout;
//   the items are shown again between rounds, untimed.
// After every layout, scroll step and hiding sweep the sets of items meeting
// the viewport are compared; a difference fails the run.

#include <commonstyle.h>
#include <ribbongallery.h>
#include <ribbongallery_p.h>

#include <benchimage.h>
#include <benchtiming.h>

#include <QtGui/qstandarditemmodel.h>
#include <QtWidgets/qapplication.h>
#include <QtWidgets/qlistview.h>
#include <QtWidgets/qscrollbar.h>

#include <cstdio>
#include <set>
#include <vector>

namespace
{
using BenchTiming::checkOrFail;
using BenchTiming::Figures;

constexpr int ItemCount = 5000;
constexpr int Rounds = 41;
const QSize Picture(64, 48);
// Not a multiple of the cell width: QListView wraps a row whose last cell
// ends exactly on the right edge, the gallery does not.
const QSize Port(660, 300);

std::set<int> visibleOurs(RibbonGallery &gallery)
{
    std::set<int> result;
    const QRect port = gallery.viewport()->rect();
    for (int i = 0; i < gallery.itemCount(); ++i) {
        if (gallery.getDrawItemRect(i).intersects(port))
            result.insert(i);
    }
    return result;
}

std::set<int> visiblePeer(QListView &view)
{
    std::set<int> result;
    const QRect port = view.viewport()->rect();
    QAbstractItemModel *model = view.model();
    for (int i = 0; i < model->rowCount(); ++i) {
        if (view.visualRect(model->index(i, 0)).intersects(port))
            result.insert(i);
    }
    return result;
}

void printRow(const char *name, const Figures &ours, const Figures &peer)
{
    std::printf("%-34s %9.3f %9.3f   %9.3f %9.3f   %6.2f %6.2f\n", name, ours.min(), ours.median(), peer.min(),
                peer.median(), ours.min() / peer.min(), ours.median() / peer.median());
}
} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setStyle(new CommonStyle(QStringLiteral("Fusion")));

    std::vector<QIcon> icons;
    for (int i = 0; i < 16; ++i)
        icons.push_back(BenchImage::swatchIcon(i));

    RibbonGalleryGroup group;
    group.setSize(Picture);
    QStandardItemModel model;
    for (int i = 0; i < ItemCount; ++i) {
        const QString caption = QStringLiteral("Style %1").arg(i);
        group.addItem(caption, icons[i % icons.size()]);
        model.appendRow(new QStandardItem(icons[i % icons.size()], caption));
    }

    RibbonGallery gallery;
    gallery.setScrollAnimated(false);
    gallery.setScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    gallery.setGalleryGroup(&group);
    gallery.setLabelsVisible(true);
    gallery.resize(Port);
    gallery.show();
    const QSize Cell = gallery.itemSizeHint();

    QListView view;
    view.setViewMode(QListView::IconMode);
    view.setMovement(QListView::Static);
    view.setFlow(QListView::LeftToRight);
    view.setWrapping(true);
    view.setResizeMode(QListView::Adjust);
    view.setUniformItemSizes(true);
    view.setGridSize(Cell);
    view.setSpacing(0);
    view.setIconSize(QSize(32, 32));
    view.setFrameShape(QFrame::NoFrame);
    view.setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view.setModel(&model);
    view.resize(Port);
    view.show();
    QApplication::processEvents();

    checkOrFail(gallery.viewport()->size() == view.viewport()->size(), "same viewport size");
    RibbonGalleryPrivate *gd = RibbonGalleryPrivate::get(&gallery);
    QScrollBar *peerBar = view.verticalScrollBar();

    auto compare = [&](const char *what) {
        const std::set<int> ours = visibleOurs(gallery);
        const std::set<int> peer = visiblePeer(view);
        if (ours != peer) {
            std::fprintf(stderr, "ours %zu items from %d, peer %zu from %d\n", ours.size(),
                         ours.empty() ? -1 : *ours.begin(), peer.size(), peer.empty() ? -1 : *peer.begin());
        }
        checkOrFail(!ours.empty() && ours == peer, what);
    };

    // Layout, from the top.
    auto layoutOurs = [&] { gallery.updateLayout(); };
    auto layoutPeer = [&] {
        view.doItemsLayout();
        QApplication::sendPostedEvents(&view, QEvent::LayoutRequest);
    };
    auto paintOurs = [&] {
        gallery.updateLayout();
        gallery.viewport()->repaint();
    };
    auto paintPeer = [&] {
        view.doItemsLayout();
        QApplication::sendPostedEvents(&view, QEvent::LayoutRequest);
        view.viewport()->repaint();
    };
    layoutOurs();
    layoutPeer();
    compare("same visible items after the layout");
    const std::vector<Figures> layout = BenchTiming::interleave(Rounds, { layoutOurs, layoutPeer });
    compare("same visible items after the layout rounds");
    const std::vector<Figures> layoutPaint = BenchTiming::interleave(Rounds, { paintOurs, paintPeer });
    compare("same visible items after the painted layouts");
    checkOrFail(gd->m_contentHeight == peerBar->maximum() + Port.height(), "same content height");

    // Scroll steps: one row down each round, then back to the top.
    Figures stepOurs;
    Figures stepPeer;
    int offset = 0;
    for (int round = 0; round < Rounds * 5; ++round) {
        offset += Cell.height();
        if (offset > peerBar->maximum())
            offset = 0;
        auto ours = [&] {
            gd->setScrollPos(offset);
            gallery.viewport()->repaint();
        };
        auto peer = [&] {
            peerBar->setValue(offset);
            view.viewport()->repaint();
        };
        if (round % 2) {
            stepPeer.ms.push_back(BenchTiming::timeMs(peer));
            stepOurs.ms.push_back(BenchTiming::timeMs(ours));
        } else {
            stepOurs.ms.push_back(BenchTiming::timeMs(ours));
            stepPeer.ms.push_back(BenchTiming::timeMs(peer));
        }
        checkOrFail(gallery.verticalScrollBar()->value() == peerBar->value(), "same scroll offset");
        compare("same visible items after a scroll step");
    }

    // Hiding one by one: a run of item changes is laid out once.
    constexpr int HideCount = 8000;
    constexpr int HideRounds = 7;
    RibbonGalleryGroup hideGroup;
    hideGroup.setSize(Picture);
    QStandardItemModel hideModel;
    for (int i = 0; i < HideCount; ++i) {
        const QString caption = QStringLiteral("Style %1").arg(i);
        hideGroup.addItem(caption, icons[i % icons.size()]);
        hideModel.appendRow(new QStandardItem(icons[i % icons.size()], caption));
    }
    gallery.setGalleryGroup(&hideGroup);
    view.setModel(&hideModel);
    gd->setScrollPos(0);
    peerBar->setValue(0);
    QApplication::processEvents();
    auto hidden = [](int i) { return i % 100 != 0; };
    Figures hideOurs;
    Figures hidePeer;
    for (int round = 0; round < HideRounds; ++round) {
        for (int i = 0; i < HideCount; ++i) {
            hideGroup.item(i)->setVisible(true);
            view.setRowHidden(i, false);
        }
        gallery.updateLayout();
        view.doItemsLayout();
        QApplication::processEvents();
        auto ours = [&] {
            for (int i = 0; i < HideCount; ++i) {
                if (hidden(i))
                    hideGroup.item(i)->setVisible(false);
            }
            (void)gallery.getDrawItemRect(0);
            gallery.viewport()->repaint();
        };
        auto peer = [&] {
            for (int i = 0; i < HideCount; ++i) {
                if (hidden(i))
                    view.setRowHidden(i, true);
            }
            // Reading a geometry runs the view's delayed layout, as on our side.
            (void)view.visualRect(hideModel.index(0, 0));
            view.viewport()->repaint();
        };
        if (round % 2) {
            hidePeer.ms.push_back(BenchTiming::timeMs(peer));
            hideOurs.ms.push_back(BenchTiming::timeMs(ours));
        } else {
            hideOurs.ms.push_back(BenchTiming::timeMs(ours));
            hidePeer.ms.push_back(BenchTiming::timeMs(peer));
        }
        compare("same visible items after hiding");
    }

    std::printf("items: %d, cells %dx%d, viewport %dx%d, rounds: %d; times in ms\n", ItemCount, Cell.width(),
                Cell.height(), Port.width(), Port.height(), Rounds);
    std::printf("%-34s %9s %9s   %9s %9s   %13s\n", "", "ours min", "median", "peer min", "median", "ratio min med");
    printRow("full layout", layout[0], layout[1]);
    printRow("full layout and repaint", layoutPaint[0], layoutPaint[1]);
    printRow("scroll step (one row) and repaint", stepOurs, stepPeer);
    printRow("hide 7,920 of 8,000 one by one", hideOurs, hidePeer);
    return 0;
}
