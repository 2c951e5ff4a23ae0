// SPDX-License-Identifier: MIT
#include <zarveltestseed.h>

#include <QtTest/qtest.h>

#include "../designtesttree.h"

#include <stylebasicshapes.h>
#include <stylecomponent.h>
#include <styleobjectpaintinfo.h>
#include <styleobjecttheme.h>
#include <stylepathshapes.h>
#include <styleshapecontainer.h>

#include <QtCore/qrandom.h>
#include <QtGui/qimage.h>
#include <QtGui/qpainter.h>

#include <functional>

using namespace kx;
using namespace designtest;

namespace
{

using Flags = StyleObjectPaintInfo::UpdatePolicy;
// This must name each part that ensureInfo can fill in: markCache and rebuilt rest on a complete
// request, and a part left out here would stay missing without the marker image noticing.
const Flags everything = StyleObjectPaintInfo::UpdateGeometry | StyleObjectPaintInfo::UpdateAppearance
    | StyleObjectPaintInfo::UpdatePaths;

// A default stroke shows nothing, so tests that need a stroke area start here. The colour is black
// until the caller sets another.
StyleShapeStroke visibleStroke(double width, StyleShapeStroke::Outline alignment = StyleShapeStroke::Central)
{
    StyleShapeStroke s;
    s.setSolidColor(Qt::black);
    s.width = width;
    s.alignment = alignment;
    return s;
}

StyleShapeFill solid(const QColor &color)
{
    StyleShapeFill f;
    f.setSolidColor(color);
    return f;
}

// The cast is unchecked. Pass objects whose cache is a StyleAppearancePaintInfo; cacheKindPerType
// shows that the root, the artboards list, components and the components list have another kind or
// none. The call is also a full request, so it brings the cache up to date and can itself drop a
// marker image.
StyleAppearancePaintInfo *appearanceOf(const StyleObject *o)
{
    return static_cast<StyleAppearancePaintInfo *>(StyleObjectPaintInfo::ensureInfo(o, everything));
}

// A recompute of any part drops the painter's shadow image; a marker image
// left there shows whether the next complete request rebuilt anything.
void markCache(const StyleObject *o)
{
    // The cache has to be complete before the marker goes in. Planted on a cache with missing
    // parts, the marker would be dropped by the next full request even though nothing had changed.
    StyleAppearancePaintInfo *info = appearanceOf(o);
    info->effectImage = QImage(1, 1, QImage::Format_ARGB32);
}

// Asking is what triggers the recompute, so this both rebuilds and reports. The image stays null
// afterwards, so a second question needs a new markCache first.
bool rebuilt(const StyleObject *o)
{
    return appearanceOf(o)->effectImage.isNull();
}

// A cubic curve takes three elements in a QPainterPath: two control points, then its end. After a
// moveTo at index 0, the end of a first curve is therefore index 3.
QPointF elementPoint(const QPainterPath &path, int i)
{
    const QPainterPath::Element e = path.elementAt(i);
    return QPointF(e.x, e.y);
}

// The tolerance is absolute and applies to x and y separately, not to the distance between the
// points.
bool near(const QPointF &a, const QPointF &b, double tolerance = 1e-9)
{
    return qAbs(a.x() - b.x()) <= tolerance && qAbs(a.y() - b.y()) <= tolerance;
}

// Comparing two opposite corners covers position and size together. Callers pass a wider tolerance
// for stroke areas, whose outlines are approximations.
bool nearRect(const QRectF &a, const QRectF &b, double tolerance = 1e-6)
{
    return near(a.topLeft(), b.topLeft(), tolerance) && near(a.bottomRight(), b.bottomRight(), tolerance);
}

} // namespace

using Setter = std::function<void(StyleRect *)>;
// The test table stores its cells by meta type, so the function type is declared to the
// meta-object system before addColumn uses it.
Q_DECLARE_METATYPE(Setter)

class tst_DesignPaintInfo : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test finds these slots by name and runs them in this order. A slot ending in _data is not
    // a test of its own: it fills the table for the slot named without the suffix, so both names
    // must change together.
    void cacheKindPerType();
    void ensureInfoAsksOnlyMissingParts();
    void cornerRadiiLimited_data();
    void cornerRadiiLimited();
    void polygonVertices();
    void degenerateOutlinesEmpty();
    void borderWeights_data();
    void borderWeights();
    void freeShapeStrokeAlignment();
    void compoundAndMask();
    void invalidation_data();
    void invalidation();
    void ancestorsInvalidatedUpToFirstInvalid();
    void themeSwitchDirtiesAppearanceOnly();
    void pathBoxFromOutline();
    void paintsFillAndStroke();
    void workspaceArtboardPaintsNothing();
    void repaintMatchesDirectFill_data();
    void repaintMatchesDirectFill();
    void randomOperations();
};

