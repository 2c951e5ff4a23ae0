// SPDX-License-Identifier: MIT
#include <clicklight.h>
#include <colorbutton.h>
#include <paintinghelpers.h>
#include <zarveldpi.h>
#include <colorbutton_p.h>
#include <textlinkbutton.h>
#include <textlinkbutton_p.h>

#include <QtGui/QCursor>
#include <QtGui/QPainter>
#include <QtTest/qsignalspy.h>
#include <QtCore/qtimer.h>
#include <QtTest/qtest.h>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QApplication>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QColorDialog>
#include <QtWidgets/QProxyStyle>
#include <QtWidgets/QVBoxLayout>
#include <commonstyle.h>
#include <toggleswitch.h>

// Checks colour swatch buttons, their picker variant, and link-styled buttons and combo boxes by
// reading their state, signals and rendered pixels. A slot named with a _data suffix fills a
// table, and Qt Test runs the slot of the same name once per row, where QFETCH reads the columns.
// Signal counts come from QSignalSpy, while the painting tests render a widget into a QImage and
// inspect it or compare it with a reference drawn by hand. The hover, popup and focus tests need a
// window that is really shown, so they wait for it to be exposed before they go on.
class tst_LinkButtons : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void pickerText_data();
    void pickerText();
    void pickerNamesItsFirstColour();
    void setColorSignalsOncePerChange();
    void setBrushEmitsNothing();
    void pickerDialog_data();
    void pickerDialog();
    void swatchPainting();
    void swatchHoverLight_data();
    void swatchHoverLight();
    void linkText_data();
    void linkText();
    void comboPopupWidthCapped_data();
    void comboPopupWidthCapped();
    void focusFrame_data();
    void focusFrame();
    void gradientTextReadable();
};

namespace
{
// Counts the focus frames painted through it.
class FocusRecorder : public QProxyStyle
{
public:
    using QProxyStyle::QProxyStyle;
    // Forwards each call to the base style after counting, so the widget looks the same with the
    // recorder in place. Only the focus frame primitive is counted.
    void drawPrimitive(PrimitiveElement pe, const QStyleOption *opt, QPainter *p, const QWidget *w) const override
    {
        if (pe == PE_FrameFocusRect) {
            ++frames;
            lastRect = opt->rect;
        }
        QProxyStyle::drawPrimitive(pe, opt, p, w);
    }
    // Mutable because drawPrimitive() is const in QStyle, yet has to record what it saw.
    mutable int frames = 0;
    mutable QRect lastRect;
};
} // namespace

// A hatched or an empty brush still carries one colour, so its hex name is expected. Gradients and
// textures have no single colour to name and get a word in brackets.
void tst_LinkButtons::pickerText_data()
{
    QTest::addColumn<QBrush>("brush");
    QTest::addColumn<QString>("text");
    QLinearGradient linear(0, 0, 1, 1);
    QRadialGradient radial(0, 0, 1);
    QConicalGradient conical(0, 0, 0);
    QPixmap pm(4, 4);
    pm.fill(Qt::blue);
    QTest::newRow("solid red") << QBrush(Qt::red) << "#ff0000";
    QTest::newRow("hatched") << QBrush(QColor(0x12, 0xAB, 0xCD), Qt::DiagCrossPattern) << "#12abcd";
    QTest::newRow("no brush") << QBrush(QColor(1, 2, 3), Qt::NoBrush) << "#010203";
    QTest::newRow("linear") << QBrush(linear) << "[Gradient]";
    QTest::newRow("radial") << QBrush(radial) << "[Gradient]";
    QTest::newRow("conical") << QBrush(conical) << "[Gradient]";
    QTest::newRow("texture") << QBrush(pm) << "[Texture]";
}

