// SPDX-License-Identifier: MIT
#include <QtTest/qtest.h>

#include <styleobjecttheme.h>
#include <styleobjecttree.h>
#include <styleshapefill.h>

#include <QtGui/qpainter.h>

#include <cmath>
#include <limits>

using namespace kx;

// Checks how fills, strokes and fonts of the style model turn into Qt brushes, pens and fonts, and
// how a Qt font is read back. Qt Test runs initTestCase() first, which puts two images into the
// shared tree; later tests look them up there through their ids. Functions ending in _data supply
// the rows for the test of the same name, which fetches them by column name. Tests that add
// colours or fonts to a theme build a tree of their own, so the shared one keeps just the two
// images.
class tst_DesignFill : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void solidAndGradient_data();
    void solidAndGradient();
    void texture_data();
    void texture();
    void fitShowsTheMiddle();
    void textureOpacity();
    void texturePicture();
    void links();
    void linkCycleGivesNoBrush();
    void fillValues();
    void clearLink();
    void stroke_data();
    void stroke();
    void pen();
    void unusableStopsAndWidths();
    void fontToQt_data();
    void fontToQt();
    void fontFromQt_data();
    void fontFromQt();
    void fontEquality();

private:
    StyleObjectTree m_tree;
    // Ids of the two images in the theme of m_tree, null until initTestCase() has run. They are
    // random in each run, so tests refer to these members and not to fixed values.
    QUuid m_image;
    QUuid m_stripes;
};

static const double inf = std::numeric_limits<double>::infinity();
static const double notANumber = std::numeric_limits<double>::quiet_NaN();

// 100 x 50: red on the left quarter, green in the middle half, blue on the
// right quarter.
static QImage stripes()
{
    // This image has an alpha channel without premultiplication, while the plain one made in
    // initTestCase() has none, so the opacity test covers both kinds.
    QImage image(100, 50, QImage::Format_ARGB32);
    for (int x = 0; x < 100; ++x) {
        // The edges lie exactly between columns: 24 is red, 25 to 74 are green, 75 is blue. The
        // pixel positions sampled by later tests are derived from these numbers.
        const QColor c = x < 25 ? Qt::red : (x < 75 ? Qt::green : Qt::blue);
        for (int y = 0; y < 50; ++y)
            image.setPixelColor(x, y, c);
    }
    return image;
}

void tst_DesignFill::initTestCase()
{
    // The result is ignored. Each tree in these tests gets this call before its theme is used;
    // keep that order when adding a test.
    m_tree.getRoot();
    m_image = QUuid::createUuid();
    m_stripes = QUuid::createUuid();
    QImage image(40, 20, QImage::Format_RGB32);
    image.fill(QColor(200, 100, 0));
    // The returned number is the position in the theme: with -1 as the last argument the first
    // image gets 0 and the second 1, so swapping the two calls breaks the comparisons.
    QCOMPARE(m_tree.getTheme()->addResource(StyleResource{ m_image, "plain", image, {}, StyleResource::Image }, -1), 0);
    QCOMPARE(
        m_tree.getTheme()->addResource(StyleResource{ m_stripes, "stripes", stripes(), {}, StyleResource::Image }, -1),
        1);
}

// Sets the geometry of all three gradient types at once, so that the type alone decides which
// fields count. The values are fractions: units decide whether they are scaled to the target or
// passed on as they are. The focal point differs from the centre so that mixing up the two would
// show.
static StyleShapeFill gradientFill(StyleGradient::Type type, StyleGradient::Units units)
{
    StyleGradient g;
    g.type = type;
    g.units = units;
    g.p1 = QPointF(0, 0);
    g.p2 = QPointF(1, 0);
    g.center = QPointF(0.5, 0.5);
    g.focal = QPointF(0.4, 0.5);
    g.radius = 0.5;
    g.angle = 30;
    // The half transparent first stop gives the alpha column its 128; the second stop is opaque.
    g.stops = { { 0.0, QColor(255, 0, 0, 128) }, { 1.0, QColor(0, 0, 255) } };
    StyleShapeFill fill;
    fill.setGradient(g);
    return fill;
}

