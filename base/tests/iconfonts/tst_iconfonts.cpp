// SPDX-License-Identifier: MIT
#include <fluenticons.h>
#include <fluenticonsbold.h>
#include <fluenticonsregular.h>
#include <roundicon.h>
#include <segoemdl2font.h>

#include <QtCore/QDir>
#include <QtGui/QFontDatabase>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtTest/qtest.h>
#include <QtWidgets/QApplication>


// Lets titleBarGlyphs_data use the enum as a column type.
Q_DECLARE_METATYPE(SegoeMDL2Font::IconSymbol)

namespace
{
// Pixels with any coverage.
int inkCount(const QImage &source)
{
    // Converting first means alpha is read the same way for any source format. A null image has no
    // rows and counts 0, so a null pixmap reads as nothing drawn.
    const QImage image = source.convertToFormat(QImage::Format_ARGB32);
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 0)
                ++count;
    return count;
}

// The colour of the most opaque pixel, un-premultiplied.
QColor strongestColor(const QImage &source)
{
    // Converting to ARGB32 undoes the premultiplication. The most opaque pixel is used because
    // faint edge pixels lose colour precision to rounding. With nothing drawn, the result is
    // black.
    const QImage image = source.convertToFormat(QImage::Format_ARGB32);
    QRgb best = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > qAlpha(best))
                best = image.pixel(x, y);
    return QColor(qRed(best), qGreen(best), qBlue(best));
}

QImage blank(const QSize &size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined contents, so without the fill stray pixels could count as ink.
    image.fill(Qt::transparent);
    return image;
}

// A symbol that no outline of the icon set matches: drawn with the fallback
// shape.
const SegoeMDL2Font::IconSymbol FallbackSymbol = SegoeMDL2Font::Accident;
} // namespace

// The class has no members of its own, but some state does outlast a row: the static sheet in
// titleBarGlyphs and the application palette set in iconColours.
class tst_IconFonts : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void mdl2Codes();
    void noneSymbol();
    void titleBarGlyphs_data();
    void titleBarGlyphs();
    void everyMDL2SymbolDraws();
    void fontFromFont_data();
    void fontFromFont();
    void paintRestoresState();
    void iconColours_data();
    void iconColours();
    void iconMargins_data();
    void iconMargins();
    void iconActualSize();
    void fluentPixmaps();
    void fluentFirstSymbolIsFirstCode();
    void fluentOutsideTable();
    void glyphSizedPixmap();
    void roundIcon_data();
    void roundIcon();
};

void tst_IconFonts::mdl2Codes()
{
    QCOMPARE(int(SegoeMDL2Font::Accept), 1);
    QCOMPARE(int(SegoeMDL2Font::eSIMNoProfile), int(SegoeMDL2Font::NumSymbols) - 1);
    // A code is 0xEA00 plus the symbol's value, so Accept, which is 1, gives 0xEA01. Values
    // outside the enum, at NumSymbols or below zero, give 0, which stands for no glyph.
    QCOMPARE(SegoeMDL2Font::code(SegoeMDL2Font::Accept), ushort(0xEA01));
    QCOMPARE(SegoeMDL2Font::code(SegoeMDL2Font::eSIMNoProfile), ushort(0xEA00 + int(SegoeMDL2Font::eSIMNoProfile)));
    QCOMPARE(SegoeMDL2Font::code(SegoeMDL2Font::NumSymbols), ushort(0));
    QCOMPARE(SegoeMDL2Font::code(SegoeMDL2Font::IconSymbol(-3)), ushort(0));
}