// Creates one object per type number and checks which class of cache it gets, that asking twice
// gives the same cache, and that merely getting it computes nothing.
void tst_DesignPaintInfo::cacheKindPerType()
{
    RecordingTree tree;
    // Runs two past the last type so that numbers outside the enumeration are tried as well; where
    // createObject returns null the number is skipped.
    for (int type = 0; type <= StyleObjectID::LastType + 2; ++type) {
        StyleObject *o = tree.createObject(QUuid(), QUuid(), StyleObjectID::Type(type), StyleObjectID(), -1);
        if (o == nullptr)
            continue;
        StyleObjectPaintInfo *info = StyleObjectPaintInfo::getInfo(o);
        const QByteArray row = QByteArray::number(type);
        // The list of components is the one created type that has no cache at all, so null is the
        // expected answer here and a failure for the other types.
        if (type == StyleObjectID::ComponentsType) {
            QVERIFY2(info == nullptr, row);
            continue;
        }
        QVERIFY2(info != nullptr, row);
        // Callers hold on to the pointer and compare state through it, so a second call must
        // return the same cache instead of a new one.
        QCOMPARE(StyleObjectPaintInfo::getInfo(o), info);
        QCOMPARE(int(info->validFlags), 0);
        const bool appearance = dynamic_cast<StyleAppearancePaintInfo *>(info) != nullptr;
        const bool component = dynamic_cast<StyleComponentPaintInfo *>(info) != nullptr;
        const bool artboard = dynamic_cast<StyleArtboardPaintInfo *>(info) != nullptr;
        QCOMPARE(component, type == StyleObjectID::ComponentType);
        QCOMPARE(artboard, type == StyleObjectID::ArtboardType);
        // An artboard is not in this exception list, so its cache must pass both the artboard cast
        // and the appearance cast. A component's cache is no appearance cache, which makes a
        // static_cast to one wrong.
        QCOMPARE(appearance,
                 type != StyleObjectID::RootType && type != StyleObjectID::ArtboardsType
                     && type != StyleObjectID::ComponentType);
        if (component) {
            // A new component cache starts at -1, which is no valid list index and so cannot be
            // taken for the first entry.
            QCOMPARE(static_cast<StyleComponentPaintInfo *>(info)->lastStateIndex, -1);
            QVERIFY(static_cast<StyleComponentPaintInfo *>(info)->animation == nullptr);
        }
    }
    // A null object is accepted by these three calls and gives null back, so callers may pass on a
    // lookup that found nothing.
    QVERIFY(StyleObjectPaintInfo::getInfo(nullptr) == nullptr);
    QVERIFY(StyleObjectPaintInfo::ensureInfo(nullptr, everything) == nullptr);
    QVERIFY(StyleAppearancePaintInfo::getAppearanceInfo(nullptr) == nullptr);
}

// Makes three requests on one cache, for the rectangles, for nothing and for everything, and looks
// after each at the valid flags and at what was really built.
void tst_DesignPaintInfo::ensureInfoAsksOnlyMissingParts()
{
    RecordingTree tree;
    StyleRect *r = tree.make<StyleRect>(StyleObjectID(), -1, "r");
    r->setRect(QRectF(0, 0, 20, 10));
    r->setFill(solid(Qt::red));
    auto *info = static_cast<StyleAppearancePaintInfo *>(
        StyleObjectPaintInfo::ensureInfo(r, StyleObjectPaintInfo::UpdateGeometry));
    // Compared for equality, not by testing a bit, so a part computed without being asked for
    // fails here.
    QCOMPARE(info->validFlags, Flags(StyleObjectPaintInfo::UpdateGeometry));
    // Asking for the rectangles builds neither the brush nor the outline.
    QCOMPARE(info->brush.style(), Qt::NoBrush);
    QVERIFY(info->outlinePath.isEmpty());
    QCOMPARE(info->contentRect, QRectF(0, 0, 20, 10));

    // Nothing requested on a cache with some valid parts recomputes nothing.
    info->effectImage = QImage(1, 1, QImage::Format_ARGB32);
    // An empty request must leave the marker alone even though two parts are still invalid:
    // missing parts are filled in when asked for, not whenever the cache is touched.
    StyleObjectPaintInfo::ensureInfo(r, Flags());
    QVERIFY(!info->effectImage.isNull());
    QCOMPARE(info->validFlags, Flags(StyleObjectPaintInfo::UpdateGeometry));

    StyleObjectPaintInfo::ensureInfo(r, everything);
    QCOMPARE(info->validFlags, everything);
    // Here the brush and the outline were really computed, so the marker set before the empty
    // request has to be gone.
    QVERIFY(info->effectImage.isNull());
    QCOMPARE(info->brush.color(), QColor(Qt::red));
    QCOMPARE(info->outlinePath.boundingRect(), QRectF(0, 0, 20, 10));
}

void tst_DesignPaintInfo::cornerRadiiLimited_data()
{
    QTest::addColumn<QSizeF>("size");
    QTest::addColumn<QList<double>>("radii"); // top-left, top-right, bottom-left, bottom-right
    QTest::addColumn<double>("topLeft");
    // Two radii of 10 need 20 on a side of 15, so each gets half the side: 7.5.
    QTest::newRow("all 10 on 15") << QSizeF(15, 15) << QList<double>{ 10, 10, 10, 10 } << 7.5;
    QTest::newRow("one 20 on 30") << QSizeF(30, 30) << QList<double>{ 20, 0, 0, 0 } << 20.0;
    // With no neighbouring radius, a corner may use its whole side, so 40 is cut to 30 and not to
    // 15.
    QTest::newRow("one past the side") << QSizeF(30, 30) << QList<double>{ 40, 0, 0, 0 } << 30.0;
    // The two radii need 45 on a side of 30. The expected 15 is half the side; sharing in
    // proportion would give 30 * 25 / 45, about 16.7.
    QTest::newRow("neighbour large") << QSizeF(30, 30) << QList<double>{ 25, 20, 0, 0 } << 15.0;
    // The short side decides: 8 + 8 does not fit into the height of 10, so the radius is 5
    // although the width has room.
    QTest::newRow("wide, short") << QSizeF(100, 10) << QList<double>{ 8, 8, 8, 8 } << 5.0;
}