// The expected geometry assumes the 200 x 100 target used by solidAndGradient(). An alpha of -1
// marks rows that expect no brush, where the column is not read.
void tst_DesignFill::solidAndGradient_data()
{
    QTest::addColumn<StyleShapeFill>("fill");
    QTest::addColumn<int>("style");
    QTest::addColumn<QList<double>>("geometry"); // gradient start/centre, end/radius/angle
    QTest::addColumn<int>("alpha"); // of the solid colour or the first stop

    StyleShapeFill solid;
    solid.setSolidColor(QColor(255, 0, 0, 128));
    // The opacity must be set after the colour, because setSolidColor() puts it back to 1, as
    // fillValues() checks. Colour alpha and opacity multiply: 128 * 0.5 = 64.
    solid.setOpacity(0.5);
    QTest::newRow("solid at half opacity") << solid << int(Qt::SolidPattern) << QList<double>{} << 64;
    StyleShapeFill hidden = solid;
    // The transparent flag wins over both the solid colour and a link, here one that leads to no
    // theme colour.
    hidden.setTransparent(true);
    hidden.setColorLink(QUuid::createUuid());
    QTest::newRow("transparent") << hidden << int(Qt::NoBrush) << QList<double>{} << -1;
    QTest::newRow("none") << StyleShapeFill() << int(Qt::NoBrush) << QList<double>{} << -1;
    // Unknown units are scaled like a bounding box: the end point (1, 0) becomes (200, 0) on the
    // 200 x 100 target. With Space in the next row it stays (1, 0).
    QTest::newRow("linear, units 0") << gradientFill(StyleGradient::Linear, StyleGradient::UnknownUnits)
                                     << int(Qt::LinearGradientPattern) << QList<double>{ 0, 0, 200, 0 } << 128;
    QTest::newRow("linear, units 2") << gradientFill(StyleGradient::Linear, StyleGradient::Space)
                                     << int(Qt::LinearGradientPattern) << QList<double>{ 0, 0, 1, 0 } << 128;
    // The centre (0.5, 0.5) becomes (100, 50), each coordinate scaled by its own side. The radius
    // 0.5 becomes 50, so it is scaled by the height of 100 and not by the width of 200.
    QTest::newRow("radial") << gradientFill(StyleGradient::Radial, StyleGradient::ObjectBoundingBox)
                            << int(Qt::RadialGradientPattern) << QList<double>{ 100, 50, 50 } << 128;
    QTest::newRow("angular") << gradientFill(StyleGradient::Angular, StyleGradient::Space)
                             << int(Qt::ConicalGradientPattern) << QList<double>{ 0.5, 0.5, 30 } << 128;
    // For gradients the opacity goes into the alpha of the stops: the first one drops from 128 to
    // 64.
    StyleShapeFill faded = gradientFill(StyleGradient::Linear, StyleGradient::Space);
    faded.setOpacity(0.5);
    QTest::newRow("gradient at half opacity")
        << faded << int(Qt::LinearGradientPattern) << QList<double>{ 0, 0, 1, 0 } << 64;
    // A type value outside the enum must give no brush rather than fall back to one of the known
    // gradients.
    QTest::newRow("unknown gradient type")
        << gradientFill(StyleGradient::Type(7), StyleGradient::Space) << int(Qt::NoBrush) << QList<double>{} << -1;
}

void tst_DesignFill::solidAndGradient()
{
    QFETCH(StyleShapeFill, fill);
    QFETCH(int, style);
    QFETCH(QList<double>, geometry);
    QFETCH(int, alpha);
    const QBrush brush = fill.toBrushQt(QSizeF(200, 100), &m_tree);
    QCOMPARE(int(brush.style()), style);
    switch (brush.style()) {
    // Alpha passes through floating point and back to 8 bits, so one step of rounding is allowed.
    case Qt::SolidPattern: QVERIFY(qAbs(brush.color().alpha() - alpha) <= 1); break;
    case Qt::LinearGradientPattern: {
        // The cast relies on the brush style, which Qt derives from the gradient's own type; each
        // case may cast only to the class that matches its style.
        auto *g = static_cast<const QLinearGradient *>(brush.gradient());
        QCOMPARE(g->start(), QPointF(geometry[0], geometry[1]));
        QCOMPARE(g->finalStop(), QPointF(geometry[2], geometry[3]));
        break;
    }
    case Qt::RadialGradientPattern: {
        auto *g = static_cast<const QRadialGradient *>(brush.gradient());
        QCOMPARE(g->center(), QPointF(geometry[0], geometry[1]));
        QCOMPARE(g->radius(), geometry[2]);
        // The focal point (0.4, 0.5) scaled by 200 x 100. It is written out here because there is
        // a single radial row; another one with different geometry would need a column for it.
        QCOMPARE(g->focalPoint(), QPointF(80, 50));
        break;
    }
    case Qt::ConicalGradientPattern: {
        auto *g = static_cast<const QConicalGradient *>(brush.gradient());
        QCOMPARE(g->center(), QPointF(geometry[0], geometry[1]));
        QCOMPARE(g->angle(), geometry[2]);
        break;
    }
    default: break;
    }
    // Placed after the switch so that the stops are checked for each gradient type. Solid and
    // empty brushes have no gradient and skip it.
    if (brush.gradient() != nullptr) {
        QCOMPARE(brush.gradient()->stops().size(), 2);
        QVERIFY(qAbs(brush.gradient()->stops().first().second.alpha() - alpha) <= 1);
    }
}

