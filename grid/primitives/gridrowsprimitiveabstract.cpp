// SPDX-License-Identifier: MIT
#include "gridrowsprimitiveabstract.h"
#include "gridrowslayoutengineinterface_p.h"
#include "gridprimitivekinds.h"

// Gives the rows panel its kind number at construction and declines printing by default: both
// printer factories return null until a subclass overrides them, so callers must check the result.
GridRowsPrimitiveAbstract::GridRowsPrimitiveAbstract(GraphicPrimitive *parent)
    : GraphicPrimitive(parent)
{
    setId(GridRowsPanelKind);
}

GridRowsPrimitiveAbstract::~GridRowsPrimitiveAbstract() = default;

GridRowsLayoutEngine *GridRowsPrimitiveAbstract::createPrinterLayoutEngine() const
{
    return nullptr;
}

std::unique_ptr<GridRowsLayoutEngineInterface> GridRowsPrimitiveAbstract::createPrinterLayout() const
{
    return nullptr;
}
