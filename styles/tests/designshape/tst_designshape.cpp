// SPDX-License-Identifier: MIT
#include <QtTest/qtest.h>

#include "../designtesttree.h"

#include <styleobjectpaintinfo.h>
#include <styleshape.h>
#include <styleshapeeffects.h>
#include <styleshapefill.h>

#include <cmath>
#include <limits>

using namespace kx;
using namespace designtest;

namespace
{

// A drawn shape that keeps the content rectangle it is given.
class TestShape : public StyleShape
{
public:
    // The type is fixed because ShapeTree::createObject makes a TestShape for exactly this type.
    // With another one a clone would not come out as a TestShape.
    explicit TestShape(StyleObjectTree *tree)
        : StyleShape(tree, StyleObjectID::LineType)
    { }

    // The base class runs while the old rectangle is still stored, so a content rectangle
    // calculated during that call is the one from before the change.
    // canonicalFromFirstContentChange expects the old size to be recorded.
    void updateContentRect(const QRectF &rect, ContentResizePolicy policy) override
    {
        StyleShape::updateContentRect(rect, policy);
        stored = rect;
    }
    // The bounds reach one unit beyond the content on each side, as if a line were painted around
    // it: content (0, 0, 10, 10) gives bounds (-1, -1, 12, 12). That lets contentFromList tell the
    // two rectangles apart.
    QRectF calcContentRect(QRectF &bounding) const override
    {
        bounding = stored.adjusted(-1, -1, 1, 1);
        return stored;
    }

    // Composition and opacity are constants, and their setters do nothing. Fill, stroke and
    // effects are stored without a notification, so these overrides never add lines to the log.
    Composition composition() const override { return CompositionDefault; }
    void setComposition(Composition) override { }
    double opacity() const override { return 1.0; }
    void setOpacity(double) override { }
    const StyleShapeFill &getFill() const override { return m_fill; }
    void setFill(const StyleShapeFill &fill) override { m_fill = fill; }
    const StyleShapeStroke &getStroke() const override { return m_stroke; }
    void setStroke(const StyleShapeStroke &stroke) override { m_stroke = stroke; }
    const StyleShapeEffects &effects() const override { return m_effects; }
    void setEffects(const StyleShapeEffects &effects) override { m_effects = effects; }

    // Public so that a test can set the content directly, without going through a change that
    // would be logged or passed to a layout.
    QRectF stored;

private:
    StyleShapeFill m_fill;
    StyleShapeStroke m_stroke;
    StyleShapeEffects m_effects;
};

// A tree whose factory makes test shapes for the line type, so that clones
// can be made.
class ShapeTree : public RecordingTree
{
public:
    // Only the line type is handled here, and the ids are not used for it. Everything else goes to
    // the recording tree unchanged. Cloning a TestShape depends on this branch.
    StyleObject *createObject(const QUuid &uuid, const QUuid &classUuid, StyleObjectID::Type type, StyleObjectID parent,
                              int index) override
    {
        if (type == StyleObjectID::LineType)
            return adopt(new TestShape(this), parent, index);
        return RecordingTree::createObject(uuid, classUuid, type, parent, index);
    }

    // Makes a named shape and stores its content directly. Going through setContentRect would make
    // a shape without a parent record a canonical size and reset its margins.
    TestShape *shape(StyleObjectID parent, const QString &name, const QRectF &content = QRectF())
    {
        auto *s = make<TestShape>(parent, -1, name);
        s->stored = content;
        return s;
    }
};

// Counts the notifications by their first half, the "changing" lines. A caller that needs to know
// that each was finished has to check the "changed" lines as well, as setters does through the
// size of the log.
int pairs(const QStringList &log)
{
    int n = 0;
    for (const QString &line : log)
        n += line.startsWith("changing ") ? 1 : 0;
    return n;
}

// Drops what the layout adds by itself, so that the order of the shape's own notifications can be
// compared. The remaining lines keep their order.
QStringList withoutLayout(const QStringList &log)
{
    QStringList result;
    for (const QString &line : log) {
        // The layout's own measurement records canonical sizes.
        if (!line.startsWith("layout ") && !line.endsWith(designtest::bits(kx::CanonicalSizeProperty)))
            result.append(line);
    }
    return result;
}

// Not equal even to itself, so a setter that compares old and new values sees a change every time.
const double notANumber = std::numeric_limits<double>::quiet_NaN();

} // namespace

class tst_DesignShape : public QObject
{
    Q_OBJECT

private slots:
    void defaults();
    void setters_data();
    void setters();
    void clampedSizes();
    void layoutRoutes_data();
    void layoutRoutes();
    void constraintAlignDirtiesParentLayout();
    void geometry();
    void centerOffset_data();
    void centerOffset();
    void canonicalFromFirstContentChange();
    void canonicalAndBestSize();
    void transforms();
    void contentFromList();
    void shapeRect();
    void assignSubsets_data();
    void assignSubsets();
    void cloneKeepsCentreRatios();
    void isEqual();
};