void tst_DesignPaintInfo::cornerRadiiLimited()
{
    QFETCH(QSizeF, size);
    QFETCH(QList<double>, radii);
    QFETCH(double, topLeft);
    RecordingTree tree;
    StyleRect *r = tree.make<StyleRect>(StyleObjectID(), -1, "r");
    // The rectangle is placed away from the origin, so an outline that forgets its position fails.
    // The expected points below add the same 2 and 3.
    r->setRect(QRectF(QPointF(2, 3), size));
    StyleShapeCorners c;
    c.topLeft = radii[0];
    c.topRight = radii[1];
    c.bottomLeft = radii[2];
    c.bottomRight = radii[3];
    r->setRadiusCorners(c);
    const QPainterPath path = appearanceOf(r)->outlinePath;
    // The outline starts on the top edge where the top-left arc ends.
    QVERIFY(near(elementPoint(path, 0), QPointF(2 + topLeft, 3)));
    // The last element returns to the start, so the outline is closed by its own points and not
    // just implied to be.
    QVERIFY(near(elementPoint(path, path.elementCount() - 1), QPointF(2 + topLeft, 3)));
    // Rounding takes away corners but must not shrink the box, even where two arcs meet in the
    // middle of a side.
    QVERIFY(nearRect(path.boundingRect(), QRectF(QPointF(2, 3), size)));
    // The middle of each side is covered; a corner is cut when its radius is.
    QVERIFY(path.contains(QPointF(2 + size.width() / 2, 3 + size.height() / 2)));
    // The point lies 0.2 inside the corner on both axes. With a radius of 5 the arc's centre is
    // 4.8 away on each axis, a distance of about 6.8, so the point is outside the arc.
    QCOMPARE(path.contains(QPointF(2.2, 3.2)), radii[0] == 0.0);
}

// Uses the polygon's default of three corners and a star ratio of 1 in a 100 by 100 box, then the
// same shape kept proportional, then rounded.
void tst_DesignPaintInfo::polygonVertices()
{
    RecordingTree tree;
    StylePolygon *g = tree.make<StylePolygon>(StyleObjectID(), -1, "g");
    g->setOuterSize(QSizeF(100, 100));
    QPainterPath path = appearanceOf(g)->outlinePath;
    // Outer and inner points alternate, so even indices are the triangle's corners and odd ones
    // the points between them; the seventh element repeats the first.
    QCOMPARE(path.elementCount(), 7); // 3 outer, 3 inner points, closed
    QVERIFY(near(elementPoint(path, 0), QPointF(50, 0)));
    QVERIFY(near(elementPoint(path, 2), QPointF(100, 100)));
    QVERIFY(near(elementPoint(path, 4), QPointF(0, 100)));
    // The inner points of ratio 1 are the middles of the edges.
    QVERIFY(near(elementPoint(path, 1), QPointF(75, 50)));
    QVERIFY(near(elementPoint(path, 3), QPointF(50, 100)));

    g->setProportional(true);
    path = appearanceOf(g)->outlinePath;
    // Height of an equilateral triangle with base 100, about 86.6. Kept proportional, the triangle
    // keeps the full width and is centred vertically, from about 6.7 to 93.3, instead of being
    // stretched to the box.
    const double h = 100 * std::sqrt(3.0) / 2;
    QVERIFY(near(elementPoint(path, 0), QPointF(50, 50 - h / 2), 1e-6));
    QVERIFY(near(elementPoint(path, 2), QPointF(100, 50 + h / 2), 1e-6));
    QVERIFY(near(elementPoint(path, 4), QPointF(0, 50 + h / 2), 1e-6));

    // A radius above half the shortest distance between consecutive points
    // is cut back to it: the stretched triangle's shortest is half its base,
    // 50, so every corner is cut 25 along its edges.
    g->setProportional(false);
    // Far larger than could fit, so the result depends on the limit alone and not on this number.
    g->setCornerRadius(1000);
    path = appearanceOf(g)->outlinePath;
    const QPointF top(50, 0), leftMiddle(25, 50), rightMiddle(75, 50);
    // Distance from the top corner to the middle of a slanted edge, about 55.9. Going 25 along it
    // from (50, 0) leads to about (38.8, 22.4) on the left and (61.2, 22.4) on the right.
    const double half = std::hypot(25.0, 50.0);
    // moveTo(A), then the curve (two control points) to B.
    QVERIFY(near(elementPoint(path, 0), top + (leftMiddle - top) * (25 / half), 1e-6));
    QVERIFY(near(elementPoint(path, 3), top + (rightMiddle - top) * (25 / half), 1e-6));
}

// Covers four ways to have no area: too few corners, no width, a compound without children and a
// path without data. Both paths must come out empty.
void tst_DesignPaintInfo::degenerateOutlinesEmpty()
{
    RecordingTree tree;
    StylePolygon *two = tree.make<StylePolygon>(StyleObjectID(), -1, "two");
    two->setOuterSize(QSizeF(50, 50));
    two->setVerticeCount(2);
    StylePolygon *flat = tree.make<StylePolygon>(StyleObjectID(), -1, "flat");
    flat->setOuterSize(QSizeF(0, 50));
    StyleCompound *compound = tree.make<StyleCompound>(StyleObjectID(), -1, "c");
    StylePath *path = tree.make<StylePath>(StyleObjectID(), -1, "p");
    // The other three keep a default stroke, which draws nothing anyway. This one has a visible
    // stroke, so it shows that an empty outline gives an empty stroke area too.
    path->setStroke(visibleStroke(3, StyleShapeStroke::Outside));
    for (StyleObject *o : QList<StyleObject *>{ two, flat, compound, path }) {
        QVERIFY2(appearanceOf(o)->outlinePath.isEmpty(), qPrintable(o->name()));
        QVERIFY2(appearanceOf(o)->strokePath.isEmpty(), qPrintable(o->name()));
    }
}

