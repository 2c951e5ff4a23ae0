// SPDX-License-Identifier: MIT
#include <navigationframe.h>
#include <navigationframe_p.h>
#include <navigationpane.h>

#include <QtCore/qpointer.h>
#include <QtCore/qvariantanimation.h>
#include <QtGui/qpainter.h>
#include <QtTest/qsignalspy.h>
#include <QtTest/qtest.h>

#include <navigationtestpage.h>

namespace {

// The object name identifies the page later: historyText prints it, and the history test compares
// it with the frame's title.
QWidget *makePage(const QColor &color, const QString &name)
{
    auto *page = new ColorPage(color);
    page->setObjectName(name);
    return page;
}

// Direct children only, so animations that belong to pages or other nested widgets are left out.
QList<QVariantAnimation *> animations(NavigationFrame *frame)
{
    return frame->findChildren<QVariantAnimation *>(Qt::FindDirectChildrenOnly);
}

// Tells the animations apart by the type of their start value: a QRect marks the one that moves
// geometry. Before a start value is set the type does not match and the result is null, so callers
// navigate first.
QVariantAnimation *moveAnimation(NavigationFrame *frame)
{
    for (QVariantAnimation *animation : animations(frame)) {
        if (animation->startValue().typeId() == QMetaType::QRect)
            return animation;
    }
    return nullptr;
}

// The counterpart of moveAnimation: a start value of type double marks the fade.
QVariantAnimation *opacityAnimation(NavigationFrame *frame)
{
    for (QVariantAnimation *animation : animations(frame)) {
        if (animation->startValue().typeId() == QMetaType::Double)
            return animation;
    }
    return nullptr;
}

// Runs every transition to its end, as the animation timer would.
void settle(NavigationFrame *frame)
{
    for (QVariantAnimation *animation : animations(frame)) {
        // Animations that are not running are skipped, so a transition that has already ended is
        // not driven a second time.
        if (animation->state() == QAbstractAnimation::Running)
            animation->setCurrentTime(animation->totalDuration());
    }
}

// The layer that carries the snapshot during a transition. The tests take its being hidden as the
// sign that the frame is at rest.
NavigationOpacityWidget *overlay(NavigationFrame *frame)
{
    return frame->findChild<NavigationOpacityWidget *>();
}

// Six pages named A to F, held by QPointer because tests and frames may delete some of them. Tests
// with a frame on the stack declare Pages before it, so the frame is destroyed first and the
// destructor here deletes whatever pages are left.
struct Pages
{
    QList<QPointer<QWidget>> pages;
    Pages()
    {
        const QColor colors[] = {Qt::red, Qt::green, Qt::blue, Qt::yellow, Qt::cyan, Qt::magenta};
        // The index gives both color and name: 2 makes the blue page C.
        for (int i = 0; i < 6; ++i)
            pages.append(makePage(colors[i], QString(QChar(u'A' + i))));
    }
    ~Pages()
    {
        // A page that is already gone gives null here, and deleting null does nothing.
        for (const QPointer<QWidget> &page : std::as_const(pages))
            delete page.data();
    }
    // Maps the letter to a position, so 'C' gives 2. Only A to F are valid, and a page deleted
    // earlier comes back as null.
    QWidget *operator[](QChar name) const { return pages.at(name.unicode() - u'A'); }
};

// Reads the private history from oldest to newest, as in "A B C"; an empty history gives an empty
// string. The name is read through the page pointer, so an entry must not outlive its page.
QString historyText(NavigationFrame *frame)
{
    QStringList names;
    for (const NavigationFrame::HistoryItem &item : NavigationFramePrivate::get(frame)->history)
        names.append(item.page->objectName());
    return names.join(u' ');
}

} // namespace

// A slot ending in _data fills a table, and the test of the same name runs once for each of its
// rows.
class tst_NavigationFrame : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void history_data();
    void history();
    void cancelledNavigation();
    void clearDetachesPages();
    void storedTransitionWins();
    void drillIn_data();
    void drillIn();
    void entrance();
    void autoFilledPage_data();
    void autoFilledPage();
    void suppressDuringTransition();
    void pageDeletedWhileShown();
    void pageDeletedDuringTransition_data();
    void pageDeletedDuringTransition();
    void deletionsInsideSignals_data();
    void deletionsInsideSignals();
};

