// SPDX-License-Identifier: MIT
#include "griddragwindows.h"
#include "gridcolumn.h"
#include "gridviewbase.h"

#include <ZarvelBase/commonstyle.h>
#include <ZarvelBase/styleoption.h>

#include <ZarvelBase/paintinghelpers.h>
#include <ZarvelBase/segoemdl2font.h>

#include <QtGui/qpainter.h>
#include <QtCore/qpointer.h>
#include <QtGui/qtransform.h>
#include <QtWidgets/qstyle.h>

// Draws the windows shown while a column header is dragged: a picture of the header and an arrow
// for the drop place. Both build on a base window without a background, so only what paintEvent
// draws is seen. The header picture is made afresh on each paint from the column's style option
// and the grid's style. The arrow fixes its position and colour on construction and turns a glyph
// to match.
class ColumnArrowWidgetPrivate
{
public:
    QColor color;
    ColumnMovePosition position = UndefinedPosition;
};

GridTranslucentWindow::GridTranslucentWindow(QWidget *parent)
    : QWidget(parent, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setAttribute(Qt::WA_NoSystemBackground);
    setAttribute(Qt::WA_TranslucentBackground);
}

GridTranslucentWindow::~GridTranslucentWindow() = default;

class DragColumnWidgetPrivate
{
public:
    // Becomes null when the column is destroyed, which paintEvent tests before drawing.
    QPointer<GridColumnBase> column;
};

DragColumnWidget::DragColumnWidget(QWidget *parent, GridColumnBase *column, const QSize &size)
    : GridTranslucentWindow(parent)
    , zvl_d_DragColumnWidget(std::make_unique<DragColumnWidgetPrivate>())
{
    Q_D(DragColumnWidget);
    d->column = column;
    setGeometry(QRect(QPoint(0, 0), size));
    setWindowOpacity(0.7);
}

DragColumnWidget::~DragColumnWidget() = default;

GridColumnBase *DragColumnWidget::column() const
{
    Q_D(const DragColumnWidget);
    return d->column;
}

void DragColumnWidget::paintEvent(QPaintEvent *)
{
    GridColumnBase *c = column();
    GridViewBase *view = c ? c->viewBase() : nullptr;
    QWidget *grid = view ? view->gridWidget() : nullptr;
    // A missing column, view or grid widget each ends here as null, leaving the window fully
    // transparent.
    if (!grid)
        return;
    GridHeaderStyleOption option;
    c->initStyleOption(&option);
    // The option describes the header in the grid, which may be pressed or hovered during the
    // drag; both states are dropped before raising it.
    option.state &= ~(QStyle::State_Sunken | QStyle::State_MouseOver);
    option.state |= QStyle::State_Raised;
    option.position = QStyleOptionHeader::OnlyOneSection;
    option.selectedPosition = QStyleOptionHeader::NotAdjacent;
    // The painter works in window coordinates, so the section must start at this window's corner,
    // wherever the header lies in the grid.
    option.rect = rect();
    // The dragged header is drawn at rest, never half-way through a hover.
    grid->setProperty("_zvl_no_animation", false);
    QPainter painter(this);
    grid->style()->drawComplexControl(QStyle::ComplexControl(CommonStyle::CC_GridHeaderSection), &option, &painter,
                                      grid);
}

ColumnArrowWidget::ColumnArrowWidget(QWidget *parent, const QColor &color, ColumnMovePosition position)
    : GridTranslucentWindow(parent)
    , zvl_d_ColumnArrowWidget(std::make_unique<ColumnArrowWidgetPrivate>())
{
    Q_D(ColumnArrowWidget);
    Q_UNUSED(color);
    d->position = position;
    d->color = zvl_isColorLight(palette().color(QPalette::Window)) ? QColor(Qt::darkRed) : QColor(Qt::red);
    // A virtual call in a constructor stops at this class: an override of sizeHint() further down
    // would not set the size.
    setGeometry(QRect(QPoint(0, 0), sizeHint()));
}

ColumnArrowWidget::~ColumnArrowWidget() = default;

QSize ColumnArrowWidget::sizeHint() const
{
    return QSize(11, 11);
}

QColor ColumnArrowWidget::arrowColor() const
{
    Q_D(const ColumnArrowWidget);
    return d->color;
}

ColumnMovePosition ColumnArrowWidget::position() const
{
    Q_D(const ColumnArrowWidget);
    return d->position;
}

void ColumnArrowWidget::paintEvent(QPaintEvent *)
{
    Q_D(ColumnArrowWidget);
    SegoeMDL2Font::IconSymbol glyph = SegoeMDL2Font::IconSymbol(0);
    qreal angle = 0;
    switch (d->position) {
    case PreviousColumnPosition:
        glyph = SegoeMDL2Font::ChromeBackContrast;
        break;
    case NextColumnPosition:
        glyph = SegoeMDL2Font::ChromeBackContrastMirrored;
        break;
    case PreviousRowPosition:
        glyph = SegoeMDL2Font::ChromeBackContrastMirrored;
        // The painter gets the inverse of this angle, so 90 turns the glyph counter-clockwise and
        // the right-pointing arrow points up.
        angle = 90;
        break;
    case NextRowPosition:
        glyph = SegoeMDL2Font::ChromeBackContrastMirrored;
        angle = -90;
        break;
    default:
        break;
    }
    // Rotated about the window's centre, so the glyph stays in the window.
    QTransform rotation;
    // Taken in floating point: 11 by 11 gives (5.5, 5.5), and a quarter turn maps the square onto
    // itself. The integer centre (5, 5) would shift it by one pixel.
    const QPointF centre = QRectF(rect()).center();
    rotation.translate(centre.x(), centre.y()).rotate(angle).translate(-centre.x(), -centre.y());
    const QRect mapped = rotation.mapRect(rect());
    QPainter painter(this);
    // Undoes the mapping of the rectangle, so what is drawn in mapped lands back on rect() with
    // only the glyph turned.
    painter.setTransform(rotation.inverted(), true);
    SegoeMDL2Font::paintSymbol(&painter, glyph, mapped, d->color);
}
