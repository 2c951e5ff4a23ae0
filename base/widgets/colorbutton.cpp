// SPDX-License-Identifier: MIT
#include "colorbutton_p.h"

#include <clicklight.h>
#include <clicklightanimation_p.h>
#include <paintinghelpers_p.h>
#include <zarveldpi.h>

#include <QtGui/qevent.h>
#include <QtGui/qpainter.h>
#include <QtWidgets/qcolordialog.h>
#include <QtWidgets/qstyle.h>
#include <QtWidgets/qstyleoption.h>

// Paints a button filled with a brush and keeps the picker's label in step with that brush. Every
// change of colour goes through the virtual setBrush, which lets the picker rename itself before
// the base stores the brush and asks for a repaint. Painting picks black or white text by how
// light the brush is. The label is the colour as "#rrggbb" for plain and hatched styles, so red
// gives "#ff0000", and a bracketed word for gradients and textures.
QString ZvlPrivate::zvl_colorPickerText(const QBrush &brush)
{
    const Qt::BrushStyle style = brush.style();
    if (style >= Qt::NoBrush && style <= Qt::DiagCrossPattern)
        return brush.color().name();
    if (style >= Qt::LinearGradientPattern && style <= Qt::ConicalGradientPattern)
        return QCoreApplication::translate("ColorPickerButton", "[Gradient]");
    if (style == Qt::TexturePattern)
        return QCoreApplication::translate("ColorPickerButton", "[Texture]");
    return QString();
}

namespace
{
// Whether dark text reads on the brush: a gradient or a texture by the
// mean of what it paints, not by the colour a brush of it carries.
bool brushIsLight(const QBrush &brush)
{
    // Each stop counts the same wherever it lies: black at 0.0 and white at 0.9 average to 0.5 in
    // each channel. Alpha is not taken into the mean.
    const Qt::BrushStyle style = brush.style();
    if (style >= Qt::LinearGradientPattern && style <= Qt::ConicalGradientPattern && brush.gradient() != nullptr) {
        const QGradientStops stops = brush.gradient()->stops();
        if (!stops.isEmpty()) {
            double red = 0;
            double green = 0;
            double blue = 0;
            for (const QGradientStop &stop : stops) {
                red += stop.second.redF();
                green += stop.second.greenF();
                blue += stop.second.blueF();
            }
            const double n = double(stops.size());
            return zvl_isColorLight(QColor::fromRgbF(float(red / n), float(green / n), float(blue / n)));
        }
    }
    if (style == Qt::TexturePattern) {
        // A texture can be held as an image or as a pixmap, so the pixmap is converted only when
        // there is no image.
        const QImage image = brush.textureImage().isNull() ? brush.texture().toImage() : brush.textureImage();
        // Smooth scaling down to a single pixel does the averaging.
        if (!image.isNull())
            return zvl_isColorLight(QColor(image.scaled(1, 1, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).pixel(0, 0)));
    }
    return zvl_isColorLight(brush.color());
}
} // namespace

ColorButton::ColorButton(const QColor &color, QWidget *parent)
    : QAbstractButton(parent)
    , zvl_d_ColorButton(new ColorButtonPrivate)
{
    Q_D(ColorButton);
    // The brush is written directly, as a virtual call from here would not reach a subclass; no
    // signal is sent for the first colour.
    d->brush = QBrush(color);
    setCursor(Qt::PointingHandCursor);
    // Without tracking, move events come only while a button is held, and the repaint in
    // mouseMoveEvent would not follow a hovering pointer.
    setAttribute(Qt::WA_MouseTracking);
    QPalette pal = palette();
    pal.setColor(QPalette::Light, Qt::white);
    setPalette(pal);
}

ColorButton::~ColorButton()
{
}

QColor ColorButton::color() const
{
    Q_D(const ColorButton);
    return d->brush.color();
}
const QBrush &ColorButton::brush() const
{
    Q_D(const ColorButton);
    return d->brush;
}

void ColorButton::setColor(const QColor &color)
{
    Q_D(ColorButton);
    // Whole brushes are compared, not colours, so a hatched brush gives way to a solid one of the
    // same colour.
    const QBrush solid(color);
    if (solid == d->brush)
        return;
    setBrush(solid);
    // Sent after the brush is stored, so that a slot calling color() reads the new value. Setting
    // the same solid colour again sends nothing, which ends loops between linked widgets.
    Q_EMIT colorChanged(color);
    update();
}