// A new shape without a parent or a layout. The ratios of 0.5 put the rotation centre in the
// middle of the content, and a canonical size of -1 in both directions means that none is set.
void tst_DesignShape::defaults()
{
    ShapeTree tree;
    TestShape *s = tree.shape(StyleObjectID(), "s");
    QVERIFY(s->isVisible());
    QCOMPARE(s->rotation(), 0.0);
    QCOMPARE(s->centerRatioX(), 0.5);
    QCOMPARE(s->centerRatioY(), 0.5);
    QCOMPARE(s->translate(), QPointF(0, 0));
    // These defaults are also the ends of the allowed range: the setters do not go below 0.001 or
    // above 1000000.
    QCOMPARE(s->minimumSize(), QSizeF(0.001, 0.001));
    QCOMPARE(s->maximumSize(), QSizeF(1000000, 1000000));
    QVERIFY(s->margins() == StyleShapeMargins());
    QVERIFY(s->constraint() == StyleShapeConstraint());
    QVERIFY(!s->hasCanonical());
    QCOMPARE(s->canonicalSize().width, -1.0);
    QCOMPARE(s->canonicalSize().height, -1.0);
    QCOMPARE(s->scaleAlgorithmX(), IStyleShape::Space);
    QVERIFY(!s->hasHeightForWidth());
    // The hint returns the offered size as it is, in line with the shape having no height that
    // depends on its width.
    QCOMPARE(s->contentSizeHint(QSizeF(3, 4)), QSizeF(3, 4));
    // Without a layout the effective limits are the shape's own.
    QCOMPARE(s->minimumSizeEffective(), QSizeF(0.001, 0.001));
    QCOMPARE(s->maximumSizeEffective(), QSizeF(1000000, 1000000));
    QCOMPARE(s->sizeFromContents(QSizeF(5, 5), nullptr), QRectF(0, 0, 0, 0));
}

// Each entry has its row in setters_data and its branch in setters, and all three have to be
// extended together. The value travels through the table as an int.
enum SetterCase
{
    Rotation30Twice,
    RotationNaNTwice,
    CenterRatioX,
    CenterRatioY,
    TranslateFuzzySame,
    Translate,
    Margins,
    MarginsSame,
    ConstraintTop,
    ConstraintAlign,
    ScaleX,
    ScaleY,
    MinimumSize0And5Twice,
    MaximumSize,
    CanonicalTopMargin,
    CanonicalWidth,
    CanonicalSame,
    Invisible
};

// The bits are the properties named in the log, notifications is the number of changing and
// changed pairs, and dirty tells whether the cached paint information is thrown away.
void tst_DesignShape::setters_data()
{
    QTest::addColumn<int>("which");
    QTest::addColumn<quint64>("bits");
    QTest::addColumn<int>("notifications");
    QTest::addColumn<bool>("dirty");

    QTest::newRow("rotation 30 twice") << int(Rotation30Twice) << quint64(0x10) << 1 << true;
    // NaN differs from itself, so the second call notifies again, while setting 30 twice notifies
    // once.
    QTest::newRow("rotation NaN twice") << int(RotationNaNTwice) << quint64(0x10) << 2 << true;
    QTest::newRow("centre ratio x") << int(CenterRatioX) << quint64(0x20) << 1 << true;
    QTest::newRow("centre ratio y") << int(CenterRatioY) << quint64(0x40) << 1 << true;
    // A shift of 1e-13 is equal to zero within the fuzzy comparison, so nothing is reported and
    // the cache stays valid.
    QTest::newRow("translate within fuzz") << int(TranslateFuzzySame) << quint64(0) << 0 << false;
    QTest::newRow("translate") << int(Translate) << quint64(0x80) << 1 << true;
    QTest::newRow("margins") << int(Margins) << quint64(0x100) << 1 << true;
    QTest::newRow("margins same") << int(MarginsSame) << quint64(0) << 0 << false;
    // A constraint is compared part by part and reports only the parts that changed. The top
    // anchor alone gives 0x4000; alignment and vertical spacing together give 0x10200 in a single
    // notification.
    QTest::newRow("constraint top only") << int(ConstraintTop) << quint64(0x4000) << 1 << true;
    QTest::newRow("constraint align and spacing") << int(ConstraintAlign) << quint64(0x200 | 0x10000) << 1 << true;
    // The scale algorithms are reported but leave the cached paint information valid, and so do
    // the two canonical size rows below.
    QTest::newRow("scale algorithm x") << int(ScaleX) << quint64(0x100000) << 1 << false;
    QTest::newRow("scale algorithm y") << int(ScaleY) << quint64(0x200000) << 1 << false;
    // Two notifications, although the second call leaves the stored size at (0.001, 5): asking for
    // a width of 0 again still counts as a change.
    QTest::newRow("minimum (0, 5) twice") << int(MinimumSize0And5Twice) << quint64(0x1000000) << 2 << true;
    QTest::newRow("maximum") << int(MaximumSize) << quint64(0x2000000) << 1 << true;
    // The margins and the extent of a canonical size have separate bits, so a changed top margin
    // gives 0x40000 and a changed width 0x80000.
    QTest::newRow("canonical top margin") << int(CanonicalTopMargin) << quint64(0x40000) << 1 << false;
    QTest::newRow("canonical width") << int(CanonicalWidth) << quint64(0x80000) << 1 << false;
    QTest::newRow("canonical same") << int(CanonicalSame) << quint64(0) << 0 << false;
    QTest::newRow("invisible") << int(Invisible) << quint64(0x2) << 1 << true;
}

