// SPDX-License-Identifier: MIT
#include "ribbonoverflowmenubutton_p.h"
#include "ribbonoverflowmenu_p.h"

#include <commonstyle.h>
#include <segoemdl2font.h>

#include <QtCore/qpointer.h>
#include <QtGui/qevent.h>
#include <QtGui/qpainter.h>
#include <QtWidgets/qstyleoption.h>

#include <cmath>

// Draws the button with the "more" glyph and runs the overflow menu from a left press. The press
// fills the menu, leaves the opening to the base class and empties the menu right after, so the
// base call has to last until the menu is closed.
RibbonOverflowMenuButton::RibbonOverflowMenuButton(QWidget *parent)
    : RibbonButton(parent)
{ }

RibbonOverflowMenuButton::~RibbonOverflowMenuButton() = default;

// The menu holds its entries only while it is open: the controls it lends
// belong to their groups the rest of the time.
void RibbonOverflowMenuButton::mousePressEvent(QMouseEvent *event)
{
    // Other buttons leave the event ignored, so it travels on to the parent widget; a left press
    // is accepted at the end whatever the base class made of it.
    event->ignore();
    if (event->button() != Qt::LeftButton)
        return;
    QPointer<RibbonOverflowMenu> menu = qobject_cast<RibbonOverflowMenu *>(this->menu());
    if (menu) {
        menu->fillMenu();
        // A command run from the menu may delete the menu or this button, so both are checked
        // before they are used again.
        QPointer<RibbonOverflowMenuButton> self(this);
        RibbonButton::mousePressEvent(event);
        if (menu)
            menu->clear();
        if (!self)
            return;
    } else {
        RibbonButton::mousePressEvent(event);
    }
    event->accept();
}

void RibbonOverflowMenuButton::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event);
    QPainter painter(this);
    QStyleOptionToolButton option;
    initStyleOption(&option);
    // Without features the style gets no menu arrow to draw beside the glyph.
    option.features = QStyleOptionToolButton::None;
    // The glyph follows the shorter side: a button of 40 by 20 gives 20 / 2.5, a glyph of 8 by 8.
    const int side = int(std::lround(qMin(option.rect.width(), option.rect.height()) / 2.5));
    const QColor color = option.palette.color(option.palette.currentColorGroup(), foregroundRole());
    option.icon = QIcon(SegoeMDL2Font::pixmap(SegoeMDL2Font::More, QSize(side, side), color));
    option.iconSize = QSize(side, side);
    option.text.clear();
    option.toolButtonStyle = Qt::ToolButtonIconOnly;
    style()->drawComplexControl(static_cast<QStyle::ComplexControl>(CommonStyle::CC_RibbonButton), &option, &painter,
                                this);
}
