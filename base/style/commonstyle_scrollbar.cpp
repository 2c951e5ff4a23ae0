// SPDX-License-Identifier: MIT
#include "commonstyle_p.h"
#include "commonstyle.h"

#include "paintinghelpers.h"
#include "zarvelanimation_p.h"

#include <QtCore/qvariant.h>
#include <QtGui/qpainter.h>
#include <QtWidgets/qabstractscrollarea.h>
#include <QtWidgets/qscrollbar.h>
#include <QtWidgets/qstyleoption.h>

// Transient (overlay) scroll bars: thin and translucent over the content,
// fading out a while after their last use and widening under the pointer.

namespace
{

// The look between narrow and wide: how far the bar's near edge moves in from
// the far edge's side, and how much its thickness grows.
struct BarWidth
{
    // placed() moves the near edge by 4.5 - e pixels: 5.5 at the narrow value of -1, none at the
    // wide value of 4.5.
    double e = -1.0;
    double factor = 1.0;
};

// The two ends of widening(): progress 0 gives narrowBar, and progress 1 gives 5.5 - 1 = 4.5 and 1
// + 4/9 = 13/9, which is wideBar. Change the constants and the formula together, or the bar jumps
// when the animation ends.
constexpr BarWidth narrowBar{ -1.0, 1.0 };
constexpr BarWidth wideBar{ 4.5, 13.0 / 9.0 };

BarWidth widening(double progress)
{
    return { 5.5 * progress - 1.0, 1.0 + 0.4444444444444444 * progress };
}

// The last painted state lives on the bar in Qt's own property names.
bool matchesStored(const QWidget *bar, const QStyleOptionSlider *opt)
{
    const QVariant pos = bar->property("_q_stylepos");
    const QVariant minimum = bar->property("_q_stylemin");
    const QVariant maximum = bar->property("_q_stylemax");
    const QVariant rect = bar->property("_q_stylerect");
    const QVariant state = bar->property("_q_stylestate");
    if (!pos.isValid() || !minimum.isValid() || !maximum.isValid() || !rect.isValid() || !state.isValid())
        return false;
    return pos.toInt() == opt->sliderPosition && minimum.toInt() == opt->minimum && maximum.toInt() == opt->maximum
        && rect.toRect() == opt->rect && state.toUInt() == uint(opt->state);
}

void storeState(QWidget *bar, const QStyleOptionSlider *opt)
{
    bar->setProperty("_q_stylepos", opt->sliderPosition);
    bar->setProperty("_q_stylemin", opt->minimum);
    bar->setProperty("_q_stylemax", opt->maximum);
    bar->setProperty("_q_stylerect", opt->rect);
    bar->setProperty("_q_stylestate", uint(opt->state));
    bar->setProperty("_q_stylecontrols", uint(opt->activeSubControls));
}

// Moves the near edge in and scales the thickness, keeping the far edge
// (which the thickness then moves again).
QRect placed(QRect rect, Qt::Orientation orientation, const BarWidth &width, bool scaleThickness)
{
    if (orientation == Qt::Horizontal) {
        rect.setTop(int(rect.top() + 4.5 - width.e));
        if (scaleThickness)
            rect.setHeight(int(rect.height() * width.factor));
    } else {
        rect.setLeft(int(rect.left() + 4.5 - width.e));
        if (scaleThickness)
            rect.setWidth(int(rect.width() * width.factor));
    }
    return rect;
}

const QPalette &referencePalette(const QStyleOption *opt, const QWidget *widget)
{
    // A scroll area's bar sits in a container; the area's palette says what
    // the bar is drawn over.
    if (qobject_cast<const QScrollBar *>(widget) != nullptr && widget->parentWidget() != nullptr) {
        const QWidget *area = widget->parentWidget()->parentWidget();
        if (area != nullptr && area->inherits("QAbstractScrollArea"))
            return area->palette();
    }
    return opt->palette;
}

} // namespace