void tst_NavigationFrame::history_data()
{
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("index");
    // A letter navigates to that page, b goes back, f forward, rX removes
    // page X, sN sets the history size to N.
    QTest::newRow("size one") << "s1 A B C" << "C" << 0;
    // The default history holds five entries: F is the sixth, A falls out, and the current index
    // stays at 4.
    QTest::newRow("sixth drops the oldest") << "A B C D E F" << "B C D E F" << 4;
    // Two steps back lead from D to B at index 1. Navigating to E then cuts off C and D and lands
    // at index 2.
    QTest::newRow("new page after two backs") << "A B C D b b E" << "A B E" << 2;
    // The second visit to A has an entry of its own. Without B two entries for A stand side by
    // side, and b leads to the page already shown, so the index stays at 1.
    QTest::newRow("A B A without B") << "A B A rB b" << "A A" << 1;
    // Navigating to the current page adds no entry.
    QTest::newRow("same page twice") << "A A" << "A" << 0;
    QTest::newRow("back and forward") << "A B C b b f" << "A B C" << 1;
    // The index goes from 1 to 0 and stays there on the second b, then goes to 1 and stays there
    // on the further f steps.
    QTest::newRow("ends hold") << "A B b b f f f" << "A B" << 1;
    // When the current page is removed, the entry before it takes over, here B at index 1.
    QTest::newRow("current removed") << "A B C rC" << "A B" << 1;
    // Nothing lies before A, so the entry after it takes over and B ends up at index 0.
    QTest::newRow("first and current removed") << "A B b rA" << "B" << 0;
    QTest::newRow("smaller size applies later") << "A B C D s2 E" << "D E" << 1;
    // The size never falls below one, so the current page always has room in the history.
    QTest::newRow("size zero counts as one") << "s0 A B" << "B" << 0;
    QTest::newRow("negative size counts as one") << "s-3 A B C" << "C" << 0;
    // An empty history has the index -1.
    QTest::newRow("everything removed") << "A B rA rB" << "" << -1;
}

void tst_NavigationFrame::history()
{
    QFETCH(QString, steps);
    QFETCH(QString, expected);
    QFETCH(int, index);
    Pages pages;
    NavigationFrame frame;
    frame.resize(300, 200);
    frame.show();
    const QStringList list = steps.split(u' ');
    for (const QString &step : list) {
        // The lowercase commands are tested first; anything else is taken as a page letter. That
        // letter is also passed as the title, which is why the title can be compared with the
        // object name below.
        if (step == u"b")
            frame.back();
        else if (step == u"f")
            frame.forward();
        else if (step.startsWith(u'r'))
            frame.removePage(pages[step.at(1)]);
        else if (step.startsWith(u's'))
            frame.setHistorySize(step.mid(1).toInt());
        else
            frame.navigateTo(pages[step.at(0)], step, QIcon(), Zarvel::DrillIn);
        // Ends the transition after each step, so that the next one starts from a frame at rest.
        settle(&frame);
    }
    QCOMPARE(historyText(&frame), expected);
    QCOMPARE(NavigationFramePrivate::get(&frame)->currentIndex, index);
    QVERIFY(frame.historySize() >= 1);
    // Splitting an empty string yields one empty part, so the empty history needs its own case to
    // count as 0.
    const int count = expected.isEmpty() ? 0 : int(expected.split(u' ').size());
    QCOMPARE(frame.canBack(), index > 0);
    // For an empty history this compares -1 with -1, so forward is refused as well.
    QCOMPARE(frame.canForward(), index < count - 1);
    // The current page shows at rest; the others of the history wait hidden
    // in the frame, and pages that left it are the host's again.
    QWidget *current = frame.page();
    QCOMPARE(current != nullptr, index >= 0);
    for (int i = 0; i < 6; ++i) {
        QWidget *page = pages.pages.at(i);
        const bool inHistory = frame.getHistoryIndex(page) >= 0;
        // Asks for visibility relative to the frame, which does not depend on the window being
        // exposed. Pages that have left the history must be hidden too.
        QCOMPARE(page->isVisibleTo(&frame), page == current);
        if (inHistory)
            QCOMPARE(page->parentWidget(), &frame);
    }
    if (current != nullptr) {
        QCOMPARE(current->geometry(), QRect(0, 0, 300, 200));
        QCOMPARE(frame.title(), current->objectName());
    } else {
        // With no page the frame reports Suppress and an empty title, with nothing left over from
        // the last entry.
        QCOMPARE(frame.pageTransition(), Zarvel::Suppress);
        QVERIFY(frame.title().isEmpty());
    }
    QVERIFY(!overlay(&frame)->isVisible());
}

