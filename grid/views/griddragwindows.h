// SPDX-License-Identifier: MIT
#ifndef GRIDDRAGWINDOWS_H
#define GRIDDRAGWINDOWS_H

#include <ZarvelGrid/gridviewsizing.h>

#include <QtWidgets/qwidget.h>

#include <memory>

class ColumnArrowWidgetPrivate;
class DragColumnWidgetPrivate;
class GridColumnBase;

// A frameless, translucent tool-tip window shown while a header is dragged:
// it neither takes the focus nor appears in the task bar.
class ZARVEL_GRID_EXPORT GridTranslucentWindow : public QWidget
{
    Q_OBJECT
public:
    explicit GridTranslucentWindow(QWidget *parent);
    ~GridTranslucentWindow() override;
};

// The dragged column's header, drawn raised as a single section. The
// column may go while it is dragged; the window then shows nothing.
class ZARVEL_GRID_EXPORT DragColumnWidget : public GridTranslucentWindow
{
    Q_OBJECT
public:
    DragColumnWidget(QWidget *parent, GridColumnBase *column, const QSize &size);
    ~DragColumnWidget() override;

    GridColumnBase *column() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    ZVL_DECLARE_PRIVATE(DragColumnWidget)
};

// The arrow that marks where a dragged column will land.
class ZARVEL_GRID_EXPORT ColumnArrowWidget : public GridTranslucentWindow
{
    Q_OBJECT
public:
    // The colour is chosen from the window's palette, whatever is passed:
    // it must stand out on the window colour.
    ColumnArrowWidget(QWidget *parent, const QColor &color, ColumnMovePosition position);
    ~ColumnArrowWidget() override;

    QSize sizeHint() const override;
    QColor arrowColor() const;
    ColumnMovePosition position() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    ZVL_DECLARE_PRIVATE(ColumnArrowWidget)
};

#endif // GRIDDRAGWINDOWS_H