// Brings a shape to a known state, applies one case and then checks the log, the cache and the
// pending properties in the same way for all cases. Most cases set the same value twice, to show
// that a repeat is not reported.
void tst_DesignShape::setters()
{
    QFETCH(int, which);
    QFETCH(quint64, bits);
    QFETCH(int, notifications);
    QFETCH(bool, dirty);

    ShapeTree tree;
    TestShape *s = tree.shape(StyleObjectID(), "s", QRectF(0, 0, 10, 10));
    StyleLayoutSize canonical;
    canonical.width = 10;
    canonical.height = 10;
    // A size of 10 by 10 is set beforehand, so the canonical cases can change exactly one part of
    // it, or nothing.
    s->setCanonicalSize(canonical);
    // Asking for the content rectangle fills the cached paint information. Without it validFlags
    // could be 0 from the start, and the dirty check at the end would not prove anything.
    s->contentRect();
    QVERIFY(s->paintInfo()->validFlags != 0);
    // Setting the canonical size was logged too. The counts below are to cover only the case
    // itself.
    tree.log.clear();

    switch (SetterCase(which)) {
    case Rotation30Twice:
        s->setRotation(30);
        s->setRotation(30);
        QCOMPARE(s->rotation(), 30.0);
        break;
    case RotationNaNTwice:
        s->setRotation(notANumber);
        s->setRotation(notANumber);
        break;
    case CenterRatioX:
        s->setCenterRatioX(0.25);
        s->setCenterRatioX(0.25);
        break;
    case CenterRatioY: s->setCenterRatioY(1.0); break;
    case TranslateFuzzySame: s->setTranslate(QPointF(1e-13, 0)); break;
    case Translate:
        s->setTranslate(QPointF(3, 4));
        QCOMPARE(s->translate(), QPointF(3, 4));
        break;
    case Margins:
        s->setMargins({ 1, 2, 3, 4 });
        s->setMargins({ 1, 2, 3, 4 });
        break;
    case MarginsSame: s->setMargins({}); break;
    case ConstraintTop: {
        StyleShapeConstraint c;
        c.setTop(true);
        s->setConstraint(c);
        s->setConstraint(c);
        QVERIFY(s->constraint().getTop());
        break;
    }
    case ConstraintAlign: {
        StyleShapeConstraint c;
        c.setAlign(StyleShapeConstraint::AlignLeft);
        c.setVerticalSpacing(2);
        s->setConstraint(c);
        break;
    }
    case ScaleX:
        s->setScaleAlgorithmX(IStyleShape::Centered);
        s->setScaleAlgorithmX(IStyleShape::Centered);
        break;
    case ScaleY: s->setScaleAlgorithmY(IStyleShape::Centered); break;
    case MinimumSize0And5Twice:
        s->setMinimumSize(QSizeF(0, 5));
        QCOMPARE(s->minimumSize(), QSizeF(0.001, 5));
        // Fills the cache again between the two calls, so the dirty check at the end shows that
        // the second call discarded it too.
        s->contentRect();
        s->setMinimumSize(QSizeF(0, 5));
        break;
    case MaximumSize:
        // Each direction is limited by itself: 2000000 is cut to 1000000 while 7 stays.
        s->setMaximumSize(QSizeF(2000000, 7));
        QCOMPARE(s->maximumSize(), QSizeF(1000000, 7));
        break;
    case CanonicalTopMargin:
        canonical.top = 3;
        s->setCanonicalSize(canonical);
        break;
    case CanonicalWidth:
        canonical.width = 11;
        s->setCanonicalSize(canonical);
        break;
    case CanonicalSame: s->setCanonicalSize(canonical); break;
    case Invisible:
        s->setVisible(false);
        s->setVisible(false);
        QVERIFY(!s->isVisible());
        break;
    }

    QCOMPARE(pairs(tree.log), notifications);
    // Exactly two lines for each notification: nothing else may be logged, and no first half may
    // lack its second.
    QCOMPARE(tree.log.size(), notifications * 2);
    if (notifications > 0) {
        QCOMPARE(tree.log.first(), "changing s " + designtest::bits(bits));
        QCOMPARE(tree.log.at(1), "changed s " + designtest::bits(bits));
    }
    QCOMPARE(s->paintInfo()->validFlags == 0, dirty);
    // Nothing may still be marked as changing once the setter has returned.
    QCOMPARE(s->changingProperties(), StyleObjectProperty(0));
}

