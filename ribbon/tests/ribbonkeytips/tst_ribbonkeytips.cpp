// SPDX-License-Identifier: MIT
// Key tips: the letters derived for one level, the levels Alt and typing walk
// through, where the focus and the typed letters go, and tips whose widget is
// deleted while they show.
#include <QtTest/qtest.h>

#include "../shared/samplewindow.h"

#include <ribbonkeytip_p.h>
#include <ribbonquickaccessbar.h>
#include <ribbonsystembutton.h>
#include <ribbontab_p.h>
#include <ribbontabbar_p.h>

#include <QtTest/qsignalspy.h>
#include <QtCore/qtimer.h>
#include <QtWidgets/qtoolbutton.h>

class tst_RibbonKeyTips : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void derivation_data();
    void derivation();
    void barLevel();
    void complementOff();
    void levelsAndEscape();
    void twoLetterTyping();
    void menuLevel();
    void unmatchedLetterReachesDocument();
    void altWithAnotherKey();
    void disabledTip();
    void ownerDeletedWhileShown();
    void barDeletedWhileShown();
};

namespace
{
bool showActive(sample::Window &w)
{
    w.window.resize(1400, 600);
    w.window.show();
    w.window.activateWindow();
    return QTest::qWaitForWindowActive(&w.window);
}

void pressAlt(QWidget *window)
{
    QTest::keyPress(window->windowHandle(), Qt::Key_Alt, Qt::AltModifier);
    QTest::keyRelease(window->windowHandle(), Qt::Key_Alt, Qt::NoModifier);
}

QList<QPointer<RibbonKeyTip>> tipsOf(RibbonBar *bar)
{
    return RibbonBarPrivate::get(bar)->m_keyTips;
}

// String tip per labelled widget; tips without a live widget are listed as "?".
QString tipFor(RibbonBar *bar, const QWidget *owner)
{
    for (const QPointer<RibbonKeyTip> &tip : tipsOf(bar)) {
        if (!tip.isNull() && tip->getOwner() == owner)
            return tip->getStringTip();
    }
    return QString();
}

RibbonTab *tabOf(RibbonBar *bar, int index)
{
    return RibbonBarPrivate::get(bar)->m_tabBar->getTab(index);
}

QWidget *levelTop(RibbonBar *bar)
{
    const auto &levels = RibbonBarPrivate::get(bar)->m_keyTipLevels;
    return levels.isEmpty() ? nullptr : levels.constLast().data();
}

QToolButton *buttonIn(RibbonGroup *group, const QString &text)
{
    const QList<QToolButton *> buttons = group->findChildren<QToolButton *>();
    for (QToolButton *button : buttons) {
        if (button->defaultAction() != nullptr && button->defaultAction()->text() == text)
            return button;
    }
    return nullptr;
}

void type(QWidget *window, const QString &letters)
{
    for (QChar c : letters)
        QTest::keyClick(window->windowHandle(), c.toLatin1());
}
} // namespace

void tst_RibbonKeyTips::derivation_data()
{
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<QStringList>("given");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("first letter") << QStringList{"Home", "Insert"} << QStringList{"", ""} << QStringList{"H", "I"};
    QTest::newRow("shared letter, next unused") << QStringList{"Home", "Help"} << QStringList{"", ""}
                                                << QStringList{"HO", "HE"};
    QTest::newRow("mnemonic") << QStringList{"&View", "Vi&sible"} << QStringList{"", ""} << QStringList{"V", "S"};
    QTest::newRow("double ampersand is literal") << QStringList{"R&&D", "Rich &Text"} << QStringList{"", ""}
                                                 << QStringList{"R", "T"};
    QTest::newRow("word start first") << QStringList{"Align Left", "Align Right"} << QStringList{"", ""}
                                      << QStringList{"AL", "AR"};
    QTest::newRow("no letter left: digits") << QStringList{"A", "A", "A"} << QStringList{"", "", ""}
                                            << QStringList{"A1", "A2", "A3"};
    QTest::newRow("given two letters reserve theirs") << QStringList{"Hot", "Home"} << QStringList{"", "HO"}
                                                      << QStringList{"HT", "HO"};
    QTest::newRow("given one letter stays") << QStringList{"Save", "Send"} << QStringList{"", "X"}
                                            << QStringList{"S", "X"};
    QTest::newRow("empty caption dropped") << QStringList{"", "Copy"} << QStringList{"", ""}
                                           << QStringList{"-", "C"};
    QTest::newRow("lower case typed as upper") << QStringList{"cut"} << QStringList{""} << QStringList{"C"};
}

