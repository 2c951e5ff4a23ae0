// SPDX-License-Identifier: MIT
#ifndef STYLELAYOUTTYPES_H
#define STYLELAYOUTTYPES_H

#include "kxglobal.h"

#include <QtCore/qrect.h>

namespace kx
{

// How a shape docks, anchors and keeps its size inside an automatic layout.
class StyleShapeConstraint
{
public:
    enum Align : qint32
    {
        AlignNone = 0,
        AlignTop = 1,
        AlignBottom = 2,
        AlignLeft = 3,
        AlignRight = 4
    };

    StyleShapeConstraint(Align align = AlignNone, bool fixedWidth = false, bool fixedHeight = false, bool left = false,
                         bool top = false, bool right = false, bool bottom = false, double verticalSpacing = 0.0,
                         double horizontalSpacing = 0.0);

    Align getAlign() const { return m_align; }
    void setAlign(Align align) { m_align = align; }
    bool fixedWidth() const { return flag(FixedWidthBit); }
    void setFixedWidth(bool on) { setFlag(FixedWidthBit, on); }
    bool fixedHeight() const { return flag(FixedHeightBit); }
    void setFixedHeight(bool on) { setFlag(FixedHeightBit, on); }
    bool getLeft() const { return flag(LeftBit); }
    void setLeft(bool on) { setFlag(LeftBit, on); }
    bool getTop() const { return flag(TopBit); }
    void setTop(bool on) { setFlag(TopBit, on); }
    bool getRight() const { return flag(RightBit); }
    void setRight(bool on) { setFlag(RightBit, on); }
    bool getBottom() const { return flag(BottomBit); }
    void setBottom(bool on) { setFlag(BottomBit, on); }
    double verticalSpacing() const { return m_verticalSpacing; }
    void setVerticalSpacing(double spacing) { m_verticalSpacing = spacing; }
    double horizontalSpacing() const { return m_horizontalSpacing; }
    void setHorizontalSpacing(double spacing) { m_horizontalSpacing = spacing; }

    bool operator==(const StyleShapeConstraint &other) const;
    bool operator!=(const StyleShapeConstraint &other) const { return !(*this == other); }
    StyleShapeConstraint normalized() const { return *this; }

    // The property bits (ConstraintProperties) of the parts that differ.
    StyleObjectProperty compare(const StyleShapeConstraint &other) const;
    // Copies the parts whose property bits are set; other bits are ignored.
    void assign(const StyleShapeConstraint &other, StyleObjectProperty properties);

    // The raw flag byte, two upper bits included.
    quint8 flagByte() const { return m_flags; }

private:
    enum FlagBit : quint8
    {
        FixedWidthBit = 0x01,
        FixedHeightBit = 0x02,
        LeftBit = 0x04,
        TopBit = 0x08,
        RightBit = 0x10,
        BottomBit = 0x20
    };
    bool flag(FlagBit bit) const { return (m_flags & bit) != 0; }
    void setFlag(FlagBit bit, bool on) { m_flags = on ? quint8(m_flags | bit) : quint8(m_flags & ~bit); }

    Align m_align;
    double m_verticalSpacing;
    double m_horizontalSpacing;
    quint8 m_flags = 0;
};

// Four lengths in the order left, top, right, bottom, compared exactly.
template <class Derived>
struct StyleShapeSides
{
    double left = 0.0;
    double top = 0.0;
    double right = 0.0;
    double bottom = 0.0;

    bool operator==(const Derived &o) const
    {
        return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
    }
    bool operator!=(const Derived &o) const { return !(*this == o); }
};

// Space kept around a shape.
struct StyleShapeMargins : StyleShapeSides<StyleShapeMargins>
{ };

// Space kept inside a container's frame.
struct StyleShapePaddings : StyleShapeSides<StyleShapePaddings>
{
    // The content area: same origin, each extent shrunk by the paddings and
    // never negative.
    QRectF removePadding(const QRectF &rect) const;
};

// Corner radii; bottom-left comes before bottom-right.
struct StyleShapeCorners
{
    double topLeft = 0.0;
    double topRight = 0.0;
    double bottomLeft = 0.0;
    double bottomRight = 0.0;

    bool operator==(const StyleShapeCorners &o) const
    {
        return topLeft == o.topLeft && topRight == o.topRight && bottomLeft == o.bottomLeft
            && bottomRight == o.bottomRight;
    }
    bool operator!=(const StyleShapeCorners &o) const { return !(*this == o); }
};

// A canonical size and the canonical margins (left, right, top, bottom: not
// the order of QMarginsF). Width and height -1 mean no canonical size.
struct StyleLayoutSize
{
    double width = -1.0;
    double height = -1.0;
    double left = 0.0;
    double right = 0.0;
    double top = 0.0;
    double bottom = 0.0;
};

} // namespace kx

#endif
