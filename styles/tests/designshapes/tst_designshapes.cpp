// SPDX-License-Identifier: MIT
#include <zarveltestseed.h>

#include <QtTest/qtest.h>

#include "../designtesttree.h"

#include <stylebasicshapes.h>
#include <styleobjectxml.h>
#include <stylepathshapes.h>

#include <QtCore/qrandom.h>
#include <QtCore/qtextstream.h>

#include <cmath>
#include <functional>
#include <limits>

using namespace kx;
using namespace designtest;

namespace
{

// NaN compares unequal to itself, which the polygon test relies on when the same NaN is set twice;
// elsewhere it stands for geometry that has to be refused.
const double notANumber = std::numeric_limits<double>::quiet_NaN();
const double inf = std::numeric_limits<double>::infinity();

// Gives a stroke a solid colour as well as a width, because a shape's default stroke paints
// nothing and so leaves its bounds alone. With the default alignment, half of the width lies
// outside the outline.
StyleShapeStroke visibleStroke(double width, StyleShapeStroke::Outline alignment = StyleShapeStroke::Central)
{
    StyleShapeStroke s;
    s.setSolidColor(Qt::black);
    s.width = width;
    s.alignment = alignment;
    return s;
}

// Four parts for one curve: the start, then the end point (9, 18) carried by the Curve part
// itself, then its two control points as CurveData. This order differs from QPainterPath::cubicTo,
// which takes the end point last.
QList<PathPart> quarterCircle()
{
    return { PathPart(PathPart::Move, QPointF(18, 9)), PathPart(PathPart::Curve, QPointF(9, 18)),
             PathPart(PathPart::CurveData, QPointF(18, 13.9706)),
             PathPart(PathPart::CurveData, QPointF(13.9706, 18)) };
}

// Copies the pairs in order without checking them, so that tests can also build malformed
// sequences such as a Curve without its full data.
QList<PathPart> parts(std::initializer_list<std::pair<PathPart::PathPartType, QPointF>> list)
{
    QList<PathPart> result;
    for (const auto &p : list)
        result.append(PathPart(p.first, p.second));
    return result;
}

// Compares element by element, not by the area covered: the same outline with one extra closing
// line counts as different. Coordinates may differ by rounding, element types may not.
bool samePath(const QPainterPath &a, const QPainterPath &b)
{
    if (a.elementCount() != b.elementCount())
        return false;
    for (int i = 0; i < a.elementCount(); ++i) {
        const QPainterPath::Element x = a.elementAt(i);
        const QPainterPath::Element y = b.elementAt(i);
        if (x.type != y.type || !qFuzzyCompare(QPointF(x), QPointF(y)))
            return false;
    }
    return true;
}

// The written form of a path's parts, one "type x y" line each, with the
// document's part words; and back.
QString writeParts(const QList<PathPart> &list)
{
    QString text;
    QTextStream out(&text);
    // 17 significant digits are enough to bring any finite double back unchanged. The stream's
    // default of 6 would lose digits, and the round trip in textForms would no longer compare
    // equal.
    out.setRealNumberPrecision(17);
    for (const PathPart &p : list)
        out << StyleObjectXml::getPathPartTypeText(p.type) << ' ' << p.point.x() << ' ' << p.point.y() << '\n';
    return text;
}

// Reverses writeParts. value() returns a default for a field that is not there, so a short line
// still yields a part, with zero for the absent coordinates.
QList<PathPart> readParts(const QString &text)
{
    QList<PathPart> list;
    // writeParts ends the last line with a newline too; without SkipEmptyParts that would leave an
    // empty string at the end and add one part too many.
    const QStringList lines = text.split('\n', Qt::SkipEmptyParts);
    for (const QString &line : lines) {
        const QStringList f = line.split(' ');
        list.append(PathPart(StyleObjectXml::getPathPartTypeValue(f.value(0)),
                             QPointF(f.value(1).toDouble(), f.value(2).toDouble())));
    }
    return list;
}

} // namespace

using Operation = std::function<void(StyleShapeObject *)>;
Q_DECLARE_METATYPE(Operation)

class tst_DesignShapes : public QObject
{
    Q_OBJECT

private slots:
    void factoryMakesEveryKind();
    void rectangle();
    // Qt Test calls a slot ending in _data first to fill the table, then runs the slot of the same
    // name once for each row. The two names must stay in step.
    void boundsFollowTheStroke_data();
    void boundsFollowTheStroke();
    void lineFollowsContent_data();
    void lineFollowsContent();
    void lineSetters();
    void ellipse();
    void assignAndEquality();
    void polygon();
    void polygonStretches();
    void pathToPainterPath_data();
    void pathToPainterPath();
    void pathRoundTrips();
    void pathScaled_data();
    void pathScaled();
    void pathFollowsContent();
    void pathSetters();
    void pathBoxAsPainterPath();
    void degenerateGeometryRefused_data();
    void degenerateGeometryRefused();
    void hugeAndSelfCrossingPaths();
    void millionPointPath();
    void textForms();
    void parentsInCyclesRefused();
    void randomOperations();
};

// Creates each shape type through the tree by its type value alone, then checks which interfaces
// it answers to and that it can be cloned.
void tst_DesignShapes::factoryMakesEveryKind()
{
    RecordingTree tree;
    const QList<StyleObjectID::Type> types = { StyleObjectID::RectType, StyleObjectID::LineType,
                                               StyleObjectID::EllipseType, StyleObjectID::PolygonType,
                                               StyleObjectID::PathType };
    for (StyleObjectID::Type type : types) {
        StyleObject *o = tree.createObject(QUuid(), QUuid(), type, StyleObjectID(), -1);
        QVERIFY(o != nullptr);
        QCOMPARE(o->type(), type);
        // createObject hands the shape over before it is finalized, so a caller can still set it
        // up.
        QVERIFY(!o->isFinalized());
        QVERIFY(castDerivedTo<StyleShapeObject>(o) != nullptr);
        // Comparing the cast's success with the type test checks both directions: a rectangle must
        // be a rounded shape, and the other four must not be.
        QCOMPARE(castDerivedTo<StyleShapeRoundedObject>(o) != nullptr, type == StyleObjectID::RectType);
        QCOMPARE(castDerivedTo<IStyleRoundedShape>(o) != nullptr, type == StyleObjectID::RectType);
        // A clone is equal to its source.
        StyleObject *copy = tree.cloneObject(o, nullptr, -1, true, nullptr);
        QVERIFY(copy != nullptr && copy != o);
        QVERIFY(copy->isEqual(o));
    }
}

