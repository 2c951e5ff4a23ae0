// SPDX-License-Identifier: MIT
#ifndef STYLEOBJECTPAINTER_H
#define STYLEOBJECTPAINTER_H

#include <QtCore/qlist.h>
#include <QtCore/qrect.h>

class QPainter;
class QRegion;

namespace kx
{

class IStyleObjectTree;
class IStyleShapeAppearance;
class StyleObject;
class StyleObjectTree;
class StyleArtboard;
class StyleComponent;
class StyleComponentState;
class StyleRect;
class StyleLine;
class StyleEllipse;
class StylePolygon;
class StylePath;
class StyleText;
class StyleGroup;
class StyleCompound;
class StyleGrid;
class StyleMask;
class StyleObjectLink;

// Paints design objects with a QPainter: containers with their children,
// each object under its transform, opacity, composition, clipping and
// paddings, components cross-faded while a state animation runs, and drop
// shadows from the object's blurred silhouette. A region is always in the
// painted object's own coordinates; it chooses the children worth painting
// and does not clip.
//
// Derived painters may reach host code from paint() and paintObject(); the
// host may delete objects of the tree there. This painter touches an object
// again after such a call only while the tree still holds it.
class StyleObjectPainter
{
public:
    explicit StyleObjectPainter(const IStyleObjectTree *tree);
    virtual ~StyleObjectPainter();

    const IStyleObjectTree *tree() const { return m_tree; }

    // One object with everything below it, its shadow included.
    virtual void paint(QPainter *painter, const StyleObject *object, const QRegion &region) const;
    // One object by its kind, without its shadow.
    virtual void paintObject(QPainter *painter, const StyleObject *object, const QRegion &region) const;

    void paintArtboards(QPainter *painter, const StyleObject *artboards, const QRegion &region) const;
    void paintArtboard(QPainter *painter, const StyleArtboard *artboard, const QRegion &region) const;
    void paintComponent(QPainter *painter, const StyleComponent *component, const QRegion &region) const;
    void paintComponentState(QPainter *painter, const StyleComponentState *state, const QRegion &region) const;
    void paintRect(QPainter *painter, const StyleRect *rect, const QRegion &region) const;
    void paintLine(QPainter *painter, const StyleLine *line, const QRegion &region) const;
    void paintEllipse(QPainter *painter, const StyleEllipse *ellipse, const QRegion &region) const;
    void paintPolygon(QPainter *painter, const StylePolygon *polygon, const QRegion &region) const;
    void paintPath(QPainter *painter, const StylePath *path, const QRegion &region) const;
    void paintText(QPainter *painter, const StyleText *text, const QRegion &region) const;
    void paintGroup(QPainter *painter, const StyleGroup *group, const QRegion &region) const;
    void paintCompound(QPainter *painter, const StyleCompound *compound, const QRegion &region) const;
    void paintGrid(QPainter *painter, const StyleGrid *grid, const QRegion &region) const;
    void paintMask(QPainter *painter, const StyleMask *mask, const QRegion &region) const;
    void paintLink(QPainter *painter, const StyleObjectLink *link, const QRegion &region) const;
    // From the last child to the first, so that the first ends on top.
    void paintChildren(QPainter *painter, const QList<StyleObject *> &children, const QRegion &region) const;

    // The painter's opacity times the appearance's, and its composition
    // mode unless the appearance keeps the painter's.
    void beginPaint(QPainter *painter, const IStyleShapeAppearance *appearance) const;
    // The caller's save and restore undo what beginPaint changed.
    void endPaint(QPainter *painter, const IStyleShapeAppearance *appearance) const;

    // True when the object has an effect: then its shadow and the object
    // itself are painted.
    bool paintShapeWithEffects(QPainter *painter, const StyleObject *object, const QRegion &region) const;

    // What painting the object covers, its shadow included, in the
    // coordinates of the document root.
    static QRectF updateRect(const StyleObject *object);

private:
    // Leaf shapes: their own fill, stroke or text.
    void paintLeaf(QPainter *painter, const StyleObject *object, const QRegion &region) const;
    // Groups, states, grids and masks: background, clip, paddings, children.
    void paintFramed(QPainter *painter, const StyleObject *object, const QRegion &region) const;
    // The children of an object of `tree`, held by it when painted.
    void paintChildList(QPainter *painter, const StyleObjectTree *tree, const QList<StyleObject *> &children,
                        const QRegion &region) const;

    const IStyleObjectTree *m_tree;
};

} // namespace kx

#endif
