// SPDX-License-Identifier: MIT
// The quick access bar and its customize menu: the customize button stays
// last, the menu's check marks follow what the bar shows, hidden commands
// come back to their place, separators stand only between visible commands,
// and commands or the menu deleted by a host leave nothing dangling.
#include <QtCore/qpointer.h>
#include <QtTest/qsignalspy.h>
#include <QtTest/qtest.h>
#include <QtWidgets/qcommonstyle.h>
#include <QtWidgets/qlayout.h>
#include <QtWidgets/qmenu.h>
#include <QtWidgets/qproxystyle.h>
#include <QtWidgets/qstylefactory.h>
#include <QtWidgets/qtoolbutton.h>

#include <actiongroupcustomization_p.h>
#include <ribbonquickaccessbar.h>
#include <ribbonquickaccessbar_p.h>

// Drives the quick access bar through its own calls and through the customize menu, then checks
// that the bar, the command list and the menu's check marks agree. Helpers turn a short text into
// a bar, and the bar and menu back into text such as "A,|,C" or "A+,B-", so that expectations read
// as strings. Most cases fill and empty the menu by emitting aboutToShow and aboutToHide by hand;
// the last two open a real popup and delete things under it. Each case builds its own bar and goes
// through the private class to reach the command list and the menu.
class tst_RibbonQuickAccessBar : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void customizeButtonStaysLast();
    void customizeMenu_data();
    void customizeMenu();
    void reshownCommandReturnsToItsPlace();
    void setActionsKeepsOrSetsVisibility();
    void setActionsOwnsOnlyItsSeparators();
    void menuSection_data();
    void menuSection();
    void hostAddsToMenu();
    void customizeButtonIsHalfWide();
    void styleChangeSetsIconSize();
    void commandDeletedWhileListed_data();
    void commandDeletedWhileListed();
    void commandDeletedWhileMenuOpen();
    void barDeletedWhileMenuOpen();
};

namespace
{
// The object behind the bar keeps the full command list, hidden commands included, while
// bar->actions() holds what is on the bar now. Tests compare the two.
ActionGroupCustomization *customizationOf(RibbonQuickAccessBar *bar)
{
    return RibbonQuickAccessBarPrivate::get(bar)->m_customization;
}

// The bar built from "A,|,B": letters are commands, "|" a separator.
QList<QAction *> fill(RibbonQuickAccessBar *bar, const QString &spec)
{
    // Separators are returned too and count as positions: for "A,|,B,C" the separator is at 1, B
    // at 2 and C at 3.
    QList<QAction *> added;
    for (const QString &name : spec.split(QLatin1Char(','), Qt::SkipEmptyParts))
        added.append(name == QLatin1String("|") ? bar->addSeparator() : bar->addAction(name));
    return added;
}

// The first match wins. Separators are passed over, and a name that is not in the list gives
// nullptr.
QAction *byName(const QList<QAction *> &actions, const QString &name)
{
    for (QAction *action : actions) {
        if (!action->isSeparator() && action->text() == name)
            return action;
    }
    return nullptr;
}

// What the user sees on the bar: the commands with a button, "|" for a
// shown separator, in their order; the customize button left out.
QString shown(RibbonQuickAccessBar *bar)
{
    // Shown and as large as it asks to be, the bar places every button.
    bar->show();
    // Pending layout requests are delivered first, so that adjustSize() works from the present
    // buttons; activate() then lays them out at once, without waiting for the event loop.
    QCoreApplication::sendPostedEvents();
    bar->adjustSize();
    bar->layout()->activate();
    QStringList names;
    const QList<QAction *> actions = bar->actions();
    for (QAction *action : actions) {
        if (action == bar->actionCustomizeButton())
            continue;
        // A separator can still be among the bar's actions while its widget is hidden, so the
        // widget decides and not the action list. isHidden() asks about the widget itself,
        // whatever the state of its parents.
        QWidget *widget = bar->widgetForAction(action);
        if (widget == nullptr || widget->isHidden())
            continue;
        names.append(action->isSeparator() ? QStringLiteral("|") : action->text());
    }
    return names.join(QLatin1Char(','));
}

// Fills the customize menu as its opening would.
QMenu *openMenu(RibbonQuickAccessBar *bar)
{
    // No window appears here: the signal alone makes the connected code fill the menu. Emitting
    // aboutToHide is the matching close, which empties it again.
    QMenu *menu = customizationOf(bar)->customizeMenu();
    Q_EMIT menu->aboutToShow();
    return menu;
}

// The entries of the filled menu: "A+" checked, "B-" unchecked.
QString entries(QMenu *menu)
{
    // An entry that cannot be checked also reads as "-", so a plain entry added by a host shows up
    // as "More Commands...-". The section title is a separator and is left out.
    QStringList result;
    const QList<QAction *> actions = menu->actions();
    for (QAction *action : actions) {
        if (action->isSeparator())
            continue;
        result.append(action->text() + (action->isChecked() ? QLatin1Char('+') : QLatin1Char('-')));
    }
    return result.join(QLatin1Char(','));
}

QAction *entryFor(QMenu *menu, const QString &name)
{
    const QList<QAction *> actions = menu->actions();
    for (QAction *action : actions) {
        if (!action->isSeparator() && action->text() == name)
            return action;
    }
    return nullptr;
}

// A style whose small icons are of a given size.
class IconSizeStyle : public QProxyStyle
{
public:
    // The proxy takes ownership of the Fusion style handed to it.
    explicit IconSizeStyle(int size)
        : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion")))
        , m_size(size)
    { }
    // Just the small icon metric is replaced; the other metrics still come from the base style.
    int pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const override
    {
        if (metric == PM_SmallIconSize)
            return m_size;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }

private:
    int m_size;
};
} // namespace