void tst_RibbonKeyTips::derivation()
{
    QFETCH(QStringList, captions);
    QFETCH(QStringList, given);
    QFETCH(QStringList, expected);
    QList<RibbonKeyTipText> tips;
    for (qsizetype i = 0; i < captions.size(); ++i)
        tips.append({captions.at(i), QString(), given.at(i)});
    zvl_deriveKeyTips(tips);
    QStringList result;
    for (const RibbonKeyTipText &tip : std::as_const(tips))
        result << (tip.removed ? QStringLiteral("-") : tip.stringTip);
    QCOMPARE(result, expected);
    // Unique per level: no tip is another's start.
    for (qsizetype i = 0; i < result.size(); ++i) {
        for (qsizetype j = 0; j < result.size(); ++j) {
            if (i != j && result.at(i) != QLatin1String("-") && result.at(j) != QLatin1String("-"))
                QVERIFY2(!result.at(j).startsWith(result.at(i)), qPrintable(result.join(',')));
        }
    }
}

// Alt shows tips on the tabs, the quick access bar's host buttons (numbered
// by their place among its actions) and the system button, centred under
// their anchors.
void tst_RibbonKeyTips::barLevel()
{
    sample::Window w;
    w.bar->addSystemButton(QStringLiteral("File"));
    RibbonQuickAccessBar *quick = w.bar->quickAccessBar();
    QAction *save = quick->addAction(sample::icon(1), QStringLiteral("Save"));
    QAction *undo = quick->addAction(sample::icon(2), QStringLiteral("Undo"));
    QVERIFY(showActive(w));
    w.document->setFocus();
    QSignalSpy showed(w.bar, &RibbonBar::keyTipsShowed);

    pressAlt(&w.window);
    QVERIFY(w.bar->isKeyTipsShowing());
    QCOMPARE(showed.count(), 1);
    QCOMPARE(levelTop(w.bar), static_cast<QWidget *>(w.bar));

    QCOMPARE(tipFor(w.bar, tabOf(w.bar, 0)), QStringLiteral("H"));
    QCOMPARE(tipFor(w.bar, tabOf(w.bar, 1)), QStringLiteral("I"));
    QCOMPARE(tipFor(w.bar, tabOf(w.bar, 2)), QStringLiteral("L"));
    QCOMPARE(tipFor(w.bar, tabOf(w.bar, 3)), QStringLiteral("R"));
    QCOMPARE(tipFor(w.bar, w.bar->systemButton()), QStringLiteral("F"));
    QToolButton *saveButton = nullptr;
    QToolButton *undoButton = nullptr;
    for (QToolButton *b : quick->findChildren<QToolButton *>()) {
        if (b->defaultAction() == save)
            saveButton = b;
        if (b->defaultAction() == undo)
            undoButton = b;
    }
    QVERIFY(saveButton && undoButton);
    const qsizetype saveIndex = quick->actions().indexOf(save);
    QCOMPARE(tipFor(w.bar, saveButton), QString::number(saveIndex));
    QCOMPARE(tipFor(w.bar, undoButton), QString::number(saveIndex + 1));

    // Placed centred under the tab's anchor, shown and sized to the text.
    RibbonTab *home = tabOf(w.bar, 0);
    for (const QPointer<RibbonKeyTip> &tip : tipsOf(w.bar)) {
        QVERIFY(tip->isVisible());
        QVERIFY(tip->width() >= 16 && tip->height() >= 15);
        if (tip->getOwner() == home) {
            const QPoint anchor = home->mapToGlobal(QPoint((home->width() - 1) / 2, home->height() - 10));
            QCOMPARE(tip->posTip(), anchor);
            QVERIFY(qAbs(tip->geometry().center().x() - anchor.x()) <= 1);
            QCOMPARE(tip->y(), anchor.y());
        }
    }

    // Alt again ends the mode and gives the document its focus back.
    pressAlt(&w.window);
    QVERIFY(!w.bar->isKeyTipsShowing());
    QCOMPARE(showed.count(), 2);
    QTRY_VERIFY(w.document->hasFocus());
}

