// SPDX-License-Identifier: MIT
#include "gridshadebuttonprimitive.h"

#include <graphiccontrol.h>
#include <gridbase.h>
#include <gridcellpaint.h>
#include <gridcontrast_p.h>
#include <gridcolumn.h>
#include <gridglobal.h>
#include <gridthememanager.h>

#include <ZarvelBase/commonstyle.h>
#include <ZarvelBase/fluenticons.h>
#include <paintinghelpers_p.h>
#include <ZarvelBase/zarveldpi.h>

#include <QtGui/qevent.h>
#include <QtGui/qpainter.h>
#include <QtGui/qpixmap.h>
#include <QtWidgets/qstyle.h>
#include <QtWidgets/qtooltip.h>
#include <QtWidgets/qwidget.h>

// Draws and drives a small shaded button inside a primitive tree, with two variants: one with
// other glass and text colours, one reduced to a cross. The pointer handlers store no hover or
// pressed state; they request a repaint, and painting asks the scene for that state when it runs.
// paintEvent takes its palette from getButtonPalette, lets faceColor pick one colour from it and
// passes that to paintTexture, so a subclass can replace the palette or the glass alone. A release
// that checkClickEvent confirms goes through doClick to clicked().
class GridShadeButtonPrimitivePrivate
{
    Q_DECLARE_PUBLIC(GridShadeButtonPrimitive)
public:
    explicit GridShadeButtonPrimitivePrivate(GridShadeButtonPrimitive *q)
        : q_ptr(q)
    { }

    // Back pointer for Q_DECLARE_PUBLIC; not owned, since the public object owns this one through
    // its unique_ptr.
    GridShadeButtonPrimitive *q_ptr;
    QString text;
    QIcon icon;
    QString toolTip;
    // Drops the face only at rest; hover and pressed faces are still painted.
    bool autoRaise = false;
    bool subButton = false;
};

namespace
{
// The glass image tinted with the face colour and drawn as nine parts.
void paintGlass(QPainter &painter, const QString &image, const QColor &color, const QRect &rect, int left, int top,
                int right, int bottom)
{
    // When the helper returns false the rect is filled flat, so the face keeps its state colour
    // even without the glass.
    if (!zvl_draw_tinted_texture(&painter, rect, QPixmap(image), color, left, top, right, bottom))
        painter.fillRect(rect, color);
}
} // namespace

GridShadeButtonPrimitive::GridShadeButtonPrimitive(GraphicPrimitive *parent)
    : QObject(nullptr)
    , GraphicPrimitive(parent)
    , zvl_d_GridShadeButtonPrimitive(std::make_unique<GridShadeButtonPrimitivePrivate>(this))
{
}

// Defaulted here because the header only forward declares the private class, and unique_ptr needs
// the complete type to delete it.
GridShadeButtonPrimitive::~GridShadeButtonPrimitive() = default;

QString GridShadeButtonPrimitive::text() const
{
    Q_D(const GridShadeButtonPrimitive);
    return d->text;
}

void GridShadeButtonPrimitive::setText(const QString &text)
{
    Q_D(GridShadeButtonPrimitive);
    d->text = text;
}

QIcon GridShadeButtonPrimitive::icon() const
{
    Q_D(const GridShadeButtonPrimitive);
    return d->icon;
}

void GridShadeButtonPrimitive::setIcon(const QIcon &icon)
{
    Q_D(GridShadeButtonPrimitive);
    d->icon = icon;
}

QString GridShadeButtonPrimitive::toolTip() const
{
    Q_D(const GridShadeButtonPrimitive);
    return d->toolTip;
}

void GridShadeButtonPrimitive::setToolTip(const QString &toolTip)
{
    Q_D(GridShadeButtonPrimitive);
    d->toolTip = toolTip;
}

bool GridShadeButtonPrimitive::autoRise() const
{
    Q_D(const GridShadeButtonPrimitive);
    return d->autoRaise;
}

void GridShadeButtonPrimitive::setAutoRaise(bool autoRaise)
{
    Q_D(GridShadeButtonPrimitive);
    d->autoRaise = autoRaise;
}

void GridShadeButtonPrimitive::setSubButton(bool subButton)
{
    Q_D(GridShadeButtonPrimitive);
    d->subButton = subButton;
}

bool GridShadeButtonPrimitive::isSubButton() const
{
    Q_D(const GridShadeButtonPrimitive);
    return d->subButton;
}

// Null when the primitive has no control, so sizeHint, paintEvent and getButtonPalette test for
// it.
QWidget *GridShadeButtonPrimitive::controlWidget() const
{
    return control();
}

// Measures the text with the helper used for column captions, in the font of the control. Without
// a control the result is an invalid QSize.
QSize GridShadeButtonPrimitive::sizeHint()
{
    Q_D(GridShadeButtonPrimitive);
    const QWidget *widget = controlWidget();
    if (!widget)
        return QSize();
    // paintEvent picks its widget for the header margin in the same way; keep the two alike so
    // that the hint and the painted margin follow one style.
    const QWidget *measure = widget->parentWidget() ? widget->parentWidget() : widget;
    QSize hint = zvl_get_column_sizeHint(measure, nullptr, widget->font(), 1.0, d->text, nullptr);
    // The icon takes a square of the hint's height plus a gap of 6: a text hint of 60 by 20
    // becomes 86 by 20.
    if (!d->icon.isNull())
        hint.rwidth() += hint.height() + 6;
    return hint;
}