void tst_IconFonts::noneSymbol()
{
    QCOMPARE(SegoeMDL2Font::code(SegoeMDL2Font::None_), ushort(0));
    // No symbol, code 0 or a size without area all give a null pixmap rather than a transparent
    // one. fluentOutsideTable shows that the Fluent fonts treat an unknown symbol differently.
    QVERIFY(SegoeMDL2Font::pixmap(SegoeMDL2Font::None_, QSize(16, 16)).isNull());
    QVERIFY(SegoeMDL2Font::pixmap(ushort(0), QSize(16, 16)).isNull());
    QVERIFY(SegoeMDL2Font().pixmap(SegoeMDL2Font::None_).isNull());
    QVERIFY(SegoeMDL2Font::pixmap(SegoeMDL2Font::Search, QSize(0, 16)).isNull());
    QVERIFY(SegoeMDL2Font::pixmap(SegoeMDL2Font::Search, QSize(16, -1)).isNull());

    QImage image = blank(QSize(24, 24));
    QPainter painter(&image);
    // The painting functions must accept the same cases quietly: first no symbol in a good
    // rectangle, then a good symbol in a rectangle of zero width.
    SegoeMDL2Font::paintSymbol(&painter, SegoeMDL2Font::None_, image.rect(), Qt::black);
    SegoeMDL2Font::paintSymbol(&painter, SegoeMDL2Font::Search, QRect(0, 0, 0, 24), Qt::black);
    painter.end();
    QCOMPARE(inkCount(image), 0);
}

void tst_IconFonts::titleBarGlyphs_data()
{
    // The number of rows is tied to the sheet in titleBarGlyphs, which has eight places and is
    // saved when the eighth is filled. Change both together.
    QTest::addColumn<SegoeMDL2Font::IconSymbol>("symbol");
    QTest::newRow("ChromeClose") << SegoeMDL2Font::ChromeClose;
    QTest::newRow("ChromeMinimize") << SegoeMDL2Font::ChromeMinimize;
    QTest::newRow("ChromeMaximize") << SegoeMDL2Font::ChromeMaximize;
    QTest::newRow("ChromeRestore") << SegoeMDL2Font::ChromeRestore;
    QTest::newRow("Pin") << SegoeMDL2Font::Pin;
    QTest::newRow("Search") << SegoeMDL2Font::Search;
    QTest::newRow("Setting") << SegoeMDL2Font::Setting;
    QTest::newRow("GlobalNavigationButton") << SegoeMDL2Font::GlobalNavigationButton;
}

// Each of these has a real outline: something drawn, and not the fallback
// shape. The pixmaps also go into a sheet in the working folder for a look.
void tst_IconFonts::titleBarGlyphs()
{
    QFETCH(SegoeMDL2Font::IconSymbol, symbol);
    const QSize size(48, 48);
    const QPixmap pixmap = SegoeMDL2Font::pixmap(symbol, size);
    QCOMPARE(pixmap.size(), size);
    const QImage image = pixmap.toImage();
    QVERIFY(inkCount(image) > 0);
    // A symbol without an outline is still drawn, as the fallback shape, so the ink count alone
    // would not reveal it. Comparing with a symbol known to use that shape does.
    QVERIFY(image != SegoeMDL2Font::pixmap(FallbackSymbol, size).toImage());

    // Static, because the function runs once per row and the sheet grows by one glyph each time. A
    // failed check above returns early, so the place is not counted and the sheet is then not
    // saved.
    static QImage sheet;
    static int column = 0;
    if (sheet.isNull()) {
        sheet = QImage(8 * 56, 56, QImage::Format_ARGB32);
        sheet.fill(Qt::white);
    }
    QPainter painter(&sheet);
    // Each place is 56 wide and holds a 48 pixel glyph with 4 pixels on either side; the third
    // glyph, column 2, lands at 2 * 56 + 4 = 116.
    painter.drawPixmap(column++ * 56 + 4, 4, pixmap);
    painter.end();
    if (column == 8)
        QVERIFY(sheet.save(QDir::current().filePath(QStringLiteral("mdl2-titlebar-glyphs.png"))));
}

void tst_IconFonts::everyMDL2SymbolDraws()
{
    QStringList empty;
    // Starts at 1, the value of Accept, and ends at NumSymbols - 1, the last symbol, as mdl2Codes
    // confirms. A symbol drawn with the fallback shape passes here.
    for (int s = 1; s < SegoeMDL2Font::NumSymbols; ++s) {
        const auto symbol = SegoeMDL2Font::IconSymbol(s);
        if (inkCount(SegoeMDL2Font::pixmap(symbol, QSize(16, 16)).toImage()) == 0)
            empty << QString::number(s);
    }
    // Checked after the loop, so that one failure lists the numbers of all blank symbols and not
    // just the first.
    QVERIFY2(empty.isEmpty(), qPrintable(empty.join(QLatin1Char(' '))));
}