void tst_NavigationFrame::cancelledNavigation()
{
    Pages pages;
    NavigationFrame frame;
    frame.resize(300, 200);
    frame.show();
    frame.navigateTo(pages['A'], QStringLiteral("A"));
    settle(&frame);
    QSignalSpy navigated(&frame, &NavigationFrame::navigated);
    QWidget *seen = nullptr;
    // Connected after the first navigation, so it starts with the one to B.
    connect(&frame, &NavigationFrame::aboutToBeNavigated, &frame, [&](QWidget *page, bool &cancel) {
        // The page left is still current while the signal runs.
        seen = frame.page();
        if (page == pages['B'])
            cancel = true;
    });
    frame.navigateTo(pages['B'], QStringLiteral("B"));
    QCOMPARE(seen, pages['A']);
    QCOMPARE(navigated.count(), 0);
    QCOMPARE(historyText(&frame), QStringLiteral("A"));
    // A cancelled page is not taken over: it has no parent, and no transition has started for it.
    QVERIFY(pages['B']->parentWidget() == nullptr);
    QVERIFY(pages['A']->isVisible());
    QVERIFY(moveAnimation(&frame)->state() != QAbstractAnimation::Running);
    // Null and the current page are refused without a signal.
    frame.navigateTo(nullptr, QString());
    frame.navigateTo(pages['A'], QStringLiteral("A"));
    QCOMPARE(navigated.count(), 0);
    // The cancellation held for B alone; the next navigation goes through and is the first one
    // counted.
    frame.navigateTo(pages['C'], QStringLiteral("C"));
    QCOMPARE(navigated.count(), 1);
    QCOMPARE(navigated.at(0).at(0).value<QWidget *>(), pages['C']);
}

void tst_NavigationFrame::clearDetachesPages()
{
    Pages pages;
    auto *frame = new NavigationFrame;
    frame->resize(300, 200);
    for (QChar name : {u'A', u'B', u'C'})
        frame->navigateTo(pages[name], QString(name));
    frame->clear();
    QCOMPARE(historyText(frame), QString());
    QCOMPARE(frame->page(), nullptr);
    for (QChar name : {u'A', u'B', u'C'}) {
        // clear() hands the pages back alive and without a parent, so they can be used again
        // below.
        QVERIFY(pages[name] != nullptr);
        QCOMPARE(pages[name]->parentWidget(), nullptr);
    }
    // Destruction gives the history's pages back; a page that dropped out of
    // a full history but is still a child goes with the frame.
    frame->setHistorySize(2);
    for (QChar name : {u'A', u'B', u'C'})
        frame->navigateTo(pages[name], QString(name));
    // With room for two, A dropped out when C came, but it kept the frame as its parent.
    QCOMPARE(historyText(frame), QStringLiteral("B C"));
    delete frame;
    // A is deleted as an ordinary child, while B and C were released because the history still
    // held them.
    QVERIFY(pages['A'] == nullptr);
    QVERIFY(pages['B'] != nullptr && pages['B']->parentWidget() == nullptr);
    QVERIFY(pages['C'] != nullptr && pages['C']->parentWidget() == nullptr);
}

void tst_NavigationFrame::storedTransitionWins()
{
    Pages pages;
    NavigationFrame frame;
    frame.resize(300, 200);
    frame.navigateTo(pages['A'], QStringLiteral("first"), QIcon(), Zarvel::Entrance);
    frame.navigateTo(pages['B'], QStringLiteral("B"), QIcon(), Zarvel::DrillIn);
    // This overload passes no title. A is already in the history, so its stored title and
    // transition are used instead of the Suppress given here, and the visit still adds a third
    // entry.
    frame.navigateTo(pages['A'], Zarvel::Suppress);
    QCOMPARE(historyText(&frame), QStringLiteral("A B A"));
    QCOMPARE(frame.pageTransition(), Zarvel::Entrance);
    QCOMPARE(frame.title(), QStringLiteral("first"));
    // A duration of 250 belongs to Entrance, while DrillIn takes 350, so the stored transition was
    // really the one started.
    QCOMPARE(moveAnimation(&frame)->duration(), 250);
    // Unknown to the frame: the argument holds, the title is empty.
    frame.navigateTo(pages['C'], Zarvel::Suppress);
    QCOMPARE(frame.pageTransition(), Zarvel::Suppress);
    QVERIFY(frame.title().isEmpty());
}

void tst_NavigationFrame::drillIn_data()
{
    QTest::addColumn<bool>("backward");
    QTest::newRow("forward") << false;
    QTest::newRow("back") << true;
}

