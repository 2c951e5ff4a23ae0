// SPDX-License-Identifier: MIT
// Long random sequences of what a user and a host do to panels, with the
// state of every panel worked out from the trees themselves after each step
// and compared with what the panel reports and with what the operation
// promised. A failure prints the seed and the steps that led to it;
// ZARVEL_SEED=<n> replays one sequence.
#include "dockhostwidget.h"
#include "dockmarkers.h"
#include "docktreedump.h"

#include <commonstyle.h>
#include <dockautohide_p.h>
#include <dockdocumentpanel.h>
#include <docklayoutengine_p.h>
#include <dockpanelmanager_p.h>
#include <docktabbedlayoutpanel_p.h>
#include <dockwidgetdragdrop_p.h>
#include <dockwidgetpanel.h>
#include <dockwindow.h>

#include <zarveltestseed.h>

#include <QtCore/qbuffer.h>
#include <QtCore/qpointer.h>
#include <QtCore/qrandom.h>
#include <QtTest/qtest.h>
#include <QtWidgets/qapplication.h>
#include <QtWidgets/qplaintextedit.h>

#include <memory>

namespace
{
// One bit per place, so that a single value can hold several acceptable places. A panel's real
// state is one bit; expectations may be masks, such as Docked | Floating, which is 3.
enum State : unsigned
{
    Docked = 1,
    Floating = 2,
    AutoHidden = 4,
    Closed = 8,
    Open = Docked | Floating | AutoHidden,
    Any = Open | Closed
};

// Used in messages: a mask of 3 gives docked|floating, and a mask of 0 an empty string.
QString stateName(unsigned state)
{
    QStringList names;
    if (state & Docked)
        names << QStringLiteral("docked");
    if (state & Floating)
        names << QStringLiteral("floating");
    if (state & AutoHidden)
        names << QStringLiteral("auto-hidden");
    if (state & Closed)
        names << QStringLiteral("closed");
    return names.join(QLatin1Char('|'));
}

// Focus changes are handled once Qt has finished moving the focus, from
// the event loop, and may queue further work: a few rounds let it settle.
void settle()
{
    for (int round = 0; round < 3; ++round)
        QCoreApplication::processEvents();
}

// Walks the tree depth first. Null is allowed, since an auto-hide strip may not exist. A widget
// panel is a leaf, documents included; a panel that is neither a widget panel nor a layout adds
// nothing.
void collect(const DockPanelBase *panel, QList<const DockWidgetPanel *> &into)
{
    if (panel == nullptr)
        return;
    if (const auto *widgetPanel = qobject_cast<const DockWidgetPanel *>(panel)) {
        into.append(widgetPanel);
        return;
    }
    if (const auto *layout = qobject_cast<const DockLayoutPanel *>(panel)) {
        for (const DockPanelBase *child : layout->panels())
            collect(child, into);
    }
}

// Holds one window, its seven panels and what the next check expects of them. step() changes the
// layout at random and writes its promise into expected; violation() then reads the real places
// from the trees and compares. Panels are named by index, the same in panels and expected.
class Sequence
{
public:
    explicit Sequence(quint32 seed)
        : random(seed)
    {
        widget = std::make_unique<HostWidget>();
        widget->setGeometry(100, 100, 1000, 760);
        manager = widget->manager;
        for (int i = 0; i < 5; ++i) {
            auto *panel = new DockWidgetPanel(manager);
            panel->setCaption(QStringLiteral("T%1").arg(i));
            panel->setWidget(new QPlainTextEdit);
            // T0 goes left, T1 right, T2 bottom, T3 top, and T4 left again, as 4 % 4 is 0.
            const Zarvel::DockPanelArea sides[] = {Zarvel::LeftDockPanelArea, Zarvel::RightDockPanelArea,
                                                   Zarvel::BottomDockPanelArea, Zarvel::TopDockPanelArea};
            manager->insertDockPanel(panel, QSize(180, 160), sides[i % 4]);
            panels.append(panel);
            expected.append(Docked);
        }
        // The documents take the indexes 5 and 6, after the tool panels.
        for (int i = 0; i < 2; ++i) {
            DockDocumentPanel *document = manager->addDocumentPanel(QStringLiteral("D%1").arg(i));
            document->setWidget(new QPlainTextEdit);
            panels.append(document);
            expected.append(Docked);
        }
        widget->show();
    }
    // The hook is set for the class as a whole, and the one drag() installs refers to its local
    // variables, so none may stay behind.
    ~Sequence() { DockWidgetDragDrop::setLoopHook(nullptr); }

