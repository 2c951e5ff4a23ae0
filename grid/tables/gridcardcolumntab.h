// SPDX-License-Identifier: MIT
#ifndef GRIDCARDCOLUMNTAB_H
#define GRIDCARDCOLUMNTAB_H

#include <ZarvelGrid/gridtabcolumnprimitive.h>

class GridCheckBoxPrimitive;
class GridCardColumnTabPrimitivePrivate;

// A field's tab in the card view's field chooser. Every field has one, shown
// or not: the check box at its right end says whether the field stands on
// the cards, and ticking it shows or hides the field.
class ZARVEL_GRID_EXPORT GridCardColumnTabPrimitive : public GridTabColumnPrimitiveBase
{
public:
    GridCardColumnTabPrimitive(GraphicPrimitive *parent, GridColumnBase *column);
    ~GridCardColumnTabPrimitive() override;

    void updateLayout() override;
    int extraRightIndent() const override;

    // The box follows the field's visibility in the view.
    void updateChecked();
    GridCheckBoxPrimitive *checkBox() const;
    void checkBoxClicked(bool checked);

private:
    ZVL_DECLARE_PRIVATE(GridCardColumnTabPrimitive)
};

#endif // GRIDCARDCOLUMNTAB_H