// Negative values and values under the limit both end at 0.001, and both oversized values at
// 1000000.
void tst_DesignShape::clampedSizes()
{
    ShapeTree tree;
    TestShape *s = tree.shape(StyleObjectID(), "s");
    s->setMinimumSize(QSizeF(-4, 0.0005));
    QCOMPARE(s->minimumSize(), QSizeF(0.001, 0.001));
    s->setMaximumSize(QSizeF(3e9, 1e7));
    QCOMPARE(s->maximumSize(), QSizeF(1000000, 1000000));
}

// The number selects the change in applyRouted, the offer is the line the layout writes when it is
// asked to make the change, and the bits are those the shape then reports.
void tst_DesignShape::layoutRoutes_data()
{
    QTest::addColumn<int>("which");
    QTest::addColumn<QString>("offer");
    QTest::addColumn<quint64>("bits");
    QTest::newRow("visible") << 0 << "layout visible" << quint64(0x2);
    QTest::newRow("translate") << 1 << "layout translate" << quint64(0x80);
    QTest::newRow("margins") << 2 << "layout margins" << quint64(0x100);
    QTest::newRow("constraint") << 3 << "layout constraint" << quint64(0x1000);
}

// One helper for every route, so the same change is made with and without the layout. Each value
// differs from the default; setting an equal one would notify nobody and leave nothing to count.
static void applyRouted(TestShape *s, int which)
{
    StyleShapeConstraint c;
    c.setLeft(true);
    switch (which) {
    case 0: s->setVisible(false); break;
    case 1: s->setTranslate(QPointF(5, 6)); break;
    case 2: s->setMargins({ 1, 1, 1, 1 }); break;
    case 3: s->setConstraint(c); break;
    }
}

// A change to a child of a container is offered to the layout, which then applies it. A shape that
// is being updated, or that has no parent, is changed directly.
void tst_DesignShape::layoutRoutes()
{
    QFETCH(int, which);
    QFETCH(QString, offer);
    QFETCH(quint64, bits);

    ShapeTree tree;
    auto *parent = tree.make<TestContainer>(StyleObjectID(), -1, "P");
    TestShape *child = tree.shape(StyleObjectID(parent), "child", QRectF(0, 0, 10, 10));
    tree.layouts = true;

    // Offered once, applied once inside beginUpdate/endUpdate.
    applyRouted(child, which);
    QCOMPARE(tree.log.count(offer), 1);
    // The change itself is applied once; the layout then arranges the
    // container again, which reports content changes of its own.
    QCOMPARE(tree.log.count("changing child " + designtest::bits(bits)), 1);
    QCOMPARE(tree.log.count("changed child " + designtest::bits(bits)), 1);
    const QStringList applied = withoutLayout(tree.log);
    QVERIFY(applied.indexOf("changing child " + designtest::bits(bits))
            < applied.indexOf("changed child " + designtest::bits(bits)));
    QVERIFY(!child->isUpdating());

    // An updating shape takes the direct path.
    TestShape *other = tree.shape(StyleObjectID(parent), "other", QRectF(0, 0, 10, 10));
    // The update has to be open before the change, since that is what keeps the change away from
    // the layout, and it has to be closed again afterwards.
    other->beginUpdate();
    applyRouted(other, which);
    other->endUpdate();
    QCOMPARE(tree.log.count(offer), 0);
    QCOMPARE(pairs(tree.log), 1);

    // So does a shape without a parent.
    TestShape *loose = tree.shape(StyleObjectID(), "loose", QRectF(0, 0, 10, 10));
    applyRouted(loose, which);
    QCOMPARE(tree.log.count(offer), 0);
    QCOMPARE(pairs(tree.log), 1);
}

// Tells apart which changes make the parent's layout arrange the whole container again. The child
// stays inside an update, so its changes take the direct path and the layout is only marked.
void tst_DesignShape::constraintAlignDirtiesParentLayout()
{
    ShapeTree tree;
    auto *parent = tree.make<TestContainer>(StyleObjectID(), -1, "P");
    TestShape *child = tree.shape(StyleObjectID(parent), "child", QRectF(0, 0, 10, 10));
    tree.layouts = true;
    // Asks for the parent's layout before anything changes, because the checks below look for
    // lines written by that layout.
    StyleObjectLayout::getLayout(parent, true);

    child->beginUpdate();
    StyleShapeConstraint anchored;
    // An anchor alone does not mark the container. Only the change of alignment further down does,
    // and exactly once.
    anchored.setBottom(true);
    child->setConstraint(anchored);
    QVERIFY(!tree.log.contains("layout containerDirty"));
    StyleShapeConstraint docked;
    docked.setAlign(StyleShapeConstraint::AlignBottom);
    child->setConstraint(docked);
    child->endUpdate();
    QCOMPARE(tree.log.count("layout containerDirty"), 1);

    // Visibility marks the parent's layout dirty without the container.
    tree.log.clear();
    child->beginUpdate();
    child->setVisible(false);
    child->endUpdate();
    QCOMPARE(tree.log.first(), QStringLiteral("layout dirty"));
}