void tst_RibbonKeyTips::complementOff()
{
    sample::Window w;
    w.bar->page(1)->setTitle(QStringLiteral("&Insert"));
    w.bar->setKeyTipsComplement(false);
    QVERIFY(showActive(w));
    pressAlt(&w.window);
    QVERIFY(w.bar->isKeyTipsShowing());
    QCOMPARE(tipFor(w.bar, tabOf(w.bar, 0)), QString());
    QCOMPARE(tipFor(w.bar, tabOf(w.bar, 1)), QStringLiteral("I"));
}

// A tab's tip opens its page and shows that page's tips; Escape goes back to
// the tabs, and once more ends the mode with the focus back in the document.
void tst_RibbonKeyTips::levelsAndEscape()
{
    sample::Window w;
    QVERIFY(showActive(w));
    w.document->setFocus();
    QTRY_VERIFY(w.document->hasFocus());
    pressAlt(&w.window);
    type(&w.window, QStringLiteral("l"));
    QCOMPARE(w.bar->currentPageIndex(), 2);
    QCOMPARE(levelTop(w.bar), static_cast<QWidget *>(w.bar->page(2)));
    RibbonGroup *clipboard = w.group(2, 0);
    QToolButton *cut = buttonIn(clipboard, QStringLiteral("Cut"));
    QVERIFY(cut);
    QCOMPARE(tipFor(w.bar, cut), QStringLiteral("CU"));
    QCOMPARE(tipFor(w.bar, buttonIn(clipboard, QStringLiteral("Copy"))), QStringLiteral("CO"));
    QCOMPARE(RibbonBarPrivate::get(w.bar)->m_keyTipLevels.size(), 2);

    QTest::keyClick(w.window.windowHandle(), Qt::Key_Escape);
    QVERIFY(w.bar->isKeyTipsShowing());
    QCOMPARE(levelTop(w.bar), static_cast<QWidget *>(w.bar));
    QCOMPARE(RibbonBarPrivate::get(w.bar)->m_keyTipLevels.size(), 1);
    QCOMPARE(tipFor(w.bar, tabOf(w.bar, 0)), QStringLiteral("H"));

    QTest::keyClick(w.window.windowHandle(), Qt::Key_Escape);
    QVERIFY(!w.bar->isKeyTipsShowing());
    QVERIFY(tipsOf(w.bar).isEmpty());
    QTRY_VERIFY(w.document->hasFocus());
}

// The first letter of a two-letter tip keeps only the tips that share it; the
// second one activates the control, which ends the mode.
void tst_RibbonKeyTips::twoLetterTyping()
{
    sample::Window w;
    QVERIFY(showActive(w));
    w.document->setFocus();
    pressAlt(&w.window);
    type(&w.window, QStringLiteral("h"));
    RibbonGroup *clipboard = w.group(0, 0);
    QToolButton *cut = buttonIn(clipboard, QStringLiteral("Cut"));
    QVERIFY(cut);
    QSignalSpy clicked(cut->defaultAction(), &QAction::triggered);
    type(&w.window, QStringLiteral("c"));
    QVERIFY(w.bar->isKeyTipsShowing());
    for (const QPointer<RibbonKeyTip> &tip : tipsOf(w.bar))
        QVERIFY2(tip->getStringTip().startsWith(QLatin1Char('C')), qPrintable(tip->getStringTip()));
    QVERIFY(tipsOf(w.bar).size() >= 2);
    type(&w.window, QStringLiteral("u"));
    QVERIFY(!w.bar->isKeyTipsShowing());
    QTRY_COMPARE(clicked.count(), 1);
}

