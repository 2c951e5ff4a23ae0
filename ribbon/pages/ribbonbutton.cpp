// SPDX-License-Identifier: MIT
#include "ribbonbutton.h"
#include "ribbongroup_p.h"
#include "ribbonpagehost_p.h"
#include "ribboncontrols.h"
#include "ribbongroup.h"

#include <commonstyle.h>
#include <commonstyle_ribbon_p.h>

#include <QtCore/qhash.h>
#include <QtCore/qvarlengtharray.h>
#include <QtGui/qevent.h>
#include <QtWidgets/qstyle.h>
#include <QtWidgets/qstyleoption.h>
#include <QtWidgets/qstylepainter.h>

class RibbonButtonPrivate : public QObject
{
public:
    explicit RibbonButtonPrivate(RibbonButton *button)
        : m_button(button)
    { }
    // Bring the icon size in line with the large-icon flag; the sizes
    // measured for each look stay.
    void changed();
    // Forget every measured size: the font, the style or the action changed.
    void forget();
    // What the style measures a look from, read off the button's option.
    struct Look
    {
        QString text;
        QSize iconSize;
        int flags = 0;
        QSize size;
    };
    static Look lookOf(const QStyleOptionToolButton &option, int ownFlags);

    RibbonButton *m_button = nullptr;
    bool m_wordWrap = true;
    bool m_largeIcon = false;
    bool m_simplified = false;
    Qt::ToolButtonStyle m_savedStyle = Qt::ToolButtonIconOnly;
    // The size measured for each look the button took: the adaptive layout
    // moves a button between its looks on every resize, and measuring a
    // label again each time would cost more than the whole layout. The
    // look is read from the style option, so a new label, icon size, menu
    // or style of button is a new look without any event telling of it.
    mutable QVarLengthArray<Look, 4> m_sizes;
};

RibbonButtonPrivate::Look RibbonButtonPrivate::lookOf(const QStyleOptionToolButton &option, int ownFlags)
{
    Look look;
    look.text = option.text;
    look.iconSize = option.iconSize;
    look.flags = int(option.toolButtonStyle) | int(option.arrowType) << 4 | int(option.features) << 8
        | (option.icon.isNull() ? 1 : 0) << 16 | ownFlags << 17;
    return look;
}

void RibbonButtonPrivate::forget()
{
    m_sizes.clear();
    changed();
}

void RibbonButtonPrivate::changed()
{
    const QStyle::PixelMetric metric = m_largeIcon ? QStyle::PM_LargeIconSize : QStyle::PM_SmallIconSize;
    const int side = m_button->style()->pixelMetric(metric, nullptr, m_button);
    if (m_button->iconSize() != QSize(side, side))
        m_button->setIconSize(QSize(side, side));
}

RibbonButton::RibbonButton(QWidget *parent)
    : QToolButton(parent)
    , zvl_d_RibbonButton(new RibbonButtonPrivate(this))
{
    setAutoRaise(true);
}

RibbonButton::~RibbonButton()
{
}

bool RibbonButton::wordWrap() const
{
    Q_D(const RibbonButton);
    return d->m_wordWrap;
}

void RibbonButton::setWordWrap(bool on)
{
    Q_D(RibbonButton);
    if (d->m_wordWrap == on)
        return;
    d->m_wordWrap = on;
    d->changed();
}

bool RibbonButton::isLargeIcon() const
{
    Q_D(const RibbonButton);
    return d->m_largeIcon;
}

void RibbonButton::setLargeIcon(bool large)
{
    Q_D(RibbonButton);
    // The icon side and the measured size both follow the flag; keeping the
    // old cache would leave a reduced button at its large size.
    if (d->m_largeIcon == large)
        return;
    d->m_largeIcon = large;
    d->changed();
}

bool RibbonButton::simplifiedMode() const
{
    Q_D(const RibbonButton);
    return d->m_simplified;
}

void RibbonButton::setSimplifiedMode(bool on)
{
    Q_D(RibbonButton);
    if (d->m_simplified == on)
        return;
    d->m_simplified = on;
    d->changed();
    if (on) {
        if (toolButtonStyle() == Qt::ToolButtonTextUnderIcon) {
            d->m_savedStyle = Qt::ToolButtonTextUnderIcon;
            setToolButtonStyle(Qt::ToolButtonIconOnly);
            setLargeIcon(false);
        }
    } else if (d->m_savedStyle == Qt::ToolButtonTextUnderIcon && toolButtonStyle() != Qt::ToolButtonTextUnderIcon) {
        setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        setLargeIcon(true);
    }
}

QSize RibbonButton::sizeHint() const
{
    Q_D(const RibbonButton);
    QStyleOptionToolButton option;
    initStyleOption(&option);
    const int own = int(d->m_largeIcon) | int(d->m_wordWrap) << 1
        | int(d->m_simplified) << 2;
    RibbonButtonPrivate::Look look = RibbonButtonPrivate::lookOf(option, own);
    for (const RibbonButtonPrivate::Look &known : std::as_const(d->m_sizes)) {
        if (known.flags == look.flags && known.iconSize == look.iconSize && known.text == look.text)
            return known.size;
    }
    look.size = style()->sizeFromContents(static_cast<QStyle::ContentsType>(CommonStyle::CT_RibbonButton), &option,
                                          QSize(-1, -1), this);
    // A button takes a handful of looks; a host relabelling it over and over
    // must not grow the table without end.
    if (d->m_sizes.size() >= 16)
        d->m_sizes.clear();
    d->m_sizes.append(look);
    return look.size;
}

QSize RibbonButton::minimumSizeHint() const
{
    Q_D(const RibbonButton);
    const auto *control = qobject_cast<const RibbonControl *>(parentWidget());
    RibbonGroup *group = control ? control->parentGroup() : nullptr;
    RibbonPageHost *host = RibbonGroupPrivate::host(group);
    if (!host)
        return sizeHint();
    int height = host->rowItemHeight();
    if (d->m_largeIcon)
        height *= host->rowItemCount();
    const QSize hint = sizeHint();
    int width = hint.width();
    // A label beside the icon starts after a square as tall as the button: a
    // row taller than measured widens the square, and the button with it.
    if (toolButtonStyle() == Qt::ToolButtonTextBesideIcon && height > hint.height())
        width += ZvlRibbonStyle::besideIconSide(height, iconSize())
            - ZvlRibbonStyle::besideIconSide(hint.height(), iconSize());
    return QSize(width, height);
}

bool RibbonButton::event(QEvent *event)
{
    Q_D(RibbonButton);
    switch (event->type()) {
    case QEvent::FontChange:
    case QEvent::StyleChange: d->forget(); break;
    default: break;
    }
    return QToolButton::event(event);
}

void RibbonButton::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event);
    QStylePainter painter(this);
    QStyleOptionToolButton option;
    initStyleOption(&option);
    painter.drawComplexControl(static_cast<QStyle::ComplexControl>(CommonStyle::CC_RibbonButton), option);
}

void RibbonButton::actionEvent(QActionEvent *event)
{
    Q_D(RibbonButton);
    QToolButton::actionEvent(event);
    switch (event->type()) {
    case QEvent::ActionChanged:
    case QEvent::ActionAdded:
    case QEvent::ActionRemoved: d->forget(); break;
    default: break;
    }
}

void RibbonButton::changeEvent(QEvent *event)
{
    QToolButton::changeEvent(event);
}

void RibbonButton::initStyleOption(QStyleOptionToolButton *option) const
{
    QToolButton::initStyleOption(option);
}
