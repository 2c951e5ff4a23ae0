// SPDX-License-Identifier: MIT
#include "gridtoolbutton.h"

#include <QtGui/qpainter.h>
#include <QtWidgets/qmenu.h>
#include <QtWidgets/qstyle.h>
#include <QtWidgets/qstyleoption.h>

// A flat push button that draws and measures itself from one style option. initStyleOption builds
// that option, and paintEvent and sizeHint both go through it, so the look and the size rest on
// the same flags.
class GridToolButtonPrivate
{
    Q_DECLARE_PUBLIC(GridToolButton)
public:
    GridToolButton *q_ptr = nullptr;
    // Independent of QPushButton::menu(), so the indicator can be requested with no menu attached.
    bool hasMenu = false;
};

GridToolButton::GridToolButton(QWidget *parent)
    : QPushButton(parent)
    , zvl_d_GridToolButton(new GridToolButtonPrivate)
{
    Q_D(GridToolButton);
    d->q_ptr = this;
    setFocusPolicy(Qt::NoFocus);
}

GridToolButton::~GridToolButton() = default;

void GridToolButton::setHasMenu(bool hasMenu)
{
    Q_D(GridToolButton);
    d->hasMenu = hasMenu;
}

void GridToolButton::initStyleOption(QStyleOptionButton *option) const
{
    Q_D(const GridToolButton);
    // The base fills the option from scratch and must run first, or it would wipe the flags added
    // below. A real menu already sets HasMenu there, so a false hasMenu does not remove it.
    QPushButton::initStyleOption(option);
    option->features |= QStyleOptionButton::Flat;
    if (d->hasMenu)
        option->features |= QStyleOptionButton::HasMenu;
}

void GridToolButton::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event);
    QPainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    style()->drawControl(QStyle::CE_PushButton, &option, &painter, this);
}

QSize GridToolButton::sizeHint() const
{
    QStyleOptionButton option;
    initStyleOption(&option);
    int w = 0;
    int h = 0;
    if (!icon().isNull()) {
        // The 4 pixels separate icon and text: a 16x16 icon beside a 40x14 text gives 60x16.
        w = option.iconSize.width() + 4;
        h = qMax(option.iconSize.height(), 0);
    }
    const QSize t = QFontMetrics(font()).size(Qt::TextShowMnemonic, text());
    w += t.width();
    h = qMax(h, t.height());
    if (menu() != nullptr)
        w += style()->pixelMetric(QStyle::PM_MenuButtonIndicator, &option, this);
    // The style adds its own margins and frame to the content size.
    return style()->sizeFromContents(QStyle::CT_PushButton, &option, QSize(w, h), this);
}

GridGroupPanelToolButton::GridGroupPanelToolButton(QWidget *parent)
    : GridToolButton(parent)
{ }

GridGroupPanelToolButton::~GridGroupPanelToolButton() = default;
