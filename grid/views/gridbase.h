// SPDX-License-Identifier: MIT
#ifndef GRIDBASE_H
#define GRIDBASE_H

#include "gridhitinfo.h"
#include "gridviewbase.h"

#include <zarvelgrid_global.h>

#include <ZarvelBase/abstractscrollarea.h>

#include <memory>

class GridBasePrivate;
class GridThemeManager;
class GridModelController;
class GridViewInterface;

// The widget of every grid: a scroll area whose viewport paints the one view
// the grid shows, its root view.
class ZARVEL_GRID_EXPORT GridBase : public AbstractScrollArea
{
    Q_OBJECT
    Q_PROPERTY(GridViewBase *rootView READ rootView)
public:
    enum SaveOptionFlag
    {
        SaveNone = 0,
        SaveAutoFormatting = 1,
        SaveLayout = 2,
        SaveFilter = 4,
        SaveFilterHistory = 8,
        SaveFindPanel = 16,
        SaveSummary = 32,
        SaveRows = 64,
        SaveAll = 127
    };
    Q_DECLARE_FLAGS(SaveOption, SaveOptionFlag)
    Q_FLAG(SaveOption)

    explicit GridBase(QWidget *parent = nullptr);
    ~GridBase() override;

    GridViewBase *rootView() const;
    // Destroys the current view and shows the given one (none for null).
    void setRootView(GridViewBase *view);

    // What the viewport shows at pos (viewport coordinates), and every
    // element of the shown view that has a kind, parents first.
    GridHitInfo hitInfo(const QPoint &pos) const;
    QList<GridHitInfo> hitInfoAll() const;

    QSize sizeHint() const override;
    double scaleFactor() const override;
    bool setScaleFactor(double factor) override;

    // Installs the grid's translations once per process: the named catalogue,
    // or the first of the system's UI languages that has one.
    static bool loadTranslation(const QString &name = QString());
    static QString tr_compatible(const char *sourceText, const char *disambiguation = nullptr);

    virtual GridModelController *createController(GridViewInterface *view) const;

    // The accent shared by every grid of the process, made on first use and
    // deleted with the last grid.
    static GridThemeManager *themeManager();

protected:
    bool event(QEvent *event) override;
    void initStyleOption(QStyleOptionFrame *option) const override;
    bool viewportEvent(QEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    virtual void paletteChanged();
    virtual void fontChanged();
    virtual void styleChanged();
    // The view type the derived grid widget last chose, whatever its
    // enumeration; 0 (no view) on a new grid.
    int storedViewType() const;
    void setStoredViewType(int type);

private:
    ZVL_DECLARE_PRIVATE(GridBase)
};

Q_DECLARE_OPERATORS_FOR_FLAGS(GridBase::SaveOption)

#endif // GRIDBASE_H