// The plain image is 40 x 20. Behaviour 0 stretches it to the target, 1 keeps its own size, 2
// gives a canvas as large as the target. The numbers are plain integers so that a value outside
// the enum can be tested too.
void tst_DesignFill::texture_data()
{
    QTest::addColumn<int>("behaviour");
    QTest::addColumn<QSizeF>("size");
    QTest::addColumn<bool>("known");
    QTest::addColumn<QSize>("imageSize"); // empty: no brush

    QTest::newRow("fill") << 0 << QSizeF(80, 30) << true << QSize(80, 30);
    // Each side is limited to 5000 on its own: 8000 is cut to 5000 while 100 stays, so the
    // proportions of the target are not kept.
    QTest::newRow("fill, limited") << 0 << QSizeF(8000, 100) << true << QSize(5000, 100);
    // Fractional sizes are rounded to the nearest pixel, not cut off: 80.6 gives 81 and 30.4 gives
    // 30.
    QTest::newRow("fill, rounded") << 0 << QSizeF(80.6, 30.4) << true << QSize(81, 30);
    QTest::newRow("cover") << 1 << QSizeF(80, 30) << true << QSize(40, 20);
    // Cover does not depend on the target size, so even a NaN width and a negative height leave
    // the image at 40 x 20.
    QTest::newRow("cover, any size") << 1 << QSizeF(notANumber, -3) << true << QSize(40, 20);
    QTest::newRow("fit") << 2 << QSizeF(60, 60) << true << QSize(60, 60);
    QTest::newRow("fit, canvas limited") << 2 << QSizeF(8000, 10) << true << QSize(5000, 10);
    // An infinite side is refused, unlike the finite 8000 above, which is limited. NaN, zero and
    // negative sides give no brush either.
    QTest::newRow("fit, infinite") << 2 << QSizeF(inf, 10) << true << QSize();
    QTest::newRow("fit, NaN") << 2 << QSizeF(notANumber, 10) << true << QSize();
    QTest::newRow("fit, zero") << 2 << QSizeF(0, 10) << true << QSize();
    QTest::newRow("fill, negative") << 0 << QSizeF(-5, 10) << true << QSize();
    QTest::newRow("unknown behaviour") << 7 << QSizeF(60, 60) << true << QSize();
    QTest::newRow("unknown resource") << 1 << QSizeF(60, 60) << false << QSize();
}

void tst_DesignFill::texture()
{
    QFETCH(int, behaviour);
    QFETCH(QSizeF, size);
    QFETCH(bool, known);
    QFETCH(QSize, imageSize);
    StyleTexture texture;
    texture.scaleBehavior = StyleTexture::ScaleBehavior(behaviour);
    // An unknown resource is a fresh id that was not added to the theme, which differs from the
    // null id tried at the end of this test.
    texture.resource = known ? m_image : QUuid::createUuid();
    StyleShapeFill fill;
    fill.setTexture(texture);
    const QBrush brush = fill.toBrushQt(size, &m_tree);
    // A default QSize counts as empty, so rows expecting no brush end here; the checks below need
    // a row that works with the full setup.
    if (imageSize.isEmpty()) {
        QCOMPARE(brush.style(), Qt::NoBrush);
        return;
    }
    QCOMPARE(brush.style(), Qt::TexturePattern);
    QCOMPARE(brush.textureImage().size(), imageSize);
    // Without a tree or a resource there is nothing to show.
    QCOMPARE(fill.toBrushQt(size, nullptr).style(), Qt::NoBrush);
    // A null resource must also give no brush, even though the tree is there and the size was
    // accepted above.
    texture.resource = QUuid();
    fill.setTexture(texture);
    QCOMPARE(fill.toBrushQt(size, &m_tree).style(), Qt::NoBrush);
}

void tst_DesignFill::fitShowsTheMiddle()
{
    StyleTexture texture;
    texture.scaleBehavior = StyleTexture::Fit;
    texture.resource = m_stripes;
    StyleShapeFill fill;
    fill.setTexture(texture);
    const QImage image = fill.toBrushQt(QSizeF(60, 60), &m_tree).textureImage();
    // Filling 60 x 60 from 100 x 50 takes a factor of 1.2, giving 120 x 60, and 30 columns are cut
    // on each side. Red is 30 columns wide at that scale and disappears completely, as does blue.
    QCOMPARE(image.size(), QSize(60, 60));
    // Scaled to 120 x 60, the middle 60 columns are all green.
    for (int x : { 2, 30, 57 }) {
        // The samples stay a little inside the borders, where smooth scaling could blend in the
        // neighbouring stripe.
        for (int y : { 1, 30, 58 }) {
            const QColor c = image.pixelColor(x, y);
            QVERIFY2(c.green() > 240 && c.red() < 15 && c.blue() < 15,
                     qPrintable(QStringLiteral("(%1, %2): %3").arg(x).arg(y).arg(c.name(QColor::HexArgb))));
        }
    }
    // Wider than the target: a 200 x 40 target shows the whole height.
    const QImage wide = fill.toBrushQt(QSizeF(200, 40), &m_tree).textureImage();
    // At twice the size the stripes span all 200 columns: red up to 49, green up to 149, then
    // blue. The three samples below fall into one band each.
    QCOMPARE(wide.size(), QSize(200, 40));
    QVERIFY(wide.pixelColor(10, 20).red() > 240);
    QVERIFY(wide.pixelColor(100, 20).green() > 240);
    QVERIFY(wide.pixelColor(190, 20).blue() > 240);
}

void tst_DesignFill::textureOpacity()
{
    StyleTexture texture;
    texture.scaleBehavior = StyleTexture::Cover;
    StyleShapeFill fill;
    // An image without alpha channel still fades.
    texture.resource = m_image;
    fill.setTexture(texture);
    fill.setOpacity(0.5);
    // Cover ignores the 10 x 10 target, so the texture is still 40 x 20 here and 100 x 50 for the
    // stripes below. That is why column 50 can be read later.
    QImage image = fill.toBrushQt(QSizeF(10, 10), &m_tree).textureImage();
    QVERIFY(qAbs(image.pixelColor(5, 5).alpha() - 128) <= 1);
    // Opacity changes alpha alone. Reading the pixel undoes premultiplication, so red must come
    // back as the original 200 and not as about 100.
    QCOMPARE(image.pixelColor(5, 5).red(), 200);
    // Premultiplied and plain images alike.
    texture.resource = m_stripes;
    fill.setTexture(texture);
    image = fill.toBrushQt(QSizeF(10, 10), &m_tree).textureImage();
    QVERIFY(qAbs(image.pixelColor(50, 5).alpha() - 128) <= 1);
    QVERIFY(image.pixelColor(50, 5).green() > 250);
    // Full opacity gives 255 again, which also shows that the faded brushes before it did not
    // alter the image stored in the theme.
    fill.setOpacity(1.0);
    QCOMPARE(fill.toBrushQt(QSizeF(10, 10), &m_tree).textureImage().pixelColor(50, 5).alpha(), 255);
}