void tst_IconFonts::fontFromFont_data()
{
    QTest::addColumn<QFont>("source");
    // A font is sized in points or in pixels, and QFont reports -1 for the other unit. In these
    // two columns -1 therefore means that the unit is not compared.
    QTest::addColumn<qreal>("pointSize");
    QTest::addColumn<int>("pixelSize");
    QTest::addColumn<int>("weight");
    QFont bold9;
    bold9.setPointSize(9);
    bold9.setWeight(QFont::Bold);
    QTest::newRow("9pt bold") << bold9 << 9.0 << -1 << 700;
    QFont medium;
    medium.setPointSize(11);
    medium.setWeight(QFont::Medium);
    // Only two weights come out: Medium and lighter become 400, while DemiBold and heavier become
    // 700. The medium and demibold rows sit on either side of that border.
    QTest::newRow("medium") << medium << 11.0 << -1 << 400;
    QFont semi;
    semi.setPixelSize(20);
    semi.setWeight(QFont::DemiBold);
    QTest::newRow("pixel size, demibold") << semi << -1.0 << 20 << 700;
    QFont light;
    light.setWeight(QFont::Light);
    light.setPointSize(7);
    QTest::newRow("light") << light << 7.0 << -1 << 400;
}

void tst_IconFonts::fontFromFont()
{
    QFETCH(QFont, source);
    QFETCH(qreal, pointSize);
    QFETCH(int, pixelSize);
    QFETCH(int, weight);
    // The temporary font objects are gone after this line; the loop works on copies of their
    // QFont.
    for (const QFont &font : { SegoeMDL2Font(source).font(), FluentIcons(source).font(),
                               FluentIconsRegular(source).font(), FluentIconsBold(source).font() }) {
        if (pointSize > 0)
            QCOMPARE(font.pointSizeF(), pointSize);
        if (pixelSize > 0)
            QCOMPARE(font.pixelSize(), pixelSize);
        QCOMPARE(int(font.weight()), weight);
    }
    // The requested family must be the symbol font's own, not the one of the source font.
    QCOMPARE(SegoeMDL2Font(source).font().family(), QStringLiteral("ZarvelMDL2Symbols"));
    QCOMPARE(FluentIconsBold(source).font().family(), QStringLiteral("FluentSystemIcons-Filled"));
}

// Painting leaves the painter and the font object as they were.
void tst_IconFonts::paintRestoresState()
{
    QFont source;
    source.setPointSize(13);
    const SegoeMDL2Font mdl2(source);
    const FluentIconsRegular fluent(source);

    QImage image = blank(QSize(40, 40));
    QPainter painter(&image);
    QFont painterFont;
    // The font size, pen and switched-off hint set here differ from what glyph drawing needs, so a
    // setting that is not put back shows up in the checks below.
    painterFont.setPixelSize(7);
    painter.setFont(painterFont);
    painter.setPen(QPen(Qt::red, 3));
    painter.setRenderHint(QPainter::TextAntialiasing, false);

    // The glyphs are drawn to fill their rectangles, far from the objects' 13 points. That size
    // must not end up in the stored font, which is checked below.
    mdl2.paint(&painter, SegoeMDL2Font::code(SegoeMDL2Font::Search), QRect(0, 0, 32, 32), Qt::blue);
    fluent.paint(&painter, FluentIconsRegular::IconSymbol(0), QRectF(0, 0, 31.6, 31.6), Qt::blue);

    QCOMPARE(painter.font().pixelSize(), 7);
    QCOMPARE(painter.pen().color(), QColor(Qt::red));
    QCOMPARE(painter.pen().width(), 3);
    QVERIFY(!painter.testRenderHint(QPainter::TextAntialiasing));
    QCOMPARE(mdl2.font().pointSizeF(), 13.0);
    QCOMPARE(fluent.font().pointSizeF(), 13.0);
    painter.end();
    // Proves that something was painted; otherwise the state would be unchanged for the wrong
    // reason.
    QVERIFY(inkCount(image) > 0);
}