// The weights are looked at as switches for the sides: the test checks whether a side is drawn,
// not how thick it is.
void tst_DesignPaintInfo::borderWeights_data()
{
    QTest::addColumn<QMarginsF>("weights");
    QTest::addColumn<QList<bool>>("sides"); // left, top, right, bottom drawn
    QTest::newRow("none set: all") << QMarginsF(0, 0, 0, 0) << QList<bool>{ true, true, true, true };
    QTest::newRow("top and bottom") << QMarginsF(0, 1, 0, 1) << QList<bool>{ false, true, false, true };
    // A negative weight counts as not set. Since the left one is set, the top is left out instead
    // of falling back to the rule for none set.
    QTest::newRow("left only") << QMarginsF(5, -1, 0, 0) << QList<bool>{ true, false, false, false };
    QTest::newRow("tiny counts as none") << QMarginsF(1e-13, 0, 0, 0) << QList<bool>{ true, true, true, true };
}

void tst_DesignPaintInfo::borderWeights()
{
    QFETCH(QMarginsF, weights);
    QFETCH(QList<bool>, sides);
    RecordingTree tree;
    StyleRect *r = tree.make<StyleRect>(StyleObjectID(), -1, "r");
    r->setRect(QRectF(0, 0, 100, 50));
    r->setStroke(visibleStroke(4));
    r->setBorderStrokeWeights(weights);
    const QPainterPath stroke = appearanceOf(r)->strokePath;
    // A central stroke of width 4 reaches 2 to both sides of the edge, so the middle of an edge
    // lies well inside the stroke area if that side is drawn.
    QCOMPARE(stroke.contains(QPointF(0, 25)), sides[0]);
    QCOMPARE(stroke.contains(QPointF(50, 0)), sides[1]);
    QCOMPARE(stroke.contains(QPointF(100, 25)), sides[2]);
    QCOMPARE(stroke.contains(QPointF(50, 50)), sides[3]);
    // The stroke area is a frame: its centre must stay empty, or filling it would cover the
    // shape's own fill.
    QVERIFY(!stroke.contains(QPointF(50, 25)));

    // Inside and outside strokes move the sides by half the pen width.
    r->setBorderStrokeWeights(QMarginsF());
    r->setStroke(visibleStroke(4, StyleShapeStroke::Inside));
    QVERIFY(nearRect(appearanceOf(r)->strokePath.boundingRect(), QRectF(0, 0, 100, 50), 0.01));
    // The weights were reset above, so the box is that of a stroke on all four sides. An outside
    // stroke of 4 adds 4 on each side: from -4, with 100 + 8 by 50 + 8.
    r->setStroke(visibleStroke(4, StyleShapeStroke::Outside));
    QVERIFY(nearRect(appearanceOf(r)->strokePath.boundingRect(), QRectF(-4, -4, 108, 58), 0.01));
}

void tst_DesignPaintInfo::freeShapeStrokeAlignment()
{
    RecordingTree tree;
    StyleEllipse *e = tree.make<StyleEllipse>(StyleObjectID(), -1, "e");
    e->setContentRect(QRectF(0, 0, 40, 20), NoResizePolicy);
    QVERIFY(appearanceOf(e)->strokePath.isEmpty()); // the default stroke shows nothing
    // For a width of 2, a central stroke grows the box by 1 on each side, an inside one by nothing
    // and an outside one by the full 2.
    const QList<std::pair<StyleShapeStroke::Outline, QRectF>> rows = {
        { StyleShapeStroke::Central, QRectF(-1, -1, 42, 22) },
        { StyleShapeStroke::Inside, QRectF(0, 0, 40, 20) },
        { StyleShapeStroke::Outside, QRectF(-2, -2, 44, 24) },
    };
    for (const auto &row : rows) {
        e->setStroke(visibleStroke(2, row.first));
        // The offset of a curve is approximated, so the box is compared more loosely than for a
        // rectangle.
        QVERIFY2(nearRect(appearanceOf(e)->strokePath.boundingRect(), row.second, 0.05),
                 qPrintable(QString::number(row.first)));
    }
    // Going back to the default stroke must clear the area built in the last round, not leave it
    // behind.
    e->setStroke(StyleShapeStroke());
    QVERIFY(appearanceOf(e)->strokePath.isEmpty());
}

void tst_DesignPaintInfo::compoundAndMask()
{
    RecordingTree tree;
    StyleCompound *c = tree.make<StyleCompound>(StyleObjectID(), -1, "c");
    // A child that is no shape is skipped: the next one starts the result.
    tree.createObject(QUuid(), QUuid(), StyleObjectID::ComponentStateType, StyleObjectID(c), -1);
    StyleRect *a = tree.make<StyleRect>(StyleObjectID(c), -1, "a");
    // The children cover x from 0 to 20 and from 10 to 30. The sample points at x 5, 15 and 25
    // thus lie in a alone, in both, and in b alone.
    a->setRect(QRectF(0, 0, 20, 20));
    StyleRect *b = tree.make<StyleRect>(StyleObjectID(c), -1, "b");
    b->setRect(QRectF(10, 0, 20, 20));
    // The rows are written as if a came first. Order matters just for Subtract, whose expected
    // value is replaced in the loop. Unknown expects b unchanged, as if a had not been combined at
    // all.
    const QList<std::pair<StyleCompound::Operation, QList<bool>>> rows = {
        // inside only a, both, only b
        { StyleCompound::Add, { true, true, true } },
        { StyleCompound::Subtract, { true, false, false } },
        { StyleCompound::Intersect, { false, true, false } },
        { StyleCompound::Exclude, { true, false, true } },
        { StyleCompound::Unknown, { false, true, true } },
    };
    for (const auto &row : rows) {
        // The operation is a building setter that reports nothing.
        c->setOperation(row.first);
        // Without this the outline of the previous operation would still be valid and be returned
        // again.
        StyleObjectPaintInfo::getInfo(c)->setDirty(true);
        const QPainterPath outline = appearanceOf(c)->outlinePath;
        // Children are visited from the last: b starts, a is combined in.
        const QList<bool> inside = { outline.contains(QPointF(5, 10)), outline.contains(QPointF(15, 10)),
                                     outline.contains(QPointF(25, 10)) };
        // What is computed is b minus a, so just the strip from 20 to 30 is left and the point at
        // x 25 is the one inside.
        const QList<bool> expected = row.first == StyleCompound::Subtract ? QList<bool>{ false, false, true }
                                                                          : row.second;
        QVERIFY2(inside == expected, qPrintable(QString::number(row.first)));
    }
    // A compound's rectangles are its outline's box.
    c->setOperation(StyleCompound::Add);
    StyleObjectPaintInfo::getInfo(c)->setDirty(true);
    // The union of 0 to 20 and 10 to 30 is 30 wide. The compound has no rectangle set on it; the
    // value comes from its children.
    QCOMPARE(c->contentRect(), QRectF(0, 0, 30, 20));

    StyleMask *m = tree.make<StyleMask>(StyleObjectID(), -1, "m");
    QVERIFY(appearanceOf(m)->outlinePath.isEmpty());
}