// The three behaviours on a 200 x 120 target, at opacity 1 (top) and 0.5
// (bottom), for looking at.
void tst_DesignFill::texturePicture()
{
    // Cells are 200 x 120 with a gap of 20, hence steps of 220 and 140, plus a leading margin of
    // 20: 680 x 300 in all. Columns start at x = 20, 240 and 460, rows at y = 20 and 160.
    QImage picture(3 * 220 + 20, 2 * 140 + 20, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    for (int row = 0; row < 2; ++row) {
        for (int behaviour = 0; behaviour < 3; ++behaviour) {
            StyleTexture texture;
            texture.scaleBehavior = StyleTexture::ScaleBehavior(behaviour);
            texture.resource = m_stripes;
            StyleShapeFill fill;
            fill.setTexture(texture);
            fill.setOpacity(row == 0 ? 1.0 : 0.5);
            const QRect target(20 + behaviour * 220, 20 + row * 140, 200, 120);
            painter.save();
            // A texture is laid out from the brush origin, not from the rectangle being filled.
            // Without this line the pattern would start at the picture's corner and the sampled
            // columns would be wrong; save() and restore() keep the origin to this cell.
            painter.setBrushOrigin(target.topLeft());
            painter.fillRect(target, fill.toBrushQt(target.size(), &m_tree));
            painter.restore();
            painter.setPen(Qt::black);
            // A one pixel wide outline covers one more column and row than its rectangle, so it is
            // shrunk to stay within the cell. The painter has no brush of its own at this point,
            // so the texture is not painted over.
            painter.drawRect(target.adjusted(0, 0, -1, -1));
        }
    }
    painter.end();
    // The macro has to be a string literal, as it is joined to the file name. Saving does not
    // create directories: if the output directory is missing, save() returns false and the test
    // fails.
    QVERIFY(picture.save(QStringLiteral(DESIGN_TEST_OUTPUT "/design_textures.png")));
    // Fill stretches: a 50-pixel red quarter; fit scales to 240 x 120 and
    // crops 20 pixels a side: 40 pixels of red; cover repeats the 100-pixel
    // stripes from the cell's corner.
    QVERIFY(picture.pixelColor(65, 80).red() > 240 && picture.pixelColor(75, 80).green() > 240);
    // Fit is the third column and starts at 460, so its 40 red pixels end at 500, between the two
    // samples.
    QVERIFY(picture.pixelColor(495, 80).red() > 240 && picture.pixelColor(505, 80).green() > 240);
    // Cover is the second column and starts at 240. Position 345 is 105 pixels in, which is column
    // 5 of the second repeat and red again; 295 is column 55 and green.
    QVERIFY(picture.pixelColor(245, 80).red() > 240 && picture.pixelColor(345, 80).red() > 240);
    QVERIFY(picture.pixelColor(295, 80).green() > 240);
    // Half opacity over white.
    const QColor faded = picture.pixelColor(465, 220);
    // The sample is red in the faded fit cell. Half red over white keeps red at 255 and brings
    // green to about 128, so the limits leave room on both sides.
    QVERIFY(faded.red() > 240 && faded.green() > 110 && faded.green() < 145);
}

void tst_DesignFill::links()
{
    StyleObjectTree tree;
    tree.getRoot();
    StyleObjectTheme *theme = tree.getTheme();
    const QUuid blue = QUuid::createUuid();
    StyleShapeFill value;
    value.setSolidColor(Qt::blue);
    theme->addColor("blue", blue, value, -1);

    StyleShapeFill linked;
    linked.setSolidColor(Qt::red);
    linked.setColorLink(blue);
    // The link takes precedence over the fill's own red.
    QCOMPARE(linked.toBrushQt(QSizeF(1, 1), &tree).color(), QColor(Qt::blue));
    // When the link cannot be resolved, for want of a tree or of a matching colour, the fill does
    // not fall back to its own red but paints nothing.
    QCOMPARE(linked.toBrushQt(QSizeF(1, 1), nullptr).style(), Qt::NoBrush);
    linked.setColorLink(QUuid::createUuid());
    QCOMPARE(linked.toBrushQt(QSizeF(1, 1), &tree).style(), Qt::NoBrush);

    // A stroke does not consult the link of a colour fill of type none.
    StyleShapeStroke stroke;
    StyleShapeFill onlyLink;
    onlyLink.setColorLink(blue);
    // A new fill starts out transparent and setting a link gives it no type, so the flag is
    // cleared by hand. That leaves a visible fill of type none that has nothing but a link.
    onlyLink.setTransparent(false);
    stroke.setColor(onlyLink);
    QCOMPARE(stroke.toPenQt(&tree).style(), Qt::NoPen);
    QRectF r(0, 0, 10, 10);
    stroke.addToRect(r);
    QCOMPARE(r, QRectF(0, 0, 10, 10));
    // The same fill used directly does follow its link, so the difference lies in the stroke and
    // not in the fill.
    QCOMPARE(onlyLink.toBrushQt(QSizeF(1, 1), &tree).color(), QColor(Qt::blue));
}

void tst_DesignFill::linkCycleGivesNoBrush()
{
    StyleObjectTree tree;
    tree.getRoot();
    StyleObjectTheme *theme = tree.getTheme();
    const QUuid a = QUuid::createUuid();
    const QUuid b = QUuid::createUuid();
    StyleShapeFill toB;
    toB.setSolidColor(Qt::red);
    toB.setColorLink(b);
    // The copy keeps the red, and the link is then replaced. In the theme, a leads to b and b
    // leads back to a.
    StyleShapeFill toA = toB;
    toA.setColorLink(a);
    theme->addColor("a", a, toB, -1);
    theme->addColor("b", b, toA, -1);
    // The fill itself is not in the theme; it enters the loop at b. The search has to end, and the
    // red that each fill carries must not be used as a fallback.
    QCOMPARE(toB.toBrushQt(QSizeF(5, 5), &tree).style(), Qt::NoBrush);

    // A self link as well; a long chain that ends is still followed.
    StyleShapeFill self;
    self.setSolidColor(Qt::red);
    const QUuid s = QUuid::createUuid();
    self.setColorLink(s);
    theme->addColor("self", s, self, -1);
    QCOMPARE(self.toBrushQt(QSizeF(5, 5), &tree).style(), Qt::NoBrush);

    // Null before the first round, so entry 0 gets no link and ends the chain. Each later entry
    // links to the one before it, and after the loop next names entry 9, ten entries from the end.
    QUuid next;
    StyleShapeFill end;
    end.setSolidColor(Qt::green);
    for (int i = 0; i < 10; ++i) {
        const QUuid id = QUuid::createUuid();
        StyleShapeFill step = end;
        if (!next.isNull())
            step.setColorLink(next);
        theme->addColor(QString::number(i), id, step, -1);
        next = id;
    }
    StyleShapeFill start;
    start.setColorLink(next);
    // Needed because a new fill is transparent and start has no colour of its own to make it
    // visible.
    start.setTransparent(false);
    QCOMPARE(start.toBrushQt(QSizeF(5, 5), &tree).color(), QColor(Qt::green));
}

void tst_DesignFill::fillValues()
{
    StyleShapeFill fill;
    QVERIFY(fill.isEmpty());
    QVERIFY(fill.isTransparent());
    QCOMPARE(fill.type(), StyleShapeFill::None);
    QVERIFY(!fill.solidColor().isValid());
    // Set before the colour on purpose: setSolidColor() must discard this 0.3 and return to 1.0.
    // The colour's own alpha of 0.5 stays in the colour and is not moved into the opacity.
    fill.setOpacity(0.3);
    fill.setSolidColor(QColor::fromRgbF(1, 0, 0, 0.5f));
    QVERIFY(!fill.isEmpty());
    QCOMPARE(fill.type(), StyleShapeFill::Solid);
    QVERIFY(!fill.isTransparent());
    QCOMPARE(fill.opacity(), 1.0);
    QCOMPARE(fill.solidColor().spec(), QColor::Rgb);

    StyleShapeFill other = fill;
    QVERIFY(other == fill);
    other.setOpacity(0.5);
    QVERIFY(other != fill);
    StyleShapeFill g1 = gradientFill(StyleGradient::Linear, StyleGradient::Space);
    StyleShapeFill g2 = g1;
    QVERIFY(g1 == g2);
    StyleGradient g = g2.gradient();
    g.stops[1].offset = 0.9;
    g2.setGradient(g);
    QVERIFY(g1 != g2);
    g = g1.gradient();
    // Taken from g1 again, so the changed stop offset is gone and just the point differs. A
    // distance of 1e-13 lies within the tolerance of the point comparison, so the fills still
    // count as equal.
    g.p1 = QPointF(1e-13, 0);
    g2.setGradient(g);
    QVERIFY(g1 == g2);

    // A solid fill that still carries a texture resource lists it.
    StyleTexture texture;
    texture.resource = m_image;
    StyleShapeFill both;
    both.setTexture(texture);
    // The order matters: the later call makes this a solid fill, while the texture set before it
    // stays stored. The colour link comes first in the list of resources, then the texture.
    both.setSolidColor(Qt::red);
    const QUuid link = QUuid::createUuid();
    both.setColorLink(link);
    QCOMPARE(both.resourceLinks(), (QList<QUuid>{ link, m_image }));
    QVERIFY(both.isLinkedTo(m_image));
    QVERIFY(both.isLinkedTo(link));
}

// clearLink() takes the id of the link to remove. A null id matches whatever link the fill has, a
// matching id removes it, and any other id leaves the fill alone.
void tst_DesignFill::clearLink()
{
    StyleObjectTree tree;
    tree.getRoot();
    const QUuid id = QUuid::createUuid();
    StyleShapeFill value;
    value.setSolidColor(Qt::darkCyan);
    tree.getTheme()->addColor("c", id, value, -1);

    StyleShapeFill linked;
    linked.setColorLink(id);
    linked.clearLink(&tree, QUuid());
    // The linked fill had no colour, so equality shows that the theme value was copied in before
    // the link was dropped.
    QVERIFY(linked == value);
    QVERIFY(linked.colorLink().isNull());

    // Without a tree the link is dropped and nothing copied.
    StyleShapeFill dropped;
    dropped.setSolidColor(Qt::red);
    dropped.setColorLink(id);
    dropped.clearLink(nullptr, id);
    QVERIFY(dropped.colorLink().isNull());
    QCOMPARE(dropped.solidColor(), QColor(Qt::red));

    // A texture fill without resource and without link becomes none.
    StyleShapeFill texture;
    texture.setTexture(StyleTexture());
    texture.clearLink(&tree, QUuid());
    QCOMPARE(texture.type(), StyleShapeFill::None);
    QVERIFY(texture.isTransparent());

    // Another uuid changes nothing.
    StyleShapeFill untouched;
    untouched.setColorLink(id);
    untouched.clearLink(&tree, QUuid::createUuid());
    QCOMPARE(untouched.colorLink(), id);
}

// The expected rectangles start from 10 x 10 at the origin with a width of 4. A central stroke
// adds half the width on each side, so 10 + 2 + 2 = 14; an outside stroke adds all of it, giving
// 18. Inside and unknown alignments add nothing.
void tst_DesignFill::stroke_data()
{
    QTest::addColumn<int>("alignment");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<QRectF>("expected");
    QTest::newRow("central") << 0 << true << QRectF(-2, -2, 14, 14);
    QTest::newRow("outside") << 2 << true << QRectF(-4, -4, 18, 18);
    QTest::newRow("inside") << 1 << true << QRectF(0, 0, 10, 10);
    QTest::newRow("other") << 9 << true << QRectF(0, 0, 10, 10);
    QTest::newRow("transparent colour") << 0 << false << QRectF(0, 0, 10, 10);
}

void tst_DesignFill::stroke()
{
    QFETCH(int, alignment);
    QFETCH(bool, visible);
    QFETCH(QRectF, expected);
    StyleShapeStroke stroke;
    stroke.width = 4;
    stroke.alignment = StyleShapeStroke::Outline(alignment);
    stroke.setSolidColor(Qt::black);
    // Has to come after the solid colour, since setting one makes a fill visible again.
    if (!visible)
        stroke.color.setTransparent(true);
    QRectF rect(0, 0, 10, 10);
    stroke.addToRect(rect);
    QCOMPARE(rect, expected);
    // Alignment affects only the room taken: even the inside and unknown values draw a solid line
    // as long as the colour is visible.
    QCOMPARE(stroke.toPenQt(&m_tree).style(), visible ? Qt::SolidLine : Qt::NoPen);
}

void tst_DesignFill::pen()
{
    StyleShapeStroke stroke;
    QCOMPARE(stroke.cap, StyleShapeStroke::SquareCap);
    QCOMPARE(stroke.width, 1.0);
    // The default width of 1 is not enough for a pen; without a colour nothing is drawn.
    QCOMPARE(stroke.toPenQt(&m_tree).style(), Qt::NoPen);
    stroke.setSolidColor(QColor(10, 20, 30));
    stroke.width = 3;
    stroke.miterLimit = 2.5;
    // Plain integers allow values outside the enums. Unknown styles fall back to a solid line (row
    // 5), unknown caps to square and unknown joins to miter (both in row 3).
    const struct
    {
        int style, cap, join;
        Qt::PenStyle penStyle;
        Qt::PenCapStyle penCap;
        Qt::PenJoinStyle penJoin;
    } rows[] = {
        { 0, 0, 0, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin },
        { 1, 1, 1, Qt::DashLine, Qt::SquareCap, Qt::BevelJoin },
        { 2, 2, 2, Qt::DotLine, Qt::RoundCap, Qt::RoundJoin },
        { 3, 7, 7, Qt::DashDotLine, Qt::SquareCap, Qt::MiterJoin },
        { 4, 0, 0, Qt::DashDotDotLine, Qt::FlatCap, Qt::MiterJoin },
        { 5, 0, 0, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin },
    };
    // One stroke is reused for all rows, so style, cap and join are set each time, while width,
    // miter limit and colour must come through unchanged.
    for (const auto &row : rows) {
        stroke.style = StyleShapeStroke::Style(row.style);
        stroke.cap = StyleShapeStroke::Cap(row.cap);
        stroke.join = StyleShapeStroke::Join(row.join);
        const QPen pen = stroke.toPenQt(&m_tree);
        QCOMPARE(pen.style(), row.penStyle);
        QCOMPARE(pen.capStyle(), row.penCap);
        QCOMPARE(pen.joinStyle(), row.penJoin);
        QCOMPARE(pen.widthF(), 3.0);
        QCOMPARE(pen.miterLimit(), 2.5);
        QCOMPARE(pen.color(), QColor(10, 20, 30));
    }
    StyleShapeStroke other = stroke;
    QVERIFY(other == stroke);
    other.width = 3.5;
    QVERIFY(other != stroke);
}

// Stops and widths a document may hold that Qt cannot take: each gets a
// defined result, and no Qt warning is printed for them.
void tst_DesignFill::unusableStopsAndWidths()
{
    // From here to the end of this test function any warning fails it, including one printed while
    // painting. Qt Test drops the setting afterwards, so other tests are not affected.
    QTest::failOnWarning(QRegularExpression(".*"));
    const auto gradient = [](const QList<StyleGradientStop> &stops) {
        StyleShapeFill fill = gradientFill(StyleGradient::Linear, StyleGradient::ObjectBoundingBox);
        StyleGradient g = fill.gradient();
        g.stops = stops;
        fill.setGradient(g);
        return fill;
    };

    // No stops: nothing is painted (Qt would paint black to white).
    QCOMPARE(gradient({}).toBrushQt(QSizeF(10, 10), &m_tree).style(), Qt::NoBrush);
    // The only stop is left out, which leaves an empty list and so the same result as no stops at
    // all.
    QCOMPARE(gradient({ { notANumber, Qt::red } }).toBrushQt(QSizeF(10, 10), &m_tree).style(), Qt::NoBrush);

    // Offsets outside 0 to 1 are held at the ends; one that is not a number
    // is left out.
    const QBrush brush = gradient({ { -0.5, Qt::red }, { notANumber, Qt::green }, { 0.25, Qt::yellow },
                                    { 1.5, Qt::blue } })
                             .toBrushQt(QSizeF(10, 10), &m_tree);
    QCOMPARE(brush.style(), Qt::LinearGradientPattern);
    const QGradientStops stops = brush.gradient()->stops();
    // Four stops go in and three come out: -0.5 becomes 0, the NaN one is dropped, 0.25 stays and
    // 1.5 becomes 1. The order is kept.
    QCOMPARE(stops.size(), 3);
    QCOMPARE(stops.at(0), (QGradientStop{ 0.0, QColor(Qt::red) }));
    QCOMPARE(stops.at(1), (QGradientStop{ 0.25, QColor(Qt::yellow) }));
    QCOMPARE(stops.at(2), (QGradientStop{ 1.0, QColor(Qt::blue) }));

    // What is painted with the held offsets: red at the left, blue at the right.
    QImage image(40, 4, QImage::Format_ARGB32);
    // White is high in both red and blue, so pixels left unpainted would fail the checks below.
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        // Were the offsets not held at 0 and 1, the left edge would lie a third of the way from -1
        // to 2 and have a blue of about 85, above the limit of 60.
        painter.fillRect(image.rect(), gradient({ { -1.0, Qt::red }, { 2.0, Qt::blue } })
                                           .toBrushQt(QSizeF(40, 4), &m_tree));
    }
    QVERIFY(image.pixelColor(0, 2).red() > 200 && image.pixelColor(0, 2).blue() < 60);
    QVERIFY(image.pixelColor(39, 2).blue() > 200 && image.pixelColor(39, 2).red() < 60);

    // Widths that are not a number, negative or endless draw no stroke and
    // take no room.
    for (const double width : { notANumber, -1.0, inf, -inf }) {
        StyleShapeStroke stroke;
        stroke.setSolidColor(Qt::black);
        stroke.width = width;
        QCOMPARE(stroke.toPenQt(&m_tree).style(), Qt::NoPen);
        QRectF rect(0, 0, 10, 10);
        stroke.addToRect(rect);
        QCOMPARE(rect, QRectF(0, 0, 10, 10));
    }
    StyleShapeStroke hairline;
    hairline.setSolidColor(Qt::black);
    // Zero is a valid width, unlike the ones above: Qt draws such a pen one pixel wide whatever
    // the scale.
    hairline.width = 0.0;
    QCOMPARE(hairline.toPenQt(&m_tree).style(), Qt::SolidLine);
}

