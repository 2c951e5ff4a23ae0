// SPDX-License-Identifier: MIT
// Right to left: what shows on the start side, what is mirrored, and what a
// switch of direction at run time leaves behind. DOCK_RTL_SHOTS=<folder>
// writes the rendered title bars there for a look.
#include "dockhostwidget.h"
#include "docktreedump.h"

#include <dockautohide_p.h>
#include <dockdocumentpanel.h>
#include <docklayoutengine_p.h>
#include <dockpanelmanager_p.h>
#include <dockpanelsplitter_p.h>
#include <docktabbedlayoutpanel_p.h>
#include <dockwidgetpanel.h>

#include <QtGui/qimage.h>
#include <QtTest/qtest.h>
#include <QtWidgets/qabstractbutton.h>
#include <QtWidgets/qapplication.h>
#include <QtWidgets/qplaintextedit.h>
#include <QtWidgets/qtabbar.h>

#include <memory>

namespace
{
// Window under test: a host window of fixed size and given direction with a text editor in the
// middle, plus a shortcut for docking panels beside it. Host frees the window alone; manager is
// borrowed from it and must not be used once widget is gone.
struct Host
{
    explicit Host(Qt::LayoutDirection direction)
        : widget(std::make_unique<HostWidget>())
    {
        // The direction is set before anything is docked, so the first layout is already built in
        // it. A change with panels in place is a case of its own, which the tests make by calling
        // setLayoutDirection later.
        widget->setLayoutDirection(direction);
        widget->resize(900, 600);
        manager = widget->manager;
        manager->setCentralWidget(new QPlainTextEdit);
    }
    DockWidgetPanel *panel(const QString &caption, Zarvel::DockPanelArea area)
    {
        auto *result = new DockWidgetPanel(caption, manager);
        result->setWidget(new QPlainTextEdit);
        // The area names a logical side: with LeftDockPanelArea the panel lands on the right of a
        // right-to-left window.
        manager->insertDockPanel(result, QSize(260, 200), area);
        return result;
    }
    DockLayoutEngine *engine() const { return DockPanelManagerPrivate::get(manager)->dockLayoutEngine(); }

    std::unique_ptr<HostWidget> widget;
    DockPanelManager *manager = nullptr;
};

// The columns where the caption's ink is: pixels far darker than the bar's
// own fill, outside the bar's buttons and its one-pixel outline.
QPair<int, int> inkColumns(const QImage &image, const QList<QRect> &buttons)
{
    // -1 stands for no ink yet. Both stay -1 when no column qualifies, which the caller takes as a
    // caption that was not drawn.
    int first = -1;
    int last = -1;
    // Sampled in the middle of row 1, so that spot must be bare fill. The test further down needs
    // a light bar: with a fill of 240 a pixel is ink at 149 or darker, while a fill of 90 or less
    // could yield none.
    const int fill = qGray(image.pixel(image.width() / 2, 1));
    for (int x = 2; x < image.width() - 2; ++x) {
        bool inButton = false;
        // Blocked for the full height with one column to spare on each side: a button over columns
        // 100 to 115 hides 99 to 116, so its symbol cannot pass for caption text.
        for (const QRect &button : buttons)
            inButton = inButton || (x >= button.left() - 1 && x <= button.right() + 1);
        if (inButton)
            continue;
        for (int y = 2; y < image.height() - 2; ++y) {
            // One dark pixel settles the column. As x only grows, first keeps the leftmost hit and
            // last ends on the rightmost.
            if (fill - qGray(image.pixel(x, y)) > 90) {
                if (first < 0)
                    first = x;
                last = x;
                break;
            }
        }
    }
    return {first, last};
}
} // namespace

class tst_DockRtl : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void titleCaptionOnTheStartSide_data();
    void titleCaptionOnTheStartSide();
    void autoHideStripOnTheMirroredEdge();
    void directionSwitchLeavesNoStrayCloseButtons();
    void noSplitterOutsideTheLayoutAfterAutoHide();
};

