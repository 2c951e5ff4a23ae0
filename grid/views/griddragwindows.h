// SPDX-License-Identifier: MIT
#ifndef GRIDDRAGWINDOWS_H
#define GRIDDRAGWINDOWS_H

#include <gridviewsizing.h>

#include <QtWidgets/qwidget.h>

#include <memory>

class ColumnArrowWidgetPrivate;

// A frameless, translucent tool-tip window shown while a header is dragged:
// it neither takes the focus nor appears in the task bar.
class ZARVEL_GRID_EXPORT GridTranslucentWindow : public QWidget
{
    Q_OBJECT
public:
    explicit GridTranslucentWindow(QWidget *parent);
    ~GridTranslucentWindow() override;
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