void ColorButton::setBrush(const QBrush &brush)
{
    Q_D(ColorButton);
    if (brush == d->brush)
        return;
    d->brush = brush;
    update();
}

void ColorButton::setToolTip(const QString &text)
{
    QWidget::setToolTip(text);
}

QSize ColorButton::sizeHint() const
{
    return zvl_DPIScaled(QSize(40, 40), this);
}

void ColorButton::mousePressEvent(QMouseEvent *event)
{
    QAbstractButton::mousePressEvent(event);
    if (event->button() == Qt::LeftButton)
        zvl_clickLight(this);
}

void ColorButton::mouseMoveEvent(QMouseEvent *event)
{
    QAbstractButton::mouseMoveEvent(event);
    update();
}

void ColorButton::enterEvent(QEnterEvent *event)
{
    QAbstractButton::enterEvent(event);
    update();
}

void ColorButton::leaveEvent(QEvent *event)
{
    QAbstractButton::leaveEvent(event);
    update();
}

void ColorButton::paintEvent(QPaintEvent *event)
{
    Q_D(ColorButton);
    Q_UNUSED(event);
    QPainter p(this);
    const QRect r = rect();
    p.fillRect(r, d->brush);
    p.setPen(brushIsLight(d->brush) ? Qt::black : Qt::white);
    p.drawText(r, Qt::AlignCenter, text());
    // The light takes the colour of the pen in hand: the text's, then the outline's.
    const bool hovered = testAttribute(Qt::WA_UnderMouse);
    if (hovered)
        zvl_paintLight(this, &p, r);
    // A factor of 150 divides the brightness by 1.5, so an HSV value of 150 becomes 100 and the
    // outline stands out from the fill.
    QPen pen(color().darker(150));
    pen.setWidth(zvl_DPIScaled(1, this));
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    zvl_drawRect(&p, r);
    if (hovered)
        zvl_paintLightFrame(this, &p, r);
    // The focus frame is drawn last and two pixels inside the outline: a 40 by 40 button gets a 36
    // by 36 frame.
    zvl_drawFocusFrame(&p, this, r.adjusted(2, 2, -2, -2));
}

ColorPickerButton::ColorPickerButton(const QColor &color, QWidget *parent)
    : ColorButton(color, parent)
{
    setMinimumWidth(50);
    // The base constructor set the first brush without the virtual setter.
    setText(ZvlPrivate::zvl_colorPickerText(brush()));
    connect(this, &QAbstractButton::clicked, this, &ColorPickerButton::selectColor);
}

QSize ColorPickerButton::sizeHint() const
{
    QStyleOptionButton option;
    option.initFrom(this);
    // An empty label is measured as four letters, so that the button keeps a usable width.
    option.text = text().isEmpty() ? QStringLiteral("XXXX") : text();
    const QSize contents = fontMetrics().size(Qt::TextShowMnemonic, option.text);
    return style()->sizeFromContents(QStyle::CT_ComboBox, &option, contents, this);
}

void ColorPickerButton::selectColor()
{
    const QColor chosen = QColorDialog::getColor(color(), this, QString(), QColorDialog::ColorDialogOptions());
    // A cancelled dialog returns an invalid colour, and picking the current colour changes
    // nothing. Otherwise colorChanged comes first, from setColor, and then colorSelected, which
    // marks a choice made in the dialog.
    if (chosen.isValid() && chosen != color()) {
        setColor(chosen);
        Q_EMIT colorSelected(chosen);
    }
}

void ColorPickerButton::setBrush(const QBrush &brush)
{
    if (brush == this->brush())
        return;
    // The label is set before the base stores the brush. The test above comes first so that an
    // equal brush leaves a text set by the caller alone.
    const QString text = ZvlPrivate::zvl_colorPickerText(brush);
    if (!text.isNull())
        setText(text);
    ColorButton::setBrush(brush);
}

void ColorPickerButton::paintEvent(QPaintEvent *event)
{
    ColorButton::paintEvent(event);
}
