// SPDX-License-Identifier: MIT
#include <commonstyle.h>
#include <commonstyle_p.h>
#include <styleoption.h>

#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtTest/qtest.h>
#include <QtWidgets/QApplication>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QWidget>

// Stand-ins for the navigation library's widgets, known to the style by
// class name only.
class NavigationTabBar : public QWidget
{
    Q_OBJECT
};

class AbstractTabCloseButton : public QWidget
{
    Q_OBJECT
};

namespace
{
int runScale()
{
    return qEnvironmentVariableIsSet("ZVL_TEST_DPI") ? qEnvironmentVariableIntValue("ZVL_TEST_DPI") / 96 : 1;
}

// A style answering 10 for the tab space and 3 for the shift, which records
// the back button's pixmap requests.
class OtherStyle : public CommonStyle
{
public:
    OtherStyle()
        : CommonStyle(QStringLiteral("Fusion"))
    { }
    int pixelMetric(PixelMetric pm, const QStyleOption *opt = nullptr, const QWidget *w = nullptr) const override
    {
        if (narrow && pm == PM_TabBarTabHSpace)
            return 10;
        if (narrow && pm == PM_TabBarTabShiftVertical)
            return 3;
        return CommonStyle::pixelMetric(pm, opt, w);
    }
    QPixmap standardPixmap(StandardPixmap sp, const QStyleOption *opt = nullptr,
                           const QWidget *w = nullptr) const override
    {
        if (uint(sp) == SP_NavigationBackButton && opt != nullptr) {
            requested = opt->rect;
            requestedPalette = opt->palette;
        }
        return CommonStyle::standardPixmap(sp, opt, w);
    }
    bool narrow = false;
    mutable QRect requested;
    mutable QPalette requestedPalette;
};

StyleOptionTab northTab(bool selected)
{
    StyleOptionTab tab;
    tab.shape = QTabBar::RoundedNorth;
    tab.rect = QRect(10, 0, 120, 30);
    tab.leftButtonSize = QSize(16, 16);
    tab.rightButtonSize = QSize(12, 12);
    tab.state = QStyle::State_Enabled | (selected ? QStyle::State_Selected : QStyle::State_None);
    return tab;
}
} // namespace

class tst_NavigationPaint : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void metrics_data();
    void metrics();
    void tabButtonRects_data();
    void tabButtonRects();
    void noButtonRects();
    void scrollButtonRects();
    void backButton();

private:
    OtherStyle *m_style = nullptr;
    CommonStylePrivate *m_d = nullptr;
    int k = 1;
};

void tst_NavigationPaint::initTestCase()
{
    // Qt Test pins every test to 96 DPI; these runs want the screen's.
    QCoreApplication::setAttribute(Qt::AA_Use96Dpi, false);
    m_style = new OtherStyle;
    m_d = CommonStylePrivate::get(m_style);
    k = runScale();
    QCOMPARE(CommonStylePrivate::dpiScaleFactor(nullptr), double(k));
}

void tst_NavigationPaint::cleanupTestCase()
{
    delete m_style;
}

void tst_NavigationPaint::metrics_data()
{
    QTest::addColumn<QByteArray>("widgetClass");
    QTest::addColumn<int>("metric");
    QTest::addColumn<int>("at96"); // -1: not answered here

    QTest::newRow("h space") << QByteArray("NavigationTabBar") << int(QStyle::PM_TabBarTabHSpace) << 24;
    QTest::newRow("v space") << QByteArray("NavigationTabBar") << int(QStyle::PM_TabBarTabVSpace) << 10;
    QTest::newRow("h shift") << QByteArray("NavigationTabBar") << int(QStyle::PM_TabBarTabShiftHorizontal) << 0;
    QTest::newRow("v shift") << QByteArray("NavigationTabBar") << int(QStyle::PM_TabBarTabShiftVertical) << 0;
    QTest::newRow("icon") << QByteArray("NavigationTabBar") << int(QStyle::PM_TabBarIconSize) << 16;
    QTest::newRow("close width") << QByteArray("AbstractTabCloseButton") << int(QStyle::PM_TabCloseIndicatorWidth)
                                 << 10;
    QTest::newRow("close height") << QByteArray("AbstractTabCloseButton") << int(QStyle::PM_TabCloseIndicatorHeight)
                                  << 10;
    QTest::newRow("close on tab bar") << QByteArray("NavigationTabBar") << int(QStyle::PM_TabCloseIndicatorWidth) << -1;
    QTest::newRow("space elsewhere") << QByteArray("QWidget") << int(QStyle::PM_TabBarTabHSpace) << -1;
    QTest::newRow("other metric") << QByteArray("NavigationTabBar") << int(QStyle::PM_ButtonMargin) << -1;
}

