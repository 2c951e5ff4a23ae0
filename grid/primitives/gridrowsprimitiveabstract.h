// SPDX-License-Identifier: MIT
#ifndef GRIDROWSPRIMITIVEABSTRACT_H
#define GRIDROWSPRIMITIVEABSTRACT_H

#include <ZarvelGrid/graphicprimitive.h>

#include <memory>

class GridRowsLayoutEngine;
class GridRowsLayoutEngineInterface;
class GridViewPrimitiveBase;

// The rows panel as the view primitive sees it: the panel in the central
// rows area whose engine lays the rows out, with the extents of the pinned
// rows (and new-item row) at its beginning and end.
class ZARVEL_GRID_EXPORT GridRowsPrimitiveAbstract : public GraphicPrimitive
{
public:
    explicit GridRowsPrimitiveAbstract(GraphicPrimitive *parent);
    ~GridRowsPrimitiveAbstract() override;

    virtual GridRowsLayoutEngineInterface *layoutEngine() const = 0;
    virtual int topFixedIndent() const = 0;
    virtual int bottomFixedIndent() const = 0;
    virtual void calculateFixedRows() = 0;
    // A new engine that lays the rows out for paper, owned by the caller;
    // none where the panel cannot print.
    virtual GridRowsLayoutEngine *createPrinterLayoutEngine() const;

private:
    friend class GridViewPrimitiveBase;
    // The printer's engine as the view primitive prints with it, the engine
    // going with the handle; none where the panel cannot print.
    virtual std::unique_ptr<GridRowsLayoutEngineInterface> createPrinterLayout() const;
};

#endif // GRIDROWSPRIMITIVEABSTRACT_H