void tst_DesignShapes::rectangle()
{
    RecordingTree tree;
    StyleRect *r = tree.make<StyleRect>(StyleObjectID(), -1, "r");
    QCOMPARE(r->rect(), QRectF(0, 0, 0, 0));
    QVERIFY(!r->proportional());
    r->setRect(QRectF(1, 2, 30, 40));
    // The log holds what was recorded since it was last cleared. One change leaves two entries,
    // and pair() builds the two expected for this name and property.
    QCOMPARE(changes(tree.log), pair("r", RectGeometryProperty));
    tree.log.clear();
    // A width that is off by 1e-13 counts as unchanged, so nothing may be reported. The log was
    // cleared just before, which is what makes the empty check meaningful.
    r->setRect(QRectF(1, 2, 30.0000000000001, 40));
    QVERIFY(tree.log.isEmpty());
    QCOMPARE(r->contentRect(), QRectF(1, 2, 30, 40));

    r->setProportional(true);
    QCOMPARE(changes(tree.log), pair("r", ProportionalProperty));
    tree.log.clear();
    r->setProportional(true);
    QVERIFY(tree.log.isEmpty());

    // For a rectangle, the content rectangle and rect() are the same geometry, so setting one must
    // show up in both.
    r->setContentRect(QRectF(5, 5, 10, 10), NoResizePolicy);
    QCOMPARE(r->rect(), QRectF(5, 5, 10, 10));
    QCOMPARE(r->contentRect(), QRectF(5, 5, 10, 10));
    // Negative sizes are stored as given.
    r->setRect(QRectF(0, 0, -4, 3));
    QCOMPARE(r->rect(), QRectF(0, 0, -4, 3));
}

void tst_DesignShapes::boundsFollowTheStroke_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QRectF>("content");
    // Walks the enum by number, so the types from RectType to PolygonType have to be consecutive.
    // Paths are left out because their content comes from their points and gets a row of its own.
    for (int type = StyleObjectID::RectType; type <= StyleObjectID::PolygonType; ++type) {
        const QByteArray name = StyleObjectXml::getObjectTypeText(StyleObjectID::Type(type)).latin1();
        QTest::newRow(name) << type << QRectF(0, 0, 40, 20);
    }
    QTest::newRow("path") << int(StyleObjectID::PathType) << QRectF(3, 4, 40, 20);
}

// Sets a known content rectangle, then changes only the stroke: the content must stay put while
// the bounding rectangle grows by the part of the stroke that lies outside.
void tst_DesignShapes::boundsFollowTheStroke()
{
    QFETCH(int, type);
    QFETCH(QRectF, content);
    RecordingTree tree;
    auto *s = castDerivedTo<StyleShapeObject>(
        tree.createObject(QUuid(), QUuid(), StyleObjectID::Type(type), StyleObjectID(), -1));
    // A path gets its box from its points: (3, 4) to (43, 24) spans 40 by 20, which matches the
    // content in the table row.
    if (type == StyleObjectID::PathType)
        static_cast<StylePath *>(s)->setPathData(
            parts({ { PathPart::Move, QPointF(3, 4) }, { PathPart::Line, QPointF(43, 24) } }));
    else
        s->setContentRect(content, NoResizePolicy);
    QCOMPARE(s->contentRect(), content);
    QCOMPARE(s->boundingRect(), content); // the default stroke paints nothing

    // A centred stroke of width 2 reaches 1 beyond the outline on each side, so 40 by 20 becomes
    // 42 by 22.
    s->setStroke(visibleStroke(2));
    QCOMPARE(s->contentRect(), content);
    QCOMPARE(s->boundingRect(), content.adjusted(-1, -1, 1, 1));
    // Outside puts the whole width beyond the outline, 2 on each side, giving 44 by 24.
    s->setStroke(visibleStroke(2, StyleShapeStroke::Outside));
    QCOMPARE(s->boundingRect(), content.adjusted(-2, -2, 2, 2));
    // Inside adds nothing beyond the outline, so the bounds fall back to the content. This also
    // shows that the earlier, larger bounds are not kept.
    s->setStroke(visibleStroke(2, StyleShapeStroke::Inside));
    QCOMPARE(s->boundingRect(), content);
}

// Each row has the two end points, the content rectangle they should give, a new rectangle to fit
// into, and where the end points should then lie.
void tst_DesignShapes::lineFollowsContent_data()
{
    QTest::addColumn<QPointF>("p1");
    QTest::addColumn<QPointF>("p2");
    QTest::addColumn<QRectF>("content");
    QTest::addColumn<QRectF>("given");
    QTest::addColumn<QPointF>("newP1");
    QTest::addColumn<QPointF>("newP2");

    // A vertical line has no width, yet its content reports 0.001. Fitted to a height of 60, its
    // lower end moves from 50 to 70, while x stays 10 for both ends instead of spreading over the
    // 0.001.
    QTest::newRow("vertical") << QPointF(10, 10) << QPointF(10, 50) << QRectF(10, 10, 0.001, 40)
                              << QRectF(10, 10, 0.001, 60) << QPointF(10, 10) << QPointF(10, 70);
    // The given height of 0.0005 is below the smallest extent, and the line must stay exactly
    // level at y = 5. In x, 0 to 30 becomes 2 to 12.
    QTest::newRow("horizontal") << QPointF(0, 5) << QPointF(30, 5) << QRectF(0, 5, 30, 0.001)
                                << QRectF(2, 5, 10, 0.0005) << QPointF(2, 5) << QPointF(12, 5);
    // The simplest diagonal: p1 stays at the top left corner and p2 at the bottom right one, so
    // only p2 moves when the rectangle doubles.
    QTest::newRow("falling stays falling") << QPointF(0, 0) << QPointF(10, 10) << QRectF(0, 0, 10, 10)
                                           << QRectF(0, 0, 20, 20) << QPointF(0, 0) << QPointF(20, 20);
    // A line rising to the right keeps rising in its new rectangle.
    QTest::newRow("rising stays rising") << QPointF(0, 10) << QPointF(10, 0) << QRectF(0, 0, 10, 10)
                                         << QRectF(0, 0, 20, 20) << QPointF(0, 20) << QPointF(20, 0);
    // p1 starts at the bottom right corner and must stay there: 5 + 4 = 9 and 5 + 2 = 7. Which end
    // is which survives, not only the slope.
    QTest::newRow("drawn backwards stays backwards") << QPointF(10, 10) << QPointF(0, 0) << QRectF(0, 0, 10, 10)
                                                     << QRectF(5, 5, 4, 2) << QPointF(9, 7) << QPointF(5, 5);
}