void tst_RibbonQuickAccessBar::customizeButtonStaysLast()
{
    RibbonQuickAccessBar bar;
    QAction *customize = bar.actionCustomizeButton();
    QVERIFY(customize);
    // With no commands added, the bar holds the customize action alone, and that action does not
    // count as visible.
    QCOMPARE(bar.actions(), QList<QAction *>{ customize });
    QCOMPARE(bar.visibleCount(), 0);
    QVERIFY(customize->property("__zvl_Action_Invisible").toBool());

    QAction *a = bar.addAction(QStringLiteral("A"));
    QAction *b = bar.addAction(QStringLiteral("B"));
    QCOMPARE(bar.actions(), (QList<QAction *>{ a, b, customize }));
    QCOMPARE(bar.visibleCount(), 1);
    // Inserted before the customize button or appended: it stays last.
    QAction *c = new QAction(QStringLiteral("C"), &bar);
    // Inserting before the customize action puts C behind B, which is also where an appended
    // command lands.
    bar.insertAction(customize, c);
    QCOMPARE(bar.actions().constLast(), customize);
    // The customize action is no command of the list.
    QCOMPARE(customizationOf(&bar)->actions(), (QList<QAction *>{ a, b, c }));
    // Removing drops the command from the list for good, unlike hiding, which keeps its place
    // there.
    bar.removeAction(b);
    QCOMPARE(customizationOf(&bar)->actions(), (QList<QAction *>{ a, c }));
    QCOMPARE(bar.actions().constLast(), customize);

    // Showing or hiding works on listed commands only: not on the button,
    // not on an action the bar never listed.
    bar.setActionVisible(customize, false);
    QCOMPARE(bar.actions(), (QList<QAction *>{ a, c, customize }));
    QAction stranger(QStringLiteral("S"));
    bar.setActionVisible(&stranger, true);
    QCOMPARE(bar.actions(), (QList<QAction *>{ a, c, customize }));
    QVERIFY(!bar.isActionVisible(&stranger));
    // Hiding takes A off bar.actions() but leaves it in the list, which is how the next call can
    // put it back in front of C.
    bar.setActionVisible(a, false);
    QCOMPARE(bar.actions(), (QList<QAction *>{ c, customize }));
    bar.setActionVisible(a, true);
    QCOMPARE(bar.actions(), (QList<QAction *>{ a, c, customize }));
}

