// SPDX-License-Identifier: MIT
// A whole window dragged from narrow to wide and back: at every width the
// arrangement must be the one the width alone decides, with no group more
// reduced at a wider width, nothing overlapping and nothing cut off.
#include <QtTest/QtTest>

#include "../shared/samplewindow.h"

using Definition = RibbonControlSizeDefinition;
using GroupSize = Definition::GroupSize;

namespace
{
constexpr int Narrowest = 300;
constexpr int Widest = 2000;
constexpr int Step = 20;

// How far a group has given way: its level, then how many of its controls
// have left for the overflow menu.
struct Reduction
{
    int level = 0;
    int overflowed = 0;
    bool operator<(const Reduction &other) const
    {
        return level != other.level ? level < other.level : overflowed < other.overflowed;
    }
};

Reduction reductionOf(RibbonGroup *group)
{
    Reduction r;
    r.level = RibbonGroupPrivate::get(group)->reductionSize();
    for (int i = 0; i < group->controlCount(); ++i) {
        if (group->controlByIndex(i)->currentSize() == Definition::GroupSimplifiedOverflow)
            ++r.overflowed;
    }
    return r;
}

// Everything the layout decided on the current page, as text to compare.
QString describe(RibbonPage *page)
{
    QStringList parts;
    for (RibbonGroup *group : page->groups()) {
        const Reduction r = reductionOf(group);
        QString text = QStringLiteral("%1[%2/%3 %4,%5 %6]")
                           .arg(group->title())
                           .arg(r.level)
                           .arg(r.overflowed)
                           .arg(group->x())
                           .arg(group->width())
                           .arg(group->isReduced() ? QStringLiteral("reduced") : QString());
        for (int i = 0; i < group->controlCount(); ++i) {
            RibbonControl *control = group->controlByIndex(i);
            text += QStringLiteral(" %1:%2").arg(control->currentSize()).arg(control->isVisible() ? 1 : 0);
            if (control->isVisible() && !group->isReduced())
                text += QStringLiteral("@%1,%2,%3").arg(control->x()).arg(control->y()).arg(control->width());
        }
        parts << text;
    }
    return parts.join(QLatin1String("; "));
}

// Geometry that must hold at any width: groups side by side without
// overlap, controls inside their group without overlap, and every shown
// control at least as wide as it asks to be, so no label is cut.
QString checkGeometry(RibbonPage *page)
{
    QList<QRect> groups;
    for (RibbonGroup *group : page->groups()) {
        if (group->isHidden())
            continue;
        for (const QRect &other : std::as_const(groups)) {
            if (other.intersects(group->geometry()))
                return QStringLiteral("group %1 overlaps a neighbour").arg(group->title());
        }
        groups << group->geometry();
        if (group->isReduced())
            continue;
        QList<QRect> controls;
        for (int i = 0; i < group->controlCount(); ++i) {
            RibbonControl *control = group->controlByIndex(i);
            if (!control->isVisible() || control->parentWidget() != group)
                continue;
            const QRect rect = control->geometry();
            if (!group->rect().contains(rect))
                return QStringLiteral("a control of %1 sticks out of it").arg(group->title());
            for (const QRect &other : std::as_const(controls)) {
                if (other.intersects(rect))
                    return QStringLiteral("two controls of %1 overlap").arg(group->title());
            }
            controls << rect;
            const int wanted = RibbonControl::getBoundedSizeHint(control).width();
            if (rect.width() < wanted) {
                QString label = control->defaultAction() ? control->defaultAction()->text() : QString();
                return QStringLiteral("a control of %1 (%2) is %3 px wide of %4")
                    .arg(group->title(), label)
                    .arg(rect.width())
                    .arg(wanted);
            }
        }
    }
    return QString();
}

int widestLevel(RibbonBar *bar)
{
    return bar->simplifiedMode() ? Definition::GroupSimplified : Definition::GroupLarge;
}
} // namespace