// Geometry is content and translation in one: setting (10, 20, 30, 40) stores a content of 30 by
// 40 at the origin and moves the shape by (10, 20).
void tst_DesignShape::geometry()
{
    ShapeTree tree;
    auto *parent = tree.make<TestContainer>(StyleObjectID(), -1, "P");
    TestShape *s = tree.shape(StyleObjectID(parent), "s");

    s->setGeometry(QRectF(10, 20, 30, 40), NoResizePolicy);
    QCOMPARE(s->contentRect(), QRectF(0, 0, 30, 40));
    QCOMPARE(s->translate(), QPointF(10, 20));
    QCOMPARE(s->geometry(), QRectF(10, 20, 30, 40));

    tree.log.clear();
    // The geometry is already the same, so these flags cause no notification at all. The force
    // flag in the next call makes the shape report the unchanged rectangle once, marked as forced.
    s->setGeometry(QRectF(10, 20, 30, 40), ContentMeasureOnly | ContentFromCanonical);
    QVERIFY(tree.log.isEmpty());
    s->setGeometry(QRectF(10, 20, 30, 40), ContentForceUpdate);
    const QString forced = designtest::bits(ContentSizeProperty | ContentForcedFlag);
    QCOMPARE(tree.log, (QStringList{ "changing s " + forced, "changed s " + forced }));

    // Through a layout, the layout places the shape.
    tree.layouts = true;
    tree.log.clear();
    s->setGeometry(QRectF(15, 20, 30, 40), NoResizePolicy);
    QCOMPARE(tree.log.first(), QStringLiteral("layout contentChanging s"));
    // An index above 0 says two things: the line is there, since a missing one gives -1, and it
    // comes after the first line.
    QVERIFY(tree.log.indexOf(QStringLiteral("layout contentChanged s")) > 0);
    QCOMPARE(s->geometry(), QRectF(15, 20, 30, 40));
    QCOMPARE(s->contentRect(), QRectF(0, 0, 30, 40));
    QCOMPARE(s->translate(), QPointF(15, 20));
}

void tst_DesignShape::centerOffset_data()
{
    QTest::addColumn<QRectF>("content");
    QTest::addColumn<QPointF>("offset");
    QTest::addColumn<double>("ratioX");
    QTest::addColumn<double>("ratioY");
    // A width of 0 cannot be divided by, so the horizontal ratio stays at its default of 0.5. The
    // vertical one is 5 / 10 = 0.5.
    QTest::newRow("width 0") << QRectF(0, 0, 0, 10) << QPointF(5, 5) << 0.5 << 0.5;
    // 250 / 100 would be 2.5 and is cut to 1.0, while -10 / 100 stays -0.1: the ratio is limited
    // above but not below.
    QTest::newRow("beyond and negative") << QRectF(0, 0, 100, 100) << QPointF(250, -10) << 1.0 << -0.1;
    QTest::newRow("inside") << QRectF(0, 0, 200, 50) << QPointF(50, 25) << 0.25 << 0.5;
}

// The offset is stored as ratios of the content size, so reading it back gives the limited value.
// In the second row (250, -10) comes back as (100, -10).
void tst_DesignShape::centerOffset()
{
    QFETCH(QRectF, content);
    QFETCH(QPointF, offset);
    QFETCH(double, ratioX);
    QFETCH(double, ratioY);
    ShapeTree tree;
    TestShape *s = tree.shape(StyleObjectID(), "s", content);
    s->setCenterOffset(offset);
    QCOMPARE(s->centerRatioX(), ratioX);
    QCOMPARE(s->centerRatioY(), ratioY);
    QCOMPARE(s->centerOffset(), QPointF(ratioX * content.width(), ratioY * content.height()));
}