// Weight 250 is turned into 400, the other weights pass unchanged. Sizes are cut to whole pixels,
// 12.7 to 12, and held at 1 or more, so 0.4 and -20 both give 1. Zero, NaN, infinity and values
// too large for an int use the default font's size instead; converting the latter three to int
// would be undefined in C++.
void tst_DesignFill::fontToQt_data()
{
    QTest::addColumn<int>("weight");
    QTest::addColumn<int>("style");
    QTest::addColumn<double>("size");
    QTest::addColumn<int>("qtWeight");
    QTest::addColumn<bool>("italic");
    QTest::addColumn<int>("pixelSize"); // -1: the default point size at 96 per 72

    QTest::newRow("250") << 250 << 0 << 15.0 << 400 << false << 15;
    QTest::newRow("300 kept") << 300 << 0 << 15.0 << 300 << false << 15;
    QTest::newRow("Semibold 500") << 500 << 0 << 15.0 << 500 << false << 15;
    QTest::newRow("Medium 600") << 600 << 0 << 15.0 << 600 << false << 15;
    QTest::newRow("Havy 800") << 800 << 0 << 15.0 << 800 << false << 15;
    QTest::newRow("italic") << 400 << 1 << 12.7 << 400 << true << 12;
    QTest::newRow("oblique upright") << 400 << 2 << 12.0 << 400 << false << 12;
    QTest::newRow("size 0") << 400 << 0 << 0.0 << 400 << false << -1;
    QTest::newRow("NaN size") << 400 << 0 << notANumber << 400 << false << -1;
    QTest::newRow("infinite size") << 400 << 0 << inf << 400 << false << -1;
    QTest::newRow("huge size") << 400 << 0 << 1e300 << 400 << false << -1;
    QTest::newRow("tiny size") << 400 << 0 << 0.4 << 400 << false << 1;
    QTest::newRow("negative size") << 400 << 0 << -20.0 << 400 << false << 1;
}

