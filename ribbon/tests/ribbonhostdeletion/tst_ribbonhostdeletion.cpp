// SPDX-License-Identifier: MIT
// A host deletes what it owns, or what the ribbon handed out, at any time:
// the window from inside one of the bar's own signals, a control's widget,
// the quick access bar, the progress bar. Meant to run under
// AddressSanitizer, where the first stale read shows at once.
#include <QtTest/qtest.h>

#include "../shared/samplewindow.h"

#include <ribbonprogressbar.h>
#include <ribbonquickaccessbar.h>
#include <ribbonsearchbar.h>
#include <ribbonsystembutton.h>
#include <ribbontab_p.h>
#include <ribbontabbar_p.h>

#include <QtCore/qpointer.h>
#include <QtGui/qevent.h>
#include <QtWidgets/qcombobox.h>
#include <QtWidgets/qlineedit.h>
#include <QtWidgets/qspinbox.h>
#include <QtWidgets/qtoolbutton.h>

#include <functional>

namespace
{
// Builds the window used throughout: three filled pages, one quick access action and a text edit
// in the centre. It has no parent, so the caller owns it. Later tests count on the filling of page
// 0, which must supply at least four groups, a "Cut" button in the first and a line edit in the
// third.
RibbonMainWindow *makeWindow()
{
    auto *window = new RibbonMainWindow;
    RibbonBar *bar = window->ribbonBar();
    for (int p = 0; p < 3; ++p)
        sample::fillPage(bar->addPage(QStringLiteral("Page %1").arg(p + 1)), p);
    bar->quickAccessBar()->addAction(sample::icon(900), QStringLiteral("Save"));
    bar->quickAccessBar()->setVisible(true);
    window->setCentralWidget(new QTextEdit);
    window->resize(1200, 500);
    return window;
}

// Reaches the tab through the private tab bar, because the tests need the real widget to click on
// and to compare key tip owners with.
QWidget *tabWidget(RibbonBar *bar, int index)
{
    return RibbonBarPrivate::get(bar)->m_tabBar->getTab(index);
}

// Looks a button up by the text of its default action and skips hidden ones, since a click has to
// land on something shown. Answers null when nothing matches.
QToolButton *buttonFor(RibbonGroup *group, const QString &text)
{
    const QList<QToolButton *> buttons = group->findChildren<QToolButton *>();
    for (QToolButton *button : buttons) {
        if (button->defaultAction() && button->defaultAction()->text() == text && button->isVisible())
            return button;
    }
    return nullptr;
}

// What a user does to the bar after something went: every step lays the bar
// out again and reads what it keeps.
void exercise(RibbonMainWindow *window)
{
    RibbonBar *bar = window->ribbonBar();
    // The widths go down and up again, and events are processed after each one so that its layout
    // runs before the next resize.
    for (int width : { 300, 700, 1400, 900 }) {
        window->resize(width, 500);
        QCoreApplication::processEvents();
    }
    // Needs two pages at least. The way there and back leaves the first page current, so the
    // function can be called repeatedly.
    bar->setCurrentPageIndex(1);
    bar->setCurrentPageIndex(0);
    bar->setSimplifiedMode(true);
    window->resize(500, 500);
    QCoreApplication::processEvents();
    // The bar ends in normal mode whatever it started in. In the simplified rows, the check and
    // the second round therefore begin in normal mode.
    bar->setSimplifiedMode(false);
    bar->setMinimized(true);
    QCoreApplication::processEvents();
    bar->setMinimized(false);
    window->resize(1300, 500);
    QCoreApplication::processEvents();
    (void)bar->sizeHint();
    // Paints at once instead of waiting for an event, so a stale pointer used in painting shows up
    // inside this call.
    window->repaint();
}
} // namespace

