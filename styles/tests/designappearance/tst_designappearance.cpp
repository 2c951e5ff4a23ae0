// SPDX-License-Identifier: MIT
#include <QtTest/qtest.h>

#include "../designtesttree.h"

#include <stylebasicshapes.h>
#include <styleobjecttheme.h>
#include <stylepathshapes.h>
#include <styleshapeeffects.h>
#include <styleshapeobject.h>

#include <cmath>
#include <functional>
#include <limits>

using namespace kx;
using namespace designtest;

namespace
{

// NaN differs even from itself, so a setter that compares the old value with the new one sees a
// change on every call. Both constants also stand for input that must not spread into a computed
// rectangle.
const double notANumber = std::numeric_limits<double>::quiet_NaN();
const double inf = std::numeric_limits<double>::infinity();

// The result is a bare heap object that the tests hand on through effectsOf(). The default colour,
// black with alpha 40, is also the one a fresh StyleShapeShadow has, so shadow(16, QPointF(0, 4))
// equals the class defaults.
StyleShapeShadow *shadow(double blur, const QPointF &offset, const QColor &color = QColor(0, 0, 0, 40))
{
    auto *s = new StyleShapeShadow;
    s->blurRadius = blur;
    s->offset = offset;
    s->color.setSolidColor(color);
    return s;
}

// Appends in the order given, which counts when two lists are compared. Nothing here deletes the
// effects, so each one is built for a single call and left alone by the caller afterwards.
StyleShapeEffects effectsOf(std::initializer_list<StyleShapeEffect *> list)
{
    StyleShapeEffects effects;
    for (StyleShapeEffect *e : list)
        effects.append(e);
    return effects;
}

// The effect kind the document names but no class draws.
class InsideShadow : public StyleShapeEffect
{
public:
    // Hands only the kind to the base class and adds no data, so two instances have nothing of
    // their own to differ in. When a comparison still calls them unequal, the kind is the reason.
    InsideShadow()
        : StyleShapeEffect(InsideShadow::Type::InsideShadow)
    { }
    // Copying a StyleShapeEffects gives the copy its own effect objects, so a clone has to be a
    // new instance of the same class.
    StyleShapeEffect *clone() const override { return new InsideShadow; }
    // Asks for no room beyond the shape itself.
    QRectF effectRect(const QRectF &rect) const override { return rect; }
};

StyleShapeFill solid(const QColor &c)
{
    StyleShapeFill f;
    f.setSolidColor(c);
    return f;
}

// The solid grey is set next to the link on purpose: after the linked colour is removed from the
// theme, clearResourceLinked() expects the theme's colour, and grey would show that it was not
// taken over.
StyleShapeFill linked(const QUuid &id)
{
    StyleShapeFill f;
    f.setSolidColor(Qt::gray);
    f.setColorLink(id);
    return f;
}

// The width left at 1.0 is the default of a new shape, so such a stroke differs from the default
// one by its colour alone.
StyleShapeStroke strokeWith(const StyleShapeFill &color, double width = 1.0)
{
    StyleShapeStroke s;
    s.color = color;
    s.width = width;
    return s;
}

} // namespace

using Operation = std::function<void(StyleShapeObject *)>;
// Lets addColumn and QFETCH carry a callable, so that each row of setters_data() brings its own
// setter call. The macro has to stand at global scope, after the alias it names.
Q_DECLARE_METATYPE(Operation)

class tst_DesignAppearance : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test finds tests through the private slots. A slot whose name ends in _data is not a test
    // itself: it fills the table, and the slot without the suffix then runs once for each row.
    void effectRect_data();
    void effectRect();
    void effectsOwnTheirCopies();
    void effectsEquality_data();
    void effectsEquality();
    void defaults();
    void setters_data();
    void setters();
    void themeListeners();
    void resourceLinksStrokeFirst();
    void clearResourceLinked_data();
    void clearResourceLinked();
    void assignAppearance();
    void equality();
    void compositionModes_data();
    void compositionModes();
    void listenerDeletedWhileThemeUnlinks();
};