void tst_DesignFill::fontToQt()
{
    QFETCH(int, weight);
    QFETCH(int, style);
    QFETCH(double, size);
    QFETCH(int, qtWeight);
    QFETCH(bool, italic);
    QFETCH(int, pixelSize);
    StyleShapeFont font;
    font.setFamily("Serif");
    font.setWeight(StyleShapeFont::FontWeight(weight));
    font.setStyle(StyleShapeFont::FontStyle(style));
    font.setSize(size);
    font.setCapitalization(StyleShapeFont::SmallCaps);
    font.underline = 1;
    const QFont qt = font.toFontQt();
    QCOMPARE(int(qt.weight()), qtWeight);
    QCOMPARE(qt.style() == QFont::StyleItalic, italic);
    // Style 2 gives an upright font, so neither the italic nor the oblique flag may appear in any
    // row.
    QCOMPARE(qt.style() == QFont::StyleOblique, false);
    // The default size depends on the machine, so the expected value is computed here. A default
    // of 9 points would give 9 / 72 * 96 = 12 pixels.
    if (pixelSize == -1)
        pixelSize = int(QFont().pointSizeF() / 72 * 96);
    QCOMPARE(qt.pixelSize(), pixelSize);
    QCOMPARE(qt.family(), QStringLiteral("Serif"));
    QCOMPARE(qt.capitalization(), QFont::SmallCaps);
    QVERIFY(qt.underline());
    QVERIFY(!qt.strikeOut());
    // Not a setting made above: toFontQt() asks for unhinted glyphs by itself.
    QCOMPARE(qt.hintingPreference(), QFont::PreferNoHinting);
}