using Connect = std::function<void(RibbonMainWindow *, const std::function<void()> &)>;
using Trigger = std::function<void(RibbonMainWindow *)>;
// Needed to carry these types through the test table. The aliases also keep the commas of the
// function types out of the macro, which would read them as further arguments.
Q_DECLARE_METATYPE(Connect)
Q_DECLARE_METATYPE(Trigger)

class tst_RibbonHostDeletion : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void windowDeletedInSignal_data();
    void windowDeletedInSignal();
    void handedOutChildDeleted_data();
    void handedOutChildDeleted();
    void pageTakenWhileHidden_data();
    void pageTakenWhileHidden();
};

void tst_RibbonHostDeletion::windowDeletedInSignal_data()
{
    // Each row pairs a function that connects the given slot to one signal with a trigger that
    // makes the bar emit it. The connection is made first, so a row can prepare the bar's state
    // before it starts listening.
    QTest::addColumn<Connect>("connectTo");
    QTest::addColumn<Trigger>("trigger");

    // Press and release apart: the press may already take the tab away.
    const Trigger clickSecondTab = [](RibbonMainWindow *w) {
        QPointer<QWidget> tab = tabWidget(w->ribbonBar(), 1);
        // Taken before the press, because the tab may no longer exist when the release needs the
        // position.
        const QPoint centre = tab->rect().center();
        QTest::mousePress(tab, Qt::LeftButton, {}, centre);
        if (tab)
            QTest::mouseRelease(tab, Qt::LeftButton, {}, centre);
    };
    const Trigger switchSimplified = [](RibbonMainWindow *w) { w->ribbonBar()->simplifiedAction()->trigger(); };

    QTest::newRow("pageAboutToBeChanged, tab clicked")
        << Connect([](RibbonMainWindow *w, const std::function<void()> &f) {
               // The bar is the context object of the connection, so the connection ends when the
               // bar dies.
               QObject::connect(w->ribbonBar(), &RibbonBar::pageAboutToBeChanged, w->ribbonBar(),
                                [f](RibbonPage *, bool &) { f(); });
           })
        << clickSecondTab;
    QTest::newRow("currentPageIndexChanged, tab clicked")
        << Connect([](RibbonMainWindow *w, const std::function<void()> &f) {
               QObject::connect(w->ribbonBar(), &RibbonBar::currentPageIndexChanged, w->ribbonBar(), f);
           })
        << clickSecondTab;
    QTest::newRow("currentPageChanged, tab clicked")
        << Connect([](RibbonMainWindow *w, const std::function<void()> &f) {
               QObject::connect(w->ribbonBar(), &RibbonBar::currentPageChanged, w->ribbonBar(), f);
           })
        << clickSecondTab;
    QTest::newRow("simplifiedModeChanged, switch clicked")
        << Connect([](RibbonMainWindow *w, const std::function<void()> &f) {
               QObject::connect(w->ribbonBar(), &RibbonBar::simplifiedModeChanged, w->ribbonBar(), f);
           })
        << switchSimplified;
    QTest::newRow("simplified action toggled, switch clicked")
        << Connect([](RibbonMainWindow *w, const std::function<void()> &f) {
               QObject::connect(w->ribbonBar()->simplifiedAction(), &QAction::toggled, w->ribbonBar(), f);
           })
        << switchSimplified;
    QTest::newRow("simplified action toggled, bar leaves simplified mode")
        << Connect([](RibbonMainWindow *w, const std::function<void()> &f) {
               // Simplified mode is entered before connecting, so the toggle on the way in goes
               // unheard and the slot runs on the way out.
               w->ribbonBar()->setSimplifiedMode(true);
               QObject::connect(w->ribbonBar()->simplifiedAction(), &QAction::toggled, w->ribbonBar(), f);
           })
        << Trigger([](RibbonMainWindow *w) { w->ribbonBar()->setSimplifiedModeEnabled(false); });
    QTest::newRow("minimizationChanged, simplified mode restores the bar")
        << Connect([](RibbonMainWindow *w, const std::function<void()> &f) {
               // The bar is minimised before connecting, so the slot hears the restoring and not
               // this first change.
               w->ribbonBar()->setMinimized(true);
               QObject::connect(w->ribbonBar(), &RibbonBar::minimizationChanged, w->ribbonBar(), f);
           })
        << switchSimplified;
    QTest::newRow("minimizationChanged, minimising switched off")
        << Connect([](RibbonMainWindow *w, const std::function<void()> &f) {
               w->ribbonBar()->setMinimized(true);
               QObject::connect(w->ribbonBar(), &RibbonBar::minimizationChanged, w->ribbonBar(), f);
           })
        << Trigger([](RibbonMainWindow *w) { w->ribbonBar()->setMinimizationEnabled(false); });
    QTest::newRow("showRibbonContextMenu, right click")
        << Connect([](RibbonMainWindow *w, const std::function<void()> &f) {
               QObject::connect(w->ribbonBar(), &RibbonBar::showRibbonContextMenu, w->ribbonBar(), f);
           })
        << Trigger([](RibbonMainWindow *w) {
               RibbonBar *bar = w->ribbonBar();
               // A point just inside the first tab, converted to the bar's coordinates because the
               // event is sent to the bar itself.
               const QPoint pos = tabWidget(bar, 0)->mapTo(bar, QPoint(2, 2));
               // May live on the stack: sendEvent() delivers it before returning and does not take
               // ownership.
               QContextMenuEvent event(QContextMenuEvent::Mouse, pos, bar->mapToGlobal(pos));
               QCoreApplication::sendEvent(bar, &event);
           });
    QTest::newRow("keyTipsShowed, Alt pressed")
        << Connect([](RibbonMainWindow *w, const std::function<void()> &f) {
               QObject::connect(w->ribbonBar(), &RibbonBar::keyTipsShowed, w->ribbonBar(), f);
           })
        << Trigger([](RibbonMainWindow *w) {
               // Keys go to the native window handle rather than to a widget, so they take the
               // application's usual route to the ribbon.
               QWindow *handle = w->windowHandle();
               QTest::keyPress(handle, Qt::Key_Alt, Qt::AltModifier);
               QTest::keyRelease(handle, Qt::Key_Alt, Qt::NoModifier);
           });
    QTest::newRow("keyTipsShowed, tab chosen by its key tip")
        << Connect([](RibbonMainWindow *w, const std::function<void()> &f) {
               QWindow *handle = w->windowHandle();
               // The key tips are brought up before connecting, so that the trigger can start from
               // tips already shown.
               QTest::keyPress(handle, Qt::Key_Alt, Qt::AltModifier);
               QTest::keyRelease(handle, Qt::Key_Alt, Qt::NoModifier);
               QObject::connect(w->ribbonBar(), &RibbonBar::currentPageChanged, w->ribbonBar(), f);
           })
        << Trigger([](RibbonMainWindow *w) {
               // The second page's tip: its first letter, made unique by the bar.
               const QList<QPointer<RibbonKeyTip>> tips = RibbonBarPrivate::get(w->ribbonBar())->m_keyTips;
               QWidget *tab = tabWidget(w->ribbonBar(), 1);
               for (const QPointer<RibbonKeyTip> &tip : tips) {
                   // The tips are weak pointers and may be null. The owner tells which tip belongs
                   // to the second tab, whatever letters the bar gave it.
                   if (tip && tip->getOwner() == tab) {
                       // Copied before typing, since the tip may be gone after the first key.
                       const QString keys = tip->getStringTip();
                       // A tip can have several letters, and any of them may delete the window.
                       // Without this guard the next key would go to a dead window.
                       QPointer<RibbonMainWindow> guard(w);
                       for (const QChar c : keys) {
                           if (!guard)
                               return;
                           QTest::keyClick(w->windowHandle(), c.toLower().toLatin1());
                       }
                       return;
                   }
               }
           });
    QTest::newRow("currentPageChanged, current page hidden")
        << Connect([](RibbonMainWindow *w, const std::function<void()> &f) {
               // Hiding the current page forces the bar to choose another, which emits the signal
               // with no click involved.
               QObject::connect(w->ribbonBar(), &RibbonBar::currentPageChanged, w->ribbonBar(), f);
           })
        << Trigger([](RibbonMainWindow *w) { w->ribbonBar()->currentPage()->setVisible(false); });
    QTest::newRow("group actionTriggered, button clicked")
        << Connect([](RibbonMainWindow *w, const std::function<void()> &f) {
               QObject::connect(w->ribbonBar()->page(0)->group(0), &RibbonGroup::actionTriggered,
                                w->ribbonBar(), f);
           })
        << Trigger([](RibbonMainWindow *w) {
               QToolButton *cut = buttonFor(w->ribbonBar()->page(0)->group(0), QStringLiteral("Cut"));
               // This leaves the lambda and not the test function. The failure is still recorded,
               // and the deletion count would not reach 1 either.
               QVERIFY(cut);
               QTest::mouseClick(cut, Qt::LeftButton, {}, cut->rect().center());
           });
    QTest::newRow("group released, Return in its line edit")
        << Connect([](RibbonMainWindow *w, const std::function<void()> &f) {
               QObject::connect(w->ribbonBar()->page(0)->group(2), &RibbonGroup::released, w->ribbonBar(), f);
           })
        << Trigger([](RibbonMainWindow *w) {
               auto *edit = w->ribbonBar()->page(0)->group(2)->findChild<QLineEdit *>();
               QVERIFY(edit);
               edit->setFocus();
               // Sent straight to the group while its line edit has the focus, so the group
               // handles the Return key itself.
               QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
               QCoreApplication::sendEvent(w->ribbonBar()->page(0)->group(2), &press);
           });
}