// Each paint compares the option with the state stored on the bar by the last one, and from that
// starts, restarts or stops the fade and picks opacity and width. Groove and slider are then drawn
// with the result. Without a widget there is no stored state and no animation: the bar is narrow
// and the painter's opacity is left alone. Each return after save() needs its own restore().
bool CommonStylePrivate::drawScrollBarTransient(const QStyleOptionComplex *option, QPainter *painter,
                                                const QWidget *widget) const
{
    Q_Q(const CommonStyle);
    if (painter == nullptr)
        return true;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    if (option == nullptr || option->type != QStyleOption::SO_Slider || option->version <= 0) {
        painter->restore();
        return true;
    }
    const auto *opt = static_cast<const QStyleOptionSlider *>(option);
    const bool active = opt->activeSubControls != QStyle::SC_None;
    BarWidth width = narrowBar;
    bool wasActive = false;

    if (widget != nullptr) {
        auto *bar = const_cast<QWidget *>(widget);
        auto *self = const_cast<CommonStylePrivate *>(this);
        // Read before storeState() overwrites it, so it holds the sub-controls of the previous
        // paint. Comparing it with active tells the pointer arriving from the pointer staying or
        // leaving.
        const uint storedControls = bar->property("_q_stylecontrols").toUInt();
        const bool transient = !active && !(opt->state & QStyle::State_On);
        // Stays 0 for an idle, unchanged bar with no animation running, which is how the bar
        // remains invisible once its fade is over.
        double opacity = 0.0;

        auto *animation = dynamic_cast<ScrollbarAnimation *>(findAnimation(bar));
        // Any difference from the last paint counts as use and brings the bar back to full
        // opacity. An idle bar then starts its fade or begins it again; one in use has its fade
        // stopped so that it does not vanish under the pointer.
        if (!(transient && storedControls == 0 && matchesStored(bar, opt))) {
            storeState(bar, opt);
            opacity = 1.0;
            if (transient) {
                if (animation == nullptr || animation->isRising())
                    self->startAnimation(new ScrollbarAnimation(false, bar));
                else
                    animation->restart(); // the hold of full visibility begins again
            } else if (animation != nullptr && !animation->isRising()) {
                self->stopAnimation(bar);
            }
            // Looked up again because the calls above may have started or stopped an animation,
            // which would leave the earlier pointer out of date.
            animation = dynamic_cast<ScrollbarAnimation *>(findAnimation(bar));
        }

        if (animation != nullptr && animation->isRising()) {
            if (active)
                width = widening(animation->currentOpacity());
        } else if (animation != nullptr) {
            // The pointer has just left: the previous paint had active controls and a fade is now
            // running. The flag is kept on the animation, because the next paint finds 0 stored,
            // and it keeps the bar wide with its groove while it fades.
            if (storedControls != 0)
                animation->setActive(true);
            wasActive = animation->isActive();
            opacity = animation->currentOpacity();
            // A rising animation drives the width alone, a fading one the opacity alone.
            if (active || wasActive)
                width = wideBar;
        } else if (active && storedControls == 0) {
            // The pointer has just arrived, so widening starts from the narrow look. Later paints
            // follow the animation, and once it is gone the branch below holds the bar wide.
            auto *rising = new ScrollbarAnimation(true, bar);
            self->startAnimation(rising);
            width = widening(0.0);
        } else if (active) {
            width = wideBar;
        }
        painter->setOpacity(opacity);
    }

    const QStyle *style = q != nullptr ? q->proxy() : nullptr;
    if (style == nullptr) {
        painter->restore();
        return true;
    }
    const Qt::Orientation orientation = opt->orientation;
    const bool horizontal = orientation == Qt::Horizontal;
    const QRect barRect = placed(opt->rect, orientation, width, true);
    // The slider is placed without scaling, unlike bar and groove, so its far edge does not move
    // as the bar widens.
    const QRect slider = placed(style->subControlRect(QStyle::CC_ScrollBar, opt, QStyle::SC_ScrollBarSlider, widget),
                                orientation, width, false);
    const QRect groove = placed(style->subControlRect(QStyle::CC_ScrollBar, opt, QStyle::SC_ScrollBarGroove, widget),
                                orientation, width, true);

    const QPalette &reference = referencePalette(opt, widget);
    // A textured window brush has no single colour to darken, so translucent black stands in for
    // it.
    const QColor outline = reference.brush(QPalette::Window).style() == Qt::TexturePattern
        ? QColor(0, 0, 0, 160)
        : reference.color(QPalette::Window).darker(140);
    QColor alphaOutline = outline;
    alphaOutline.setAlpha(180);
    QColor button = opt->palette.color(QPalette::Button);
    // Dark buttons are lifted more than light ones: a grey value of 60 gives 100 + 120 / 6 = 120
    // percent, one of 240 falls back to the minimum of 101. A colour without hue reports -1, which
    // fromHsv accepts.
    button = button.lighter(100 + qMax(1, (180 - qGray(button.rgb())) / 6));
    button = QColor::fromHsv(button.hsvHue(), int(button.hsvSaturation() * 0.75), button.value(), 255);
    const QColor background = reference.color(QPalette::Base);
    const bool light = zvl_isColorLight(background);

    if ((active || wasActive) && (opt->subControls & QStyle::SC_ScrollBarGroove)) {
        QLinearGradient gradient;
        if (horizontal) {
            const int centre = (barRect.left() + barRect.right()) / 2;
            gradient = QLinearGradient(QPointF(centre, barRect.top()), QPointF(centre, barRect.bottom()));
        } else {
            const int centre = (barRect.top() + barRect.bottom()) / 2;
            gradient = QLinearGradient(QPointF(barRect.left(), centre), QPointF(barRect.right(), centre));
        }
        const QColor edge = light ? button.darker(107) : background.lighter(157);
        const QColor middle = light ? button.darker(105) : background.lighter(155);
        gradient.setColorAt(0.0, edge);
        gradient.setColorAt(0.1, middle);
        gradient.setColorAt(0.9, middle);
        gradient.setColorAt(1.0, edge);

        painter->save();
        // setOpacity() replaces the value instead of multiplying it, so the fade's opacity is read
        // first and multiplied in by hand. Otherwise the groove would not fade with the slider.
        const double opacity = painter->opacity();
        painter->setOpacity(opacity * 0.8);
        painter->setPen(Qt::NoPen);
        painter->fillRect(barRect, gradient);
        painter->setOpacity(opacity * 0.4);
        painter->setPen(alphaOutline);
        if (horizontal)
            painter->drawLine(barRect.topLeft(), barRect.topRight());
        else
            painter->drawLine(barRect.topLeft(), barRect.bottomLeft());
        QColor faint = alphaOutline;
        faint.setAlpha(40);
        painter->setPen(faint);
        painter->setBrush(Qt::NoBrush);
        // The clip ends two rows above the bottom of the outline rectangle, so the outline's lower
        // edge is not painted. The restore() below removes the clip before the slider is drawn.
        painter->setClipRect(
            QRect(QPoint(groove.left() + 1, groove.top()), QPoint(groove.right() - 1, groove.bottom() - 3)),
            Qt::ReplaceClip);
        const QRect grooveOutline(QPoint(groove.left() + 1, groove.top()),
                                  QPoint(groove.right() - 1, groove.bottom() - 1));
        painter->drawRects(&grooveOutline, 1);
        painter->restore();
    }

    if (opt->subControls & QStyle::SC_ScrollBarSlider) {
        // Leaves two pixels on the near side and one on the others. The radius is half the shorter
        // side, which rounds the ends fully: a thumb 9 thick gets radius 4.
        const QRect thumb = horizontal ? slider.adjusted(1, 2, -1, -1) : slider.adjusted(2, 1, -1, -1);
        painter->setPen(Qt::NoPen);
        painter->setBrush(light ? QColor(0, 0, 0, 60) : QColor(255, 255, 255, 90));
        const int radius = qMin(thumb.width(), thumb.height()) / 2;
        painter->drawRoundedRect(thumb, radius, radius, Qt::AbsoluteSize);
    }
    painter->restore();
    return true;
}
