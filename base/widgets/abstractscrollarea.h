// SPDX-License-Identifier: MIT
#ifndef ABSTRACTSCROLLAREA_H
#define ABSTRACTSCROLLAREA_H

#include <ZarvelBase/zarvelbase_global.h>

#include <QtCore/qpoint.h>
#include <QtCore/qrect.h>
#include <QtWidgets/qabstractscrollarea.h>

class AbstractScrollAreaPrivate;

// The scroll area the suite's scrolling components derive from. Offsets are
// real numbers (a fraction survives while the scroll bar shows its rounded
// value), the scroll bars can become transient overlay bars, wheel scrolling
// can be animated, and touch pans and pinches work on the viewport. The scale
// factor is a hook: this class stays at 1.0; a zooming subclass overrides
// scaleFactor, setScaleFactor, mapToViewport and mapFromViewport.
class ZARVEL_BASE_EXPORT AbstractScrollArea : public QAbstractScrollArea
{
    Q_OBJECT
public:
    explicit AbstractScrollArea(QWidget *parent = nullptr);
    ~AbstractScrollArea() override;

    virtual void invalidate(const QRect &rect = QRect());
    virtual double scaleFactor() const;
    virtual bool setScaleFactor(double factor);

    bool isScrollBarsTransparent() const;
    void setScrollBarsTransparent(bool transparent);
    bool isKineticAnimationEnabled() const;
    void setKineticAnimationEnabled(bool enabled);

    double horizontalOffset() const;
    double verticalOffset() const;
    void setHorizontalOffset(double offset);
    void setVerticalOffset(double offset);

    virtual QPointF mapToViewport(const QPointF &localPosition);
    virtual QPointF mapFromViewport(const QPointF &viewportPosition);
    void scrollTo(double x, double y);
    // Brings the content point viewportPosition under the viewport point
    // localPosition; false when the offsets stay as they are.
    virtual bool scrollToViewport(const QPointF &viewportPosition, const QPointF &localPosition);
    void scrollAndScale(const QPointF &viewportPosition, const QPointF &localPosition, double scaleFactor);

    // Public so that derived components and bindings can forward to them.
    void setupViewport(QWidget *viewport) override;
    QSize viewportSizeHint() const override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    bool viewportEvent(QEvent *event) override;

private:
    Q_DISABLE_COPY_MOVE(AbstractScrollArea)
    ZVL_DECLARE_PRIVATE(AbstractScrollArea)
};

#endif // ABSTRACTSCROLLAREA_H
