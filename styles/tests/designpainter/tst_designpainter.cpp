// SPDX-License-Identifier: MIT
#include <zarveltestseed.h>

#include <QtTest/qtest.h>

#include <styleanimationengine.h>
#include <stylebasicshapes.h>
#include <stylecomponent.h>
#include <styleobjectpainter.h>
#include <styleobjectpaintinfo.h>
#include <styleobjectrenderer.h>
#include <styleobjecttree.h>
#include <styleshadow.h>
#include <styleshapecontainer.h>
#include <styleshapeeffects.h>

#include <QtCore/qrandom.h>
#include <QtCore/qthread.h>
#include <QtCore/qthreadpool.h>
#include <QtGui/qimage.h>
#include <QtGui/qpainter.h>

#include <functional>
#include <vector>

using namespace kx;

namespace
{

// The fake clock in milliseconds. Animations read it through testTime, so time stands still until
// a test adds to it, and a fade can be stopped at an exact point, such as 125 ms into 250.
qint64 testNow = 0;
// setTimeSource takes this as a plain function, so the clock it returns has to live outside the
// test class.
qint64 testTime()
{
    return testNow;
}

// A tree that shows every animation tick, as a style's tree does.
class PaintTree : public StyleObjectTree
{
public:
    bool animationUpdated(const StyleObject *) override { return true; }

    // The create functions return a base type, hence the casts in these helpers. A null parent is
    // allowed; tests use it for objects that are painted on their own.
    StyleGroup *group(StyleObject *parent, const QString &name = QString())
    {
        auto *g = static_cast<StyleGroup *>(createGroup(QUuid(), StyleObjectID(parent)));
        g->setName(name);
        return g;
    }
    // Among siblings the one created first is painted on top, so the order of calls to this helper
    // decides what covers what.
    StyleRect *rect(StyleObject *parent, const QRectF &r, const QColor &color, const QString &name = QString())
    {
        auto *shape = static_cast<StyleRect *>(createRect(QUuid(), StyleObjectID(parent)));
        shape->setRect(r);
        shape->setFill(solid(color));
        shape->setName(name);
        return shape;
    }
    // Builds one state per colour, each holding one rectangle at the same place, so a single pixel
    // inside r tells which states were painted and how strongly. A state is named after its
    // colour, "#ff0000" for red, and its rectangle "in #ff0000"; rendererItems and
    // deletionWhilePainting look them up by these names.
    StyleComponent *component(StyleObject *parent, const QList<QColor> &stateColors, const QRectF &r)
    {
        auto *c = static_cast<StyleComponent *>(createComponent(QUuid(), StyleObjectID(parent), QUuid()));
        for (const QColor &color : stateColors) {
            // With -1 as the index the states end up in the order of stateColors, so getState(i)
            // belongs to stateColors[i].
            StyleComponentState *s = c->createState(QUuid(), QUuid(), -1);
            s->setName(color.name());
            rect(s, r, color, QStringLiteral("in ") + color.name());
        }
        // The first state is chosen before animation is enabled, so this setup is not itself a
        // switch that could fade.
        c->setActiveStateIndex(0);
        c->setAnimationEnabled(true);
        return c;
    }
    static StyleShapeFill solid(const QColor &color)
    {
        StyleShapeFill f;
        f.setSolidColor(color);
        return f;
    }
};

// Passes its values on unchecked, so tests can also hand in negative, fractional, huge or NaN
// numbers.
StyleShapeEffects shadowEffects(double blur, const QPointF &offset, const QColor &color)
{
    auto *shadow = new StyleShapeShadow;
    shadow->blurRadius = blur;
    shadow->offset = offset;
    shadow->color.setSolidColor(color);
    StyleShapeEffects effects;
    effects.append(shadow);
    return effects;
}

// The default background is opaque white, and expected colours are worked out over it: red at half
// opacity gives (255, 128, 128), not a half transparent red.
QImage canvas(int width = 100, int height = 100, const QColor &background = Qt::white)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(background);
    return image;
}

// The region covers the whole canvas, so no child is left out because of it. A new painter is made
// for each call; what carries over from one call to the next, such as a cached shadow or the last
// painted state, is kept with the objects.
QImage painted(const StyleObjectTree &tree, const StyleObject *object, int width = 100, int height = 100)
{
    QImage image = canvas(width, height);
    QPainter p(&image);
    StyleObjectPainter(&tree).paint(&p, object, QRegion(0, 0, width, height));
    return image;
}

// Compares each channel by itself, alpha included, and the tolerance is inclusive: with 2, a red
// of 126 still matches 128.
bool near(const QColor &a, const QColor &b, int tolerance)
{
    return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance
        && qAbs(a.blue() - b.blue()) <= tolerance && qAbs(a.alpha() - b.alpha()) <= tolerance;
}

// A macro and not a function because QFAIL returns from the function it stands in, which must be
// the test itself for the test to end there. The do-while makes it one statement, so it can be the
// body of a for or an if without braces. The arguments x and y are evaluated more than once, so
// they must have no side effects.
#define COMPARE_COLOR(image, x, y, expected, tolerance)                                                                \
    do {                                                                                                               \
        const QColor actual_ = (image).pixelColor((x), (y));                                                           \
        if (!near(actual_, (expected), (tolerance)))                                                                   \
            QFAIL(qPrintable(QStringLiteral("pixel (%1, %2) is %3, expected %4")                                       \
                                 .arg(x)                                                                               \
                                 .arg(y)                                                                               \
                                 .arg(actual_.name(QColor::HexArgb), QColor(expected).name(QColor::HexArgb))));        \
    } while (false)

// The shadow as the rule describes it, one pixel at a time on one thread:
// the silhouette in the colour, then per pass a running window along every
// row and then along every column, dividing by the full window everywhere.
QImage referenceShadow(const QImage &object, int dx, int dy, int blur, const QColor &color)
{
    // A negative blur counts as none.
    blur = qMax(blur, 0);
    // Each margin is how far the shadow can stick out on that side. For a 40 x 33 object with
    // offset (-3, 5) and blur 10, left is 13, right 7, top 5 and bottom 15, so the image is 60 x
    // 53. An offset beyond the blur leaves no margin on the far side: dx 30 with blur 4 gives left
    // 0 and right 34.
    const int left = qMax(blur - dx, 0), top = qMax(blur - dy, 0);
    const int right = qMax(blur + dx, 0), bottom = qMax(blur + dy, 0);
    const int w = object.width() + left + right, h = object.height() + top + bottom;
    // Channels as bytes: [y][x][b, g, r, a].
    std::vector<int> px(size_t(w) * h * 4, 0);
    // The cast to size_t comes before the multiplication, so the index is not computed in int.
    auto at = [&](int x, int y, int c) -> int & { return px[(size_t(y) * w + x) * 4 + c]; };
    QImage result(w, h, QImage::Format_ARGB32_Premultiplied);
    result.fill(0);
    // With neither offset nor blur the result stays fully transparent at the object's own size, as
    // all four margins are 0. The row "nothing" of shadowGeometry expects the same from the
    // painter.
    if (dx == 0 && dy == 0 && blur == 0)
        return result;
    for (int y = 0; y < object.height(); ++y) {
        for (int x = 0; x < object.width(); ++x) {
            const int a0 = qAlpha(object.pixel(x, y));
            // Adding the margin keeps the moved silhouette inside the image. With dy -30 and blur
            // 4, top is 34, so object row 0 lands in row 4 and still has 4 rows above it to blur
            // into.
            const int tx = x + left + dx, ty = y + top + dy;
            if (a0 == 0 || tx < 0 || ty < 0 || tx >= w || ty >= h)
                continue;
            // The object gives only its alpha; the colour comes from the shadow and is multiplied
            // by the combined alpha. For an opaque pixel and the colour (255, 0, 128, 90), a is 90
            // and the stored red, green and blue are 90, 0 and 45. Each division truncates, which
            // matters because the result is compared exactly.
            const int a = a0 * color.alpha() / 255;
            at(tx, ty, 3) = a;
            at(tx, ty, 2) = color.red() * a / 255;
            at(tx, ty, 1) = color.green() * a / 255;
            at(tx, ty, 0) = color.blue() * a / 255;
        }
    }
    // The radius is at least 1, so a blur of 0 with an offset is still averaged over 3 pixels. A
    // blur of 10 gives r 4 and a window of 9, a blur of 60 gives r 25 and a window of 51.
    const int r = qMax(1, int(blur * 0.42));
    const int window = 2 * r + 1;
    std::vector<int> tmp(px.size());
    // Each pass reads one buffer and writes the other, so a window never picks up values already
    // averaged in the same pass. Rows go from px to tmp and columns from tmp back to px, so the
    // two must run as a pair to leave the result in px, where at() reads it.
    auto pass = [&](bool rows) {
        std::vector<int> &from = rows ? px : tmp;
        std::vector<int> &to = rows ? tmp : px;
        const int lines = rows ? h : w, length = rows ? w : h;
        for (int line = 0; line < lines; ++line) {
            for (int i = 0; i < length; ++i) {
                for (int c = 0; c < 4; ++c) {
                    int sum = 0;
                    for (int k = i - r; k <= i + r; ++k) {
                        // Pixels outside the image add nothing, yet the sum is still divided by
                        // the full window, so the shadow thins out towards the border. With a
                        // window of 3 and 255 everywhere, the outermost pixel becomes 510 / 3 =
                        // 170.
                        if (k < 0 || k >= length)
                            continue;
                        const int x = rows ? k : line, y = rows ? line : k;
                        sum += from[(size_t(y) * w + x) * 4 + c];
                    }
                    const int x = rows ? i : line, y = rows ? line : i;
                    // The remainder is dropped in every pass, so the order of the passes is part
                    // of the result: columns before rows could give other low bits.
                    to[(size_t(y) * w + x) * 4 + c] = sum / window;
                }
            }
        }
    };
    // Three rounds of a box average come close to a Gaussian blur. Together they spread a pixel by
    // up to 3 * r in each direction.
    for (int i = 0; i < 3; ++i) {
        pass(true);
        pass(false);
    }
    // The channels were multiplied by alpha before the blur and averaged along with it, so they
    // fit the premultiplied format as they are.
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x)
            result.setPixel(x, y, qRgba(at(x, y, 2), at(x, y, 1), at(x, y, 0), at(x, y, 3)));
    }
    return result;
}