void tst_NavigationPaint::metrics()
{
    QFETCH(QByteArray, widgetClass);
    QFETCH(int, metric);
    QFETCH(int, at96);

    NavigationTabBar bar;
    AbstractTabCloseButton close;
    QWidget plain;
    QWidget *widget = widgetClass == "NavigationTabBar" ? static_cast<QWidget *>(&bar)
        : widgetClass == "AbstractTabCloseButton"       ? static_cast<QWidget *>(&close)
                                                        : &plain;
    const int value = m_d->navigationEdgePixelMetric(QStyle::PixelMetric(metric), nullptr, widget);
    QCOMPARE(value, at96 < 0 ? ZVL_UNSET_VALUE : at96 * k);
    if (at96 >= 0)
        QCOMPARE(m_style->pixelMetric(QStyle::PixelMetric(metric), nullptr, widget), at96 * k);
}

void tst_NavigationPaint::tabButtonRects_data()
{
    QTest::addColumn<bool>("narrow");
    QTest::addColumn<bool>("selected");
    QTest::addColumn<int>("direction");
    QTest::addColumn<int>("margin"); // in pixels of the run
    QTest::addColumn<int>("height");

    const int k = runScale();
    // 24 pixels of space (scaled) give a margin of a third; a style's 10 gives 4.
    QTest::newRow("selected") << false << true << int(Qt::LeftToRight) << 8 * k << 30;
    QTest::newRow("not selected") << false << false << int(Qt::LeftToRight) << 8 * k << 30;
    QTest::newRow("right to left") << false << true << int(Qt::RightToLeft) << 8 * k << 30;
    QTest::newRow("narrow, shifted") << true << false << int(Qt::LeftToRight) << 4 << 33;
}

void tst_NavigationPaint::tabButtonRects()
{
    QFETCH(bool, narrow);
    QFETCH(bool, selected);
    QFETCH(int, direction);
    QFETCH(int, margin);
    QFETCH(int, height);

    m_style->narrow = narrow;
    NavigationTabBar bar;
    StyleOptionTab tab = northTab(selected);
    tab.direction = Qt::LayoutDirection(direction);
    const QRect left = m_style->subElementRect(QStyle::SE_TabBarTabLeftButton, &tab, &bar);
    const QRect right = m_style->subElementRect(QStyle::SE_TabBarTabRightButton, &tab, &bar);
    m_style->narrow = false;

    // y is the half of the free height rounded up, not offset by the tab's top.
    QRect expectedLeft(10 + margin, int(std::ceil((height - 16) / 2.0)), 16, 16);
    QRect expectedRight(129 - margin - 1 - 12 + 1, int(std::ceil((height - 12) / 2.0)), 12, 12);
    if (direction == Qt::RightToLeft) {
        expectedLeft = QStyle::visualRect(Qt::RightToLeft, tab.rect, expectedLeft);
        expectedRight = QStyle::visualRect(Qt::RightToLeft, tab.rect, expectedRight);
        QCOMPARE(expectedLeft.right(), 129 - margin);
    }
    QCOMPARE(left, expectedLeft);
    QCOMPARE(right, expectedRight);
}

