// SPDX-License-Identifier: MIT
#ifndef STYLELAYOUTITEM_H
#define STYLELAYOUTITEM_H

#include "kxglobal.h"
#include "stylelayouttypes.h"

#include <QtCore/qhash.h>
#include <QtCore/qlist.h>
#include <QtCore/qnamespace.h>
#include <QtCore/qrect.h>
#include <QtCore/qset.h>

namespace kx
{

class StyleObject;
class StyleShape;
class KXLayoutItem;
class StyleObjectLayout;

// Layout arithmetic: fuzzy equality (absolute near 0, relative elsewhere),
// and values brought into the range the engine works in, so that NaN,
// infinity or huge numbers in a document cannot poison a whole arrangement.
bool layoutEqual(double a, double b);
bool layoutEqual(const QSizeF &a, const QSizeF &b);
bool layoutNearZero(double value);
double layoutValue(double value);
QRectF layoutRect(const QRectF &rect);

// A rectangle of `size` placed in `rect` by alignment flags; no horizontal
// flag means left, right-to-left swaps left and right unless AlignAbsolute.
QRectF alignedRectF(Qt::LayoutDirection direction, Qt::Alignment alignment, const QSizeF &size, const QRectF &rect);

// One upward request: the rectangles the topmost reached objects must take,
// and the arrange states that hold requested rectangles until it ends.
class ArrangeContext
{
public:
    // What one layout item remembers during a request.
    class ArrangeState
    {
    public:
        ArrangeState() = default;
        ~ArrangeState();

        bool getItemRect(const KXLayoutItem *item, QRectF &rect) const;
        bool hasItems() const { return !m_items.isEmpty(); }
        QRectF rects() const;
        // The main size an open row needs so that the requested children grow
        // as asked, scaled up to the whole remaining canonical size.
        double parentSizeByItemSize(Qt::Orientation orientation, bool measured, double remaining) const;

        void setItemRect(const KXLayoutItem *item, const QRectF &rect) { m_items.insert(item, rect); }
        const QRectF &rect() const { return m_rect; }
        void setRect(const QRectF &rect) { m_rect = rect; }
        void forget(const KXLayoutItem *item) { m_items.remove(item); }

    private:
        friend class ArrangeContext;
        Q_DISABLE_COPY_MOVE(ArrangeState)

        QHash<const KXLayoutItem *, QRectF> m_items;
        QRectF m_rect;
        // The request the state is registered with, so that an item deleted
        // during the request leaves no dangling entry behind.
        ArrangeContext *m_context = nullptr;
    };

    explicit ArrangeContext(StyleObject *object);
    ~ArrangeContext();

    StyleObject *object() const { return m_object; }
    void addTopLevelRect(StyleObject *object, const QRectF &rect);
    void addState(ArrangeState *state);
    QList<StyleObject *> parentObjects() const;
    void updateGeometry();

private:
    Q_DISABLE_COPY_MOVE(ArrangeContext)

    StyleObject *m_object;
    QHash<StyleObject *, QRectF> m_topLevel;
    QList<StyleObject *> m_topLevelOrder;
    QSet<ArrangeState *> m_states;
};

// A node of the layout tree of one object.
class KXLayoutItem
{
public:
    enum Flag : quint8
    {
        HeightForWidthFlag = 0x1,
        LimitsDirtyFlag = 0x2
    };

    virtual ~KXLayoutItem();

    virtual bool isEmpty() const = 0;
    virtual bool isCentral() const { return false; }
    virtual bool isLayout() const { return false; }
    virtual KXLayoutItem *parent() const { return m_parent; }
    virtual QSizeF contentSizeHint(const QSizeF &size) const;
    virtual bool isRootLayout() const { return false; }
    virtual bool isMasked() const { return false; }
    virtual void setLimitsDirty();
    virtual void clearMetrics();
    virtual void calcMetrics(bool canonical, bool force);
    virtual void calcCanonicalSize(QSizeF &size, bool force) const;
    virtual void calcMinMaxSize();
    virtual QRectF calcContentRect(KXLayoutItem *child, const QRectF &rect, ContentResizePolicy policy) = 0;
    virtual QRectF calcRect(double &spacing, double &gap) const = 0;
    virtual QRectF boundingRect(const QRectF &rect) const;

    // The only way to arrange an item; measure-only requests are cached.
    QRectF setRect(const QRectF &rect, ContentResizePolicy policy);
    const QSizeF &minimumSize() const { return m_minimumSize; }
    const QSizeF &maximumSize() const { return m_maximumSize; }
    bool hasHeightForWidth() const { return (m_flags & HeightForWidthFlag) != 0; }
    bool limitsDirty() const { return (m_flags & LimitsDirtyFlag) != 0; }
    void setParent(KXLayoutItem *parent) { m_parent = parent; }
    bool useScalingForOperation(ContentResizePolicy policy) const;
    StyleObjectLayout *rootLayout() const;

    const QRectF &rect() const { return m_rect; }
    double spacing() const { return m_spacing; }
    double gap() const { return m_gap; }
    const QSizeF &canonicalSize() const { return m_canonicalSize; }
    ArrangeContext::ArrangeState &arrangeState() { return m_state; }
    const ArrangeContext::ArrangeState &arrangeState() const { return m_state; }

    // The request chain that climbs from a child to the topmost object.
    QRectF rectRequested(KXLayoutItem *child, const QRectF &rect, ContentResizePolicy policy,
                         ArrangeContext *context);
    static QRectF parentRectRequested(KXLayoutItem *item, const QRectF &rect, ContentResizePolicy policy,
                                      ArrangeContext *context);

