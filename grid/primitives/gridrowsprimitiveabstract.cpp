// SPDX-License-Identifier: MIT
#include "gridrowsprimitiveabstract.h"
#include "gridprimitivekinds.h"

GridRowsPrimitiveAbstract::GridRowsPrimitiveAbstract(GraphicPrimitive *parent)
    : GraphicPrimitive(parent)
{
    setId(GridRowsPanelKind);
}

GridRowsPrimitiveAbstract::~GridRowsPrimitiveAbstract() = default;

GridRowsLayoutEngineInterface *GridRowsPrimitiveAbstract::createPrinterLayoutEngine() const
{
    return nullptr;
}
