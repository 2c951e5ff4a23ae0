// SPDX-License-Identifier: MIT
#include <stylehelper.h>
#include <windowscolor.h>

#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtTest/qtest.h>

// Checks the colour arithmetic, the painter helpers and the image recolouring of StyleHelper, and
// the colour table behind WindowsColor. Qt Test runs the private slots; where a slot has a partner
// ending in _data, the partner fills a table first and the slot then runs once per row, reading
// the columns by name and type with QFETCH, so names and types must agree on both sides. The class
// has no fields, so no test depends on another. Colour tests compare numbers with hand-worked
// results, while painting tests draw into small in-memory images and read single pixels back.
// Colours are 0xAARRGGBB words throughout.
class tst_StyleHelper : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void rgbToHsl_data();
    void rgbToHsl();
    void hslToRgb_data();
    void hslToRgb();
    void hueToRgb_data();
    void hueToRgb();
    void hueToRgbInteger_data();
    void hueToRgbInteger();
    void makeHue_data();
    void makeHue();
    void derivedColours_data();
    void derivedColours();
    void lighterKeepsHue();
    void pixelAlphaAndBlend_data();
    void pixelAlphaAndBlend();
    void gradient();
    void gradientFill4_data();
    void gradientFill4();
    void gradientFill4Clamps_data();
    void gradientFill4Clamps();
    void bevels();
    void rectangleAndTriangle();
    void updateImage();
    void addaptColors();
    void addaptColorsSaturatesBadPremultiplied();
    void invertColors();
    void windowsColor_data();
    void windowsColor();
    void windowsColorRawEntries();
};


// Allows each colour channel to differ by up to the tolerance, but wants alpha to match exactly. A
// result with the right colour and a lost alpha byte therefore still fails.
static bool near(QRgb a, QRgb b, int tolerance)
{
    return qAbs(qRed(a) - qRed(b)) <= tolerance && qAbs(qGreen(a) - qGreen(b)) <= tolerance
        && qAbs(qBlue(a) - qBlue(b)) <= tolerance && qAlpha(a) == qAlpha(b);
}

// Turns a colour into hex text so that a failed QCOMPARE prints something like ff7f0000 instead of
// a decimal number. Equal text means equal value; leading zeros are not printed, so a fully
// transparent black is just 0.
static QByteArray hex(QRgb c)
{
    return QByteArray::number(c, 16);
}

// Hue, saturation and lightness are all fractions of 1, with hue as a fraction of the full circle:
// green sits at 1/3 and blue at 2/3.
void tst_StyleHelper::rgbToHsl_data()
{
    QTest::addColumn<uint>("rgb");
    QTest::addColumn<double>("h");
    QTest::addColumn<double>("s");
    QTest::addColumn<double>("l");
    QTest::newRow("red") << 0xFFFF0000u << 0.0 << 1.0 << 0.5;
    QTest::newRow("green") << 0xFF00FF00u << 1.0 / 3 << 1.0 << 0.5;
    QTest::newRow("blue") << 0xFF0000FFu << 2.0 / 3 << 1.0 << 0.5;
    // With three equal channels there is no hue to compute, and the division by the channel spread
    // would be by zero. Hue and saturation are expected to be exactly 0.
    QTest::newRow("grey") << 0xFF808080u << 0.0 << 0.0 << 128.0 / 255;
    // Red and blue tie for the maximum. Taking red as the maximum gives (0 - 255) / 255 = -1 sixth
    // of the circle, which has to wrap round to 5/6 rather than stay negative.
    QTest::newRow("magenta: red before blue") << 0xFFFF00FFu << 5.0 / 6 << 1.0 << 0.5;
    QTest::newRow("yellow: red before green") << 0xFFFFFF00u << 1.0 / 6 << 1.0 << 0.5;
    QTest::newRow("cyan: green before blue") << 0xFF00FFFFu << 0.5 << 1.0 << 0.5;
    // The channels are 51, 102 and 153, or 0.2, 0.4 and 0.6. Lightness is (0.6 + 0.2) / 2 = 0.4,
    // saturation 0.4 / 0.8 = 0.5, and hue 4 + (0.2 - 0.4) / 0.4 = 3.5 sixths.
    QTest::newRow("dark desaturated") << 0xFF336699u << 3.5 / 6 << 0.5 << 0.4;
    // Above lightness one half the saturation has a different divisor. Here the spread is 127 and
    // the divisor 510 - 383 = 127, giving 1; the divisor for dark colours, 383, would give about
    // 0.33.
    QTest::newRow("light side") << 0xFFFF8080u << 0.0 << 1.0 << (255.0 + 128.0) / 510;
    QTest::newRow("alpha ignored") << 0x00FF0000u << 0.0 << 1.0 << 0.5;
}

void tst_StyleHelper::rgbToHsl()
{
    QFETCH(uint, rgb);
    QFETCH(double, h);
    QFETCH(double, s);
    QFETCH(double, l);
    // The outputs start at -1, a value no row expects, so a result that RGBtoHSL leaves unwritten
    // fails the comparison instead of passing as 0.
    double hh = -1, ss = -1, ll = -1;
    const unsigned value = rgb;
    StyleHelper::RGBtoHSL(value, hh, ss, ll);
    QVERIFY2(qAbs(hh - h) < 1e-9, QByteArray::number(hh));
    QVERIFY2(qAbs(ss - s) < 1e-9, QByteArray::number(ss));
    QVERIFY2(qAbs(ll - l) < 1e-9, QByteArray::number(ll));
}

void tst_StyleHelper::hslToRgb_data()
{
    QTest::addColumn<double>("h");
    QTest::addColumn<double>("s");
    QTest::addColumn<double>("l");
    QTest::addColumn<uint>("hsl");
    QTest::addColumn<uint>("hls");
    // Both functions get the same colour; HLStoRGB_ONE takes the lightness
    // before the saturation.
    QTest::newRow("red") << 0.0 << 1.0 << 0.5 << 0xFFFF0000u << 0xFFFF0000u;
    QTest::newRow("green") << 1.0 / 3 << 1.0 << 0.5 << 0xFF00FF00u << 0xFF00FF00u;
    QTest::newRow("grey") << 0.3 << 0.0 << 0.4 << 0xFF666666u << 0xFF666666u;
    // Channels are cut off, not rounded. Lightness 0.25 and saturation 0.5 give a high channel of
    // 0.375 and a low one of 0.125; times 255 that is 95.6 and 31.9, stored as 95 (5F) and 31
    // (1F).
    QTest::newRow("dark red") << 0.0 << 0.5 << 0.25 << 0xFF5F1F1Fu << 0xFF5F1F1Fu;
    QTest::newRow("light red") << 0.0 << 1.0 << 0.75 << 0xFFFF7F7Fu << 0xFFFF7F7Fu;
    // The usual formula gives a high value of 1.5 + 1 - 1.5 = 1 and a low one of 3 - 1 = 2, so
    // green and blue reach 510. They must be held at 255 to fit their byte.
    QTest::newRow("lightness past 1 saturates") << 0.0 << 1.0 << 1.5 << 0xFFFFFFFFu << 0xFFFFFFFFu;
}