    DockPanelManagerPrivate *d() const { return DockPanelManagerPrivate::get(manager); }
    DockLayoutEngine *engine() const { return d()->dockLayoutEngine(); }
    bool isDocument(int i) const { return qobject_cast<DockDocumentPanel *>(panels.at(i)) != nullptr; }

    // Where each panel is, from the trees alone: the main tree, the trees of
    // the shown floating windows and the four auto-hide strips.
    QHash<const DockWidgetPanel *, QList<unsigned>> places() const
    {
        // A list for each panel, not a single state, so that a panel found in two trees shows up
        // as two entries. A panel in no tree has no entry.
        QHash<const DockWidgetPanel *, QList<unsigned>> result;
        auto add = [&](const DockPanelBase *root, unsigned state) {
            QList<const DockWidgetPanel *> found;
            collect(root, found);
            for (const DockWidgetPanel *panel : std::as_const(found))
                result[panel].append(state);
        };
        add(manager->layoutPanel(), Docked);
        for (DockWindow *window : engine()->dockWindows()) {
            // A hidden window's tree is left out, so panels kept there count as closed.
            if (window->isVisible())
                add(window->layoutPanel(), Floating);
        }
        for (Zarvel::LayoutArea area : {Zarvel::LeftArea, Zarvel::RightArea, Zarvel::TopArea, Zarvel::BottomArea})
            add(engine()->autoHidePanel(area), AutoHidden);
        return result;
    }

    // Walks the trees anew on each call, so the answer follows any change. Should a panel be in
    // several places, the first one found counts: main tree, then windows, then strips.
    unsigned stateOf(int i) const
    {
        const QList<unsigned> at = places().value(panels.at(i));
        return at.isEmpty() ? unsigned(Closed) : at.first();
    }