// The two directions are not mirror images: a weight of 300 goes out to Qt as 300 but comes back
// as 200, and 300 is reached from 312. Both 100 and 250 are read as 400.
void tst_DesignFill::fontFromQt_data()
{
    QTest::addColumn<int>("qtWeight");
    QTest::addColumn<int>("weight");
    QTest::newRow("300 to 200") << 300 << 200;
    QTest::newRow("312 to 300") << 312 << 300;
    QTest::newRow("250 to 400") << 250 << 400;
    QTest::newRow("100 to 400") << 100 << 400;
    QTest::newRow("600 kept") << 600 << 600;
    QTest::newRow("900 kept") << 900 << 900;
}

void tst_DesignFill::fontFromQt()
{
    QFETCH(int, qtWeight);
    QFETCH(int, weight);
    QFont qt("Sans");
    qt.setWeight(QFont::Weight(qtWeight));
    // Reading back turns oblique into italic, although toFontQt() gives an upright font for style
    // 2.
    qt.setStyle(QFont::StyleOblique);
    qt.setPixelSize(21);
    qt.setStrikeOut(true);
    StyleShapeFont font(qt);
    QCOMPARE(int(font.weight()), weight);
    QCOMPARE(font.style(), StyleShapeFont::Italic);
    QCOMPARE(font.size(), 21.0);
    QCOMPARE(font.family(), QStringLiteral("Sans"));
    QVERIFY(font.strikeOut);
    // Setting a point size makes QFont forget its pixel size, so the next read has to convert: 12
    // / 72 * 96 = 16. It also shows that an existing font object can be overwritten.
    qt.setPointSizeF(12);
    font.fromFontQt(qt);
    QCOMPARE(font.size(), 16.0);
}