void tst_StyleHelper::hslToRgb()
{
    QFETCH(double, h);
    QFETCH(double, s);
    QFETCH(double, l);
    QFETCH(uint, hsl);
    QFETCH(uint, hls);
    QCOMPARE(hex(StyleHelper::HSLtoRGB(h, s, l)), hex(hsl));
    // The last two arguments are swapped compared with the call above. Both are doubles, so the
    // compiler can't notice a wrong order; rows with different saturation and lightness, such as
    // grey, do.
    QCOMPARE(hex(StyleHelper::HLStoRGB_ONE(h, l, s)), hex(hls));
}

// The curve for one channel over the hue circle climbs up to 1/6, stays at the top up to 1/2,
// falls until 2/3 and is at the bottom after that. Rising: 0.1 * 6 = 0.6. Falling: (2/3 - 0.6) * 6
// = 0.4.
void tst_StyleHelper::hueToRgb_data()
{
    QTest::addColumn<double>("h");
    QTest::addColumn<double>("expected");
    QTest::newRow("rising") << 0.1 << 0.6;
    QTest::newRow("top") << 0.4 << 1.0;
    QTest::newRow("falling") << 0.6 << 0.4;
    QTest::newRow("bottom") << 0.9 << 0.0;
    QTest::newRow("below 0 wraps") << -0.1 << 0.0;
    // One full turn is taken off first, so 1.1 is treated as 0.1 and gives the same 0.6 as the
    // rising row.
    QTest::newRow("above 1 wraps") << 1.1 << 0.6;
}

void tst_StyleHelper::hueToRgb()
{
    QFETCH(double, h);
    QFETCH(double, expected);
    // With bounds 0 and 1 the result is the curve itself, which is why the table needs only one
    // expected column for both checks.
    QVERIFY(qAbs(StyleHelper::HueToRGB(0.0, 1.0, h) - expected) < 1e-9);
    // Between other bounds the curve is scaled onto p..q.
    QVERIFY(qAbs(StyleHelper::HueToRGB(0.2, 0.6, h) - (0.2 + 0.4 * expected)) < 1e-9);
}

void tst_StyleHelper::hueToRgbInteger_data()
{
    QTest::addColumn<int>("p");
    QTest::addColumn<int>("q");
    QTest::addColumn<int>("h");
    QTest::addColumn<int>("expected");
    QTest::newRow("start") << 0 << 65025 << 0 << 0;
    QTest::newRow("rising") << 0 << 65025 << 20 << 120;
    QTest::newRow("top") << 0 << 65025 << 100 << 255;
    // The fall ends at two thirds of the circle, which is 170, so hue 150 gives (170 - 150) * 6 =
    // 120.
    QTest::newRow("falling") << 0 << 65025 << 150 << 120;
    QTest::newRow("bottom") << 0 << 65025 << 200 << 0;
    QTest::newRow("below 0 wraps") << 0 << 65025 << -10 << 0;
    // The wrap takes off 255, not 256: 275 becomes 20 and gives 120. Taking off 256 would leave 19
    // and give 114.
    QTest::newRow("above 255 wraps") << 0 << 65025 << 275 << 120;
    // The first bound may be the larger one. The same 120 is then subtracted from the top, 255 -
    // 120 = 135, so the intermediate product has to be signed.
    QTest::newRow("descending range") << 65025 << 0 << 20 << 135;
}

void tst_StyleHelper::hueToRgbInteger()
{
    QFETCH(int, p);
    QFETCH(int, q);
    QFETCH(int, h);
    QFETCH(int, expected);
    // All three arguments are ints, which selects the integer overload; the doubles in hueToRgb
    // select the other one.
    QCOMPARE(StyleHelper::HueToRGB(p, q, h), expected);
}

// MakeHue_ONE brings a hue into one turn of length 1, MakeHue_TWO into one turn of 360 degrees.
// Each row gives the same angle in both units.
void tst_StyleHelper::makeHue_data()
{
    QTest::addColumn<double>("h");
    QTest::addColumn<double>("one");
    QTest::addColumn<double>("degrees");
    QTest::addColumn<double>("two");
    QTest::newRow("in range") << 0.25 << 0.25 << 90.0 << 90.0;
    QTest::newRow("above") << 1.25 << 0.25 << 450.0 << 90.0;
    // A negative hue must come back positive, -0.25 as 0.75. A bare fmod keeps the sign of its
    // argument and would leave -0.25.
    QTest::newRow("negative") << -0.25 << 0.75 << -90.0 << 270.0;
    // Whole turns end at 0 and not at the upper end of the range, since 1 and 360 name the same
    // hue as 0.
    QTest::newRow("whole") << 2.0 << 0.0 << 720.0 << 0.0;
}

void tst_StyleHelper::makeHue()
{
    QFETCH(double, h);
    QFETCH(double, one);
    QFETCH(double, degrees);
    QFETCH(double, two);
    QVERIFY(qAbs(StyleHelper::MakeHue_ONE(h) - one) < 1e-9);
    QVERIFY(qAbs(StyleHelper::MakeHue_TWO(degrees) - two) < 1e-9);
}

// Selects which StyleHelper function a row of derivedColours exercises, so that one table can
// serve five functions with the same shape. It stands outside the class and is declared as a
// metatype below because test data columns are stored by metatype.
enum Derived
{
    Light,
    Dark,
    Pale,
    Darker,
    Lighter
};
Q_DECLARE_METATYPE(Derived)