void tst_DockRtl::titleCaptionOnTheStartSide_data()
{
    QTest::addColumn<Qt::LayoutDirection>("direction");
    QTest::newRow("left to right") << Qt::LeftToRight;
    QTest::newRow("right to left") << Qt::RightToLeft;
}

void tst_DockRtl::titleCaptionOnTheStartSide()
{
    QFETCH(Qt::LayoutDirection, direction);
    Host host(direction);
    DockWidgetPanel *a = host.panel(QStringLiteral("Properties"), Zarvel::LeftDockPanelArea);
    host.widget->show();
    QVERIFY(QTest::qWaitForWindowExposed(host.widget.get()));
    QWidget *bar = a->titleBar();
    QVERIFY(bar != nullptr && bar->isVisible());
    QList<QRect> buttons;
    for (QAbstractButton *button : bar->findChildren<QAbstractButton *>()) {
        // A hidden button still has a geometry; taking it in would block columns where the caption
        // may be drawn.
        if (button->isVisible())
            buttons.append(button->geometry());
    }
    // With no button the start values of buttonsLeft and buttonsRight would meet part of the
    // conditions below by themselves.
    QVERIFY(!buttons.isEmpty());
    const QImage image = bar->grab().toImage();
    if (qEnvironmentVariableIsSet("DOCK_RTL_SHOTS"))
        image.save(qEnvironmentVariable("DOCK_RTL_SHOTS") + QStringLiteral("/title-%1.png").arg(int(direction)));
    const auto [first, last] = inkColumns(image, buttons);
    QVERIFY2(first >= 0, "no caption drawn");
    int buttonsLeft = bar->width();
    int buttonsRight = 0;
    for (const QRect &button : std::as_const(buttons)) {
        buttonsLeft = qMin(buttonsLeft, button.left());
        buttonsRight = qMax(buttonsRight, button.right());
    }
    const QString where = QStringLiteral("ink %1..%2, buttons %3..%4, width %5")
                              .arg(first).arg(last).arg(buttonsLeft).arg(buttonsRight).arg(bar->width());
    // On a bar 260 wide: buttons from column 131 on, ink starting before column 30 and ending left
    // of the first button. Right to left the same figures are mirrored.
    if (direction == Qt::LeftToRight) {
        // Buttons at the end, the caption from the start, clear of them.
        QVERIFY2(buttonsLeft > bar->width() / 2 && last < buttonsLeft && first < 30, qPrintable(where));
    } else {
        QVERIFY2(buttonsRight < bar->width() / 2 && first > buttonsRight && last > bar->width() - 30, qPrintable(where));
    }
}

void tst_DockRtl::autoHideStripOnTheMirroredEdge()
{
    Host host(Qt::RightToLeft);
    DockWidgetPanel *a = host.panel(QStringLiteral("A"), Zarvel::LeftDockPanelArea);
    host.widget->show();
    QVERIFY(QTest::qWaitForWindowExposed(host.widget.get()));
    // Docked at the start side, which right to left is on the right.
    QVERIFY(a->parentPanel()->mapTo(host.widget.get(), QPoint(0, 0)).x() > host.widget->width() / 2);
    host.manager->setDockPanelAutoHide(a, true);
    // The strip is still asked for as LeftArea: the name follows the logical side, and its place
    // on screen is what gets mirrored.
    DockAutoHideLayoutPanel *strip = host.engine()->autoHidePanel(Zarvel::LeftArea);
    QVERIFY(strip != nullptr && strip->isVisible());
    // QRect::right() is the last column inside, so a strip flush with the edge of a 900 wide
    // window ends at 899.
    QCOMPARE(strip->geometry().right(), host.widget->width() - 1);
    QCOMPARE(strip->tabBar()->shape(), QTabBar::RoundedWest);
    // Back to left to right at run time: the strip goes with the direction.
    host.widget->setLayoutDirection(Qt::LeftToRight);
    QCoreApplication::processEvents();
    QCOMPARE(strip->geometry().left(), 0);
    QCOMPARE(strip->tabBar()->shape(), QTabBar::RoundedEast);
}

