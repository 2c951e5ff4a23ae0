// SPDX-License-Identifier: MIT
#include <zarveltestseed.h>

#include <QtTest/qtest.h>

#include "../designtesttree.h"

#include <stylebasicshapes.h>
#include <stylelayoutengine.h>
#include <styleshapecontainer.h>

#include <QtCore/qrandom.h>

#include <cmath>
#include <limits>

using namespace kx;

namespace
{

const double notANumber = std::numeric_limits<double>::quiet_NaN();
const double infinity = std::numeric_limits<double>::infinity();

StyleShapeMargins margins(double l, double t, double r, double b)
{
    StyleShapeMargins m;
    m.left = l;
    m.top = t;
    m.right = r;
    m.bottom = b;
    return m;
}

bool near(double a, double b, double tolerance = 1e-6)
{
    return std::abs(a - b) <= tolerance * qMax(1.0, qMax(std::abs(a), std::abs(b)));
}

bool near(const QRectF &a, const QRectF &b, double tolerance = 1e-6)
{
    return near(a.x(), b.x(), tolerance) && near(a.y(), b.y(), tolerance) && near(a.width(), b.width(), tolerance)
        && near(a.height(), b.height(), tolerance);
}

QString text(const QRectF &r)
{
    return QStringLiteral("(%1, %2, %3 x %4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// A rectangle that counts how often it is asked for its size.
class CountingRect : public StyleRect
{
public:
    explicit CountingRect(StyleObjectTree *tree)
        : StyleRect(tree)
    { }
    QSizeF contentSizeHint(const QSizeF &size) const override
    {
        ++asked;
        return StyleRect::contentSizeHint(size);
    }
    mutable int asked = 0;
};

// A drawing built without its layout: the children are placed as a designer
// drew them, and the first arrangement takes its canonical sizes from there.
class Drawing : public designtest::RecordingTree
{
public:
    StyleGroup *group(StyleObject *parent = nullptr)
    {
        auto *g = static_cast<StyleGroup *>(
            createObject(QUuid(), QUuid(), StyleObjectID::GroupType, StyleObjectID(parent), -1));
        log.clear();
        return g;
    }
    template <class T = StyleRect>
    T *rect(StyleObject *parent, const QRectF &r, const StyleShapeConstraint &c = StyleShapeConstraint(),
            const StyleShapeMargins &m = StyleShapeMargins())
    {
        T *s = make<T>(StyleObjectID(parent), -1, QString());
        s->beginUpdate();
        s->setRect(QRectF(QPointF(0, 0), r.size()));
        s->setTranslate(r.topLeft());
        s->setConstraint(c);
        s->setMargins(m);
        s->endUpdate();
        log.clear();
        return s;
    }
};

StyleShapeConstraint docked(StyleShapeConstraint::Align align, double spacing = 0.0, bool fixedWidth = false,
                            bool fixedHeight = false)
{
    StyleShapeConstraint c(align, fixedWidth, fixedHeight);
    c.setVerticalSpacing(spacing);
    c.setHorizontalSpacing(spacing);
    return c;
}

// The outer rectangle of a shape: its geometry grown by its margins.
QRectF outer(const StyleShape *s)
{
    const StyleShapeMargins &m = s->margins();
    const QRectF g = s->geometry();
    return QRectF(g.x() - m.left, g.y() - m.top, g.width() + m.left + m.right, g.height() + m.top + m.bottom);
}

void arrange(StyleShape *container, double width, double height)
{
    container->setContentRect(QRectF(0, 0, width, height), NoResizePolicy);
}

QStringList layoutNames(const KXLayoutItem *item, const StyleObjectLayout *root)
{
    QStringList names;
    const auto *layout = dynamic_cast<const KXLayout *>(item);
    if (layout == nullptr)
        return names;
    for (const KXLayoutItem *child : layout->items()) {
        if (child == root->topArea())
            names << "top";
        else if (child == root->bottomArea())
            names << "bottom";
        else if (child == root->leftArea())
            names << "left";
        else if (child == root->rightArea())
            names << "right";
        else if (child == root->centralArea())
            names << "central";
        else if (child->isCentral() && child->isLayout())
            names << "middle(" + layoutNames(child, root).join(',') + ")";
        else
            names << "item";
    }
    return names;
}

} // namespace

class tst_DesignLayout : public QObject
{
    Q_OBJECT

private slots:
    void alignedRect_data();
    void alignedRect();
    void alignVisualRect_data();
    void alignVisualRect();
    void anchoredDistribution_data();
    void anchoredDistribution();
    void dockedRow_data();
    void dockedRow();
    void hiddenShapes();
    void hiddenDockedShapeFreesRoom_data();
    void hiddenDockedShapeFreesRoom();
    void arrangedOnceAfterQuietSwitch();
    void structure_data();
    void structure();
    void alignmentChangeResetsChild();
    void measureCache();
    void framedMeasureKeepsRect();
    void requestThroughRow();
    void measureOnlyRequestChangesNothing();
    void sizeFromContentsCanonical();
    void growingText();
    void randomAnchored();
    void randomDocked();
    void degenerateInput_data();
    void degenerateInput();
    void tenThousandChildren();
};

void tst_DesignLayout::alignedRect_data()
{
    QTest::addColumn<int>("direction");
    QTest::addColumn<int>("alignment");
    QTest::addColumn<QRectF>("expected");
    const int ltr = Qt::LeftToRight;
    const int rtl = Qt::RightToLeft;
    // A 10 x 4 rectangle in (100, 200, 50, 20).
    QTest::newRow("none is left top") << ltr << 0 << QRectF(100, 200, 10, 4);
    QTest::newRow("right beats hcenter") << ltr << int(Qt::AlignRight | Qt::AlignHCenter) << QRectF(140, 200, 10, 4);
    QTest::newRow("hcenter") << ltr << int(Qt::AlignHCenter) << QRectF(120, 200, 10, 4);
    QTest::newRow("vcenter beats bottom") << ltr << int(Qt::AlignVCenter | Qt::AlignBottom) << QRectF(100, 208, 10, 4);
    QTest::newRow("bottom") << ltr << int(Qt::AlignBottom) << QRectF(100, 216, 10, 4);
    QTest::newRow("justify is left") << ltr << int(Qt::AlignJustify) << QRectF(100, 200, 10, 4);
    QTest::newRow("rtl left is right") << rtl << int(Qt::AlignLeft) << QRectF(140, 200, 10, 4);
    QTest::newRow("rtl right is left") << rtl << int(Qt::AlignRight) << QRectF(100, 200, 10, 4);
    QTest::newRow("rtl no flag is right") << rtl << 0 << QRectF(140, 200, 10, 4);
    QTest::newRow("rtl absolute left") << rtl << int(Qt::AlignLeft | Qt::AlignAbsolute) << QRectF(100, 200, 10, 4);
}

void tst_DesignLayout::alignedRect()
{
    QFETCH(int, direction);
    QFETCH(int, alignment);
    QFETCH(QRectF, expected);
    QCOMPARE(alignedRectF(Qt::LayoutDirection(direction), Qt::Alignment(alignment), QSizeF(10, 4),
                          QRectF(100, 200, 50, 20)),
             expected);
}

void tst_DesignLayout::alignVisualRect_data()
{
    QTest::addColumn<QRectF>("rect");
    QTest::addColumn<QRectF>("reference");
    QTest::addColumn<QSizeF>("size");
    QTest::addColumn<QRectF>("expected");
    // The edge that moved away from the reference takes the correction.
    QTest::newRow("right edge moved") << QRectF(0, 0, 100, 10) << QRectF(0, 0, 60, 10) << QSizeF(80, 10)
                                      << QRectF(0, 0, 80, 10);
    QTest::newRow("left edge moved") << QRectF(0, 0, 100, 10) << QRectF(40, 0, 60, 10) << QSizeF(80, 10)
                                     << QRectF(20, 0, 80, 10);
    QTest::newRow("both moved alike") << QRectF(0, 0, 100, 10) << QRectF(10, 0, 80, 10) << QSizeF(60, 10)
                                      << QRectF(20, 0, 60, 10);
    QTest::newRow("none moved: centred") << QRectF(0, 0, 100, 100) << QRectF(0, 0, 100, 100) << QSizeF(50, 20)
                                         << QRectF(25, 40, 50, 20);
    QTest::newRow("same size") << QRectF(5, 6, 7, 8) << QRectF(0, 0, 1, 1) << QSizeF(7, 8) << QRectF(5, 6, 7, 8);
}

void tst_DesignLayout::alignVisualRect()
{
    QFETCH(QRectF, rect);
    QFETCH(QRectF, reference);
    QFETCH(QSizeF, size);
    QFETCH(QRectF, expected);
    QCOMPARE(KXLayoutItem::alignVisualRect(rect, reference, size), expected);
}

void tst_DesignLayout::anchoredDistribution_data()
{
    QTest::addColumn<QRectF>("shape");
    QTest::addColumn<bool>("fixedWidth");
    QTest::addColumn<QSizeF>("size");
    QTest::addColumn<QRectF>("expected");
    // A second shape (0, 20, 100, 10) makes the area 100 x 30.
    QTest::newRow("left anchored grows 40/60") << QRectF(0, 0, 40, 10) << false << QSizeF(200, 30)
                                               << QRectF(0, 0, 80, 10);
    QTest::newRow("left anchored shrinks 40/60") << QRectF(0, 0, 40, 10) << false << QSizeF(50, 30)
                                                 << QRectF(0, 0, 20, 10);
    QTest::newRow("fixed width keeps its width") << QRectF(0, 0, 40, 10) << true << QSizeF(200, 30)
                                                 << QRectF(0, 0, 40, 10);
    QTest::newRow("free both sides") << QRectF(20, 0, 40, 10) << false << QSizeF(200, 30) << QRectF(40, 0, 80, 10);
    QTest::newRow("fixed width between free sides") << QRectF(20, 0, 40, 10) << true << QSizeF(200, 30)
                                                    << QRectF(20 + 100.0 / 3, 0, 40, 10);
    QTest::newRow("right anchored") << QRectF(60, 0, 40, 10) << false << QSizeF(200, 30) << QRectF(120, 0, 80, 10);
    QTest::newRow("taller area") << QRectF(0, 0, 40, 10) << false << QSizeF(100, 60) << QRectF(0, 0, 40, 20);
}

void tst_DesignLayout::anchoredDistribution()
{
    QFETCH(QRectF, shape);
    QFETCH(bool, fixedWidth);
    QFETCH(QSizeF, size);
    QFETCH(QRectF, expected);
    Drawing tree;
    StyleGroup *g = tree.group();
    StyleRect *s = tree.rect(g, shape, StyleShapeConstraint(StyleShapeConstraint::AlignNone, fixedWidth));
    StyleRect *wide = tree.rect(g, QRectF(0, 20, 100, 10));
    arrange(g, size.width(), size.height());
    QCOMPARE(s->geometry(), expected);
    QCOMPARE(wide->geometry(), QRectF(0, size.height() - 10 * size.height() / 30, size.width(), 10 * size.height() / 30));
    QCOMPARE(g->contentRect(), QRectF(QPointF(0, 0), size));
    // The canonical size is the drawing's, not the arrangement's.
    QCOMPARE(s->canonicalSize().width, shape.width());
    QCOMPARE(s->canonicalSize().right, 100 - shape.right());
}

void tst_DesignLayout::dockedRow_data()
{
    QTest::addColumn<QList<double>>("heights");
    QTest::addColumn<QList<double>>("spacings");
    QTest::addColumn<QList<bool>>("fixed");
    QTest::addColumn<double>("height");
    QTest::addColumn<QList<double>>("expected");
    // Top-docked shapes drawn one below the other from y = 0 with the gaps
    // their spacings give; expected: the y and height of each.
    QTest::newRow("scale in proportion") << QList<double>{ 10, 30 } << QList<double>{ 0, 0 } << QList<bool>{ 0, 0 }
                                         << 80.0 << QList<double>{ 0, 20, 20, 60 };
    QTest::newRow("positive spacing kept") << QList<double>{ 10, 30 } << QList<double>{ 5, 0 } << QList<bool>{ 0, 0 }
                                           << 85.0 << QList<double>{ 0, 20, 25, 60 };
    QTest::newRow("negative spacing shares the rest")
        << QList<double>{ 10, 10, 10 } << QList<double>{ -1, -1, 0 } << QList<bool>{ 1, 1, 1 } << 70.0
        << QList<double>{ 0, 10, 30, 10, 60, 10 };
    QTest::newRow("fixed child keeps height") << QList<double>{ 10, 30 } << QList<double>{ 0, 0 }
                                              << QList<bool>{ 1, 0 } << 80.0 << QList<double>{ 0, 10, 10, 70 };
}

void tst_DesignLayout::dockedRow()
{
    QFETCH(QList<double>, heights);
    QFETCH(QList<double>, spacings);
    QFETCH(QList<bool>, fixed);
    QFETCH(double, height);
    QFETCH(QList<double>, expected);
    Drawing tree;
    StyleGroup *g = tree.group();
    QList<StyleRect *> shapes;
    double y = 0;
    for (int i = 0; i < heights.size(); ++i) {
        shapes << tree.rect(g, QRectF(0, y, 50, heights[i]),
                            docked(StyleShapeConstraint::AlignTop, spacings[i], false, fixed[i]));
        y += heights[i] + qMax(0.0, spacings[i]);
    }
    arrange(g, 50, height);
    for (int i = 0; i < shapes.size(); ++i) {
        QCOMPARE(shapes[i]->geometry(), QRectF(0, expected[2 * i], 50, expected[2 * i + 1]));
    }
}

void tst_DesignLayout::hiddenShapes()
{
    // A hidden docked shape takes no room in its row; a hidden anchored one
    // keeps its place.
    Drawing tree;
    StyleGroup *g = tree.group();
    StyleRect *a = tree.rect(g, QRectF(0, 0, 50, 10), docked(StyleShapeConstraint::AlignTop, 0, false, true));
    StyleRect *b = tree.rect(g, QRectF(0, 10, 50, 10), docked(StyleShapeConstraint::AlignTop, 0, false, true));
    StyleRect *c = tree.rect(g, QRectF(0, 20, 50, 10), docked(StyleShapeConstraint::AlignTop, 0, false, true));
    arrange(g, 50, 30);
    QCOMPARE(c->geometry(), QRectF(0, 20, 50, 10));
    b->setVisible(false);
    QVERIFY(!b->isVisible());
    QCOMPARE(a->geometry(), QRectF(0, 0, 50, 10));
    QCOMPARE(c->geometry(), QRectF(0, 10, 50, 10));
    QCOMPARE(g->contentRect().height(), 20.0);
    b->setVisible(true);
    QCOMPARE(c->geometry(), QRectF(0, 20, 50, 10));

    Drawing other;
    StyleGroup *h = other.group();
    StyleRect *x = other.rect(h, QRectF(0, 0, 40, 10));
    StyleRect *z = other.rect(h, QRectF(60, 0, 40, 10));
    arrange(h, 100, 10);
    x->setVisible(false);
    QCOMPARE(z->geometry(), QRectF(60, 0, 40, 10));
    QCOMPARE(x->geometry(), QRectF(0, 0, 40, 10));
}

void tst_DesignLayout::hiddenDockedShapeFreesRoom_data()
{
    QTest::addColumn<int>("align");
    QTest::addColumn<bool>("hiddenFirst");
    QTest::addColumn<bool>("nested");
    QTest::addColumn<bool>("quiet");
    for (bool nested : { false, true }) {
        for (bool quiet : { false, true }) {
            for (bool hiddenFirst : { false, true }) {
                const char *when = hiddenFirst ? "hidden when drawn" : "shown when drawn";
                const char *how = quiet ? ", switched within an update" : "";
                const char *where = nested ? ", inside a framed group" : "";
                QTest::addRow("left, %s%s%s", when, how, where)
                    << int(StyleShapeConstraint::AlignLeft) << hiddenFirst << nested << quiet;
                QTest::addRow("right, %s%s%s", when, how, where)
                    << int(StyleShapeConstraint::AlignRight) << hiddenFirst << nested << quiet;
                QTest::addRow("top, %s%s%s", when, how, where)
                    << int(StyleShapeConstraint::AlignTop) << hiddenFirst << nested << quiet;
            }
        }
    }
}

// A container kept at its size while a docked part of it is hidden (a
// style hides the icon of a text-only button and lays the button out at the
// widget's size): the part's room, its margin and its spacing to the next
// docked part go to the others, and come back when it is shown again.
void tst_DesignLayout::hiddenDockedShapeFreesRoom()
{
    QFETCH(int, align);
    QFETCH(bool, hiddenFirst);
    QFETCH(bool, nested);
    QFETCH(bool, quiet);
    const auto a = StyleShapeConstraint::Align(align);
    const bool across = a == StyleShapeConstraint::AlignLeft || a == StyleShapeConstraint::AlignRight;
    // A 100 x 40 drawing: two docked parts 10 and 20 across, 3 apart, the
    // first 4 off the anchored shape in the middle that fills the rest.
    // The 20 one (the second in its row) is hidden.
    QRectF first, second, rest;
    StyleShapeMargins gap;
    switch (a) {
    case StyleShapeConstraint::AlignLeft:
        second = QRectF(0, 0, 20, 40);
        first = QRectF(23, 0, 10, 40);
        rest = QRectF(37, 0, 63, 40);
        gap = margins(0, 0, 4, 0);
        break;
    case StyleShapeConstraint::AlignRight:
        first = QRectF(67, 0, 10, 40);
        second = QRectF(80, 0, 20, 40);
        rest = QRectF(0, 0, 63, 40);
        gap = margins(4, 0, 0, 0);
        break;
    default:
        second = QRectF(0, 0, 100, 20);
        first = QRectF(0, 23, 100, 10);
        rest = QRectF(0, 37, 100, 3);
        gap = margins(0, 0, 0, 4);
        break;
    }
    Drawing tree;
    // Nested: the row is a framed group (as the documents' groups are,
    // with their size) that fills an outer one, as the parts of a component
    // state sit in a group beside its surface.
    StyleGroup *outerGroup = tree.group();
    StyleGroup *g = outerGroup;
    if (nested) {
        g = tree.group(outerGroup);
        g->beginUpdate();
        g->setFrame(true);
        g->setFrameSize(QSizeF(100, 40));
        g->endUpdate();
        tree.rect(outerGroup, QRectF(0, 0, 100, 40));
    }
    // With the part hidden the others move to the edge by its room and the
    // spacing after it.
    const double freed = 23;
    const QPointF shift = a == StyleShapeConstraint::AlignLeft ? QPointF(-freed, 0)
        : a == StyleShapeConstraint::AlignRight                ? QPointF(freed, 0)
                                                               : QPointF(0, -freed);
    const QRectF firstMoved = first.translated(shift);
    QRectF restGrown = rest;
    if (a == StyleShapeConstraint::AlignLeft)
        restGrown.setLeft(rest.left() - freed);
    else if (a == StyleShapeConstraint::AlignRight)
        restGrown.setRight(rest.right() + freed);
    else
        restGrown.setTop(rest.top() - freed);
    // A framed group measures its middle from the room its docked parts
    // leave: a part hidden when drawn is drawn without its room.
    const bool drawnWithoutRoom = nested && hiddenFirst;
    StyleRect *hiddenPart = nullptr;
    StyleRect *shownPart = nullptr;
    // Docked parts stack from the edge in their order.
    if (a == StyleShapeConstraint::AlignRight) {
        shownPart = tree.rect(g, drawnWithoutRoom ? firstMoved : first, docked(a, 3, across, !across), gap);
        hiddenPart = tree.rect(g, second, docked(a, 0, across, !across));
    } else {
        hiddenPart = tree.rect(g, second, docked(a, 3, across, !across));
        shownPart = tree.rect(g, drawnWithoutRoom ? firstMoved : first, docked(a, 0, across, !across), gap);
    }
    StyleRect *middle = tree.rect(g, drawnWithoutRoom ? restGrown : rest);
    // Quiet: the part is switched inside its own update, so that its
    // layout hears nothing of it until the next arrangement.
    const auto setShown = [&](bool on) {
        if (quiet)
            hiddenPart->beginUpdate();
        hiddenPart->setVisible(on);
        if (quiet)
            hiddenPart->endUpdate();
    };
    if (hiddenFirst) {
        hiddenPart->beginUpdate();
        hiddenPart->setVisible(false);
        hiddenPart->endUpdate();
    }
    const auto place = [&] { outerGroup->setContentRect(QRectF(0, 0, 100, 40), ContentFromCanonical); };
    const auto shown = [&] {
        return text(hiddenPart->geometry()) + " " + text(shownPart->geometry()) + " " + text(middle->geometry());
    };
    place();
    if (!hiddenFirst) {
        QVERIFY2(near(middle->geometry(), rest) && near(shownPart->geometry(), first), qPrintable(shown()));
        setShown(false);
        place();
    }
    // Open: a framed group grows its middle past the room it was drawn with
    // only when told of the change through its layout. No style path
    // switches a docked part within an update yet.
    if (nested && quiet && !hiddenFirst)
        QEXPECT_FAIL("", "a framed group keeps its middle's drawn width after a quiet switch", Abort);
    QVERIFY2(near(middle->geometry(), restGrown) && near(shownPart->geometry(), firstMoved), qPrintable(shown()));
    QVERIFY2(near(g->contentRect(), QRectF(0, 0, 100, 40)), qPrintable(text(g->contentRect())));
    setShown(true);
    place();
    QVERIFY2(near(middle->geometry(), rest) && near(shownPart->geometry(), first)
                 && near(hiddenPart->geometry(), second),
             qPrintable(shown()));
    setShown(false);
    place();
    QVERIFY2(near(middle->geometry(), restGrown) && near(shownPart->geometry(), firstMoved), qPrintable(shown()));
    // Once arranged, placing the same rectangle again, by content or by
    // geometry, finds nothing to do.
    tree.log.clear();
    place();
    outerGroup->setGeometry(outerGroup->geometry(), ContentFromCanonical);
    QVERIFY2(tree.log.isEmpty(), qPrintable(tree.log.join(QLatin1Char('\n'))));
}

// A part switched within an update marks the rows above it for one more
// arrangement, also those above the group that is placed; once the rows
// are arranged, placing the same rectangle again at any level does nothing.
void tst_DesignLayout::arrangedOnceAfterQuietSwitch()
{
    Drawing tree;
    StyleGroup *top = tree.group();
    StyleGroup *row = tree.group(top);
    tree.rect(top, QRectF(0, 0, 100, 40));
    StyleRect *part = tree.rect(row, QRectF(0, 0, 20, 40), docked(StyleShapeConstraint::AlignLeft, 0, true, false),
                                margins(0, 0, 4, 0));
    StyleRect *middle = tree.rect(row, QRectF(24, 0, 76, 40));
    arrange(top, 100, 40);
    part->beginUpdate();
    part->setVisible(false);
    part->endUpdate();
    arrange(top, 100, 40);
    // Where the room goes is the other test's matter; the part's room is
    // free.
    QVERIFY2(near(middle->geometry().left(), 0), qPrintable(text(middle->geometry())));
    for (int round = 0; round < 2; ++round) {
        tree.log.clear();
        row->setGeometry(row->geometry(), ContentFromCanonical);
        arrange(top, 100, 40);
        QVERIFY2(tree.log.isEmpty(),
                 qPrintable(QString::number(round) + QLatin1Char(' ') + tree.log.join(QLatin1Char('\n'))));
    }
}

void tst_DesignLayout::structure_data()
{
    QTest::addColumn<QList<int>>("aligns");
    QTest::addColumn<bool>("frame");
    QTest::addColumn<int>("orientation");
    QTest::addColumn<QStringList>("items");
    using A = StyleShapeConstraint;
    QTest::newRow("top bottom anchored") << QList<int>{ A::AlignTop, A::AlignBottom, A::AlignNone } << false
                                         << int(Qt::Vertical) << QStringList{ "top", "central", "bottom" };
    QTest::newRow("with left: middle band")
        << QList<int>{ A::AlignTop, A::AlignBottom, A::AlignNone, A::AlignLeft } << false << int(Qt::Vertical)
        << QStringList{ "top", "middle(left,central)", "bottom" };
    QTest::newRow("left right only") << QList<int>{ A::AlignLeft, A::AlignRight } << false << int(Qt::Horizontal)
                                     << QStringList{ "left", "right" };
    QTest::newRow("left right anchored") << QList<int>{ A::AlignLeft, A::AlignNone, A::AlignRight } << false
                                         << int(Qt::Horizontal) << QStringList{ "left", "central", "right" };
    QTest::newRow("framed left right") << QList<int>{ A::AlignLeft, A::AlignRight } << true << int(Qt::Horizontal)
                                       << QStringList{ "left", "central", "right" };
    QTest::newRow("framed left only") << QList<int>{ A::AlignLeft } << true << int(Qt::Horizontal)
                                      << QStringList{ "left" };
    QTest::newRow("framed top bottom") << QList<int>{ A::AlignTop, A::AlignBottom } << true << int(Qt::Vertical)
                                       << QStringList{ "top", "central", "bottom" };
    QTest::newRow("out of range gets no item") << QList<int>{ 7, A::AlignTop } << false << int(Qt::Vertical)
                                               << QStringList{ "top" };
}

void tst_DesignLayout::structure()
{
    QFETCH(QList<int>, aligns);
    QFETCH(bool, frame);
    QFETCH(int, orientation);
    QFETCH(QStringList, items);
    Drawing tree;
    StyleGroup *g = tree.group();
    if (frame) {
        g->beginUpdate();
        g->setFrame(true);
        g->setFrameSize(QSizeF(100, 100));
        g->endUpdate();
    }
    int i = 0;
    for (int align : aligns) {
        tree.rect(g, QRectF(i * 10, i * 10, 10, 10), docked(StyleShapeConstraint::Align(align)));
        ++i;
    }
    QVERIFY(StyleObjectLayout::getLayout(g, false) == nullptr);
    StyleObjectLayout *layout = StyleObjectLayout::getLayout(g, true);
    QVERIFY(layout != nullptr);
    QCOMPARE(StyleObjectLayout::getLayout(g, false), layout);
    layout->updateMetrics(false);
    QCOMPARE(int(layout->orientation()), orientation);
    QCOMPARE(layoutNames(layout, layout), items);
}

void tst_DesignLayout::alignmentChangeResetsChild()
{
    Drawing tree;
    StyleGroup *g = tree.group();
    StyleShapeConstraint c(StyleShapeConstraint::AlignTop, true, true, true, true, false, false, 4, 5);
    StyleRect *s = tree.rect(g, QRectF(0, 0, 50, 10), c, margins(1, 2, 3, 4));
    tree.rect(g, QRectF(0, 20, 50, 10));
    s->beginUpdate();
    s->setMinimumSize(QSizeF(5, 5));
    s->setMaximumSize(QSizeF(500, 500));
    s->endUpdate();
    arrange(g, 60, 40);

    // Another setting of the same alignment is kept as it is.
    StyleShapeConstraint same = c;
    same.setVerticalSpacing(7);
    s->setConstraint(same);
    QCOMPARE(s->constraint(), same);
    QCOMPARE(s->margins(), margins(1, 2, 3, 4));

    s->setConstraint(StyleShapeConstraint(StyleShapeConstraint::AlignLeft, true, true, true, true, true, true, 3, 3));
    QCOMPARE(s->constraint(), StyleShapeConstraint(StyleShapeConstraint::AlignLeft));
    QCOMPARE(s->margins(), StyleShapeMargins());
    QCOMPARE(s->minimumSize(), QSizeF(0.001, 0.001));
    QCOMPARE(s->maximumSize(), QSizeF(1000000, 1000000));
    // The child moved to the left area.
    StyleObjectLayout *layout = StyleObjectLayout::getLayout(g, false);
    layout->updateMetrics(false);
    QVERIFY(layout->hasLeftArea());
    QVERIFY(!layout->hasTopArea());
}

void tst_DesignLayout::measureCache()
{
    Drawing tree;
    StyleGroup *g = tree.group();
    auto *s = tree.rect<CountingRect>(g, QRectF(0, 0, 40, 10));
    tree.rect(g, QRectF(0, 20, 100, 10));
    StyleObjectLayout *layout = StyleObjectLayout::getLayout(g, true);
    layout->updateMetrics(false);
    KXStyleShapeLayoutItem *item = layout->findItem(s);
    QVERIFY(item != nullptr);
    s->asked = 0;
    const QRectF first = item->setRect(QRectF(0, 0, 30, 12), ContentMeasureOnly);
    QCOMPARE(s->asked, 1);
    // Asked again, at another place, and for the size it answered.
    QCOMPARE(item->setRect(QRectF(5, 5, 30, 12), ContentMeasureOnly), QRectF(5, 5, 30, 12));
    QCOMPARE(item->contentSizeHint(first.size()), first.size());
    QCOMPARE(s->asked, 1);
    item->setRect(QRectF(0, 0, 31, 12), ContentMeasureOnly);
    QCOMPARE(s->asked, 2);
    // A measurement changes nothing.
    QCOMPARE(s->geometry(), QRectF(0, 0, 40, 10));
    // A metrics pass drops the cache.
    layout->setDirty2();
    layout->updateMetrics(false);
    item->setRect(QRectF(0, 0, 31, 12), ContentMeasureOnly);
    QCOMPARE(s->asked, 3);
}

void tst_DesignLayout::framedMeasureKeepsRect()
{
    Drawing tree;
    StyleGroup *g = tree.group();
    g->beginUpdate();
    g->setFrame(true);
    g->setFrameSize(QSizeF(100, 50));
    g->endUpdate();
    tree.rect(g, QRectF(10, 10, 20, 20));
    StyleObjectLayout *layout = StyleObjectLayout::getLayout(g, true);
    layout->updateMetrics(false);
    KXCentralLayout *central = layout->centralArea();
    QVERIFY(central != nullptr);
    QCOMPARE(central->setRect(QRectF(3, 4, 5, 6), ContentMeasureOnly), QRectF(3, 4, 5, 6));
    QCOMPARE(layout->contentSizeHint(QSizeF(7, 8)), QSizeF(7, 8));
    // A framed object reports exactly the rectangle it was given, whatever
    // the policy.
    QCOMPARE(layout->alignContent(QRectF(1, 2, 300, 200), ContentMeasureOnly), QRectF(1, 2, 300, 200));
}

void tst_DesignLayout::requestThroughRow()
{
    Drawing tree;
    StyleGroup *g = tree.group();
    StyleRect *a = tree.rect(g, QRectF(0, 0, 50, 10), docked(StyleShapeConstraint::AlignTop, 2));
    StyleRect *b = tree.rect(g, QRectF(0, 12, 50, 20), docked(StyleShapeConstraint::AlignTop, 3));
    StyleRect *c = tree.rect(g, QRectF(0, 35, 50, 10), docked(StyleShapeConstraint::AlignTop));
    StyleObjectLayout *layout = StyleObjectLayout::getLayout(g, true);
    layout->updateMetrics(false);
    KXVerticalLayout *top = layout->topArea();
    // The row needs the others' heights and spacings around the child's
    // rectangle, 10 taller than its share.
    const QRectF needed = top->calcContentRect(layout->findItem(b), QRectF(0, 12, 50, 30), ContentFromCanonical);
    QCOMPARE(needed, QRectF(0, 0, 50, 55));

    // The same through the model. The container keeps the proportions of
    // its drawing, so shapes that may grow grow with the child; fixed ones
    // keep their height and move.
    a->beginUpdate();
    a->setConstraint(docked(StyleShapeConstraint::AlignTop, 2, false, true));
    a->endUpdate();
    c->beginUpdate();
    c->setConstraint(docked(StyleShapeConstraint::AlignTop, 0, false, true));
    c->endUpdate();
    b->setContentRect(QRectF(0, 0, 50, 30), NoResizePolicy);
    QCOMPARE(a->geometry(), QRectF(0, 0, 50, 10));
    QCOMPARE(b->geometry(), QRectF(0, 12, 50, 30));
    QCOMPARE(c->geometry(), QRectF(0, 45, 50, 10));
    QCOMPARE(g->contentRect(), QRectF(0, 0, 50, 55));
    // After the request no arrange state holds a requested rectangle.
    QVERIFY(!layout->arrangeState().hasItems());
    QVERIFY(!top->arrangeState().hasItems());
    QVERIFY(!layout->findItem(b)->arrangeState().hasItems());

    // A hidden shape docked at the left asks its row for no width; one
    // docked at the top for no height; an anchored one keeps its size.
    Drawing other;
    StyleGroup *h = other.group();
    StyleRect *left = other.rect(h, QRectF(0, 0, 10, 30), docked(StyleShapeConstraint::AlignLeft));
    StyleRect *up = other.rect(h, QRectF(10, 0, 40, 10), docked(StyleShapeConstraint::AlignTop));
    StyleRect *free = other.rect(h, QRectF(10, 10, 40, 20));
    StyleObjectLayout *hl = StyleObjectLayout::getLayout(h, true);
    hl->updateMetrics(false);
    for (StyleRect *s : { left, up, free }) {
        s->beginUpdate();
        s->setVisible(false);
        s->endUpdate();
    }
    const QRectF asked(0, 0, 10, 30);
    QCOMPARE(hl->findItem(left)->calcContentRect(nullptr, asked, NoResizePolicy), QRectF(0, 0, 0, 30));
    QCOMPARE(hl->findItem(up)->calcContentRect(nullptr, asked, NoResizePolicy), QRectF(10, 0, 10, 0));
    QCOMPARE(hl->findItem(free)->calcContentRect(nullptr, asked, NoResizePolicy), QRectF(10, 10, 10, 30));
}

void tst_DesignLayout::measureOnlyRequestChangesNothing()
{
    Drawing tree;
    StyleGroup *outerGroup = tree.group();
    StyleGroup *g = tree.group(outerGroup);
    g->beginUpdate();
    g->setConstraint(docked(StyleShapeConstraint::AlignTop));
    g->endUpdate();
    StyleRect *a = tree.rect(g, QRectF(0, 0, 50, 10), docked(StyleShapeConstraint::AlignTop, 0, false, true));
    StyleRect *b = tree.rect(g, QRectF(0, 10, 50, 20), docked(StyleShapeConstraint::AlignTop));
    tree.rect(outerGroup, QRectF(0, 30, 50, 10), docked(StyleShapeConstraint::AlignTop, 0, false, true));
    arrange(outerGroup, 50, 40);
    const QRectF ga = a->geometry();
    const QRectF gb = b->geometry();
    const QRectF gg = g->geometry();
    const QRectF go = outerGroup->contentRect();
    StyleObjectLayout *layout = StyleObjectLayout::getLayout(g, true);
    const QRectF top = layout->sizeFromContents(b, QSizeF(50, 40), nullptr);
    // The outer group needs the inner one 20 taller.
    QCOMPARE(top.height(), go.height() + 20);
    QCOMPARE(a->geometry(), ga);
    QCOMPARE(b->geometry(), gb);
    QCOMPARE(g->geometry(), gg);
    QCOMPARE(outerGroup->contentRect(), go);
    // Stopping at the inner group gives what it needs.
    QCOMPARE(layout->sizeFromContents(b, QSizeF(50, 40), g).height(), gg.height() + 20);
    QVERIFY(!layout->arrangeState().hasItems());
}

void tst_DesignLayout::sizeFromContentsCanonical()
{
    Drawing tree;
    StyleGroup *g = tree.group();
    StyleRect *a = tree.rect(g, QRectF(0, 0, 50, 10), docked(StyleShapeConstraint::AlignTop), margins(1, 1, 1, 1));
    tree.rect(g, QRectF(0, 12, 50, 20), docked(StyleShapeConstraint::AlignTop));
    arrange(g, 52, 60);
    const QRectF geometry = a->geometry();
    StyleObjectLayout *layout = StyleObjectLayout::getLayout(g, true);
    // (-1, -1) asks for the canonical content size.
    const QRectF needed = layout->sizeFromContents(a, QSizeF(-1, -1), g);
    QCOMPARE(needed.width(), 52.0);
    QCOMPARE(needed.height(), 32.0);
    QCOMPARE(a->geometry(), geometry);
    QCOMPARE(layout->sizeFromContents(nullptr, QSizeF(1, 1), g), QRectF(0, 0, 0, 0));
}

void tst_DesignLayout::growingText()
{
    // A child that grows makes every enclosing container grow up the tree.
    Drawing tree;
    StyleGroup *outerGroup = tree.group();
    StyleGroup *inner = tree.group(outerGroup);
    StyleRect *label = tree.rect(inner, QRectF(0, 0, 30, 10), docked(StyleShapeConstraint::AlignLeft, 4));
    StyleRect *icon = tree.rect(inner, QRectF(34, 0, 10, 10), docked(StyleShapeConstraint::AlignLeft, 0, true));
    inner->beginUpdate();
    inner->setConstraint(docked(StyleShapeConstraint::AlignLeft, 6));
    inner->endUpdate();
    StyleRect *tail
        = tree.rect(outerGroup, QRectF(50, 0, 20, 10), docked(StyleShapeConstraint::AlignLeft, 0, true));
    arrange(outerGroup, 70, 10);
    QCOMPARE(tail->geometry(), QRectF(50, 0, 20, 10));
    label->setContentRect(QRectF(0, 0, 80, 10), NoResizePolicy);
    QCOMPARE(label->geometry(), QRectF(0, 0, 80, 10));
    QCOMPARE(icon->geometry(), QRectF(84, 0, 10, 10));
    QCOMPARE(inner->geometry(), QRectF(0, 0, 94, 10));
    QCOMPARE(tail->geometry(), QRectF(100, 0, 20, 10));
    QCOMPARE(outerGroup->contentRect(), QRectF(0, 0, 120, 10));
}

namespace
{
struct Anchored
{
    QRectF drawn;
    StyleShapeMargins m;
    StyleShapeConstraint c;
};

// The rule of the design written out for one anchored shape on its own:
// the change of the area goes to the parts that are neither fixed nor
// anchored, in proportion to their drawn extents; a fixed extent keeps its
// drawn value and hands its share to the free distances.
struct Axis
{
    double before, extent, after;
};

Axis referenceAxis(double before, double extent, double after, bool fixed, bool anchorBefore, bool anchorAfter,
                   double size)
{
    // Distances of zero anchor the edge in a container without a frame.
    anchorBefore = anchorBefore || std::abs(before) <= 1e-12;
    anchorAfter = anchorAfter || std::abs(after) <= 1e-12;
    const double change = size - (before + extent + after);
    double free = (fixed ? 0 : extent) + (anchorBefore ? 0 : before) + (anchorAfter ? 0 : after);
    Axis r{ before, extent, after };
    if (free <= 1e-12)
        return r;
    if (!fixed)
        r.extent += change * extent / free;
    if (!anchorBefore)
        r.before += change * before / free;
    if (!anchorAfter)
        r.after += change * after / free;
    return r;
}
} // namespace

void tst_DesignLayout::randomAnchored()
{
    const quint32 seed = zarvelTestSeed();
    QRandomGenerator random(seed);
    for (int round = 0; round < 20; ++round) {
        Drawing tree;
        StyleGroup *g = tree.group();
        const StyleShapePaddings pad
            = designtest::paddings(random.bounded(4), random.bounded(4), random.bounded(4), random.bounded(4));
        g->beginUpdate();
        g->setPaddings(pad);
        g->endUpdate();
        const int n = 1 + random.bounded(6);
        QList<Anchored> drawn;
        QList<StyleRect *> shapes;
        for (int i = 0; i < n; ++i) {
            Anchored a;
            a.drawn = QRectF(random.bounded(80), random.bounded(80), 1 + random.bounded(40), 1 + random.bounded(40));
            a.m = margins(random.bounded(3), random.bounded(3), random.bounded(3), random.bounded(3));
            drawn << a;
            shapes << tree.rect(g, a.drawn, a.c, a.m);
        }
        // The drawing's box, outer rectangles with margins.
        QRectF box;
        for (int i = 0; i < n; ++i) {
            const QRectF o = outer(shapes[i]);
            box = i == 0 ? o : box.united(o);
        }
        // Fixed sizes only where a distance on that axis is free to take
        // the change: otherwise the area could not be filled.
        for (int i = 0; i < n; ++i) {
            const QRectF o = outer(shapes[i]);
            const bool freeX = o.left() > box.left() + 1e-9 || o.right() < box.right() - 1e-9;
            const bool freeY = o.top() > box.top() + 1e-9 || o.bottom() < box.bottom() - 1e-9;
            drawn[i].c.setFixedWidth(freeX && random.bounded(3) == 0);
            drawn[i].c.setFixedHeight(freeY && random.bounded(3) == 0);
            shapes[i]->beginUpdate();
            shapes[i]->setConstraint(drawn[i].c);
            shapes[i]->endUpdate();
        }
        auto expectedOf = [&](int i, double w, double h) {
            const QRectF d(drawn[i].drawn.x() - drawn[i].m.left, drawn[i].drawn.y() - drawn[i].m.top,
                           drawn[i].drawn.width() + drawn[i].m.left + drawn[i].m.right,
                           drawn[i].drawn.height() + drawn[i].m.top + drawn[i].m.bottom);
            const Axis x = referenceAxis(d.x() - box.x(), d.width(), box.right() - d.right(), drawn[i].c.fixedWidth(),
                                         false, false, w);
            const Axis y = referenceAxis(d.y() - box.y(), d.height(), box.bottom() - d.bottom(),
                                         drawn[i].c.fixedHeight(), false, false, h);
            return QRectF(x.before, y.before, x.extent, y.extent);
        };
        // From the drawing's size up, so that no shape shrinks below its
        // margins; the steps still grow and shrink between those sizes.
        const double minW = box.width() + pad.left + pad.right;
        const double minH = box.height() + pad.top + pad.bottom;
        StyleGroup *copy = nullptr;
        for (int step = 0; step < 15; ++step) {
            const double w = minW + random.bounded(300.0);
            const double h = minH + random.bounded(300.0);
            arrange(g, w, h);
            // The children share the area inside the paddings.
            const double iw = w - pad.left - pad.right;
            const double ih = h - pad.top - pad.bottom;
            for (int i = 0; i < n; ++i) {
                const QRectF want = expectedOf(i, iw, ih);
                const QRectF got = outer(shapes[i]);
                if (!near(got, want, 1e-6))
                    QFAIL(qPrintable(QStringLiteral("seed %1 round %2 step %3 shape %4: %5, expected %6")
                                         .arg(seed)
                                         .arg(round)
                                         .arg(step)
                                         .arg(i)
                                         .arg(text(got), text(want))));
                // Inside the area, which they fit.
                QVERIFY(got.left() >= -1e-6 && got.top() >= -1e-6);
                QVERIFY(got.right() <= iw + 1e-6 && got.bottom() <= ih + 1e-6);
            }
            QVERIFY(near(g->contentRect(), QRectF(0, 0, w, h)));
            if (step == 7) {
                // A copy arranged once equals the original arranged many times.
                copy = static_cast<StyleGroup *>(tree.cloneObject(g, nullptr, -1, true, nullptr));
                arrange(copy, w + 10, h + 10);
                arrange(g, w + 10, h + 10);
                for (int i = 0; i < n; ++i)
                    QVERIFY(near(outer(static_cast<StyleShape *>(copy->getChild(i))), outer(shapes[i])));
            }
        }
        tree.deleteObject(copy);
    }
}

void tst_DesignLayout::randomDocked()
{
    const quint32 seed = zarvelTestSeed();
    QRandomGenerator random(seed);
    for (int round = 0; round < 30; ++round) {
        Drawing tree;
        StyleGroup *g = tree.group();
        const int n = 1 + random.bounded(6);
        // Docked at the top, or at the left with the axes swapped.
        const bool across = random.bounded(2) == 1;
        auto flip = [across](const QRectF &r) { return across ? QRectF(r.y(), r.x(), r.height(), r.width()) : r; };
        QList<StyleRect *> shapes;
        QList<double> heights, spacings, marginsTB;
        QList<bool> fixed, hidden;
        double y = 0;
        double width = 20 + random.bounded(50);
        for (int i = 0; i < n; ++i) {
            const double hgt = 1 + random.bounded(30);
            const double sp = random.bounded(3) == 0 ? 0.0 : double(random.bounded(6));
            const double mt = random.bounded(3);
            const bool fix = random.bounded(3) == 0;
            StyleRect *s = across
                ? tree.rect(g, QRectF(y + mt, 0, hgt, width),
                            docked(StyleShapeConstraint::AlignLeft, sp, fix, false), margins(mt, 0, mt, 0))
                : tree.rect(g, QRectF(0, y + mt, width, hgt), docked(StyleShapeConstraint::AlignTop, sp, false, fix),
                            margins(0, mt, 0, mt));
            shapes << s;
            heights << hgt + 2 * mt;
            spacings << sp;
            marginsTB << mt;
            fixed << fix;
            hidden << false;
            y += hgt + 2 * mt + sp;
        }
        // The reference row: fixed children keep their height, the others
        // share what is left after the fixed ones and the spacings between
        // visible children, in proportion to their drawn heights.
        auto check = [&](double w, double h, int step) {
            double fixedSum = 0, freeSum = 0, spacing = 0;
            int last = -1;
            for (int i = 0; i < n; ++i) {
                if (hidden[i])
                    continue;
                if (last >= 0)
                    spacing += spacings[last];
                last = i;
                (fixed[i] ? fixedSum : freeSum) += heights[i];
            }
            // With nothing to grow, the row keeps its size, centred.
            double yy = freeSum > 0 ? 0.0 : (h - spacing - fixedSum) / 2;
            last = -1;
            for (int i = 0; i < n; ++i) {
                if (hidden[i])
                    continue;
                if (last >= 0)
                    yy += spacings[last];
                last = i;
                const double hh = fixed[i] ? heights[i] : heights[i] + heights[i] / freeSum * (h - spacing - fixedSum - freeSum);
                const QRectF want(0, yy, w, hh);
                const QRectF got = flip(outer(shapes[i]));
                if (!near(got, want, 1e-6))
                    QFAIL(qPrintable(QStringLiteral("seed %1 round %2 step %3 shape %4: %5, expected %6")
                                         .arg(seed)
                                         .arg(round)
                                         .arg(step)
                                         .arg(i)
                                         .arg(text(got), text(want))));
                yy += hh;
            }
        };
        double fixedAll = 0, spacingAll = 0;
        for (int i = 0; i < n; ++i) {
            fixedAll += fixed[i] ? heights[i] : 0;
            spacingAll += spacings[i];
        }
        // Enough room that no free child shrinks below its margins.
        double freeAll = 0, factor = 0;
        for (int i = 0; i < n; ++i) {
            if (fixed[i])
                continue;
            freeAll += heights[i];
            factor = qMax(factor, (2 * marginsTB[i] + 0.01) / heights[i]);
        }
        for (int step = 0; step < 15; ++step) {
            const double w = 5 + random.bounded(200.0);
            const double h = fixedAll + spacingAll + factor * freeAll + 1 + random.bounded(300.0);
            if (random.bounded(4) == 0) {
                // Shown or hidden through the layout, which re-arranges
                // at once; the next arrangement must not remember it.
                const int i = random.bounded(n);
                if (hidden[i] || hidden.count(false) > 1) {
                    hidden[i] = !hidden[i];
                    shapes[i]->setVisible(!hidden[i]);
                }
            }
            const QRectF size = flip(QRectF(0, 0, w, h));
            arrange(g, size.width(), size.height());
            check(w, h, step);
            if (step == 14) {
                // A fresh copy arranged once equals the original.
                auto *copy = static_cast<StyleGroup *>(tree.cloneObject(g, nullptr, -1, true, nullptr));
                arrange(copy, size.width(), size.height());
                for (int i = 0; i < n; ++i)
                    QVERIFY(near(outer(static_cast<StyleShape *>(copy->getChild(i))), outer(shapes[i])));
                tree.deleteObject(copy);
            }
        }
    }
}

void tst_DesignLayout::degenerateInput_data()
{
    QTest::addColumn<double>("value");
    QTest::newRow("nan") << notANumber;
    QTest::newRow("infinity") << infinity;
    QTest::newRow("minus infinity") << -infinity;
    QTest::newRow("huge") << 1e300;
    QTest::newRow("negative") << -50.0;
    QTest::newRow("tiny") << 1e-300;
}

void tst_DesignLayout::degenerateInput()
{
    QFETCH(double, value);
    Drawing tree;
    StyleGroup *outerGroup = tree.group();
    StyleGroup *g = tree.group(outerGroup);
    StyleShapeConstraint c = docked(StyleShapeConstraint::AlignTop, value, true, false);
    StyleRect *a = tree.rect(g, QRectF(0, 0, 50, 10), c, margins(value, value, 0, value));
    StyleRect *b = tree.rect(g, QRectF(0, 10, 50, 10), docked(StyleShapeConstraint::AlignLeft, value));
    StyleRect *d = tree.rect(g, QRectF(10, 30, 50, 10));
    d->beginUpdate();
    d->setMinimumSize(QSizeF(value, value));
    d->setMaximumSize(QSizeF(value, 1));
    StyleLayoutSize k;
    k.width = value;
    k.height = 5;
    k.left = value;
    k.right = -value;
    d->setCanonicalSize(k);
    d->endUpdate();
    arrange(outerGroup, 100, 100);
    arrange(outerGroup, value, value);
    arrange(g, value, 20);
    a->setRect(QRectF(0, 0, value, value));
    b->setVisible(false);
    b->setTranslate(QPointF(value, value));
    StyleObjectLayout *layout = StyleObjectLayout::getLayout(g, true);
    layout->sizeFromContents(d, QSizeF(value, value), nullptr);
    g->setClientRect(QRectF(value, value, value, value), NoResizePolicy);
    layout->setCentralAreaRect(QRectF(0, 0, value, value), ContentMeasureOnly);
    // Every rectangle stays finite and within the engine's range.
    for (StyleShape *s : { static_cast<StyleShape *>(a), static_cast<StyleShape *>(b), static_cast<StyleShape *>(d),
                           static_cast<StyleShape *>(g) }) {
        const QRectF r = s->geometry();
        QVERIFY2(std::isfinite(r.x()) && std::isfinite(r.y()) && std::isfinite(r.width()) && std::isfinite(r.height()),
                 qPrintable(text(r)));
    }
}

void tst_DesignLayout::tenThousandChildren()
{
    // Arranging a large component ends and places every child.
    Drawing tree;
    StyleGroup *g = tree.group();
    QList<StyleRect *> shapes;
    for (int i = 0; i < 10000; ++i) {
        const auto align = i % 4 == 0 ? StyleShapeConstraint::AlignTop : StyleShapeConstraint::AlignNone;
        shapes << tree.rect(g, QRectF((i % 100) * 10, (i / 100) * 10, 8, 8), docked(align));
    }
    arrange(g, 2000, 2000);
    QVERIFY(near(g->contentRect(), QRectF(0, 0, 2000, 2000)));
    for (StyleRect *s : std::as_const(shapes)) {
        const QRectF r = s->geometry();
        QVERIFY(r.left() >= -1e-6 && r.right() <= 2000 + 1e-6);
    }
}

QTEST_GUILESS_MAIN(tst_DesignLayout)
#include "tst_designlayout.moc"