    // Every panel is in one place at most, reports that place, is where the
    // last operation said it would be, and shows its contents when it is the
    // shown tab of a docked or floating group.
    QString violation() const
    {
        // The focus is inside the active panel, or no panel is active and
        // the focus is in none.
        QWidget *focus = QApplication::focusWidget();
        // Stays null when the focus is in none of the panels; the comparison below then demands
        // that no panel is active either.
        const DockWidgetPanel *holder = nullptr;
        for (const DockWidgetPanel *panel : panels) {
            if (focus != nullptr && (focus == panel || panel->isAncestorOf(focus)))
                holder = panel;
        }
        // With the focus outside the application the active panel stays.
        if (focus != nullptr && manager->activeDockPanel() != holder)
            return QStringLiteral("the focus is in %1 but %2 is active")
                .arg(holder != nullptr ? holder->caption() : QStringLiteral("no panel"),
                     manager->activeDockPanel() != nullptr ? manager->activeDockPanel()->caption() : QStringLiteral("none"));
        const auto where = places();
        for (int i = 0; i < panels.size(); ++i) {
            const DockWidgetPanel *panel = panels.at(i);
            const QString name = panel->caption();
            const QList<unsigned> at = where.value(panel);
            // Checked first, because all that follows looks at the first place alone.
            if (at.size() > 1)
                return QStringLiteral("%1 is in %2 places").arg(name).arg(at.size());
            const unsigned state = at.isEmpty() ? unsigned(Closed) : at.first();
            // This report and the next two must match both ways: a docked panel, for example, has
            // to answer no to all three questions.
            if (panel->isClosed() != (state == Closed))
                return QStringLiteral("%1 is %2 but reports closed=%3").arg(name, stateName(state)).arg(panel->isClosed());
            if (panel->isFloat() != (state == Floating))
                return QStringLiteral("%1 is %2 but reports float=%3").arg(name, stateName(state)).arg(panel->isFloat());
            if (panel->isAutoHide() != (state == AutoHidden))
                return QStringLiteral("%1 is %2 but reports auto-hide=%3")
                    .arg(name, stateName(state))
                    .arg(panel->isAutoHide());
            // One common bit is enough. With Docked | Floating expected, floating gives 3 & 2 = 2
            // and passes, while auto-hidden gives 3 & 4 = 0 and fails.
            if ((expected.at(i) & state) == 0)
                return QStringLiteral("%1 is %2, expected %3").arg(name, stateName(state), stateName(expected.at(i)));
            if (state == Docked || state == Floating) {
                const auto *group = qobject_cast<const DockTabbedLayoutPanel *>(panel->parentPanel());
                if (group == nullptr)
                    return QStringLiteral("%1 is in no tab group").arg(name);
                if (group->activePanel() == nullptr || !group->panels().contains(group->activePanel()))
                    return QStringLiteral("the group of %1 shows none of its panels").arg(name);
                // Tabs behind the shown one may be hidden, so just the active panel is held to
                // this.
                if (group->activePanel() == panel && (!panel->isVisible() || !panel->widget()->isVisible()))
                    return QStringLiteral("%1 is the shown tab of its group but its contents are hidden").arg(name);
            }
        }
        return QString();
    }

    // Indexes of the panels with the same direct parent as panel i, itself included; without a
    // parent, i alone. Steps that move a whole group must call it first, because the move changes
    // the parents.
    QList<int> groupOf(int i) const
    {
        QList<int> result;
        const DockPanelBase *group = panels.at(i)->parentPanel();
        for (int k = 0; k < panels.size(); ++k) {
            if (group != nullptr && panels.at(k)->parentPanel() == group)
                result.append(k);
        }
        if (result.isEmpty())
            result.append(i);
        return result;
    }

    // Callers pass a floating panel. Sharing its window is not enough to be listed: the trees must
    // show the other panel as floating too.
    QList<int> panelsOfWindow(int i) const
    {
        QList<int> result;
        const QWidget *window = panels.at(i)->window();
        for (int k = 0; k < panels.size(); ++k) {
            if (stateOf(k) == Floating && panels.at(k)->window() == window)
                result.append(k);
        }
        return result;
    }

    // Draws a random panel whose state is in the mask, -1 when there is none. kind 1 leaves out
    // documents, kind 2 takes nothing but documents, 0 takes both. No number is drawn from the
    // generator for an empty choice, so replay depends on the candidates as well as on the seed.
    int pick(unsigned states, int kind = 0)
    {
        QList<int> candidates;
        for (int i = 0; i < panels.size(); ++i) {
            if ((stateOf(i) & states) == 0)
                continue;
            if ((kind == 1 && isDocument(i)) || (kind == 2 && !isDocument(i)))
                continue;
            candidates.append(i);
        }
        return candidates.isEmpty() ? -1 : candidates.at(random.bounded(int(candidates.size())));
    }

