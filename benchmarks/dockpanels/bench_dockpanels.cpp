// SPDX-License-Identifier: MIT
// Docks 200 panels at the four edges of a shown window in turn (left, right,
// top, bottom, left, ...), then moves every panel once to the next edge, and
// lets the window lay itself out. The same arrangement is built from
// QDockWidgets in a QMainWindow. Runs alternate between the two; before the
// figures, every panel's edge is checked to be the same on both sides. The
// table gives the fastest and the median run of each and the ratio
// (panels / QDockWidget) of both.
//
// A manager recalculates its layout when the outermost update bracket
// closes, as a main window lays out once the event loop gets to it: each
// phase runs in one bracket, as a host docking many panels at once would.
//
// A second row docks a few panels and then resizes the window back and
// forth between sizes above both sides' minimum sizes, where both keep
// every panel at or above its minimum: the speed of building and resizing
// with the minimums enforced. Its check: each window keeps the size given.
//
// The arrangements differ in depth: a panel docked at an edge of the whole
// window wraps everything docked before it, so alternating edges nest the
// panel tree about one level per panel (its widgets stay side by side),
// while the main window keeps its dock widgets side by side in four areas.

#include <dockpanelmanager_p.h>
#include <docklayoutengine_p.h>
#include <docktabbedlayoutpanel_p.h>
#include <dockwidgetpanel.h>

#include <benchtiming.h>

#include <QtCore/qelapsedtimer.h>
#include <QtWidgets/qapplication.h>
#include <QtWidgets/qdockwidget.h>
#include <QtWidgets/qmainwindow.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace
{
constexpr int Runs = 7;
constexpr int Panels = 200;
constexpr int FewPanels = 24;
constexpr int Resizes = 20;
// Sizes the window is resized through: above both sides' minimums for
// FewPanels panels of the minimum below.
constexpr QSize ResizeSizes[] = {QSize(1600, 1200), QSize(1300, 1000), QSize(1500, 900), QSize(1200, 1100)};
constexpr QSize ContentsMinimum(30, 20);

// One phase of a run: `count` panels, and the window resized `resizes`
// times. Answers the time, or -1 when a window did not keep a size given.
struct Phase
{
    int count = Panels;
    int resizes = 0;
};
constexpr Zarvel::DockPanelArea ourAreas[] = {Zarvel::LeftDockPanelArea, Zarvel::RightDockPanelArea,
                                              Zarvel::TopDockPanelArea, Zarvel::BottomDockPanelArea};
constexpr Qt::DockWidgetArea qtAreas[] = {Qt::LeftDockWidgetArea, Qt::RightDockWidgetArea, Qt::TopDockWidgetArea,
                                          Qt::BottomDockWidgetArea};

class Host : public QWidget
{
public:
    Host() { manager = new DockPanelManager(this); }
    DockPanelManager *manager = nullptr;

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QWidget::resizeEvent(event);
        DockPanelManagerPrivate::get(manager)->updateLayoutGeometry(rect());
    }
};

// Edge index (0 left, 1 right, 2 top, 3 bottom) of every panel.
using Edges = std::vector<int>;

int ourEdge(DockPanelManager *manager, DockWidgetPanel *panel)
{
    const Zarvel::LayoutArea area
        = DockPanelManagerPrivate::get(manager)->dockLayoutEngine()->calcDockPanelArea(panel->parentPanel());
    return int(area) - 1;
}

int qtEdge(Qt::DockWidgetArea area)
{
    return int(std::find(std::begin(qtAreas), std::end(qtAreas), area) - std::begin(qtAreas));
}

QWidget *contents()
{
    auto *widget = new QWidget;
    widget->setMinimumSize(ContentsMinimum);
    return widget;
}

// Resizes the window through the sizes and lets it lay itself out each
// time; false when it did not take one.
bool resizeThrough(QWidget *window, int resizes)
{
    for (int i = 0; i < resizes; ++i) {
        const QSize size = ResizeSizes[i % std::size(ResizeSizes)];
        window->resize(size);
        QCoreApplication::processEvents();
        if (window->size() != size)
            return false;
    }
    return true;
}