// The expected rectangle comes from growing rect by the blur on all four sides, moving that by the
// offset and uniting the result with rect. A negative or non-finite blur adds nothing, and a
// non-finite offset moves nothing.
void tst_DesignAppearance::effectRect_data()
{
    QTest::addColumn<double>("blur");
    QTest::addColumn<QPointF>("offset");
    QTest::addColumn<QRectF>("rect");
    QTest::addColumn<QRectF>("expected");

    const QRectF r(0, 0, 100, 50);
    // Growing by 16 gives (-16, -16, 132, 82), and moving that down by 4 gives (-16, -12, 132,
    // 82), which already covers the shape.
    QTest::newRow("default shadow") << 16.0 << QPointF(0, 4) << r << QRectF(-16, -12, 132, 82);
    QTest::newRow("negative blur counts as 0") << -5.0 << QPointF(10, 0) << r << QRectF(0, 0, 110, 50);
    // The shadow spans 8 to 112 across and 8 to 62 down, so it leaves the shape's top left corner
    // uncovered. Only the union brings the rectangle back to 0, 0.
    QTest::newRow("offset beyond blur") << 2.0 << QPointF(10, 10) << r << QRectF(0, 0, 112, 62);
    // Across, 10 to 30 grows to 7 to 33 and moves to 2 to 28; the union with the shape ends at 30,
    // hence a width of 28. Down, it becomes 6 to 32, hence a height of 26.
    QTest::newRow("offset up and left") << 3.0 << QPointF(-5, -1) << QRectF(10, 10, 20, 20)
                                        << QRectF(2, 6, 28, 26);
    QTest::newRow("NaN blur widens nothing") << notANumber << QPointF(0, 0) << r << r;
    // The two axes hold different non-finite values, infinity and NaN, and neither may stop the
    // finite blur of 4 from counting: 100 + 2 * 4 gives 108.
    QTest::newRow("endless offset ignored") << 4.0 << QPointF(inf, notANumber) << r << QRectF(-4, -4, 108, 58);
    QTest::newRow("endless blur ignored") << inf << QPointF(2, 2) << r << QRectF(0, 0, 102, 52);
}

void tst_DesignAppearance::effectRect()
{
    QFETCH(double, blur);
    QFETCH(QPointF, offset);
    QFETCH(QRectF, rect);
    QFETCH(QRectF, expected);
    StyleShapeShadow s;
    s.blurRadius = blur;
    s.offset = offset;
    const QRectF got = s.effectRect(rect);
    QCOMPARE(got, expected);
    // Holds for every row whatever the offset: the shape is drawn along with its shadow, so the
    // result may never be smaller than the shape.
    QVERIFY(got.contains(rect));
}

// Checks the defaults of a new shadow first, then the ownership: copying a list clones its
// effects, so the source can be destroyed while the copy is still in use.
void tst_DesignAppearance::effectsOwnTheirCopies()
{
    StyleShapeShadow fresh;
    QCOMPARE(fresh.effectType(), StyleShapeEffect::DropShadow);
    QCOMPARE(fresh.blurRadius, 16.0);
    QCOMPARE(fresh.offset, QPointF(0, 4));
    QCOMPARE(fresh.color.type(), StyleShapeFill::Solid);
    QVERIFY(!fresh.color.isTransparent());
    QCOMPARE(fresh.color.opacity(), 1.0);
    QCOMPARE(fresh.color.solidColor(), QColor(0, 0, 0, 40));
    QCOMPARE(fresh.color.texture().scaleBehavior, StyleTexture::Cover);

    // Made on the heap so that it can be destroyed before a is read again.
    auto *b = new StyleShapeEffects(effectsOf({ shadow(3, QPointF(1, 2)), shadow(7, QPointF(0, 0), Qt::red) }));
    // Starts with one effect of its own, so the count of 2 after the assignment shows that the old
    // content was replaced and not added to, which would give 3.
    StyleShapeEffects a = effectsOf({ shadow(1, QPointF(1, 1)) });
    a = *b;
    QCOMPARE(a.count(), 2);
    for (int i = 0; i < 2; ++i)
        QVERIFY(a.effects().at(i) != b->effects().at(i));
    QVERIFY(a == *b);
    // From here on, a may hold nothing that belonged to b. The casts below rely on both effects
    // being StyleShapeShadow objects.
    delete b;
    // The copies live on (ASan would see a shared effect here).
    QCOMPARE(static_cast<const StyleShapeShadow *>(a.effects().at(1))->blurRadius, 7.0);
    QCOMPARE(static_cast<const StyleShapeShadow *>(a.effects().at(1))->color.solidColor(), QColor(Qt::red));

    // Going through a reference assigns a to itself without a plain a = a, which compilers warn
    // about. An assignment that cleared its own list before cloning the source would end up empty
    // here.
    const StyleShapeEffects &same = a;
    a = same;
    QCOMPARE(a.count(), 2);
    // A null pointer is skipped and not stored, so code that walks effects() does not meet one
    // through append().
    a.append(nullptr);
    QCOMPARE(a.count(), 2);
    a.clear();
    QVERIFY(a.isEmpty());
}

