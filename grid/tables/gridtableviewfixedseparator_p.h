// SPDX-License-Identifier: MIT
#ifndef GRIDTABLEVIEWFIXEDSEPARATOR_P_H
#define GRIDTABLEVIEWFIXEDSEPARATOR_P_H

#include <graphicprimitive.h>

#include <QtCore/qpointer.h>

class GridTableViewPrimitive;

// The lines where the fixed columns end, drawn over the whole view. It sits
// above the rows and headers and lets every mouse event through to them.
class GridTableViewFixedSeparatorPrimitive : public GraphicPrimitive
{
public:
    explicit GridTableViewFixedSeparatorPrimitive(GridTableViewPrimitive *root);
    ~GridTableViewFixedSeparatorPrimitive() override;

    void paintEvent(QPainter &painter) override;

private:
    GridTableViewPrimitive *m_root;
};

#endif // GRIDTABLEVIEWFIXEDSEPARATOR_P_H