void tst_LinkButtons::pickerText()
{
    QFETCH(QBrush, brush);
    QFETCH(QString, text);
    // Dark grey matches none of the rows, so the expected text can only come from the setBrush()
    // call below.
    ColorPickerButton button(Qt::darkGray);
    QSignalSpy changed(&button, &ColorButton::colorChanged);
    button.setBrush(brush);
    QCOMPARE(button.text(), text);
    QCOMPARE(button.brush(), brush);
    QCOMPARE(changed.count(), 0);
}

// No setter is called here, so the name has to be in place when the constructor returns.
void tst_LinkButtons::pickerNamesItsFirstColour()
{
    ColorPickerButton button(QColor(0x6a, 0x2e, 0xc8));
    QCOMPARE(button.text(), QStringLiteral("#6a2ec8"));
}

void tst_LinkButtons::setColorSignalsOncePerChange()
{
    ColorPickerButton button(Qt::red);
    QSignalSpy changed(&button, &ColorButton::colorChanged);
    // The button already has this colour from its constructor, so the call must stay silent.
    button.setColor(Qt::red);
    QCOMPARE(changed.count(), 0);
    button.setColor(Qt::green);
    QCOMPARE(changed.count(), 1);
    // The first index picks the emission, the second its argument: the signal has to carry the new
    // colour.
    QCOMPARE(changed.at(0).at(0).value<QColor>(), QColor(Qt::green));
    // The picker's own setBrush runs through the virtual call and names it.
    QCOMPARE(button.text(), QStringLiteral("#00ff00"));
    // Repeating the current colour must leave the count at 1, also after an earlier real change.
    button.setColor(Qt::green);
    QCOMPARE(changed.count(), 1);
}

void tst_LinkButtons::setBrushEmitsNothing()
{
    ColorButton button(Qt::red);
    QSignalSpy changed(&button, &ColorButton::colorChanged);
    // One call sets both colour and pattern: color() reports the brush's blue, brush() keeps the
    // pattern, and the signal stays reserved for setColor().
    button.setBrush(QBrush(Qt::blue, Qt::Dense4Pattern));
    QCOMPARE(button.color(), QColor(Qt::blue));
    QCOMPARE(button.brush().style(), Qt::Dense4Pattern);
    QCOMPARE(changed.count(), 0);
    QCOMPARE(button.cursor().shape(), Qt::PointingHandCursor);
    QCOMPARE(button.palette().color(QPalette::Inactive, QPalette::Light), QColor(Qt::white));
}

void tst_LinkButtons::pickerDialog_data()
{
    QTest::addColumn<bool>("accept");
    QTest::addColumn<QColor>("chosen");
    // Expected count for both colorChanged and colorSelected. Accepting the colour the button
    // already has counts as no change, so only the last row expects a signal.
    QTest::addColumn<int>("emitted");
    QTest::newRow("cancelled") << false << QColor(Qt::blue) << 0;
    QTest::newRow("same colour") << true << QColor(Qt::red) << 0;
    QTest::newRow("new colour") << true << QColor(Qt::blue) << 1;
}

// Drives the modal dialog from inside: click() returns only once the dialog is closed, so the code
// that closes it has to be queued beforehand.
void tst_LinkButtons::pickerDialog()
{
    QFETCH(bool, accept);
    QFETCH(QColor, chosen);
    QFETCH(int, emitted);
    ColorPickerButton button(Qt::red);
    // A marker text. It survives when nothing changes and is replaced by the colour's name when a
    // new colour is accepted.
    button.setText(QStringLiteral("before"));
    QSignalSpy changed(&button, &ColorButton::colorChanged);
    QSignalSpy selected(&button, &ColorPickerButton::colorSelected);
    bool sawDialog = false;
    // Runs from the event loop that the dialog starts during click(). Everything is captured by
    // reference, which works because click() is called while these locals are still alive.
    QTimer::singleShot(0, this, [&]() {
        // A failure here returns from the lambda only, not from the test. sawDialog then stays
        // false and is checked again after click().
        QTRY_VERIFY(qobject_cast<QColorDialog *>(QApplication::activeModalWidget()));
        auto dialog = qobject_cast<QColorDialog *>(QApplication::activeModalWidget());
        sawDialog = true;
        dialog->setCurrentColor(chosen);
        if (accept)
            dialog->accept();
        else
            dialog->reject();
    });
    button.click();
    QVERIFY(sawDialog);
    QCOMPARE(changed.count(), emitted);
    QCOMPARE(selected.count(), emitted);
    if (emitted) {
        QCOMPARE(selected.at(0).at(0).value<QColor>(), chosen);
        QCOMPARE(button.color(), chosen);
        QCOMPARE(button.text(), chosen.name());
    } else {
        QCOMPARE(button.color(), QColor(Qt::red));
        QCOMPARE(button.text(), QStringLiteral("before"));
    }
}