void tst_RibbonQuickAccessBar::customizeMenu_data()
{
    // "commands" is the text for fill(), "unchecked" the names to switch off, "bar" the expected
    // result of shown() and "menu" the expected result of entries().
    QTest::addColumn<QString>("commands");
    QTest::addColumn<QString>("unchecked");
    QTest::addColumn<QString>("bar");
    QTest::addColumn<QString>("menu");

    QTest::newRow("all shown") << "A,B,C" << "" << "A,B,C" << "A+,B+,C+";
    QTest::newRow("middle hidden") << "A,|,B,|,C" << "B" << "A,|,C" << "A+,B-,C+";
    // With A gone the separator would stand first, with nothing to divide, so B is left alone.
    QTest::newRow("first hidden takes its separator") << "A,|,B" << "A" << "B" << "A-,B+";
    QTest::newRow("last hidden takes its separator") << "A,|,B" << "B" << "A" << "A+,B-";
    QTest::newRow("everything hidden") << "A,|,B" << "A,B" << "" << "A-,B-";
    // Two separators in a row show as one: hiding B leaves A, both separators and C, which reads
    // "A,|,C".
    QTest::newRow("doubled separators") << "A,|,|,B,C" << "B" << "A,|,C" << "A+,B-,C+";
    QTest::newRow("leading separator") << "|,A,B" << "A" << "B" << "A-,B+";
    // Hiding the whole group brings its two separators together, and one of them is enough between
    // A and D.
    QTest::newRow("group hidden between two") << "A,|,B,C,|,D" << "B,C" << "A,|,D" << "A+,B-,C-,D+";
}

void tst_RibbonQuickAccessBar::customizeMenu()
{
    QFETCH(QString, commands);
    QFETCH(QString, unchecked);
    QFETCH(QString, bar);
    QFETCH(QString, menu);

    RibbonQuickAccessBar quick;
    const QList<QAction *> added = fill(&quick, commands);
    quick.show();
    // Each command unchecked in the menu, as the user would.
    for (const QString &name : unchecked.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        // The menu is filled anew for each name, because the close at the end of the round empties
        // it.
        QMenu *opened = openMenu(&quick);
        QAction *entry = entryFor(opened, name);
        QVERIFY(entry);
        QVERIFY(entry->isChecked());
        // Triggering a checkable entry flips its check mark as a click does, and the command's
        // visibility follows.
        entry->trigger();
        Q_EMIT opened->aboutToHide();
    }
    QCOMPARE(shown(&quick), bar);
    QCOMPARE(entries(openMenu(&quick)), menu);
    // In the "all shown" row the split gives one empty string, which matches no command, so every
    // command is expected to be visible.
    for (QAction *action : added) {
        if (!action->isSeparator())
            QCOMPARE(quick.isActionVisible(action), !unchecked.split(QLatin1Char(',')).contains(action->text()));
    }

    // Checked again, everything is back in its order.
    for (const QString &name : unchecked.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        QMenu *opened = openMenu(&quick);
        entryFor(opened, name)->trigger();
        Q_EMIT opened->aboutToHide();
    }
    QStringList all;
    for (QAction *action : added) {
        if (!action->isSeparator())
            all.append(action->text());
    }
    // Removing "|," leaves the commands alone, as in "A,|,B" to "A,B". That is enough because a
    // shown separator has a command after it.
    QCOMPARE(shown(&quick).remove(QStringLiteral("|,")), all.join(QLatin1Char(',')));
    QVERIFY(!entries(openMenu(&quick)).contains(QLatin1Char('-')));
}

void tst_RibbonQuickAccessBar::reshownCommandReturnsToItsPlace()
{
    RibbonQuickAccessBar bar;
    const QList<QAction *> added = fill(&bar, QStringLiteral("A,B,C,D,E"));
    auto at = [&added](const char *name) { return byName(added, QLatin1String(name)); };
    bar.setActionVisible(at("B"), false);
    bar.setActionVisible(at("D"), false);
    QCOMPARE(shown(&bar), QStringLiteral("A,C,E"));
    // The neighbours of B change while it is hidden.
    bar.setActionVisible(at("C"), false);
    // D returns while B and C are both hidden, so its place has to come from the full list: after
    // A and before E.
    bar.setActionVisible(at("D"), true);
    QCOMPARE(shown(&bar), QStringLiteral("A,D,E"));
    // C, the neighbour B had when it was hidden, is off the bar by now. B must go before D, the
    // next command of the list that is shown.
    bar.setActionVisible(at("B"), true);
    QCOMPARE(shown(&bar), QStringLiteral("A,B,D,E"));
    bar.setActionVisible(at("C"), true);
    QCOMPARE(shown(&bar), QStringLiteral("A,B,C,D,E"));
    QCOMPARE(bar.actions().constLast(), bar.actionCustomizeButton());
    // Shown twice, it is there once.
    bar.setActionVisible(at("C"), true);
    QCOMPARE(shown(&bar), QStringLiteral("A,B,C,D,E"));
}