// Each row is one setter and whether it must drop the cache. The two "same" rows repeat the values
// that invalidation() sets up first, a 40 by 20 rectangle with a red fill, so they have to change
// along with it.
void tst_DesignPaintInfo::invalidation_data()
{
    QTest::addColumn<Setter>("set");
    QTest::addColumn<bool>("dirty");
    QTest::newRow("same rect") << Setter([](StyleRect *r) { r->setRect(QRectF(0, 0, 40, 20)); }) << false;
    QTest::newRow("rect") << Setter([](StyleRect *r) { r->setRect(QRectF(0, 0, 41, 20)); }) << true;
    QTest::newRow("content rect") << Setter([](StyleRect *r) { r->setContentRect(QRectF(1, 1, 5, 5), NoResizePolicy); })
                                  << true;
    QTest::newRow("same fill") << Setter([](StyleRect *r) { r->setFill(solid(Qt::red)); }) << false;
    QTest::newRow("fill") << Setter([](StyleRect *r) { r->setFill(solid(Qt::blue)); }) << true;
    QTest::newRow("stroke") << Setter([](StyleRect *r) { r->setStroke(visibleStroke(3)); }) << true;
    QTest::newRow("opacity") << Setter([](StyleRect *r) { r->setOpacity(0.5); }) << true;
    QTest::newRow("radii") << Setter([](StyleRect *r) {
        StyleShapeCorners c;
        c.topLeft = 3;
        r->setRadiusCorners(c);
    }) << true;
    QTest::newRow("weights") << Setter([](StyleRect *r) { r->setBorderStrokeWeights(QMarginsF(1, 0, 0, 0)); })
                             << true;
    QTest::newRow("proportional") << Setter([](StyleRect *r) { r->setProportional(true); }) << true;
    // A name changes nothing that is painted, yet the expected result is that the cache is dropped
    // as for other properties.
    QTest::newRow("name") << Setter([](StyleRect *r) { r->setName(QStringLiteral("other")); }) << true;
}

void tst_DesignPaintInfo::invalidation()
{
    QFETCH(Setter, set);
    QFETCH(bool, dirty);
    RecordingTree tree;
    StyleRect *r = tree.make<StyleRect>(StyleObjectID(), -1, "r");
    r->setRect(QRectF(0, 0, 40, 20));
    r->setFill(solid(Qt::red));
    markCache(r);
    QVERIFY(!rebuilt(r)); // a complete cache is not rebuilt when asked again
    set(r);
    // Asking performs the rebuild if there is one, so the marker has to be set again before the
    // next question.
    QCOMPARE(rebuilt(r), dirty);
    markCache(r);
    // After a change and its rebuild the cache must be complete again; a part left invalid would
    // make this second request recompute.
    QVERIFY(!rebuilt(r));
}

void tst_DesignPaintInfo::ancestorsInvalidatedUpToFirstInvalid()
{
    RecordingTree tree;
    StyleGroup *outer = tree.make<StyleGroup>(StyleObjectID(), -1, "outer");
    StyleGroup *inner = tree.make<StyleGroup>(StyleObjectID(outer), -1, "inner");
    StyleRect *r = tree.make<StyleRect>(StyleObjectID(inner), -1, "r");
    r->setRect(QRectF(0, 0, 10, 10));
    for (StyleObject *o : QList<StyleObject *>{ outer, inner, r })
        markCache(o);
    // One change two levels down must reach both groups, although neither of them was touched
    // directly.
    r->setRect(QRectF(0, 0, 12, 10));
    QVERIFY(rebuilt(r));
    QVERIFY(rebuilt(inner));
    QVERIFY(rebuilt(outer));

    // The walk stops at an ancestor that is already invalid.
    markCache(r);
    markCache(outer);
    // Sets up by hand an invalid group below a valid one. That makes the stop visible: had the
    // walk gone on past inner, the marker of outer would be lost.
    StyleObjectPaintInfo::getInfo(inner)->setDirty(true);
    r->setRect(QRectF(0, 0, 14, 10));
    QVERIFY(rebuilt(r));
    QVERIFY(!rebuilt(outer));
}