// The new page slides in beside the snapshot of the page left behind; the
// pixels show both halves mid-way.
void tst_NavigationFrame::drillIn()
{
    QFETCH(bool, backward);
    Pages pages;
    NavigationFrame frame;
    frame.resize(300, 200);
    frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    frame.navigateTo(pages['A'], QStringLiteral("A"));
    settle(&frame);
    frame.navigateTo(pages['B'], QStringLiteral("B"));
    // Going back is the transition under test, so the one that brought B in must finish first.
    if (backward) {
        settle(&frame);
        frame.back();
    }
    QWidget *entering = backward ? pages['A'] : pages['B'];
    const QColor enteringColor = backward ? QColor(Qt::red) : QColor(Qt::green);
    const QColor leavingColor = backward ? QColor(Qt::green) : QColor(Qt::red);
    QVariantAnimation *move = moveAnimation(&frame);
    QCOMPARE(move->duration(), 350);
    QCOMPARE(move->easingCurve().type(), QEasingCurve::OutCubic);
    QCOMPARE(move->endValue().toRect(), QRect(0, 0, 300, 200));
    // Forward, the new page starts one frame width to the left; backward, one width to the right.
    QCOMPARE(move->startValue().toRect(), QRect(backward ? 300 : -300, 0, 300, 200));
    NavigationOpacityWidget *layer = overlay(&frame);
    QVERIFY(layer->isVisible());
    // OutCubic runs fast at first: 60 of 350 ms is already about 43 percent of the way. Forward,
    // the page's left edge is then near -171, so both pages are on screen.
    move->setCurrentTime(60);
    const QRect r = entering->geometry();
    QVERIFY(r.left() != 0);
    // Forward, the snapshot starts on the page's last column, since right() is left plus width
    // minus one: with left at -300 that is -1. Backward, it ends just before the page's left edge:
    // with left at 300 it starts at 0.
    QCOMPARE(layer->x(), backward ? r.left() - r.width() : r.right());
    const QImage image = frame.grab().toImage();
    // The outermost columns are sampled, so the colors also show which side each page is on.
    const int pageX = backward ? 299 : 0;
    const int snapshotX = backward ? 0 : 299;
    QCOMPARE(image.pixelColor(pageX, 100), enteringColor);
    QCOMPARE(image.pixelColor(snapshotX, 100), leavingColor);
    move->setCurrentTime(350);
    QVERIFY(!layer->isVisible());
    QCOMPARE(entering->geometry(), QRect(0, 0, 300, 200));
    QCOMPARE(frame.grab().toImage().pixelColor(150, 100), enteringColor);
}

void tst_NavigationFrame::entrance()
{
    Pages pages;
    NavigationFrame frame;
    frame.resize(300, 200);
    frame.show();
    frame.navigateTo(pages['A'], QStringLiteral("A"), QIcon(), Zarvel::Entrance);
    QVariantAnimation *move = moveAnimation(&frame);
    QVariantAnimation *fade = opacityAnimation(&frame);
    QCOMPARE(move->duration(), 250);
    QCOMPARE(fade->duration(), 250);
    QCOMPARE(fade->easingCurve().type(), QEasingCurve::InCubic);
    NavigationOpacityWidget *layer = overlay(&frame);
    // The live page waits below; its snapshot rises and fades in.
    QCOMPARE(pages['A']->geometry(), QRect(0, 200, 300, 200));
    // Both animations are put at 0 explicitly, so that time already elapsed cannot shift the
    // values checked next.
    move->setCurrentTime(0);
    fade->setCurrentTime(0);
    QCOMPARE(layer->geometry(), QRect(0, 200, 300, 200));
    QCOMPARE(layer->getOpacity(), 0.0);
    // Half the time is a progress of 0.125 on the InCubic curve of the fade, so the opacity must
    // lie strictly between 0 and 1.
    move->setCurrentTime(125);
    fade->setCurrentTime(125);
    QVERIFY(layer->y() > 0 && layer->y() < 200);
    QVERIFY(layer->getOpacity() > 0.0 && layer->getOpacity() < 1.0);
    // Only the snapshot moves; the live page keeps its place below the frame until the end.
    QCOMPARE(pages['A']->geometry(), QRect(0, 200, 300, 200));
    // Both animations must reach their end before the layer is hidden and the live page fills the
    // frame.
    fade->setCurrentTime(250);
    move->setCurrentTime(250);
    QVERIFY(!layer->isVisible());
    QCOMPARE(pages['A']->geometry(), QRect(0, 0, 300, 200));
}