// The columns hold pointers, and effectsEquality() deletes both at the end of its row, so each row
// needs two lists of its own and none may be shared between rows.
void tst_DesignAppearance::effectsEquality_data()
{
    QTest::addColumn<StyleShapeEffects *>("a");
    QTest::addColumn<StyleShapeEffects *>("b");
    QTest::addColumn<bool>("equal");

    auto list = [](std::initializer_list<StyleShapeEffect *> l) { return new StyleShapeEffects(effectsOf(l)); };
    QColor half(0, 0, 0, 40);
    StyleShapeShadow *lighter = shadow(16, QPointF(0, 4));
    // Has to be set before the shadow goes into a list. Its solid colour stays the same as in the
    // other list, so the row fails to match through the separate opacity of the fill alone.
    lighter->color.setOpacity(0.5);

    QTest::newRow("both empty") << list({}) << list({}) << true;
    QTest::newRow("same shadow") << list({ shadow(16, QPointF(0, 4)) }) << list({ shadow(16, QPointF(0, 4)) }) << true;
    // QPointF compares with a tolerance, so a difference of 1e-13 in the offset does not count.
    QTest::newRow("offset within fuzz") << list({ shadow(16, QPointF(0, 4)) })
                                        << list({ shadow(16, QPointF(0, 4.0000000000001)) }) << true;
    // The same 1e-13 is enough to make two blur radii differ, since a double near 16 can hold such
    // a step and the radius has no tolerance.
    QTest::newRow("blur compared exactly") << list({ shadow(16, QPointF(0, 4)) })
                                           << list({ shadow(16.0000000000001, QPointF(0, 4)) }) << false;
    QTest::newRow("colour opacity differs") << list({ shadow(16, QPointF(0, 4)) }) << list({ lighter }) << false;
    QTest::newRow("colour differs") << list({ shadow(16, QPointF(0, 4), half) })
                                    << list({ shadow(16, QPointF(0, 4), Qt::blue) }) << false;
    QTest::newRow("count differs") << list({ shadow(1, QPointF()) })
                                   << list({ shadow(1, QPointF()), shadow(1, QPointF()) }) << false;
    QTest::newRow("order matters") << list({ shadow(1, QPointF()), shadow(2, QPointF()) })
                                   << list({ shadow(2, QPointF()), shadow(1, QPointF()) }) << false;
    // Built alike on both sides, yet unequal. The setter row for inside shadows and the end of
    // equality() rest on this.
    QTest::newRow("inside shadow never equal") << list({ new InsideShadow }) << list({ new InsideShadow }) << false;
}

void tst_DesignAppearance::effectsEquality()
{
    QFETCH(StyleShapeEffects *, a);
    QFETCH(StyleShapeEffects *, b);
    QFETCH(bool, equal);
    // Compared in both directions, because a loop that runs over only one side's effects could
    // miss the count differing the other way round.
    QCOMPARE(*a == *b, equal);
    QCOMPARE(*b == *a, equal);
    QCOMPARE(*a != *b, !equal);
    delete a;
    delete b;
}

