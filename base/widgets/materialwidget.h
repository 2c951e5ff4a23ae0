// SPDX-License-Identifier: MIT
#ifndef MATERIALWIDGET_H
#define MATERIALWIDGET_H

#include <ZarvelBase/zarvelbase_global.h>

#include <QtGui/qbrush.h>
#include <QtGui/qimage.h>
#include <QtWidgets/qgraphicseffect.h>
#include <QtWidgets/qwidget.h>

// Declares a widget that draws an acrylic background, and a graphics effect that holds a pointer
// to one such widget. The look is set by a blend type, a tint colour and two opacities, which are
// also Qt properties. The private part keeps the image of what lies behind the widget apart from
// its blurred copy, so grabbing and blurring are separate steps.
class MaterialWidgetPrivate;

// A widget whose background imitates an acrylic material: what lies behind
// it, blurred, under a translucent tint and a faint noise.
class ZARVEL_BASE_EXPORT MaterialWidget : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(MaterialWidget::BlendType blend READ blendType WRITE setBlendType)
    Q_PROPERTY(QColor tintColor READ tintColor WRITE setTintColor)
    Q_PROPERTY(double tintOpacity READ tintOpacity WRITE setTintOpacity)
    Q_PROPERTY(double noiseOpacity READ noiseOpacity WRITE setNoiseOpacity)
public:
    enum BlendType
    {
        DisabledBlend = 0,
        // The blend type a new widget starts with, from the initializer in the private part.
        InAppBlend = 1,
        BackgroundBlend = 2,
    };
    // Registers the enum with the meta-object system, so that the blend property can be read and
    // written by the names of its values.
    Q_ENUM(BlendType)

    explicit MaterialWidget(QWidget *parent = nullptr, Qt::WindowFlags f = Qt::WindowFlags());
    ~MaterialWidget() override;

    BlendType blendType() const;
    void setBlendType(BlendType type);
    QColor tintColor() const;
    void setTintColor(const QColor &color);
    double tintOpacity() const;
    void setTintOpacity(double opacity);
    double noiseOpacity() const;
    void setNoiseOpacity(double opacity);

    QBrush createAcrylicBrush() const;
    // The image is kept in native pixels but the rectangle it covers in widget coordinates, so the
    // device pixel ratio has to be applied between the two.
    bool grabBackstageToBuffer(const QRegion &clip);
    void setBackstageToWindow(const QImage &image, const QRegion &clip);
    void makeBlur();
    QRect clipRect() const;
    void paintBackground(QPainter *painter, const QRegion &clip);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    Q_DISABLE_COPY(MaterialWidget)
    ZVL_DECLARE_PRIVATE(MaterialWidget)
};

// A graphics effect that renders its material widget and writes the result
// back into the window's backing store. Nothing installs it.
class ZARVEL_BASE_EXPORT MaterialWidgetEffect : public QGraphicsEffect
{
    Q_OBJECT
public:
    explicit MaterialWidgetEffect(MaterialWidget *widget);

    QRectF boundingRectFor(const QRectF &rect) const override;
    static void forceRenderSiblings(QWidget *widget, QPainter *painter, const QRegion &region);

protected:
    void draw(QPainter *painter) override;
    void sourceChanged(ChangeFlags flags) override;

private:
    // A plain pointer: it does not become null when the widget is destroyed.
    MaterialWidget *m_widget;
    QImage m_image;
};

#endif // MATERIALWIDGET_H
