// SPDX-License-Identifier: MIT
#include "navigationsidepane.h"

#include <navigationglobal.h>
#include <navigationpane_p.h>

#include <ZarvelBase/segoemdl2font.h>

#include <QtCore/qpointer.h>
#include <QtGui/qpainter.h>
#include <QtGui/qtextoption.h>
#include <QtWidgets/qstyle.h>

namespace {
// Places and animates a pane that holds a caption, a close button and one hosted widget. The
// widget is a child of the caption container, so moving the container moves both; updateLayout
// does this after setWidget and on a resize. On opening, a picture of the container slides in on a
// separate layer while the live container waits off to the side, and moveAnimationFinished or
// startHideAnimation puts it back in place. Two private objects are in play: the pane's own, with
// its children, and the base class's, with the animations, the layer and the alignment.
const int ZvlSidePaneShadowThickness = 6;
// The strip at the top shared by the caption and the close button; updateLayout starts the hosted
// widget below it.
const int ZvlSidePaneCaptionHeight = 64;
}

// NavigationPanelContainer

NavigationPanelContainer::NavigationPanelContainer(QWidget *parent) : QWidget(parent)
{
    // Qt then erases nothing before paintEvent, which draws only the caption, so the background
    // painted by the pane stays visible behind it.
    setAttribute(Qt::WA_NoSystemBackground);
}

NavigationPanelContainer::~NavigationPanelContainer() = default;

QString NavigationPanelContainer::caption() const
{
    return m_caption;
}

void NavigationPanelContainer::setCaption(const QString &caption)
{
    m_caption = caption;
}

QSize NavigationPanelContainer::sizeHint() const
{
    // An empty caption is measured as "Ag", so the hint keeps the height of a text line. The two
    // extra pixels leave room for paintEvent, which draws in a rectangle one pixel smaller each
    // way.
    return fontMetrics().boundingRect(m_caption.isEmpty() ? QStringLiteral("Ag") : m_caption).size() + QSize(2, 2);
}

void NavigationPanelContainer::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // On the pane's window colour, as the backstage group titles.
    painter.setPen(palette().color(QPalette::Current, foregroundRole()));
    // visualAlignment turns left into right in a right-to-left layout.
    QTextOption option(QStyle::visualAlignment(layoutDirection(), Qt::AlignLeft | Qt::AlignTop));
    painter.drawText(QRectF(0, 0, width() - 1, height() - 1), m_caption, option);
}

// NavigationCloseButton

NavigationCloseButton::NavigationCloseButton(QWidget *parent) : QAbstractButton(parent)
{
    // Makes Qt repaint the button when the pointer enters or leaves; paintEvent chooses its
    // opacity by underMouse.
    setAttribute(Qt::WA_Hover);
}

NavigationCloseButton::~NavigationCloseButton() = default;

QSize NavigationCloseButton::sizeHint() const
{
    return QSize(24, 24);
}

void NavigationCloseButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (!underMouse())
        painter.setOpacity(0.5);
    // At the hinted 24 pixels the margin is int(4.8) = 4, which leaves a 16 by 16 icon.
    const int m = int(height() * 0.2);
    const QIcon icon = SegoeMDL2Font::icon(SegoeMDL2Font::ChromeClose, QColor());
    icon.paint(&painter, QRect(m, m, width() - 2 * m, height() - 2 * m), Qt::AlignCenter,
               isEnabled() ? QIcon::Normal : QIcon::Disabled, QIcon::Off);
}

// NavigationSidePane

class NavigationSidePanePrivate
{
public:
    NavigationCloseButton *closeButton = nullptr;
    NavigationPanelContainer *container = nullptr;
    // The host may delete its widget at any time.
    QPointer<QWidget> widget;
};

NavigationSidePane::NavigationSidePane(NavigationBar *navigationBar)
    : NavigationPane(navigationBar), zvl_d_NavigationSidePane(new NavigationSidePanePrivate)
{
    Q_D(NavigationSidePane);
    d->container = new NavigationPanelContainer(this);
    d->container->setCaption(tr("Untitled"));
    d->closeButton = new NavigationCloseButton(this);
    connect(d->closeButton, &QAbstractButton::clicked, this, &NavigationSidePane::closeClicked);
    NavigationPane::d_func()->shadowThickness = ZvlSidePaneShadowThickness;
    NavigationPane::d_func()->sidePane = true;
}

NavigationSidePane::~NavigationSidePane()
{
    Q_D(NavigationSidePane);
    // The pane owns the hosted widget, even if the host has since given it another parent. The
    // QPointer is null if the host deleted it first, and deleting null does nothing.
    delete d->widget.data();
    delete d->container;
    delete d->closeButton;
}

QWidget *NavigationSidePane::widget() const
{
    Q_D(const NavigationSidePane);
    return d->widget;
}

void NavigationSidePane::setWidget(QWidget *widget)
{
    Q_D(NavigationSidePane);
    // Null would leave the pane with nothing to lay out; it is refused.
    if (widget == nullptr)
        return;
    // Polishing settles the pane's own font and palette, which are copied to the widget below.
    ensurePolished();
    d->widget = widget;
    widget->setParent(d->container);
    widget->setFont(font());
    widget->setPalette(palette());
    widget->show();
    updateLayout();
}

QString NavigationSidePane::caption() const
{
    Q_D(const NavigationSidePane);
    return d->container->caption();
}