void tst_RibbonQuickAccessBar::setActionsKeepsOrSetsVisibility()
{
    RibbonQuickAccessBar bar;
    const QList<QAction *> added = fill(&bar, QStringLiteral("A,B,C"));
    QAction *a = added.at(0);
    QAction *b = added.at(1);
    QAction *c = added.at(2);
    bar.setActionVisible(b, false);
    ActionGroupCustomization *customization = customizationOf(&bar);

    // No hidden list: listed commands keep their state, new ones show.
    auto *n = new QAction(QStringLiteral("N"), &bar);
    // B stays hidden although its place in the list changes, so an empty hidden list is no way to
    // show everything.
    customization->setActions({ c, b, a, n }, {});
    QCOMPARE(shown(&bar), QStringLiteral("C,A,N"));
    QCOMPARE(customization->actions(), (QList<QAction *>{ c, b, a, n }));
    QCOMPARE(entries(openMenu(&bar)), QStringLiteral("C+,B-,A+,N+"));

    // A hidden list says it all.
    customization->setActions({ a, b, c, n }, { a, n });
    QCOMPARE(shown(&bar), QStringLiteral("B,C"));
    QCOMPARE(entries(openMenu(&bar)), QStringLiteral("A-,B+,C+,N-"));
    QCOMPARE(bar.actions().constLast(), bar.actionCustomizeButton());
}

void tst_RibbonQuickAccessBar::setActionsOwnsOnlyItsSeparators()
{
    RibbonQuickAccessBar bar;
    QAction *a = bar.addAction(QStringLiteral("A"));
    QAction *b = bar.addAction(QStringLiteral("B"));
    QObject host;
    // This separator belongs to another object, so the bar may show it but must not delete it.
    auto *foreign = new QAction(&host);
    foreign->setSeparator(true);
    ActionGroupCustomization *customization = customizationOf(&bar);

    customization->setActions({ a, nullptr, b, foreign, a }, {});
    // The null entry became a separator of the bar; the doubled A stands once.
    QCOMPARE(customization->actions(), (QList<QAction *>{ a, nullptr, b, nullptr }));
    QCOMPARE(shown(&bar), QStringLiteral("A,|,B"));
    // The guarded pointer turns null when the separator is deleted, which is what the next step
    // checks.
    QPointer<QAction> made;
    for (QAction *action : bar.actions()) {
        if (action->isSeparator() && action != foreign)
            made = action;
    }
    QVERIFY(made);
    QCOMPARE(made->parent(), &bar);

    // The new list has no separators. The one the bar made must be gone when the call returns,
    // while the foreign one just leaves the bar and keeps its parent.
    customization->setActions({ b, a }, {});
    QVERIFY(made.isNull());
    QCOMPARE(foreign->parent(), &host);
    QVERIFY(!bar.actions().contains(foreign));
    QCOMPARE(shown(&bar), QStringLiteral("B,A"));
}

void tst_RibbonQuickAccessBar::menuSection_data()
{
    QTest::addColumn<bool>("sections");
    QTest::newRow("style with sections") << true;
    QTest::newRow("style without sections") << false;
}