// The receiver deletes the whole window; whatever the bar does after the
// emission must not touch it, and the application goes on.
void tst_RibbonHostDeletion::windowDeletedInSignal()
{
    QFETCH(Connect, connectTo);
    QFETCH(Trigger, trigger);
    QPointer<RibbonMainWindow> window = makeWindow();
    window->show();
    window->activateWindow();
    // Key presses and focus depend on the window being active, not merely visible.
    QVERIFY(QTest::qWaitForWindowActive(window));
    int deletions = 0;
    // The slot may run again while the window dies: it deletes once, and
    // asks isNull(), which needs no cast of the dying window.
    connectTo(window, [&deletions, window] {
        // The count is raised before the delete below, so a nested call made while the window is
        // being destroyed returns here and cannot delete twice.
        if (deletions > 0 || window.isNull())
            return;
        ++deletions;
        delete window.data();
    });
    trigger(window);
    QCoreApplication::processEvents();
    // Zero would mean that the trigger never caused the signal, so the row would have proved
    // nothing.
    QCOMPARE(deletions, 1);
    QVERIFY(window.isNull());
    // Plain event processing does not run deferred deletions at this loop level, so they are sent
    // explicitly. Objects the bar marked for later deletion then go while the test is still
    // watching.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

using Remove = std::function<QObject *(RibbonMainWindow *)>;

// Despite the name, such a function deletes nothing: it prepares the child and returns it, and
// handedOutChildDeleted() does the deleting.
Q_DECLARE_METATYPE(Remove)


void tst_RibbonHostDeletion::handedOutChildDeleted_data()
{
    QTest::addColumn<Remove>("remove");
    QTest::addColumn<Trigger>("check");
    QTest::addColumn<bool>("simplified");

    // Places the control in the fourth group of the first page and lays the bar out, so the
    // control has a place in the layout before its widget is deleted. It returns the base type,
    // hence the casts in the rows below.
    const auto addInputControl = [](RibbonMainWindow *w, RibbonWidgetControl *control) {
        w->ribbonBar()->page(0)->group(3)->addControl(control);
        w->ribbonBar()->updateLayout();
        return control;
    };
    const Trigger noCheck = [](RibbonMainWindow *) { };

    // Every row is added twice, once for each mode, with the mode in its name to keep the names
    // unique.
    for (bool simplified : { false, true }) {
        const char *mode = simplified ? "simplified" : "normal";
        QTest::addRow("line edit of a line edit control (%s)", mode)
            << Remove([addInputControl](RibbonMainWindow *w) -> QObject * {
                   auto *control = static_cast<RibbonLineEditControl *>(addInputControl(w, new RibbonLineEditControl));
                   control->widget()->setText(QStringLiteral("text"));
                   return control->widget();
               })
            << noCheck << simplified;
        QTest::addRow("combo box of a combo box control (%s)", mode)
            << Remove([addInputControl](RibbonMainWindow *w) -> QObject * {
                   auto *control = static_cast<RibbonComboBoxControl *>(addInputControl(w, new RibbonComboBoxControl));
                   // Two entries give the box some content before it is taken away.
                   control->widget()->addItems({ QStringLiteral("One"), QStringLiteral("Two") });
                   return control->widget();
               })
            << noCheck << simplified;
        QTest::addRow("spin box of a spin box control (%s)", mode)
            << Remove([addInputControl](RibbonMainWindow *w) -> QObject * {
                   return static_cast<RibbonSpinBoxControl *>(addInputControl(w, new RibbonSpinBoxControl))->widget();
               })
            << noCheck << simplified;
        QTest::addRow("quick access bar (%s)", mode)
            << Remove([](RibbonMainWindow *w) -> QObject * { return w->ribbonBar()->quickAccessBar(); })
            << Trigger([](RibbonMainWindow *w) { QVERIFY(!w->ribbonBar()->quickAccessBar()); }) << simplified;
        QTest::addRow("progress bar (%s)", mode)
            << Remove([](RibbonMainWindow *w) -> QObject * { return w->ribbonBar()->progressBar(); })
            << noCheck << simplified;
        QTest::addRow("search bar (%s)", mode)
            << Remove([](RibbonMainWindow *w) -> QObject * {
                   // An appearance is set first so that the bar has a search bar to hand out.
                   w->ribbonBar()->setSearchBarAppearance(RibbonBar::SearchBarCentral);
                   return w->ribbonBar()->searchBar();
               })
            << Trigger([](RibbonMainWindow *w) {
                   QVERIFY(!w->ribbonBar()->searchBar());
                   // Changing the appearance after the deletion makes the bar deal with a search
                   // bar that is no longer there. The second exercise then runs on the outcome.
                   w->ribbonBar()->setSearchBarAppearance(RibbonBar::SearchBarCompact);
               })
            << simplified;
        QTest::addRow("system button (%s)", mode)
            << Remove([](RibbonMainWindow *w) -> QObject * {
                   w->ribbonBar()->addSystemButton(QStringLiteral("File"));
                   return w->ribbonBar()->systemButton();
               })
            << Trigger([](RibbonMainWindow *w) { QVERIFY(!w->ribbonBar()->systemButton()); }) << simplified;
        QTest::addRow("simplified mode action (%s)", mode)
            << Remove([](RibbonMainWindow *w) -> QObject * { return w->ribbonBar()->simplifiedAction(); })
            << Trigger([](RibbonMainWindow *w) {
                   QVERIFY(!w->ribbonBar()->simplifiedAction());
                   // Without its action the mode counts as not enabled. Enabling it again must
                   // work, and the second exercise switches modes afterwards.
                   QVERIFY(!w->ribbonBar()->simplifiedModeEnabled());
                   w->ribbonBar()->setSimplifiedModeEnabled(true);
               })
            << simplified;
    }
}

// The bar goes on without the child: it lays out at every width, changes
// page and mode, minimises, and does not hand the deleted child out again.
void tst_RibbonHostDeletion::handedOutChildDeleted()
{
    QFETCH(Remove, remove);
    QFETCH(Trigger, check);
    QFETCH(bool, simplified);
    // Owns the window here, because in this test it has to survive and is destroyed when the
    // function ends.
    QScopedPointer<RibbonMainWindow> window(makeWindow());
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.data()));
    // Set before the child is fetched, so the deletion meets the bar in the mode the row names.
    window->ribbonBar()->setSimplifiedMode(simplified);
    QPointer<QObject> child = remove(window.data());
    QVERIFY(child);
    QCoreApplication::processEvents();
    // A direct delete and not deleteLater(), so the bar gets no chance to prepare and any pointer
    // it kept is stale from here on.
    delete child.data();
    QVERIFY(child.isNull());
    exercise(window.data());
    check(window.data());
    // The check may have changed the bar, for example by enabling simplified mode again, so the
    // whole round is repeated on the new state.
    exercise(window.data());
    QCOMPARE(window->ribbonBar()->pageCount(), 3);
    QVERIFY(window->ribbonBar()->isVisible());
}