// A menu shown while the tips show brings the level of its items; closing it
// steps back to the page, and an item's tip triggers it and ends the mode.
void tst_RibbonKeyTips::menuLevel()
{
    sample::Window w;
    QVERIFY(showActive(w));
    w.document->setFocus();
    pressAlt(&w.window);
    type(&w.window, QStringLiteral("h"));
    QMenu menu(&w.window);
    QAction *special = menu.addAction(QStringLiteral("Paste &Special"));
    QAction *plain = menu.addAction(QStringLiteral("Keep Text Only"));
    QAction *hidden = menu.addAction(QStringLiteral("Hidden"));
    hidden->setVisible(false);
    QSignalSpy triggered(special, &QAction::triggered);
    menu.popup(w.window.mapToGlobal(QPoint(100, 100)));
    QCOMPARE(levelTop(w.bar), static_cast<QWidget *>(&menu));
    QCOMPARE(RibbonBarPrivate::get(w.bar)->m_keyTipLevels.size(), 3);
    QCOMPARE(tipsOf(w.bar).size(), 2);
    for (const QPointer<RibbonKeyTip> &tip : tipsOf(w.bar)) {
        QCOMPARE(tip->getOwner(), static_cast<QWidget *>(&menu));
        const QRect geometry = menu.actionGeometry(tip->getAction());
        QCOMPARE(tip->posTip(), menu.mapToGlobal(QPoint(geometry.left() + 12, geometry.bottom() - 11)));
    }
    QCOMPARE(tipFor(w.bar, &menu).isEmpty(), false);
    QStringList letters;
    for (const QPointer<RibbonKeyTip> &tip : tipsOf(w.bar))
        letters << tip->getStringTip();
    QCOMPARE(letters, (QStringList{"S", "K"}));
    Q_UNUSED(plain);

    menu.close();
    QVERIFY(w.bar->isKeyTipsShowing());
    QCOMPARE(levelTop(w.bar), static_cast<QWidget *>(w.bar->page(0)));
    QVERIFY(w.bar->isKeyTipsShowing());

    menu.popup(w.window.mapToGlobal(QPoint(100, 100)));
    QCOMPARE(levelTop(w.bar), static_cast<QWidget *>(&menu));
    QTest::keyClick(&menu, Qt::Key_S);
    QCOMPARE(triggered.count(), 1);
    QVERIFY(!menu.isVisible());
    QVERIFY(!w.bar->isKeyTipsShowing());

    // A split button's tip opens its menu, whose items get their tips.
    pressAlt(&w.window);
    type(&w.window, QStringLiteral("h"));
    QToolButton *paste = buttonIn(w.group(0, 0), QStringLiteral("Paste"));
    QVERIFY(paste && paste->menu());
    const QString pasteTip = tipFor(w.bar, paste);
    QVERIFY(!pasteTip.isEmpty());
    QStringList menuTips;
    // The menu runs its own loop: look at it from inside, then close it.
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, paste->menu(), [&]() {
        if (!paste->menu()->isVisible())
            return;
        if (levelTop(w.bar) == paste->menu()) {
            for (const QPointer<RibbonKeyTip> &tip : tipsOf(w.bar))
                menuTips << tip->getStringTip();
        }
        watch.stop();
        paste->menu()->close();
    });
    watch.start(10);
    QCOMPARE(paste->popupMode(), QToolButton::MenuButtonPopup);
    type(&w.window, pasteTip);
    QCOMPARE(menuTips, QStringList{QStringLiteral("P")});
    QVERIFY(!w.bar->isKeyTipsShowing());
}

// Alt, then a letter that labels nothing: the letter is typed into the
// document, the mode is over and the next letters go on as usual.
void tst_RibbonKeyTips::unmatchedLetterReachesDocument()
{
    sample::Window w;
    QVERIFY(showActive(w));
    w.document->setFocus();
    QTRY_VERIFY(w.document->hasFocus());
    pressAlt(&w.window);
    QVERIFY(w.bar->isKeyTipsShowing());
    QVERIFY(!w.document->hasFocus());
    type(&w.window, QStringLiteral("xyz"));
    QVERIFY(!w.bar->isKeyTipsShowing());
    QVERIFY(w.document->hasFocus());
    QCOMPARE(w.document->toPlainText(), QStringLiteral("xyz"));
}