void tst_RibbonQuickAccessBar::menuSection()
{
    QFETCH(bool, sections);
    // A widget does not own the style set on it, so the test keeps it, declared before the bar in
    // order to outlive it.
    std::unique_ptr<QStyle> style(sections ? QStyleFactory::create(QStringLiteral("Fusion")) : new QCommonStyle);
    QCOMPARE(style->styleHint(QStyle::SH_Menu_SupportsSections) != 0, sections);
    RibbonQuickAccessBar bar;
    bar.setStyle(style.get());
    bar.addAction(QStringLiteral("A"));
    QMenu *menu = openMenu(&bar);
    const QList<QAction *> actions = menu->actions();
    // With sections the menu holds the title and A, two actions; without them it holds A alone.
    QCOMPARE(actions.size(), sections ? 2 : 1);
    if (sections) {
        QVERIFY(actions.first()->isSeparator());
        QCOMPARE(actions.first()->text(), QStringLiteral("Customize Quick Access Toolbar"));
    }
    QCOMPARE(actions.constLast()->text(), QStringLiteral("A"));
    // Closing empties the menu; the entries live on with their commands.
    QPointer<QAction> entry = actions.constLast();
    Q_EMIT menu->aboutToHide();
    QVERIFY(menu->actions().isEmpty());
    QVERIFY(entry);
    bar.setStyle(nullptr);
}

void tst_RibbonQuickAccessBar::hostAddsToMenu()
{
    RibbonQuickAccessBar bar;
    bar.addAction(QStringLiteral("A"));
    QSignalSpy spy(&bar, &RibbonQuickAccessBar::showCustomizeMenu);
    // The slot runs inside the emission of aboutToShow, so its entry is in the menu before
    // openMenu() returns.
    connect(&bar, &RibbonQuickAccessBar::showCustomizeMenu, this, [](QMenu *menu) {
        // The commands are already there when the host adds its own.
        QVERIFY(entryFor(menu, QStringLiteral("A")));
        menu->addAction(QStringLiteral("More Commands..."));
    });
    QMenu *menu = openMenu(&bar);
    QCOMPARE(spy.size(), 1);
    QCOMPARE(spy.at(0).at(0).value<QMenu *>(), menu);
    QVERIFY(entryFor(menu, QStringLiteral("More Commands...")));
    Q_EMIT menu->aboutToHide();
    // Opened again, the host's entry is not doubled.
    menu = openMenu(&bar);
    QCOMPARE(entries(menu), QStringLiteral("A+,More Commands...-"));
}

void tst_RibbonQuickAccessBar::customizeButtonIsHalfWide()
{
    RibbonQuickAccessBar bar;
    bar.addAction(QStringLiteral("A"));
    auto *button = qobject_cast<QToolButton *>(bar.widgetForAction(bar.actionCustomizeButton()));
    QVERIFY(button);
    QCOMPARE(button->objectName(), QStringLiteral("ZvlRibbonQuickAccessButton"));
    QCOMPARE(button->popupMode(), QToolButton::InstantPopup);
    QCOMPARE(button->menu(), customizationOf(&bar)->customizeMenu());
    // The plain button copies whatever shapes a size hint here: style, font, icon size, button
    // style, popup mode and menu. What still differs is the customize button's own doing.
    QToolButton plain;
    plain.setStyle(button->style());
    plain.setFont(button->font());
    plain.setIconSize(button->iconSize());
    plain.setToolButtonStyle(button->toolButtonStyle());
    plain.setPopupMode(QToolButton::InstantPopup);
    plain.setMenu(button->menu());
    // This is an integer division, so an odd width rounds down: 23 would give 11.
    QCOMPARE(button->sizeHint().width(), plain.sizeHint().width() / 2);
    QCOMPARE(button->sizeHint().height(), plain.sizeHint().height());
}

void tst_RibbonQuickAccessBar::styleChangeSetsIconSize()
{
    RibbonQuickAccessBar first;
    const QSize initial = first.iconSize();
    // Seven more than the present width makes sure the new size differs from the old one, or an
    // ignored style change would go unnoticed.
    IconSizeStyle style(initial.width() + 7);
    first.setStyle(&style);
    QCOMPARE(first.iconSize(), QSize(initial.width() + 7, initial.width() + 7));
    // A later bar starts with the first bar's value.
    RibbonQuickAccessBar second;
    QCOMPARE(second.iconSize(), initial);
    // The style is declared after the bar and so is destroyed before it; the bar has to let go of
    // it first.
    first.setStyle(nullptr);
}

