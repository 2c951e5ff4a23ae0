// SPDX-License-Identifier: MIT
#include "navigationpane.h"
#include "navigationpane_p.h"
#include "navigationbar_p.h"
#include "navigationmenu.h"

#include <QtCore/qpointer.h>
#include <QtGui/qpainter.h>
#include <QtGui/qtransform.h>



// NavigationOpacityWidget

class NavigationOpacityWidgetPrivate
{
public:
    double opacity = 1.0;
    QPixmap content;
};

NavigationOpacityWidget::NavigationOpacityWidget(QWidget *parent)
    : QWidget(parent), zvl_d_NavigationOpacityWidget(new NavigationOpacityWidgetPrivate)
{
}

NavigationOpacityWidget::~NavigationOpacityWidget() = default;

double NavigationOpacityWidget::getOpacity() const
{
    Q_D(const NavigationOpacityWidget);
    return d->opacity;
}

// The fade writes here through the opacity property at its steps; update() schedules the repaint
// that makes the new value visible.
void NavigationOpacityWidget::setOpacity(double opacity)
{
    Q_D(NavigationOpacityWidget);
    d->opacity = opacity;
    update();
}

// Resets the opacity as well, since the same layer serves one fade after another and the last one
// may have left it at 0.
void NavigationOpacityWidget::setContent(const QPixmap &pixmap)
{
    Q_D(NavigationOpacityWidget);
    d->content = pixmap;
    d->opacity = 1.0;
}

void NavigationOpacityWidget::paintEvent(QPaintEvent *)
{
    Q_D(NavigationOpacityWidget);
    QPainter painter(this);
    painter.setOpacity(d->opacity);
    painter.drawPixmap(0, 0, d->content);
}

// NavigationPane

void NavigationPanePrivate::fadeOutSnapshot(NavigationPane *pane)
{
    if (opacityWidget == nullptr)
        return;
    NavigationOpacityWidget *layer = opacityWidget;
    // setParent hides the layer, so show() has to follow. Setting the parent on each fade also
    // covers a pane that has moved to another window.
    layer->setParent(pane->parentWidget());
    layer->setGeometry(pane->geometry());
    // The snapshot is taken now, so later changes to the pane do not show in the fade.
    layer->setContent(pane->grab());
    layer->show();
    layer->raise();
    // The target of a running animation cannot be changed, so an earlier fade is stopped first;
    // the new one starts again from full opacity and lasts 200 ms.
    opacityAnimation->stop();
    opacityAnimation->setTargetObject(layer);
    opacityAnimation->setDuration(200);
    opacityAnimation->setStartValue(1.0);
    opacityAnimation->setEndValue(0.0);
    opacityAnimation->start();
}

void NavigationPanePrivate::followSizeHint(NavigationPane *pane)
{
    pane->updateGeometry();
    if (!pane->isVisible())
        return;
    if (bar != nullptr && bar->currentMenu() == pane) {
        bar->updateMenuGeometry();
    } else if (QWidget *window = pane->parentWidget()) {
        // The pane is not the bar's current menu, but a main menu beside it in the same window may
        // have it open, so the window's direct children are searched.
        const auto menus = window->findChildren<NavigationMainMenu *>(Qt::FindDirectChildrenOnly);
        for (NavigationMainMenu *menu : menus) {
            if (menu->currentMenu() == pane)
                menu->updateMenuGeometry();
        }
    }
    // A running move still heads for the rectangle it was started with; without a new end value
    // its last step would undo the new placement.
    if (moveAnimation->state() == QAbstractAnimation::Running && moveAnimation->targetObject() == pane)
        moveAnimation->setEndValue(pane->geometry());
}

void NavigationPanePrivate::place(QWidget *menu, const QRect &rect)
{
    if (auto *pane = qobject_cast<NavigationPane *>(menu)) {
        // Redirects a move that is under way on the pane itself. setGeometry below takes effect at
        // once, and the next animation step goes on toward rect.
        QPropertyAnimation *animation = pane->d_func()->moveAnimation;
        if (animation->state() == QAbstractAnimation::Running && animation->targetObject() == pane)
            animation->setEndValue(rect);
    }
    menu->setGeometry(rect);
}