// Runs the same checks on all five kinds of shape, since each must start with the same appearance.
void tst_DesignAppearance::defaults()
{
    RecordingTree tree;
    const QList<StyleShapeObject *> shapes
        = { tree.make<StyleRect>(StyleObjectID(), -1, "r"), tree.make<StyleLine>(StyleObjectID(), -1, "l"),
            tree.make<StyleEllipse>(StyleObjectID(), -1, "e"), tree.make<StylePolygon>(StyleObjectID(), -1, "p"),
            tree.make<StylePath>(StyleObjectID(), -1, "a") };
    for (StyleShapeObject *s : shapes) {
        QCOMPARE(s->composition(), IStyleShapeAppearance::CompositionDefault);
        QCOMPARE(s->opacity(), 1.0);
        QCOMPARE(s->getFill().type(), StyleShapeFill::None);
        QVERIFY(s->getFill().isTransparent());
        const StyleShapeStroke &st = s->getStroke();
        QCOMPARE(st.width, 1.0);
        QCOMPARE(st.miterLimit, 1.0);
        QCOMPARE(st.cap, StyleShapeStroke::SquareCap);
        QCOMPARE(st.join, StyleShapeStroke::MiterJoin);
        QCOMPARE(st.style, StyleShapeStroke::Solid);
        QCOMPARE(st.alignment, StyleShapeStroke::Central);
        QVERIFY(st.color == StyleShapeFill());
        QVERIFY(s->effects().isEmpty());
        QVERIFY(!s->hasResourceLinked());
        // castDerivedTo must reach the very same interface object as the compiler's own
        // conversion.
        QCOMPARE(castDerivedTo<IStyleShapeAppearance>(s), static_cast<IStyleShapeAppearance *>(s));
    }
    auto *rounded = castDerivedTo<IStyleRoundedShape>(shapes.first());
    QVERIFY(rounded != nullptr);
    QVERIFY(rounded->radiusCorners() == StyleShapeCorners());
    QCOMPARE(rounded->borderStrokeWeights(), QMarginsF(0, 0, 0, 0));
    // Starts at 1 because the rectangle, the only one of the five with corners, stands first in
    // the list.
    for (int i = 1; i < shapes.size(); ++i)
        QVERIFY(castDerivedTo<IStyleRoundedShape>(shapes.at(i)) == nullptr);
}

// Each row names a setter call, the property bit it must report and whether repeating the same
// call reports again. It does so only where the value does not equal itself, as with NaN or an
// inside shadow.
void tst_DesignAppearance::setters_data()
{
    QTest::addColumn<Operation>("operation");
    QTest::addColumn<StyleObjectProperty>("bit");
    QTest::addColumn<bool>("againReports");

    // The cast holds because setters() makes a StyleRect for every row; corners and border weights
    // are not part of StyleShapeObject.
    auto rounded = [](StyleShapeObject *s) { return static_cast<StyleRect *>(s); };
    QTest::newRow("composition") << Operation([](StyleShapeObject *s) {
        s->setComposition(IStyleShapeAppearance::CompositionMultiply);
    }) << StyleObjectProperty(CompositionProperty) << false;
    QTest::newRow("opacity") << Operation([](StyleShapeObject *s) { s->setOpacity(0.5); })
                             << StyleObjectProperty(OpacityProperty) << false;
    // The NaN is stored as it is. On the second call old and new are both NaN, compare as
    // different, and the change is reported once more.
    QTest::newRow("opacity NaN") << Operation([](StyleShapeObject *s) { s->setOpacity(notANumber); })
                                 << StyleObjectProperty(OpacityProperty) << true;
    QTest::newRow("opacity kept unclamped") << Operation([](StyleShapeObject *s) {
        s->setOpacity(-3.0);
        QCOMPARE(s->opacity(), -3.0);
    }) << StyleObjectProperty(OpacityProperty) << false;
    QTest::newRow("fill") << Operation([](StyleShapeObject *s) { s->setFill(solid(Qt::red)); })
                          << StyleObjectProperty(FillProperty) << false;
    QTest::newRow("stroke") << Operation([](StyleShapeObject *s) { s->setStroke(strokeWith(solid(Qt::red), 3)); })
                            << StyleObjectProperty(StrokeProperty) << false;
    QTest::newRow("equal shadows") << Operation([](StyleShapeObject *s) {
        s->setEffects(effectsOf({ shadow(4, QPointF(1, 1)) }));
    }) << StyleObjectProperty(EffectsProperty) << false;
    // The lambda builds a new list on each call, and lists with an inside shadow never compare
    // equal, so the setter cannot tell that nothing changed.
    QTest::newRow("inside shadow reports every time") << Operation([](StyleShapeObject *s) {
        s->setEffects(effectsOf({ new InsideShadow }));
    }) << StyleObjectProperty(EffectsProperty) << true;
    QTest::newRow("radii") << Operation([rounded](StyleShapeObject *s) {
        rounded(s)->setRadiusCorners(StyleShapeCorners{ 1, 2, 3, 4 });
    }) << StyleObjectProperty(RadiusCornersProperty) << false;
    QTest::newRow("radius NaN") << Operation([rounded](StyleShapeObject *s) {
        rounded(s)->setRadiusCorners(StyleShapeCorners{ notANumber, 0, 0, 0 });
    }) << StyleObjectProperty(RadiusCornersProperty) << true;
    QTest::newRow("weights") << Operation([rounded](StyleShapeObject *s) {
        rounded(s)->setBorderStrokeWeights(QMarginsF(0, 1, 0, 1));
    }) << StyleObjectProperty(BorderStrokeWeightsProperty) << false;
}

