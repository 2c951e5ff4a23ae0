// SPDX-License-Identifier: MIT
#ifndef GRIDCHECKBOXPRIMITIVE_H
#define GRIDCHECKBOXPRIMITIVE_H

#include <ZarvelGrid/zarvelgrid_global.h>

#include <ZarvelGrid/embedgraphicprimitive.h>

#include <memory>

class GridCheckBox;
class GridCheckBoxPrimitivePrivate;

// A grid check box inside a primitive (a card's column tab, the filter
// panel). Its parent keeps its hover while the pointer is over the box.
class ZARVEL_GRID_EXPORT GridCheckBoxPrimitive : public EmbedGraphicPrimitive
{
public:
    // An unstyled box always looks like a check box and does not paint the
    // pointer's hover.
    GridCheckBoxPrimitive(GraphicPrimitive *parent, bool styled);
    ~GridCheckBoxPrimitive() override;

    // Null once the widget is gone (its control deleted it).
    GridCheckBox *checkBox() const;
    void setText(const QString &text);
    void setChecked(bool checked);
    bool isChecked() const;
    void setFont(const QFont &font);

    void mouseOverEvent(const QPoint &pos) override;
    void mouseOutEvent() override;

private:
    ZVL_DECLARE_PRIVATE(GridCheckBoxPrimitive)
};

#endif // GRIDCHECKBOXPRIMITIVE_H