void tst_StyleHelper::derivedColours_data()
{
    // The unit of the amount column depends on the kind. Light and Dark take whole percentages,
    // while Pale, Darker and Lighter take a fraction where 1 is the whole.
    QTest::addColumn<Derived>("kind");
    QTest::addColumn<uint>("rgb");
    QTest::addColumn<double>("amount");
    QTest::addColumn<uint>("expected");
    // Light moves the lightness part of the way to 1: 0.5 + (1 - 0.5) * 0.5 = 0.75, which makes
    // the low channels 0.5 * 255 = 127 (7F). At 100 percent that ends in white for a colour of any
    // lightness.
    QTest::newRow("light 50") << Light << 0xFFFF0000u << 50.0 << 0xFFFF7F7Fu;
    QTest::newRow("light 0") << Light << 0xFFFF0000u << 0.0 << 0xFFFF0000u;
    QTest::newRow("light 100 is white") << Light << 0xFF336699u << 100.0 << 0xFFFFFFFFu;
    // Dark scales the lightness by 1 + percent / 100, so a negative amount darkens: 0.5 * 0.5 =
    // 0.25, and red becomes 127 (7F). A positive amount brightens, and 200 gives 0.5 * 3 = 1.5,
    // past the end of the range.
    QTest::newRow("dark -50") << Dark << 0xFFFF0000u << -50.0 << 0xFF7F0000u;
    QTest::newRow("dark -100 is black") << Dark << 0xFF336699u << -100.0 << 0xFF000000u;
    QTest::newRow("dark 200 saturates to white") << Dark << 0xFFFF0000u << 200.0 << 0xFFFFFFFFu;
    // The result has lightness 0.9 at full saturation. Its low channels are 2 * 0.9 - 1 = 0.8 of
    // 255, which is 204 (CC).
    QTest::newRow("pale 0.9") << Pale << 0xFFFF0000u << 0.9 << 0xFFFFCCCCu;
    QTest::newRow("darker 1 is black") << Darker << 0xFF336699u << 1.0 << 0xFF000000u;
    QTest::newRow("darker 2 is black") << Darker << 0xFF336699u << 2.0 << 0xFF000000u;
    QTest::newRow("darker 0 keeps") << Darker << 0xFF336699u << 0.0 << 0xFF336699u;
    // Darker reduces saturation as well as lightness. Both are halved here, to 0.5 and 0.25, which
    // is the same colour as the dark red row of hslToRgb_data.
    QTest::newRow("darker 0.5") << Darker << 0xFFFF0000u << 0.5 << 0xFF5F1F1Fu;
    // Scaling a lightness of 0 would leave black black, so for black the amount itself becomes the
    // lightness: 0.5 gives 127 or 128 and 0.2 gives 51 (33).
    QTest::newRow("lighter black 0.5") << Lighter << 0xFF000000u << 0.5 << 0xFF808080u;
    QTest::newRow("lighter black 0.2") << Lighter << 0xFF000000u << 0.2 << 0xFF333333u;
    QTest::newRow("lighter black 3 saturates") << Lighter << 0xFF000000u << 3.0 << 0xFFFFFFFFu;
    // A colour that isn't black has its lightness multiplied by 1 + amount: 128 * 1.5 = 192 (C0).
    QTest::newRow("lighter dark red 0.5") << Lighter << 0xFF800000u << 0.5 << 0xFFC00000u;
    // The input has alpha 0 and the amount changes nothing, so the row shows only that the result
    // is made opaque. The tolerance in near does not cover alpha, so this is a real check.
    QTest::newRow("opaque result") << Light << 0x00FF0000u << 0.0 << 0xFFFF0000u;
}

void tst_StyleHelper::derivedColours()
{
    QFETCH(Derived, kind);
    QFETCH(uint, rgb);
    QFETCH(double, amount);
    QFETCH(uint, expected);
    const unsigned value = rgb;
    // Starts as transparent black. A new kind without a case below would keep this 0 and fail on
    // alpha, since each expected colour is opaque.
    unsigned result = 0;
    switch (kind) {
    case Light: result = StyleHelper::lightColor(value, int(amount)); break;
    case Dark: result = StyleHelper::darkColor(value, int(amount)); break;
    case Pale: result = StyleHelper::colorMakePale(value, amount); break;
    case Darker: result = StyleHelper::colorMakeDarker(value, amount); break;
    case Lighter: result = StyleHelper::colorMakeLighter(value, amount); break;
    }
    // Channels are truncated after double arithmetic: one step either way.
    QVERIFY2(near(result, expected, 1), hex(result) + " vs " + hex(expected));
}

void tst_StyleHelper::lighterKeepsHue()
{
    // All three are clearly coloured. A grey has no hue of its own, so the comparison below would
    // say nothing about it.
    const unsigned colours[] = { 0xFF336699u, 0xFF802040u, 0xFF10A030u };
    for (const unsigned c : colours) {
        double h0, s0, l0, h1, s1, l1;
        StyleHelper::RGBtoHSL(c, h0, s0, l0);
        const unsigned lighter = StyleHelper::colorMakeLighter(c, 0.2);
        StyleHelper::RGBtoHSL(lighter, h1, s1, l1);
        // The lightened colour has been cut down to 8 bits per channel before it is measured
        // again, so its hue can shift a little. Exact equality would be too strict.
        QVERIFY(qAbs(h1 - h0) < 0.01);
        QVERIFY(l1 > l0);
    }
}

// Tells the rows for pixelAlpha from those for blendColors. The two share a table because both
// take a colour and a weight; Alpha rows put 0 in the b column, which the test doesn't pass on.
enum Mix
{
    Alpha,
    Blend
};
Q_DECLARE_METATYPE(Mix)

void tst_StyleHelper::pixelAlphaAndBlend_data()
{
    QTest::addColumn<Mix>("kind");
    QTest::addColumn<uint>("a");
    QTest::addColumn<uint>("b");
    QTest::addColumn<double>("amount");
    QTest::addColumn<uint>("expected");
    // Despite its name, pixelAlpha scales the colour channels by a percentage: 255 * 67 / 100 =
    // 170.85, cut to 170 (AA). The alpha of the result is always FF in these rows, even when the
    // input has 0.
    QTest::newRow("alpha white 67") << Alpha << 0xFFFFFFFFu << 0u << 67.0 << 0xFFAAAAAAu;
    QTest::newRow("alpha half") << Alpha << 0xFF804020u << 0u << 50.0 << 0xFF402010u;
    // Channels are capped one by one after scaling, 255 * 1.01 = 257 becoming 255. The percentage
    // itself isn't limited to 100, as the next row shows with 100 * 2 = 200 (C8).
    QTest::newRow("alpha 101 caps") << Alpha << 0xFFFFFFFFu << 0u << 101.0 << 0xFFFFFFFFu;
    QTest::newRow("alpha 200 below cap") << Alpha << 0xFF646464u << 0u << 200.0 << 0xFFC8C8C8u;
    QTest::newRow("alpha 0") << Alpha << 0xFFFF0000u << 0u << 0.0 << 0xFF000000u;
    QTest::newRow("alpha result opaque") << Alpha << 0x00FFFFFFu << 0u << 67.0 << 0xFFAAAAAAu;
    // The weight belongs to the first colour and the rest goes to the second: 255 * 0.25 = 63.75
    // is cut to 63 (3F), and 255 * 0.75 = 191.25 to 191 (BF).
    QTest::newRow("blend quarter") << Blend << 0xFFFF0000u << 0xFF0000FFu << 0.25 << 0xFF3F00BFu;
    QTest::newRow("blend all a") << Blend << 0xFF123456u << 0xFF654321u << 1.0 << 0xFF123456u;
    QTest::newRow("blend all b") << Blend << 0xFF123456u << 0xFF654321u << 0.0 << 0xFF654321u;
    // A weight of 2 would give red 510 and blue 255 * (1 - 2) = -255. The result must be held at
    // both ends, which comes out as plain first colour.
    QTest::newRow("blend weight 2 caps") << Blend << 0xFFFF0000u << 0xFF0000FFu << 2.0 << 0xFFFF0000u;
}