// Runs the row's operation twice on a fresh rectangle and reads the log after each run, so the log
// must be cleared in between or the first report would count for the second.
void tst_DesignAppearance::setters()
{
    QFETCH(Operation, operation);
    QFETCH(StyleObjectProperty, bit);
    QFETCH(bool, againReports);
    RecordingTree tree;
    StyleRect *s = tree.make<StyleRect>(StyleObjectID(), -1, "s");
    operation(s);
    QCOMPARE(changes(tree.log), pair("s", bit));
    tree.log.clear();
    operation(s);
    QCOMPARE(changes(tree.log), againReports ? pair("s", bit) : QStringList());

    // Nearly equal weights are equal, zero included.
    tree.log.clear();
    s->setBorderStrokeWeights(QMarginsF(1, 1, 1, 1));
    tree.log.clear();
    s->setBorderStrokeWeights(QMarginsF(1, 1, 1, 1.0000000000001));
    QCOMPARE(s->borderStrokeWeights(), QMarginsF(1, 1, 1, 1));
    s->setBorderStrokeWeights(QMarginsF(0, 0, 0, 0));
    // Cleared again so that only the step from 0 to 1e-13 is judged. A tolerance relative to the
    // values never makes 0 equal to 1e-13, so the setter needs an absolute one near zero.
    tree.log.clear();
    s->setBorderStrokeWeights(QMarginsF(0, 0, 0, 1e-13));
    QVERIFY(tree.log.isEmpty());
}

// Follows one ellipse through gaining, keeping and losing links. It listens to the theme as long
// as its fill or its stroke links a colour, so replacing one of them must look at the other before
// it stops listening.
void tst_DesignAppearance::themeListeners()
{
    RecordingTree tree;
    tree.clear();
    StyleObjectTheme *theme = tree.getTheme();
    const QUuid a = QUuid::createUuid();
    theme->addColor("A", a, solid(Qt::green), -1);
    StyleEllipse *e = tree.make<StyleEllipse>(StyleObjectID(), -1, "e");

    e->setFill(linked(a));
    QVERIFY(theme->hasListener(e));
    e->setStroke(strokeWith(linked(a)));
    e->setFill(solid(Qt::red));
    QVERIFY(theme->hasListener(e)); // the stroke still links
    // Takes away the last link, and with it the listening.
    e->setStroke(strokeWith(solid(Qt::blue)));
    QVERIFY(!theme->hasListener(e));

    // Effects with links do not make a listener.
    StyleShapeShadow *s = shadow(2, QPointF());
    s->color = linked(a);
    e->setEffects(effectsOf({ s }));
    QVERIFY(!theme->hasListener(e));

    // assign copies the link, and with it the listening.
    StyleEllipse *source = tree.make<StyleEllipse>(StyleObjectID(), -1, "src");
    source->setFill(linked(a));
    e->assign(source, FillProperty);
    QVERIFY(theme->hasListener(e));
    // Copies the opacity only, so the linked fill taken over before stays in place and e must go
    // on listening.
    e->assign(source, OpacityProperty);
    QVERIFY(theme->hasListener(e));

    // Deleting a shape has to take it off the theme's listeners, or the theme would later call an
    // object that is gone. The other listener of the same colour is not affected.
    tree.deleteObject(e);
    QVERIFY(!theme->hasListener(e));
    QVERIFY(theme->hasListener(source));
}