void NavigationSidePane::setCaption(const QString &caption)
{
    Q_D(NavigationSidePane);
    d->container->setCaption(caption);
}

Qt::Alignment NavigationSidePane::alignment() const
{
    return NavigationPane::d_func()->sideAlignment;
}

void NavigationSidePane::setAlignment(const Qt::Alignment &alignment)
{
    NavigationPane::d_func()->sideAlignment = alignment;
}

QSize NavigationSidePane::sizeHint() const
{
    Q_D(const NavigationSidePane);
    if (d->widget == nullptr)
        return QSize(250, 1);
    // At least 250 wide, otherwise the widget's hint plus the indent on both sides and 5 more
    // pixels.
    return QSize(qMax(250, d->widget->sizeHint().width() + 2 * ZvlNavigationHelpPanelContentIndent + 5), 1);
}

QRect NavigationSidePane::getContainerRect() const
{
    Q_D(const NavigationSidePane);
    const int i = ZvlNavigationHelpPanelContentIndent;
    const int s = ZvlSidePaneShadowThickness;
    // The shadow lies on the side facing away from the edge. For a width of 250 and an indent i, a
    // left pane's content runs from i to 244 - i, and a right pane's from 6 + i to 250 - i.
    const int x = alignment() == Qt::AlignLeft ? i : s + i;
    return QRect(x, i, width() - s - 2 * i, height() - 2 * i);
}

void NavigationSidePane::updateLayout()
{
    Q_D(NavigationSidePane);
    if (d->widget == nullptr)
        return;
    const QSize button = d->closeButton->sizeHint();
    // In pane coordinates: for a pane 250 wide the 24-pixel button lands at x = 221 and y = (64 -
    // 24) / 2 = 20.
    d->closeButton->setGeometry(width() - button.width() - 5, (ZvlSidePaneCaptionHeight - button.height()) / 2,
                                button.width(), button.height());
    const QRect container = getContainerRect();
    d->container->setGeometry(container);
    // Relative to the container, which is the widget's parent, hence the x of 0.
    d->widget->setGeometry(0, ZvlSidePaneCaptionHeight, container.width(),
                           container.height() - ZvlSidePaneCaptionHeight);
}

void NavigationSidePane::paintEvent(QPaintEvent *)
{
    Q_D(NavigationSidePane);
    QPainter painter(this);
    paintBackground(&painter, alignment() == Qt::AlignLeft ? Zarvel::LeftArea : Zarvel::RightArea);
}

void NavigationSidePane::resizeEvent(QResizeEvent *)
{
    updateLayout();
}

void NavigationSidePane::startShowAnimation()
{
    Q_D(NavigationSidePane);
    NavigationPanePrivate *pd = NavigationPane::d_func();
    if (pd->opacityWidget == nullptr)
        return;
    const QRect r = getContainerRect();
    // One full pane width towards the pane's own edge, so the slide begins out of view on either
    // side.
    const int shift = alignment() == Qt::AlignLeft ? -width() : width();
    const QRect start = r.translated(shift, 0);
    d->container->setGeometry(start);
    NavigationOpacityWidget *layer = pd->opacityWidget;
    layer->setParent(this);
    layer->setGeometry(r);
    // Taken after the container has its final size; the move to the start rectangle changes only
    // its position.
    layer->setContent(d->container->grab());
    layer->show();
    layer->raise();
    // Both must be stopped before setTargetObject, because Qt refuses to change the target of a
    // running animation.
    pd->moveAnimation->stop();
    pd->opacityAnimation->stop();
    pd->moveAnimation->setTargetObject(layer);
    pd->moveAnimation->setDuration(450);
    pd->moveAnimation->setEasingCurve(QEasingCurve::OutExpo);
    pd->moveAnimation->setStartValue(start);
    pd->moveAnimation->setEndValue(r);
    pd->moveAnimation->start();
    pd->opacityAnimation->setTargetObject(layer);
    pd->opacityAnimation->setDuration(450);
    pd->opacityAnimation->setEasingCurve(QEasingCurve::InCubic);
    pd->opacityAnimation->setStartValue(0.0);
    pd->opacityAnimation->setEndValue(1.0);
    pd->opacityAnimation->start();
    // The layer was raised above its siblings, so the button has to be raised after it to stay on
    // top during the slide.
    d->closeButton->raise();
}

void NavigationSidePane::startHideAnimation()
{
    Q_D(NavigationSidePane);
    NavigationPanePrivate *pd = NavigationPane::d_func();
    if (pd->opacityWidget == nullptr)
        return;
    // A slide still running would go on moving the snapshot that now fades
    // over the window; the content settles where it was heading.
    if (pd->moveAnimation->state() != QAbstractAnimation::Stopped) {
        // Stopping halfway does not emit finished(), so the container, still parked off to the
        // side, is moved to the end rectangle here.
        pd->moveAnimation->stop();
        d->container->setGeometry(pd->moveAnimation->endValue().toRect());
    }
    pd->opacityWidget->hide();
    pd->fadeOutSnapshot(this);
}

void NavigationSidePane::moveAnimationFinished()
{
    Q_D(NavigationSidePane);
    // Replaces the parked position given by startShowAnimation with the slide's end rectangle.
    d->container->setGeometry(NavigationPane::d_func()->moveAnimation->endValue().toRect());
}

void NavigationSidePane::closeClicked(bool)
{
    hidePanel();
}