class tst_RibbonSweep : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void growAndShrink_data();
    void growAndShrink();
};

void tst_RibbonSweep::growAndShrink_data()
{
    QTest::addColumn<bool>("simplified");
    QTest::addColumn<Qt::LayoutDirection>("direction");
    QTest::newRow("normal, left to right") << false << Qt::LeftToRight;
    QTest::newRow("normal, right to left") << false << Qt::RightToLeft;
    QTest::newRow("simplified, left to right") << true << Qt::LeftToRight;
    QTest::newRow("simplified, right to left") << true << Qt::RightToLeft;
}

void tst_RibbonSweep::growAndShrink()
{
    QFETCH(bool, simplified);
    QFETCH(Qt::LayoutDirection, direction);
    sample::Window w;
    w.window.setLayoutDirection(direction);
    w.bar->setSimplifiedMode(simplified);
    w.window.resize(Widest, 500);
    w.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));

    for (int p = 0; p < w.bar->pageCount(); ++p) {
        w.bar->setCurrentPageIndex(p);
        RibbonPage *page = w.page(p);
        RibbonPagePrivate *d = RibbonPagePrivate::get(page);
        w.window.resize(Widest, 500);
        QCoreApplication::processEvents();
        // The room the page needs with every group at its widest.
        int widestRow = 0;
        for (RibbonGroup *group : page->groups()) {
            QCOMPARE(int(RibbonGroupPrivate::get(group)->reductionSize()), widestLevel(w.bar));
            widestRow += group->width();
        }

        QMap<int, QString> grown;
        QMap<int, QList<Reduction>> grownReduction;
        QList<Reduction> previous;
        for (int width = Narrowest; width <= Widest; width += Step) {
            w.window.resize(width, 500);
            QCoreApplication::processEvents();
            const QString where = QStringLiteral("page %1 at %2 px growing").arg(p).arg(width);
            const QString fault = checkGeometry(page);
            QVERIFY2(fault.isEmpty(), qPrintable(where + QLatin1String(": ") + fault));
            QList<Reduction> reductions;
            for (RibbonGroup *group : page->groups())
                reductions << reductionOf(group);
            for (int g = 0; g < previous.size(); ++g) {
                QVERIFY2(!(previous.at(g) < reductions.at(g)),
                         qPrintable(where + QStringLiteral(": %1 gave way on a wider page").arg(page->group(g)->title())));
            }
            previous = reductions;
            const int available = page->width() - RibbonBarPrivate::get(w.bar)->pageContentMargins().left()
                - RibbonBarPrivate::get(w.bar)->pageContentMargins().right();
            if (widestRow <= available) {
                for (RibbonGroup *group : page->groups()) {
                    QVERIFY2(reductionOf(group).level == widestLevel(w.bar) && reductionOf(group).overflowed == 0,
                             qPrintable(where + QStringLiteral(": %1 reduced with room for all").arg(group->title())));
                }
            }
            // Whatever is reduced, the row does not reach past the page while
            // some group could still give way.
            if (d->groupsLength() > available) {
                for (RibbonGroup *group : page->groups()) {
                    RibbonGroupPrivate *gd = RibbonGroupPrivate::get(group);
                    QVERIFY2(!gd->canReduce(),
                             qPrintable(where + QStringLiteral(": row too wide while %1 can give way").arg(group->title())));
                }
            }
            grown.insert(width, describe(page));
        }
        for (int width = Widest; width >= Narrowest; width -= Step) {
            w.window.resize(width, 500);
            QCoreApplication::processEvents();
            const QString where = QStringLiteral("page %1 at %2 px shrinking").arg(p).arg(width);
            const QString fault = checkGeometry(page);
            QVERIFY2(fault.isEmpty(), qPrintable(where + QLatin1String(": ") + fault));
            QCOMPARE(describe(page), grown.value(width));
        }
    }
}

QTEST_MAIN(tst_RibbonSweep)
#include "tst_ribbonsweep.moc"