    // One step; answers what it did, empty when it found nothing to do.
    QString step()
    {
        // Each step starts from where the panels really are, so a wide mask from the step before
        // shrinks to the actual place, and panels the step does not name must stay put. The index
        // is the distance from the start of the list: the third element gives 2.
        for (unsigned &e : expected)
            e = stateOf(int(&e - expected.data()));
        // Eleven equal chances: 0 to 6 and 9 are one action each, 7 and 8 both drag, and 10 falls
        // to the default, save and load.
        switch (random.bounded(11)) {
        case 0: { // float a docked tool panel: its whole group goes
            const int i = pick(Docked | AutoHidden | Closed, 1);
            if (i < 0)
                return QString();
            const unsigned before = stateOf(i);
            // Taken before the call. A docked panel brings its tab group along, while one from a
            // strip or a closed one is expected to float alone.
            const QList<int> group = before == Docked ? groupOf(i) : QList<int>{i};
            manager->setDockPanelFloat(panels.at(i), true);
            for (int k : group)
                expected[k] = Floating;
            return QStringLiteral("float %1 (%2)").arg(panels.at(i)->caption(), stateName(before));
        }
        case 1: { // dock a floating window back
            const int i = pick(Floating);
            if (i < 0)
                return QString();
            const QList<int> window = panelsOfWindow(i);
            manager->setDockPanelFloat(panels.at(i), false);
            // Every panel of the window has to leave it; a place in the main tree or on a strip
            // will do.
            for (int k : window)
                expected[k] = Docked | AutoHidden;
            return QStringLiteral("dock %1").arg(panels.at(i)->caption());
        }
        case 2: { // tab a panel into another group
            const int i = pick(Open, 1);
            // Two statements, so that the two draws come in a fixed order and a seed replays
            // alike.
            const int t = pick(Docked | Floating);
            if (i < 0 || t < 0 || i == t)
                return QString();
            manager->insertDockPanel(panels.at(i), Zarvel::InsideDockPanelArea, panels.at(t));
            // Read after the insertion. The target's own expectation is still the one from the
            // start of the step, so a target that moved is caught by violation().
            expected[i] = stateOf(t);
            return QStringLiteral("tab %1 into %2").arg(panels.at(i)->caption(), panels.at(t)->caption());
        }
        case 3: { // auto-hide a docked group
            const int i = pick(Docked);
            if (i < 0)
                return QString();
            const QList<int> group = groupOf(i);
            manager->setDockPanelAutoHide(panels.at(i), true);
            for (int k : group)
                expected[k] = AutoHidden;
            return QStringLiteral("auto-hide %1").arg(panels.at(i)->caption());
        }
        case 4: { // and back
            const int i = pick(AutoHidden);
            if (i < 0)
                return QString();
            const QList<int> group = groupOf(i);
            manager->setDockPanelAutoHide(panels.at(i), false);
            for (int k : group)
                expected[k] = Docked;
            return QStringLiteral("dock auto-hidden %1").arg(panels.at(i)->caption());
        }
        case 5: {
            const int i = pick(Open);
            if (i < 0)
                return QString();
            manager->closeDockPanel(panels.at(i));
            // The other tabs of its group keep their expectation and have to stay.
            expected[i] = Closed;
            return QStringLiteral("close %1").arg(panels.at(i)->caption());
        }
        case 6: {
            const int i = pick(Any);
            if (i < 0)
                return QString();
            const bool restore = random.bounded(2) == 0;
            if (restore)
                manager->restoreDockPanel(panels.at(i));
            else
                manager->showDockPanel(panels.at(i));
            // Which of the three open places the panel returns to is left open; it must not remain
            // closed.
            expected[i] = Open;
            return QStringLiteral("%1 %2").arg(restore ? QStringLiteral("restore") : QStringLiteral("show"),
                                               panels.at(i)->caption());
        }
        case 7:
        case 8:
            return drag();
        case 9: { // a floating window over an edge of the main window
            const int i = pick(Floating);
            if (i < 0)
                return QString();
            QWidget *window = panels.at(i)->window();
            const QRect main = widget->geometry();
            // For a main window at 100,100 sized 1000 by 760 these are 60,220 and 979,220 and
            // 300,70 and 300,739. No expectation changes: moving the window must not alter the
            // place of any panel.
            const QPoint at[] = {QPoint(main.left() - 40, main.top() + 120), QPoint(main.right() - 120, main.top() + 120),
                                 QPoint(main.left() + 200, main.top() - 30), QPoint(main.left() + 200, main.bottom() - 120)};
            window->move(at[random.bounded(4)]);
            return QStringLiteral("move the window of %1 over an edge").arg(panels.at(i)->caption());
        }
        default:
            return saveAndLoad();
        }
    }