void tst_DesignAppearance::resourceLinksStrokeFirst()
{
    RecordingTree tree;
    const QUuid a = QUuid::createUuid();
    const QUuid b = QUuid::createUuid();
    StyleRect *r = tree.make<StyleRect>(StyleObjectID(), -1, "r");
    r->setFill(linked(a));
    r->setStroke(strokeWith(linked(b)));
    // The order is fixed, stroke before fill, although the fill was set first. The ids are fresh
    // and were added to no theme, so a link counts without a colour behind it.
    QCOMPARE(r->resourceLinks(), QList<QUuid>({ b, a }));
    QVERIFY(r->hasResourceLinked());
}

void tst_DesignAppearance::clearResourceLinked_data()
{
    QTest::addColumn<bool>("fillLinked");
    QTest::addColumn<bool>("strokeLinked");
    QTest::addColumn<StyleObjectProperty>("reported");
    QTest::newRow("fill only") << true << false << StyleObjectProperty(FillProperty);
    QTest::newRow("stroke only") << false << true << StyleObjectProperty(StrokeProperty);
    QTest::newRow("both, one report") << true << true << StyleObjectProperty(FillProperty | StrokeProperty);
    QTest::newRow("neither") << false << false << StyleObjectProperty(NoProperty);
}

// Links the rectangle to a theme colour as the row says, removes that colour and checks the
// report, the links and the colour left behind.
void tst_DesignAppearance::clearResourceLinked()
{
    QFETCH(bool, fillLinked);
    QFETCH(bool, strokeLinked);
    QFETCH(StyleObjectProperty, reported);
    RecordingTree tree;
    tree.clear();
    const QUuid a = QUuid::createUuid();
    const QUuid other = QUuid::createUuid();
    tree.getTheme()->addColor("A", a, solid(QColor(10, 200, 30)), -1);
    StyleRect *r = tree.make<StyleRect>(StyleObjectID(), -1, "r");
    // Without a link to the colour being removed, the fill links another id. So the rows with
    // fillLinked false check that an unrelated link survives the removal.
    r->setFill(fillLinked ? linked(a) : linked(other));
    r->setStroke(strokeWith(strokeLinked ? linked(a) : solid(Qt::black)));
    tree.log.clear();

    // The colour is looked up by its id because removeColor() takes an index.
    tree.getTheme()->removeColor(tree.getTheme()->getColorIndex(a));
    if (reported == NoProperty)
        QCOMPARE(changes(tree.log), QStringList());
    else
        QCOMPARE(changes(tree.log), pair("r", reported));
    QVERIFY(!r->getFill().isLinkedTo(a));
    QVERIFY(!r->getStroke().isLinkedTo(a));
    // The removed colour lives on in what linked it.
    if (fillLinked)
        QCOMPARE(r->getFill().solidColor(), QColor(10, 200, 30));
    if (strokeLinked)
        QCOMPARE(r->getStroke().color.solidColor(), QColor(10, 200, 30));
    // With fillLinked true, nothing links any more once the colour is gone. With it false, the
    // fill still links the other id, so the rectangle must stay a listener.
    QCOMPARE(tree.getTheme()->hasListener(r), !fillLinked);
}