// An object image of random blobs, some pixels half transparent.
QImage randomObject(QRandomGenerator &random, int width, int height)
{
    // The same seed gives the same picture again, which shadowMatchesReference uses to check that
    // its input was left alone.
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < 4; ++i) {
        // Alpha lies between 64 and 255, so each blob leaves a visible mark but few are opaque.
        p.setBrush(QColor::fromRgb(random.bounded(256), random.bounded(256), random.bounded(256),
                                   64 + random.bounded(192)));
        p.setPen(Qt::NoPen);
        // Width and height are at least 1, and a blob may run over the right and lower edges,
        // which gives silhouettes cut off at the border of the image.
        p.drawEllipse(QRectF(random.bounded(width), random.bounded(height), 1 + random.bounded(width),
                             1 + random.bounded(height)));
    }
    return image;
}

// Deletes an object from inside the paint of another, as host code behind a
// derived painter may.
class DeletingPainter : public StyleObjectPainter
{
public:
    explicit DeletingPainter(StyleObjectTree *tree)
        : StyleObjectPainter(tree)
        , m_tree(tree)
    { }
    // Deletes the victim just before the trigger is painted, then carries on with the base class.
    // Since it is the virtual step for a single object, the deletion happens while the callers
    // further up the stack are still in the middle of painting the parents.
    void paintObject(QPainter *painter, const StyleObject *object, const QRegion &region) const override
    {
        if (object == trigger && victim != nullptr) {
            StyleObject *gone = victim;
            // Cleared before the deletion, so the victim is deleted once even if the trigger is
            // painted again, for example first as the silhouette for its shadow and then as
            // itself.
            victim = nullptr;
            m_tree->deleteObject(gone);
            ++deletions;
            // The trigger may have been the victim or a descendant of it. In that case object is a
            // dangling pointer by now and must not reach the base class.
            if (!m_tree->holdsObject(object))
                return;
        }
        StyleObjectPainter::paintObject(painter, object, region);
    }
    // These are mutable because paintObject is const but has to use up the victim and count the
    // deletion.
    mutable const StyleObject *trigger = nullptr;
    mutable StyleObject *victim = nullptr;
    mutable int deletions = 0;

private:
    // The painter can work on a const tree, as painted() shows; deleting needs this non-const
    // pointer of its own.
    StyleObjectTree *m_tree;
};

} // namespace

// QtTest runs the slots one after the other. A slot whose name ends in _data fills a table, and
// the slot without that ending runs once per row and reads it with QFETCH. The class has no
// members: what outlives a test is the clock, its registration as time source and the thread limit
// of the global pool, and each of these is set back.
class tst_DesignPainter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs before every row, so no test sees time that another one let pass.
    void init()
    {
        testNow = 100000;
        StyleAnimation::setTimeSource(testTime);
    }
    // Runs after a failed row too, so the test clock does not stay registered beyond its test.
    void cleanup() { StyleAnimation::setTimeSource(nullptr); }
    void compositionModes_data();
    void compositionModes();
    void firstChildOnTopAndOpacity();
    void clippingAndPaddings();
    void maskClipsContent();
    void gridRepeatsChildren();
    void regionSkipsChildren();
    void shadowPixels();
    void shadowGeometry_data();
    void shadowGeometry();
    void shadowMatchesReference_data();
    void shadowMatchesReference();
    void shadowOversized();
    void crossFade();
    void updateRect();
    void rendererItems();
    void rendererSizesAndRatios_data();
    void rendererSizesAndRatios();
    void deletionWhilePainting_data();
    void deletionWhilePainting();
    void componentDeletedMidAnimation();
    void sourceDeletedWhileShadowBlursElsewhere();
    void randomFades();
};

// Each row pairs a composition number with the Qt mode it must act as. The mode is stored as an
// int because the enum would have to be declared as a meta type to be a column.
void tst_DesignPainter::compositionModes_data()
{
    QTest::addColumn<int>("composition");
    QTest::addColumn<int>("mode");
    using C = QPainter::CompositionMode;
    // 0 keeps the painter's own mode, here Screen for both rectangles.
    QTest::newRow("0 keeps the painter's") << 0 << int(C::CompositionMode_Screen);
    QTest::newRow("1 source over") << 1 << int(C::CompositionMode_SourceOver);
    QTest::newRow("2 plus") << 2 << int(C::CompositionMode_Plus);
    QTest::newRow("3 multiply") << 3 << int(C::CompositionMode_Multiply);
    QTest::newRow("4 screen") << 4 << int(C::CompositionMode_Screen);
    QTest::newRow("5 overlay") << 5 << int(C::CompositionMode_Overlay);
    QTest::newRow("6 darken") << 6 << int(C::CompositionMode_Darken);
    QTest::newRow("7 lighten") << 7 << int(C::CompositionMode_Lighten);
    QTest::newRow("8 colour dodge") << 8 << int(C::CompositionMode_ColorDodge);
    QTest::newRow("9 colour burn") << 9 << int(C::CompositionMode_ColorBurn);
    QTest::newRow("10 hard light") << 10 << int(C::CompositionMode_HardLight);
    QTest::newRow("11 soft light") << 11 << int(C::CompositionMode_SoftLight);
    QTest::newRow("12 difference") << 12 << int(C::CompositionMode_Difference);
    QTest::newRow("13 exclusion") << 13 << int(C::CompositionMode_Exclusion);
    // From 14 on the numbers have no mode of their own: 14, 15 and 17 act as Plus, while 18, 20
    // and the negative number act as SourceOver.
    QTest::newRow("14 plus") << 14 << int(C::CompositionMode_Plus);
    QTest::newRow("15 plus") << 15 << int(C::CompositionMode_Plus);
    QTest::newRow("17 plus") << 17 << int(C::CompositionMode_Plus);
    QTest::newRow("18 source over") << 18 << int(C::CompositionMode_SourceOver);
    QTest::newRow("20 source over") << 20 << int(C::CompositionMode_SourceOver);
    QTest::newRow("-3 source over") << -3 << int(C::CompositionMode_SourceOver);
}