void GridShadeButtonPrimitive::mouseMoveEvent(const QPoint &pos, QMouseEvent *event)
{
    Q_D(GridShadeButtonPrimitive);
    // The face depends on hover, which is read only while painting, so a move must trigger a
    // repaint.
    update();
    if (d->subButton && parentGP())
        parentGP()->mouseMoveEvent(pos, event);
}

void GridShadeButtonPrimitive::mouseOverEvent(const QPoint &pos)
{
    Q_D(GridShadeButtonPrimitive);
    update();
    if (d->subButton && parentGP())
        parentGP()->mouseOverEvent(pos);
}

void GridShadeButtonPrimitive::mouseOutEvent()
{
    Q_D(GridShadeButtonPrimitive);
    update();
    if (d->subButton && parentGP())
        parentGP()->mouseOutEvent();
}

// Unlike moves, a press is not passed on to the parent, even for a sub button.
void GridShadeButtonPrimitive::mousePressEvent(const QPoint &pos, QMouseEvent *event)
{
    Q_UNUSED(pos);
    Q_UNUSED(event);
    update();
}

void GridShadeButtonPrimitive::mouseReleaseEvent(const QPoint &pos, QMouseEvent *event)
{
    Q_UNUSED(pos);
    // The repaint is requested before the click, because a receiver of clicked() may delete the
    // button and update() would then run on a dead object.
    update();
    if (checkClickEvent(event, true, Qt::LeftButton))
        doClick(event);
}

// Only repaints: a click is confirmed in the release handler alone.
void GridShadeButtonPrimitive::mouseDoubleClickEvent(const QPoint &pos, QMouseEvent *event)
{
    Q_UNUSED(pos);
    Q_UNUSED(event);
    update();
}

void GridShadeButtonPrimitive::doClick(QMouseEvent *event)
{
    Q_UNUSED(event);
    Q_EMIT clicked();
}

// The tests run from the most specific state down: pressed under the pointer gives Dark, hover
// gives Light, then comes the resting face. A button held down while the pointer is elsewhere
// therefore looks as it does at rest.
QColor GridShadeButtonPrimitive::faceColor(const QPalette &palette) const
{
    Q_D(const GridShadeButtonPrimitive);
    const bool over = isMouseOverRecursive();
    if (isPressedGP() && over)
        return palette.color(QPalette::Current, QPalette::Dark);
    if (over)
        return palette.color(QPalette::Current, QPalette::Light);
    // Qt::transparent is a valid colour with alpha 0. Test the alpha, as paintEvent and the push
    // button's palette do, and not isValid().
    if (d->autoRaise)
        return QColor(Qt::transparent);
    return palette.color(QPalette::Current, QPalette::Mid);
}

void GridShadeButtonPrimitive::paintEvent(QPainter &painter)
{
    Q_D(GridShadeButtonPrimitive);
    QWidget *widget = controlWidget();
    if (!widget)
        return;
    painter.save();
    const QPalette palette = getButtonPalette();
    const QColor color = faceColor(palette);
    // Painting uses local coordinates: the size of the primitive's rect with its origin at 0, 0.
    QRect rect(QPoint(0, 0), this->rect().size());
    if (color.alpha() != 0)
        paintTexture(painter, color, rect);

    const QWidget *measure = widget->parentWidget() ? widget->parentWidget() : widget;
    const int margin = zvl_getPixelMetric(QStyle::PM_HeaderMargin, measure);
    // The margin narrows the content only, and only at the sides; the glass above was painted over
    // the full rect.
    rect.adjust(margin, 0, -margin, 0);

    painter.setFont(widget->font());
    painter.setPen(palette.color(QPalette::Current, QPalette::Text));
    painter.setOpacity(1.0);
    // The shift comes after the glass, so icon and text move by one pixel while the face stays
    // put. restore() takes it back.
    if (isPressedGP() && isMouseOver())
        painter.translate(1, 1);
    // An icon without text sits in the middle; with text it moves to the left edge and the text is
    // centred.
    const Qt::Alignment iconAlignment =
        d->text.isEmpty() ? Qt::Alignment(Qt::AlignCenter) : Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter);
    const int side = height();
    zvl_paint_icon_and_text(painter, Qt::LeftToRight, palette, rect, d->icon, QSize(side, side),
                            widget->isEnabled(), iconAlignment, d->text, Qt::AlignCenter, Qt::ElideRight, 5,
                            nullptr, QString(), Qt::CaseInsensitive);
    painter.restore();
}

// The four numbers are the left, top, right and bottom borders of the nine-part image, so they
// belong to this image and must change with it.
void GridShadeButtonPrimitive::paintTexture(QPainter &painter, const QColor &color, const QRect &rect)
{
    paintGlass(painter, QStringLiteral(":res/grid_glass_bg.png"), color, rect, 6, 6, 5, 5);
}

