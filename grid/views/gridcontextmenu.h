// SPDX-License-Identifier: MIT
#ifndef GRIDCONTEXTMENU_H
#define GRIDCONTEXTMENU_H

#include <ZarvelGrid/zarvelgrid_global.h>

#include <ZarvelBase/popupmenu.h>

#include <memory>

class GraphicPrimitive;
class GridContextMenuPrivate;

// The view's popup menu; it remembers the primitive it was opened on, so
// that its actions can act on what was clicked.
class ZARVEL_GRID_EXPORT GridContextMenu : public PopupMenu
{
    Q_OBJECT
public:
    explicit GridContextMenu(QWidget *parent);
    ~GridContextMenu() override;

    using PopupMenu::show;
    // Shows the menu at (x, y), global coordinates, without waiting.
    void show(int x, int y, GraphicPrimitive *hit);
    // The primitive the menu was opened on; null when there was none or it
    // has left its scene since.
    GraphicPrimitive *hit() const;
    // Remembers the primitive for a menu run with exec.
    void setHit(GraphicPrimitive *hit);

private:
    ZVL_DECLARE_PRIVATE(GridContextMenu)
};

#endif // GRIDCONTEXTMENU_H