void tst_NavigationFrame::autoFilledPage_data()
{
    QTest::addColumn<int>("transition");
    QTest::newRow("suppress") << int(Zarvel::Suppress);
    QTest::newRow("drill in") << int(Zarvel::DrillIn);
    QTest::newRow("entrance") << int(Zarvel::Entrance);
}

// A page that fills its background from its palette shows the fill, live
// and in the snapshot of a transition.
void tst_NavigationFrame::autoFilledPage()
{
    QFETCH(int, transition);
    NavigationFrame frame;
    frame.resize(300, 200);
    frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    auto *filled = new QWidget;
    // A plain QWidget paints nothing itself; its color comes from the background fill alone, so a
    // snapshot without that fill would miss it.
    filled->setAutoFillBackground(true);
    QPalette palette = filled->palette();
    palette.setColor(QPalette::Window, QColor(200, 30, 30));
    filled->setPalette(palette);
    QWidget *other = makePage(Qt::blue, QStringLiteral("B"));
    frame.navigateTo(filled, QStringLiteral("A"), QIcon(), Zarvel::TransitionMode(transition));
    settle(&frame);
    QCOMPARE(frame.grab().toImage().pixelColor(150, 100), QColor(200, 30, 30));
    frame.navigateTo(other, QStringLiteral("B"), QIcon(), Zarvel::TransitionMode(transition));
    if (transition == Zarvel::DrillIn) {
        // Mid-way the snapshot of the filled page is at the right.
        moveAnimation(&frame)->setCurrentTime(60);
        QCOMPARE(frame.grab().toImage().pixelColor(299, 100), QColor(200, 30, 30));
    }
    settle(&frame);
    frame.back();
    settle(&frame);
    QCOMPARE(frame.grab().toImage().pixelColor(150, 100), QColor(200, 30, 30));
    // These two pages are not held by Pages, so the test deletes them itself while the frame still
    // exists.
    delete other;
    delete filled;
}

void tst_NavigationFrame::suppressDuringTransition()
{
    Pages pages;
    NavigationFrame frame;
    frame.resize(300, 200);
    frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    frame.navigateTo(pages['A'], QStringLiteral("A"));
    settle(&frame);
    frame.navigateTo(pages['B'], QStringLiteral("B"));
    // 100 of 350 ms leaves the slide unfinished, with the snapshot of A still showing.
    moveAnimation(&frame)->setCurrentTime(100);
    QVERIFY(overlay(&frame)->isVisible());
    frame.navigateTo(pages['C'], QStringLiteral("C"), QIcon(), Zarvel::Suppress);
    // No snapshot of a page left behind stays under the new one.
    QVERIFY(!overlay(&frame)->isVisible());
    QCOMPARE(pages['C']->geometry(), QRect(0, 0, 300, 200));
    // B was still sliding in when it was replaced, and must not stay visible beside C.
    QVERIFY(!pages['B']->isVisible());
    // Column 299 is where the snapshot of A would show if it were still there.
    QCOMPARE(frame.grab().toImage().pixelColor(299, 100), QColor(Qt::blue));
}

void tst_NavigationFrame::pageDeletedWhileShown()
{
    Pages pages;
    NavigationFrame frame;
    frame.resize(300, 200);
    frame.show();
    frame.navigateTo(pages['A'], QStringLiteral("A"));
    frame.navigateTo(pages['B'], QStringLiteral("B"));
    settle(&frame);
    QSignalSpy navigated(&frame, &NavigationFrame::navigated);
    // The current page is deleted outright; the frame has to notice this by itself, and the checks
    // follow without a settle.
    delete pages['B'];
    // The entry before shows at once, without a signal.
    QCOMPARE(frame.page(), pages['A']);
    QVERIFY(pages['A']->isVisible());
    QCOMPARE(pages['A']->geometry(), QRect(0, 0, 300, 200));
    QCOMPARE(navigated.count(), 0);
    QCOMPARE(historyText(&frame), QStringLiteral("A"));
}

void tst_NavigationFrame::pageDeletedDuringTransition_data()
{
    QTest::addColumn<Zarvel::TransitionMode>("transition");
    QTest::addColumn<bool>("deleteEntering");
    QTest::newRow("drill in, entering") << Zarvel::DrillIn << true;
    QTest::newRow("drill in, left") << Zarvel::DrillIn << false;
    QTest::newRow("entrance, entering") << Zarvel::Entrance << true;
    QTest::newRow("entrance, left") << Zarvel::Entrance << false;
}