    QString drag()
    {
        const int i = pick(Docked | Floating);
        if (i < 0)
            return QString();
        DockWidgetPanel *panel = panels.at(i);
        // Over a docked group first (the edge arrows show), then on a marker.
        const int t = pick(Docked);
        const QRect main = globalRect(manager->layoutPanel());
        // Falls back to the middle of the main layout when nothing is docked or the picked panel
        // is not visible.
        const QPoint over = t >= 0 && panels.at(t)->parentPanel() != nullptr && panels.at(t)->isVisible()
                                ? globalRect(panels.at(t)->parentPanel()).center()
                                : main.center();
        // shape and subControl are handed to markerPoint() as they stand; a shape of -1 means that
        // no marker is aimed at.
        static const struct
        {
            int shape;
            int subControl;
            const char *name;
        } drops[] = {
            {1, CommonStyle::SC_GuideDiamondCenter, "diamond centre"}, {1, CommonStyle::SC_GuideDiamondLeft, "diamond left"},
            {1, CommonStyle::SC_GuideDiamondRight, "diamond right"}, {1, CommonStyle::SC_GuideDiamondTop, "diamond top"},
            {1, CommonStyle::SC_GuideDiamondBottom, "diamond bottom"}, {0, CommonStyle::SC_GuideDiamondLeft, "left edge"},
            {0, CommonStyle::SC_GuideDiamondRight, "right edge"}, {0, CommonStyle::SC_GuideDiamondTop, "top edge"},
            {0, CommonStyle::SC_GuideDiamondBottom, "bottom edge"}, {-1, 0, "nowhere"},
        };
        const auto &drop = drops[random.bounded(int(std::size(drops)))];
        const QList<int> group = groupOf(i);
        // Remains when the marker has no point, because the hook then returns before the last
        // move.
        QString outcome = QStringLiteral("missed");
        // Plays the pointer's part while dragPanel() runs: first over a group, then over windows
        // that cover the goal, then to the goal. It captures locals by reference and so is removed
        // right after the call.
        DockWidgetDragDrop::setLoopHook([&](DockWidgetDragDrop *drag) {
            drag->moveEvent(over);
            // Nowhere means 250 pixels right of and below the layout's far corner.
            QPoint to = drop.shape < 0 ? main.bottomRight() + QPoint(250, 250) : markerPoint(drag, drop.shape, drop.subControl);
            if (to.isNull())
                return;
            // A floating window may cover the marker: the pointer passes
            // over it on the way.
            for (DockWindow *window : engine()->dockWindows()) {
                if (window->isVisible() && window->geometry().contains(to) && window != panel->window())
                    drag->moveEvent(window->geometry().center());
            }
            // Must be the last move, as dockTarget() is read for the place where the pointer comes
            // to rest.
            drag->moveEvent(to);
            outcome = drag->dockTarget() != nullptr ? QStringLiteral("docks") : QStringLiteral("floats");
        });
        QPointer<DockPanelBase> dragged = panel->parentPanel();
        // The parent group is dragged, not the panel alone, which is why every index in group gets
        // the new expectation.
        d()->dragPanel(dragged.data(), QPoint(20, 8));
        DockWidgetDragDrop::setLoopHook(nullptr);
        // Covers a missed drop too: the group came from one of these two places and may stay
        // there.
        for (int k : group)
            expected[k] = Docked | Floating;
        return QStringLiteral("drag %1 to %2 (%3)").arg(panel->caption(), QLatin1String(drop.name), outcome);
    }