// For a shape without a parent, the first change of content records the size it had before as the
// canonical size. A shape in a container records nothing and keeps its margins.
void tst_DesignShape::canonicalFromFirstContentChange()
{
    ShapeTree tree;
    TestShape *loose = tree.shape(StyleObjectID(), "loose", QRectF(0, 0, 20, 10));
    // The order is left, top, right, bottom, so the width grows by 1 + 3 and the height by 2 + 4.
    // The translation set next has no influence on the size.
    loose->setMargins({ 1, 2, 3, 4 });
    loose->setTranslate(QPointF(7, 7));
    tree.log.clear();
    loose->setContentRect(QRectF(0, 0, 50, 50), NoResizePolicy);
    QVERIFY(loose->hasCanonical());
    // The shape rectangle before the change: 20 x 10 with the margins.
    QCOMPARE(loose->canonicalSize().width, 24.0);
    QCOMPARE(loose->canonicalSize().height, 16.0);
    // The margins are now part of the canonical size and are reset, or they would count twice.
    QVERIFY(loose->margins() == StyleShapeMargins());
    // The canonical size has to be recorded before the margins are reset; the other way round, the
    // 24 by 16 would come out as 20 by 10.
    QCOMPARE(tree.log.at(1), "changing loose " + designtest::bits(CanonicalSizeProperty));
    QCOMPARE(tree.log.at(3), "changing loose " + designtest::bits(MarginsProperty));

    // Only the first change records.
    loose->setContentRect(QRectF(0, 0, 60, 60), NoResizePolicy);
    QCOMPARE(loose->canonicalSize().width, 24.0);

    auto *parent = tree.make<TestContainer>(StyleObjectID(), -1, "P");
    TestShape *child = tree.shape(StyleObjectID(parent), "child", QRectF(0, 0, 20, 10));
    child->setMargins({ 1, 2, 3, 4 });
    child->setContentRect(QRectF(0, 0, 50, 50), NoResizePolicy);
    QVERIFY(!child->hasCanonical());
    QVERIFY(child->margins() == (StyleShapeMargins{ 1, 2, 3, 4 }));
}

void tst_DesignShape::canonicalAndBestSize()
{
    ShapeTree tree;
    auto *parent = tree.make<TestContainer>(StyleObjectID(), -1, "P");
    TestShape *s = tree.shape(StyleObjectID(parent), "s", QRectF(5, 5, 20, 10));
    s->setMargins({ 1, 2, 3, 4 });
    s->setTranslate(QPointF(100, 100));
    // Without a canonical size of its own, the shape reports its content plus margins: 20 + 1 + 3
    // by 10 + 2 + 4.
    QCOMPARE(s->canonicalSizeEffective(), QSizeF(24, 16));
    s->bestSize();
    QCOMPARE(s->contentRect(), QRectF(5, 5, 20, 10));

    StyleLayoutSize canonical;
    canonical.width = 40;
    canonical.height = 30;
    s->setCanonicalSize(canonical);
    QVERIFY(s->hasCanonical());
    // A size that is set counts as it is, without the margins added. bestSize then gives the
    // content this extent and keeps its corner at (5, 5).
    QCOMPARE(s->canonicalSizeEffective(), QSizeF(40, 30));
    s->bestSize();
    QCOMPARE(s->contentRect(), QRectF(5, 5, 40, 30));

    // A NaN counts as set.
    canonical.width = notANumber;
    canonical.height = -1;
    s->setCanonicalSize(canonical);
    // One direction is enough: the height of -1 is unset, but the width is not -1 and so counts.
    QVERIFY(s->hasCanonical());
}

// Works out the expected point without the shape's own transform: turn about the centre, then
// move. With 30 degrees, centre (20, 40) and a move of (10, 20), the point (100, 50) is (80, 10)
// from the centre and lands near (94.28, 108.66).
static QPointF rotatedAbout(const QPointF &p, double degrees, const QPointF &centre, const QPointF &t)
{
    const double a = degrees * M_PI / 180.0;
    const QPointF d = p - centre;
    return QPointF(d.x() * std::cos(a) - d.y() * std::sin(a), d.x() * std::sin(a) + d.y() * std::cos(a)) + centre + t;
}

// The argument of localTransform decides whether the rotation is included. Without rotation both
// forms are equal; with it, the one without stays a plain shift.
void tst_DesignShape::transforms()
{
    ShapeTree tree;
    TestShape *s = tree.shape(StyleObjectID(), "s", QRectF(0, 0, 100, 50));
    s->setTranslate(QPointF(10, 20));
    QCOMPARE(s->localTransform(true), s->localTransform(false));
    s->setRotation(30);
    // The content of 100 by 50 turns this into the ratios 0.2 and 0.8, so it has to be known
    // before the centre is set.
    s->setCenterOffset(QPointF(20, 40));

    // The third point is the centre itself, which the rotation leaves in place, and the last lies
    // outside the content.
    const QList<QPointF> points{ { 0, 0 }, { 100, 50 }, { 20, 40 }, { -7, 3 } };
    for (const QPointF &p : points) {
        const QPointF expected = rotatedAbout(p, 30, QPointF(20, 40), QPointF(10, 20));
        const QPointF got = s->localTransform(true).map(p);
        QVERIFY2(qAbs(got.x() - expected.x()) < 1e-9 && qAbs(got.y() - expected.y()) < 1e-9,
                 qPrintable(QStringLiteral("(%1, %2)").arg(got.x()).arg(got.y())));
        QCOMPARE(s->localTransform(false).map(p), p + QPointF(10, 20));
        // No parent frame: the screen transform is the local one.
        QCOMPARE(s->screenTransform(StyleObjectID()).map(p), got);
    }
    // Seen from its own frame, a shape is not transformed at all.
    QVERIFY(s->screenTransform(StyleObjectID(s)).isIdentity());
}

