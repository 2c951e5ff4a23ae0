// SPDX-License-Identifier: MIT
// The ribbon from the keyboard: Alt loses no input, the arrows move along the
// tabs, and Tab walks the tab row and then the page's controls in order.
#include <QtTest/qtest.h>

#include "../shared/samplewindow.h"

#include <ribbontab_p.h>
#include <ribbontabbar_p.h>

#include <QtWidgets/qfontcombobox.h>
#include <QtWidgets/qlineedit.h>

class tst_RibbonKeyboard : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void altKeepsTyping();
    void arrowsMoveAlongTabs_data();
    void arrowsMoveAlongTabs();
    void tabOrder();
};

namespace
{
RibbonTab *tabOf(RibbonBar *bar, int index)
{
    return qobject_cast<RibbonTab *>(RibbonBarPrivate::get(bar)->m_tabBar->tabAt(index));
}

bool showActive(sample::Window &w)
{
    w.window.resize(1400, 600);
    w.window.show();
    w.window.activateWindow();
    return QTest::qWaitForWindowActive(&w.window);
}
} // namespace

// Pressing and releasing Alt alone in the document shows the key tips; the
// next letter, labelling none, still reaches the document.
void tst_RibbonKeyboard::altKeepsTyping()
{
    sample::Window w;
    QVERIFY(showActive(w));
    w.document->setFocus();
    QTRY_VERIFY(w.document->hasFocus());
    QWindow *window = w.window.windowHandle();
    QTest::keyPress(window, Qt::Key_Alt, Qt::AltModifier);
    QTest::keyRelease(window, Qt::Key_Alt, Qt::NoModifier);
    QCoreApplication::processEvents();
    // Alt alone shows the key tips; a letter that labels none is typed.
    QVERIFY(w.bar->isKeyTipsShowing());
    QTest::keyClick(window, Qt::Key_A);
    QTest::keyClick(window, Qt::Key_B);
    QCOMPARE(w.document->toPlainText(), QStringLiteral("ab"));
    QVERIFY(w.document->hasFocus());
}

void tst_RibbonKeyboard::arrowsMoveAlongTabs_data()
{
    QTest::addColumn<Qt::LayoutDirection>("direction");
    QTest::newRow("left to right") << Qt::LeftToRight;
    QTest::newRow("right to left") << Qt::RightToLeft;
}

// The arrow that points to the next tab on screen moves there, with the
// focus; a mirrored row mirrors the arrows.
void tst_RibbonKeyboard::arrowsMoveAlongTabs()
{
    QFETCH(Qt::LayoutDirection, direction);
    sample::Window w;
    w.window.setLayoutDirection(direction);
    QVERIFY(showActive(w));
    const Qt::Key forward = direction == Qt::LeftToRight ? Qt::Key_Right : Qt::Key_Left;
    const Qt::Key back = direction == Qt::LeftToRight ? Qt::Key_Left : Qt::Key_Right;
    tabOf(w.bar, 0)->setFocus();
    QTRY_VERIFY(tabOf(w.bar, 0)->hasFocus());
    QWindow *window = w.window.windowHandle();

    QTest::keyClick(window, forward);
    QCOMPARE(w.bar->currentPageIndex(), 1);
    QVERIFY(tabOf(w.bar, 1)->hasFocus());
    QTest::keyClick(window, forward);
    QCOMPARE(w.bar->currentPageIndex(), 2);
    QTest::keyClick(window, back);
    QCOMPARE(w.bar->currentPageIndex(), 1);
    QVERIFY(tabOf(w.bar, 1)->hasFocus());
    QVERIFY(w.page(1)->isVisible());
}

// Tab goes from the current page's tab into that page, control by control
// in the order they stand, and leaves the other tabs out, as a tab row
// with one focus stop does.
void tst_RibbonKeyboard::tabOrder()
{
    sample::Window w;
    QVERIFY(showActive(w));
    tabOf(w.bar, 0)->setFocus();
    QTRY_VERIFY(tabOf(w.bar, 0)->hasFocus());
    QList<QWidget *> visited;
    QWidget *focus = tabOf(w.bar, 0);
    QWidget *leftTo = nullptr;
    for (int i = 0; i < 60; ++i) {
        visited << focus;
        QTest::keyClick(w.window.windowHandle(), Qt::Key_Tab);
        focus = QApplication::focusWidget();
        if (!focus || focus == w.document || visited.contains(focus))
            break;
        // Past the page the window's other stops follow (the title strip's
        // switch): where the walk leaves the page it has shown its order.
        if (!w.page(0)->isAncestorOf(focus)) {
            leftTo = focus;
            break;
        }
    }
    for (int t = 1; t < 4; ++t) {
        QVERIFY2(!visited.contains(tabOf(w.bar, t)), qPrintable(QString::number(t)));
        QVERIFY(leftTo != tabOf(w.bar, t));
    }
    // After the tab, the page's own focusable widgets, among them the font
    // combo, the size spin box and the line edit.
    QList<QWidget *> page;
    for (QWidget *widget : std::as_const(visited)) {
        if (w.page(0)->isAncestorOf(widget))
            page << widget;
    }
    QVERIFY(page.size() >= 3);
    QCOMPARE(page.size(), visited.size() - 1);
    // Nothing on the page comes before the tab or jumps back to the row.
    QCOMPARE(visited.first(), static_cast<QWidget *>(tabOf(w.bar, 0)));
    int lastX = -1;
    for (QWidget *widget : std::as_const(page)) {
        // The control the widget stands in: a hosted widget stands after its
        // control's label.
        QWidget *control = widget;
        while (control && !qobject_cast<RibbonControl *>(control))
            control = control->parentWidget();
        QVERIFY(control);
        const int x = control->mapTo(w.page(0), QPoint(0, 0)).x();
        QVERIFY2(
            x >= lastX,
            qPrintable(QString::fromLatin1(widget->parentWidget()->metaObject()->className()) + QLatin1Char(' ')
                       + QStringLiteral("%1 at %2 after %3").arg(widget->metaObject()->className()).arg(x).arg(lastX)));
        lastX = x;
    }
}

QTEST_MAIN(tst_RibbonKeyboard)
#include "tst_ribbonkeyboard.moc"