void tst_IconFonts::iconColours_data()
{
    QTest::addColumn<QIcon>("icon");
    QTest::addColumn<QColor>("color"); // the icon's own colour, may be invalid
    // A default-constructed QColor is invalid, which is how the rows say that the icon has no
    // colour of its own.
    const QColor invalid;
    const QColor green(0, 160, 0);
    QTest::newRow("mdl2, no colour") << SegoeMDL2Font::icon(SegoeMDL2Font::ChromeClose) << invalid;
    QTest::newRow("mdl2, green") << SegoeMDL2Font::icon(SegoeMDL2Font::ChromeClose, green) << green;
    QTest::newRow("fluent, no colour") << FluentIcons::icon(FluentIcons::IconSymbol(0)) << invalid;
    QTest::newRow("fluent regular, green")
        << FluentIconsRegular::icon(FluentIconsRegular::IconSymbol(0), green) << green;
    QTest::newRow("fluent bold, no colour") << FluentIconsBold::icon(FluentIconsBold::IconSymbol(0)) << invalid;
}

// Painted: the icon's colour, else the painter's pen. As a pixmap: the icon's
// colour, else the palette's text colour. Disabled: dark grey either way.
void tst_IconFonts::iconColours()
{
    QFETCH(QIcon, icon);
    QFETCH(QColor, color);
    const QColor penColor(200, 0, 0);
    const QColor textColor(0, 0, 190);
    QPalette palette = QGuiApplication::palette();
    palette.setColor(QPalette::Text, textColor);
    // This changes the palette of the whole application and it is not put back, so it also holds
    // for the rows and tests that follow.
    QGuiApplication::setPalette(palette);

    QImage painted = blank(QSize(48, 48));
    QPainter painter(&painted);
    painter.setPen(penColor);
    icon.paint(&painter, painted.rect());
    painter.end();
    QCOMPARE(strongestColor(painted), color.isValid() ? color : penColor);

    // The explicit ratio 1.0 keeps the pixmap at 48 x 48 pixels on a high-density screen too.
    // There is no caller's painter here to take a pen from, hence the palette.
    const QImage normal = icon.pixmap(QSize(48, 48), 1.0).toImage();
    QCOMPARE(normal.size(), QSize(48, 48));
    QCOMPARE(strongestColor(normal), color.isValid() ? color : textColor);

    const QImage disabled = icon.pixmap(QSize(48, 48), 1.0, QIcon::Disabled).toImage();
    QCOMPARE(strongestColor(disabled), QColor(Qt::darkGray));

    QImage paintedDisabled = blank(QSize(48, 48));
    painter.begin(&paintedDisabled);
    // begin() resets the painter, so the pen has to be set again. Its red must now lose to the
    // disabled grey.
    painter.setPen(penColor);
    icon.paint(&painter, paintedDisabled.rect(), Qt::AlignCenter, QIcon::Disabled);
    painter.end();
    QCOMPARE(strongestColor(paintedDisabled), QColor(Qt::darkGray));
}

void tst_IconFonts::iconMargins_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("mdl2Margin");
    QTest::addColumn<qreal>("fluentMargin");
    // The margin is a tenth of the shorter side. The MDL2 icons cut it to a whole number and the
    // Fluent icons keep the fraction: 24 gives 2 and 2.4, 19 gives 1 and 1.9.
    QTest::newRow("20x10") << QSize(20, 10) << 1 << 1.0;
    QTest::newRow("24x24") << QSize(24, 24) << 2 << 2.4;
    QTest::newRow("40x19") << QSize(40, 19) << 1 << 1.9;
}

