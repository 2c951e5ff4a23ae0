// SPDX-License-Identifier: MIT
#ifndef CLICKLIGHTANIMATION_P_H
#define CLICKLIGHTANIMATION_P_H

#include <zarvelbase_global.h>

#include <QtCore/qpointer.h>
#include <QtCore/qvariantanimation.h>
#include <QtWidgets/qwidget.h>

// The widening ring of light where the user clicked. It is a child of the
// widget it lights, repaints that widget on every step and deletes itself
// when it has run its second.
class ZARVEL_BASE_EXPORT ClickLightAnimation : public QVariantAnimation
{
    Q_OBJECT
public:
    explicit ClickLightAnimation(QWidget *widget);

    QWidget *widget() const { return m_widget.data(); }
    void reset();

    static void startClickAnimation(QWidget *widget);

private Q_SLOTS:
    void animationChanged(const QVariant &value);
    void animationFinished();

private:
    QPointer<QWidget> m_widget;
};

// Starts, or restarts, the click light of the widget.
ZARVEL_BASE_EXPORT void zvl_clickLight(const QWidget *widget);

#endif // CLICKLIGHTANIMATION_P_H