void tst_DesignPainter::compositionModes()
{
    QFETCH(int, composition);
    QFETCH(int, mode);
    const QColor under(200, 100, 50);
    const QColor over(50, 150, 250);
    PaintTree tree;
    StyleGroup *group = tree.group(nullptr);
    // Created first and so painted last, onto the other rectangle. The two overlap from 20 to 60
    // in both directions.
    StyleRect *top = tree.rect(group, QRectF(20, 20, 60, 60), over);
    tree.rect(group, QRectF(0, 0, 60, 60), under);
    top->setComposition(IStyleShapeAppearance::Composition(composition));

    QImage image = canvas();
    {
        QPainter p(&image);
        // Just the row for 0 presets a mode; in the other rows the painter starts in SourceOver,
        // and the lower rectangle is drawn that way.
        if (composition == 0)
            p.setCompositionMode(QPainter::CompositionMode_Screen);
        StyleObjectPainter(&tree).paint(&p, group, QRegion(0, 0, 100, 100));
    }
    // What Qt itself gives for the two rectangles in that mode.
    QImage expected = canvas();
    {
        QPainter p(&expected);
        if (composition == 0)
            p.setCompositionMode(QPainter::CompositionMode_Screen);
        p.fillRect(QRect(0, 0, 60, 60), under);
        p.setCompositionMode(QPainter::CompositionMode(mode));
        p.fillRect(QRect(20, 20, 60, 60), over);
    }
    // The four points lie in the lower rectangle alone, in the overlap, in the upper one alone and
    // on the bare canvas.
    for (const QPoint &pt : { QPoint(10, 10), QPoint(40, 40), QPoint(70, 70), QPoint(90, 5) })
        COMPARE_COLOR(image, pt.x(), pt.y(), expected.pixelColor(pt), 1);
}

void tst_DesignPainter::firstChildOnTopAndOpacity()
{
    PaintTree tree;
    StyleGroup *group = tree.group(nullptr);
    StyleRect *first = tree.rect(group, QRectF(20, 20, 40, 40), Qt::blue);
    tree.rect(group, QRectF(0, 0, 40, 40), Qt::red);
    StyleRect *faint = tree.rect(group, QRectF(60, 60, 30, 30), Qt::black);
    faint->setOpacity(0.5);
    // Opacities multiply down the tree. The faint black square ends at 0.5 * 0.5 = 0.25, which
    // over white gives 191. Red at half gives (255, 128, 128), and blue at half over that gives
    // (128, 64, 191).
    group->setOpacity(0.5);
    const QImage image = painted(tree, group);
    // The group's opacity reaches each child: half of red over white, then
    // half of blue over that.
    COMPARE_COLOR(image, 30, 30, QColor(128, 64, 191), 2);
    COMPARE_COLOR(image, 10, 10, QColor(255, 128, 128), 2);
    COMPARE_COLOR(image, 75, 75, QColor(191, 191, 191), 2);
    COMPARE_COLOR(image, 95, 95, QColor(Qt::white), 0);
    // At zero the upper rectangle leaves no trace, and the half red below it shows again.
    first->setOpacity(0.0);
    COMPARE_COLOR(painted(tree, group), 30, 30, QColor(255, 128, 128), 2);
}

void tst_DesignPainter::clippingAndPaddings()
{
    PaintTree tree;
    StyleGroup *group = tree.group(nullptr);
    tree.rect(group, QRectF(0, 0, 80, 80), Qt::red);
    group->setFrame(true);
    group->setFrameSize(QSizeF(40, 30));
    StyleShapePaddings paddings;
    // Only left and top are set. The expected content size of 50 x 35 shows that right and bottom
    // count as 0 by default.
    paddings.left = 10;
    paddings.top = 5;
    group->setPaddings(paddings);
    const QRectF content = group->contentRect();
    QCOMPARE(content.topLeft(), QPointF(0, 0));
    QCOMPARE(content.size(), QSizeF(40 + 10, 30 + 5));

    // Unclipped: the child paints beyond the frame, moved by the paddings.
    QImage image = painted(tree, group);
    // The paddings move the child from (0, 0) to (10, 5), so (5, 2) is bare and (12, 7) is
    // covered. The point (70, 60) lies outside the 50 x 35 content but inside the child, which
    // ends at (90, 85).
    COMPARE_COLOR(image, 5, 2, QColor(Qt::white), 0);
    COMPARE_COLOR(image, 12, 7, QColor(Qt::red), 0);
    COMPARE_COLOR(image, 70, 60, QColor(Qt::red), 0);

    group->setClipping(true);
    image = painted(tree, group);
    COMPARE_COLOR(image, 12, 7, QColor(Qt::red), 0);
    // These points sit close to the clip edge: (48, 33) is just inside 50 x 35, (52, 20) just to
    // the right of it and (20, 37) just below. Clipping to the bare 40 x 30 frame would fail the
    // first.
    COMPARE_COLOR(image, 48, 33, QColor(Qt::red), 0);
    COMPARE_COLOR(image, 52, 20, QColor(Qt::white), 0);
    COMPARE_COLOR(image, 20, 37, QColor(Qt::white), 0);
    COMPARE_COLOR(image, 70, 60, QColor(Qt::white), 0);
}

void tst_DesignPainter::maskClipsContent()
{
    PaintTree tree;
    auto *mask = static_cast<StyleMask *>(tree.createMask(QUuid(), StyleObjectID()));
    auto *clip = static_cast<StyleEllipse *>(tree.createEllipse(QUuid(), StyleObjectID(mask)));
    clip->setCenter(QPointF(40, 40));
    clip->setRadius(QPointF(30, 30));
    clip->setFill(PaintTree::solid(Qt::green));
    tree.rect(mask, QRectF(0, 0, 80, 80), Qt::blue);
    // The clip count takes children from the front, so the ellipse, created first, becomes the
    // clip and the rectangle the content.
    mask->setClipCount(1);
    QVERIFY(mask->isChildClip(clip));
    const QImage image = painted(tree, mask);
    // Inside the circle the masked rectangle, never the clip's own fill;
    // outside it (corners of the rectangle) nothing.
    COMPARE_COLOR(image, 40, 40, QColor(Qt::blue), 0);
    // The circle reaches from 10 to 70 in both directions. The point (40, 12) is 28 from the
    // centre and inside, while (14, 14) is about 37 away and outside, although a clip to the
    // bounding box would let it through.
    COMPARE_COLOR(image, 40, 12, QColor(Qt::blue), 0);
    COMPARE_COLOR(image, 14, 14, QColor(Qt::white), 0);
    COMPARE_COLOR(image, 75, 75, QColor(Qt::white), 0);
    COMPARE_COLOR(image, 40, 75, QColor(Qt::white), 0);
}

void tst_DesignPainter::gridRepeatsChildren()
{
    PaintTree tree;
    auto *grid = static_cast<StyleGrid *>(tree.createGrid(QUuid(), StyleObjectID()));
    // A cell is the 10 x 10 child plus 5 of padding, a step of 15. The grid size then gives 45 /
    // 15 = 3 columns and 30 / 15 = 2 rows.
    grid->setGridSize(QSizeF(45, 30));
    grid->setGridPaddingX(5);
    grid->setGridPaddingY(5);
    tree.rect(grid, QRectF(0, 0, 10, 10), Qt::red);
    QCOMPARE(grid->contentRect(), QRectF(0, 0, 45, 30));
    QCOMPARE(grid->columns(), 3);
    QCOMPARE(grid->rows(), 2);
    const QImage image = painted(tree, grid);
    int cells = 0;
    // The loops go two rows and two columns past the grid, so a cell painted too many is caught as
    // well. In each step of 15, an offset of 5 is the middle of a cell and 12 is in the gap.
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 5; ++column) {
            const bool inside = row < 2 && column < 3;
            const QColor expected = inside ? QColor(Qt::red) : QColor(Qt::white);
            COMPARE_COLOR(image, column * 15 + 5, row * 15 + 5, expected, 0);
            // The gaps between cells stay empty.
            COMPARE_COLOR(image, column * 15 + 12, row * 15 + 5, QColor(Qt::white), 0);
            COMPARE_COLOR(image, column * 15 + 5, row * 15 + 12, QColor(Qt::white), 0);
            // The comparison adds 1 for each red cell centre.
            cells += image.pixelColor(column * 15 + 5, row * 15 + 5) == QColor(Qt::red);
        }
    }
    QCOMPARE(cells, 6);
}