// The icon's pixmap holds the glyph drawn into the whole rectangle less the
// margin: the same picture as drawing the symbol there directly.
void tst_IconFonts::iconMargins()
{
    QFETCH(QSize, size);
    QFETCH(int, mdl2Margin);
    QFETCH(qreal, fluentMargin);
    const QRect rect(QPoint(0, 0), size);
    // QImage comparison also looks at the format, so the icon's image is brought to the format
    // that blank() uses.
    const auto asImage = [](const QIcon &icon, const QSize &size) {
        return icon.pixmap(size, 1.0).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    };

    const QImage viaIcon = asImage(SegoeMDL2Font::icon(SegoeMDL2Font::Search, Qt::black), size);
    QImage direct = blank(size);
    QPainter painter(&direct);
    // For 24 x 24 the glyph gets the 20 x 20 rectangle at (2, 2). The rectangle need not be
    // square: 40 x 19 leaves 38 x 17.
    SegoeMDL2Font::paintSymbol(&painter, SegoeMDL2Font::Search,
                               rect.adjusted(mdl2Margin, mdl2Margin, -mdl2Margin, -mdl2Margin), Qt::black);
    painter.end();
    QVERIFY(inkCount(direct) > 0);
    QCOMPARE(viaIcon, direct);

    const auto symbol = FluentIconsRegular::IconSymbol(0);
    const QImage fluentIcon = asImage(FluentIconsRegular::icon(symbol, Qt::black), size);
    QImage fluentDirect = blank(size);
    painter.begin(&fluentDirect);
    FluentIconsRegular::paintSymbol(
        &painter, symbol, QRectF(rect).adjusted(fluentMargin, fluentMargin, -fluentMargin, -fluentMargin), Qt::black);
    painter.end();
    QVERIFY(inkCount(fluentDirect) > 0);
    QCOMPARE(fluentIcon, fluentDirect);
}

void tst_IconFonts::iconActualSize()
{
    const QIcon mdl2 = SegoeMDL2Font::icon(SegoeMDL2Font::Pin);
    // The icons report a square with the shorter side of the requested size, whichever side that
    // is.
    QCOMPARE(mdl2.actualSize(QSize(20, 10)), QSize(10, 10));
    QCOMPARE(mdl2.actualSize(QSize(32, 48)), QSize(32, 32));
    const QIcon fluent = FluentIcons::icon(FluentIcons::AccessTime_20);
    QCOMPARE(fluent.actualSize(QSize(20, 10)), QSize(10, 10));
}

void tst_IconFonts::fluentPixmaps()
{
    const QSize size(24, 24);
    // The last symbol of the resizable set, so a table that ends too early would show up here.
    const QPixmap resizable = FluentIcons::pixmap(FluentIcons::IconSymbol(FluentIcons::NumSymbols - 1), size);
    const QPixmap regular = FluentIconsRegular::pixmap(FluentIconsRegular::AccessTime_24, size);
    const QPixmap filled = FluentIconsBold::pixmap(FluentIconsBold::AccessTime_24, size);
    for (const QPixmap &pixmap : { resizable, regular, filled }) {
        QCOMPARE(pixmap.size(), size);
        QVERIFY(inkCount(pixmap.toImage()) > 0);
    }
    // Regular and filled draw the same symbol differently.
    QVERIFY(inkCount(filled.toImage()) > inkCount(regular.toImage()));
}

// The first symbol of the resizable set is the font's first code, U+E000.
void tst_IconFonts::fluentFirstSymbolIsFirstCode()
{
    QCOMPARE(int(FluentIcons::AccessTime_20Bold), 0);
    const QPixmap pixmap = FluentIcons::pixmap(FluentIcons::AccessTime_20Bold, QSize(16, 16));
    QCOMPARE(pixmap.size(), QSize(16, 16));
    QVERIFY(inkCount(pixmap.toImage()) > 0);

    QImage direct = blank(QSize(16, 16));
    QPainter painter(&direct);
    // The family is looked up by name, so the font must already be loaded in the application;
    // otherwise Qt would substitute another one and the pictures would differ.
    QFont font(QStringLiteral("FluentSystemIcons-Resizable"));
    font.setPixelSize(16);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.drawText(QRectF(0, 0, 16, 16), Qt::AlignCenter, QString(QChar(0xE000)));
    painter.end();
    // Equal pixels mean that pixmap() draws the glyph centred, at a pixel size equal to the side
    // of the square, in black and without a margin.
    QCOMPARE(pixmap.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied), direct);
}

// A symbol beyond the table draws nothing.
void tst_IconFonts::fluentOutsideTable()
{
    // One past the last symbol; -1 below tests the other end of the table.
    const auto outside = FluentIconsBold::IconSymbol(FluentIconsBold::NumSymbols);
    QImage image = blank(QSize(24, 24));
    QPainter painter(&image);
    FluentIconsBold::paintSymbol(&painter, outside, QRectF(image.rect()), Qt::black);
    FluentIconsBold::paintSymbol(&painter, FluentIconsBold::IconSymbol(-1), QRectF(image.rect()), Qt::black);
    painter.end();
    QCOMPARE(inkCount(image), 0);
    const QPixmap pixmap = FluentIconsBold::pixmap(outside, QSize(24, 24));
    // Unlike the MDL2 font with no symbol, an unknown Fluent symbol gives a transparent pixmap of
    // the full size. Only a size without area gives a null one.
    QCOMPARE(pixmap.size(), QSize(24, 24));
    QCOMPARE(inkCount(pixmap.toImage()), 0);
    QVERIFY(FluentIconsBold::pixmap(FluentIconsBold::AccessTime_24, QSize(0, 0)).isNull());
}