void tst_DesignFill::fontEquality()
{
    StyleShapeFont a;
    StyleShapeFont b;
    QCOMPARE(a.size(), 15.0);
    QCOMPARE(a.weight(), StyleShapeFont::Regular);
    QVERIFY(a == b);
    // A PostScript name on one side only does not count as a difference; once both sides have one,
    // the names must match.
    a.setPostscriptName("Serif-Bold");
    QVERIFY(a == b);
    b.setPostscriptName("Serif-Regular");
    QVERIFY(a != b);
    b.setPostscriptName("Serif-Bold");
    b.setLineSpacing(1.5);
    QVERIFY(a != b);
    b.setLineSpacing(0);
    b.fontLink = QUuid::createUuid();
    QVERIFY(a != b);
    QCOMPARE(b.resourceLinks(), QList<QUuid>{ b.fontLink });
    QVERIFY(a.resourceLinks().isEmpty());

    // Resolving a font link copies the theme font but not its link.
    StyleObjectTree tree;
    tree.getRoot();
    StyleShapeFont themed;
    themed.setFamily("Mono");
    themed.setSize(30);
    // Stored under the id that b already links to, so clearLink() can find it. Before that b has
    // no family of its own here and still the default size of 15.
    tree.getTheme()->addFont("f", b.fontLink, themed, -1);
    b.clearLink(&tree);
    QCOMPARE(b.family(), QStringLiteral("Mono"));
    QCOMPARE(b.size(), 30.0);
    QVERIFY(b.fontLink.isNull());
}

// Lets the fill be a test data column, which QTest stores by its meta type. The macro has to stand
// outside any namespace, hence the fully qualified name.
Q_DECLARE_METATYPE(kx::StyleShapeFill)

QTEST_MAIN(tst_DesignFill)
#include "tst_designfill.moc"
