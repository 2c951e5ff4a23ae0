// SPDX-License-Identifier: MIT
#include <QtTest/qtest.h>

#include <ribbonbar.h>
#include <ribbonbar_p.h>
#include <ribbonpage.h>

#include <QtWidgets/QLabel>
#include <QtWidgets/QProxyStyle>

// A fixed menu bar margin, so that the corner arithmetic is known.
class MarginStyle : public QProxyStyle
{
public:
    int pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const override
    {
        if (metric == PM_MenuBarHMargin)
            return 6;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
};

class tst_RibbonCornerWidgets : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void cornerWidgets_data();
    void cornerWidgets();
};

void tst_RibbonCornerWidgets::cornerWidgets_data()
{
    QTest::addColumn<bool>("rightToLeft");
    QTest::newRow("left to right") << false;
    QTest::newRow("right to left") << true;
}

// The top-right corner widget sits at the far end of the tab row, centred in
// it, and the tab bar gives way; a top-left corner widget is hidden.
void tst_RibbonCornerWidgets::cornerWidgets()
{
    QFETCH(bool, rightToLeft);
    RibbonBar bar;
    bar.addPage(QStringLiteral("Home"));
    bar.setLayoutDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    auto *style = new MarginStyle;
    style->setParent(&bar);
    bar.setStyle(style);
    auto *right = new QLabel(QStringLiteral("Sign in"));
    right->setFixedSize(50, 10);
    auto *left = new QLabel(QStringLiteral("Left"));
    bar.setCornerWidget(right, Qt::TopRightCorner);
    bar.setCornerWidget(left, Qt::TopLeftCorner);
    bar.resize(600, bar.sizeHint().height());
    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar));
    RibbonBarPrivate::get(&bar)->updateLayout();

    const QRect tabs = RibbonBarPrivate::get(&bar)->m_tabBarRect;
    QVERIFY(tabs.height() > 10);
    QVERIFY(left->isHidden());
    QVERIFY(right->isVisible());
    QCOMPARE(right->size(), QSize(50, 10));
    QCOMPARE(right->y(), tabs.top() + (tabs.height() - 10) / 2);
    if (!rightToLeft) {
        QCOMPARE(tabs.left(), 0);
        QCOMPARE(tabs.width(), 600 - 50 - 6);
        QCOMPARE(right->geometry().left(), 600 - 50 - 6 + 1);
        QCOMPARE(right->geometry().right(), 600 - 6);
    } else {
        QCOMPARE(tabs.left(), 50 + 6);
        QCOMPARE(tabs.right(), 599);
        QCOMPARE(right->geometry().left(), 6 - 1);
        QCOMPARE(right->geometry().right(), 6 + 50 - 2);
    }

    // Hidden, the corner gives the tab row back.
    right->hide();
    QCOMPARE(RibbonBarPrivate::get(&bar)->m_tabBarRect.width(), 600);
}

QTEST_MAIN(tst_RibbonCornerWidgets)
#include "tst_ribboncornerwidgets.moc"