void tst_StyleHelper::pixelAlphaAndBlend()
{
    QFETCH(Mix, kind);
    QFETCH(uint, a);
    QFETCH(uint, b);
    QFETCH(double, amount);
    QFETCH(uint, expected);
    const unsigned first = a;
    const unsigned second = b;
    const unsigned result
        = kind == Alpha ? StyleHelper::pixelAlpha(first, int(amount)) : StyleHelper::blendColors(first, second, amount);
    // Exact this time, unlike derivedColours: these results come from one multiplication and a cut
    // per channel, without a round trip through HSL.
    QCOMPARE(hex(result), hex(expected));
}

void tst_StyleHelper::gradient()
{
    // Covers columns 10 to 39 and rows 20 to 59, because QRect's right and bottom are the last
    // pixels inside. The gradient is expected to end on those pixels and not one past them.
    const QRect r(10, 20, 30, 40);
    const QLinearGradient v = StyleHelper::generateGradient(r, Qt::red, Qt::blue, true);
    QCOMPARE(v.start(), QPointF(r.topLeft()));
    QCOMPARE(v.finalStop(), QPointF(r.bottomLeft()));
    QCOMPARE(v.stops().size(), 2);
    QCOMPARE(v.stops().first(), QGradientStop(0.0, QColor(Qt::red)));
    QCOMPARE(v.stops().last(), QGradientStop(1.0, QColor(Qt::blue)));
    const QLinearGradient h = StyleHelper::generateGradient(r, Qt::red, Qt::blue, false);
    QCOMPARE(h.finalStop(), QPointF(r.topRight()));

    QImage image(50, 70, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    const QPen pen(Qt::green, 3);
    p.setPen(pen);
    // The same colour at both ends makes the fill flat, so pixels can be compared exactly. The
    // direction of the gradient is covered by the checks on start and final stop above.
    StyleHelper::drawGradientFill(p, r, Qt::red, Qt::red, true);
    QCOMPARE(p.pen(), pen);
    p.end();
    // The first and last pixel of the rectangle are filled and the column just left of it is not,
    // which pins the edges of the fill.
    QCOMPARE(image.pixel(10, 20), qRgb(255, 0, 0));
    QCOMPARE(image.pixel(39, 59), qRgb(255, 0, 0));
    QCOMPARE(image.pixel(9, 20), qRgb(255, 255, 255));
}

// Paints a four-colour fill over rows and columns 2 to 11 of a white image. Each half gets the
// same colour twice, red then blue, so the only visible change is the hard border between the
// halves, and the percentage decides where that falls.
static QImage fill4(bool vertical, int percent)
{
    QImage image(20, 20, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    StyleHelper::drawGradientFill4(p, QRect(2, 2, 10, 10), Qt::red, Qt::red, Qt::blue, Qt::blue, vertical, percent);
    return image;
}

void tst_StyleHelper::gradientFill4_data()
{
    QTest::addColumn<bool>("vertical");
    QTest::addColumn<int>("percent");
    QTest::addColumn<int>("firstEnd");
    // firstEnd: the last row (vertical) or column of the first colour.
    QTest::newRow("vertical 50") << true << 50 << 6;
    QTest::newRow("vertical 30") << true << 30 << 4;
    QTest::newRow("vertical 100") << true << 100 << 11;
    QTest::newRow("vertical 0") << true << 0 << 1;
    QTest::newRow("horizontal 50") << false << 50 << 6;
    QTest::newRow("horizontal 100") << false << 100 << 11;
}

void tst_StyleHelper::gradientFill4()
{
    QFETCH(bool, vertical);
    QFETCH(int, percent);
    QFETCH(int, firstEnd);
    const QImage image = fill4(vertical, percent);
    // Visits the whole image and not just the rectangle, so paint that spills over an edge fails
    // as well as a misplaced border.
    for (int i = 0; i < 20; ++i) {
        for (int j = 0; j < 20; ++j) {
            const int along = vertical ? j : i;
            const int x = i, y = j;
            const bool inside = x >= 2 && x <= 11 && y >= 2 && y <= 11;
            const QRgb expected
                = !inside ? qRgb(255, 255, 255) : (along <= firstEnd ? qRgb(255, 0, 0) : qRgb(0, 0, 255));
            QVERIFY2(image.pixel(x, y) == expected,
                     qPrintable(QStringLiteral("%1,%2: %3").arg(x).arg(y).arg(image.pixel(x, y), 0, 16)));
        }
    }
}

// Percentages outside 0 to 100 must act like the nearest end. Unclamped, 150 would make the first
// part 15 pixels long in a 10 pixel rectangle, and -5 would give it a negative length.
void tst_StyleHelper::gradientFill4Clamps_data()
{
    QTest::addColumn<bool>("vertical");
    QTest::addColumn<int>("percent");
    QTest::addColumn<int>("same");
    QTest::newRow("150 as 100") << true << 150 << 100;
    QTest::newRow("-5 as 0") << true << -5 << 0;
    QTest::newRow("horizontal 150 as 100") << false << 150 << 100;
    QTest::newRow("horizontal -5 as 0") << false << -5 << 0;
}

void tst_StyleHelper::gradientFill4Clamps()
{
    QFETCH(bool, vertical);
    QFETCH(int, percent);
    QFETCH(int, same);
    // Compares two whole images made by the same helper. This shows only that the results are
    // alike; where the colours belong is settled in gradientFill4.
    QCOMPARE(fill4(vertical, percent), fill4(vertical, same));
}

void tst_StyleHelper::bevels()
{
    QImage image(20, 20, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    // A wide green pen that none of the bevels should use. If a helper drew with it or failed to
    // put it back, the pixel checks or the last comparison of this test would show it. The bevels
    // share one image, so they are placed apart from each other.
    const QPen pen(Qt::green, 5);
    p.setPen(pen);
    const QColor tl(Qt::red), br(Qt::blue);

    // Filled bands: top row one short, left column one short, then right and
    // bottom in full.
    StyleHelper::draw3dRectEx(p, QRect(1, 1, 5, 4), tl, br);
    QCOMPARE(image.pixel(1, 1), tl.rgb());
    QCOMPARE(image.pixel(4, 1), tl.rgb());
    QCOMPARE(image.pixel(5, 1), br.rgb());
    QCOMPARE(image.pixel(1, 3), tl.rgb());
    QCOMPARE(image.pixel(1, 4), br.rgb());
    QCOMPARE(image.pixel(5, 4), br.rgb());
    QCOMPARE(image.pixel(3, 2), qRgb(255, 255, 255));
    // Column 6 is x + w, one past the rectangle. draw3dRectEx leaves it alone, whereas draw3DRect
    // below does paint at x + w.
    QCOMPARE(image.pixel(6, 1), qRgb(255, 255, 255));

    // Lines reach x + w and y + h; the two far corners take the first colour.
    StyleHelper::draw3DRect(p, tl, br, 10, 10, 4, 3, true);
    QCOMPARE(image.pixel(10, 10), tl.rgb());
    QCOMPARE(image.pixel(12, 10), tl.rgb());
    QCOMPARE(image.pixel(10, 12), tl.rgb());
    QCOMPARE(image.pixel(14, 10), tl.rgb());
    QCOMPARE(image.pixel(10, 13), tl.rgb());
    QCOMPARE(image.pixel(12, 13), br.rgb());
    QCOMPARE(image.pixel(14, 12), br.rgb());
    QCOMPARE(image.pixel(14, 13), br.rgb());

    // Passing false swaps the two edge colours, so the top is now blue and the bottom red. The top
    // right corner at (14, 15) still has the first colour as passed in.
    StyleHelper::draw3DRect(p, tl, br, 10, 15, 4, 3, false);
    QCOMPARE(image.pixel(12, 15), br.rgb());
    QCOMPARE(image.pixel(12, 18), tl.rgb());
    QCOMPARE(image.pixel(14, 15), tl.rgb());

    QColor base(100, 100, 100);
    // The overload with one colour derives the edges from it: a lighter one of about 135 for the
    // top and a darker one of about 100 / 1.4 = 71 for the bottom. The two far corners keep the
    // base colour itself.
    StyleHelper::draw3DRect(p, base, 1, 10, 4, 3, true);
    QCOMPARE(image.pixel(2, 10), base.lighter(135).rgb());
    QCOMPARE(image.pixel(2, 13), base.darker(140).rgb());
    QCOMPARE(image.pixel(5, 10), base.rgb());
    QCOMPARE(image.pixel(1, 13), base.rgb());
    StyleHelper::draw3DRect(p, base, 1, 15, 4, 3, false);
    QCOMPARE(image.pixel(2, 15), base.darker(140).rgb());
    QCOMPARE(image.pixel(2, 18), base.lighter(135).rgb());

    QCOMPARE(p.pen(), pen);
}

void tst_StyleHelper::rectangleAndTriangle()
{
    QImage image(30, 30, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    const QPen pen(Qt::green, 5);
    // A patterned brush and a wide pen stand for the caller's settings. Both are compared at the
    // end, after four calls, so each helper has to restore what it changes.
    const QBrush brush(Qt::yellow, Qt::CrossPattern);
    p.setPen(pen);
    p.setBrush(brush);

    // The frame runs from 1 to 1 + 6 = 7 in both directions, one pixel more than the rectangle
    // holds, as QPainter does for outlined rectangles.
    StyleHelper::drawRectangle(p, QRect(1, 1, 6, 6), Qt::red, Qt::blue);
    QCOMPARE(image.pixel(3, 3), qRgb(0, 0, 255));
    QCOMPARE(image.pixel(1, 1), qRgb(255, 0, 0));
    QCOMPARE(image.pixel(7, 7), qRgb(255, 0, 0));
    // A frame of the fill colour is not drawn.
    StyleHelper::drawRectangle(p, QRect(10, 1, 6, 6), Qt::blue, Qt::blue);
    // This is the corner where the frame would end, at x + w and y + h. It stays white because the
    // fill alone covers only columns 10 to 15 and rows 1 to 6.
    QCOMPARE(image.pixel(16, 7), qRgb(255, 255, 255));
    // No fill: only the frame.
    StyleHelper::drawRectangle(p, QRect(20, 1, 6, 6), Qt::red, QColor());
    QCOMPARE(image.pixel(22, 3), qRgb(255, 255, 255));
    QCOMPARE(image.pixel(20, 1), qRgb(255, 0, 0));

    StyleHelper::drawTriangle(p, QPoint(5, 20), QPoint(15, 20), QPoint(10, 28), Qt::magenta);
    // A point well inside the triangle, and then one of its corners, which has to be painted in
    // the same colour.
    QCOMPARE(image.pixel(10, 22), qRgb(255, 0, 255));
    QCOMPARE(image.pixel(5, 20), qRgb(255, 0, 255));
    QCOMPARE(p.pen(), pen);
    QCOMPARE(p.brush(), brush);
}

void tst_StyleHelper::updateImage()
{
    QImage image(3, 1, QImage::Format_ARGB32);
    image.setPixel(0, 0, qRgba(1, 2, 3, 255));
    image.setPixel(1, 0, qRgba(9, 9, 9, 255));
    image.setPixel(2, 0, qRgba(1, 2, 3, 40));
    // Pixels of the kept colour stay, and the others take the new colour at 67 percent: white
    // becomes 170 (AA), the same figure as in the first pixelAlpha row.
    const QImage result = StyleHelper::updateImage(image, qRgb(1, 2, 3), 0xFFFFFFFFu);
    QCOMPARE(result.pixel(0, 0), qRgba(1, 2, 3, 255));
    QCOMPARE(result.pixel(1, 0), qRgb(0xAA, 0xAA, 0xAA));
    // The kept colour is compared opaque: a translucent pixel of it stays.
    QCOMPARE(result.pixel(2, 0), qRgba(1, 2, 3, 40));
    // The source still has its old pixel, so the change was made on a separate copy.
    QCOMPARE(image.pixel(1, 0), qRgba(9, 9, 9, 255));
}

// Recolouring moves hues by the distance between a base colour and a tone colour. Red to green is
// a shift of a third of the circle. Only pixels whose hue is near the base take part, so blue,
// also a third of the circle away from red, is left as it is.
void tst_StyleHelper::addaptColors()
{
    QImage image(4, 1, QImage::Format_ARGB32_Premultiplied);
    image.setPixel(0, 0, qRgb(255, 0, 0)); // base colour
    image.setPixel(1, 0, qRgb(0, 0, 255)); // far hue: stays
    image.setPixel(2, 0, qRgba(0, 0, 0, 0)); // transparent: stays
    image.setPixel(3, 0, qRgba(255, 0, 0, 128)); // translucent base colour
    const QImage result = StyleHelper::addaptColors(image, 0xFFFF0000u, 0xFF00FF00u, false);
    QVERIFY2(near(result.pixel(0, 0), qRgb(0, 255, 0), 1), hex(result.pixel(0, 0)));
    QCOMPARE(result.pixel(1, 0), qRgb(0, 0, 255));
    QCOMPARE(result.pixel(2, 0), qRgba(0, 0, 0, 0));
    // Un-premultiplied before the shift, written back opaque.
    QVERIFY2(near(result.pixel(3, 0), qRgb(0, 255, 0), 1), hex(result.pixel(3, 0)));

    // With clampHue and a tone hue above one half the lightness stays.
    const QImage kept = StyleHelper::addaptColors(image, 0xFFFF0000u, 0xFF0000FFu, true);
    QVERIFY2(near(kept.pixel(0, 0), qRgb(0, 0, 255), 1), hex(kept.pixel(0, 0)));
    // The tone 000080 has hue 2/3 and lightness of about 0.25. As lightness is kept here, red at
    // one half turns into full blue; without the clamp it follows the tone down to a blue of 128.
    const QImage darkTone = StyleHelper::addaptColors(image, 0xFFFF0000u, 0xFF000080u, true);
    QVERIFY2(near(darkTone.pixel(0, 0), qRgb(0, 0, 255), 1), hex(darkTone.pixel(0, 0)));
    const QImage darkToneShifted = StyleHelper::addaptColors(image, 0xFFFF0000u, 0xFF000080u, false);
    QVERIFY2(near(darkToneShifted.pixel(0, 0), qRgb(0, 0, 128), 1), hex(darkToneShifted.pixel(0, 0)));

    // Fewer than 24 bits per pixel: an unchanged copy.
    QImage indexed(2, 2, QImage::Format_Indexed8);
    // The only palette entry is the base colour, which would be shifted if the image were
    // processed. Equality therefore shows that the low depth made the function leave it alone.
    indexed.setColorTable({ qRgb(255, 0, 0) });
    indexed.fill(0);
    QCOMPARE(StyleHelper::addaptColors(indexed, 0xFFFF0000u, 0xFF00FF00u, false), indexed);
}

void tst_StyleHelper::addaptColorsSaturatesBadPremultiplied()
{
    // Straight alpha read as premultiplied: channels above the alpha. The
    // division must saturate at 255, not wrap (which would turn this yellow
    // into a red and shift it to green).
    QImage image(1, 1, QImage::Format_ARGB32);
    // Dividing by the alpha gives 255 * 255 / 128 = 508 for red and 144 * 255 / 128 = 286 for
    // green. Held at 255 both are full, which is yellow; cut to a byte they would be 252 and 30,
    // close to red.
    image.setPixel(0, 0, qRgba(255, 144, 0, 128));
    const QImage result = StyleHelper::addaptColors(image, 0xFFFF0000u, 0xFF00FF00u, false);
    // Yellow (hue 1/6) shifted by a third of the circle is cyan.
    QVERIFY2(near(result.pixel(0, 0), qRgb(0, 255, 255), 1), hex(result.pixel(0, 0)));
}

// Each colour channel becomes 255 minus itself and the result is opaque whatever the source alpha
// was: 10, 20, 30 in hex turns into EF, DF, CF. Pixels whose three channels are all 0 are skipped,
// so black does not turn white.
void tst_StyleHelper::invertColors()
{
    QImage image(3, 2, QImage::Format_ARGB32);
    image.setPixel(0, 0, qRgba(0x10, 0x20, 0x30, 0x80));
    image.setPixel(1, 0, qRgba(0, 0, 0, 0xFF)); // no colour: not written
    image.setPixel(2, 0, qRgba(0, 0, 0, 0));
    image.setPixel(0, 1, qRgb(255, 255, 255));
    // The smallest possible colour. A blue of 1 is enough for the pixel to count as coloured and
    // be inverted to FFFFFE.
    image.setPixel(1, 1, qRgb(0, 0, 1));
    image.setPixel(2, 1, qRgba(0, 0, 0, 0x40));
    const QImage result = StyleHelper::invertColors(image);
    QCOMPARE(result.format(), QImage::Format_ARGB32_Premultiplied);
    QCOMPARE(result.size(), image.size());
    // Reads the stored 32-bit words directly, without the conversion that pixel() may apply to a
    // premultiplied format. The cast relies on the 32-bit format checked just above.
    auto raw = [&result](int x, int y) { return reinterpret_cast<const QRgb *>(result.constScanLine(y))[x]; };
    QCOMPARE(hex(raw(0, 0)), hex(0xFFEFDFCFu));
    QCOMPARE(hex(raw(0, 1)), hex(0xFF000000u));
    QCOMPARE(hex(raw(1, 1)), hex(0xFFFFFFFEu));
    // Skipped pixels are transparent black, not left over memory.
    QCOMPARE(hex(raw(1, 0)), hex(0u));
    QCOMPARE(hex(raw(2, 0)), hex(0u));
    QCOMPARE(hex(raw(2, 1)), hex(0u));

    // A null image goes in and a null image comes out, with no pixel access in between.
    QVERIFY(StyleHelper::invertColors(QImage()).isNull());

    // A large image of black only: every pixel must come out transparent.
    QImage black(512, 512, QImage::Format_RGB32);
    black.fill(Qt::black);
    const QImage blank = StyleHelper::invertColors(black);
    QImage expected(512, 512, QImage::Format_ARGB32_Premultiplied);
    expected.fill(0);
    QCOMPARE(blank, expected);
}

// One row for each of the 66 named colours. The index column pins the numeric value of each
// enumerator, so inserting or reordering entries fails here even when the colours still match. The
// value is passed as int, which avoids declaring the enum as a metatype.
void tst_StyleHelper::windowsColor_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("index");
    QTest::addColumn<QColor>("expected");
    // Almost black but not quite: the blue of 1 keeps this entry distinguishable from real black,
    // which windowsColorRawEntries checks.
    QTest::newRow("DefaultColor") << int(WindowsColor::DefaultColor) << 0 << QColor(QStringLiteral("#000001"));
    QTest::newRow("MetroUI_Sapphire") << int(WindowsColor::MetroUI_Sapphire) << 1 << QColor(QStringLiteral("#002050"));
    QTest::newRow("MetroUI_KleinBlue") << int(WindowsColor::MetroUI_KleinBlue) << 2
                                       << QColor(QStringLiteral("#001CA5"));
    QTest::newRow("MetroUI_Cardinal") << int(WindowsColor::MetroUI_Cardinal) << 3 << QColor(QStringLiteral("#C0172B"));
    QTest::newRow("MetroUI_Chocolate") << int(WindowsColor::MetroUI_Chocolate) << 4
                                       << QColor(QStringLiteral("#CD7108"));
    QTest::newRow("MetroUI_RawUmber") << int(WindowsColor::MetroUI_RawUmber) << 5 << QColor(QStringLiteral("#794300"));
    QTest::newRow("MetroUI_DarkCerulean")
        << int(WindowsColor::MetroUI_DarkCerulean) << 6 << QColor(QStringLiteral("#005088"));
    QTest::newRow("MetroUI_GreenHouse") << int(WindowsColor::MetroUI_GreenHouse) << 7
                                        << QColor(QStringLiteral("#3F7239"));
    QTest::newRow("MetroUI_VidaLoca") << int(WindowsColor::MetroUI_VidaLoca) << 8 << QColor(QStringLiteral("#578837"));
    QTest::newRow("MetroUI_NavyBlue") << int(WindowsColor::MetroUI_NavyBlue) << 9 << QColor(QStringLiteral("#0072C6"));
    QTest::newRow("MetroUI_Matterhorn") << int(WindowsColor::MetroUI_Matterhorn) << 10
                                        << QColor(QStringLiteral("#555555"));
    QTest::newRow("MetroUI_Watercourse") << int(WindowsColor::MetroUI_Watercourse) << 11
                                         << QColor(QStringLiteral("#006551"));
    QTest::newRow("MetroUI_LightGreen") << int(WindowsColor::MetroUI_LightGreen) << 12
                                        << QColor(QStringLiteral("#99B433"));
    QTest::newRow("MetroUI_Green") << int(WindowsColor::MetroUI_Green) << 13 << QColor(QStringLiteral("#00A300"));
    QTest::newRow("MetroUI_DarkGreen") << int(WindowsColor::MetroUI_DarkGreen) << 14
                                       << QColor(QStringLiteral("#1E7145"));
    QTest::newRow("MetroUI_Magenta") << int(WindowsColor::MetroUI_Magenta) << 15 << QColor(QStringLiteral("#FF0097"));
    QTest::newRow("MetroUI_LightPurple") << int(WindowsColor::MetroUI_LightPurple) << 16
                                         << QColor(QStringLiteral("#9F00A7"));
    QTest::newRow("MetroUI_Purple") << int(WindowsColor::MetroUI_Purple) << 17 << QColor(QStringLiteral("#7E3878"));
    QTest::newRow("MetroUI_DarkPurple") << int(WindowsColor::MetroUI_DarkPurple) << 18
                                        << QColor(QStringLiteral("#603CBA"));
    QTest::newRow("MetroUI_Darken") << int(WindowsColor::MetroUI_Darken) << 19 << QColor(QStringLiteral("#1D1D1D"));
    QTest::newRow("MetroUI_Teal") << int(WindowsColor::MetroUI_Teal) << 20 << QColor(QStringLiteral("#00ABA9"));
    QTest::newRow("MetroUI_LightBlue") << int(WindowsColor::MetroUI_LightBlue) << 21
                                       << QColor(QStringLiteral("#EFF4FF"));
    QTest::newRow("MetroUI_Blue") << int(WindowsColor::MetroUI_Blue) << 22 << QColor(QStringLiteral("#2D89EF"));
    QTest::newRow("MetroUI_DarkBlue") << int(WindowsColor::MetroUI_DarkBlue) << 23 << QColor(QStringLiteral("#2B5797"));
    QTest::newRow("MetroUI_Yellow") << int(WindowsColor::MetroUI_Yellow) << 24 << QColor(QStringLiteral("#FFC40D"));
    QTest::newRow("MetroUI_Orange") << int(WindowsColor::MetroUI_Orange) << 25 << QColor(QStringLiteral("#E3A21A"));
    QTest::newRow("MetroUI_DarkOrange") << int(WindowsColor::MetroUI_DarkOrange) << 26
                                        << QColor(QStringLiteral("#DA532C"));
    QTest::newRow("MetroUI_Red") << int(WindowsColor::MetroUI_Red) << 27 << QColor(QStringLiteral("#EE1111"));
    QTest::newRow("MetroUI_DarkRed") << int(WindowsColor::MetroUI_DarkRed) << 28 << QColor(QStringLiteral("#B91D47"));
    QTest::newRow("MetroUI_White") << int(WindowsColor::MetroUI_White) << 29 << QColor(QStringLiteral("#FFFFFF"));
    QTest::newRow("MetroUI_Tile_Gradient1")
        << int(WindowsColor::MetroUI_Tile_Gradient1) << 30 << QColor(QStringLiteral("#008299"));
    QTest::newRow("MetroUI_Tile_Gradient2")
        << int(WindowsColor::MetroUI_Tile_Gradient2) << 31 << QColor(QStringLiteral("#00A0B1"));
    QTest::newRow("MetroUI_Blue_Gradient1")
        << int(WindowsColor::MetroUI_Blue_Gradient1) << 32 << QColor(QStringLiteral("#2672EC"));
    QTest::newRow("MetroUI_Blue_Gradient2")
        << int(WindowsColor::MetroUI_Blue_Gradient2) << 33 << QColor(QStringLiteral("#2E8DEF"));
    QTest::newRow("MetroUI_Purple_Gradient1")
        << int(WindowsColor::MetroUI_Purple_Gradient1) << 34 << QColor(QStringLiteral("#8C0095"));
    QTest::newRow("MetroUI_Purple_Gradient2")
        << int(WindowsColor::MetroUI_Purple_Gradient2) << 35 << QColor(QStringLiteral("#A700AE"));
    QTest::newRow("MetroUI_DarkPurple_Gradient1")
        << int(WindowsColor::MetroUI_DarkPurple_Gradient1) << 36 << QColor(QStringLiteral("#5133AB"));
    QTest::newRow("MetroUI_DarkPurple_Gradient2")
        << int(WindowsColor::MetroUI_DarkPurple_Gradient2) << 37 << QColor(QStringLiteral("#643EBF"));
    QTest::newRow("MetroUI_Red_Gradient1")
        << int(WindowsColor::MetroUI_Red_Gradient1) << 38 << QColor(QStringLiteral("#AC193D"));
    QTest::newRow("MetroUI_Red_Gradient2")
        << int(WindowsColor::MetroUI_Red_Gradient2) << 39 << QColor(QStringLiteral("#BF1E4B"));
    QTest::newRow("MetroUI_Orange_Gradient1")
        << int(WindowsColor::MetroUI_Orange_Gradient1) << 40 << QColor(QStringLiteral("#D24726"));
    QTest::newRow("MetroUI_Orange_Gradient2")
        << int(WindowsColor::MetroUI_Orange_Gradient2) << 41 << QColor(QStringLiteral("#DC572E"));
    QTest::newRow("MetroUI_Green_Gradient1")
        << int(WindowsColor::MetroUI_Green_Gradient1) << 42 << QColor(QStringLiteral("#008A00"));
    QTest::newRow("MetroUI_Green_Gradient2")
        << int(WindowsColor::MetroUI_Green_Gradient2) << 43 << QColor(QStringLiteral("#00A600"));
    QTest::newRow("MetroUI_SkyBlue_Gradient1")
        << int(WindowsColor::MetroUI_SkyBlue_Gradient1) << 44 << QColor(QStringLiteral("#094AB2"));
    QTest::newRow("MetroUI_SkyBlue_Gradient2")
        << int(WindowsColor::MetroUI_SkyBlue_Gradient2) << 45 << QColor(QStringLiteral("#0A5BC4"));
    QTest::newRow("Phone_Lime") << int(WindowsColor::Phone_Lime) << 46 << QColor(QStringLiteral("#A4C400"));
    QTest::newRow("Phone_Green") << int(WindowsColor::Phone_Green) << 47 << QColor(QStringLiteral("#60A917"));
    // The same colour as MetroUI_Green_Gradient1, just as Phone_Teal repeats MetroUI_Teal. Colours
    // are therefore not unique, and an entry can't be found again from its colour alone.
    QTest::newRow("Phone_Emerald") << int(WindowsColor::Phone_Emerald) << 48 << QColor(QStringLiteral("#008A00"));
    QTest::newRow("Phone_Teal") << int(WindowsColor::Phone_Teal) << 49 << QColor(QStringLiteral("#00ABA9"));
    QTest::newRow("Phone_Cyan") << int(WindowsColor::Phone_Cyan) << 50 << QColor(QStringLiteral("#1BA1E2"));
    QTest::newRow("Phone_Cobalt") << int(WindowsColor::Phone_Cobalt) << 51 << QColor(QStringLiteral("#0050EF"));
    QTest::newRow("Phone_Indigo") << int(WindowsColor::Phone_Indigo) << 52 << QColor(QStringLiteral("#6A00FF"));
    QTest::newRow("Phone_Violet") << int(WindowsColor::Phone_Violet) << 53 << QColor(QStringLiteral("#AA00FF"));
    QTest::newRow("Phone_Pink") << int(WindowsColor::Phone_Pink) << 54 << QColor(QStringLiteral("#F472D0"));
    QTest::newRow("Phone_Magenta") << int(WindowsColor::Phone_Magenta) << 55 << QColor(QStringLiteral("#D80073"));
    QTest::newRow("Phone_Crimson") << int(WindowsColor::Phone_Crimson) << 56 << QColor(QStringLiteral("#A20025"));
    QTest::newRow("Phone_Red") << int(WindowsColor::Phone_Red) << 57 << QColor(QStringLiteral("#E51400"));
    QTest::newRow("Phone_Orange") << int(WindowsColor::Phone_Orange) << 58 << QColor(QStringLiteral("#FA6800"));
    QTest::newRow("Phone_Amber") << int(WindowsColor::Phone_Amber) << 59 << QColor(QStringLiteral("#F0A30A"));
    QTest::newRow("Phone_Yellow") << int(WindowsColor::Phone_Yellow) << 60 << QColor(QStringLiteral("#E3C800"));
    QTest::newRow("Phone_Brown") << int(WindowsColor::Phone_Brown) << 61 << QColor(QStringLiteral("#825A2C"));
    QTest::newRow("Phone_Olive") << int(WindowsColor::Phone_Olive) << 62 << QColor(QStringLiteral("#6D8764"));
    QTest::newRow("Phone_Steel") << int(WindowsColor::Phone_Steel) << 63 << QColor(QStringLiteral("#647687"));
    QTest::newRow("Phone_Mauve") << int(WindowsColor::Phone_Mauve) << 64 << QColor(QStringLiteral("#76608A"));
    // The last entry. The next number, 66, is used in windowsColorRawEntries as the first one out
    // of range, so both places change when a colour is added.
    QTest::newRow("Phone_Taupe") << int(WindowsColor::Phone_Taupe) << 65 << QColor(QStringLiteral("#87794E"));
}

void tst_StyleHelper::windowsColor()
{
    QFETCH(int, value);
    QFETCH(int, index);
    QFETCH(QColor, expected);
    QCOMPARE(value, index);
    const WindowsColor colour(static_cast<WindowsColor::GlobalColor>(value));
    QCOMPARE(QColor(colour), expected);
    // The object is opaque even where the table entry behind it has alpha 0, which is why the raw
    // value below is compared with its alpha byte masked off.
    QCOMPARE(colour.alpha(), 255);
    QCOMPARE(get_windows_rgb(static_cast<WindowsColor::GlobalColor>(value)) & RGB_MASK, expected.rgb() & RGB_MASK);
}

// Looks at the table values with their alpha byte, which windowsColor masks away. The default
// entry carries FF there, while the two named colours checked here carry 0, so a raw value must
// not be painted as ARGB without setting its alpha.
void tst_StyleHelper::windowsColorRawEntries()
{
    QCOMPARE(hex(get_windows_rgb(WindowsColor::DefaultColor)), hex(0xFF000001u));
    QCOMPARE(WindowsColor(WindowsColor::DefaultColor).rgba(), 0xFF000001u);
    QVERIFY(QColor(WindowsColor(WindowsColor::DefaultColor)) != QColor(Qt::black));
    QCOMPARE(qAlpha(get_windows_rgb(WindowsColor::MetroUI_White)), 0);
    QCOMPARE(qAlpha(get_windows_rgb(WindowsColor::Phone_Taupe)), 0);
    // Numbers just past either end of the table give 0 instead of reading outside it. That differs
    // from the default colour, so a caller can tell the two apart.
    QCOMPARE(get_windows_rgb(static_cast<WindowsColor::GlobalColor>(66)), 0u);
    QCOMPARE(get_windows_rgb(static_cast<WindowsColor::GlobalColor>(-1)), 0u);
}

// Supplies main with a Qt application object and runs the slots. The moc output is included after
// it because the class with Q_OBJECT is defined in a source file, and the generated code needs to
// see that definition.
QTEST_MAIN(tst_StyleHelper)
#include "tst_stylehelper.moc"
