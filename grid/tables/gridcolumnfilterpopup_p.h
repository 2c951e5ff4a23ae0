// SPDX-License-Identifier: MIT
#ifndef GRIDCOLUMNFILTERPOPUP_P_H
#define GRIDCOLUMNFILTERPOPUP_P_H

class GridColumnFilterPopup;
class GridColumnFilterPopupInterface;

// The handle the column keeps of its popup; it lives as long as the popup.
GridColumnFilterPopupInterface *zvl_columnFilterPopupHandle(GridColumnFilterPopup *popup);

#endif // GRIDCOLUMNFILTERPOPUP_P_H