// Starts from the control's palette, or a default one without a control, and overwrites only the
// shade roles. They are set for all colour groups, so a disabled or inactive control gets the same
// shades.
QPalette GridShadeButtonPrimitive::getButtonPalette() const
{
    const QWidget *widget = controlWidget();
    QPalette palette = widget ? widget->palette() : QPalette();
    const QPalette &shade = GridBase::themeManager()->shadePalette();
    for (QPalette::ColorRole role : { QPalette::Mid, QPalette::Light, QPalette::Dark })
        palette.setBrush(QPalette::All, role, QBrush(shade.color(QPalette::Current, role)));
    // Button takes the theme's Dark shade, not the theme's own Button colour.
    palette.setBrush(QPalette::All, QPalette::Button, QBrush(shade.color(QPalette::Current, QPalette::Dark)));
    return palette;
}

void GridShadeButtonPrimitive::toolTipEvent(const QPoint &pos, QHelpEvent *event)
{
    Q_D(GridShadeButtonPrimitive);
    Q_UNUSED(pos);
    const QString tip = d->toolTip;
    if (tip.isEmpty() || !event) {
        // Whatever another element showed goes.
        QToolTip::showText(event ? event->globalPos() : QPoint(), QString());
        return;
    }
    QToolTip::showText(event->globalPos(), tip, controlWidget(), QRect());
    // Accepted only when a tip was shown; the branch above leaves the event as it came.
    event->accept();
}

// --- push button -----------------------------------------------------------

GridPushButtonPrimitive::GridPushButtonPrimitive(GraphicPrimitive *parent)
    : GridShadeButtonPrimitive(parent)
{
}

GridPushButtonPrimitive::~GridPushButtonPrimitive() = default;

void GridPushButtonPrimitive::paintTexture(QPainter &painter, const QColor &color, const QRect &rect)
{
    paintGlass(painter, QStringLiteral(":res/glass_background.png"), color, rect, 2, 2, 2, 2);
}

QPalette GridPushButtonPrimitive::getButtonPalette() const
{
    QPalette palette = GridShadeButtonPrimitive::getButtonPalette();
    // A fixed white vanished on the light default shade; the text takes the
    // control's text colour, or its base colour where the face is dark (a
    // pressed face, a dark shade), whichever stands further from the face.
    const QColor face = faceColor(palette);
    // faceColor reads only Mid, Light and Dark, so replacing Text below cannot change the face
    // that the choice was based on.
    const QColor text = palette.color(QPalette::Current, QPalette::Text);
    const QColor base = palette.color(QPalette::Current, QPalette::Base);
    // A transparent face has no colour to compare with, so Text stays; it also stays on a tie.
    // With black text, a white base and a nearly black face, the base wins.
    const bool onDark = face.alpha() != 0 && zvl_contrast_ratio(base, face) > zvl_contrast_ratio(text, face);
    palette.setBrush(QPalette::All, QPalette::Text, QBrush(onDark ? base : text));
    return palette;
}

// --- close button ----------------------------------------------------------

GridCloseButtonPrimitive::GridCloseButtonPrimitive(GraphicPrimitive *parent)
    : GridShadeButtonPrimitive(parent)
{
    // Only the tip is set here; the inherited toolTipEvent shows it.
    setToolTip(GridBase::tr_compatible(ZvlGridCloseString));
}

GridCloseButtonPrimitive::~GridCloseButtonPrimitive() = default;

// A fixed size scaled for the control's DPI; text and icon do not count.
QSize GridCloseButtonPrimitive::sizeHint()
{
    return zvl_DPIScaled(ZvlGridCloseButtonSize, controlWidget());
}

void GridCloseButtonPrimitive::paintEvent(QPainter &painter)
{
    paint(painter, boundedRect(), isPressedGP(), isMouseOver(), controlWidget());
}

// Needs no button state of its own: everything comes in as arguments, and the painter is handed
// back as it was. Pressed with the pointer elsewhere keeps full opacity but is not shifted.
void GridCloseButtonPrimitive::paint(QPainter &painter, const QRect &rect, bool pressed, bool hover, QWidget *widget)
{
    painter.save();
    if (pressed && hover) {
        const int shift = zvl_DPIScaled(1, widget);
        painter.translate(shift, shift);
    }
    if (pressed || hover) {
        painter.setPen(ZvlGridREDColor);
        painter.setOpacity(1.0);
    } else {
        painter.setOpacity(0.5);
    }
    const QIcon glyph = FluentIcons::icon(FluentIcons::DismissSquare_20Bold, QColor());
    const int side = rect.height();
    // The glyph is a centred square of the rect's height: in a rect of 40 by 16 it is 16 by 16,
    // starting 12 pixels in.
    const QRect square = QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, QSize(side, side), rect);
    glyph.paint(&painter, square, Qt::AlignCenter, QIcon::Normal, QIcon::Off);
    painter.restore();
}