void tst_LinkButtons::swatchPainting()
{
    ColorButton button(QColor(0x20, 0x40, 0x80));
    button.resize(40, 40);
    button.setText(QStringLiteral("X"));
    QImage image(button.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    button.render(&image);
    // Filled with the colour, outlined in the colour 150 % darker.
    QCOMPARE(image.pixel(5, 20), QColor(0x20, 0x40, 0x80).rgb());
    // darker(150) divides the brightness by 1.5, so the strongest channel falls from 128 to about
    // 85, which sets the outline clearly apart from the fill.
    QCOMPARE(image.pixel(0, 20), QColor(0x20, 0x40, 0x80).darker(150).rgb());
    // Column 39 is the last one of a 40 pixel width. An outline drawn one pixel too wide would be
    // clipped away here.
    QCOMPARE(image.pixel(39, 20), QColor(0x20, 0x40, 0x80).darker(150).rgb());
    // A dark swatch writes its text in white.
    bool white = false;
    // Searches the middle 20 by 20 pixels, where the X stands, and stops at the first hit. The
    // fill has a grey value of (32*11 + 64*16 + 128*5) / 32 = 63, so a value above 200 can only
    // come from the text.
    for (int y = 10; y < 30 && !white; ++y)
        for (int x = 10; x < 30 && !white; ++x)
            white = qGray(image.pixel(x, y)) > 200;
    QVERIFY(white);
}

void tst_LinkButtons::swatchHoverLight_data()
{
    QTest::addColumn<QColor>("color");
    QTest::addColumn<bool>("hovered");
    QTest::addColumn<int>("change"); // of the grey at the pointer: +1 lighter, -1 darker, 0 none

    // The light takes the text's colour: white on a dark swatch, black on a light one.
    QTest::newRow("dark, hovered") << QColor(0x20, 0x40, 0x80) << true << 1;
    QTest::newRow("light, hovered") << QColor(0xf0, 0xe0, 0x80) << true << -1;
    QTest::newRow("dark, not hovered") << QColor(0x20, 0x40, 0x80) << false << 0;
}

// Renders the same button twice, without and with the hover attribute, first comparing the grey at
// the pointer and then the whole image with a hand-drawn one. The button has no text, so the pixel
// at the pointer shows only fill and light.
void tst_LinkButtons::swatchHoverLight()
{
    QFETCH(QColor, color);
    QFETCH(bool, hovered);
    QFETCH(int, change);

    ColorButton button(color);
    button.setGeometry(100, 100, 40, 40);
    button.show();
    QVERIFY(QTest::qWaitForWindowExposed(&button));
    const QPoint pointer(12, 20);
    QCursor::setPos(button.screen(), button.mapToGlobal(pointer));
    // The window system may move the cursor with a delay, so wait until the position read back is
    // the one asked for.
    QTRY_COMPARE(button.mapFromGlobal(QCursor::pos(button.screen())), pointer);

    auto render = [&button] {
        QImage image(button.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        button.render(&image);
        return image;
    };
    // The attribute is set by hand and does not depend on an enter event. The real pointer lies
    // over the button in the unhovered row too, so the attribute alone makes the difference
    // between rows.
    button.setAttribute(Qt::WA_UnderMouse, false);
    const QImage plain = render();
    button.setAttribute(Qt::WA_UnderMouse, hovered);
    const QImage lit = render();

    const int before = qGray(plain.pixel(pointer));
    const int after = qGray(lit.pixel(pointer));
    // Reduces the difference to its sign: grey 63 before and 90 after gives 1, the reverse gives
    // -1, and equal values give 0.
    QCOMPARE(after > before ? 1 : after < before ? -1 : 0, change);
    if (!hovered) {
        QCOMPARE(lit, plain);
        return;
    }
    // The glow in the text's colour under the outline, the lit frame in the
    // outline's colour over it.
    QImage expected(button.size(), QImage::Format_ARGB32_Premultiplied);
    expected.fill(Qt::transparent);
    QPainter p(&expected);
    p.fillRect(button.rect(), color);
    // The contrast colour is set on the painter's pen, so this has to come before the glow. The
    // pen is then replaced by the outline's before the frame is drawn.
    p.setPen(zvl_isColorLight(color) ? Qt::black : Qt::white);
    zvl_paintLight(&button, &p, button.rect());
    QPen outline(color.darker(150));
    outline.setWidth(zvl_DPIScaled(1, &button));
    p.setPen(outline);
    zvl_drawRect(&p, button.rect());
    zvl_paintLightFrame(&button, &p, button.rect());
    // Painting has to be finished before the image is compared.
    p.end();
    QCOMPARE(lit, expected);
}

void tst_LinkButtons::linkText_data()
{
    QTest::addColumn<bool>("combo");
    // Means web style for the button and quotes for the combo box. In both cases it also decides
    // between the hand and the arrow cursor.
    QTest::addColumn<bool>("flag");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("underline");
    const QString label = QStringLiteral("Filter the rows of every sheet by the values they hold");
    QTest::newRow("button") << false << false << "[" + label + "]" << true << false;
    QTest::newRow("button, web style") << false << true << label << false << true;
    QTest::newRow("combo, quotes") << true << true << "'Value'" << false << true;
    QTest::newRow("combo, plain") << true << false << "Value" << false << false;
}

// Checks the text, then the painting at two sizes. At the size hint only the amount and position
// of the ink are compared, while at a larger fixed size the image must match pixel for pixel.
void tst_LinkButtons::linkText()
{
    QFETCH(bool, combo);
    QFETCH(bool, flag);
    QFETCH(QString, shown);
    QFETCH(bool, bold);
    QFETCH(bool, underline);

    TextLinkButton button;
    button.setText(QStringLiteral("Filter the rows of every sheet by the values they hold"));
    button.setWebStyle(flag);
    TextLinkComboBox box;
    // The first item added to an empty combo box becomes the current one, which is why the rows
    // expect "Value".
    box.addItems({ QStringLiteral("Value"), QStringLiteral("Other") });
    box.setUseQuotes(flag);
    // Both widgets are built in every row, and the checks below work on the one the row asks for.
    QWidget *widget = combo ? static_cast<QWidget *>(&box) : &button;
    const QString text = combo ? box.paintText() : button.paintText();
    QCOMPARE(text, shown);
    QCOMPARE(widget->cursor().shape(), flag ? Qt::PointingHandCursor : Qt::ArrowCursor);

    const QColor linkColor(0x00, 0x60, 0xC0);
    if (combo)
        box.setTextColor(linkColor);
    else
        button.setTextColor(linkColor);
    QFont font = widget->font();
    font.setUnderline(underline);
    if (bold)
        font.setWeight(QFont::Bold);
    // The text as the expected font draws it with room to spare: all of
    // its ink must fit the size the widget asks for.
    auto drawn = [&](const QSize &size) {
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter p(&image);
        p.setFont(font);
        p.setPen(linkColor);
        p.drawText(QRect(QPoint(), size), Qt::AlignCenter, shown);
        return image;
    };
    // Counts the pixels that are not pure white and reports the outermost columns that hold one. A
    // blank image leaves left at the image width and right at -1.
    auto ink = [](const QImage &image, int *left, int *right) {
        int count = 0;
        *left = image.width();
        *right = -1;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (image.pixel(x, y) != qRgb(255, 255, 255)) {
                    ++count;
                    *left = qMin(*left, x);
                    *right = qMax(*right, x);
                }
            }
        }
        return count;
    };
    const QSize hint = widget->sizeHint();
    // The text is centred, so the extra 200 pixels give 100 on each side and a hint that is a
    // little too small cannot clip the reference.
    const QImage roomy = drawn(QSize(hint.width() + 200, hint.height()));
    int left = 0;
    int right = 0;
    const int roomyInk = ink(roomy, &left, &right);
    // Has to come before the width check: on a blank image 300 wide, the span would be -1 - 300 +
    // 1 = -300 and pass.
    QVERIFY(roomyInk > 0);
    QVERIFY2(right - left + 1 <= hint.width(),
             qPrintable(QStringLiteral("ink %1 px, hint %2 px").arg(right - left + 1).arg(hint.width())));

    // Shown at its size hint, the widget paints the whole text and nothing else.
    widget->resize(hint);
    QImage actual(widget->size(), QImage::Format_ARGB32_Premultiplied);
    actual.fill(Qt::white);
    widget->render(&actual, QPoint(), QRegion(), QWidget::RenderFlags());
    const int actualInk = ink(actual, &left, &right);
    // Allows a difference of 2 percent, since centring at another width can shift the
    // antialiasing: 1000 ink pixels tolerate 20. Below 50 ink pixels the integer division gives 0
    // and the counts must be equal.
    QVERIFY2(qAbs(actualInk - roomyInk) <= roomyInk / 50,
             qPrintable(QStringLiteral("%1 ink pixels painted, %2 expected").arg(actualInk).arg(roomyInk)));
    // Text cut off at the side would leave ink in the first or last column, so both must be blank.
    QVERIFY(left > 0 && right < actual.width() - 1);

    // At a fixed size the painting is the text centred in the expected font.
    widget->resize(hint.width() + 40, 30);
    actual = QImage(widget->size(), QImage::Format_ARGB32_Premultiplied);
    actual.fill(Qt::white);
    widget->render(&actual, QPoint(), QRegion(), QWidget::RenderFlags());
    QCOMPARE(actual, drawn(widget->size()));
}