void tst_DesignShapes::lineFollowsContent()
{
    QFETCH(QPointF, p1);
    QFETCH(QPointF, p2);
    QFETCH(QRectF, content);
    QFETCH(QRectF, given);
    QFETCH(QPointF, newP1);
    QFETCH(QPointF, newP2);
    RecordingTree tree;
    StyleLine *l = tree.make<StyleLine>(StyleObjectID(), -1, "l");
    l->setP1(p1);
    l->setP2(p2);
    QCOMPARE(l->contentRect(), content);
    l->setContentRect(given, NoResizePolicy);
    QCOMPARE(l->p1(), newP1);
    QCOMPARE(l->p2(), newP2);
    tree.log.clear();
    // Giving a line its own content rectangle must change nothing. For vertical and horizontal
    // rows this means that the 0.001 extent does not leak back into the end points.
    l->setContentRect(l->contentRect(), NoResizePolicy);
    QVERIFY(changes(tree.log).isEmpty());
}

void tst_DesignShapes::lineSetters()
{
    RecordingTree tree;
    StyleLine *l = tree.make<StyleLine>(StyleObjectID(), -1, "l");
    // Measured relative to zero, 1e-13 would be a change; the setter has to treat it as equal all
    // the same.
    l->setP1(QPointF(0.0000000000001, 0));
    QVERIFY(tree.log.isEmpty());
    l->setP1(QPointF(1, 0));
    // End points have no property flag of their own, so moving one is reported as a change with
    // NoProperty.
    QCOMPARE(changes(tree.log), pair("l", NoProperty));
    tree.log.clear();
    l->setP2(QPointF(1, 0.5));
    QCOMPARE(changes(tree.log), pair("l", NoProperty));
    // Both ends now have x = 1, so the width is raised from 0 to 0.001, while the height of 0.5 is
    // kept as it is.
    QCOMPARE(l->contentRect(), QRectF(1, 0, 0.001, 0.5));
}

void tst_DesignShapes::ellipse()
{
    RecordingTree tree;
    StyleEllipse *e = tree.make<StyleEllipse>(StyleObjectID(), -1, "e");
    QCOMPARE(e->getRect(), QRectF(0, 0, 0, 0));
    e->setContentRect(QRectF(0, 0, 40, 20), NoResizePolicy);
    // Centre and radius are derived from the rectangle: half of 40 by 20 gives a radius of (20,
    // 10), and with the top left at the origin the centre is (20, 10) too.
    QCOMPARE(e->center(), QPointF(20, 10));
    QCOMPARE(e->radius(), QPointF(20, 10));
    QCOMPARE(e->getRect(), QRectF(0, 0, 40, 20));
    QCOMPARE(e->contentRect(), QRectF(0, 0, 40, 20));

    tree.log.clear();
    e->setCenter(QPointF(5, 5));
    // A negative radius is kept, not made positive: the left edge becomes 5 - (-2) = 7 and the
    // width 2 * -2 = -4. In y, 5 - 3 = 2 with a height of 6.
    e->setRadius(QPointF(-2, 3));
    QVERIFY(tree.log.isEmpty());
    // Silent, yet the cached rectangle follows.
    QCOMPARE(e->contentRect(), QRectF(7, 2, -4, 6));
    e->setProportional(true);
    QCOMPARE(changes(tree.log), pair("e", ProportionalProperty));
}

// Pins down what assign() copies for each shape type when the mask is empty, and what it needs a
// flag for. The objects of a pair share the name "x" because the name counts in isEqual().
void tst_DesignShapes::assignAndEquality()
{
    RecordingTree tree;
    StyleRect *r1 = tree.make<StyleRect>(StyleObjectID(), -1, "x");
    StyleRect *r2 = tree.make<StyleRect>(StyleObjectID(), -1, "x");
    r1->setRect(QRectF(1, 1, 5, 5));
    r1->setProportional(true);
    QVERIFY(!r2->isEqual(r1));
    // A rectangle's geometry is guarded by its property flag, so an empty mask copies neither the
    // geometry nor the proportional flag.
    r2->assign(r1, NoProperty);
    QCOMPARE(r2->rect(), QRectF(0, 0, 0, 0));
    QVERIFY(!r2->proportional());
    r2->assign(r1, RectGeometryProperty | ProportionalProperty);
    QCOMPARE(r2->rect(), QRectF(1, 1, 5, 5));
    QVERIFY(r2->proportional());
    QVERIFY(r2->isEqual(r1));

    StyleLine *l1 = tree.make<StyleLine>(StyleObjectID(), -1, "x");
    StyleLine *l2 = tree.make<StyleLine>(StyleObjectID(), -1, "x");
    l1->setP1(QPointF(3, 4));
    l1->setP2(QPointF(5, 6));
    QVERIFY(!l2->isEqual(l1));
    // End points have no flag that could select them, so a line copies them whatever the mask, and
    // the two are equal at once.
    l2->assign(l1, NoProperty);
    QCOMPARE(l2->p1(), QPointF(3, 4));
    QCOMPARE(l2->p2(), QPointF(5, 6));
    QVERIFY(l2->isEqual(l1));

    StyleEllipse *e1 = tree.make<StyleEllipse>(StyleObjectID(), -1, "x");
    StyleEllipse *e2 = tree.make<StyleEllipse>(StyleObjectID(), -1, "x");
    e1->setContentRect(QRectF(0, 0, 8, 4), NoResizePolicy);
    e1->setProportional(true);
    // An ellipse takes over its geometry even with an empty mask, but the proportional flag only
    // when asked for; until then the two stay unequal.
    e2->assign(e1, NoProperty);
    QCOMPARE(e2->getRect(), QRectF(0, 0, 8, 4));
    QVERIFY(!e2->proportional());
    QVERIFY(!e2->isEqual(e1));
    e2->assign(e1, ProportionalProperty | CanonicalSizeProperty);
    QVERIFY(e2->isEqual(e1));

    StylePolygon *g1 = tree.make<StylePolygon>(StyleObjectID(), -1, "x");
    StylePolygon *g2 = tree.make<StylePolygon>(StyleObjectID(), -1, "x");
    g1->setOuterSize(QSizeF(10, 20));
    g1->setVerticeCount(6);
    g1->setCornerRadius(2);
    g1->setStarRatio(0.5);
    g1->setAngle(0);
    g1->setProportional(true);
    // Size, vertex count, corner radius, star ratio and angle come over without a flag. Only the
    // proportional flag is left behind, and that alone keeps the polygons unequal.
    g2->assign(g1, NoProperty);
    QCOMPARE(g2->outerSize(), QSizeF(10, 20));
    QCOMPARE(g2->verticeCount(), 6);
    QCOMPARE(g2->cornerRadius(), 2.0);
    QCOMPARE(g2->starRatio(), 0.5);
    QCOMPARE(g2->angle(), 0.0);
    QVERIFY(!g2->proportional());
    QVERIFY(!g2->isEqual(g1));
    g2->assign(g1, ProportionalProperty);
    QVERIFY(g2->isEqual(g1));

    StylePath *p1 = tree.make<StylePath>(StyleObjectID(), -1, "x");
    StylePath *p2 = tree.make<StylePath>(StyleObjectID(), -1, "x");
    p1->setPathData(quarterCircle());
    // Paths behave like rectangles here: the parts are copied only when PathDataProperty is in the
    // mask.
    p2->assign(p1, NoProperty);
    QVERIFY(p2->pathData().isEmpty());
    QVERIFY(!p2->isEqual(p1));
    p2->assign(p1, PathDataProperty);
    // The list is implicitly shared, so assigning a path does not copy its parts. An accidental
    // detach in assign() would fail here, and would be costly for long paths.
    QVERIFY(p2->pathData().isSharedWith(p1->pathData()));
    QVERIFY(p2->isEqual(p1));
    // Sharing must not tie the lifetimes together: p2 keeps its four parts after p1 is gone. p1
    // dangles from here on.
    tree.deleteObject(p1);
    QCOMPARE(p2->pathData().size(), 4);
}

