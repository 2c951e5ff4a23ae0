// SPDX-License-Identifier: MIT
#include "gridcellrowitem_p.h"

GridCellRowItem::~GridCellRowItem() = default;