// Gives a source values that all differ from the defaults, so each one found in the target must
// have come through assign().
void tst_DesignAppearance::assignAppearance()
{
    RecordingTree tree;
    StyleRect *src = tree.make<StyleRect>(StyleObjectID(), -1, "src");
    src->setComposition(IStyleShapeAppearance::CompositionScreen);
    src->setOpacity(0.25);
    src->setFill(solid(Qt::red));
    src->setStroke(strokeWith(solid(Qt::blue), 4));
    src->setEffects(effectsOf({ shadow(5, QPointF(2, 3)) }));
    src->setRadiusCorners(StyleShapeCorners{ 1, 2, 3, 4 });
    src->setBorderStrokeWeights(QMarginsF(1, 0, 1, 0));

    StyleRect *nothing = tree.make<StyleRect>(StyleObjectID(), -1, "src");
    nothing->assign(src, NoProperty);
    QCOMPARE(nothing->opacity(), 1.0);
    QVERIFY(nothing->effects().isEmpty());
    QVERIFY(nothing->radiusCorners() == StyleShapeCorners());

    StyleRect *target = tree.make<StyleRect>(StyleObjectID(), -1, "t");
    tree.log.clear();
    target->assign(src, AllProperties);
    // assign() takes the appearance over without reporting a property change, unlike the setters.
    QCOMPARE(changes(tree.log), QStringList());
    QCOMPARE(target->composition(), IStyleShapeAppearance::CompositionScreen);
    QCOMPARE(target->opacity(), 0.25);
    QVERIFY(target->getFill() == src->getFill());
    QVERIFY(target->getStroke() == src->getStroke());
    QVERIFY(target->radiusCorners() == src->radiusCorners());
    QCOMPARE(target->borderStrokeWeights(), QMarginsF(1, 0, 1, 0));
    QCOMPARE(target->effects().count(), 1);
    // The effect must be a clone. The value read after src is deleted depends on it.
    QVERIFY(target->effects().effects().first() != src->effects().effects().first());
    tree.deleteObject(src);
    QCOMPARE(static_cast<const StyleShapeShadow *>(target->effects().effects().first())->blurRadius, 5.0);

    // Another kind of shape gives nothing of its appearance.
    StyleEllipse *ellipse = tree.make<StyleEllipse>(StyleObjectID(), -1, "e");
    // The target's opacity is 0.25 by now, so 1.0 in the ellipse shows that nothing was copied
    // even though both kinds have an opacity.
    ellipse->assign(target, AllProperties);
    QCOMPARE(ellipse->opacity(), 1.0);
}

void tst_DesignAppearance::equality()
{
    RecordingTree tree;
    StyleRect *a = tree.make<StyleRect>(StyleObjectID(), -1, "x");
    StyleRect *b = tree.make<StyleRect>(StyleObjectID(), -1, "x");
    QVERIFY(a->isEqual(b));
    // Each entry must set something other than the default, or the pair would stay equal after the
    // first half of its round. Inside this function the name hides the changes() helper.
    const QList<std::function<void(StyleRect *)>> changes = {
        [](StyleRect *s) { s->setComposition(IStyleShapeAppearance::CompositionPlus); },
        [](StyleRect *s) { s->setOpacity(0.9); },
        [](StyleRect *s) { s->setFill(solid(Qt::cyan)); },
        [](StyleRect *s) { s->setStroke(strokeWith(solid(Qt::cyan))); },
        [](StyleRect *s) { s->setEffects(effectsOf({ shadow(1, QPointF()) })); },
        [](StyleRect *s) { s->setRadiusCorners(StyleShapeCorners{ 0, 0, 0, 1 }); },
        [](StyleRect *s) { s->setBorderStrokeWeights(QMarginsF(0, 0, 2, 0)); },
    };
    // The changes add up. Applying the same one to b makes the pair equal again, so each round
    // starts from equal shapes and tests a single property, in both directions.
    for (const auto &change : changes) {
        change(a);
        QVERIFY(!a->isEqual(b));
        QVERIFY(!b->isEqual(a));
        change(b);
        QVERIFY(a->isEqual(b));
    }
    b->setEffects(effectsOf({ new InsideShadow }));
    a->setEffects(effectsOf({ new InsideShadow }));
    QVERIFY(!a->isEqual(b));
}