void tst_NavigationFrame::pageDeletedDuringTransition()
{
    QFETCH(Zarvel::TransitionMode, transition);
    QFETCH(bool, deleteEntering);
    Pages pages;
    NavigationFrame frame;
    frame.resize(300, 200);
    frame.show();
    frame.navigateTo(pages['A'], QStringLiteral("A"));
    settle(&frame);
    frame.navigateTo(pages['B'], QStringLiteral("B"), QIcon(), transition);
    // Each animation is halfway when the page is deleted, so the transition still refers to both
    // pages.
    for (QVariantAnimation *animation : animations(&frame))
        animation->setCurrentTime(animation->totalDuration() / 2);
    delete pages[deleteEntering ? 'B' : 'A'];
    // Unlike settle, this also drives animations the deletion may have stopped: a late step must
    // not bring back the overlay or touch the deleted page.
    for (QVariantAnimation *animation : animations(&frame))
        animation->setCurrentTime(animation->totalDuration());
    // The survivor: A if the entering page was deleted, otherwise B. It must be current and fill
    // the frame in both cases.
    QWidget *left = pages[deleteEntering ? 'A' : 'B'];
    QCOMPARE(frame.page(), left);
    QVERIFY(left->isVisible());
    QCOMPARE(left->geometry(), QRect(0, 0, 300, 200));
    QVERIFY(!overlay(&frame)->isVisible());
    // One entry is left, so neither call has anywhere to go, and neither may reach for the deleted
    // page.
    frame.back();
    frame.forward();
    settle(&frame);
}

void tst_NavigationFrame::deletionsInsideSignals_data()
{
    QTest::addColumn<QString>("signal");
    QTest::addColumn<QString>("victim");
    // Two signals times three victims make six rows, named like "about, target".
    for (const char *signal : {"about", "navigated"}) {
        for (const char *victim : {"target", "current", "frame"})
            QTest::addRow("%s, %s", signal, victim) << QString::fromLatin1(signal) << QString::fromLatin1(victim);
    }
}

// The host deletes the page navigated to, the page left or the frame itself
// inside the frame's own signals; the frame goes on with what is left.
void tst_NavigationFrame::deletionsInsideSignals()
{
    QFETCH(QString, signal);
    QFETCH(QString, victim);
    Pages pages;
    // The QPointer tells the test afterwards whether the frame was deleted inside its own signal.
    QPointer<NavigationFrame> frame = new NavigationFrame;
    frame->resize(300, 200);
    frame->show();
    frame->navigateTo(pages['A'], QStringLiteral("A"));
    settle(frame);
    // The target is the page the signal passes, B in this test, while "current" means A, the page
    // being left. When navigated is emitted, A is already the previous page.
    const auto strike = [&](QWidget *target) {
        if (victim == u"target")
            delete target;
        else if (victim == u"current")
            delete pages['A'];
        else
            delete frame.data();
    };
    // Connected after the navigation to A has settled, so the strike falls into the one to B.
    if (signal == u"about") {
        connect(frame, &NavigationFrame::aboutToBeNavigated, frame, [&](QWidget *page, bool &) { strike(page); });
    } else {
        connect(frame, &NavigationFrame::navigated, frame, [&](QWidget *page) { strike(page); });
    }
    frame->navigateTo(pages['B'], QStringLiteral("B"));
    // A was in the history, so the dying frame must have released it. Without a frame there is
    // nothing more to check.
    if (frame == nullptr) {
        QVERIFY(pages['A'] != nullptr && pages['A']->parentWidget() == nullptr);
        return;
    }
    settle(frame);
    QWidget *shown = frame->page();
    // Losing the target leads back to A, whether B was deleted before or after it became current.
    // Losing A leaves B as the only entry.
    if (victim == u"target") {
        QCOMPARE(shown, pages['A']);
        QCOMPARE(historyText(frame), QStringLiteral("A"));
    } else {
        QCOMPARE(shown, pages['B']);
        QCOMPARE(historyText(frame), QStringLiteral("B"));
    }
    QVERIFY(shown->isVisible());
    QCOMPARE(shown->geometry(), QRect(0, 0, 300, 200));
    QVERIFY(!overlay(frame)->isVisible());
    // The frame goes before Pages is destroyed, so the remaining page is released first and then
    // deleted there.
    delete frame.data();
}

QTEST_MAIN(tst_NavigationFrame)
#include "tst_navigationframe.moc"