qint64 runPanels(Edges *edges, const Phase &phase = Phase())
{
    const int count = phase.count;
    Host host;
    host.resize(1600, 1200);
    host.manager->setCentralWidget(new QWidget);
    host.show();
    QCoreApplication::processEvents();

    QElapsedTimer timer;
    timer.start();
    std::vector<DockWidgetPanel *> panels;
    panels.reserve(count);
    host.manager->beginUpdate();
    for (int i = 0; i < count; ++i) {
        auto *panel = new DockWidgetPanel(QStringLiteral("Panel %1").arg(i), host.manager);
        panel->setWidget(contents());
        host.manager->insertDockPanel(panel, QSize(120, 120), ourAreas[i % 4]);
        panels.push_back(panel);
    }
    host.manager->endUpdate();
    host.manager->beginUpdate();
    for (int i = 0; i < count; ++i)
        host.manager->insertDockPanel(panels[i], QSize(120, 120), ourAreas[(i + 1) % 4]);
    host.manager->endUpdate();
    QCoreApplication::processEvents();
    if (!resizeThrough(&host, phase.resizes))
        return -1;
    const qint64 elapsed = timer.nsecsElapsed();

    if (edges != nullptr) {
        edges->clear();
        for (DockWidgetPanel *panel : panels)
            edges->push_back(ourEdge(host.manager, panel));
    }
    return elapsed;
}

qint64 runQt(Edges *edges, const Phase &phase = Phase())
{
    const int count = phase.count;
    QMainWindow window;
    window.resize(1600, 1200);
    window.setCentralWidget(new QWidget);
    window.setDockNestingEnabled(true);
    window.show();
    QCoreApplication::processEvents();

    QElapsedTimer timer;
    timer.start();
    std::vector<QDockWidget *> docks;
    docks.reserve(count);
    for (int i = 0; i < count; ++i) {
        auto *dock = new QDockWidget(QStringLiteral("Panel %1").arg(i), &window);
        dock->setObjectName(dock->windowTitle());
        dock->setWidget(contents());
        window.addDockWidget(qtAreas[i % 4], dock);
        docks.push_back(dock);
    }
    for (int i = 0; i < count; ++i)
        window.addDockWidget(qtAreas[(i + 1) % 4], docks[i]);
    QCoreApplication::processEvents();
    if (!resizeThrough(&window, phase.resizes))
        return -1;
    const qint64 elapsed = timer.nsecsElapsed();

    if (edges != nullptr) {
        edges->clear();
        for (QDockWidget *dock : docks)
            edges->push_back(qtEdge(window.dockWidgetArea(dock)));
    }
    return elapsed;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);

    Edges ours;
    Edges theirs;
    runPanels(&ours);
    runQt(&theirs);
    if (ours != theirs) {
        std::fprintf(stderr, "bench_dockpanels: the two sides disagree on where the panels are\n");
        return 1;
    }
    for (int i = 0; i < Panels; ++i) {
        if (ours[i] != (i + 1) % 4) {
            std::fprintf(stderr, "bench_dockpanels: panel %d is not at the edge it was moved to\n", i);
            return 1;
        }
    }

    // Times in milliseconds; each run times only its own work, not the
    // window it sets up.
    BenchTiming::Figures panelTimes;
    BenchTiming::Figures qtTimes;
    for (int run = 0; run < Runs; ++run) {
        panelTimes.ms.push_back(runPanels(nullptr) / 1e6);
        qtTimes.ms.push_back(runQt(nullptr) / 1e6);
    }
    auto print = [](const char *title, const BenchTiming::Figures &ours, const BenchTiming::Figures &theirs) {
        std::printf("%s (%d runs)\n", title, Runs);
        std::printf("%-14s %12s %12s\n", "", "min ms", "median ms");
        std::printf("%-14s %12.2f %12.2f\n", "DockPanel", ours.min(), ours.median());
        std::printf("%-14s %12.2f %12.2f\n", "QDockWidget", theirs.min(), theirs.median());
        std::printf("%-14s %12.2f %12.2f\n", "ratio", ours.min() / theirs.min(), ours.median() / theirs.median());
    };
    char title[128];
    std::snprintf(title, sizeof(title), "%d panels docked at the edges, then each moved to the next edge", Panels);
    print(title, panelTimes, qtTimes);

    const Phase few{FewPanels, Resizes};
    BenchTiming::Figures panelResize;
    BenchTiming::Figures qtResize;
    for (int run = 0; run < Runs; ++run) {
        const qint64 ourTime = runPanels(nullptr, few);
        const qint64 theirTime = runQt(nullptr, few);
        if (ourTime < 0 || theirTime < 0) {
            std::fprintf(stderr, "bench_dockpanels: a window did not keep a size above its minimum\n");
            return 1;
        }
        panelResize.ms.push_back(ourTime / 1e6);
        qtResize.ms.push_back(theirTime / 1e6);
    }
    std::snprintf(title, sizeof(title), "%d panels of minimum %dx%d built, then %d resizes above the minimums",
                  FewPanels, ContentsMinimum.width(), ContentsMinimum.height(), Resizes);
    print(title, panelResize, qtResize);
    return 0;
}