    // A rectangle of `size` in `rect`; the edge that moved away from
    // `reference` absorbs the correction.
    static QRectF alignVisualRect(const QRectF &rect, const QRectF &reference, const QSizeF &size);
    // The extent of the listed shapes with their margins; `bounding` gets the
    // extent of the visible ones' painting.
    static QRectF calcContentFromList(const QList<StyleObject *> &objects, QRectF &bounding);

protected:
    KXLayoutItem();

    virtual QRectF setRectInternal(const QRectF &rect, ContentResizePolicy policy) = 0;
    void resetMeasureCache();

    QSizeF m_measureRequested;
    QSizeF m_measureResult;
    ArrangeContext::ArrangeState m_state;
    QSizeF m_minimumSize;
    QSizeF m_maximumSize;
    quint8 m_flags = LimitsDirtyFlag;
    KXLayoutItem *m_parent = nullptr;
    QRectF m_rect;
    double m_spacing = 0.0;
    double m_gap = 0.0;
    QSizeF m_canonicalSize;

private:
    Q_DISABLE_COPY_MOVE(KXLayoutItem)
};

// The item of one shape (not owned).
class KXStyleShapeLayoutItem : public KXLayoutItem
{
public:
    explicit KXStyleShapeLayoutItem(StyleShape *shape);

    StyleShape *shape() const { return m_shape; }
    bool isEmpty() const override;
    bool isMasked() const override;
    void calcCanonicalSize(QSizeF &size, bool force) const override;
    void calcMinMaxSize() override;
    QRectF calcContentRect(KXLayoutItem *child, const QRectF &rect, ContentResizePolicy policy) override;
    QRectF calcRect(double &spacing, double &gap) const override;

    StyleShapeConstraint constraint() const;
    // The shape's canonical size with every value finite and in range.
    StyleLayoutSize canonical() const;
    void setAnchorHorizontal() { m_anchors |= 0x1; }
    void setAnchorVertical() { m_anchors |= 0x2; }
    void clearAnchors() { m_anchors = 0; }
    static QRectF calcShapeRect(const StyleShape *shape, const QRectF &rect, bool withMargins);
    QRectF calcRectByContent(const QRectF &rect) const;
    void calcCurrentMinMaxSize(QSizeF &min, QSizeF &max) const;
    void ensureCanonical(bool force);

protected:
    QRectF setRectInternal(const QRectF &rect, ContentResizePolicy policy) override;

private:
    StyleShape *m_shape;
    quint8 m_anchors = 0;
};

// An item holding an ordered, owned list of items.
class KXLayout : public KXLayoutItem
{
public:
    ~KXLayout() override;

    void addItem(KXLayoutItem *item);
    int getItemIndex(const KXLayoutItem *item) const;
    int count() const { return int(m_items.size()); }
    KXLayoutItem *itemAt(int index) const { return m_items.value(index); }
    const QList<KXLayoutItem *> &items() const { return m_items; }

    bool isEmpty() const override { return m_items.isEmpty(); }
    bool isLayout() const override { return true; }
    void setLimitsDirty() override;
    void calcMetrics(bool canonical, bool force) override;
    virtual void clearLayout();

protected:
    KXLayout() = default;

    QList<KXLayoutItem *> m_items;
};

// Docked items stacked along one axis.
class KXRowLayout : public KXLayout
{
public:
    struct LayoutData
    {
        double width = 0.0;
        double height = 0.0;
        bool fixed = false;
        double spacing = 0.0;
    };

    Qt::Orientation orientation() const { return m_orientation; }
    const QList<LayoutData> &layoutData() const { return m_data; }

    void calcCanonicalSize(QSizeF &size, bool force) const override;
    void calcMinMaxSize() override;
    QRectF calcContentRect(KXLayoutItem *child, const QRectF &rect, ContentResizePolicy policy) override;
    QRectF calcRect(double &spacing, double &gap) const override;

    QSizeF createRowData(const QSizeF &size, ContentResizePolicy policy);
    double calcParentSize(KXLayoutItem *child, const QSizeF &size, ContentResizePolicy policy) const;

protected:
    explicit KXRowLayout(Qt::Orientation orientation);

    QRectF setRectInternal(const QRectF &rect, ContentResizePolicy policy) override;
    void setOrientation(Qt::Orientation orientation) { m_orientation = orientation; }

private:
    Qt::Orientation m_orientation;
    QList<LayoutData> m_data;
};

class KXVerticalLayout : public KXRowLayout
{
public:
    KXVerticalLayout();
};

class KXHorizontalLayout : public KXRowLayout
{
public:
    KXHorizontalLayout();
};

// The band between the top and bottom areas: left, central and right.
class KXMiddleLayout : public KXHorizontalLayout
{
public:
    bool isCentral() const override { return true; }
};

// The anchored shapes, placed in the area the docked ones leave.
class KXCentralLayout : public KXLayout
{
public:
    bool isCentral() const override { return true; }
    bool isEmpty() const override { return false; }
    void calcCanonicalSize(QSizeF &size, bool force) const override;
    void calcMinMaxSize() override;
    QRectF calcContentRect(KXLayoutItem *child, const QRectF &rect, ContentResizePolicy policy) override;
    QRectF calcRect(double &spacing, double &gap) const override;

    StyleLayoutSize alignItem(KXStyleShapeLayoutItem *item, bool allowOverflow, bool useCanonical,
                              const QRectF &rect);
    QRectF calcClientRectRequested();
    void setUseAdjustingItems(bool on) { m_useAdjustingItems = on; }

protected:
    QRectF setRectInternal(const QRectF &rect, ContentResizePolicy policy) override;

private:
    void adjustRequestedRects(const QRectF &client, const QRectF &rect);

    bool m_useAdjustingItems = false;
};

} // namespace kx

#endif
