// SPDX-License-Identifier: MIT
// What a host deletes while the overflow menus hold it: a control lent to
// the simplified overflow menu, a button's action listed there, a widget
// lent to a tool bar control's menu, the tool bar control or the group
// itself. Meant to run under AddressSanitizer, where a stale pointer shows at
// once, and with leak detection, where a lent widget nobody took back shows.
#include <QtTest/qtest.h>

#include "../shared/samplewindow.h"

#include <ribbonoverflowmenu_p.h>
#include <ribbontoolbarcontrol.h>
#include <ribbontoolbarcontrol_p.h>

#include <QtWidgets/qlineedit.h>

using Definition = RibbonControlSizeDefinition;

class tst_RibbonOverflowLifetime : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void pageMenuLosesWhatItLists_data();
    void pageMenuLosesWhatItLists();
    void toolBarMenuLosesWhatItLends_data();
    void toolBarMenuLosesWhatItLends();
};

namespace
{
// The sample window in simplified mode at a width where the first page's
// overflow menu lists controls of several groups.
struct Narrow : sample::Window
{
    Narrow()
    {
        window.resize(450, 400);
        window.show();
        bar->setSimplifiedMode(true);
        QCoreApplication::processEvents();
    }
    RibbonOverflowMenu *menu() const { return RibbonPagePrivate::get(page(0))->overflowMenu(); }
};

RibbonToolBarControl *narrowToolBar(RibbonGroup *group, QLineEdit *&edit)
{
    group->setControlsGrouping(true);
    group->addAction(sample::icon(1), QStringLiteral("Bold"), Qt::ToolButtonIconOnly);
    group->addSeparator();
    edit = new QLineEdit;
    group->addWidget(QIcon(), QStringLiteral("Find"), edit);
    group->addSeparator();
    group->addAction(sample::icon(2), QStringLiteral("Italic"), Qt::ToolButtonIconOnly);
    return qobject_cast<RibbonToolBarControl *>(group->controlByIndex(0));
}
} // namespace

void tst_RibbonOverflowLifetime::pageMenuLosesWhatItLists_data()
{
    QTest::addColumn<QString>("what");
    QTest::newRow("lent control") << QStringLiteral("control");
    QTest::newRow("listed action") << QStringLiteral("action");
    QTest::newRow("group") << QStringLiteral("group");
    QTest::newRow("page") << QStringLiteral("page");
}

// The open menu survives what it shows being deleted, closes cleanly, and
// the next opening lists only what is left.
void tst_RibbonOverflowLifetime::pageMenuLosesWhatItLists()
{
    QFETCH(QString, what);
    Narrow w;
    RibbonOverflowMenu *menu = w.menu();
    QVERIFY(!menu->isEmpty());
    menu->fillMenu();
    RibbonOverflowAction *lent = nullptr;
    QAction *listed = nullptr;
    for (QAction *action : menu->actions()) {
        if (auto *entry = dynamic_cast<RibbonOverflowAction *>(action))
            lent = lent ? lent : entry;
        else if (!action->isSeparator() && !action->menu())
            listed = listed ? listed : action;
    }
    QVERIFY(lent && listed);
    QPointer<RibbonOverflowMenu> guard(menu);
    menu->popup(QPoint(0, 0));
    QTRY_VERIFY(menu->isVisible());

    if (what == QLatin1String("control")) {
        auto *control = qobject_cast<RibbonControl *>(lent->control());
        QVERIFY(control && control->parentGroup());
        delete control;
    } else if (what == QLatin1String("action")) {
        delete listed;
    } else if (what == QLatin1String("group")) {
        delete qobject_cast<RibbonControl *>(lent->control())->parentGroup();
    } else {
        delete w.page(0);
    }
    QCoreApplication::processEvents();
    if (!guard)
        return;
    menu->hide();
    menu->clear();
    QCoreApplication::processEvents();
    // Opened again, the menu lists what is left and lends it again.
    menu->fillMenu();
    for (QAction *action : menu->actions()) {
        if (auto *entry = dynamic_cast<RibbonOverflowAction *>(action))
            QVERIFY(entry->control());
    }
    menu->clear();
    w.window.resize(1400, 400);
    QCoreApplication::processEvents();
    QVERIFY(sample::layoutFault(w.page(0)).isEmpty());
}

void tst_RibbonOverflowLifetime::toolBarMenuLosesWhatItLends_data()
{
    QTest::addColumn<QString>("what");
    QTest::newRow("lent widget") << QStringLiteral("widget");
    QTest::newRow("lent widget's action") << QStringLiteral("action");
    QTest::newRow("tool bar control") << QStringLiteral("control");
    QTest::newRow("tool bar control's group") << QStringLiteral("group");
    QTest::newRow("nothing") << QString();
}

void tst_RibbonOverflowLifetime::toolBarMenuLosesWhatItLends()
{
    QFETCH(QString, what);
    Narrow w;
    RibbonGroup *group = w.page(0)->addGroup(QStringLiteral("Find"));
    QLineEdit *edit = nullptr;
    QPointer<RibbonToolBarControl> toolBar = narrowToolBar(group, edit);
    QVERIFY(toolBar);
    QCoreApplication::processEvents();
    // Narrow the tool bar control until the line edit's group is left out.
    RibbonGroupPrivate::get(group)->setReductionSize(Definition::GroupSimplified);
    while (toolBar->adjustCurrentSize(true)) { }
    toolBar->updateLayout();
    QVERIFY(edit->isVisibleTo(toolBar));
    while (edit->isVisibleTo(toolBar) && toolBar->adjustCurrentSize(false))
        toolBar->updateLayout();
    QCOMPARE(toolBar->currentSize(), Definition::GroupSimplified);
    QVERIFY(!toolBar->isOverflowMenuIsEmpty());
    QPointer<QLineEdit> editGuard(edit);
    QMenu *menu = toolBar->overflowMenu();
    menu->popup(QPoint(0, 0));
    QTRY_VERIFY(menu->isVisible());
    QCOMPARE(edit->window(), menu);

    if (what == QLatin1String("widget")) {
        delete edit;
    } else if (what == QLatin1String("action")) {
        for (QAction *action : toolBar->actions()) {
            if (toolBar->widgetByAction(action) == edit)
                delete action;
        }
        QVERIFY(!editGuard);
    } else if (what == QLatin1String("control")) {
        delete toolBar.data();
    } else if (what == QLatin1String("group")) {
        delete group;
    }
    QCoreApplication::processEvents();
    if (toolBar) {
        menu->hide();
        QCoreApplication::processEvents();
        if (editGuard)
            QCOMPARE(edit->parentWidget(), toolBar.data());
        // Back in the full ribbon everything left has its place again.
        w.window.resize(1400, 400);
        w.bar->setSimplifiedMode(false);
        QCoreApplication::processEvents();
        QVERIFY(toolBar->isOverflowMenuIsEmpty());
        if (editGuard)
            QVERIFY(edit->isVisible());
        QVERIFY(sample::layoutFault(w.page(0)).isEmpty());
    } else {
        // The lent widget went with its control, not left without a parent.
        QVERIFY(!editGuard);
    }
}

QTEST_MAIN(tst_RibbonOverflowLifetime)
#include "tst_ribbonoverflowlifetime.moc"
