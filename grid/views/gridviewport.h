// SPDX-License-Identifier: MIT
#ifndef GRIDVIEWPORT_H
#define GRIDVIEWPORT_H

#include <ZarvelGrid/graphiccontrol.h>

#include <memory>

class GridBase;
class GridViewBase;
class GridViewportPrivate;

// The grid's painted surface: shows the primitive tree of the grid's view,
// or, while there is none, a placeholder that says the grid shows no data.
class ZARVEL_GRID_EXPORT GridViewport : public GraphicControl
{
    Q_OBJECT
public:
    explicit GridViewport(QWidget *parent);
    ~GridViewport() override;

    static GridViewport *get(const GridBase *grid);

    GridViewBase *view() const;
    // The view's root primitive becomes the control's root; null leaves the
    // control without one.
    void setView(GridViewBase *view);

    bool isPaintLocked() const override;
    GridDragDropObject *createNativeDragDropObject(const QPoint &pos) override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;

private:
    void paintPlaceholder();
    void restoreKeyFocus();

    ZVL_DECLARE_PRIVATE(GridViewport)
};

#endif // GRIDVIEWPORT_H