NavigationPane::NavigationPane(NavigationBar *bar)
    : NavigationMaterialWidget(bar != nullptr ? bar->parentWidget() : nullptr),
      zvl_d_NavigationPane(new NavigationPanePrivate)
{
    Q_D(NavigationPane);
    d->bar = bar;
    d->moveAnimation = new QPropertyAnimation(this, "geometry", this);
    // Gets no target yet, unlike the move animation: fadeOutSnapshot sets the layer as target
    // whenever it runs.
    d->opacityAnimation = new QPropertyAnimation(this);
    d->opacityAnimation->setPropertyName("opacity");
    d->opacityWidget = new NavigationOpacityWidget(parentWidget());
    d->opacityWidget->hide();
    connect(d->moveAnimation, &QPropertyAnimation::finished, this, &NavigationPane::moveAnimationFinished);
    connect(d->opacityAnimation, &QPropertyAnimation::finished, this,
            &NavigationPane::opacityAnimationFinished);
}

NavigationPane::~NavigationPane()
{
    Q_D(NavigationPane);
    // Deleting the layer below takes the animation's target away; cutting the connection first
    // keeps a finished signal from reaching the half-destroyed pane.
    d->opacityAnimation->disconnect(this);
    // The fade's layer lives beside the pane, not in it: it goes with the
    // pane, so that neither a running fade's snapshot stays over the window
    // nor the layer of a pane without parent outlives it as a hidden window.
    delete d->opacityWidget.data();
}

NavigationBar *NavigationPane::navigationBar() const
{
    Q_D(const NavigationPane);
    return d->bar;
}

void NavigationPane::showPanel()
{
    if (isVisible())
        return;
    // Showing emits visibleChanged, and a connected slot may delete the pane or hide it again. The
    // pane also stays invisible while its parent is hidden. In these cases no animation starts.
    QPointer<NavigationPane> self(this);
    setVisible(true);
    if (!self || !isVisible())
        return;
    raise();
    startShowAnimation();
}

void NavigationPane::hidePanel()
{
    if (!isVisible())
        return;
    QPointer<NavigationPane> self(this);
    // Runs before the hiding so that an override can still take its snapshot. The guard covers a
    // pane that is deleted during the hook.
    startHideAnimation();
    if (self)
        setVisible(false);
}

QColor NavigationPane::backgroundColor() const
{
    return palette().brush(backgroundRole()).color();
}

// Leaves a strip of shadowThickness on one edge and fills the rest: the strip is left for
// RightArea, top for BottomArea, right for LeftArea and bottom otherwise. With a thickness of 10,
// a pane 200 wide in LeftArea has its background from x 0 to 189 and the strip from 190.
void NavigationPane::paintBackground(QPainter *painter, Zarvel::LayoutArea area)
{
    Q_D(NavigationPane);
    const int s = d->shadowThickness;
    const int w = width();
    const int h = height();
    QImage image = zvl_navigationImage("nav_menu_bottom_flyout.png");
    int angle = 0;
    QRect background(0, 0, w, h);
    QRect strip;
    switch (area) {
    case Zarvel::RightArea:
        angle = 90;
        background.setLeft(s);
        strip = QRect(0, 0, s, h);
        break;
    case Zarvel::BottomArea:
        angle = 180;
        background.setTop(s);
        strip = QRect(0, 0, w, s);
        break;
    case Zarvel::LeftArea:
        angle = -90;
        background.setRight(w - 1 - s);
        strip = QRect(w - s, 0, s, h);
        break;
    default:
        background.setBottom(h - 1 - s);
        strip = QRect(0, h - s, w, s);
        break;
    }
    painter->fillRect(background, backgroundColor());
    if (s <= 0 || image.isNull())
        return;
    // The image is a copy of the cached one, so turning it leaves the cache alone; drawImage then
    // stretches it to the strip.
    if (angle != 0)
        image = image.transformed(QTransform().rotate(angle));
    painter->drawImage(strip, image);
}

void NavigationPane::startShowAnimation() { }

void NavigationPane::startHideAnimation() { }

void NavigationPane::moveAnimationFinished() { }

// The layer is hidden rather than deleted, ready for the next fade. It may already be gone, since
// it is a child of the window and not of the pane.
void NavigationPane::opacityAnimationFinished()
{
    Q_D(NavigationPane);
    if (d->opacityWidget != nullptr)
        d->opacityWidget->hide();
}

void NavigationPane::showEvent(QShowEvent *event)
{
    NavigationMaterialWidget::showEvent(event);
    Q_EMIT visibleChanged(true);
}

void NavigationPane::hideEvent(QHideEvent *event)
{
    NavigationMaterialWidget::hideEvent(event);
    Q_EMIT visibleChanged(false);
}