void tst_LinkButtons::comboPopupWidthCapped_data()
{
    QTest::addColumn<QString>("item");
    QTest::newRow("short") << "ab";
    // 200 wide letters make a hint far beyond the cap, so this row takes the other branch of the
    // qMin() below.
    QTest::newRow("long") << QString(200, QLatin1Char('m'));
}

void tst_LinkButtons::comboPopupWidthCapped()
{
    QFETCH(QString, item);
    QWidget window;
    window.resize(400, 300);
    TextLinkComboBox box(&window);
    box.addItem(item);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    box.showPopup();
    // The popup is the container that holds the list view, not the view itself, so the width is
    // read from the view's parent.
    QWidget *container = box.view()->parentWidget();
    QVERIFY(container);
    // The qualified call bypasses virtual dispatch and gives the plain QComboBox hint. A hint of
    // 90 is expected back as 90, one of 2000 as the cap.
    const int hint = static_cast<QComboBox &>(box).QComboBox::sizeHint().width();
    QCOMPARE(container->minimumWidth(), qMin(hint, ZvlPrivate::zvl_textLinkPopupMaxWidth));
    QVERIFY(container->minimumWidth() <= 250);
    box.hidePopup();
}

void tst_LinkButtons::focusFrame_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("colour button") << "ColorButton";
    QTest::newRow("colour picker") << "ColorPickerButton";
    QTest::newRow("text link") << "TextLinkButton";
    QTest::newRow("toggle switch") << "ToggleSwitch";
}