    // One line for the whole layout: main tree, then the shown windows, each after a bar, then the
    // strips that hold something, each after a caret and its area number. saveAndLoad() compares
    // these texts, so a changed order counts as a difference.
    QString describe() const
    {
        QString result = dockTreeDump(manager->layoutPanel());
        for (DockWindow *window : engine()->dockWindows()) {
            if (window->isVisible())
                result += QStringLiteral(" | ") + dockTreeDump(window->layoutPanel());
        }
        for (Zarvel::LayoutArea area : {Zarvel::LeftArea, Zarvel::RightArea, Zarvel::TopArea, Zarvel::BottomArea}) {
            if (DockAutoHideLayoutPanel *strip = engine()->autoHidePanel(area); strip != nullptr && strip->childCount() > 0)
                result += QStringLiteral(" ^%1 ").arg(int(area)) + dockTreeDump(strip);
        }
        return result;
    }

    // The layout written and read back is the layout.
    QString saveAndLoad()
    {
        QList<unsigned> before;
        for (int i = 0; i < panels.size(); ++i)
            before.append(stateOf(i));
        const QString tree = describe();
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        if (!manager->saveStateToDevice(&buffer))
            return QStringLiteral("save failed: ") + manager->lastStateError();
        // Closing and opening again for reading puts the position back to the start while the
        // bytes stay.
        buffer.close();
        buffer.open(QIODevice::ReadOnly);
        if (!manager->loadStateFromDevice(&buffer))
            return QStringLiteral("!load refused: ") + manager->lastStateError();
        // A leading exclamation mark tells randomSequences() that the step itself failed. States
        // are compared first because they name the panel concerned; the dump then covers order and
        // nesting.
        for (int i = 0; i < panels.size(); ++i) {
            if (stateOf(i) != before.at(i))
                return QStringLiteral("!load put %1 %2, saved %3")
                    .arg(panels.at(i)->caption(), stateName(stateOf(i)), stateName(before.at(i)));
        }
        if (describe() != tree)
            return QStringLiteral("!load gave %1, saved %2").arg(describe(), tree);
        return QStringLiteral("save and load");
    }

    // The one source of chance in a sequence; an added or removed draw changes what follows for
    // the same seed.
    QRandomGenerator random;
    std::unique_ptr<HostWidget> widget;
    DockPanelManager *manager = nullptr;
    // Closed panels stay in the list and are used again by later steps, so an index is valid for
    // the whole sequence.
    QList<DockWidgetPanel *> panels;
    // A mask of State bits for the panel at the same index.
    QList<unsigned> expected;
};
} // namespace

class tst_DockSequence : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void randomSequences();
};

void tst_DockSequence::randomSequences()
{
    const bool replay = qEnvironmentVariableIsSet("ZARVEL_SEED");
    const quint32 first = zarvelTestSeed();
    // Without a given seed four sequences run with consecutive seeds: a first seed of 10 gives 10
    // to 13, each printed so that it can be replayed alone.
    const int runs = replay ? 1 : 4;
    for (int run = 0; run < runs; ++run) {
        const quint32 seed = first + quint32(run);
        qInfo("seed %u", seed);
        Sequence sequence(seed);
        QVERIFY(QTest::qWaitForWindowExposed(sequence.widget.get()));
        QStringList log;
        for (int n = 0; n < 120; ++n) {
            const QString done = sequence.step();
            // An empty answer is not logged, so the step number in a failure counts the steps that
            // acted: with 5 empty ones among 40 it reads 35.
            if (done.isEmpty())
                continue;
            // Before the check, since the active panel may follow the focus only from the event
            // loop.
            settle();
            log.append(done + QStringLiteral("  -> ") + sequence.describe());
            const QString wrong = done.startsWith(QLatin1Char('!')) ? done : sequence.violation();
            if (!wrong.isEmpty()) {
                // Printed first, as QFAIL leaves the function.
                qInfo().noquote() << log.join(QLatin1Char('\n'));
                QFAIL(qPrintable(QStringLiteral("seed %1, step %2: %3").arg(seed).arg(log.size()).arg(wrong)));
            }
        }
    }
}

QTEST_MAIN(tst_DockSequence)
#include "tst_docksequence.moc"