void tst_DesignShapes::polygon()
{
    RecordingTree tree;
    StylePolygon *g = tree.make<StylePolygon>(StyleObjectID(), -1, "g");
    QCOMPARE(g->outerSize(), QSizeF(0, 0));
    QCOMPARE(g->verticeCount(), 3);
    QCOMPARE(g->cornerRadius(), 0.0);
    QCOMPARE(g->starRatio(), 1.0);
    QCOMPARE(g->angle(), -90.0);
    QVERIFY(!g->proportional());

    // Each value differs from the default checked above (30 by 20 against 0 by 0, 2 against 3, 4
    // against 0, 0.4 against 1, 15 against -90). A value equal to the default would make the first
    // call silent and fail the loop.
    const QList<Operation> setters = {
        [](StyleShapeObject *s) { static_cast<StylePolygon *>(s)->setOuterSize(QSizeF(30, 20)); },
        [](StyleShapeObject *s) { static_cast<StylePolygon *>(s)->setVerticeCount(2); },
        [](StyleShapeObject *s) { static_cast<StylePolygon *>(s)->setCornerRadius(4); },
        [](StyleShapeObject *s) { static_cast<StylePolygon *>(s)->setStarRatio(0.4); },
        [](StyleShapeObject *s) { static_cast<StylePolygon *>(s)->setAngle(15); },
    };
    for (const Operation &set : setters) {
        tree.log.clear();
        set(g);
        // The first call must report one change and the second, with the same value, none. The log
        // is cleared in between so that the two calls are judged apart.
        QCOMPARE(changes(tree.log), pair("g", NoProperty));
        tree.log.clear();
        set(g);
        QVERIFY(tree.log.isEmpty());
    }
    // Two vertices draw nothing but are kept; three draw again.
    QCOMPARE(g->verticeCount(), 2);
    g->setVerticeCount(3);
    QCOMPARE(g->verticeCount(), 3);
    tree.log.clear();
    g->setProportional(true);
    QCOMPARE(changes(tree.log), pair("g", ProportionalProperty));

    tree.log.clear();
    g->setStarRatio(notANumber);
    // Since NaN never equals the stored NaN, the second call counts as a change as well, which
    // gives two pairs.
    g->setStarRatio(notANumber);
    QCOMPARE(changes(tree.log), pair("g", NoProperty) + pair("g", NoProperty));

    // The document chooses the count: a huge one is capped.
    g->setVerticeCount(std::numeric_limits<int>::max());
    QCOMPARE(g->verticeCount(), StylePolygon::MaximumVertexCount);
    tree.log.clear();
    // Silence shows that 5000 is cut down to the count already stored, so this line needs
    // MaximumVertexCount to be no greater than 5000.
    g->setVerticeCount(5000);
    QVERIFY(tree.log.isEmpty());
    // Only the upper end is limited: a negative count is stored as it was given.
    g->setVerticeCount(-7);
    QCOMPARE(g->verticeCount(), -7);
    // The content depends on the outer size alone, still 30 by 20 from the first setter; neither
    // the odd vertex count nor the NaN star ratio affects it.
    QCOMPARE(g->contentRect(), QRectF(0, 0, 30, 20));
}

void tst_DesignShapes::polygonStretches()
{
    RecordingTree tree;
    StylePolygon *g = tree.make<StylePolygon>(StyleObjectID(), -1, "g");
    g->setOuterSize(QSizeF(10, 10));
    g->setVerticeCount(5);
    tree.log.clear();
    // A polygon has no rectangle of its own to store, so fitting it rewrites the outer size and
    // leaves the vertex count alone.
    g->setContentRect(QRectF(0, 0, 40, 25), NoResizePolicy);
    QCOMPARE(g->outerSize(), QSizeF(40, 25));
    QCOMPARE(g->verticeCount(), 5);
    QCOMPARE(g->contentRect(), QRectF(0, 0, 40, 25));
    // Looks for this one entry instead of comparing the whole log, so further entries from the
    // same call do not matter. The 0x0 is how NoProperty is written.
    QVERIFY(changes(tree.log).contains(QStringLiteral("changing g 0x0")));
    tree.log.clear();
    g->setContentRect(QRectF(0, 0, 40, 25), NoResizePolicy);
    QVERIFY(tree.log.isEmpty());
}