void tst_DesignPainter::regionSkipsChildren()
{
    PaintTree tree;
    StyleGroup *group = tree.group(nullptr);
    tree.rect(group, QRectF(0, 0, 20, 20), Qt::red);
    tree.rect(group, QRectF(60, 0, 20, 20), Qt::blue);
    QImage image = canvas();
    {
        QPainter p(&image);
        // The region starts at x 50, so it misses the red square, which ends at 20, and meets the
        // blue one.
        StyleObjectPainter(&tree).paint(&p, group, QRegion(50, 0, 50, 50));
    }
    // The region does not clip: what meets it is painted whole.
    COMPARE_COLOR(image, 70, 10, QColor(Qt::blue), 0);
    COMPARE_COLOR(image, 10, 10, QColor(Qt::white), 0);
    image = canvas();
    {
        QPainter p(&image);
        // This strip, two pixels high and running from x 15 to 65, just touches both squares. The
        // points checked below lie outside it, yet must be painted.
        StyleObjectPainter(&tree).paint(&p, group, QRegion(15, 15, 50, 2));
    }
    COMPARE_COLOR(image, 2, 2, QColor(Qt::red), 0);
    COMPARE_COLOR(image, 70, 10, QColor(Qt::blue), 0);
}

void tst_DesignPainter::shadowPixels()
{
    PaintTree tree;
    StyleGroup *group = tree.group(nullptr);
    StyleRect *shape = tree.rect(group, QRectF(10, 10, 40, 40), Qt::red);
    // The shape covers 10 to 50, so its silhouette moves to 22 to 62. A blur of 6 gives a radius
    // of int(2.52) = 2 and a window of 5.
    shape->setEffects(shadowEffects(6, QPointF(12, 12), Qt::black));
    const QImage image = painted(tree, group);
    // Written for looking at; nothing reads the file back.
    image.save(QStringLiteral("designpainter-shadow.png"));
    COMPARE_COLOR(image, 30, 30, QColor(Qt::red), 0);
    // Inside the moved silhouette, further from its edges than the blur
    // reaches (three windows of 5 pixels: 6 pixels), the shadow is full.
    COMPARE_COLOR(image, 55, 35, QColor(Qt::black), 2);
    // 55 is 7 pixels before the silhouette's edge at 62 and so still out of reach of the fade.
    COMPARE_COLOR(image, 35, 55, QColor(Qt::black), 2);
    // Further out than the blur reaches, nothing.
    COMPARE_COLOR(image, 90, 90, QColor(Qt::white), 0);
    COMPARE_COLOR(image, 5, 5, QColor(Qt::white), 0);
    // Across the edge the shadow fades out step by step.
    int previous = 0;
    // Pixel 56 is the first whose blur reaches past the edge and 68 the first that the silhouette
    // no longer reaches, so the loop covers the whole slope from black to white.
    for (int x = 56; x <= 68; ++x) {
        const int value = image.pixelColor(x, 40).red();
        QVERIFY2(value >= previous, qPrintable(QString::number(x)));
        previous = value;
    }
    // Right at the edge the shadow is about half as strong. The wide bounds rule out a hard edge
    // and a shadow that is missing or shifted, without fixing an exact value.
    QVERIFY(image.pixelColor(62, 40).red() > 40 && image.pixelColor(62, 40).red() < 215);

    // Kept in the cache, and repainted from it alike.
    auto *info = static_cast<StyleAppearancePaintInfo *>(StyleObjectPaintInfo::getInfo(shape));
    QVERIFY(!info->effectImage.isNull());
    // QImage gives changed or newly built contents another key, so an equal key after the second
    // paint proves that the image was reused and not rebuilt with the same pixels.
    const qint64 key = info->effectImage.cacheKey();
    QCOMPARE(painted(tree, group), image);
    QCOMPARE(info->effectImage.cacheKey(), key);
    // A change drops it; the next paint builds the new one.
    shape->setFill(PaintTree::solid(Qt::blue));
    const QImage blue = painted(tree, group);
    COMPARE_COLOR(blue, 30, 30, QColor(Qt::blue), 0);
    COMPARE_COLOR(blue, 55, 35, QColor(Qt::black), 2);
    // The black shadow looks the same for a blue shape, so only the key can show that the image
    // was made anew.
    QVERIFY(info->effectImage.cacheKey() != key);
}

void tst_DesignPainter::shadowGeometry_data()
{
    // Two sizes are checked because they follow different rules. The image has whole pixels, from
    // the rounded blur and the offset cut towards zero, while the target rectangle it is drawn
    // into keeps the exact fractions.
    QTest::addColumn<double>("blur");
    QTest::addColumn<QPointF>("offset");
    QTest::addColumn<QSize>("imageSize");
    QTest::addColumn<QRectF>("target");
    // A 20 x 10 rectangle at (5, 5).
    QTest::newRow("nothing") << 0.0 << QPointF(0, 0) << QSize(20, 10) << QRectF(5, 5, 20, 10);
    QTest::newRow("blur 1: window 3") << 1.0 << QPointF(0, 0) << QSize(22, 12) << QRectF(4, 4, 22, 12);
    // All four margins are 10, so 20 x 10 grows to 40 x 30 and the corner moves from 5 to -5.
    QTest::newRow("blur 10") << 10.0 << QPointF(0, 0) << QSize(40, 30) << QRectF(-5, -5, 40, 30);
    // In the image only the offset adds to the width: 20 + 3. In the target, left is max(0.4 - 3,
    // 0) = 0, right is 3.4, and top and bottom are 0.4 each.
    QTest::newRow("blur 0.4 rounds to 0") << 0.4 << QPointF(3, 0) << QSize(23, 10)
                                          << QRectF(5 - 0.0, 5 - 0.4, 20 + 3.4, 10 + 0.8);
    // The offsets become 2 and -2, so the image is 22 x 12, while the target keeps 2.9 to the
    // right and upwards.
    QTest::newRow("offsets truncated, target exact")
        << 0.0 << QPointF(2.9, -2.9) << QSize(22, 12) << QRectF(5, 5 - 2.9, 22.9, 12.9);
    // For the image left is 3 + 4 = 7, right max(3 - 4, 0) = 0, top 2 and bottom 4. The target
    // uses 2.5 instead and gets 6.5, 0, 1.5 and 3.5.
    QTest::newRow("blur 2.5 rounds to 3") << 2.5 << QPointF(-4, 1) << QSize(20 + 7 + 0, 10 + 2 + 4)
                                          << QRectF(5 - 6.5, 5 - 1.5, 20 + 6.5, 10 + 1.5 + 3.5);
    // Treated as a blur of 0, which leaves only the offset of 1 in each direction.
    QTest::newRow("negative blur") << -5.0 << QPointF(1, 1) << QSize(21, 11) << QRectF(5, 5, 21, 11);
}

void tst_DesignPainter::shadowGeometry()
{
    QFETCH(double, blur);
    QFETCH(QPointF, offset);
    QFETCH(QSize, imageSize);
    QFETCH(QRectF, target);
    PaintTree tree;
    StyleRect *shape = tree.rect(nullptr, QRectF(5, 5, 20, 10), Qt::red);
    shape->setEffects(shadowEffects(blur, offset, Qt::black));
    QImage image = canvas(60, 40);
    QPainter p(&image);
    // Called directly and not through paint(), because its return value is checked too: true means
    // that it painted the shape together with its shadow.
    QVERIFY(StyleObjectPainter(&tree).paintShapeWithEffects(&p, shape, QRegion(0, 0, 60, 40)));
    p.end();
    auto *info = static_cast<StyleAppearancePaintInfo *>(StyleObjectPaintInfo::getInfo(shape));
    // The painter leaves both the image and its target in the shape's paint info, where they can
    // be read after painting.
    QCOMPARE(info->effectImage.size(), imageSize);
    QVERIFY2(qAbs(info->effectRect.x() - target.x()) < 1e-9 && qAbs(info->effectRect.y() - target.y()) < 1e-9
                 && qAbs(info->effectRect.width() - target.width()) < 1e-9
                 && qAbs(info->effectRect.height() - target.height()) < 1e-9,
             qPrintable(QStringLiteral("%1 %2 %3 %4")
                            .arg(info->effectRect.x())
                            .arg(info->effectRect.y())
                            .arg(info->effectRect.width())
                            .arg(info->effectRect.height())));
    if (blur == 0.0 && offset.isNull()) {
        // A transparent shadow, then the shape.
        for (int y = 0; y < info->effectImage.height(); ++y) {
            for (int x = 0; x < info->effectImage.width(); ++x)
                QCOMPARE(info->effectImage.pixel(x, y), 0u);
        }
        COMPARE_COLOR(image, 10, 10, QColor(Qt::red), 0);
        COMPARE_COLOR(image, 30, 20, QColor(Qt::white), 0);
    }
    // Without effects nothing is painted by it.
    StyleRect *plain = tree.rect(nullptr, QRectF(0, 0, 5, 5), Qt::red);
    QPainter q(&image);
    QVERIFY(!StyleObjectPainter(&tree).paintShapeWithEffects(&q, plain, QRegion(0, 0, 60, 40)));
}