void tst_RibbonQuickAccessBar::commandDeletedWhileListed_data()
{
    QTest::addColumn<bool>("hidden");
    QTest::addColumn<bool>("separator");
    QTest::newRow("shown command") << false << false;
    QTest::newRow("hidden command") << true << false;
    QTest::newRow("separator") << false << true;
}

void tst_RibbonQuickAccessBar::commandDeletedWhileListed()
{
    QFETCH(bool, hidden);
    QFETCH(bool, separator);
    RibbonQuickAccessBar bar;
    const QList<QAction *> added = fill(&bar, QStringLiteral("A,|,B,C"));
    // In "A,|,B,C" the separator is at 1 and B at 2.
    QAction *victim = separator ? added.at(1) : added.at(2);
    if (hidden)
        bar.setActionVisible(victim, false);
    delete victim;
    ActionGroupCustomization *customization = customizationOf(&bar);
    // Four entries less the deleted one. The pointer to it is compared from here on but no longer
    // followed.
    QCOMPARE(customization->actions().size(), 3);
    QVERIFY(!bar.actions().contains(victim));
    // A deleted separator leaves all three commands in the menu; a deleted B loses its entry,
    // whether it was shown or hidden.
    QCOMPARE(entries(openMenu(&bar)), separator ? QStringLiteral("A+,B+,C+") : QStringLiteral("A+,C+"));
    // The list goes on working without it.
    QAction *c = added.at(3);
    bar.setActionVisible(c, false);
    bar.setActionVisible(c, true);
    const QString rest = separator ? QStringLiteral("A,B,C") : QStringLiteral("A,C");
    QCOMPARE(shown(&bar).remove(QStringLiteral("|,")), rest);
    // Handing the list back to its owner walks over each remaining entry, which would touch a
    // deleted action if one were still kept.
    customization->setActions(customization->actions(), {});
}

void tst_RibbonQuickAccessBar::commandDeletedWhileMenuOpen()
{
    RibbonQuickAccessBar bar;
    const QList<QAction *> added = fill(&bar, QStringLiteral("A,B"));
    bar.show();
    QMenu *menu = customizationOf(&bar)->customizeMenu();
    menu->popup(bar.mapToGlobal(QPoint(0, bar.height())));
    // The popup is real here, so the test lets events run until it is visible.
    QTRY_VERIFY(menu->isVisible());
    QVERIFY(entryFor(menu, QStringLiteral("A")));
    delete added.at(0);
    // The entry must be gone as soon as the command is deleted, with no event loop in between,
    // since the user could still click it.
    QVERIFY(!entryFor(menu, QStringLiteral("A")));
    QCOMPARE(entries(menu), QStringLiteral("B+"));
    // Unchecking the entry that is left works as before.
    entryFor(menu, QStringLiteral("B"))->trigger();
    QCOMPARE(shown(&bar), QString());
    // Closing a visible menu emits aboutToHide by itself, so the menu is empty right after.
    menu->close();
    QVERIFY(menu->actions().isEmpty());
}

void tst_RibbonQuickAccessBar::barDeletedWhileMenuOpen()
{
    // The bar is made with new so that the test can delete it while its menu is open.
    auto *bar = new RibbonQuickAccessBar;
    bar->addAction(QStringLiteral("A"));
    QObject host;
    // A command the host owns outlives the bar and loses nothing.
    auto *owned = new QAction(QStringLiteral("Owned"), &host);
    bar->addAction(owned);
    bar->show();
    QPointer<QMenu> menu = customizationOf(bar)->customizeMenu();
    menu->popup(bar->mapToGlobal(QPoint(0, bar->height())));
    QTRY_VERIFY(menu->isVisible());
    delete bar;
    // The menu goes with the bar even though it is on screen.
    QVERIFY(menu.isNull());
    QCOMPARE(owned->text(), QStringLiteral("Owned"));
    // Neither the bar nor its menu may remain among the objects the surviving command is attached
    // to.
    QVERIFY(owned->associatedObjects().isEmpty());
}

// The macro supplies main() with an application object, which widgets need. The moc file is
// included below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(tst_RibbonQuickAccessBar)
#include "tst_ribbonquickaccessbar.moc"