// Paints the button once without and once with focus and counts the focus frames its style was
// asked to draw.
void tst_LinkButtons::focusFrame()
{
    QFETCH(QString, kind);
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    // Added to the window ahead of the tested button, so it comes first in the tab order and one
    // Tab press leads from it to that button.
    auto *before = new QPushButton(QStringLiteral("Before"));
    layout->addWidget(before);
    QAbstractButton *button = nullptr;
    if (kind == QLatin1String("ColorButton"))
        button = new ColorButton(Qt::darkBlue);
    else if (kind == QLatin1String("ColorPickerButton"))
        button = new ColorPickerButton(Qt::darkBlue);
    else if (kind == QLatin1String("TextLinkButton"))
        button = new TextLinkButton;
    else
        button = new ToggleSwitch;
    button->setText(QStringLiteral("Focus me"));
    layout->addWidget(button);
    // A switch needs the common style under the recorder.
    FocusRecorder recorder(new CommonStyle(QStringLiteral("Fusion")));
    button->setStyle(&recorder);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    before->setFocus();

    // grab() paints the widget at once. With the focus still on the other button, no frame may be
    // counted.
    button->grab();
    QCOMPARE(recorder.frames, 0);
    // Reached by the Tab key, the button shows it has the focus.
    QTest::keyClick(before, Qt::Key_Tab);
    QVERIFY(button->hasFocus());
    button->grab();
    QVERIFY(recorder.frames > 0);
    // A frame reaching outside the widget would be clipped and only partly visible.
    QVERIFY(button->rect().contains(recorder.lastRect));
    // The recorder is destroyed before the window that owns the button, so the button has to let
    // go of it first.
    button->setStyle(nullptr);
}

