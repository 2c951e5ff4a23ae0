// SPDX-License-Identifier: MIT
#include <customlayout.h>

#include <QtTest/qtest.h>
#include <QtWidgets/QApplication>
#include <QtWidgets/QStatusBar>

namespace
{
// A widget of a fixed size hint and minimum size.
class Sized : public QWidget
{
public:
    Sized(const QSize &hint, const QSize &minimum, QWidget *parent = nullptr)
        : QWidget(parent)
        , m_hint(hint)
    {
        // Set on the widget itself, so it applies whatever minimumSizeHint() returns.
        setMinimumSize(minimum);
    }
    QSize sizeHint() const override { return m_hint; }

private:
    QSize m_hint;
};

// A status bar that is always this tall.
class FixedStatusBar : public QStatusBar
{
public:
    // Equal minimum and maximum pin the height, and both hints read it back, so every size
    // question gets the same height. The hint widths, 100 and 10, are small enough that other
    // widgets decide the width in sizes().
    explicit FixedStatusBar(int height)
    {
        setMinimumHeight(height);
        setMaximumHeight(height);
    }
    QSize sizeHint() const override { return QSize(100, minimumHeight()); }
    QSize minimumSizeHint() const override { return QSize(10, minimumHeight()); }
};
} // namespace

// Checks CustomLayout through its public calls. Qt Test runs each private slot as a test of its
// own, and a slot ending in _data supplies the rows for the slot it is named after. Each test
// builds its own window and layout, so no state passes between them.
class tst_CustomLayout : public QObject
{
    Q_OBJECT

private slots:
    void empty();
    void barAreas_data();
    void barAreas();
    void areaRange();
    void sizes();
    void items();
    void centralWidgetReplaced();
    void sameCentralWidgetTwice();
    void destroyedBarWidgets_data();
    void destroyedBarWidgets();
    void statusBarRemoved();
    void addItemRefused();
    void itemHeight();
};

void tst_CustomLayout::empty()
{
    QWidget window;
    CustomLayout layout(&window);
    QCOMPARE(layout.sizeHint(), QSize(0, 0));
    QCOMPARE(layout.minimumSize(), QSize(0, 0));
    QCOMPARE(layout.customBarArea(), Zarvel::LeftArea);
    QVERIFY(layout.centralWidget() == nullptr);
    QVERIFY(layout.customBar() == nullptr);
    QVERIFY(layout.statusBar() == nullptr);
    layout.setGeometry(QRect(0, 0, 100, 100));
}

// An 800x600 window with a 20 pixel status bar and a 200x30 bar (minimum 150x10).
void tst_CustomLayout::barAreas_data()
{
    // Names and types here must match the QFETCH lines in barAreas(). The area travels as int so
    // that a row can also hold 0.
    QTest::addColumn<int>("area");
    QTest::addColumn<QRect>("bar");
    QTest::addColumn<QRect>("central");
    // The status bar leaves 600 - 20 = 580 of height. A side bar takes its hinted width of 200 and
    // all of that height, leaving 800 - 200 = 600 for the central widget.
    QTest::newRow("left") << int(Zarvel::LeftArea) << QRect(0, 0, 200, 580) << QRect(200, 0, 600, 580);
    QTest::newRow("right") << int(Zarvel::RightArea) << QRect(600, 0, 200, 580) << QRect(0, 0, 600, 580);
    QTest::newRow("top") << int(Zarvel::TopArea) << QRect(0, 0, 800, 30) << QRect(0, 30, 800, 550);
    // The status bar starts at 580, so the bar starts at 580 - 30 = 550, which is also the height
    // left for the central widget.
    QTest::newRow("bottom, above the status bar")
        << int(Zarvel::BottomArea) << QRect(0, 550, 800, 30) << QRect(0, 0, 800, 550);
    QTest::newRow("area 0 laid out at the top") << 0 << QRect(0, 0, 800, 30) << QRect(0, 30, 800, 550);
}

