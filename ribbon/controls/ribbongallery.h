// SPDX-License-Identifier: MIT
#ifndef RIBBONGALLERY_H
#define RIBBONGALLERY_H

#include <ZarvelRibbon/zarvelribbon_global.h>

#include <ZarvelRibbon/ribbonscrollarea.h>

#include <QtCore/qmargins.h>
#include <QtCore/qvariant.h>
#include <QtGui/qicon.h>

#include <memory>

// Splits a gallery into shared content and separate views: items hold role data and flags, a group
// owns an ordered list of items, and a gallery widget lays that list out and paints it. The
// group's private object lists its galleries by plain pointer, and a gallery points back at its
// group. An item change goes from the group to those galleries, which mark their layout stale and
// work it out later, at the next geometry read or when the event loop returns. Selection and check
// are kept per gallery and passed between galleries through the group.
QT_BEGIN_NAMESPACE
class QMimeData;
class QPainter;
QT_END_NAMESPACE

class RibbonGallery;
class RibbonGalleryGroup;
class RibbonGalleryItemPrivate;
class RibbonGalleryGroupPrivate;
class RibbonGalleryPrivate;
class RibbonGalleryItemStyleOption;
class OfficePopupMenu;

// One picture with its caption in a gallery group. Derive from it to supply
// captions and icons from elsewhere (override data) or to paint differently.
class ZARVEL_RIBBON_EXPORT RibbonGalleryItem
{
public:
    RibbonGalleryItem();
    virtual ~RibbonGalleryItem();

    // Virtual so that a derived item can work its values out on demand; the stored ones sit in the
    // private part as role and value records.
    virtual QVariant data(int role) const;
    virtual void setData(int role, const QVariant &value);
    virtual void draw(QPainter *p, RibbonGallery *gallery, QRect rectItem, bool enabled, bool selected, bool pressed,
                      bool checked);

    QIcon icon() const;
    void setIcon(const QIcon &icon);
    QString caption() const;
    void setCaption(const QString &caption);
    QString toolTip() const;
    void setToolTip(const QString &toolTip);
    QString statusTip() const;
    void setStatusTip(const QString &statusTip);

    // Starts at -1 for an item not yet in a group. The position is stored in the item, so
    // inserting or removing one means renumbering those after it, which the group's updateIndexes
    // is for.
    int getIndex() const;
    bool isSeparator() const;
    void setSeparator(bool separator);
    bool isEnabled() const;
    // Items start enabled and visible, and not as separators.
    void setEnabled(bool enabled);
    bool isVisible() const;
    void setVisible(bool visible);

    void initItemStyleOption(RibbonGalleryItemStyleOption &option, RibbonGallery *gallery, const QRect &rect,
                             bool enabled, bool selected, bool pressed, bool checked);

private:
    friend class RibbonGalleryGroup;
    friend class RibbonGalleryGroupPrivate;
    ZVL_DECLARE_PRIVATE(RibbonGalleryItem)
    Q_DISABLE_COPY_MOVE(RibbonGalleryItem)
};

// The ordered item list any number of galleries show at once; it owns its
// items and keeps the selection and check of its galleries in step.
class ZARVEL_RIBBON_EXPORT RibbonGalleryGroup : public QObject
{
    Q_OBJECT
public:
    explicit RibbonGalleryGroup(QObject *parent = nullptr);
    ~RibbonGalleryGroup() override;

    int itemCount() const;
    // The pointer is borrowed: the group holds its items in unique_ptr, so it dangles once the
    // item is deleted.
    RibbonGalleryItem *item(int index) const;
    QSize size() const;
    void setSize(const QSize &size);

    // The icon has no default, so a call with a caption alone goes to the pixmap overload. A
    // QPixmap argument goes there too, because an exact match beats the conversion to QIcon.
    RibbonGalleryItem *addItem(const QString &caption, const QIcon &icon);
    // The default colour is an invalid QColor, which can be told apart from a real colour, black
    // included.
    RibbonGalleryItem *addItem(const QString &caption, const QPixmap &pixmap = QPixmap(),
                               const QColor &transparentColor = QColor());
    RibbonGalleryItem *addItemFromMap(const QString &caption, int mapIndex, const QPixmap &map,
                                      const QSize &mapSizeImage, const QColor &transparentColor = QColor());
    RibbonGalleryItem *addSeparator(const QString &caption);
    // The item ends up in a unique_ptr, so it must come from new and must not sit in another
    // group, or it would be deleted twice.
    void appendItem(RibbonGalleryItem *item);
    void insertItem(int index, RibbonGalleryItem *item);
    void remove(int index);
    RibbonGalleryItem *takeItem(int index);
    void clear();

private:
    friend class RibbonGallery;
    friend class RibbonGalleryItem;
    ZVL_DECLARE_PRIVATE(RibbonGalleryGroup)
    Q_DISABLE_COPY_MOVE(RibbonGalleryGroup)
};

