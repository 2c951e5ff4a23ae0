// SPDX-License-Identifier: MIT
// A right-to-left ribbon is the mirror image of the left-to-right one: the
// tab row, the groups and the controls inside each group and its popup.
#include <QtTest/qtest.h>

#include "../shared/samplewindow.h"

#include <ribbonbar_p.h>
#include <ribbontabbar_p.h>


class tst_RibbonRightToLeft : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void mirrored_data();
    void mirrored();
};

namespace
{
// Every geometry that matters, mirrored back to left-to-right coordinates
// for the right-to-left window, keyed by what it belongs to.
QMap<QString, QRect> geometries(sample::Window &w, bool mirror)
{
    QMap<QString, QRect> result;
    auto add = [&](const QString &key, QWidget *widget, QWidget *within) {
        QRect rect = widget->geometry();
        if (mirror)
            rect = QStyle::visualRect(Qt::RightToLeft, within->rect(), rect);
        result.insert(key, rect);
    };
    // Tabs stand in the tab row's scrolling strip: their place in the bar.
    AbstractTabBar *tabs = RibbonBarPrivate::get(w.bar)->m_tabBar;
    for (int i = 0; i < tabs->count(); ++i) {
        QWidget *tab = tabs->tabAt(i);
        QRect rect(tab->mapTo(w.bar, QPoint(0, 0)), tab->size());
        if (mirror)
            rect = QStyle::visualRect(Qt::RightToLeft, w.bar->rect(), rect);
        result.insert(QStringLiteral("tab %1").arg(i), rect);
    }
    RibbonPage *page = w.bar->currentPage();
    for (RibbonGroup *group : page->groups()) {
        add(group->title(), group, page);
        QWidget *container = group;
        if (group->isReduced())
            container = RibbonGroupPrivate::get(group)->groupPopup();
        for (int i = 0; i < group->controlCount(); ++i) {
            RibbonControl *control = group->controlByIndex(i);
            if (control->isVisibleTo(container) && control->parentWidget() == container)
                add(QStringLiteral("%1 control %2").arg(group->title()).arg(i), control, container);
        }
    }
    return result;
}
} // namespace

void tst_RibbonRightToLeft::mirrored_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("openPopup");
    QTest::newRow("wide") << 1400 << false;
    QTest::newRow("narrow, popup open") << 420 << true;
}

void tst_RibbonRightToLeft::mirrored()
{
    QFETCH(int, width);
    QFETCH(bool, openPopup);
    QMap<QString, QRect> expected;
    // The first window measures the fonts for the font combo box: the
    // left-to-right image is taken from the second.
    for (Qt::LayoutDirection direction : { Qt::LeftToRight, Qt::LeftToRight, Qt::RightToLeft }) {
        sample::Window w;
        w.window.setLayoutDirection(direction);
        w.window.resize(width, 500);
        w.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w.window));
        QCoreApplication::processEvents();
        if (openPopup) {
            RibbonGroup *reduced = nullptr;
            for (RibbonGroup *group : w.page(0)->groups()) {
                if (group->isReduced())
                    reduced = group;
            }
            QVERIFY(reduced);
            RibbonGroupPopup *popup = RibbonGroupPrivate::get(reduced)->groupPopup();
            popup->popup(reduced->mapToGlobal(QPoint(0, reduced->height())));
            QTRY_VERIFY(popup->isVisible());
        }
        const QMap<QString, QRect> found = geometries(w, direction == Qt::RightToLeft);
        if (direction == Qt::LeftToRight) {
            expected = found;
            continue;
        }
        QCOMPARE(found.keys(), expected.keys());
        QStringList wrong;
        for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
            const QRect rect = found.value(it.key());
            if (rect != it.value()) {
                wrong << QStringLiteral("%1 at %2,%3 %4x%5, mirror of %6,%7 %8x%9")
                             .arg(it.key())
                             .arg(rect.x())
                             .arg(rect.y())
                             .arg(rect.width())
                             .arg(rect.height())
                             .arg(it.value().x())
                             .arg(it.value().y())
                             .arg(it.value().width())
                             .arg(it.value().height());
            }
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1String("; "))));
    }
}

QTEST_MAIN(tst_RibbonRightToLeft)
#include "tst_ribbonrighttoleft.moc"