void tst_DesignPainter::shadowMatchesReference_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("dx");
    QTest::addColumn<int>("dy");
    QTest::addColumn<int>("blur");
    QTest::addColumn<QColor>("color");
    QTest::newRow("small, plain offset") << QSize(7, 5) << 2 << 3 << 0 << QColor(0, 0, 0, 255);
    QTest::newRow("blur 1") << QSize(30, 20) << 0 << 0 << 1 << QColor(10, 20, 30, 200);
    QTest::newRow("blur 10, offsets") << QSize(40, 33) << -3 << 5 << 10 << QColor(255, 0, 128, 90);
    // A blur of 20 gives a window of 17, far wider than the 3 pixel object, so each window holds
    // the silhouette's whole width or runs past it.
    QTest::newRow("narrower than the window") << QSize(3, 40) << 1 << -1 << 20 << QColor(0, 0, 0, 40);
    QTest::newRow("wide, strip remainder") << QSize(91, 17) << 7 << 0 << 6 << QColor(60, 120, 180, 255);
    // The margins are 0 and 34 across and 34 and 0 down, so the silhouette sits away from where
    // the object is.
    QTest::newRow("offset beyond the blur") << QSize(25, 25) << 30 << -30 << 4 << QColor(0, 0, 0, 128);
    // The image grows to 184 x 168 and the window to 51.
    QTest::newRow("large blur") << QSize(64, 48) << 4 << 4 << 60 << QColor(0, 0, 0, 255);
}

void tst_DesignPainter::shadowMatchesReference()
{
    QFETCH(QSize, size);
    QFETCH(int, dx);
    QFETCH(int, dy);
    QFETCH(int, blur);
    QFETCH(QColor, color);
    // A seed from outside decides the picture; the comparison must hold for any of them.
    const quint32 seed = zarvelTestSeed();
    QRandomGenerator random(seed);
    const QImage object = randomObject(random, size.width(), size.height());
    const QImage expected = referenceShadow(object, dx, dy, blur, color);
    // This call uses the pool's usual number of threads. The result must equal the reference bit
    // for bit, so splitting the work may not change how anything is rounded.
    const QImage pooled = kx_generateShadow(object, dx, dy, blur, color);
    QCOMPARE(pooled.size(), expected.size());
    QCOMPARE(pooled, expected);
    // On one thread the same pixels.
    QThreadPool *pool = QThreadPool::globalInstance();
    // The pool is shared by the whole process, so its limit is put back before the next
    // comparison. QCOMPARE returns on failure, and a failing check in between would leave every
    // later test on one thread.
    const int threads = pool->maxThreadCount();
    pool->setMaxThreadCount(1);
    const QImage single = kx_generateShadow(object, dx, dy, blur, color);
    pool->setMaxThreadCount(threads);
    QCOMPARE(single, expected);
    // The object image is only read.
    QRandomGenerator again(seed);
    // Drawing again from the same seed gives the original picture for comparison.
    QCOMPARE(object, randomObject(again, size.width(), size.height()));
}

void tst_DesignPainter::shadowOversized()
{
    // The pixels are left unset, since the calls below only ask whether the result is null.
    const QImage object(10, 10, QImage::Format_ARGB32_Premultiplied);
    QVERIFY(kx_generateShadow(QImage(), 1, 1, 1, Qt::black).isNull());
    // The limit applies to the shadow image, margins included. Here the side would be 10 plus
    // twice the maximum; in the next call the offset alone brings it to 10 plus the maximum.
    QVERIFY(kx_generateShadow(object, 0, 0, MaximumShadowSide, Qt::black).isNull());
    QVERIFY(kx_generateShadow(object, MaximumShadowSide, 0, 0, Qt::black).isNull());
    // A side of 10 + 2 * 100 = 210 is still accepted.
    QVERIFY(!kx_generateShadow(object, 0, 0, 100, Qt::black).isNull());

    // A shape of a huge size or an absurd shadow paints without a shadow.
    PaintTree tree;
    StyleRect *huge = tree.rect(nullptr, QRectF(0, 0, 900000, 900000), Qt::red);
    huge->setEffects(shadowEffects(4, QPointF(1, 1), Qt::black));
    StyleRect *absurd = tree.rect(nullptr, QRectF(0, 0, 10, 10), Qt::blue);
    // Neither 1e300 nor NaN has a value as an int, and converting them is undefined in C++, so
    // such numbers have to be caught while they are still doubles.
    absurd->setEffects(shadowEffects(1e300, QPointF(qQNaN(), 1e300), Qt::black));
    QImage image = canvas(20, 20);
    QPainter p(&image);
    StyleObjectPainter painter(&tree);
    // The huge shape is painted first and fills the canvas with red; the small one then covers the
    // corner up to 10. Each point below therefore shows that its shape was painted although its
    // shadow was given up.
    painter.paint(&p, huge, QRegion(0, 0, 20, 20));
    painter.paint(&p, absurd, QRegion(0, 0, 20, 20));
    p.end();
    COMPARE_COLOR(image, 5, 5, QColor(Qt::blue), 0);
    COMPARE_COLOR(image, 15, 15, QColor(Qt::red), 0);
}

void tst_DesignPainter::crossFade()
{
    PaintTree tree;
    StyleComponent *c = tree.component(nullptr, { Qt::red, Qt::blue, Qt::green }, QRectF(0, 0, 50, 50));
    StyleObjectPainter painter(&tree);
    auto *info = static_cast<StyleComponentPaintInfo *>(StyleObjectPaintInfo::getInfo(c));
    // -1 means that the current state has not been painted yet. A switch made now would not fade,
    // as there is nothing on show to fade from.
    QCOMPARE(info->lastStateIndex, -1);
    COMPARE_COLOR(painted(tree, c), 25, 25, QColor(Qt::red), 0);
    QCOMPARE(info->lastStateIndex, 0);

    // The paint above made the red state the last one shown, so this switch starts an animation at
    // once, before the next paint.
    c->setActiveStateIndex(1);
    QVERIFY(info->animation != nullptr);
    // At the start the old state alone.
    COMPARE_COLOR(painted(tree, c), 25, 25, QColor(Qt::red), 0);
    // Half way: red at 1 - 0.25, then blue at 0.5.
    testNow += 125;
    const QColor redOverWhite(255, 64, 64);
    // Half of (255, 64, 64) plus half of blue is (127, 32, 159).
    const QColor halfway((redOverWhite.red() + 0) / 2, (redOverWhite.green() + 0) / 2, (redOverWhite.blue() + 255) / 2);
    COMPARE_COLOR(painted(tree, c), 25, 25, halfway, 2);
    QCOMPARE(info->lastStateIndex, 1);

    // Driven to its end by the ticks, then the new state alone.
    auto *engine = static_cast<StyleAnimationEngine *>(tree.animationEngine());
    int ticks = 0;
    // The limit of 20 keeps the test from hanging if the animation never ends. Half of the fade is
    // already over, and three ticks must carry it past the rest.
    while (engine->animationCount() > 0 && ticks < 20) {
        testNow += StyleAnimationEngine::TickInterval;
        engine->doTimer();
        ++ticks;
    }
    QCOMPARE(ticks, 3);
    QVERIFY(info->animation == nullptr);
    COMPARE_COLOR(painted(tree, c), 25, 25, QColor(Qt::blue), 0);

    // A state with paddings and its own composition leaves neither to the
    // state faded with it.
    StyleShapePaddings paddings;
    paddings.left = 30;
    c->getState(1)->setPaddings(paddings);
    c->getState(1)->setComposition(IStyleShapeAppearance::CompositionMultiply);
    // Painted for its effect on the cache alone: it makes blue the last state shown, so the next
    // switch fades from it.
    painted(tree, c);
    c->setActiveStateIndex(2);
    testNow += 125;
    const QImage image = painted(tree, c);
    // Blue multiplied over white is blue, at 0.75 over white (64, 64, 255);
    // green at half over it in plain source-over, at the place green has
    // without blue's paddings.
    COMPARE_COLOR(image, 10, 25, QColor(128, 255, 128), 3);
    // Blue's rectangle is moved to 30 to 80 and green's stays at 0 to 50. So 10 shows green alone,
    // 40 both and 60 blue alone. In the overlap, half of (64, 64, 255) plus half of green gives
    // (32, 160, 128).
    COMPARE_COLOR(image, 40, 25, QColor(32, 160, 128), 3);
    COMPARE_COLOR(image, 60, 25, QColor(64, 64, 255), 3);
}