void tst_DesignShapes::pathToPainterPath_data()
{
    QTest::addColumn<QList<PathPart>>("data");
    QTest::addColumn<QPainterPath>("expected");

    // cubicTo takes both control points before the end point, so the expected path lists the
    // points of quarterCircle() in another order.
    QPainterPath quarter(QPointF(18, 9));
    quarter.cubicTo(QPointF(18, 13.9706), QPointF(13.9706, 18), QPointF(9, 18));
    QTest::newRow("quarter circle") << quarterCircle() << quarter;

    // A Curve needs two CurveData parts after it. With only one left in the list, the curve is
    // dropped and the path ends with the line to (10, 0).
    QPainterPath truncated(QPointF(0, 0));
    truncated.lineTo(10, 0);
    QTest::newRow("curve short of its data") << parts({ { PathPart::Move, QPointF(0, 0) },
                                                        { PathPart::Line, QPointF(10, 0) },
                                                        { PathPart::Curve, QPointF(20, 20) },
                                                        { PathPart::CurveData, QPointF(15, 0) } })
                                             << truncated;

    // CurveData that follows no Curve is skipped, and the conversion goes on: the line and the
    // close after it still take effect, and (99, 99) appears nowhere.
    QPainterPath stray(QPointF(1, 1));
    stray.lineTo(5, 1);
    stray.closeSubpath();
    QTest::newRow("stray curve data") << parts({ { PathPart::Move, QPointF(1, 1) },
                                                 { PathPart::CurveData, QPointF(99, 99) },
                                                 { PathPart::Line, QPointF(5, 1) },
                                                 { PathPart::Close, QPointF() } })
                                      << stray;

    QList<PathPart> unknown = parts({ { PathPart::Move, QPointF(2, 2) }, { PathPart::Line, QPointF(3, 3) } });
    // 9 is not a value of the enum. Placed between two good parts, it shows that the parts on both
    // sides of an unknown one survive.
    unknown.insert(1, PathPart(PathPart::PathPartType(9), QPointF(50, 50)));
    QPainterPath known(QPointF(2, 2));
    known.lineTo(3, 3);
    QTest::newRow("unknown type skipped") << unknown << known;
    QTest::newRow("empty") << QList<PathPart>() << QPainterPath();
}

void tst_DesignShapes::pathToPainterPath()
{
    QFETCH(QList<PathPart>, data);
    QFETCH(QPainterPath, expected);
    RecordingTree tree;
    StylePath *p = tree.make<StylePath>(StyleObjectID(), -1, "p");
    p->setPathData(data);
    QVERIFY(samePath(p->toPainterPath(), expected));
}

// Converts a closed ellipse and an open second subpath into parts and back. The result is not
// quite the source, because the conversion closes the open end.
void tst_DesignShapes::pathRoundTrips()
{
    RecordingTree tree;
    StylePath *p = tree.make<StylePath>(StyleObjectID(), -1, "p");
    QPainterPath source;
    source.addEllipse(QRectF(0, 0, 30, 20));
    source.moveTo(40, 0);
    source.lineTo(60, 10);
    source.cubicTo(QPointF(70, 0), QPointF(80, 20), QPointF(90, 10));
    tree.log.clear();
    p->fromPainterPath(source);
    // Unlike setPathData(), fromPainterPath() reports nothing; a caller that needs a notification
    // cannot rely on it.
    QVERIFY(tree.log.isEmpty());
    QCOMPARE(p->pathData().last().type, PathPart::Close);
    QCOMPARE(p->pathData().last().point, QPointF(0, 0));
    // The curve order: the end point first, then both control points.
    const qsizetype curve = p->pathData().size() - 4;
    QCOMPARE(p->pathData().at(curve).type, PathPart::Curve);
    QCOMPARE(p->pathData().at(curve).point, QPointF(90, 10));
    QCOMPARE(p->pathData().at(curve + 1).point, QPointF(70, 0));
    QCOMPARE(p->pathData().at(curve + 2).point, QPointF(80, 20));

    // The added Close draws a line from (90, 10) back to (40, 0), so the result has to be compared
    // with a closed copy of the source.
    QPainterPath closed = source;
    closed.closeSubpath();
    QVERIFY(samePath(p->toPainterPath(), closed));
    // The cached rectangle follows the new parts.
    QCOMPARE(p->contentRect(), closed.boundingRect());
}

void tst_DesignShapes::pathScaled_data()
{
    QTest::addColumn<QRectF>("from");
    QTest::addColumn<QRectF>("to");
    QTest::addColumn<QPointF>("point");
    QTest::addColumn<QPointF>("expected");

    QTest::newRow("double") << QRectF(0, 0, 10, 10) << QRectF(0, 0, 20, 20) << QPointF(5, 10) << QPointF(10, 20);
    // x = 20 lies at the far edge of the source, (20 - 10) / 10 = 1, and lands at 0 + 1 * 5 = 5. y
    // = 15 lies halfway and lands at 100 + 0.5 * 20 = 110.
    QTest::newRow("moved and scaled") << QRectF(10, 10, 10, 10) << QRectF(0, 100, 5, 20) << QPointF(20, 15)
                                      << QPointF(5, 110);
    // A width of zero gives no ratio to scale by, so x is only shifted by 10 - 3 = 7, from 3 to
    // 10. y still scales, from 5 to 10.
    QTest::newRow("from zero width moves x") << QRectF(3, 0, 0, 10) << QRectF(10, 0, 50, 20) << QPointF(3, 5)
                                             << QPointF(10, 10);
    // A target width of zero is raised to 0.001, so the points do not all collapse onto one x.
    QTest::newRow("to zero width") << QRectF(0, 0, 10, 10) << QRectF(0, 0, 0, 10) << QPointF(10, 10)
                                   << QPointF(0.001, 10);
    // If either rectangle is not finite, the points come back as they were instead of turning into
    // infinities or NaN.
    QTest::newRow("endless target unchanged") << QRectF(0, 0, 10, 10) << QRectF(0, 0, inf, 10) << QPointF(7, 7)
                                              << QPointF(7, 7);
    QTest::newRow("NaN source unchanged") << QRectF(notANumber, 0, 10, 10) << QRectF(0, 0, 1, 1) << QPointF(7, 7)
                                          << QPointF(7, 7);
}

// Checks both overloads of scaled(), the one for parts and the one for painter paths, against the
// same expected point.
void tst_DesignShapes::pathScaled()
{
    QFETCH(QRectF, from);
    QFETCH(QRectF, to);
    QFETCH(QPointF, point);
    QFETCH(QPointF, expected);
    const QList<PathPart> list
        = parts({ { PathPart::Move, point }, { PathPart::Line, point }, { PathPart::Close, QPointF(1, 2) } });
    const QList<PathPart> got = StylePath::scaled(list, from, to);
    QCOMPARE(got.at(0).point, expected);
    QCOMPARE(got.at(1).point, expected);
    // The point of a Close part is not a position on the outline, so it must come through
    // unscaled.
    QCOMPARE(got.at(2).point, QPointF(1, 2));

    // The path starts at the source's top left corner, and only the line's end, element 1, is
    // checked. A row's point must differ from that corner, because lineTo() to the current
    // position adds no element.
    QPainterPath path(from.topLeft());
    path.lineTo(point);
    const QPainterPath mapped = StylePath::scaled(path, from, to);
    QVERIFY(qFuzzyCompare(QPointF(mapped.elementAt(1)), expected));
}

