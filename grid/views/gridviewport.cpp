// SPDX-License-Identifier: MIT
#include "gridviewport.h"
#include "gridbase.h"
#include "gridcelloption_p.h"
#include "gridviewbase.h"

#include <gridglobal.h>
#include <gridviewprimitivebase.h>

#include <ZarvelBase/zarveldpi.h>

#include <QtCore/qpointer.h>
#include <QtGui/qevent.h>
#include <QtGui/qpainter.h>
#include <QtWidgets/qstyle.h>

class GridViewportPrivate
{
public:
    // The grid deletes its view; the viewport must not paint through a
    // view that has gone.
    QPointer<GridViewBase> view;
};

GridViewport::GridViewport(QWidget *parent)
    : GraphicControl(parent)
    , zvl_d_GridViewport(std::make_unique<GridViewportPrivate>())
{
    setAttribute(Qt::WA_InputMethodEnabled);
}

GridViewport::~GridViewport() = default;

GridViewport *GridViewport::get(const GridBase *grid)
{
    return grid ? qobject_cast<GridViewport *>(grid->viewport()) : nullptr;
}

GridViewBase *GridViewport::view() const
{
    Q_D(const GridViewport);
    return d->view;
}

void GridViewport::setView(GridViewBase *view)
{
    Q_D(GridViewport);
    d->view = view;
    setRoot(view ? view->layout() : nullptr);
    update();
}

bool GridViewport::isPaintLocked() const
{
    Q_D(const GridViewport);
    const GridViewBase *view = d->view;
    return view && view->isUpdating();
}

GridDragDropObject *GridViewport::createNativeDragDropObject(const QPoint &pos)
{
    Q_D(GridViewport);
    GridViewBase *view = d->view;
    if (view && view->layout())
        return view->layout()->createNativeDragDropObject(pos);
    return GraphicControl::createNativeDragDropObject(pos);
}

void GridViewport::paintEvent(QPaintEvent *event)
{
    if (rootPrimitive()) {
        // The view may go while it paints (a host asked for a text deletes it).
        const QPointer<GridViewBase> painted(view());
        if (painted)
            painted->beginPaintPass();
        {
            const GridCellOptionPass pass(painted);
            GraphicControl::paintEvent(event);
        }
        if (painted)
            painted->endPaintPass();
        return;
    }
    paintPlaceholder();
}

// The focused cell's primitive goes whenever its row is laid out anew (new
// data, a scroll), taking the scene's focus with it; a key that then reaches
// the grid goes to the primitive remembered as active, else to the view.
void GridViewport::restoreKeyFocus()
{
    if (focusGP() || !rootPrimitive())
        return;
    QFocusEvent in(QEvent::FocusIn, Qt::OtherFocusReason);
    widgetFocusIn(&in);
}

void GridViewport::keyPressEvent(QKeyEvent *event)
{
    restoreKeyFocus();
    GraphicControl::keyPressEvent(event);
}

void GridViewport::keyReleaseEvent(QKeyEvent *event)
{
    restoreKeyFocus();
    GraphicControl::keyReleaseEvent(event);
}

void GridViewport::paintPlaceholder()
{
    QPainter painter(this);
    const QRect all = rect();
    painter.fillRect(all, palette().brush(backgroundRole()).color());

    const QPixmap logo(QStringLiteral(":/res/zarvellogo32x32.png"));
    const QString message = GridBase::tr_compatible(ZvlGridIsNotConfiguredString);
    const int spacing = 5;
    const int width = std::min(painter.fontMetrics().horizontalAdvance(message) + logo.width()
                                   + zvl_DPIScaled(10, this),
                               all.width());
    const QRect area = QStyle::alignedRect(layoutDirection(), Qt::AlignCenter, QSize(width, all.height()), all);

    painter.setPen(Qt::gray);
    // The logo leads in the reading direction, the message follows it,
    // elided when the viewport is too narrow.
    QRect textRect = area;
    if (!logo.isNull()) {
        const QRect logoRect = QStyle::alignedRect(layoutDirection(), Qt::AlignLeft | Qt::AlignVCenter,
                                                   logo.size() / logo.devicePixelRatio(), area);
        painter.drawPixmap(logoRect, logo);
        if (layoutDirection() == Qt::RightToLeft)
            textRect.setRight(logoRect.left() - spacing);
        else
            textRect.setLeft(logoRect.right() + 1 + spacing);
    }
    const QString shown = painter.fontMetrics().elidedText(message, Qt::ElideRight, std::max(0, textRect.width()));
    painter.drawText(textRect, Qt::AlignCenter, shown);

    painter.drawRect(all.adjusted(0, 0, -1, -1));
}