void tst_CustomLayout::barAreas()
{
    QFETCH(int, area);
    QFETCH(QRect, bar);
    QFETCH(QRect, central);

    QWidget window;
    auto *layout = new CustomLayout(&window);
    auto *barWidget = new Sized(QSize(200, 30), QSize(150, 10));
    auto *centralWidget = new QWidget;
    auto *status = new FixedStatusBar(20);
    // The row's area goes in through setCustomBarArea(), which keeps 0 as given; setCustomBar()
    // would turn it into TopArea, as areaRange() shows.
    layout->setCustomBar(barWidget, Zarvel::LeftArea);
    layout->setCustomBarArea(Zarvel::LayoutArea(area));
    QCOMPARE(int(layout->customBarArea()), area);
    layout->setCentralWidget(centralWidget);
    layout->setStatusBar(status);
    QCOMPARE(barWidget->parentWidget(), &window);
    QCOMPARE(centralWidget->parentWidget(), &window);

    // Called directly, so positions are computed without showing the window or running events.
    layout->setGeometry(QRect(0, 0, 800, 600));
    QCOMPARE(barWidget->geometry(), bar);
    QCOMPARE(centralWidget->geometry(), central);
    QCOMPARE(status->geometry(), QRect(0, 580, 800, 20));
}

void tst_CustomLayout::areaRange()
{
    QWidget window;
    CustomLayout layout(&window);
    QWidget bar;
    layout.setCustomBar(&bar, Zarvel::LayoutArea(0));
    QCOMPARE(layout.customBarArea(), Zarvel::TopArea);
    // The area is stored even when there is no bar to place.
    layout.setCustomBar(nullptr, Zarvel::RightArea);
    QCOMPARE(layout.customBarArea(), Zarvel::RightArea);
    QVERIFY(layout.customBar() == nullptr);
    layout.setCustomBarArea(Zarvel::LayoutArea(0));
    QCOMPARE(int(layout.customBarArea()), 0);
}

// Heights add up whatever side the bar is on; widths take the largest.
void tst_CustomLayout::sizes()
{
    QWidget window;
    auto *layout = new CustomLayout(&window);
    layout->setCustomBar(new Sized(QSize(200, 30), QSize(150, 10)), Zarvel::LeftArea);
    layout->setCentralWidget(new Sized(QSize(300, 100), QSize(50, 40)));
    // Height is 30 + 100 = 130 and width is the larger of 200 and 300. The minimum works the same
    // way: 10 + 40 = 50 high, and 150 wide.
    QCOMPARE(layout->sizeHint(), QSize(300, 130));
    QCOMPARE(layout->minimumSize(), QSize(150, 50));
    layout->setStatusBar(new FixedStatusBar(20));
    QCOMPARE(layout->sizeHint(), QSize(300, 150));
}

void tst_CustomLayout::items()
{
    QWidget window;
    CustomLayout layout(&window);
    auto *central = new QWidget;
    layout.setCustomBar(new QWidget, Zarvel::TopArea);
    layout.setCentralWidget(central);
    // The count stays 0 although two widgets are set, so a loop bounded by count() visits nothing.
    // Index 0 still reaches the central widget, and the bar has no index.
    QCOMPARE(layout.count(), 0);
    QVERIFY(layout.itemAt(0) != nullptr);
    QCOMPARE(layout.itemAt(0)->widget(), central);
    QVERIFY(layout.itemAt(1) == nullptr);
    QVERIFY(layout.takeAt(1) == nullptr);
    // Taking the item makes the layout forget the central widget and passes ownership of the item
    // to the caller, hence the delete below.
    QLayoutItem *taken = layout.takeAt(0);
    QVERIFY(taken != nullptr);
    QVERIFY(layout.centralWidget() == nullptr);
    delete taken;
}

void tst_CustomLayout::centralWidgetReplaced()
{
    QWidget window;
    auto *layout = new CustomLayout(&window);
    auto *first = new QWidget;
    layout->setCentralWidget(first);
    // A widget that was never shown already counts as hidden, so without this the isHidden() check
    // would prove nothing.
    window.show();
    QPointer<QWidget> old(first);
    auto *second = new QWidget;
    layout->setCentralWidget(second);
    QVERIFY(old);
    QVERIFY(old->isHidden());
    QCOMPARE(layout->centralWidget(), second);
    // The old widget is hidden at once but deleted later, so this spins the event loop until the
    // QPointer clears.
    QTRY_VERIFY(old.isNull());
}