void tst_DesignShapes::pathFollowsContent()
{
    RecordingTree tree;
    StylePath *p = tree.make<StylePath>(StyleObjectID(), -1, "p");
    p->setPathData(parts({ { PathPart::Move, QPointF(10, 10) },
                           { PathPart::Line, QPointF(30, 10) },
                           { PathPart::Line, QPointF(20, 50) },
                           { PathPart::Close, QPointF() } }));
    QCOMPARE(p->contentRect(), QRectF(10, 10, 20, 40));
    tree.log.clear();
    // The path already fills this rectangle, so it must return without rewriting the parts or
    // reporting.
    p->setContentRect(QRectF(10, 10, 20, 40), NoResizePolicy);
    QVERIFY(tree.log.isEmpty());
    p->setContentRect(QRectF(0, 0, 40, 20), NoResizePolicy);
    QVERIFY(changes(tree.log).contains(QStringLiteral("changing p %1").arg(bits(PathDataProperty))));
    QCOMPARE(p->contentRect(), QRectF(0, 0, 40, 20));
    // The third point (20, 50) is halfway across and at the bottom: 0.5 * 40 = 20 and 1 * 20 = 20.
    QCOMPARE(p->pathData().at(2).point, QPointF(20, 20));
}

void tst_DesignShapes::pathSetters()
{
    RecordingTree tree;
    StylePath *p = tree.make<StylePath>(StyleObjectID(), -1, "p");
    p->setPathData(quarterCircle());
    QCOMPARE(changes(tree.log), pair("p", PathDataProperty));
    tree.log.clear();
    QList<PathPart> nearly = quarterCircle();
    // A coordinate off by 1e-13 counts as the same, so the whole list is seen as unchanged and
    // nothing is logged.
    nearly[1].point.rx() += 1e-13;
    p->setPathData(nearly);
    QVERIFY(tree.log.isEmpty());
    // Part types are compared exactly: changing only the type, with the points as close as before,
    // has to be reported.
    nearly[1].type = PathPart::Line;
    p->setPathData(nearly);
    QCOMPARE(changes(tree.log), pair("p", PathDataProperty));
}

void tst_DesignShapes::pathBoxAsPainterPath()
{
    // The content rectangle is taken without building the painter path; it
    // must be the box Qt gives the painter path, for every mix of parts.
    const quint32 seed = zarvelTestSeed();
    QRandomGenerator random(seed);
    RecordingTree tree;
    StylePath *p = tree.make<StylePath>(StyleObjectID(), -1, "p");
    for (int round = 0; round < 2000; ++round) {
        QList<PathPart> data;
        // The upper limit is exclusive, so a round has 0 to 11 parts, and empty paths are covered
        // too.
        const int n = int(random.bounded(0, 12));
        for (int i = 0; i < n; ++i) {
            // Draws 0 to 5, one more than the valid types, and pays no heed to order. The box must
            // therefore agree for unknown types, cut-off curves and paths that do not begin with a
            // Move.
            const auto type = PathPart::PathPartType(random.bounded(0, 6));
            data.append(PathPart(type, QPointF(random.bounded(-50, 50), random.bounded(-50, 50))));
        }
        p->setPathData(data);
        const QRectF expected = p->toPainterPath().boundingRect();
        const QRectF got = p->contentRect();
        // Uses an absolute tolerance on the four edges, since an edge may lie at zero, where a
        // relative comparison would reject the smallest rounding.
        QVERIFY2(qAbs(got.left() - expected.left()) < 1e-9 && qAbs(got.top() - expected.top()) < 1e-9
                     && qAbs(got.right() - expected.right()) < 1e-9 && qAbs(got.bottom() - expected.bottom()) < 1e-9,
                 qPrintable(QStringLiteral("round %1: %2 parts").arg(round).arg(n)));
    }
}

void tst_DesignShapes::degenerateGeometryRefused_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QRectF>("bad");
    // The bottom right corners come out as (NaN, 10), (inf, 10), (5, -inf) and (10, NaN), so the
    // corner used by the point setters is bad in each row too.
    const QList<QRectF> rects = { QRectF(notANumber, 0, 10, 10), QRectF(0, 0, inf, 10), QRectF(0, -inf, 5, 5),
                                  QRectF(0, 0, 10, notANumber) };
    for (int type = StyleObjectID::RectType; type <= StyleObjectID::PathType; ++type) {
        for (int i = 0; i < rects.size(); ++i) {
            const QByteArray name = StyleObjectXml::getObjectTypeText(StyleObjectID::Type(type)).latin1();
            QTest::addRow("%s %d", name.constData(), i) << type << rects.at(i);
        }
    }
}

// Gives the shape good geometry, tries the bad rectangle through the general setters and those of
// its own type, and expects neither a log entry nor a moved rectangle.
void tst_DesignShapes::degenerateGeometryRefused()
{
    QFETCH(int, type);
    QFETCH(QRectF, bad);
    RecordingTree tree;
    auto *s = castDerivedTo<StyleShapeObject>(
        tree.createObject(QUuid(), QUuid(), StyleObjectID::Type(type), StyleObjectID(), -1));
    s->setName("s");
    // The path's points span 10 by 5 from (1, 2), the same rectangle the other types are given.
    if (type == StyleObjectID::PathType)
        static_cast<StylePath *>(s)->setPathData(
            parts({ { PathPart::Move, QPointF(1, 2) }, { PathPart::Line, QPointF(11, 7) } }));
    else
        s->setContentRect(QRectF(1, 2, 10, 5), NoResizePolicy);
    // Read back instead of written down, because a polygon places its content at its own origin
    // and not at (1, 2).
    const QRectF before = s->contentRect();
    tree.log.clear();

    // Every table rectangle has a corner that is not finite.
    const QPointF corner = bad.bottomRight();
    QVERIFY(!isFiniteGeometry(corner));
    // ContentForceUpdate must not get past the check either: bad geometry is refused before
    // anything is reported.
    s->setContentRect(bad, ContentForceUpdate);
    s->setGeometry(bad, ContentForceUpdate);
    s->setTranslate(corner);
    // These setters can be called directly, without going through setContentRect(), so each has to
    // refuse bad values by itself.
    switch (type) {
    case StyleObjectID::RectType: static_cast<StyleRect *>(s)->setRect(bad); break;
    case StyleObjectID::LineType:
        static_cast<StyleLine *>(s)->setP1(corner);
        static_cast<StyleLine *>(s)->setP2(corner);
        break;
    case StyleObjectID::EllipseType:
        static_cast<StyleEllipse *>(s)->setCenter(corner);
        static_cast<StyleEllipse *>(s)->setRadius(corner);
        break;
    case StyleObjectID::PolygonType:
        static_cast<StylePolygon *>(s)->setOuterSize(QSizeF(corner.x(), corner.y()));
        break;
    case StyleObjectID::PathType:
        // One bad point is enough to refuse the whole list; the good Move is not taken over on its
        // own.
        static_cast<StylePath *>(s)->setPathData(
            parts({ { PathPart::Move, QPointF(0, 0) }, { PathPart::Line, corner } }));
        break;
    }
    QVERIFY2(tree.log.isEmpty(), qPrintable(tree.log.join('\n')));
    QCOMPARE(s->contentRect(), before);
    QCOMPARE(s->translate(), QPointF(0, 0));

    // Zero size is kept and draws nothing; the rectangles stay finite.
    s->setContentRect(QRectF(4, 4, 0, 0), NoResizePolicy);
    QVERIFY(isFiniteGeometry(s->contentRect()));
    QVERIFY(isFiniteGeometry(s->boundingRect()));
}