// The background's grey values leave a gap for the text: the yellows lie at about 215 to 240, dark
// blue and black at 20 and 0. A pixel below 60 on the light one or above 200 on the dark one
// therefore belongs to the text.
void tst_LinkButtons::gradientTextReadable()
{
    // A light gradient takes dark text, a dark one light text.
    QLinearGradient light(0, 0, 1, 0);
    light.setColorAt(0, Qt::yellow);
    light.setColorAt(1, QColor(255, 255, 160));
    QLinearGradient dark(0, 0, 1, 0);
    dark.setColorAt(0, Qt::darkBlue);
    dark.setColorAt(1, Qt::black);
    for (const QLinearGradient &gradient : { light, dark }) {
        ColorPickerButton button(Qt::white);
        QBrush brush(gradient);
        button.setBrush(brush);
        button.resize(120, 30);
        QImage image(button.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        button.render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
        // Counted inside the frame: text pixels far from the background.
        int darkPixels = 0;
        int lightPixels = 0;
        // Skips 4 rows at the top and bottom and 6 columns at each side, so the outline's pixels
        // are not taken for text.
        for (int y = 4; y < 26; ++y) {
            for (int x = 6; x < 114; ++x) {
                const int gray = qGray(image.pixel(x, y));
                darkPixels += gray < 60 ? 1 : 0;
                lightPixels += gray > 200 ? 1 : 0;
            }
        }
        // The first stop tells the two gradients apart, as only the light one starts with yellow.
        const bool lightOne = gradient.stops().first().second == QColor(Qt::yellow);
        if (lightOne)
            QVERIFY2(darkPixels > 10, qPrintable(QString::number(darkPixels)));
        else
            QVERIFY2(lightPixels > 10, qPrintable(QString::number(lightPixels)));
    }
}

QTEST_MAIN(tst_LinkButtons)
#include "tst_linkbuttons.moc"
