// SPDX-License-Identifier: MIT
#ifndef CUSTOMSHADOWEFFECT_H
#define CUSTOMSHADOWEFFECT_H

#include <ZarvelGrid/zarvelgrid_global.h>

#include <QtGui/qcolor.h>
#include <QtGui/qpixmap.h>
#include <QtWidgets/qgraphicseffect.h>

// A soft shadow around the source: the source grown by the distance on every
// side, blurred and filled with the colour, drawn beneath the source.
class ZARVEL_GRID_EXPORT CustomShadowEffect : public QGraphicsEffect
{
public:
    explicit CustomShadowEffect(QObject *parent = nullptr);

    double distance() const { return m_distance; }
    void setDistance(double distance);
    double blurRadius() const { return m_blurRadius; }
    void setBlurRadius(double radius);
    const QColor &color() const { return m_color; }
    void setColor(const QColor &color);

    QRectF boundingRectFor(const QRectF &rect) const override;

protected:
    void draw(QPainter *painter) override;

private:
    double m_distance = 4.0;
    double m_blurRadius = 10.0;
    QColor m_color = QColor(0, 0, 0, 80);
};

// The pixmap drawn through the effect at the opacity, at the pixmap's size.
// The effect is deleted before the function returns: pass a new one per call.
ZARVEL_GRID_EXPORT QPixmap zvl_apply_effect_to_pixmap(const QPixmap &pixmap, QGraphicsEffect *effect, double opacity);

#endif // CUSTOMSHADOWEFFECT_H