void tst_DesignShapes::hugeAndSelfCrossingPaths()
{
    RecordingTree tree;
    StylePath *p = tree.make<StylePath>(StyleObjectID(), -1, "p");
    // A figure eight crosses itself; it converts as given.
    const QList<PathPart> eight = parts({ { PathPart::Move, QPointF(0, 0) },
                                          { PathPart::Line, QPointF(20, 20) },
                                          { PathPart::Line, QPointF(20, 0) },
                                          { PathPart::Line, QPointF(0, 20) },
                                          { PathPart::Close, QPointF() } });
    p->setPathData(eight);
    // Five elements from a Move and three lines: closing adds a line from (0, 20) back to (0, 0).
    QCOMPARE(p->toPainterPath().elementCount(), 5);
    QCOMPARE(p->contentRect(), QRectF(0, 0, 20, 20));
    p->setContentRect(QRectF(0, 0, 10, 40), NoResizePolicy);
    // From 20 by 20 to 10 by 40, x is halved and y doubled, so (20, 20) becomes (10, 40).
    QCOMPARE(p->pathData().at(1).point, QPointF(10, 40));

    // A painter path would drop a point this far out and draw another shape:
    // the path draws nothing instead.
    p->setPathData(parts({ { PathPart::Move, QPointF(0, 0) },
                           { PathPart::Line, QPointF(1e200, 5) },
                           { PathPart::Line, QPointF(5, 5) } }));
    // 1e200 is finite, so the parts are accepted, unlike NaN or infinity. It is the conversion
    // that gives up, and the content rectangle follows with zero size.
    QVERIFY(p->toPainterPath().isEmpty());
    QCOMPARE(p->contentRect(), QRectF(0, 0, 0, 0));
}

void tst_DesignShapes::millionPointPath()
{
    // Linear all the way: a quadratic step would not finish in the test's
    // time limit.
    const int count = 1000000;
    QList<PathPart> data;
    data.reserve(count + 1);
    // Lays the points out in 1000 rows of 1000: x runs from 0 to 999 and y from 0 to 999 * 0.5 =
    // 499.5, which gives the box checked below.
    for (int i = 0; i < count; ++i)
        data.append(PathPart(i == 0 ? PathPart::Move : PathPart::Line, QPointF(i % 1000, (i / 1000) * 0.5)));
    data.append(PathPart(PathPart::Close, QPointF()));
    RecordingTree tree;
    StylePath *p = tree.make<StylePath>(StyleObjectID(), -1, "p");
    p->setPathData(data);
    QCOMPARE(p->contentRect(), QRectF(0, 0, 999, 499.5));
    p->setContentRect(QRectF(0, 0, 100, 100), NoResizePolicy);
    QCOMPARE(p->contentRect(), QRectF(0, 0, 100, 100));
    const QPainterPath path = p->toPainterPath();
    // One element for each point and one for the closing line, as the last point is not the start.
    QCOMPARE(path.elementCount(), count + 1);
    StylePath *copy = tree.make<StylePath>(StyleObjectID(), -1, "c");
    copy->fromPainterPath(path);
    // The count + 1 elements become as many parts, and fromPainterPath() adds a Close at the end.
    QCOMPARE(copy->pathData().size(), count + 2);
    QVERIFY(!copy->isEqual(p)); // the name and the added closing differ
}

void tst_DesignShapes::textForms()
{
    // Every part type, and a path of each through its written form.
    for (int t = PathPart::Move; t <= PathPart::Close; ++t) {
        const auto type = PathPart::PathPartType(t);
        QCOMPARE(StyleObjectXml::getPathPartTypeValue(StyleObjectXml::getPathPartTypeText(type)), type);
    }
    QCOMPARE(StyleObjectXml::getPathPartTypeText(PathPart::Curve), QLatin1String("Curve"));
    // A type out of range yields an error text and does not stop the program.
    QCOMPARE(StyleObjectXml::getPathPartTypeText(PathPart::PathPartType(5)), QLatin1String("Error - unknown value"));
    // Words are matched with their case, and one that is not known reads as Move, so a bad word
    // cannot be told from a real Move.
    QCOMPARE(StyleObjectXml::getPathPartTypeValue("curve"), PathPart::Move);
    QCOMPARE(StyleObjectXml::getPathPartTypeValue(""), PathPart::Move);
    // Effect words begin in lower case, unlike the part words, and both directions fall back to
    // the drop shadow when the value or the word is not known.
    QCOMPARE(StyleObjectXml::getShapeEffectTypeText(StyleShapeEffect::InsideShadow), QLatin1String("insideShadow"));
    QCOMPARE(StyleObjectXml::getShapeEffectTypeText(StyleShapeEffect::Type(7)), QLatin1String("dropShadow"));
    QCOMPARE(StyleObjectXml::getShapeEffectTypeValue("insideShadow"), StyleShapeEffect::InsideShadow);
    QCOMPARE(StyleObjectXml::getShapeEffectTypeValue("InsideShadow"), StyleShapeEffect::DropShadow);

    RecordingTree tree;
    StylePath *p = tree.make<StylePath>(StyleObjectID(), -1, "p");
    QPainterPath source;
    // Rounded corners and ellipses produce coordinates with long fractions, which makes this a
    // real test of the written precision.
    source.addRoundedRect(QRectF(1.25, 2.5, 30, 20), 4, 6);
    source.addEllipse(QRectF(5, 5, 7, 3));
    p->fromPainterPath(source);
    // Has the same name as the first path, since isEqual() compares names as well.
    StylePath *back = tree.make<StylePath>(StyleObjectID(), -1, "p");
    back->setPathData(readParts(writeParts(p->pathData())));
    QVERIFY(back->isEqual(p));
    QVERIFY(samePath(back->toPainterPath(), p->toPainterPath()));
}