void tst_DesignPainter::updateRect()
{
    PaintTree tree;
    StyleGroup *group = tree.group(nullptr);
    group->setTranslate(QPointF(100, 50));
    StyleRect *shape = tree.rect(group, QRectF(10, 20, 30, 40), Qt::red);
    // The result is in the coordinates of the tree: the group's translation is added to the
    // shape's own position.
    QCOMPARE(StyleObjectPainter::updateRect(shape), QRectF(110, 70, 30, 40));
    shape->setEffects(shadowEffects(4, QPointF(2, -6), Qt::black));
    // With blur 4 and offset (2, -6) the margins are 2 left, 6 right, 10 on top and max(4 - 6, 0)
    // = 0 below.
    QCOMPARE(StyleObjectPainter::updateRect(shape), QRectF(110 - 2, 70 - 10, 30 + 2 + 6, 40 + 10 + 0));
    StyleComponent *c = tree.component(group, { Qt::red }, QRectF(0, 0, 8, 8));
    // Asking for a state gives the area of its whole component.
    QCOMPARE(StyleObjectPainter::updateRect(c->getState(0)), StyleObjectPainter::updateRect(c));
    QCOMPARE(StyleObjectPainter::updateRect(c), QRectF(100, 50, 8, 8));
    // Without states the component has nothing to show, and its area must be empty rather than
    // left over from before.
    c->deleteState(0);
    QVERIFY(StyleObjectPainter::updateRect(c).isEmpty());
}

void tst_DesignPainter::rendererItems()
{
    PaintTree tree;
    StyleComponent *c = tree.component(nullptr, { Qt::red, Qt::green, Qt::blue }, QRectF(0, 0, 20, 20));
    c->setName(QStringLiteral("button"));
    // A state without a name is listed under the name of its component.
    c->getState(1)->setName(QString());
    StyleObjectRenderer renderer(c);
    QCOMPARE(renderer.itemCount(), 3);
    QCOMPARE(renderer.itemName(0), QColor(Qt::red).name());
    QCOMPARE(renderer.itemName(1), QStringLiteral("button"));
    QCOMPARE(renderer.itemName(2), QColor(Qt::blue).name());
    QCOMPARE(renderer.itemName(3), QString());
    QCOMPARE(renderer.itemName(-1), QString());
    QCOMPARE(renderer.itemIndex(), 0);
    renderer.setItemIndex(2);
    QCOMPARE(renderer.itemIndex(), 2);
    // The choice is made in the renderer's own copy, so the source component keeps its active
    // state.
    QCOMPARE(c->activeStateIndex(), 0);
    QVERIFY(renderer.objectID() != c);
    QVERIFY(renderer.objectID()->tree() != &tree);

    QImage image = canvas(40, 40);
    QPainter p(&image);
    p.translate(3, 4);
    p.scale(1.5, 1.5);
    const QTransform before = p.transform();
    // An empty region here means no restriction, not that nothing is to be painted. The caller's
    // transform must be back in place afterwards, or whatever is drawn next would be displaced.
    renderer.paint(&p, QRegion());
    QCOMPARE(p.transform(), before);
    p.end();
    // The item starts at device pixel (3, 4) and is 20 * 1.5 = 30 pixels wide, so adding 15 hits
    // its middle.
    COMPARE_COLOR(image, 3 + 15, 4 + 15, QColor(Qt::blue), 0);
    // The source is independent of the renderer afterwards.
    c->getState(2)->getChild(0)->setName(QStringLiteral("changed"));
    QCOMPARE(renderer.objectID()->getChild(2)->getChild(0)->name(), QColor(Qt::blue).name().prepend(QStringLiteral("in ")));

    // Artboards: one item per board; a missing choice becomes the first.
    PaintTree boards;
    for (const char *name : { "one", "two" }) {
        StyleObject *a = boards.createArtboard(QUuid());
        a->setName(QLatin1String(name));
    }
    StyleObjectRenderer boardRenderer(boards.getArtboards());
    QCOMPARE(boardRenderer.itemCount(), 2);
    QCOMPARE(boardRenderer.itemName(1), QStringLiteral("two"));
    QCOMPARE(boardRenderer.itemIndex(), 0);
    boardRenderer.setItemIndex(1);
    QCOMPARE(boardRenderer.itemIndex(), 1);
    // 7 is out of range, so the choice goes back to the first board instead of staying at 1.
    boardRenderer.setItemIndex(7);
    QCOMPARE(boardRenderer.itemIndex(), 0);

    // Neither: no items.
    PaintTree plain;
    StyleObjectRenderer rectRenderer(plain.rect(nullptr, QRectF(0, 0, 5, 5), Qt::red));
    QCOMPARE(rectRenderer.itemCount(), 0);
    QCOMPARE(rectRenderer.itemIndex(), -1);
    QCOMPARE(rectRenderer.itemName(0), QString());
    // With no items this has no effect, and the size must still be that of the rectangle.
    rectRenderer.setItemIndex(0);
    QCOMPARE(rectRenderer.originalSize(), QSizeF(5, 5));
    StyleObjectRenderer none(nullptr);
    QCOMPARE(none.itemCount(), 0);
    // Even without a source there is an object to ask, so callers need no null check; the size is
    // then the invalid default of QSizeF.
    QVERIFY(none.objectID() != nullptr);
    QCOMPARE(none.originalSize(), QSizeF());
}

void tst_DesignPainter::rendererSizesAndRatios_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<double>("ratio");
    // Three sizes at four ratios give twelve rows, with square and flat items, each larger than
    // the 10 x 10 original.
    for (const QSize &size : { QSize(16, 16), QSize(40, 20), QSize(120, 36) }) {
        for (double ratio : { 1.0, 1.5, 2.0, 3.0 }) {
            QTest::addRow("%dx%d at %g", size.width(), size.height(), ratio) << size << ratio;
        }
    }
}