void tst_DockRtl::directionSwitchLeavesNoStrayCloseButtons()
{
    Host host(Qt::LeftToRight);
    for (const char *caption : {"a.cpp", "b.cpp", "c.cpp"})
        host.manager->addDocumentPanel(QLatin1String(caption))->setWidget(new QPlainTextEdit);
    host.widget->show();
    QVERIFY(QTest::qWaitForWindowExposed(host.widget.get()));
    QTabBar *bar = nullptr;
    // The three documents are expected in one tab group, so the bar found through the first serves
    // all; the loop checks its count.
    bar = host.manager->documentPanelList().first()->parentPanel()->findChild<QTabBar *>();
    QVERIFY(bar != nullptr);
    for (Qt::LayoutDirection direction : {Qt::RightToLeft, Qt::LeftToRight, Qt::RightToLeft}) {
        host.widget->setLayoutDirection(direction);
        QCoreApplication::processEvents();
        QCOMPARE(bar->count(), 3);
        QList<QWidget *> owned;
        for (int i = 0; i < bar->count(); ++i) {
            // The side that holds the close button can change with style and direction, so both
            // are asked and the sum must be one per tab.
            for (QTabBar::ButtonPosition side : {QTabBar::LeftSide, QTabBar::RightSide}) {
                if (QWidget *button = bar->tabButton(i, side)) {
                    owned.append(button);
                    QVERIFY(bar->tabRect(i).contains(button->geometry()));
                }
            }
        }
        QCOMPARE(owned.size(), 3);
        // Looks for buttons that sit visibly on the bar though no tab holds them. The search is
        // recursive, hence the parent check; the bar's scroll buttons are told apart by object
        // name.
        for (QAbstractButton *button : bar->findChildren<QAbstractButton *>()) {
            if (button->isVisible() && button->parentWidget() == bar && !owned.contains(button)
                && button->geometry().intersects(bar->rect()) && button->objectName() != QLatin1String("ScrollLeftButton")
                && button->objectName() != QLatin1String("ScrollRightButton"))
                QFAIL("a close button belongs to no tab");
        }
    }
}

void tst_DockRtl::noSplitterOutsideTheLayoutAfterAutoHide()
{
    for (Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
        Host host(direction);
        DockWidgetPanel *a = host.panel(QStringLiteral("A"), Zarvel::LeftDockPanelArea);
        DockWidgetPanel *b = host.panel(QStringLiteral("B"), Zarvel::BottomDockPanelArea);
        Q_UNUSED(b);
        host.widget->show();
        QVERIFY(QTest::qWaitForWindowExposed(host.widget.get()));
        // Takes A out of the main tree, so the splitter beside it has nothing left to separate.
        host.manager->setDockPanelAutoHide(a, true);
        QCoreApplication::processEvents();
        const QRect root = host.manager->layoutPanel()->geometry();
        for (DockPanelSplitter *splitter : host.widget->findChildren<DockPanelSplitter *>()) {
            if (!splitter->isVisible())
                continue;
            // Mapped to the window, because a splitter's own geometry is relative to its parent,
            // which need not be the window.
            const QRect placed(splitter->mapTo(host.widget.get(), QPoint(0, 0)), splitter->size());
            QVERIFY2(root.contains(placed), qPrintable(QStringLiteral("splitter at %1,%2 %3x%4 outside %5,%6 %7x%8")
                                                            .arg(placed.x()).arg(placed.y()).arg(placed.width())
                                                            .arg(placed.height()).arg(root.x()).arg(root.y())
                                                            .arg(root.width()).arg(root.height())));
        }
    }
}

QTEST_MAIN(tst_DockRtl)
#include "tst_dockrtl.moc"