void tst_DesignShapes::parentsInCyclesRefused()
{
    RecordingTree tree;
    TestContainer *a = tree.make<TestContainer>(StyleObjectID(), -1, "a");
    TestContainer *b = tree.make<TestContainer>(StyleObjectID(a), -1, "b");
    StyleRect *r = tree.make<StyleRect>(StyleObjectID(b), -1, "r");
    StyleLine *l = tree.make<StyleLine>(StyleObjectID(b), -1, "l");
    const char *cycle = "StyleObject::setParent: an object cannot be moved into itself or its descendants.";
    // Each call swallows one warning and must come before it is emitted; a message that never
    // arrives fails the test. Three are expected, for moving a into its child b, into itself and
    // into its grandchild r.
    for (int i = 0; i < 3; ++i)
        QTest::ignoreMessage(QtWarningMsg, cycle);
    QVERIFY(!a->setParent(StyleObjectID(b), -1));
    QVERIFY(!a->setParent(StyleObjectID(a), -1));
    QVERIFY(!a->setParent(StyleObjectID(r), -1));
    // A shape lists no children: nothing moves into it.
    QVERIFY(!l->setParent(StyleObjectID(r), -1));
    // The refused moves must leave both sides of the tree as they were: the parent pointers and
    // the order of the children.
    QCOMPARE(l->parentObject(), b);
    QCOMPARE(childNames(b), QStringList({ "r", "l" }));
    QCOMPARE(childNames(a), QStringList({ "b" }));
    QVERIFY(a->parentObject() == nullptr);
    // The shapes go with their container; the tree then deletes the rest.
    tree.deleteObject(b);
    QCOMPARE(a->childCount(), 0);
}

namespace
{
// What a shape should hold, kept apart from the model.
struct Reference
{
    QRectF content;
    // Must equal the opacity of a new shape: the first opacity step compares with it to decide
    // whether a report is due.
    double opacity = 1.0;
    // Counts the opacity steps that really changed the value; the sum is checked at the end of the
    // run.
    int reports = 0;
};
} // namespace

// Applies random operations to one shape of each type and to a simple reference beside it, and
// compares the two after each step.
void tst_DesignShapes::randomOperations()
{
    const quint32 seed = zarvelTestSeed();
    QRandomGenerator random(seed);
    RecordingTree tree;
    QList<StyleShapeObject *> shapes;
    // Runs parallel to shapes: the same index stands for the same shape in both lists.
    QList<Reference> expected;
    for (int type = StyleObjectID::RectType; type <= StyleObjectID::PathType; ++type) {
        auto *s = castDerivedTo<StyleShapeObject>(
            tree.createObject(QUuid(), QUuid(), StyleObjectID::Type(type), StyleObjectID(), -1));
        shapes.append(s);
        Reference ref;
        if (type == StyleObjectID::PathType) {
            static_cast<StylePath *>(s)->setPathData(parts({ { PathPart::Move, QPointF(0, 0) },
                                                             { PathPart::Line, QPointF(10, 10) },
                                                             { PathPart::Line, QPointF(0, 10) },
                                                             { PathPart::Close, QPointF() } }));
            ref.content = QRectF(0, 0, 10, 10);
        }
        // A line is never thinner than the smallest extent.
        if (type == StyleObjectID::LineType)
            ref.content = QRectF(0, 0, 0.001, 0.001);
        expected.append(ref);
    }
    // Yields multiples of 0.25 from -100 to 99.75. Quarters are exact in binary, so the inputs
    // bring no rounding of their own.
    auto coordinate = [&random]() { return double(random.bounded(-400, 400)) / 4.0; };
    for (int step = 0; step < 3000; ++step) {
        const int which = int(random.bounded(shapes.size()));
        StyleShapeObject *s = shapes.at(which);
        Reference &ref = expected[which];
        tree.log.clear();
        const int op = int(random.bounded(4));
        if (op == 0) {
            // Sizes run from 0.5 to 99.5 and are never zero; an extent of zero could be raised to
            // 0.001 and would then no longer match the reference.
            QRectF r(coordinate(), coordinate(), double(random.bounded(1, 200)) / 2.0,
                     double(random.bounded(1, 200)) / 2.0);
            s->setContentRect(r, NoResizePolicy);
            // A polygon sits at its own origin; its place is the translation.
            ref.content = s->type() == StyleObjectID::PolygonType ? QRectF(QPointF(0, 0), r.size()) : r;
        } else if (op == 1) {
            const double o = double(random.bounded(0, 4)) / 4.0;
            // An exact comparison is enough, because the opacities are 0, 0.25, 0.5, 0.75 and the
            // initial 1, all exact in binary.
            const bool differs = o != ref.opacity;
            ref.reports += differs ? 1 : 0;
            s->setOpacity(o);
            ref.opacity = o;
            // A change writes two log entries, and setting the same opacity again writes none.
            QCOMPARE(changes(tree.log).size(), differs ? 2 : 0);
        } else if (op == 2) {
            // The reference is left alone, so the comparison after this branch also proves that
            // the refused rectangle did not move the shape.
            s->setContentRect(QRectF(notANumber, 0, 1, 1), ContentForceUpdate);
            QVERIFY(tree.log.isEmpty());
        } else {
            // The same rectangle again changes nothing.
            s->setContentRect(ref.content, NoResizePolicy);
            QVERIFY2(tree.log.isEmpty(), qPrintable(QStringLiteral("step %1 shape %2: ").arg(step).arg(which) + tree.log.join(", ")));
        }
        const QRectF got = s->contentRect();
        QVERIFY2(qFuzzyCompare(got.topLeft(), ref.content.topLeft()) && qFuzzyCompare(got.size(), ref.content.size()),
                 qPrintable(QStringLiteral("step %1 shape %2").arg(step).arg(which)));
        QCOMPARE(s->opacity(), ref.opacity);
        // contains() is false for a rectangle without area, so shapes that are still empty need
        // the second condition.
        QVERIFY(s->boundingRect().contains(got) || got.isEmpty());
    }
    int reported = 0;
    for (const Reference &ref : expected)
        reported += ref.reports;
    // Guards against a run that tested nothing: at least one opacity step must have been a real
    // change.
    QVERIFY(reported > 0);
}

// Runs the slots with a QCoreApplication, so no display is needed. The moc file is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(tst_DesignShapes)
#include "tst_designshapes.moc"