void tst_DesignPaintInfo::themeSwitchDirtiesAppearanceOnly()
{
    RecordingTree tree;
    StyleObjectTheme *theme = tree.getTheme();
    // Starts from an empty table, so that the indices 0 and 1 used below are the two themes added
    // here.
    theme->clear();
    theme->addTheme(QStringLiteral("Light"), -1);
    theme->addTheme(QStringLiteral("Dark"), -1);
    const QUuid uuid = QUuid::createUuid();
    const int entry = theme->addColor(QStringLiteral("accent"), uuid, solid(Qt::red), -1);
    theme->setThemeColor(entry, solid(Qt::green), 1);
    theme->setCurrentTheme(0);
    StyleRect *linked = tree.make<StyleRect>(StyleObjectID(), -1, "linked");
    StyleRect *plain = tree.make<StyleRect>(StyleObjectID(), -1, "plain");
    linked->setRect(QRectF(0, 0, 10, 10));
    StyleShapeFill fill = solid(Qt::black);
    // The fill's own black must not show. Seeing red and then green proves that the colour was
    // looked up through the link.
    fill.setColorLink(uuid);
    linked->setFill(fill);
    plain->setFill(solid(Qt::blue));
    QCOMPARE(appearanceOf(linked)->brush.color(), QColor(Qt::red));
    markCache(linked);
    markCache(plain);
    theme->setCurrentTheme(1);
    // Read with getInfo on purpose: ensureInfo would fill the appearance in again and hide that it
    // had been dropped. The rectangles and paths do not depend on the theme and stay valid.
    QCOMPARE(StyleObjectPaintInfo::getInfo(linked)->validFlags,
             Flags(StyleObjectPaintInfo::UpdateGeometry | StyleObjectPaintInfo::UpdatePaths));
    QVERIFY(rebuilt(linked));
    QCOMPARE(appearanceOf(linked)->brush.color(), QColor(Qt::green));
    // The unlinked shape keeps its marker, so a theme switch reaches the shapes that use a theme
    // colour and not the whole tree.
    QVERIFY(!rebuilt(plain));
}

void tst_DesignPaintInfo::pathBoxFromOutline()
{
    RecordingTree tree;
    StylePath *p = tree.make<StylePath>(StyleObjectID(), -1, "p");
    // With the Curve point read as the end and the two CurveData points as controls, this is a
    // quarter circle of radius 9 around (9, 9): 9 + 0.552285 * 9 is 13.9706.
    p->setPathData({ PathPart(PathPart::Move, QPointF(18, 9)), PathPart(PathPart::Curve, QPointF(9, 18)),
                     PathPart(PathPart::CurveData, QPointF(18, 13.9706)),
                     PathPart(PathPart::CurveData, QPointF(13.9706, 18)) });
    p->setStroke(visibleStroke(2));
    // Asks for the rectangles alone. A path has no stored size, so this request has to build the
    // outline on the way.
    auto *info = static_cast<StyleAppearancePaintInfo *>(
        StyleObjectPaintInfo::ensureInfo(p, StyleObjectPaintInfo::UpdateGeometry));
    // The rectangles need the outline, which is kept as valid.
    QCOMPARE(info->validFlags, Flags(StyleObjectPaintInfo::UpdateGeometry | StyleObjectPaintInfo::UpdatePaths));
    QCOMPARE(info->contentRect, p->toPainterPath().boundingRect());
    // The content box leaves the stroke out and the bounding box includes it: a central stroke of
    // 2 adds 1 on each side.
    QCOMPARE(info->boundingRect, p->toPainterPath().boundingRect().adjusted(-1, -1, 1, 1));
}

void tst_DesignPaintInfo::paintsFillAndStroke()
{
    RecordingTree tree;
    StyleRect *r = tree.make<StyleRect>(StyleObjectID(), -1, "r");
    r->setRect(QRectF(10, 10, 40, 20));
    r->setFill(solid(Qt::red));
    StyleShapeStroke stroke = visibleStroke(4, StyleShapeStroke::Inside);
    stroke.setSolidColor(Qt::blue);
    r->setStroke(stroke);
    QImage image(60, 40, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        // The region is empty and the whole shape is still expected, so an empty region means no
        // restriction, not nothing to paint. The block ends the painter before the pixels are
        // read.
        appearanceOf(r)->paint(&painter, QRegion());
    }
    QCOMPARE(image.pixelColor(30, 20), QColor(Qt::red));
    // The inside stroke covers x from 10 to 14, so pixel 11 belongs to it, while pixel 8 below
    // must keep the background.
    QCOMPARE(image.pixelColor(11, 20), QColor(Qt::blue)); // inside the left edge
    QCOMPARE(image.pixelColor(30, 11), QColor(Qt::blue));
    QCOMPARE(image.pixelColor(8, 20), QColor(Qt::white)); // nothing outside
    QCOMPARE(image.pixelColor(55, 35), QColor(Qt::white));
}

namespace
{

// Table rows fill this by position, so the order of the fields is part of its use; fields left out
// keep these defaults.
struct PaintSetup
{
    QTransform transform;
    double pixelRatio = 1.0;
    double opacity = 1.0;
    bool antialiased = true;
};

QImage paintedImage(const PaintSetup &setup, const std::function<void(QPainter *)> &paint)
{
    // The size is in device pixels and rounded: at a ratio of 1.25 the 90 by 70 area becomes 113
    // by 88.
    QImage image(QSize(90, 70) * setup.pixelRatio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(setup.pixelRatio);
    // An opaque, tinted ground lets errors in blending translucent colours show up as colour
    // differences.
    image.fill(QColor(250, 240, 200));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, setup.antialiased);
    painter.setTransform(setup.transform);
    painter.setOpacity(setup.opacity);
    paint(&painter);
    return image;
}

// Fill, then stroke area, as the cache's own members describe them.
void directFill(QPainter *painter, const StyleAppearancePaintInfo *info)
{
    painter->fillPath(info->outlinePath, info->brush);
    // The stroke path is already the area covered by the stroke, not its centre line. It is filled
    // with the pen's brush; drawing it with the pen would outline the outline.
    if (info->pen.style() != Qt::NoPen)
        painter->fillPath(info->strokePath, info->pen.brush());
}

// Returns the worst difference in one channel, from 0 to 255. Images of different size give 256,
// which is above any tolerance in use.
int largestDifference(const QImage &a, const QImage &b)
{
    if (a.size() != b.size())
        return 256;
    int worst = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            worst = qMax(worst, qAbs(qRed(p) - qRed(q)));
            worst = qMax(worst, qAbs(qGreen(p) - qGreen(q)));
            worst = qMax(worst, qAbs(qBlue(p) - qBlue(q)));
            worst = qMax(worst, qAbs(qAlpha(p) - qAlpha(q)));
        }
    }
    return worst;
}

} // namespace

