// SPDX-License-Identifier: MIT
#ifndef RIBBONGALLERY_P_H
#define RIBBONGALLERY_P_H

#include "ribbongallery.h"
#include "ribbontooltipmanager_p.h"

#include <QtCore/qlist.h>
#include <QtCore/qpointer.h>
#include <QtCore/qvariantanimation.h>
#include <QtWidgets/qtoolbutton.h>

#include <memory>
#include <vector>

class RibbonGalleryItemPrivate
{
    Q_DECLARE_PUBLIC(RibbonGalleryItem)
public:
    struct Record
    {
        int role;
        QVariant value;
    };

    RibbonGalleryItem *q_ptr = nullptr;
    int m_index = -1;
    RibbonGalleryGroup *m_group = nullptr;
    bool m_separator = false;
    bool m_enabled = true;
    bool m_visible = true;
    // Roles in the order they were first set; few per item, so a list.
    QList<Record> m_data;
};

class ZARVEL_RIBBON_EXPORT RibbonGalleryGroupPrivate : public QObject
{
    Q_OBJECT
    Q_DECLARE_PUBLIC(RibbonGalleryGroup)
public:
    explicit RibbonGalleryGroupPrivate(RibbonGalleryGroup *group)
        : q_ptr(group)
    { }
    static RibbonGalleryGroupPrivate *get(RibbonGalleryGroup *group) { return group->d_func(); }

    // The item list or an item's flags changed. A gallery keeps its checked
    // item unless that is `gone` (or every item goes), and lays out once for
    // a whole run of changes.
    void itemsChanged(const RibbonGalleryItem *gone = nullptr, bool allGone = false);
    void redrawWidget() { itemsChanged(); }
    void selectedUpdated(RibbonGallery *source);
    void checkedUpdated(RibbonGallery *source);
    // A listed item is being deleted by its host.
    void itemDestroyed(RibbonGalleryItem *item);
    void updateIndexes(int from);

    RibbonGalleryGroup *q_ptr;
    QSize m_size;
    std::vector<std::unique_ptr<RibbonGalleryItem>> m_items;
    QList<RibbonGallery *> m_galleries;
};

// The three narrow buttons at the right edge of a small gallery; the style
// tells them apart by their dynamic properties.
class RibbonGalleryButton : public QToolButton
{
    Q_OBJECT
public:
    explicit RibbonGalleryButton(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

class ZARVEL_RIBBON_EXPORT RibbonGalleryPrivate : public QObject, public RibbonToolTipSource
{
    Q_OBJECT
    Q_DECLARE_PUBLIC(RibbonGallery)
public:
    struct ItemRect
    {
        RibbonGalleryItem *item;
        QRect rect;
    };

    explicit RibbonGalleryPrivate(RibbonGallery *gallery);
    static RibbonGalleryPrivate *get(RibbonGallery *gallery) { return gallery->d_func(); }

    // The items rectangle as in a left-to-right layout; positions are worked
    // out there and mirrored at the end in a right-to-left one.
    QRect logicalItemsRect() const;
    QRect visual(const QRect &rect) const;
    void layoutItems();
    // A run of item changes marks the layout stale and lays out once, when
    // the event loop comes back or as soon as anything reads the geometry.
    void scheduleLayout();
    void ensureLayout() const;
    // What a click on an item does, also Return on the selected one.
    void pick(int index);
    // The next item a key moves to from `from`: step +1 or -1 in item order,
    // or the nearest in the row above (-2) or below (+2). -1 when none.
    int nextItem(int from, int step) const;
    bool isPickable(int index) const;
    void layoutScrollBar();
    void setScrollBarValue();
    int scrollWidth() const;
    int borderWidth() const;
    int scrollOffset() const;
    void hideParentMenu();
    void startScrollAnimation(int target);
    // The laid-out items whose rectangles may meet the content rows top..bottom.
    std::pair<int, int> rowSpan(int top, int bottom) const;

    // A gallery in a ribbon group shows whole rows: it scrolls from row top
    // to row top and leaves out a row the items rectangle cannot hold whole.
    bool showsWholeRows() const;
    // The scroll offset of the row top at or above `offset` (`up` false) or
    // at or below it (`up` true); offsets count from the items rectangle.
    int rowOffset(int offset, bool up) const;
    // The furthest offset: the first row top from which the rest fits.
    int lastRowOffset() const;
    // Whether an item at `r` (in viewport coordinates) is shown.
    bool isShown(const QRect &r, const QRect &items) const;

    void setScrollPos(int nScrollPos);
    void actionTriggered(int action);
    void pressedScrollUp();
    void pressedScrollDown();
    void scrollValueChanged(const QVariant &value);

    bool eventFilter(QObject *watched, QEvent *event) override;
    // The item under the pointer describes itself; elsewhere the gallery does.
    QString toolTipText(QRect *anchor) const override;

    RibbonGallery *q_ptr;
    RibbonGalleryButton *m_buttonScrollUp = nullptr;
    RibbonGalleryButton *m_buttonScrollDown = nullptr;
    RibbonGalleryButton *m_buttonPopup = nullptr;
    QPointer<OfficePopupMenu> m_menuBar;
    QList<ItemRect> m_arrRects;
    // Whether item tops rise with the item order, so a paint or a hit test can
    // seek its first row by halving instead of walking every item.
    bool m_sorted = true;
    QSize m_itemSize;
    QMargins m_itemMargins = QMargins(4, 4, 4, 4);
    mutable int m_labelHeight = -1;
    bool m_showBorder = false;
    bool m_showLabels = false;
    bool m_transparent = false;
    bool m_pressed = false;
    bool m_autoWidth = false;
    bool m_animated = true;
    mutable bool m_layoutPending = false;
    bool m_layoutPosted = false;
    int m_contentHeight = 0;
    int m_selected = -1;
    QPoint m_ptPressed;
    int m_minimumColumnCount = -1;
    int m_maximumColumnCount = -1;
    int m_columnCount = -1;
    int m_rowCount = -1;
    QVariantAnimation m_animation;
    RibbonGalleryItem *m_checkedItem = nullptr;
    RibbonGalleryGroup *m_items = nullptr;
};

#endif // RIBBONGALLERY_P_H
