// SPDX-License-Identifier: MIT
#include "gridcellrowitem.h"

GridCellRowItem::~GridCellRowItem() = default;