// Shows a gallery group as a grid of equal cells with full-width separator
// rows, scrolling vertically.
class ZARVEL_RIBBON_EXPORT RibbonGallery : public RibbonScrollArea
{
    Q_OBJECT
    Q_PROPERTY(bool borderVisible READ isBorderVisible WRITE setBorderVisible)
    Q_PROPERTY(bool transparent READ isTransparent WRITE setTransparent)
    Q_PROPERTY(bool showLabels READ isLabelsVisible WRITE setLabelsVisible)
    Q_PROPERTY(int minimumColumnCount READ minimumColumnCount WRITE setMinimumColumnCount)
    Q_PROPERTY(int maximumColumnCount READ maximumColumnCount WRITE setMaximumColumnCount)
    Q_PROPERTY(Qt::ScrollBarPolicy scrollBarPolicy READ scrollBarPolicy WRITE setScrollBarPolicy)
    Q_PROPERTY(bool resizable READ isResizable)
    Q_PROPERTY(bool autoWidth READ autoWidth WRITE setAutoWidth)
public:
    explicit RibbonGallery(QWidget *parent = nullptr);
    ~RibbonGallery() override;

    // The gallery stores the group as a plain pointer and does not own it; the same group may
    // serve other galleries.
    void setGalleryGroup(RibbonGalleryGroup *group);
    RibbonGalleryGroup *galleryGroup() const;

    bool isBorderVisible() const;
    void setBorderVisible(bool visible);
    bool isTransparent() const;
    void setTransparent(bool transparent = true);
    bool isLabelsVisible() const;
    void setLabelsVisible(bool visible);
    bool isResizable() const;
    bool autoWidth() const;
    void setAutoWidth(bool width);
    bool isScrollAnimated() const;
    void setScrollAnimated(bool animated);

    Qt::ScrollBarPolicy scrollBarPolicy() const;
    void setScrollBarPolicy(Qt::ScrollBarPolicy policy);

    QAction *setPopupMenu(OfficePopupMenu *popupMenu);
    OfficePopupMenu *popupMenu() const;

    int itemCount() const;
    RibbonGalleryItem *item(int index) const;
    QSize itemSize() const;
    void setItemSize(const QSize &size);
    // Four pixels on each side until set.
    QMargins itemMargins() const;
    void setItemMargins(const QMargins &margins);
    QSize itemSizeHint() const;
    int labelHeight() const;

    // Held as an index, -1 at first, while the check is held as an item pointer. Inserting an item
    // ahead of the selected one therefore changes which item the same number names.
    int selectedItem() const;
    void setSelectedItem(int index);
    void hideSelection();
    bool isItemSelected() const;

    RibbonGalleryItem *checkedItem() const;
    void setCheckedItem(const RibbonGalleryItem *item);
    int checkedIndex() const;
    void setCheckedIndex(int index);

    // This count, the row count and both column limits start at -1, a value no real count can
    // have.
    int columnCount() const;
    void setColumnCount(int count);
    int minimumColumnCount() const;
    void setMinimumColumnCount(int count);
    int maximumColumnCount() const;
    void setMaximumColumnCount(int count);
    int rowCount() const;
    void setRowCount(int count);
    void bestFit();

    QRect getItemsRect() const;
    // Takes a point and can also hand back the item's rectangle through rect, which may be left
    // null.
    int hitTestItem(QPoint point, QRect *rect = nullptr) const;
    QRect getDrawItemRect(int index);
    void ensureVisible(int index);
    // RibbonGalleryControl calls this after giving the gallery its first geometry and again on
    // each of its own resizes.
    void updateLayout();

    virtual QMargins margins() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    QSize viewportSizeHint() const override;

Q_SIGNALS:
    void itemPressed(RibbonGalleryItem *item);
    // A slot answers by writing to handled, so it has to be connected directly: a queued call
    // cannot carry a non-const reference back.
    void itemClicking(RibbonGalleryItem *item, bool &handled);
    void itemClicked(RibbonGalleryItem *item);
    void currentItemChanged(RibbonGalleryItem *current, RibbonGalleryItem *previous);
    void selectionChanged(int index);

protected:
    virtual void selectedItemChanged();
    virtual void checkedItemChanged();
    virtual bool dragItem(RibbonGalleryItem *item);
    virtual QMimeData *mimeData(RibbonGalleryItem *item);

    bool event(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // The group and its private object need the gallery's private state to pass on item, selection
    // and check changes.
    friend class RibbonGalleryGroup;
    friend class RibbonGalleryGroupPrivate;
    friend class OfficePopupMenu;
    ZVL_DECLARE_PRIVATE(RibbonGallery)
    Q_DISABLE_COPY_MOVE(RibbonGallery)
};

#endif // RIBBONGALLERY_H