void tst_DesignPainter::rendererSizesAndRatios()
{
    QFETCH(QSize, size);
    QFETCH(double, ratio);
    // A framed state with a green background that takes the size given,
    // and a blue 10 x 10 dot of fixed size at its top left.
    PaintTree tree;
    StyleComponent *c = tree.component(nullptr, { Qt::red }, QRectF(0, 0, 10, 10));
    StyleComponentState *state = c->getState(0);
    state->setFrame(true);
    state->setFrameSize(QSizeF(10, 10));
    state->setFill(PaintTree::solid(QColor(0, 160, 0)));
    StyleRect *dot = castDerivedTo<StyleRect>(state->getChild(0));
    dot->setFill(PaintTree::solid(Qt::blue));
    dot->setConstraint(StyleShapeConstraint(StyleShapeConstraint::AlignNone, true, true, false, false, false, false, 0, 0));
    StyleObjectRenderer renderer(c);
    renderer.setSize(size);
    QCOMPARE(renderer.size(), QSizeF(size));

    // The image is made in device pixels, 24 x 24 for a 16 x 16 item at 1.5. Setting the ratio
    // then lets the painter work in the item's own units.
    QImage image(size * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    QPainter p(&image);
    renderer.paint(&p, QRegion());
    p.end();
    image.save(QStringLiteral("designpainter-render-%1x%2-%3.png").arg(size.width()).arg(size.height()).arg(ratio));
    // QImage gives its width and height in device pixels whatever its ratio, and pixelColor counts
    // the same way.
    const int w = image.width(), h = image.height();
    // The far corners are the background, device pixel by device pixel;
    // the dot covers 10 x 10 units whatever the ratio.
    for (const QPoint &pt : { QPoint(w - 1, 0), QPoint(0, h - 1), QPoint(w - 1, h - 1), QPoint(w - 2, h / 2) })
        COMPARE_COLOR(image, pt.x(), pt.y(), QColor(0, 160, 0), 0);
    // At 1.5 the dot covers 15 device pixels, 0 to 14. The checks take 14 as the last blue one and
    // 16 as background; the pixel right at the edge is left out.
    const int dot10 = qRound(10 * ratio);
    COMPARE_COLOR(image, 0, 0, QColor(Qt::blue), 0);
    COMPARE_COLOR(image, dot10 - 1, dot10 - 1, QColor(Qt::blue), 0);
    COMPARE_COLOR(image, dot10 + 1, dot10 / 2, QColor(0, 160, 0), 0);
    COMPARE_COLOR(image, dot10 / 2, dot10 + 1, QColor(0, 160, 0), 0);
}

// In each row the victim is deleted at the moment the trigger is about to be painted. Painting
// runs from the last child to the first, so "last" comes before everything else in the group and
// "first" after it.
void tst_DesignPainter::deletionWhilePainting_data()
{
    QTest::addColumn<QString>("trigger");
    QTest::addColumn<QString>("victim");
    QTest::newRow("a shadowed shape deletes itself in its silhouette") << "shadowed" << "shadowed";
    QTest::newRow("a shadowed shape deletes its group") << "shadowed" << "group";
    QTest::newRow("a shape deletes a sibling painted after it") << "last" << "first";
    QTest::newRow("a shape deletes the group being painted") << "last" << "group";
    // Triggers written as colours are the names that component() gives to its states.
    QTest::newRow("the fading state deletes its component") << "#ff0000" << "component";
    QTest::newRow("the new state deletes its component in its shadow") << "#0000ff" << "component";
    QTest::newRow("a cell deletes its grid") << "cell" << "grid";
    QTest::newRow("a masked shape deletes its mask") << "masked" << "mask";
    // The mask is created after the grid and so painted before it; the grid disappears while it is
    // still waiting for its turn.
    QTest::newRow("a masked shape deletes the next sibling") << "masked" << "grid";
}

void tst_DesignPainter::deletionWhilePainting()
{
    QFETCH(QString, trigger);
    QFETCH(QString, victim);
    PaintTree tree;
    StyleObject *root = tree.getRoot();
    StyleGroup *outer = tree.group(root, QStringLiteral("outer"));
    StyleGroup *group = tree.group(outer, QStringLiteral("group"));
    tree.rect(group, QRectF(0, 0, 10, 10), Qt::red, QStringLiteral("first"));
    StyleComponent *c = tree.component(group, { Qt::red, Qt::blue }, QRectF(10, 0, 10, 10));
    c->setName(QStringLiteral("component"));
    // The new state's shadow is built while it fades in: its silhouette's
    // paint is where that state deletes the component.
    c->getState(1)->setEffects(shadowEffects(3, QPointF(1, 1), Qt::black));
    auto *grid = static_cast<StyleGrid *>(tree.createGrid(QUuid(), StyleObjectID(group)));
    grid->setName(QStringLiteral("grid"));
    grid->setGridSize(QSizeF(30, 10));
    tree.rect(grid, QRectF(0, 20, 5, 5), Qt::green, QStringLiteral("cell"));
    auto *mask = static_cast<StyleMask *>(tree.createMask(QUuid(), StyleObjectID(group)));
    mask->setName(QStringLiteral("mask"));
    tree.rect(mask, QRectF(0, 40, 20, 20), Qt::black, QStringLiteral("clip"));
    tree.rect(mask, QRectF(0, 40, 30, 30), Qt::cyan, QStringLiteral("masked"));
    mask->setClipCount(1);
    StyleRect *shadowed = tree.rect(group, QRectF(40, 40, 20, 20), Qt::magenta, QStringLiteral("shadowed"));
    shadowed->setEffects(shadowEffects(5, QPointF(3, 3), Qt::black));
    tree.rect(group, QRectF(70, 70, 10, 10), Qt::yellow, QStringLiteral("last"));

    // The component fades from red to blue.
    QCOMPARE(painted(tree, outer).pixelColor(15, 5), QColor(Qt::red));
    // The paint just before has shown the red state, without which this switch would not fade. At
    // 100 of 250 ms both states are painted, so either of them can act as the trigger.
    c->setActiveStateIndex(1);
    testNow += 100;
    QVERIFY(static_cast<StyleComponentPaintInfo *>(StyleObjectPaintInfo::getInfo(c))->animation != nullptr);
    // Every shadow is built afresh during the paint below.
    shadowed->setFill(PaintTree::solid(QColor(Qt::magenta).darker()));

    DeletingPainter painter(&tree);
    // Looked for among the children first, then in the component and at last by the names of its
    // two states. The check that follows stops the row if a name no longer matches anything, as
    // otherwise nothing would be deleted.
    painter.trigger = outer->findChild(trigger, Qt::CaseSensitive, true);
    if (painter.trigger == nullptr)
        painter.trigger = c->findChild(trigger);
    if (painter.trigger == nullptr && c->getStateName(0) == trigger)
        painter.trigger = c->getState(0);
    if (painter.trigger == nullptr && c->getStateName(1) == trigger)
        painter.trigger = c->getState(1);
    QVERIFY2(painter.trigger != nullptr, qPrintable(trigger));
    painter.victim = victim == QLatin1String("group") ? group : outer->findChild(victim);
    if (painter.victim == nullptr && victim == QLatin1String("component"))
        painter.victim = c;
    QVERIFY(painter.victim != nullptr);
    // The painter clears its victim when it deletes it, so the pointer is kept here. It dangles
    // after the paint and is only handed to holdsObject.
    StyleObject *gone = painter.victim;

    QImage image = canvas();
    QPainter p(&image);
    painter.paint(&p, outer, QRegion(0, 0, 100, 100));
    p.end();
    QCOMPARE(painter.deletions, 1);
    QVERIFY(!tree.holdsObject(gone));
    // Ticks and paints after it find everything in order.
    testNow += 300;
    // By now 400 ms have passed since the switch. If the component lives, this tick ends its fade;
    // if it was deleted, its animation must have gone with it. Either way none may be left.
    static_cast<StyleAnimationEngine *>(tree.animationEngine())->doTimer();
    QCOMPARE(static_cast<StyleAnimationEngine *>(tree.animationEngine())->animationCount(), 0);
    const QImage after = painted(tree, outer);
    // The yellow square is still there in every row except those that delete the group it belongs
    // to.
    if (victim != QLatin1String("group"))
        COMPARE_COLOR(after, 75, 75, QColor(Qt::yellow), 0);
    else
        COMPARE_COLOR(after, 75, 75, QColor(Qt::white), 0);
}

void tst_DesignPainter::componentDeletedMidAnimation()
{
    PaintTree tree;
    StyleGroup *group = tree.group(nullptr);
    QList<StyleComponent *> components;
    // The components stand at x 0, 20, 40 and 60, each 15 wide, so every one can be checked by a
    // pixel of its own.
    for (int i = 0; i < 4; ++i)
        components << tree.component(group, { Qt::red, Qt::blue }, QRectF(i * 20, 0, 15, 15));
    // Each component must have been painted once, or the switches below would start no animation.
    painted(tree, group);
    for (StyleComponent *c : components)
        c->setActiveStateIndex(1);
    auto *engine = static_cast<StyleAnimationEngine *>(tree.animationEngine());
    QCOMPARE(engine->animationCount(), 4);
    testNow += 90;
    engine->doTimer();
    painted(tree, group);
    // Between ticks, one goes; during the next paint's fade the others
    // paint on, and the ticks run to the end.
    tree.deleteObject(components.takeAt(1));
    QCOMPARE(engine->animationCount(), 3);
    testNow += 45;
    QImage image = painted(tree, group);
    COMPARE_COLOR(image, 27, 7, QColor(Qt::white), 0);
    // 135 of 250 ms have passed, so the colour must be a mixture and neither of the two alone.
    QVERIFY(image.pixelColor(7, 7) != QColor(Qt::red) && image.pixelColor(7, 7) != QColor(Qt::blue));
    while (engine->animationCount() > 0) {
        testNow += StyleAnimationEngine::TickInterval;
        engine->doTimer();
    }
    // Once the last animation is over, the timer must not keep running for nothing.
    QVERIFY(!engine->isTimerActive());
    image = painted(tree, group);
    COMPARE_COLOR(image, 7, 7, QColor(Qt::blue), 0);
    COMPARE_COLOR(image, 47, 7, QColor(Qt::blue), 0);
    // The whole tree goes while an animation runs.
    painted(tree, group);
    // Painted just before, so this switch does start a fade. It is still running when the tree is
    // destroyed at the end of the function, which is the case meant here.
    components.first()->setActiveStateIndex(0);
    QCOMPARE(engine->animationCount(), 1);
}

void tst_DesignPainter::sourceDeletedWhileShadowBlursElsewhere()
{
    // Renderers are made on this thread; one paints on another thread,
    // blurring its shadow on the pool, while this thread deletes the
    // source component and its whole tree.
    auto *tree = new PaintTree;
    StyleComponent *c = tree->component(nullptr, { Qt::red }, QRectF(0, 0, 300, 200));
    StyleComponentState *state = c->getState(0);
    state->getChild(0)->setName(QStringLiteral("body"));
    castDerivedTo<StyleRect>(state->getChild(0))->setEffects(shadowEffects(24, QPointF(6, 10), QColor(0, 0, 0, 200)));
    // The shadow reaches 18 to the left, 14 up, 30 to the right and 34 down, so 40 on every side
    // leaves room for all of it.
    state->setPaddings([] {
        StyleShapePaddings p;
        p.left = p.top = p.right = p.bottom = 40;
        return p;
    }());
    // Both renderers are made before the thread starts and before the source is deleted. Each has
    // its own copy, so the two threads share none of the painted objects through them.
    StyleObjectRenderer elsewhere(c);
    StyleObjectRenderer here(c);

    QImage threaded;
    // The lambda captures by reference, so elsewhere and threaded have to outlive the thread. This
    // thread reads threaded only after wait() has returned.
    QThread *thread = QThread::create([&] {
        QImage image(400, 300, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter p(&image);
        elsewhere.paint(&p, QRegion());
        p.end();
        threaded = image;
    });
    thread->start();
    // Nothing synchronises the two threads here on purpose of the check: the deletion may fall
    // before, during or after the paint, and the picture must come out the same.
    tree->deleteObject(c);
    delete tree;
    // A deadlock fails the test after a minute instead of blocking it for ever.
    QVERIFY(thread->wait(60000));
    delete thread;

    QImage expected(400, 300, QImage::Format_ARGB32_Premultiplied);
    expected.fill(Qt::white);
    QPainter p(&expected);
    here.paint(&p, QRegion());
    p.end();
    expected.save(QStringLiteral("designpainter-rendered-shadow.png"));
    QCOMPARE(threaded, expected);
    COMPARE_COLOR(expected, 150, 120, QColor(Qt::red), 0);
    // Below the body, inside its shadow.
    QVERIFY(expected.pixelColor(200, 245).red() < 200);
}

void tst_DesignPainter::randomFades()
{
    // Components switch, are painted, ticked, deleted and made at random
    // while time runs; after every step the engine, the paint caches and
    // the painted colours are compared with a model of the fade written
    // here: a switch fades only from a state painted since, over 250 ms,
    // the old state at 1 - alpha squared under the new one at alpha.
    const quint32 seed = zarvelTestSeed();
    QRandomGenerator random(seed);
    const QList<QColor> colors = { QColor(220, 30, 30), QColor(30, 200, 30), QColor(30, 30, 220) };
    // What the test believes about one component. lastPainted is -1 when the active state has not
    // been painted since the switch; previous and start mean something only while fading is true.
    // The slot just names the component in messages.
    struct Model
    {
        StyleComponent *component = nullptr;
        int slot = 0;
        int active = 0;
        int lastPainted = -1;
        bool fading = false;
        int previous = -1;
        qint64 start = 0;
    };
    PaintTree tree;
    StyleGroup *group = tree.group(nullptr);
    auto *engine = static_cast<StyleAnimationEngine *>(tree.animationEngine());
    QList<Model> models;
    QList<bool> slotUsed(12, false);
    auto add = [&] {
        // At most 12 components exist at a time; when no slot is free, indexOf gives -1 and the
        // step adds nothing.
        const int slot = int(slotUsed.indexOf(false));
        if (slot < 0)
            return;
        slotUsed[slot] = true;
        Model m;
        m.slot = slot;
        m.component = tree.component(group, colors, QRectF(0, 0, 10, 10));
        models.append(m);
    };
    // Plain source-over onto an opaque colour, so no alpha has to be carried along.
    auto blend = [](const QColor &under, const QColor &over, double opacity) {
        return QColor::fromRgbF(under.redF() * (1 - opacity) + over.redF() * opacity,
                                under.greenF() * (1 - opacity) + over.greenF() * opacity,
                                under.blueF() * (1 - opacity) + over.blueF() * opacity);
    };
    for (int i = 0; i < 5; ++i)
        add();

    for (int step = 0; step < 600; ++step) {
        const int op = random.bounded(100);
        const QByteArray what = QByteArray::number(step) + " op " + QByteArray::number(op);
        // Out of 100 steps about 30 switch a state, 20 paint, 20 let time pass, 15 tick, 8 delete
        // and 7 add. With no components left, a switch falls through to painting, which then has
        // nothing to do, and a deletion falls through to adding one.
        if (op < 30 && !models.isEmpty()) {
            Model &m = models[random.bounded(int(models.size()))];
            const int index = random.bounded(3);
            m.component->setActiveStateIndex(index);
            // Choosing the state that is already active changes nothing and leaves a running fade
            // alone.
            if (index != m.active) {
                // A second switch without a paint in between ends the fade. With red painted, then
                // blue and at once green chosen, green shows in full from the next paint on.
                m.fading = m.lastPainted != -1;
                if (m.fading) {
                    m.previous = m.lastPainted;
                    m.start = testNow;
                }
                // Reset only after it was copied to previous, since it now has to speak for the
                // new state, which nobody has seen yet.
                m.lastPainted = -1;
                m.active = index;
            }
        } else if (op < 50) {
            // Each one painted alone, a random few of them.
            for (Model &m : models) {
                if (random.bounded(3) == 0)
                    continue;
                const QImage image = painted(tree, m.component, 12, 12);
                QColor expected = colors[m.active];
                if (m.fading) {
                    // Time can run past 250 ms without a tick, and the fade then still counts as
                    // running. The bound keeps alpha at 1, where the old state has opacity 0 and
                    // the new one covers it.
                    const double alpha = qBound(0.0, double(testNow - m.start) / 250.0, 1.0);
                    expected = blend(blend(Qt::white, colors[m.previous], 1 - alpha * alpha), colors[m.active], alpha);
                }
                const QColor actual = image.pixelColor(5, 5);
                QVERIFY2(near(actual, expected, 3),
                         what + " slot " + QByteArray::number(m.slot) + " " + actual.name().toLatin1() + " expected "
                             + expected.name().toLatin1());
                // Painting in the middle of a fade already counts as showing the new state, so a
                // switch right after it fades from there.
                m.lastPainted = m.active;
            }
        } else if (op < 70) {
            testNow += random.bounded(120);
        } else if (op < 85) {
            testNow += random.bounded(10);
            engine->doTimer();
            for (Model &m : models) {
                // Only a tick ends a fade, and only when more than 250 ms have passed; at exactly
                // 250 it is still running.
                if (m.fading && testNow - m.start > 250)
                    m.fading = false;
            }
        } else if (op < 93 && !models.isEmpty()) {
            // Taken as a copy, because the entry leaves the list before its component is deleted.
            const Model m = models.takeAt(random.bounded(int(models.size())));
            slotUsed[m.slot] = false;
            tree.deleteObject(m.component);
        } else {
            add();
        }

        int fading = 0;
        for (const Model &m : models) {
            const auto *info = static_cast<StyleComponentPaintInfo *>(StyleObjectPaintInfo::getInfo(m.component));
            fading += m.fading;
            // Checked after every step and not only after paints, so a wrong state is reported
            // with the step and the operation that caused it.
            QVERIFY2((info->animation != nullptr) == m.fading, what);
            QVERIFY2(info->lastStateIndex == m.lastPainted, what);
            QVERIFY2(m.component->activeStateIndex() == m.active, what);
            if (m.fading) {
                const auto *animation = static_cast<const StyleComponentAnimation *>(info->animation);
                QVERIFY2(animation->previousStateIndex() == m.previous, what);
                QVERIFY2(animation->startTime() == m.start, what);
            }
        }
        // The engine must hold one animation per fading component and no more; one left behind by
        // a deleted component would show up here.
        QVERIFY2(engine->animationCount() == fading, what);
        // Checked in one direction only: a fade needs a running timer, but the timer may be active
        // without one.
        QVERIFY2(fading == 0 || engine->isTimerActive(), what);
    }
}

// Supplies main() with the application object. The moc output is included below because the
// Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(tst_DesignPainter)
#include "tst_designpainter.moc"
