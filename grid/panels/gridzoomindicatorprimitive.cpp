// SPDX-License-Identifier: MIT
#include "gridzoomindicatorprimitive.h"

#include <effects.h>
#include <gridglobal.h>
#include <gridrowareageometry_p.h>
#include <gridviewbase.h>
#include <graphiccontrol.h>
#include <scrollablegraphicprimitive.h>

#include <QtGui/qfontmetrics.h>
#include <QtGui/qpainter.h>
#include <QtGui/qtextoption.h>

#include <cmath>

// Shows the zoom percentage as an overlay that stays in place while its parent scrolls and is
// hidden between uses. start() sizes, reveals and raises it and sets a flag; the paint that
// follows finds or creates the effect in the control's effects and starts it. The effect's buffer
// holds the drawn text, and a later paint that finds the effect inactive hides the overlay again.
GridZoomIndicatorPrimitive::GridZoomIndicatorPrimitive(GraphicPrimitive *parent, GridViewBase *view)
    : GraphicPrimitive(parent), m_view(view)
{
    ScrollableGraphicPrimitive::setFixedGPX(this, true);
    ScrollableGraphicPrimitive::setFixedGPY(this, true);
    setTransparent(true);
    setVisibility(false);
}

GridZoomIndicatorPrimitive::~GridZoomIndicatorPrimitive() = default;

QFont GridZoomIndicatorPrimitive::font() const
{
    QFont f = control() ? control()->font() : QFont();
    f.setWeight(QFont::Bold);
    const GraphicPrimitive *parent = parentGP();
    f.setPixelSize(zvl_zoomIndicatorPixelSize(parent ? parent->rect().size() : QSize()));
    return f;
}

// A zoom factor of 1.25 gives "125%". Rounding keeps a factor such as 1.1 at 110 despite its
// inexact product, and a lost view reads as 100%.
QString GridZoomIndicatorPrimitive::text() const
{
    const double zoom = m_view ? m_view->layoutOptions().zoomFactor() : 1.0;
    return QStringLiteral("%1%").arg(std::lround(zoom * 100));
}

void GridZoomIndicatorPrimitive::start()
{
    const GraphicPrimitive *parent = parentGP();
    if (!parent)
        return;
    // Measured with fixed digits, so the box depends on the font and not on the zoom being shown.
    const QRect box = QFontMetrics(font()).boundingRect(QStringLiteral("000%"));
    setRect(zvl_zoomIndicatorRect(parent->rect().size(), box.size()));
    setOpacity(1.0);
    m_started = true;
    setVisibility(true);
    raise();
    update();
}

void GridZoomIndicatorPrimitive::paintEvent(QPainter &painter)
{
    Effects *effects = control() ? control()->effects() : nullptr;
    // Without effects nothing is drawn and the start flag stays set for a later paint.
    if (!effects)
        return;
    SmoothEffect *effect = effects->findEffect(this);
    if (m_started) {
        if (!effect) {
            effect = new SmoothEffect(this);
            effects->run(effect);
        }
        effect->startEffect(ZvlGridFastScrollEffectDuration);
    } else if (!effect || !effect->isActive()) {
        // The fade is over.
        setVisibility(false);
        return;
    }
    if (effect->paintBufferSize() != rect().size()) {
        effect->setPaintBufferSize(width(), height());
        QImage *buffer = effect->paintBuffer();
        // This painter ends with the block, before paintTo() reads the image it draws on.
        QPainter p(buffer);
        p.setFont(font());
        p.setPen(Qt::darkGray);
        p.drawText(QRectF(0, 0, width(), height()), text(), QTextOption());
        m_started = false;
    }
    effect->paintTo(&painter);
}