// The macro specializes a Qt template, so it stands at global scope, after the unnamed namespace
// is closed.
Q_DECLARE_METATYPE(PaintSetup)

void tst_DesignPaintInfo::repaintMatchesDirectFill_data()
{
    QTest::addColumn<PaintSetup>("setup");
    QTest::newRow("plain") << PaintSetup{};
    QTest::newRow("sub-pixel offset") << PaintSetup{ QTransform::fromTranslate(3.3, 4.7) };
    QTest::newRow("negative offset") << PaintSetup{ QTransform::fromTranslate(-6.6, -2.25) };
    QTest::newRow("scaled") << PaintSetup{ QTransform::fromScale(1.5, 1.25) };
    QTest::newRow("pixel ratio 2") << PaintSetup{ QTransform::fromTranslate(0.5, 0.25), 2.0 };
    QTest::newRow("pixel ratio 1.25") << PaintSetup{ QTransform::fromTranslate(1.1, 0.0), 1.25 };
    // Turning by 30 degrees moves the lower left of the shape to negative x; the shift by 40 keeps
    // it on the image.
    QTest::newRow("rotated") << PaintSetup{ QTransform().translate(40, 0).rotate(30) };
    // Opacity applies to fill and stroke one by one. Where they overlap, alphas of 160 and 190 at
    // half opacity cover about 57% of the ground; flattening both into one image first and then
    // halving it would give about 45%.
    QTest::newRow("half opacity") << PaintSetup{ QTransform(), 1.0, 0.5 };
    QTest::newRow("aliased") << PaintSetup{ QTransform::fromTranslate(0.4, 0.6), 1.0, 1.0, false };
}

void tst_DesignPaintInfo::repaintMatchesDirectFill()
{
    // A repaint must show what filling the current outline and stroke would:
    // after a change of the shape, of the painter, or of the brush that a
    // style puts into the cache.
    QFETCH(PaintSetup, setup);
    RecordingTree tree;
    StyleRect *r = tree.make<StyleRect>(StyleObjectID(), -1, "r");
    // The fractional position puts the edges between pixels, so an image reused at a rounded
    // position would differ along them.
    r->setRect(QRectF(10.3, 8.6, 40, 27));
    r->setRadiusCorners(StyleShapeCorners{ 9, 3, 0, 6 });
    // Being translucent, a fill painted twice or in the wrong order with the stroke changes the
    // result; an opaque one would hide that.
    r->setFill(solid(QColor(200, 30, 30, 160)));
    StyleShapeStroke stroke = visibleStroke(3.5, StyleShapeStroke::Central);
    stroke.setSolidColor(QColor(20, 40, 220, 190));
    r->setStroke(stroke);
    // Both functions fetch the cache anew on each call, so after a change they work on the current
    // paths and brushes.
    const auto cached = [r](QPainter *painter) { appearanceOf(r)->paint(painter, QRegion()); };
    const auto direct = [r](QPainter *painter) { directFill(painter, appearanceOf(r)); };
    const int tolerance = 3;
    const auto check = [&](const char *step) {
        // The first painting may build an image and the second may reuse it. Both must agree
        // exactly, while the comparison with the direct fill allows for rounding.
        const QImage first = paintedImage(setup, cached);
        const QImage again = paintedImage(setup, cached);
        const QImage reference = paintedImage(setup, direct);
        QVERIFY2(largestDifference(first, reference) <= tolerance, step);
        QCOMPARE(again, first);
    };
    check("first");
    PaintSetup moved = setup;
    moved.transform.translate(0.5, 0.5);
    // Painted right after the old position: an image kept for that transform must not be reused
    // half a unit further on.
    QVERIFY(largestDifference(paintedImage(moved, cached), paintedImage(moved, direct)) <= tolerance);
    r->setRect(QRectF(20, 12, 30, 40));
    check("shape changed");
    // Written into the cache, not set on the object. It survives since the cache is complete after
    // the last check, so the next request recomputes nothing; a kept image must still notice the
    // new brush.
    appearanceOf(r)->brush = QBrush(QColor(10, 160, 40));
    check("brush replaced");
    // The colour changes but the stroke area does not: the stroke path is already built, so the
    // pen width of 2 has no effect on the reference.
    appearanceOf(r)->pen = QPen(QColor(240, 200, 0), 2);
    check("pen replaced");
    r->setStroke(StyleShapeStroke());
    check("stroke removed");
    // Guards against comparisons that pass since nothing is painted. Even at half opacity the red
    // fill moves the ground's green from 240 to about 174, a difference of 66.
    QVERIFY(largestDifference(paintedImage(setup, cached), paintedImage(setup, [](QPainter *) { })) > 50);
}