void tst_RibbonHostDeletion::pageTakenWhileHidden_data()
{
    QTest::addColumn<bool>("detach");
    // Two ways for a host to take a page: destroying it, or detaching it and keeping it alive.
    QTest::newRow("deleted") << false;
    QTest::newRow("detached") << true;
}

// Hiding the current page makes the next one current, and the host takes the
// hidden page away inside that change: the page is not touched after it, and
// the bar closes its update bracket and lays out as before.
void tst_RibbonHostDeletion::pageTakenWhileHidden()
{
    QFETCH(bool, detach);
    QScopedPointer<RibbonMainWindow> window(makeWindow());
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.data()));
    RibbonBar *bar = window->ribbonBar();
    // A weak pointer, so the test can tell afterwards whether the page still exists.
    QPointer<RibbonPage> hidden = bar->page(0);
    RibbonPage *next = bar->page(1);
    QCOMPARE(bar->currentPage(), hidden.data());
    // Owns the detached page, which no longer belongs to the bar. It stays empty in the deleting
    // row.
    QScopedPointer<RibbonPage> taken;
    // The removal moves the current index again: the host acts on the
    // first change only.
    RibbonPage *firstCurrent = nullptr;
    connect(bar, &RibbonBar::currentPageChanged, bar, [&](RibbonPage *current) {
        // The pointer doubles as a flag. The later page changes made by exercise() end here too,
        // when the hidden page has long been taken.
        if (firstCurrent != nullptr)
            return;
        firstCurrent = current;
        if (detach) {
            bar->detachPage(hidden);
            taken.reset(hidden);
        } else {
            delete hidden.data();
        }
    });
    // Runs the slot above before it returns, so the page may already be deleted when control comes
    // back here.
    hidden->setVisible(false);
    QCOMPARE(firstCurrent, next);
    // The weak pointer is null after a deletion and still set after a detach.
    QCOMPARE(hidden.isNull(), !detach);
    QCOMPARE(bar->pageCount(), 2);
    QCOMPARE(bar->currentPage(), next);
    // Updates are counted, and the count has to be back at 0 even though the page vanished in the
    // middle. A leftover count would mean that an update was begun and not ended.
    QCOMPARE(RibbonBarPrivate::get(bar)->m_updateCount, 0);
    if (detach) {
        // A detached page must forget its bar and must not stay on screen as a window of its own.
        QCOMPARE(taken->ribbonBar(), nullptr);
        QVERIFY(!taken->isVisible());
    }
    // The bar laid out once the bracket closed: the new page fills the page
    // area.
    QVERIFY(next->isVisible());
    // A width above zero shows that the new page was laid out and not just marked visible.
    QVERIFY(next->width() > 0);
    exercise(window.data());
    // Going through widths, pages and modes must not bring the removed page back.
    QCOMPARE(bar->pageCount(), 2);
}

QTEST_MAIN(tst_RibbonHostDeletion)
#include "tst_ribbonhostdeletion.moc"