void tst_RibbonKeyTips::altWithAnotherKey()
{
    sample::Window w;
    QVERIFY(showActive(w));
    w.document->setFocus();
    QWindow *window = w.window.windowHandle();
    QTest::keyPress(window, Qt::Key_Alt, Qt::AltModifier);
    QTest::keyClick(window, Qt::Key_F5, Qt::AltModifier);
    QTest::keyRelease(window, Qt::Key_Alt, Qt::NoModifier);
    QVERIFY(!w.bar->isKeyTipsShowing());
    QVERIFY(w.document->hasFocus());
}

// A disabled control's tip is drawn at half opacity and typing it does nothing.
void tst_RibbonKeyTips::disabledTip()
{
    sample::Window w;
    QVERIFY(showActive(w));
    QToolButton *find = buttonIn(w.group(0, 3), QStringLiteral("Find"));
    QVERIFY(find);
    find->defaultAction()->setEnabled(false);
    QSignalSpy triggered(find->defaultAction(), &QAction::triggered);
    pressAlt(&w.window);
    type(&w.window, QStringLiteral("h"));
    const QString tip = tipFor(w.bar, find);
    QVERIFY(!tip.isEmpty());
    for (const QPointer<RibbonKeyTip> &t : tipsOf(w.bar)) {
        if (t->getOwner() == find) {
            QVERIFY(!t->isEnabledTip());
            QVERIFY(qAbs(t->windowOpacity() - 0.5) < 0.01);
        }
    }
    type(&w.window, tip);
    QVERIFY(w.bar->isKeyTipsShowing());
    QCoreApplication::processEvents();
    QCOMPARE(triggered.count(), 0);
}

// The host deletes a labelled control while its tip shows: the tip goes, typing
// its letters does nothing, and stepping back and ending still work.
void tst_RibbonKeyTips::ownerDeletedWhileShown()
{
    sample::Window w;
    QVERIFY(showActive(w));
    w.document->setFocus();
    pressAlt(&w.window);
    type(&w.window, QStringLiteral("h"));
    RibbonGroup *clipboard = w.group(0, 0);
    QToolButton *cut = buttonIn(clipboard, QStringLiteral("Cut"));
    const QString tip = tipFor(w.bar, cut);
    QCOMPARE(tip, QStringLiteral("CU"));
    QPointer<QToolButton> guard(cut);
    QAction *action = cut->defaultAction();
    QSignalSpy triggered(action, &QAction::triggered);
    // The host takes the command away: its control and button go.
    clipboard->removeAction(action);
    QCoreApplication::processEvents();
    QTRY_VERIFY(guard.isNull());
    for (const QPointer<RibbonKeyTip> &t : tipsOf(w.bar)) {
        if (t->getStringTip() == tip)
            QVERIFY(!t->isVisible() && !t->isVisibleTip());
    }
    type(&w.window, tip);
    QCOMPARE(triggered.count(), 0);
    QCoreApplication::processEvents();
    // The page itself goes while its tips show.
    w.bar->removePage(0);
    QTest::keyClick(w.window.windowHandle(), Qt::Key_Escape);
    QTest::keyClick(w.window.windowHandle(), Qt::Key_Escape);
    QVERIFY(!w.bar->isKeyTipsShowing());
    QTRY_VERIFY(w.document->hasFocus());
}

void tst_RibbonKeyTips::barDeletedWhileShown()
{
    sample::Window w;
    QVERIFY(showActive(w));
    pressAlt(&w.window);
    QVERIFY(w.bar->isKeyTipsShowing());
    delete w.bar;
    w.bar = nullptr;
    type(&w.window, QStringLiteral("h"));
    QTest::keyClick(w.window.windowHandle(), Qt::Key_Escape);
    QCoreApplication::processEvents();
}

QTEST_MAIN(tst_RibbonKeyTips)
#include "tst_ribbonkeytips.moc"