// Combines several shapes into one content rectangle and, separately, the bounds of what is
// painted. Hidden shapes count for the content but not for the bounds, and the leaf adds nothing
// to either.
void tst_DesignShape::contentFromList()
{
    ShapeTree tree;
    TestShape *a = tree.shape(StyleObjectID(), "a", QRectF(0, 0, 10, 10));
    TestShape *left = tree.shape(StyleObjectID(), "left", QRectF(0, 0, 10, 10));
    TestShape *top = tree.shape(StyleObjectID(), "top", QRectF(0, 0, 10, 10));
    TestShape *loose = tree.shape(StyleObjectID(), "loose", QRectF(0, 0, 10, 10));
    auto *leaf = tree.make<TestLeaf>(StyleObjectID(), -1, "leaf");
    a->setMargins({ 1, 1, 1, 1 });
    left->setTranslate(QPointF(300, 50));
    left->setVisible(false);
    StyleShapeConstraint dockLeft;
    dockLeft.setAlign(StyleShapeConstraint::AlignLeft);
    left->setConstraint(dockLeft);
    top->setTranslate(QPointF(-20, 400));
    top->setVisible(false);
    StyleShapeConstraint dockTop;
    dockTop.setAlign(StyleShapeConstraint::AlignTop);
    top->setConstraint(dockTop);
    loose->setTranslate(QPointF(200, 200));
    loose->setVisible(false);

    QRectF bounds;
    // A docked shape counts only across its docking direction. The one docked left adds y 50 to 60
    // and not its x of 300; the one docked top adds x -20 to -10 and not its y of 400. With the
    // first shape at -1 to 11 this gives x from -20 to 11 and y from -1 to 60.
    QCOMPARE(KXLayoutItem::calcContentFromList({ a, left, top, leaf }, bounds), QRectF(-20, -1, 31, 61));
    QCOMPARE(bounds, QRectF(-1, -1, 12, 12));
    // Without docking a hidden shape counts in both directions: from -1 to 210, so 211 each way.
    // The bounds still cover the visible shape alone.
    QCOMPARE(KXLayoutItem::calcContentFromList({ a, loose }, bounds), QRectF(-1, -1, 211, 211));

    // Rotation counts for the painted bounds only.
    a->setRotation(90);
    a->setMargins({});
    QCOMPARE(KXLayoutItem::calcContentFromList({ a }, bounds), QRectF(0, 0, 10, 10));
    // A quarter turn about the middle leaves the 12 by 12 bounds as wide as before; the tolerance
    // allows for rounding in the rotation.
    QVERIFY(qAbs(bounds.width() - 12) < 1e-9);

    // Starts with a rectangle that is not empty, to show that an empty list resets the bounds
    // instead of leaving them alone.
    bounds = QRectF(1, 1, 1, 1);
    QCOMPARE(KXLayoutItem::calcContentFromList({}, bounds), QRectF(0, 0, 0, 0));
    QCOMPARE(bounds, QRectF(0, 0, 0, 0));
}

// The flag decides whether margins are added: x is 5 - 1, y is 6 - 2, the width 10 + 1 + 3 and the
// height 10 + 2 + 4. The rotation of 45 degrees plays no part in either result.
void tst_DesignShape::shapeRect()
{
    ShapeTree tree;
    TestShape *s = tree.shape(StyleObjectID(), "s", QRectF(0, 0, 10, 10));
    s->setTranslate(QPointF(5, 6));
    s->setRotation(45);
    s->setMargins({ 1, 2, 3, 4 });
    QCOMPARE(KXStyleShapeLayoutItem::calcShapeRect(s, QRectF(0, 0, 10, 10), false), QRectF(5, 6, 10, 10));
    QCOMPARE(KXStyleShapeLayoutItem::calcShapeRect(s, QRectF(0, 0, 10, 10), true), QRectF(4, 4, 14, 16));
}

// The bits select which properties are copied, and the text is the one log line expected from
// that. When visibility and alignment are copied together, the container line takes the place of
// the weaker one.
void tst_DesignShape::assignSubsets_data()
{
    QTest::addColumn<quint64>("bits");
    QTest::addColumn<QString>("layoutCall");
    QTest::newRow("visible") << quint64(0x2) << "layout dirty";
    QTest::newRow("align") << quint64(0x200) << "layout containerDirty";
    QTest::newRow("both") << quint64(0x202) << "layout containerDirty";
    QTest::newRow("rotation") << quint64(0x10) << QString();
}