// Setting the same widget again gives it a fresh item without leaking the old one
// (the sanitizer build reports a leak otherwise).
void tst_CustomLayout::sameCentralWidgetTwice()
{
    QWidget window;
    auto *layout = new CustomLayout(&window);
    auto *central = new QWidget;
    layout->setCentralWidget(central);
    layout->setCentralWidget(central);
    QCOMPARE(layout->centralWidget(), central);
    QVERIFY(layout->itemAt(0) != nullptr);
    layout->setGeometry(QRect(0, 0, 300, 200));
    QCOMPARE(central->geometry(), QRect(0, 0, 300, 200));
    QCoreApplication::processEvents();
    // processEvents() does not deliver deferred deletes posted at this level, so they are flushed
    // explicitly. Had the second call scheduled the widget for deletion, it would be gone before
    // the last check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(layout->centralWidget(), central);
}

// A bar or status bar deleted while set leaves the layout, which lays out again safely.
void tst_CustomLayout::destroyedBarWidgets_data()
{
    QTest::addColumn<bool>("statusBar");
    QTest::newRow("custom bar") << false;
    QTest::newRow("status bar") << true;
}

void tst_CustomLayout::destroyedBarWidgets()
{
    QFETCH(bool, statusBar);
    QWidget window;
    auto *layout = new CustomLayout(&window);
    auto *central = new Sized(QSize(50, 40), QSize(10, 10));
    layout->setCentralWidget(central);
    QWidget *doomed = nullptr;
    if (statusBar) {
        auto *bar = new FixedStatusBar(20);
        layout->setStatusBar(bar);
        doomed = bar;
    } else {
        doomed = new Sized(QSize(100, 30), QSize(10, 10));
        layout->setCustomBar(doomed, Zarvel::TopArea);
    }
    window.resize(400, 300);
    window.show();
    layout->setGeometry(QRect(0, 0, 400, 300));
    // 300 - 20 = 280 beside the status bar, 300 - 30 = 270 below the custom bar.
    QCOMPARE(central->geometry().height(), statusBar ? 280 : 270);

    // Deleted without telling the layout, which has to drop its item by itself or the next
    // setGeometry() would use a dangling pointer.
    delete doomed;
    QVERIFY(layout->customBar() == nullptr);
    QVERIFY(layout->statusBar() == nullptr);
    layout->setGeometry(QRect(0, 0, 400, 300));
    QCOMPARE(central->geometry(), QRect(0, 0, 400, 300));
    QCOMPARE(layout->sizeHint(), QSize(50, 40));
}

void tst_CustomLayout::statusBarRemoved()
{
    QWidget window;
    auto *layout = new CustomLayout(&window);
    auto *status = new FixedStatusBar(20);
    layout->setStatusBar(status);
    QCOMPARE(layout->statusBar(), status);
    layout->setStatusBar(nullptr);
    QVERIFY(layout->statusBar() == nullptr);
    // Unsetting only detaches the bar from the layout; it stays a child of the window, which
    // deletes it.
    QCOMPARE(status->parentWidget(), &window);

    // A widget that is no status bar reads as none.
    QWidget plain;
    layout->setCustomBar(&plain, Zarvel::BottomArea);
    QVERIFY(layout->statusBar() == nullptr);
    layout->setCustomBar(nullptr, Zarvel::BottomArea);
}

void tst_CustomLayout::addItemRefused()
{
    QWidget window;
    CustomLayout layout(&window);
    QWidgetItem item(&window);
    // Must come before the call, and the test fails if the warning never arrives.
    QTest::ignoreMessage(QtWarningMsg, "CustomLayout::addItem: Please do not use this function");
    layout.addItem(&item);
    QVERIFY(layout.itemAt(0) == nullptr);
}

void tst_CustomLayout::itemHeight()
{
    QWidget widget;
    QFont font = widget.font();
    for (int size : { 1, 6, 12, 30 }) {
        font.setPixelSize(size);
        widget.setFont(font);
        const QFontMetrics metrics(font);
        const int height = CustomLayout::calcItemHeight(&widget);
        QVERIFY2(height >= 20, qPrintable(QString::number(height)));
        // A lower bound with integer division: a font 30 high needs at least 30 + 10 + 3 = 43. For
        // one 12 high this gives 19, so the floor of 20 above is the stricter check.
        QVERIFY(height >= metrics.height() + (metrics.ascent() + metrics.descent()) / 3 + 3);
    }
}

// Supplies main() with the application object that widgets need. The moc include must follow
// because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(tst_CustomLayout)
#include "tst_customlayout.moc"