void tst_NavigationPaint::noButtonRects()
{
    NavigationTabBar bar;
    QWidget plain;
    StyleOptionTab west = northTab(true);
    west.shape = QTabBar::RoundedWest;
    QVERIFY(m_d->navigationEdgeSubElementRect(QStyle::SE_TabBarTabLeftButton, &west, &bar).isNull());
    QVERIFY(m_d->navigationEdgeSubElementRect(QStyle::SE_TabBarTabRightButton, &west, &bar).isNull());

    // A Qt tab option and another widget are not the navigation bar's.
    QStyleOptionTab qtTab;
    qtTab.shape = QTabBar::RoundedNorth;
    qtTab.rect = QRect(0, 0, 100, 30);
    qtTab.leftButtonSize = QSize(16, 16);
    QVERIFY(m_d->navigationEdgeSubElementRect(QStyle::SE_TabBarTabLeftButton, &qtTab, &bar).isNull());
    const StyleOptionTab north = northTab(true);
    QVERIFY(m_d->navigationEdgeSubElementRect(QStyle::SE_TabBarTabLeftButton, &north, &plain).isNull());
}

void tst_NavigationPaint::scrollButtonRects()
{
    NavigationTabBar bar;
    bar.resize(300, 30);
    QStyleOption option;
    option.rect = QRect(0, 0, 300, 30);
    const int w = m_style->pixelMetric(QStyle::PM_TabBarScrollButtonWidth, &option, &bar);
    QVERIFY(w > 0);
    QCOMPARE(m_style->subElementRect(QStyle::SE_TabBarScrollLeftButton, &option, &bar), QRect(0, 0, w, 30));
    // The right button is kept just out of sight.
    QCOMPARE(m_style->subElementRect(QStyle::SE_TabBarScrollRightButton, &option, &bar), QRect(300, 0, w, 30));

    bar.setLayoutDirection(Qt::RightToLeft);
    QCOMPARE(m_style->subElementRect(QStyle::SE_TabBarScrollLeftButton, &option, &bar), QRect(300 - w, 0, w, 30));
}

void tst_NavigationPaint::backButton()
{
    QStyleOption option;
    option.rect = QRect(0, 0, 28, 28);
    option.palette.setColor(QPalette::Highlight, QColor(0, 120, 200));
    option.palette.setColor(QPalette::WindowText, Qt::black);
    const auto ce = QStyle::ControlElement(CommonStyle::CE_NavigationBackButton);

    const auto paint = [&](QStyle::State state) {
        option.state = state;
        QImage image(28, 28, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            m_style->drawControl(ce, &option, &painter, nullptr);
        }
        return image;
    };
    const QImage idle = paint(QStyle::State_Enabled);
    // 28 / 2.81 = 9.96: the symbol is asked for the rectangle inset by 9.
    QCOMPARE(m_style->requested, QRect(9, 9, 10, 10));
    QCOMPARE(m_style->requestedPalette.color(QPalette::Button), QColor(Qt::transparent));
    QCOMPARE(m_style->requestedPalette.color(QPalette::Highlight), QColor(0, 120, 200).darker(120));
    // The transparent button leaves the background; the symbol is in the middle.
    QCOMPARE(idle.pixel(1, 1), qRgb(255, 255, 255));
    int dark = 0;
    for (int y = 9; y < 19; ++y) {
        for (int x = 9; x < 19; ++x)
            dark += qGray(idle.pixel(x, y)) < 128 ? 1 : 0;
    }
    QVERIFY(dark > 0);

    const QImage hovered = paint(QStyle::State_Enabled | QStyle::State_MouseOver);
    QCOMPARE(hovered.pixel(1, 1), QColor(0, 120, 200).darker(120).rgb());

    // Right to left, the arrow points the other way: the mirror image.
    option.direction = Qt::RightToLeft;
    const QImage mirrored = paint(QStyle::State_Enabled);
    option.direction = Qt::LeftToRight;
    QVERIFY(mirrored != idle);
    QCOMPARE(mirrored, idle.mirrored(true, false));

    const QPixmap back
        = m_d->navigationStandardPixmap(QStyle::StandardPixmap(CommonStyle::SP_NavigationBackButton), &option, nullptr);
    QVERIFY(!back.isNull());
    QVERIFY(m_d->navigationStandardPixmap(QStyle::SP_ArrowBack, &option, nullptr).isNull());
}

QTEST_MAIN(tst_NavigationPaint)
#include "tst_navigationpaint.moc"