// The source differs from the target in alignment, top anchor, visibility and rotation, so
// whatever the mask leaves out must keep its default in the target.
void tst_DesignShape::assignSubsets()
{
    QFETCH(quint64, bits);
    QFETCH(QString, layoutCall);
    ShapeTree tree;
    auto *parent = tree.make<TestContainer>(StyleObjectID(), -1, "P");
    TestShape *target = tree.shape(StyleObjectID(parent), "t");
    TestShape *source = tree.shape(StyleObjectID(), "t");
    StyleShapeConstraint c;
    c.setAlign(StyleShapeConstraint::AlignRight);
    c.setTop(true);
    source->setConstraint(c);
    source->setVisible(false);
    source->setRotation(12);
    tree.layouts = true;
    StyleObjectLayout::getLayout(parent, true);
    tree.log.clear();

    // Copying with a mask writes no changing or changed lines; at most the parent's layout is
    // marked.
    target->assign(source, bits);
    if (layoutCall.isEmpty())
        QVERIFY(tree.log.isEmpty());
    else
        QCOMPARE(tree.log, QStringList{ layoutCall });
    QCOMPARE(target->isVisible(), !(bits & 0x2));
    QCOMPARE(target->constraint().getAlign(),
             (bits & 0x200) ? StyleShapeConstraint::AlignRight : StyleShapeConstraint::AlignNone);
    // No row has the bit for the top anchor. Copying the alignment must not bring along the rest
    // of the constraint.
    QVERIFY(!target->constraint().getTop());
    QCOMPARE(target->rotation(), (bits & 0x10) ? 12.0 : 0.0);
}

// A copy has to turn about the same point as its source, so ratios at the ends of the range are
// used instead of the default 0.5.
void tst_DesignShape::cloneKeepsCentreRatios()
{
    ShapeTree tree;
    TestShape *source = tree.shape(StyleObjectID(), "src", QRectF(0, 0, 100, 100));
    source->setRotation(45);
    source->setCenterRatioX(0.0);
    source->setCenterRatioY(1.0);
    source->setTranslate(QPointF(3, 4));
    source->setMinimumSize(QSizeF(2, 3));

    // The cast holds because ShapeTree makes a TestShape whenever an object of the line type is
    // created.
    auto *copy = static_cast<TestShape *>(tree.cloneObject(source, nullptr, -1, true, nullptr));
    QVERIFY(copy != nullptr && copy != source);
    // The content belongs to TestShape and is set by hand. The centre is a ratio of the content
    // size, (0, 100) here, so without the same content the two transforms could not be compared.
    copy->stored = source->stored;
    QCOMPARE(copy->centerRatioX(), 0.0);
    QCOMPARE(copy->centerRatioY(), 1.0);
    QCOMPARE(copy->rotation(), 45.0);
    QCOMPARE(copy->minimumSize(), QSizeF(2, 3));
    QVERIFY(copy->isEqual(source));
    // The copy turns about the same point, so it maps points the same way.
    QCOMPARE(copy->localTransform(true).map(QPointF(100, 0)), source->localTransform(true).map(QPointF(100, 0)));
    // Cloning an equal object again assigns nothing.
    QVERIFY(!tree.assignObject(copy, source, AllProperties));
}

// Changes one property at a time and then undoes or matches it, so each failed comparison has a
// single cause. Leaving out an undo would hide whether the next property is compared at all.
void tst_DesignShape::isEqual()
{
    ShapeTree tree;
    TestShape *a = tree.shape(StyleObjectID(), "s");
    TestShape *b = tree.shape(StyleObjectID(), "s");
    QVERIFY(a->isEqual(b));
    b->setCenterRatioX(0.3);
    QVERIFY(!a->isEqual(b));
    a->setCenterRatioX(0.3);
    QVERIFY(a->isEqual(b));
    b->setCenterRatioY(0.7);
    QVERIFY(!a->isEqual(b));
    b->setCenterRatioY(0.5);
    // A difference within the fuzzy comparison still counts as equal, so it can stay in place for
    // the checks that follow.
    b->setTranslate(QPointF(1e-13, 0));
    QVERIFY(a->isEqual(b));
    b->setScaleAlgorithmY(IStyleShape::Centered);
    QVERIFY(!a->isEqual(b));
    b->setScaleAlgorithmY(IStyleShape::Space);
    b->setMargins({ 0, 0, 0, 1 });
    QVERIFY(!a->isEqual(b));
    b->setMargins({});
    // The name is compared too, not only the properties of the shape.
    b->setName("other");
    QVERIFY(!a->isEqual(b));
    QVERIFY(!a->isEqual(nullptr));
}

QTEST_GUILESS_MAIN(tst_DesignShape)
#include "tst_designshape.moc"