// The object's own pixmap is a square as large as the glyph in its font.
void tst_IconFonts::glyphSizedPixmap()
{
    QFont source;
    source.setPixelSize(30);
    const QPixmap mdl2 = SegoeMDL2Font(source).pixmap(SegoeMDL2Font::Setting);
    QVERIFY(!mdl2.isNull());
    QCOMPARE(mdl2.width(), mdl2.height());
    // The side comes from the font's measurements of the glyph, not from a size passed in, so the
    // test allows a range around the 30 pixel font.
    QVERIFY(mdl2.width() >= 20 && mdl2.width() <= 40);
    QVERIFY(inkCount(mdl2.toImage()) > 0);

    const QPixmap fluent = FluentIconsRegular(source).pixmap(FluentIconsRegular::AccessTime_24);
    QCOMPARE(fluent.width(), fluent.height());
    QVERIFY(fluent.width() >= 20 && fluent.width() <= 40);
    QVERIFY(inkCount(fluent.toImage()) > 0);
}

void tst_IconFonts::roundIcon_data()
{
    QTest::addColumn<bool>("round");
    QTest::addColumn<int>("margin");
    QTest::newRow("round") << true << 0;
    QTest::newRow("square") << false << 0;
    QTest::newRow("round, margin 4") << true << 4;
    QTest::newRow("square, margin 4") << false << 4;
}

void tst_IconFonts::roundIcon()
{
    QFETCH(bool, round);
    QFETCH(int, margin);
    // 60 x 40: red and blue strips outside the central 40 x 40 square.
    QPixmap picture(60, 40);
    picture.fill(Qt::green);
    {
        // The block ends the painter before the pixmap is handed to the icon; a pixmap should not
        // be copied while it is being painted on.
        QPainter painter(&picture);
        painter.fillRect(0, 0, 10, 40, Qt::red);
        painter.fillRect(50, 0, 10, 40, Qt::blue);
    }
    const RoundIcon icon(picture, margin, round);
    // The shorter side less the margin on both sides: 30 - 8 = 22 for margin 4. In the next check
    // 4 - 8 would be negative and is held at 0.
    QCOMPARE(icon.actualSize(QSize(40, 30)), QSize(30 - 2 * margin, 30 - 2 * margin));
    QCOMPARE(icon.actualSize(QSize(4, 4), QIcon::Normal), QSize(margin ? 0 : 4, margin ? 0 : 4));

    const QImage image = icon.pixmap(QSize(40, 40), 1.0).toImage().convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(image.size(), QSize(40, 40));
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x) {
            const QRgb px = image.pixel(x, y);
            // Transparent pixels are skipped, as they belong to the margin or the cut corners. Any
            // red or blue would mean that the strips at x below 10 or from 50 on were squeezed in
            // or blended at the edge.
            if (qAlpha(px) > 0)
                QVERIFY2(qRed(px) == 0 && qBlue(px) == 0, "only the central square shows");
        }
    QCOMPARE(image.pixel(20, 20), qRgb(0, 255, 0));
    // The corner of the target square is cut off only when round.
    const int corner = margin + 1;
    // Without a margin the circle has radius 20 around the centre, and pixel (1, 1) is about 26
    // away. With margin 4 the radius is 16, and pixel (5, 5) is about 20.5 away. Both are clearly
    // outside, so smoothed edges do not matter.
    QCOMPARE(qAlpha(image.pixel(corner, corner)) == 0, round);
    if (margin > 0)
        QCOMPARE(qAlpha(image.pixel(margin - 1, 20)), 0);
}

// Creates the application object first; fonts, pixmaps and the palette cannot be used without it.
QTEST_MAIN(tst_IconFonts)
#include "tst_iconfonts.moc"
