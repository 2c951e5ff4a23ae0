// SPDX-License-Identifier: MIT
#ifndef STYLESHAPECONTAINER_H
#define STYLESHAPECONTAINER_H

#include "styleshapeobject.h"

namespace kx
{

class StyleObjectLayout;

// A shape that lists other objects as its children and may show a frame
// around them. Its content rectangle comes from the children, or from the
// frame size when framed, grown by the paddings. Its automatic layout is
// made on first use and handles frame and alignment changes first.
class StyleShapeContainer : public StyleShapeRoundedObject,
                            public IStyleObjectContainer,
                            public IStyleFrame,
                            public IStyleClient
{
public:
    StyleShapeContainer(StyleObjectTree *tree, StyleObjectID::Type type);
    ~StyleShapeContainer() override;

    void assign(const StyleObject *source, StyleObjectProperty properties) override;
    bool isEqual(const StyleObject *other) const override;
    void updateContentRect(const QRectF &rect, ContentResizePolicy policy) override;
    QRectF calcContentRect(QRectF &boundingRect) const override;
    void finalize() override;
    QSizeF contentSizeHint(const QSizeF &size) const override;

    StyleObject *getChild(int index) const override;
    int childCount() const override;
    int childIndex(const StyleObject *child) const override;
    int addChild(StyleObject *child) override;
    bool deleteChild(StyleObject *child) override;
    int insertChild(int index, StyleObject *child) override;
    int moveChild(int from, int to) override;

    bool hasClipping() const override;
    void setClipping(bool clipping) override;
    bool hasFrame() const override;
    void setFrame(bool frame) override;
    const QSizeF &frameSize() const override;
    void setFrameSize(const QSizeF &size) override;
    const StyleShapePaddings &paddings() const override;
    void setPaddings(const StyleShapePaddings &paddings) override;
    // True whatever is stored in a tree without meta data.
    bool aspectRatio() const override;
    void setAspectRatio(bool keep) override;
    Qt::Alignment contentAlignment() const override;
    void setContentAlignment(Qt::Alignment alignment) override;

    QRectF clientRect() const override;
    void setClientRect(const QRectF &rect, ContentResizePolicy policy) override;

    const QList<StyleObject *> &children() const { return m_children; }
    // Made by the tree's layout engine on first request; owned.
    StyleObjectLayout *layout() const;
    bool hasLayout() const { return m_layout != nullptr; }
    void deleteLayout();

protected:
    // The content and painted rectangles of a list of children under this
    // container's frame, clipping and paddings.
    QRectF contentFromList(const QList<StyleObject *> &list, QRectF &boundingRect) const;
    // The container's own layout when a change should be offered to it.
    StyleObjectLayout *routeOwnLayout() const;

private:
    QList<StyleObject *> m_children;
    mutable StyleObjectLayout *m_layout = nullptr;
    StyleFrameValues m_frame;
};

// A drawing board of the document. A workspace board has no frame and no
// layout; its children stand directly in the document.
class StyleArtboard : public StyleShapeContainer
{
public:
    explicit StyleArtboard(StyleObjectTree *tree);
    ~StyleArtboard() override;

    void assign(const StyleObject *source, StyleObjectProperty properties) override;
    bool isEqual(const StyleObject *other) const override;
    bool hasFrame() const override;
    void setFrame(bool frame) override;

    bool isWorkspace() const { return m_workspace; }
    // For building the board: reports nothing.
    void setWorkspace(bool workspace);

    double x() const { return translate().x(); }
    double y() const { return translate().y(); }
    void setX(double x);
    void setY(double y);
    double width() const { return frameSize().width(); }
    double height() const { return frameSize().height(); }
    void setWidth(double width);
    void setHeight(double height);

private:
    bool m_workspace = false;
};

// A group of shapes: a shape container with nothing of its own.
class StyleGroup : public StyleShapeContainer
{
public:
    explicit StyleGroup(StyleObjectTree *tree);
    ~StyleGroup() override;
};

// Its children's outlines combined by a boolean operation.
class StyleCompound : public StyleShapeContainer
{
public:
    enum Operation : qint32
    {
        Unknown = 0,
        Add = 1,
        Subtract = 2,
        Intersect = 3,
        Exclude = 4
    };

    explicit StyleCompound(StyleObjectTree *tree);
    ~StyleCompound() override;

    void assign(const StyleObject *source, StyleObjectProperty properties) override;
    bool isEqual(const StyleObject *other) const override;

    Operation operation() const { return m_operation; }
    // For building the compound: reports nothing.
    void setOperation(Operation operation);

private:
    Operation m_operation = Unknown;
};

// Its children form one cell that is repeated over the grid's area.
class StyleGrid : public StyleShapeContainer
{
public:
    explicit StyleGrid(StyleObjectTree *tree);
    ~StyleGrid() override;

    void assign(const StyleObject *source, StyleObjectProperty properties) override;
    bool isEqual(const StyleObject *other) const override;
    void updateContentRect(const QRectF &rect, ContentResizePolicy policy) override;
    QRectF calcContentRect(QRectF &boundingRect) const override;
    QSizeF contentSizeHint(const QSizeF &size) const override;

    const QSizeF &gridSize() const { return m_gridSize; }
    // For building the grid: reports nothing and marks nothing dirty.
    void setGridSize(const QSizeF &size);
    double gridPaddingX() const { return m_gridPaddingX; }
    double gridPaddingY() const { return m_gridPaddingY; }
    // For building the grid: report nothing.
    void setGridPaddingX(double gap) { m_gridPaddingX = gap; }
    void setGridPaddingY(double gap) { m_gridPaddingY = gap; }
    int findChildByName(const QString &name) const;

    // Caches of the last content computation.
    const QRectF &cellRect() const { return m_cellRect; }
    int columns() const { return m_columns; }
    int rows() const { return m_rows; }

    // The counts come from documents; more cells than this are not painted.
    static constexpr int MaximumCellCount = 10000;

private:
    QSizeF m_gridSize;
    mutable QRectF m_cellRect;
    double m_gridPaddingX = 0.0;
    double m_gridPaddingY = 0.0;
    mutable int m_columns = 0;
    mutable int m_rows = 0;
};

// Its first clip-count children clip what the others show.
class StyleMask : public StyleShapeContainer
{
public:
    explicit StyleMask(StyleObjectTree *tree);
    ~StyleMask() override;

    void assign(const StyleObject *source, StyleObjectProperty properties) override;
    bool isEqual(const StyleObject *other) const override;
    QRectF calcContentRect(QRectF &boundingRect) const override;
    void finalize() override;

    int clipCount() const { return m_clipCount; }
    void setClipCount(int count);
    bool isChildClip(const StyleObject *child) const;
    QList<StyleObject *> clip() const;
    QList<StyleObject *> content() const;

private:
    int m_clipCount = 0;
};

} // namespace kx

#endif