// A mode of -1 means that the function must return false. Only 0 does so here; 18 and -1 still
// return true and give SourceOver, and 14 and 17 give Plus just as 2 does.
void tst_DesignAppearance::compositionModes_data()
{
    QTest::addColumn<int>("composition");
    QTest::addColumn<int>("mode");
    QTest::newRow("0 keeps") << 0 << -1;
    QTest::newRow("1") << 1 << int(QPainter::CompositionMode_SourceOver);
    QTest::newRow("2") << 2 << int(QPainter::CompositionMode_Plus);
    QTest::newRow("3") << 3 << int(QPainter::CompositionMode_Multiply);
    QTest::newRow("4") << 4 << int(QPainter::CompositionMode_Screen);
    QTest::newRow("5") << 5 << int(QPainter::CompositionMode_Overlay);
    QTest::newRow("6") << 6 << int(QPainter::CompositionMode_Darken);
    QTest::newRow("7") << 7 << int(QPainter::CompositionMode_Lighten);
    QTest::newRow("8") << 8 << int(QPainter::CompositionMode_ColorDodge);
    QTest::newRow("9") << 9 << int(QPainter::CompositionMode_ColorBurn);
    QTest::newRow("10") << 10 << int(QPainter::CompositionMode_HardLight);
    QTest::newRow("11") << 11 << int(QPainter::CompositionMode_SoftLight);
    QTest::newRow("12") << 12 << int(QPainter::CompositionMode_Difference);
    QTest::newRow("13") << 13 << int(QPainter::CompositionMode_Exclusion);
    QTest::newRow("14") << 14 << int(QPainter::CompositionMode_Plus);
    QTest::newRow("17") << 17 << int(QPainter::CompositionMode_Plus);
    QTest::newRow("18") << 18 << int(QPainter::CompositionMode_SourceOver);
    QTest::newRow("-1") << -1 << int(QPainter::CompositionMode_SourceOver);
}

void tst_DesignAppearance::compositionModes()
{
    QFETCH(int, composition);
    QFETCH(int, mode);
    // Starts with a mode that no row expects, so a call that returns true without writing its
    // result fails the comparison.
    QPainter::CompositionMode got = QPainter::CompositionMode_Xor;
    const bool changes = StyleShapeObject::compositionModeQt(IStyleShapeAppearance::Composition(composition), &got);
    QCOMPARE(changes, mode >= 0);
    if (changes)
        QCOMPARE(int(got), mode);
}

namespace
{
// Deletes a chosen object when any other one reports a change.
class DeletingTree : public RecordingTree
{
public:
    void objectChanged(StyleObject *o, StyleObjectProperty p) override
    {
        // Recorded first, so the log shows the change that set off the deletion ahead of whatever
        // the deletion adds.
        RecordingTree::objectChanged(o, p);
        if (o != victim && victim != nullptr) {
            StyleObject *v = victim;
            // Cleared before deleting, because the deletion may report changes of its own and come
            // back into this method, which would then delete the same object twice.
            victim = nullptr;
            deleteObject(v);
        }
    }
    StyleObject *victim = nullptr;
};
} // namespace

void tst_DesignAppearance::listenerDeletedWhileThemeUnlinks()
{
    // The first listener to report deletes another; whatever the order of
    // the listeners, one of the three rounds deletes one not yet visited,
    // which must not be touched after it is gone.
    for (int first = 0; first < 3; ++first) {
        DeletingTree tree;
        tree.clear();
        const QUuid a = QUuid::createUuid();
        tree.getTheme()->addColor("A", a, solid(Qt::red), -1);
        QList<StyleRect *> shapes;
        for (int i = 0; i < 3; ++i) {
            StyleRect *r = tree.make<StyleRect>(StyleObjectID(), -1, QString::number(i));
            r->setFill(linked(a));
            r->setStroke(strokeWith(linked(a)));
            shapes.append(r);
        }
        // Chosen only after all shapes are set up, since the setters above report changes too and
        // would set off the deletion early. The rounds pick shapes 1, 2 and 0 in turn.
        tree.victim = shapes.at((first + 1) % 3);
        tree.log.clear();
        // The only colour in the theme, so it has index 0. Each shape links it with both fill and
        // stroke.
        tree.getTheme()->removeColor(0);
        QCOMPARE(tree.getTheme()->colorCount(), 0);
        int listening = 0;
        for (int i = 0; i < 3; ++i) {
            // Leaves out the deleted shape, whose pointer is still in the list but must not be
            // followed.
            if (i != (first + 1) % 3) {
                QVERIFY(!shapes.at(i)->hasResourceLinked());
                listening += tree.getTheme()->hasListener(shapes.at(i)) ? 1 : 0;
            }
        }
        QCOMPARE(listening, 0);
    }
}

QTEST_GUILESS_MAIN(tst_DesignAppearance)
#include "tst_designappearance.moc"
