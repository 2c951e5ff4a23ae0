// SPDX-License-Identifier: MIT
#include "customshadoweffect.h"

#include <zarvelimageblur_p.h>

#include <QtGui/qimage.h>
#include <QtGui/qpainter.h>
#include <QtWidgets/qgraphicsitem.h>
#include <QtWidgets/qgraphicsscene.h>

// Draws a soft coloured shadow beneath whatever the effect is attached to, and offers a helper
// that runs a pixmap through a graphics effect off screen. The setters feed boundingRectFor(),
// whose padding sizes the pixmap that draw() gets from Qt; draw() enlarges that pixmap, blurs it,
// tints it and puts the source on top. A change of distance or blur must therefore renew the
// bounding rect, while a colour change only needs a repaint.
CustomShadowEffect::CustomShadowEffect(QObject *parent)
    : QGraphicsEffect(parent)
{ }

void CustomShadowEffect::setDistance(double distance)
{
    m_distance = distance;
    updateBoundingRect();
}

void CustomShadowEffect::setBlurRadius(double radius)
{
    m_blurRadius = radius;
    updateBoundingRect();
}

void CustomShadowEffect::setColor(const QColor &color)
{
    m_color = color;
    update();
}

QRectF CustomShadowEffect::boundingRectFor(const QRectF &rect) const
{
    const double d = m_distance + m_blurRadius;
    // With the default distance 4 and blur radius 10, d is 14, so a 100 by 50 source gets a 128 by
    // 78 rect.
    return rect.united(rect.adjusted(-d, -d, d, d));
}

void CustomShadowEffect::draw(QPainter *painter)
{
    if (m_distance + m_blurRadius <= 0) {
        drawSource(painter);
        return;
    }
    QPoint offset;
    const QPixmap source = sourcePixmap(Qt::DeviceCoordinates, &offset, QGraphicsEffect::PadToEffectiveBoundingRect);
    if (source.isNull())
        return;

    const QTransform transform = painter->worldTransform();
    // The pixmap and its offset are in device coordinates; with the painter's transform left on,
    // it would apply twice.
    painter->setWorldTransform(QTransform());

    const QSize size(int(source.width() + 2 * m_distance), int(source.height() + 2 * m_distance));
    QImage grown(size, QImage::Format_ARGB32_Premultiplied);
    grown.fill(Qt::transparent);
    {
        QPainter p(&grown);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.drawPixmap(QPointF(-m_distance, -m_distance),
                     source.scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation));
    }

    QImage shadow(size, QImage::Format_ARGB32_Premultiplied);
    shadow.fill(Qt::transparent);
    {
        QPainter p(&shadow);
        zvl_blur_image(&p, grown, m_blurRadius, true, false);
        // SourceIn keeps only the alpha of the blurred image and takes the colour from the fill.
        p.setCompositionMode(QPainter::CompositionMode_SourceIn);
        p.fillRect(shadow.rect(), m_color);
    }

    painter->drawImage(offset, shadow);
    painter->drawPixmap(offset, source);
    painter->setWorldTransform(transform);
}

QPixmap zvl_apply_effect_to_pixmap(const QPixmap &pixmap, QGraphicsEffect *effect, double opacity)
{
    if (pixmap.isNull()) {
        delete effect;
        return QPixmap();
    }
    QGraphicsScene scene;
    auto *item = new QGraphicsPixmapItem(pixmap);
    item->setGraphicsEffect(effect);
    item->setOpacity(opacity);
    scene.addItem(item);

    // The result has the source's pixels and ratio; the scene is measured in
    // the source's device-independent size.
    QPixmap result(pixmap.size());
    result.setDevicePixelRatio(pixmap.devicePixelRatio());
    result.fill(Qt::transparent);
    const QSizeF logical = pixmap.deviceIndependentSize();
    QPainter painter(&result);
    scene.render(&painter, QRectF(), QRectF(0, 0, logical.width(), logical.height()), Qt::KeepAspectRatio);
    painter.end();
    // Deletes the item and with it the effect, which the item has owned since setGraphicsEffect().
    scene.clear();
    return result;
}