void tst_DesignPaintInfo::workspaceArtboardPaintsNothing()
{
    RecordingTree tree;
    StyleArtboard *board = tree.make<StyleArtboard>(StyleObjectID(), -1, "board");
    board->setFrameSize(QSizeF(30, 30));
    board->setFill(solid(Qt::red));
    // The same frame and fill without the flag do give an outline and a brush, so the empty
    // results below are due to the flag alone.
    QCOMPARE(appearanceOf(board)->outlinePath.boundingRect(), QRectF(0, 0, 30, 30));
    QCOMPARE(appearanceOf(board)->brush.color(), QColor(Qt::red));
    board->setWorkspace(true);
    StyleArtboard *workspace = tree.make<StyleArtboard>(StyleObjectID(), -1, "workspace");
    // Set before the first full request, so this checks what is computed for a workspace from the
    // start, not whether changing the flag invalidates.
    workspace->setWorkspace(true);
    workspace->setFrameSize(QSizeF(30, 30));
    workspace->setFill(solid(Qt::red));
    QVERIFY(appearanceOf(workspace)->outlinePath.isEmpty());
    QCOMPARE(appearanceOf(workspace)->brush.style(), Qt::NoBrush);
}

void tst_DesignPaintInfo::randomOperations()
{
    // Caches kept up to date step by step must equal caches built afresh for
    // a copy of each shape: a missed invalidation shows as a difference.
    const quint32 seed = zarvelTestSeed();
    // The whole sequence follows from this one seed, so the same seed repeats the same steps.
    QRandomGenerator random(seed);
    RecordingTree tree;
    StyleGroup *group = tree.make<StyleGroup>(StyleObjectID(), -1, "group");
    QList<StyleShapeObject *> shapes = { tree.make<StyleRect>(StyleObjectID(group), -1, "rect"),
                                         tree.make<StyleEllipse>(StyleObjectID(group), -1, "ellipse"),
                                         tree.make<StylePolygon>(StyleObjectID(group), -1, "polygon") };
    // Transparent is included so that fills and strokes which are set but cannot be seen are tried
    // too.
    const QList<QColor> colors = { Qt::red, Qt::green, Qt::blue, Qt::transparent };
    for (int step = 0; step < 400; ++step) {
        StyleShapeObject *s = shapes.at(int(random.bounded(shapes.size())));
        const int op = int(random.bounded(6));
        // Names the step and the operation in a failure message, which shows the change after
        // which the caches differed.
        const QByteArray where = QByteArray("step ") + QByteArray::number(step) + " op " + QByteArray::number(op);
        switch (op) {
        case 0:
            // The position runs from 0 to 19 and the size from 1 to 50, so this operation does not
            // produce an empty box.
            s->setContentRect(QRectF(random.bounded(20), random.bounded(20), 1 + random.bounded(50),
                                     1 + random.bounded(50)),
                              NoResizePolicy);
            break;
        case 1: s->setFill(solid(colors.at(int(random.bounded(colors.size()))))); break;
        case 2: {
            // Widths run from 0 to 4, so a stroke without any width occurs as well.
            StyleShapeStroke st = visibleStroke(random.bounded(5));
            st.alignment = StyleShapeStroke::Outline(random.bounded(3));
            st.setSolidColor(colors.at(int(random.bounded(colors.size()))));
            s->setStroke(st);
            break;
        }
        case 3:
            // An ellipse matches neither cast, so for it this step changes nothing and just
            // repeats the comparison.
            if (auto *r = castDerivedTo<StyleRect>(s)) {
                StyleShapeCorners c;
                // Up to 29 on sides that may be as short as 1, so the limiting of the radii is
                // exercised too.
                c.topLeft = random.bounded(30);
                c.bottomRight = random.bounded(30);
                r->setRadiusCorners(c);
            } else if (auto *g = castDerivedTo<StylePolygon>(s)) {
                // The upper bound is exclusive: 2 to 7 corners. Two give an empty outline, so
                // shapes also lose their area and get it back.
                g->setVerticeCount(int(random.bounded(2, 8)));
            }
            break;
        case 4:
            if (auto *g = castDerivedTo<StylePolygon>(s))
                g->setStarRatio(random.bounded(1.0));
            else if (auto *r = castDerivedTo<StyleRect>(s))
                r->setProportional(random.bounded(2) == 1);
            break;
        default:
            // Reading in between makes the caches partly valid.
            StyleObjectPaintInfo::ensureInfo(s, Flags(int(random.bounded(8))));
            break;
        }
        // Looks at all three shapes, not just the changed one. The full requests leave their
        // caches complete, so the next operation has to invalidate whatever it affects.
        for (StyleShapeObject *shape : shapes) {
            StyleObject *copy = tree.cloneObject(shape, nullptr, -1, true, nullptr);
            const StyleAppearancePaintInfo *kept = appearanceOf(shape);
            const StyleAppearancePaintInfo *fresh = appearanceOf(copy);
            // No tolerance is needed: both caches result from the same computation on equal
            // properties.
            QVERIFY2(kept->contentRect == fresh->contentRect, where);
            QVERIFY2(kept->boundingRect == fresh->boundingRect, where);
            QVERIFY2(kept->outlinePath == fresh->outlinePath, where);
            QVERIFY2(kept->strokePath == fresh->strokePath, where);
            QVERIFY2(kept->brush == fresh->brush && kept->pen == fresh->pen, where);
            // Removes the copy before the next one is made; otherwise the tree would grow by three
            // objects per step. The cache in fresh belongs to the copy and must not be used after
            // this.
            tree.deleteObject(copy);
        }
    }
}

// The test class is declared in this source file, so its generated meta-object code has to be
// included here, after the class.
QTEST_MAIN(tst_DesignPaintInfo)
#include "tst_designpaintinfo.moc"
