// SPDX-License-Identifier: MIT
// Galleries: the shared item groups, the gallery widget's layout, scrolling
// and clicks, its ribbon control and the menu that shows the full list.
// Groups and galleries are deleted while shared and inside their own
// handlers, so the test is meant to run under AddressSanitizer too.
#include <zarveltestseed.h>

#include <QtTest/qsignalspy.h>
#include <QtTest/qtest.h>

#include <officepopupmenu.h>
#include <officepopupmenu_p.h>
#include <popupcolorbutton.h>
#include <ribbonbar.h>
#include <ribbonbar_p.h>
#include <ribbongallery.h>
#include <ribbongallery_p.h>
#include <ribbongallerycontrol.h>
#include <ribbongroup.h>
#include <ribbongroup_p.h>
#include <ribbonpage.h>
#include <ribbonpage_p.h>

#include <commonstyle.h>
#include <ribbonstyleoption.h>

#include <QtCore/qrandom.h>
#include <QtCore/qtimer.h>
#include <QtGui/qpainter.h>
#include <QtWidgets/qscrollbar.h>
#include <QtWidgets/qstyle.h>
#include <QtWidgets/qstyleoption.h>
#include <QtWidgets/qapplication.h>
#include <QtWidgets/qcolordialog.h>
#include <QtWidgets/qtoolbutton.h>

using Definition = RibbonControlSizeDefinition;
using GroupSize = Definition::GroupSize;

namespace
{
// The hue steps by 37 degrees an index and wraps at 360, so index 10 gives 370 % 360 = 10. As 37
// and 360 share no factor, no two of the first 360 indexes get the same hue. A test can call this
// again with an item's index to learn which colour that item must show.
QIcon swatch(int index)
{
    // One flat colour, so a single pixel is enough to tell an item's picture; wholeRowsInRibbon
    // reads pixel (0, 0) for that.
    QPixmap pixmap(32, 32);
    pixmap.fill(QColor::fromHsv((index * 37) % 360, 160, 220));
    return QIcon(pixmap);
}

// Appends at the end of the group. firstIndex sets the number in the caption and the colour, not
// the place: fill(&group, 3, 3) after three items and a separator puts "Item 3" at index 4.
void fill(RibbonGalleryGroup *group, int count, int firstIndex = 0)
{
    for (int i = 0; i < count; ++i)
        group->addItem(QStringLiteral("Item %1").arg(firstIndex + i), swatch(firstIndex + i));
}

// A gallery of fixed geometry: no animation, no side buttons, 10 columns.
struct GalleryFixture
{
    // Declared before the gallery, so it is destroyed after it: here the gallery leaves a living
    // group. The tests that want the opposite order allocate the group themselves.
    RibbonGalleryGroup group;
    RibbonGallery gallery;
    // The default size takes 640 / 64 = 10 columns, and 30 items make three rows of 48 px. They
    // end at y = 144, which leaves 6 px of empty space at the bottom that clicksAndSharedCheck
    // relies on.
    explicit GalleryFixture(int items = 30, QSize size = QSize(640, 150))
    {
        fill(&group, items);
        // Without animation a scroll has arrived when the call returns, so a test can compare the
        // offset on the next line.
        gallery.setScrollAnimated(false);
        // A visible scroll bar would take width from the items and change the column count with
        // the style.
        gallery.setScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        gallery.setGalleryGroup(&group);
        gallery.resize(size);
        // Lays out now instead of waiting for the event loop, after the group, the policy and the
        // size are all in place.
        gallery.updateLayout();
    }
    // The rectangle is where the item is drawn, with the scroll offset taken off, so its centre
    // can be handed straight to a mouse event on the viewport. It has to be asked for again after
    // a scroll or an item change.
    QPoint centreOf(int index) { return gallery.getDrawItemRect(index).center(); }
};

int scrollOffset(RibbonGallery *gallery) { return RibbonGalleryPrivate::get(gallery)->scrollOffset(); }
// Gives the rectangle in content coordinates, before scrolling; subtract scrollOffset() to get the
// place on screen. A hidden item has an invalid rectangle. The index must be that of an existing
// item, since at() does not accept others.
QRect layoutRect(RibbonGallery *gallery, int index)
{
    // Item changes only mark the layout as out of date, so without this call the array could still
    // hold the rectangles, and the number of them, from before the change.
    RibbonGalleryPrivate::get(gallery)->ensureLayout();
    return RibbonGalleryPrivate::get(gallery)->m_arrRects.at(index).rect;
}
} // namespace

// QtTest runs each private slot as a test of its own, and a slot ending in _data fills the table
// for the test of the same name. Tests share no fixture object; what they do share is the
// application, its mouse pointer and its override cursor, which is why several of them move the
// pointer away first.
class tst_RibbonGallery : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void itemData();
    void insertIndex_data();
    void insertIndex();
    void removeClearsEveryGallery();
    void itemFromMap_data();
    void itemFromMap();
    void sharedGroupDeleted_data();
    void sharedGroupDeleted();
    void galleryDeletedBeforeGroup();
    void layoutTable_data();
    void layoutTable();
    void separatorBoldInPopup();
    void columnClamp_data();
    void columnClamp();
    void itemMargins_data();
    void itemMargins();
    void hitTest();
    void clicksAndSharedCheck();
    void handledClickKeepsPopupOpen();
    void handlerDeletesGroupOnClick_data();
    void handlerDeletesGroupOnClick();
    void hostDeletesItem_data();
    void hostDeletesItem();
    void scrolling();
    void ensureVisibleShowsHeading();
    void keys_data();
    void keys();
    void checkedKeptThroughItemChanges();
    void popupButtons();
    void wholeRowsInRibbon_data();
    void wholeRowsInRibbon();
    void rightToLeft();
    void controlTransitions();
    void controlInReducingGroup();
    void controlHeight();
    void menuGripResize();
    void menuWithoutGallery();
    void colorButton();
};

// Caption and icon are stored by item role, so the typed accessors and data() must agree on the
// same value. The second half looks at what the item hands to the style, where an index stands in
// for a missing caption.
void tst_RibbonGallery::itemData()
{
    RibbonGalleryItem item;
    item.setData(Qt::EditRole, QStringLiteral("Heading"));
    QCOMPARE(item.caption(), QStringLiteral("Heading"));
    QCOMPARE(item.data(Qt::EditRole).toString(), QStringLiteral("Heading"));
    // A role that was not set reads as an invalid QVariant, so a caller can tell "not set" from an
    // empty value.
    QVERIFY(!item.data(Qt::UserRole).isValid());
    item.setData(Qt::UserRole + 3, 42);
    QCOMPARE(item.data(Qt::UserRole + 3).toInt(), 42);
    // A pixmap stored as decoration still gives an icon.
    QPixmap pixmap(8, 8);
    pixmap.fill(Qt::red);
    item.setData(Qt::DecorationRole, pixmap);
    QVERIFY(!item.icon().isNull());
    // A number is neither an icon nor a pixmap. The role takes it, but icon() then answers with a
    // null icon instead of the earlier red one.
    item.setData(Qt::DecorationRole, 7);
    QVERIFY(item.icon().isNull());
    // An item outside a group has index -1; the group gives it a number when it is inserted and
    // takeItem sets it back to -1.
    QCOMPARE(item.getIndex(), -1);

    // An unnamed item is drawn as "Item <index>"; a named one keeps its caption.
    RibbonGalleryGroup group;
    group.addItem(QStringLiteral("A"), QIcon());
    RibbonGalleryItem *unnamed = group.addItem(QString(), swatch(1));
    QVERIFY(unnamed->caption().isEmpty());
    QVERIFY(unnamed->toolTip().isEmpty());
    RibbonGallery gallery;
    gallery.setGalleryGroup(&group);
    RibbonGalleryItemStyleOption option;
    unnamed->initItemStyleOption(option, &gallery, QRect(0, 0, 64, 48), true, true, false, true);
    QCOMPARE(option.caption, QStringLiteral("Item 1"));
    QVERIFY(option.state & QStyle::State_MouseOver);
    QVERIFY(option.state & QStyle::State_On);
    QVERIFY(!(option.state & QStyle::State_Sunken));
    QCOMPARE(option.itemMargins, QMargins(4, 4, 4, 4));
    RibbonGalleryItem *heading = group.addSeparator(QString());
    heading->initItemStyleOption(option, &gallery, QRect(0, 0, 64, 20), true, false, false, false);
    QVERIFY(option.caption.isEmpty());
    QCOMPARE(option.itemMargins, QMargins());
}

// The group starts as A B C and N is inserted at the index. Index 3 equals the item count and is
// still a valid place; anything outside 0 to 3 is treated as an append, not refused.
void tst_RibbonGallery::insertIndex_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("order");
    QTest::newRow("front") << 0 << "N A B C";
    QTest::newRow("middle") << 2 << "A B N C";
    QTest::newRow("end") << 3 << "A B C N";
    QTest::newRow("negative appends") << -5 << "A B C N";
    QTest::newRow("beyond appends") << 1000 << "A B C N";
}

void tst_RibbonGallery::insertIndex()
{
    QFETCH(int, index);
    QFETCH(QString, order);
    RibbonGalleryGroup group;
    for (const char *name : { "A", "B", "C" })
        group.addItem(QString::fromLatin1(name), QIcon());
    // Made on the heap without a parent, because the group owns it once it is inserted.
    auto *item = new RibbonGalleryItem;
    item->setCaption(QStringLiteral("N"));
    group.insertItem(index, item);
    QStringList got;
    for (int i = 0; i < group.itemCount(); ++i) {
        got << group.item(i)->caption();
        // Inserting at the front moves the other items, so each stored index has to be renumbered,
        // not just that of the new item.
        QCOMPARE(group.item(i)->getIndex(), i);
    }
    QCOMPARE(got.join(QLatin1Char(' ')), order);
    // A null item is ignored and leaves the count at the four items already there.
    group.insertItem(0, nullptr);
    QCOMPARE(group.itemCount(), 4);
    // An item already owned by a group is not taken twice.
    group.insertItem(0, item);
    QCOMPARE(group.itemCount(), 4);
}

// The checked and the selected item belong to the group in effect: setting them in one gallery
// shows in the other. Every removal therefore has to correct the state of both galleries, not only
// of the one the host used.
void tst_RibbonGallery::removeClearsEveryGallery()
{
    RibbonGalleryGroup group;
    fill(&group, 3);
    RibbonGallery small;
    RibbonGallery large;
    small.setGalleryGroup(&group);
    large.setGalleryGroup(&group);
    small.setCheckedIndex(2);
    QCOMPARE(large.checkedIndex(), 2);
    small.setSelectedItem(1);
    QCOMPARE(large.selectedItem(), 1);

    // The checked item was at 2 and moves to 1. Keeping the number 2 would point past the end of
    // the two items left.
    group.remove(0);
    QCOMPARE(group.itemCount(), 2);
    QCOMPARE(group.item(0)->caption(), QStringLiteral("Item 1"));
    QCOMPARE(group.item(1)->getIndex(), 1);
    // The checked item stays checked where it moved; the selection follows
    // the pointer and goes.
    for (RibbonGallery *gallery : { &small, &large }) {
        QCOMPARE(gallery->checkedIndex(), 1);
        QCOMPARE(gallery->selectedItem(), -1);
        RibbonGalleryPrivate::get(gallery)->ensureLayout();
        // The layout must drop the removed item's entry as well, since rectangles are looked up by
        // item index.
        QCOMPARE(RibbonGalleryPrivate::get(gallery)->m_arrRects.size(), 2);
    }
    // Removing the checked item itself leaves nothing checked.
    {
        // A group and gallery of their own, so that the check in the outer pair stays as it is.
        // Items 0 and 1 exist with 1 checked: the first removal moves the checked item to 0, the
        // second removes that item itself.
        RibbonGalleryGroup other;
        fill(&other, 2);
        RibbonGallery one;
        one.setGalleryGroup(&other);
        one.setCheckedIndex(1);
        other.remove(0);
        QCOMPARE(one.checkedIndex(), 0);
        other.remove(0);
        QCOMPARE(one.checkedIndex(), -1);
        QCOMPARE(one.checkedItem(), nullptr);
    }
    // An index outside the group gives null from takeItem and is ignored by remove, so callers
    // need no range check of their own.
    QVERIFY(group.takeItem(7) == nullptr);
    group.remove(9);
    QCOMPARE(group.itemCount(), 2);

    small.setCheckedIndex(1);
    // takeItem passes ownership to the caller, hence the unique_ptr. The item lives on, but it has
    // left the group, so no gallery may keep it as the checked one.
    std::unique_ptr<RibbonGalleryItem> taken(group.takeItem(1));
    QCOMPARE(taken->getIndex(), -1);
    QCOMPARE(large.checkedItem(), nullptr);
    QCOMPARE(group.itemCount(), 1);

    // Hiding an item relayouts at once; marking a separator waits for the next layout.
    fill(&group, 2, 10);
    // After the take one item is left; the fill adds "Item 10" at index 1 and "Item 11" at index
    // 2, and 400 px hold all three in one row.
    small.resize(400, 200);
    small.updateLayout();
    const QRect before = layoutRect(&small, 2);
    group.item(1)->setVisible(false);
    // A hidden item keeps its entry in the rectangle array, with an invalid rectangle, so that
    // array positions go on matching item indexes.
    QVERIFY(!layoutRect(&small, 1).isValid());
    // The gap closes: item 2 moves left by exactly one item width into the place of the hidden
    // one.
    QCOMPARE(layoutRect(&small, 2).left(), before.left() - small.itemSizeHint().width());
    const QRect stillPicture = layoutRect(&small, 2);
    group.item(2)->setSeparator(true);
    // layoutRect calls ensureLayout, and the old rectangle coming back shows that setSeparator
    // alone does not mark the layout as out of date. Code that marks separators on a shown gallery
    // has to call updateLayout itself.
    QCOMPARE(layoutRect(&small, 2), stillPicture);
    small.updateLayout();
    // As a heading the item takes the full width of the items rectangle instead of one cell.
    QCOMPARE(layoutRect(&small, 2).width(), small.getItemsRect().width());
}

void tst_RibbonGallery::itemFromMap_data()
{
    // The map is 64 px wide with cells of 16, so cell 3 covers x 48 to 63 and is the last. Cell 4
    // would start at 64, just past the edge, and must make no item at all rather than an empty
    // one.
    QTest::addColumn<int>("mapIndex");
    QTest::addColumn<bool>("made");
    QTest::newRow("first cell") << 0 << true;
    QTest::newRow("last cell") << 3 << true;
    QTest::newRow("wholly right of the map") << 4 << false;
    QTest::newRow("left of the map") << -1 << false;
}

void tst_RibbonGallery::itemFromMap()
{
    QFETCH(int, mapIndex);
    QFETCH(bool, made);
    // Four 16 x 16 cells; each has a magenta key pixel in its top-left corner.
    QImage map(64, 16, QImage::Format_RGB32);
    // The four cells cover the whole image, so no pixel keeps the undefined content a new QImage
    // has. The hues 0, 60, 120 and 180 tell afterwards which cell was cut out.
    for (int cell = 0; cell < 4; ++cell) {
        QPainter painter(&map);
        painter.fillRect(cell * 16, 0, 16, 16, QColor::fromHsv(cell * 60, 200, 200));
        map.setPixel(cell * 16, 0, qRgb(255, 0, 255));
    }
    RibbonGalleryGroup group;
    RibbonGalleryItem *item = group.addItemFromMap(QStringLiteral("Cell"), mapIndex, QPixmap::fromImage(map),
                                                   QSize(16, 16), QColor(255, 0, 255));
    // A refused cell returns null and must also leave the group without a half-made item.
    QCOMPARE(item != nullptr, made);
    QCOMPARE(group.itemCount(), made ? 1 : 0);
    if (!made)
        return;
    // Converted to a format with alpha, because the key colour is turned into transparency: the
    // corner pixel has alpha 0, while a pixel inside the cell stays opaque.
    const QImage cell = item->icon().pixmap(QSize(16, 16)).toImage().convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(cell.size(), QSize(16, 16));
    QCOMPARE(qAlpha(cell.pixel(0, 0)), 0);
    QCOMPARE(qAlpha(cell.pixel(5, 5)), 255);
    // The hue names the cell: index 3 must give 180. Multiples of 60 survive the way through RGB
    // without rounding, so they can be compared exactly.
    QCOMPARE(QColor(cell.pixel(5, 5)).hsvHue(), QColor::fromHsv(mapIndex * 60, 200, 200).hsvHue());
}

void tst_RibbonGallery::sharedGroupDeleted_data()
{
    QTest::addColumn<bool>("inPopup");
    QTest::newRow("two galleries") << false;
    QTest::newRow("one of them in its open popup") << true;
}

// Deletes a group that two galleries still show, once with both idle and once with one of them in
// an open popup. Afterwards each gallery must behave like one that was never given a group.
void tst_RibbonGallery::sharedGroupDeleted()
{
    QFETCH(bool, inPopup);
    auto *group = new RibbonGalleryGroup;
    fill(group, 20);
    QWidget window;
    auto *small = new RibbonGallery(&window);
    small->setGalleryGroup(group);
    small->setGeometry(0, 0, 300, 60);
    // The menu is on the stack and also a child of the window. It is declared after the window so
    // that it is destroyed first; the other way round the window would try to delete an object it
    // may not delete.
    OfficePopupMenu menu(&window);
    auto *large = new RibbonGallery;
    large->setGalleryGroup(group);
    large->setMinimumSize(400, 200);
    menu.addWidget(large);
    small->setPopupMenu(&menu);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    if (inPopup) {
        // In this row the large gallery is on screen while the group goes, so pending paint and
        // hover events can still reach it.
        menu.popup(window.mapToGlobal(QPoint(0, 0)));
        QVERIFY(QTest::qWaitForWindowExposed(&menu));
    }
    // A checked and a selected item are set first, so that both galleries have something pointing
    // into the group when it is deleted.
    small->setCheckedIndex(3);
    small->setSelectedItem(4);
    QCOMPARE(large->checkedIndex(), 3);

    // The galleries are not told beforehand: the group's own destructor has to detach them,
    // including the one that did not set the check.
    delete group;
    for (RibbonGallery *gallery : { small, large }) {
        QCOMPARE(gallery->galleryGroup(), nullptr);
        QCOMPARE(gallery->itemCount(), 0);
        QCOMPARE(gallery->checkedItem(), nullptr);
        QCOMPARE(gallery->selectedItem(), -1);
        QCOMPARE(gallery->hitTestItem(QPoint(10, 10)), -1);
        // Painting and mouse traffic touch no item.
        QVERIFY(!gallery->grab().isNull());
        // Move and click go through the same hit test and selection code as on a filled gallery,
        // and would reach a deleted item if any reference were left.
        QTest::mouseMove(gallery->viewport(), QPoint(20, 20));
        QTest::mouseClick(gallery->viewport(), Qt::LeftButton, {}, QPoint(20, 20));
        gallery->updateLayout();
    }
    menu.close();
    // A new group can be taken after the old one is gone.
    RibbonGalleryGroup next;
    fill(&next, 5);
    // This group is declared last and so destroyed first, while the small gallery still shows it.
    // The end of the test thus repeats the deletion once more.
    small->setGalleryGroup(&next);
    QCOMPARE(small->itemCount(), 5);
}

// The opposite order from sharedGroupDeleted: a gallery goes first, or changes groups, and the
// group must not keep a pointer to it.
void tst_RibbonGallery::galleryDeletedBeforeGroup()
{
    RibbonGalleryGroup group;
    fill(&group, 5);
    auto *first = new RibbonGallery;
    RibbonGallery second;
    first->setGalleryGroup(&group);
    second.setGalleryGroup(&group);
    delete first;
    // The group no longer tells the gone gallery about changes or checks.
    second.setCheckedIndex(2);
    // Removing an item makes the group inform its galleries; with the deleted one still in the
    // list this would call into freed memory.
    group.remove(0);
    QCOMPARE(RibbonGalleryGroupPrivate::get(&group)->m_galleries, QList<RibbonGallery *>{ &second });
    // A null group detaches the gallery, which must also take it off the old group's list.
    second.setGalleryGroup(nullptr);
    QVERIFY(RibbonGalleryGroupPrivate::get(&group)->m_galleries.isEmpty());
    QCOMPARE(second.itemCount(), 0);

    // A gallery moved to another group forgets the old group's checked item,
    // which that group may delete at any time.
    auto *old = new RibbonGalleryGroup;
    fill(old, 4);
    second.setGalleryGroup(old);
    second.setCheckedIndex(3);
    QCOMPARE(second.checkedItem(), old->item(3));
    second.setGalleryGroup(&group);
    // The gallery has moved on, so this group no longer knows it and cannot clear its checked
    // item. That had to happen in setGalleryGroup.
    delete old;
    QCOMPARE(second.checkedItem(), nullptr);
    QCOMPARE(second.checkedIndex(), -1);
    second.resize(300, 100);
    // Painting looks at the checked item, so a pointer kept from the deleted group would be used
    // here.
    QVERIFY(!second.grab().isNull());
}

void tst_RibbonGallery::layoutTable_data()
{
    // Items: P = picture, S = separator, h = hidden picture. Expected: each
    // item's row and column; -1 for a hidden one. Items rectangle 200 px wide.
    QTest::addColumn<QString>("items");
    QTest::addColumn<int>("itemWidth");
    QTest::addColumn<QString>("cells");
    // 200 / 64 leaves room for three whole items, so the seven fill two rows and put one in the
    // third.
    QTest::newRow("wrap at three") << "PPPPPPP" << 64 << "0:0 0:1 0:2 1:0 1:1 1:2 2:0";
    // Two pictures would leave room for a third, but the heading starts a new row and so does the
    // item after it.
    QTest::newRow("separator closes the row") << "PPSPP" << 64 << "0:0 0:1 1:0 2:0 2:1";
    QTest::newRow("separator first and last") << "SPS" << 64 << "0:0 1:0 2:0";
    QTest::newRow("two separators") << "SSP" << 64 << "0:0 1:0 2:0";
    QTest::newRow("hidden takes no place") << "PhPPP" << 64 << "0:0 -1 0:1 0:2 1:0";
    // Zero means no fixed width: every item gets a row and the whole width. The layout must not
    // divide by this width to find its column count.
    QTest::newRow("width 0: one per row") << "PPP" << 0 << "0:0 1:0 2:0";
    // An item wider than the row is still placed, one to a row, rather than skipped or moved on
    // for ever.
    QTest::newRow("wider than the row") << "PP" << 300 << "0:0 1:0";
}

void tst_RibbonGallery::layoutTable()
{
    QFETCH(QString, items);
    QFETCH(int, itemWidth);
    QFETCH(QString, cells);
    RibbonGalleryGroup group;
    // Set on the group before the gallery takes it, since a gallery takes over the size of the
    // group it is given.
    group.setSize(QSize(itemWidth, 40));
    for (QChar kind : items) {
        RibbonGalleryItem *item = kind == QLatin1Char('S') ? group.addSeparator(QStringLiteral("Heading"))
                                                           : group.addItem(QString(), swatch(1));
        if (kind == QLatin1Char('h'))
            item->setVisible(false);
    }
    RibbonGallery gallery;
    // Without a scroll bar the items rectangle is the full 200 px that the table counts with.
    gallery.setScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    gallery.setGalleryGroup(&group);
    gallery.resize(200, 400);
    gallery.updateLayout();
    const QRect area = gallery.getItemsRect();
    QCOMPARE(area.width(), 200);

    // Rows by distinct tops, columns by position in the row.
    QList<int> tops;
    // The first pass collects the different top edges in item order, so the position of a top in
    // the list is its row number. Hidden items have no rectangle and are left out.
    for (int i = 0; i < group.itemCount(); ++i) {
        const QRect r = layoutRect(&gallery, i);
        if (r.isValid() && !tops.contains(r.top()))
            tops << r.top();
    }
    QStringList got;
    int contentBottom = area.top();
    for (int i = 0; i < group.itemCount(); ++i) {
        const QRect r = layoutRect(&gallery, i);
        if (!r.isValid()) {
            got << QStringLiteral("-1");
            continue;
        }
        const bool separator = group.item(i)->isSeparator();
        // The width is checked against the item, not the row: 300 px items keep their 300 px
        // although the row has only 200.
        const int width = separator || itemWidth == 0 ? area.width() : itemWidth;
        QCOMPARE(r.width(), width);
        if (separator)
            QCOMPARE(r.left(), area.left());
        // The column comes from the distance to the left edge: an item 128 px in, with 64 px
        // items, is in column 2. qMax avoids a division by zero for width 0, where the distance is
        // 0 too.
        got << QStringLiteral("%1:%2").arg(tops.indexOf(r.top())).arg((r.left() - area.left()) / qMax(1, itemWidth));
        // QRect::bottom() is the last row of pixels, so bottom() + 1 counts a picture's full
        // height. A separator counts one pixel less than its rectangle, which shows when the
        // heading is the last row, as in "SPS".
        contentBottom = qMax(contentBottom, separator ? r.top() + r.height() - 1 : r.bottom() + 1);
    }
    QCOMPARE(got.join(QLatin1Char(' ')), cells);
    // The content height runs to the end of the last row.
    QCOMPARE(RibbonGalleryPrivate::get(&gallery)->m_contentHeight, contentBottom - area.top());
}

// The same heading is laid out in two galleries, one placed in a popup menu and one on its own.
// The menu's gallery measures it in bold, so the row heights are compared with the metrics of each
// font.
void tst_RibbonGallery::separatorBoldInPopup()
{
    RibbonGalleryGroup group;
    group.addSeparator(QStringLiteral("Heading"));
    fill(&group, 3);
    RibbonGallery plain;
    plain.setGalleryGroup(&group);
    plain.resize(300, 200);
    OfficePopupMenu menu;
    auto *inMenu = new RibbonGallery;
    inMenu->setGalleryGroup(&group);
    menu.addWidget(inMenu);
    // addWidget makes the menu the gallery's parent; the test tells the gallery nothing else about
    // being in a popup.
    QCOMPARE(inMenu->parentWidget(), &menu);
    inMenu->resize(300, 200);
    inMenu->updateLayout();
    QFont bold = inMenu->font();
    bold.setWeight(QFont::Bold);
    const int margin = inMenu->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, inMenu);
    // The heading's row is as high as its text, with the style's focus margin above and below and
    // one pixel more.
    QCOMPARE(layoutRect(inMenu, 0).height(),
             QFontMetrics(bold).boundingRect(QStringLiteral("Heading")).height() + 2 * margin + 1);
    QCOMPARE(layoutRect(&plain, 0).height(),
             QFontMetrics(plain.font()).boundingRect(QStringLiteral("Heading")).height() + 2 * margin + 1);
}

// A limit of -1 means none on that side. Both limits, one limit and no limit are covered, with the
// wish above, below and inside the range.
void tst_RibbonGallery::columnClamp_data()
{
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("asked");
    QTest::addColumn<int>("columns");
    QTest::newRow("above the maximum") << 3 << 5 << 9 << 5;
    QTest::newRow("below the minimum") << 3 << 5 << 1 << 3;
    QTest::newRow("inside") << 3 << 5 << 4 << 4;
    QTest::newRow("no limits") << -1 << -1 << 7 << 7;
    QTest::newRow("only a maximum") << -1 << 5 << 2 << 2;
}

void tst_RibbonGallery::columnClamp()
{
    QFETCH(int, minimum);
    QFETCH(int, maximum);
    QFETCH(int, asked);
    QFETCH(int, columns);
    GalleryFixture f;
    f.gallery.setMinimumColumnCount(minimum);
    f.gallery.setMaximumColumnCount(maximum);
    // The limits are set before the wish, so the wish itself is what gets clamped: 9 with a range
    // of 3 to 5 becomes 5.
    f.gallery.setColumnCount(asked);
    QCOMPARE(f.gallery.columnCount(), columns);
    const QMargins m = f.gallery.margins();
    // The hint asks for exactly the clamped columns: five 64 px items make 320 px plus the margins
    // on both sides.
    QCOMPARE(f.gallery.sizeHint().width(), columns * f.gallery.itemSizeHint().width() + m.left() + m.right());
    // Without limits the items rectangle follows the widget's size, so there is no column-based
    // width to compare with.
    if (minimum != -1 || maximum != -1) {
        // Limits hold the items rectangle to the columns.
        QCOMPARE(f.gallery.getItemsRect().width(), columns * f.gallery.itemSizeHint().width() + m.left());
    }
}

// The expected margins equal a twentieth of the longer side, rounded up: 64 / 20 = 3.2 gives 4,
// and a 10 x 120 item gives 120 / 20 = 6. The shorter side has no part in it.
void tst_RibbonGallery::itemMargins_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("margin");
    QTest::newRow("64 x 48") << QSize(64, 48) << 4;
    QTest::newRow("100 x 10") << QSize(100, 10) << 5;
    QTest::newRow("20 x 20") << QSize(20, 20) << 1;
    QTest::newRow("10 x 120") << QSize(10, 120) << 6;
}

void tst_RibbonGallery::itemMargins()
{
    QFETCH(QSize, size);
    QFETCH(int, margin);
    RibbonGallery gallery;
    // Another size goes in first, so that the following call is a real change even for a row that
    // equals the size already in use.
    gallery.setItemSize(QSize(1, 1));
    gallery.setItemSize(size);
    QCOMPARE(gallery.itemMargins(), QMargins(margin, margin, margin, margin));
    QCOMPARE(gallery.itemSize(), size);
    // A group of another size hands its size over when taken.
    RibbonGalleryGroup group;
    group.setSize(QSize(40, 40));
    // Taking the group changes the gallery's size to 40 x 40, and the margins must be worked out
    // again with it: 40 / 20 = 2.
    gallery.setGalleryGroup(&group);
    QCOMPARE(gallery.itemSize(), QSize(40, 40));
    QCOMPARE(gallery.itemMargins(), QMargins(2, 2, 2, 2));
}

// The result is an index that may be clicked, so disabled items and headings give -1. The
// rectangle handed out through the second argument is a separate answer and is filled for a
// heading as well.
void tst_RibbonGallery::hitTest()
{
    RibbonGalleryGroup group;
    fill(&group, 3);
    group.addSeparator(QStringLiteral("More"));
    // The indexes are now 0 to 2 for the first pictures, 3 for the heading and 4 to 6 for the
    // rest. Nothing is scrolled, so content coordinates can be used as viewport points here.
    fill(&group, 3, 3);
    group.item(1)->setEnabled(false);
    RibbonGallery gallery;
    gallery.setScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    gallery.setGalleryGroup(&group);
    gallery.resize(640, 200);
    gallery.updateLayout();
    QRect hit;
    QCOMPARE(gallery.hitTestItem(layoutRect(&gallery, 0).center(), &hit), 0);
    QCOMPARE(hit, layoutRect(&gallery, 0));
    QCOMPARE(gallery.hitTestItem(layoutRect(&gallery, 1).center()), -1);
    // Cleared so that the comparison below cannot pass on the rectangle left by the hit on item 0.
    hit = QRect();
    QCOMPARE(gallery.hitTestItem(layoutRect(&gallery, 3).center(), &hit), -1);
    QCOMPARE(hit, layoutRect(&gallery, 3));
    QCOMPARE(gallery.hitTestItem(layoutRect(&gallery, 5).center()), 5);
    // The first row holds three 64 px items and ends at x = 191; the rest of it is empty space
    // although the row itself goes on.
    QCOMPARE(gallery.hitTestItem(QPoint(630, 10)), -1);
    // Disabling the whole gallery has the same effect on every item, even those that are enabled
    // themselves.
    gallery.setEnabled(false);
    QCOMPARE(gallery.hitTestItem(layoutRect(&gallery, 0).center()), -1);

    RibbonGallery bare;
    // A gallery that was never given a group has to answer the same questions without one.
    bare.resize(100, 100);
    QCOMPARE(bare.itemCount(), 0);
    QCOMPARE(bare.hitTestItem(QPoint(5, 5)), -1);
    QVERIFY(!bare.grab().isNull());
}

// Follows one click through its signals: hovering selects, the press emits itemPressed, and the
// release emits itemClicking, checks the item and emits itemClicked. The second gallery takes part
// without any mouse event of its own.
void tst_RibbonGallery::clicksAndSharedCheck()
{
    GalleryFixture f;
    RibbonGallery other;
    other.setGalleryGroup(&f.group);
    QSignalSpy pressed(&f.gallery, &RibbonGallery::itemPressed);
    QSignalSpy clicking(&f.gallery, &RibbonGallery::itemClicking);
    QSignalSpy clicked(&f.gallery, &RibbonGallery::itemClicked);
    QSignalSpy current(&f.gallery, &RibbonGallery::currentItemChanged);
    QSignalSpy otherSelection(&other, &RibbonGallery::selectionChanged);
    f.gallery.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.gallery));

    const QPoint target = f.centreOf(12);
    // Moving over an item selects it, and the selection is passed through the group, so the other
    // gallery emits its own selectionChanged once.
    QTest::mouseMove(f.gallery.viewport(), target);
    QCOMPARE(f.gallery.selectedItem(), 12);
    QCOMPARE(other.selectedItem(), 12);
    QCOMPARE(otherSelection.size(), 1);
    QTest::mouseClick(f.gallery.viewport(), Qt::LeftButton, {}, target);
    QCOMPARE(pressed.size(), 1);
    QCOMPARE(pressed.at(0).at(0).value<RibbonGalleryItem *>(), f.group.item(12));
    QCOMPARE(clicking.size(), 1);
    QCOMPARE(clicked.size(), 1);
    QCOMPARE(f.gallery.checkedIndex(), 12);
    QCOMPARE(other.checkedIndex(), 12);
    QCOMPARE(current.size(), 1);

    // A press on empty space emits nothing; the release on an item still checks it.
    f.gallery.setSelectedItem(3);
    // With the fixture's size this is (635, 145). The three rows end at 144, so the point is below
    // the last row even though its x is inside the tenth column.
    const QPoint empty(f.gallery.width() - 5, f.gallery.height() - 5);
    QCOMPARE(f.gallery.hitTestItem(empty), -1);
    QTest::mousePress(f.gallery.viewport(), Qt::LeftButton, {}, empty);
    QCOMPARE(pressed.size(), 1);
    // The release decides by its own position: item 5 is checked, not item 3 that was selected
    // when the button went down.
    QTest::mouseRelease(f.gallery.viewport(), Qt::LeftButton, {}, f.centreOf(5));
    QCOMPARE(f.gallery.checkedIndex(), 5);
    QCOMPARE(clicked.size(), 2);

    // Leaving the gallery drops the selection; a press without one checks nothing.
    QEvent leave(QEvent::Leave);
    // The event goes to the gallery itself, not to its viewport, and clears the selection there.
    QApplication::sendEvent(&f.gallery, &leave);
    QCOMPARE(f.gallery.selectedItem(), -1);
    // No move comes before this press, so nothing is selected, and itemPressed is not emitted even
    // though the pointer is on item 7.
    QTest::mousePress(f.gallery.viewport(), Qt::LeftButton, {}, f.centreOf(7));
    QCOMPARE(pressed.size(), 1);
}

// A handler of itemClicking can set its bool argument to keep the popup open. The item is checked
// either way, but itemClicked and the closing of the menu follow only when the click was not
// marked as handled.
void tst_RibbonGallery::handledClickKeepsPopupOpen()
{
    QWidget window;
    window.resize(400, 100);
    RibbonGalleryGroup group;
    fill(&group, 12);
    auto *small = new RibbonGallery(&window);
    small->setGalleryGroup(&group);
    small->setGeometry(0, 0, 300, 60);
    OfficePopupMenu menu(&window);
    auto *large = new RibbonGallery;
    large->setGalleryGroup(&group);
    large->setScrollAnimated(false);
    large->setMinimumSize(300, 200);
    menu.addWidget(large);
    small->setPopupMenu(&menu);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    bool handle = true;
    QSignalSpy clicked(large, &RibbonGallery::itemClicked);
    // The handler answers through the bool reference, which works because sender and receiver
    // share a thread and the slot runs inside the emit. A queued connection could not hand the
    // value back.
    connect(large, &RibbonGallery::itemClicking, large, [&](RibbonGalleryItem *, bool &handled) { handled = handle; });
    menu.popup(window.mapToGlobal(QPoint(0, 0)));
    QVERIFY(QTest::qWaitForWindowExposed(&menu));
    // The menu opened over the small gallery.
    QCOMPARE(menu.pos(), small->mapToGlobal(QPoint(0, 0)));
    const QPoint item = large->getDrawItemRect(2).center();
    QTest::mouseMove(large->viewport(), item);
    QTest::mouseClick(large->viewport(), Qt::LeftButton, {}, item);
    // The handled click checked item 2 in both galleries, yet the menu stays and no itemClicked
    // came.
    QVERIFY(menu.isVisible());
    QCOMPARE(clicked.size(), 0);
    QCOMPARE(small->checkedIndex(), 2);

    handle = false;
    const QPoint next = large->getDrawItemRect(4).center();
    QTest::mouseMove(large->viewport(), next);
    QTest::mouseClick(large->viewport(), Qt::LeftButton, {}, next);
    // The menu may take some turns of the event loop to go away, so its state is polled instead of
    // read once.
    QTRY_VERIFY(!menu.isVisible());
    QCOMPARE(clicked.size(), 1);
    QCOMPARE(small->checkedIndex(), 4);
}

void tst_RibbonGallery::handlerDeletesGroupOnClick_data()
{
    QTest::addColumn<QString>("what");
    QTest::newRow("group in itemClicking") << QStringLiteral("group");
    QTest::newRow("item in itemClicking") << QStringLiteral("item");
    QTest::newRow("gallery in itemClicked") << QStringLiteral("gallery");
    QTest::newRow("group in currentItemChanged") << QStringLiteral("current");
}

// Each row deletes something the click code is still working with: the group, the clicked item or
// the gallery that is emitting. After every emit that code therefore has to find out what still
// exists before it goes on.
void tst_RibbonGallery::handlerDeletesGroupOnClick()
{
    QFETCH(QString, what);
    auto *group = new RibbonGalleryGroup;
    fill(group, 20);
    auto *gallery = new RibbonGallery;
    gallery->setScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    gallery->setGalleryGroup(group);
    gallery->resize(640, 150);
    // A second gallery on the same group, to see that deletions started from the first one's
    // handlers reach it as well.
    RibbonGallery twin;
    twin.setGalleryGroup(group);
    // Tells later whether the gallery survived its own click without touching a pointer that may
    // be dead.
    QPointer<RibbonGallery> guard(gallery);
    if (what == QLatin1String("group")) {
        // The variable keeps its old value after this and must not be used again in this row; the
        // group is gone before any item has been checked.
        connect(gallery, &RibbonGallery::itemClicking, gallery, [&](RibbonGalleryItem *, bool &) { delete group; });
    } else if (what == QLatin1String("item")) {
        connect(gallery, &RibbonGallery::itemClicking, gallery,
                [&](RibbonGalleryItem *item, bool &) { group->remove(item->getIndex()); });
    } else if (what == QLatin1String("gallery")) {
        // Deletes the sender from inside its own signal, so nothing after this emit may use a
        // member of the gallery.
        connect(gallery, &RibbonGallery::itemClicked, gallery, [&](RibbonGalleryItem *) { delete gallery; });
    } else {
        // The pointer is set to null before the delete. Should the signal come again while the
        // group is taken apart, the second call deletes a null pointer, which does nothing.
        connect(gallery, &RibbonGallery::currentItemChanged, gallery, [&] { delete std::exchange(group, nullptr); });
    }
    gallery->show();
    QVERIFY(QTest::qWaitForWindowExposed(gallery));
    // Read before the click, while the item still exists and the layout is valid.
    const QPoint target = gallery->getDrawItemRect(6).center();
    // The pointer may rest there from an earlier row: move off first.
    QTest::mouseMove(gallery->viewport(), QPoint(1, 1));
    QTest::mouseMove(gallery->viewport(), target);
    QCOMPARE(gallery->selectedItem(), 6);
    QTest::mouseClick(gallery->viewport(), Qt::LeftButton, {}, target);
    if (what == QLatin1String("gallery")) {
        QVERIFY(guard.isNull());
        // The check had reached the other gallery before itemClicked was emitted, so it stays
        // although the clicked gallery is gone.
        QCOMPARE(twin.checkedIndex(), 6);
        delete group;
        return;
    }
    QVERIFY(!guard.isNull());
    if (what == QLatin1String("item")) {
        QCOMPARE(group->itemCount(), 19);
        // The item was removed before it could be checked, and the click must not check whichever
        // item moved up to its index.
        QCOMPARE(gallery->checkedItem(), nullptr);
        delete group;
    }
    // In the remaining rows the gallery lives on without a group or without the item, and has to
    // paint itself in that state.
    QVERIFY(!gallery->grab().isNull());
    delete gallery;
}

// The rows follow the life of an item from merely shown, through selected and checked, to each
// signal a click sends. The name also picks the handler that the test connects.
void tst_RibbonGallery::hostDeletesItem_data()
{
    QTest::addColumn<QString>("when");
    QTest::newRow("while shown") << QStringLiteral("shown");
    QTest::newRow("while hot") << QStringLiteral("hot");
    QTest::newRow("while checked") << QStringLiteral("checked");
    QTest::newRow("in selectionChanged") << QStringLiteral("selectionChanged");
    QTest::newRow("in itemClicking") << QStringLiteral("itemClicking");
    QTest::newRow("in itemClicked") << QStringLiteral("itemClicked");
    QTest::newRow("in currentItemChanged") << QStringLiteral("currentItemChanged");
}

// A host deletes an item its group owns, at any moment; the group and every
// gallery showing it let go, and both galleries go on working on the rest.
void tst_RibbonGallery::hostDeletesItem()
{
    QFETCH(QString, when);
    // Twenty items make two rows, and the item to be deleted, number 6, has neighbours on both
    // sides that must close up.
    GalleryFixture f(20, QSize(640, 150));
    RibbonGallery twin;
    twin.setGalleryGroup(&f.group);
    twin.resize(640, 150);
    QStringList expected;
    for (int i = 0; i < 20; ++i)
        expected << QStringLiteral("Item %1").arg(i);

    RibbonGalleryItem *victim = f.group.item(6);
    bool deleted = false;
    // Deletes the item once. The flag is set before the delete, so a signal sent while the item is
    // being destroyed cannot lead to a second delete.
    auto kill = [&] {
        if (!std::exchange(deleted, true))
            delete victim;
    };
    RibbonGallery *g = &f.gallery;
    if (when == QLatin1String("selectionChanged")) {
        connect(g, &RibbonGallery::selectionChanged, g, [&](int index) {
            // The index is checked because the selection also changes for other items, and to -1
            // when the deleted item loses it.
            if (index == 6)
                kill();
        });
    } else if (when == QLatin1String("itemClicking")) {
        connect(g, &RibbonGallery::itemClicking, g, [&](RibbonGalleryItem *item, bool &) {
            // The end of the test picks another item with the keys, which sends this signal again;
            // without the early return the comparison with the deleted item would fail then.
            if (deleted)
                return;
            QCOMPARE(item, victim);
            kill();
        });
    } else if (when == QLatin1String("itemClicked")) {
        connect(g, &RibbonGallery::itemClicked, g, [&](RibbonGalleryItem *item) {
            if (deleted)
                return;
            QCOMPARE(item, victim);
            kill();
        });
    } else if (when == QLatin1String("currentItemChanged")) {
        connect(g, &RibbonGallery::currentItemChanged, g, [&](RibbonGalleryItem *current, RibbonGalleryItem *) {
            if (deleted)
                return;
            QCOMPARE(current, victim);
            kill();
        });
    }
    // Connected after the handler, so the handler runs first. An itemClicked that was already sent
    // is still counted even if the handler deleted the item.
    QSignalSpy clicked(g, &RibbonGallery::itemClicked);
    g->show();
    twin.show();
    QVERIFY(QTest::qWaitForWindowExposed(g));
    QVERIFY(QTest::qWaitForWindowExposed(&twin));
    const QPoint target = f.centreOf(6);
    QTest::mouseMove(g->viewport(), QPoint(1, 1));
    if (when == QLatin1String("shown")) {
        // The item is neither selected nor checked here, so this row covers the plain removal from
        // the group and both layouts.
        kill();
    } else if (when == QLatin1String("checked")) {
        // Checked by call and not by click, so no mouse selection is involved; the twin must hold
        // the same item before it goes.
        g->setCheckedIndex(6);
        QCOMPARE(twin.checkedItem(), victim);
        kill();
    } else {
        // In the selectionChanged row this move already deletes the item, so the click below is
        // left out for it.
        QTest::mouseMove(g->viewport(), target);
        if (when == QLatin1String("hot")) {
            QCOMPARE(g->selectedItem(), 6);
            kill();
        } else if (!deleted) {
            QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, target);
        }
    }
    QVERIFY(deleted);
    expected.removeAt(6);

    // The group holds the rest, numbered afresh; no gallery points at the
    // deleted item, and a click on it is reported no further once it went.
    const int clicks = when == QLatin1String("itemClicked") ? 1 : 0;
    // Deleting the item directly has the same result as group.remove(): the count drops and the
    // indexes close up.
    QCOMPARE(f.group.itemCount(), expected.size());
    for (int i = 0; i < expected.size(); ++i) {
        QCOMPARE(f.group.item(i)->caption(), expected.at(i));
        QCOMPARE(f.group.item(i)->getIndex(), i);
    }
    for (RibbonGallery *gallery : { g, &twin }) {
        QCOMPARE(gallery->itemCount(), expected.size());
        QCOMPARE(gallery->checkedItem(), nullptr);
        QCOMPARE(gallery->checkedIndex(), -1);
        QCOMPARE(gallery->selectedItem(), -1);
    }
    // One click is reported when the item dies in itemClicked, as that signal was already out.
    // When it dies in itemClicking or currentItemChanged the count is 0, since itemClicked comes
    // after both.
    QCOMPARE(clicked.size(), clicks);

    // Painting, hovering, keys and clicks carry on over the closed-up items.
    QVERIFY(!g->grab().isNull());
    QVERIFY(!twin.grab().isNull());
    // Moved off first, so that going back to the same point is a real move and selects the item
    // that is there now.
    QTest::mouseMove(g->viewport(), QPoint(1, 1));
    QTest::mouseMove(g->viewport(), f.centreOf(6));
    QCOMPARE(g->selectedItem(), 6);
    // Index 6 now belongs to the former item 7, which shows that the hit test uses the new layout.
    QCOMPARE(g->item(6)->caption(), QStringLiteral("Item 7"));
    QTest::keyClick(g, Qt::Key_Home);
    QTest::keyClick(g, Qt::Key_Right);
    QCOMPARE(g->selectedItem(), 1);
    QTest::keyClick(g, Qt::Key_End);
    QCOMPARE(g->selectedItem(), expected.size() - 1);
    // Return picks the selected item just as a click does: it is checked in both galleries and
    // itemClicked is sent once more.
    QTest::keyClick(g, Qt::Key_Return);
    QCOMPARE(g->checkedIndex(), expected.size() - 1);
    QCOMPARE(twin.checkedItem(), f.group.item(expected.size() - 1));
    QCOMPARE(clicked.size(), clicks + 1);
    QVERIFY(!g->grab().isNull());
}

// Slider actions, the wheel and changes of the content all end in the same clamped offset. A
// single step is one row, a page is the height of the view.
void tst_RibbonGallery::scrolling()
{
    GalleryFixture f(95, QSize(640, 100)); // 10 columns, 10 rows of 48
    RibbonGalleryPrivate *d = RibbonGalleryPrivate::get(&f.gallery);
    const int step = f.gallery.itemSizeHint().height();
    // 95 items fill ten rows of 48 px, the last one half empty, so the range is 480 - 100 = 380.
    QCOMPARE(f.gallery.verticalScrollBar()->maximum(), 10 * step - 100);
    d->actionTriggered(QAbstractSlider::SliderSingleStepSub);
    QCOMPARE(scrollOffset(&f.gallery), 0);
    d->actionTriggered(QAbstractSlider::SliderSingleStepAdd);
    QCOMPARE(scrollOffset(&f.gallery), step);
    d->actionTriggered(QAbstractSlider::SliderPageStepAdd);
    // The page step adds the 100 px of the view to the 48 already scrolled, so it does not stop at
    // a row's top: 148.
    QCOMPARE(scrollOffset(&f.gallery), step + 100);
    d->actionTriggered(QAbstractSlider::SliderToMaximum);
    QCOMPARE(scrollOffset(&f.gallery), 10 * step - 100);
    // A step at the end is cut to the range; without that the offset would be 428 with nothing
    // below to show.
    d->actionTriggered(QAbstractSlider::SliderSingleStepAdd);
    QCOMPARE(scrollOffset(&f.gallery), 10 * step - 100);
    d->actionTriggered(QAbstractSlider::SliderToMinimum);
    QCOMPARE(scrollOffset(&f.gallery), 0);

    // Scrolled items move up on screen and under the mouse.
    d->setScrollPos(step);
    QCOMPARE(f.gallery.getDrawItemRect(10).top(), 0);
    // The first row is scrolled out, so a point at the top of the view belongs to item 10, the
    // first of the second row.
    QCOMPARE(f.gallery.hitTestItem(QPoint(5, 5)), 10);

    // The wheel: the larger axis decides; up scrolls back.
    QWheelEvent up(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(-10, 120), Qt::NoButton, Qt::NoModifier,
                   Qt::NoScrollPhase, false);
    // The vertical part, 120, outweighs the horizontal -10, and being positive it scrolls back one
    // row from 48 to 0.
    QApplication::sendEvent(f.gallery.viewport(), &up);
    QCOMPARE(scrollOffset(&f.gallery), 0);
    QWheelEvent sideways(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(-120, 30), Qt::NoButton,
                         Qt::NoModifier, Qt::NoScrollPhase, false);
    // Here -120 sideways is the larger part and its sign counts: one row forward, although the
    // vertical 30 alone would scroll back.
    QApplication::sendEvent(f.gallery.viewport(), &sideways);
    QCOMPARE(scrollOffset(&f.gallery), step);

    // Animated steps arrive at the same place.
    f.gallery.setScrollAnimated(true);
    // The offset gets there over several timer ticks, so the next line waits for it instead of
    // reading it once.
    d->actionTriggered(QAbstractSlider::SliderSingleStepAdd);
    QTRY_COMPARE(scrollOffset(&f.gallery), 2 * step);

    // Growing the content keeps the offset; shrinking clamps it.
    d->setScrollPos(4 * step);
    // Fifty more items go in below the view, so what is on screen must stay where it is, at 192.
    fill(&f.group, 50, 100);
    QCOMPARE(scrollOffset(&f.gallery), 4 * step);
    // Removing from the end leaves 25 items in three rows. The range shrinks to 144 - 100 = 44,
    // and the offset of 192 has to come down to it.
    while (f.group.itemCount() > 25)
        f.group.remove(f.group.itemCount() - 1);
    // A run of changes is laid out once, when anything reads the geometry
    // or the event loop comes back.
    (void)f.gallery.getDrawItemRect(0);
    QCOMPARE(scrollOffset(&f.gallery), f.gallery.verticalScrollBar()->maximum());
    QCOMPARE(f.gallery.verticalScrollBar()->maximum(), 3 * step - 100);
}

// The indexes are 0 for the first heading, 1 to 60 for its items, 61 for the second heading and 62
// to 121 for the rest. The view is 120 px high, which holds two rows of 48 and a heading, but not
// three rows.
void tst_RibbonGallery::ensureVisibleShowsHeading()
{
    RibbonGalleryGroup group;
    group.addSeparator(QStringLiteral("First"));
    fill(&group, 60);
    group.addSeparator(QStringLiteral("Second"));
    fill(&group, 60, 60);
    RibbonGallery gallery;
    gallery.setScrollAnimated(false);
    gallery.setScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    gallery.setGalleryGroup(&group);
    gallery.resize(640, 120);
    gallery.updateLayout();
    RibbonGalleryPrivate *d = RibbonGalleryPrivate::get(&gallery);

    // Below: the item's bottom comes to the bottom edge.
    gallery.ensureVisible(45);
    // Scrolls by the smallest distance: the item's last pixel row meets that of the view, and not
    // its top the top of the view.
    QCOMPARE(scrollOffset(&gallery), layoutRect(&gallery, 45).bottom() - gallery.getItemsRect().bottom());
    // Above, near its heading: the heading is shown with it.
    d->setScrollPos(d->q_ptr->verticalScrollBar()->maximum());
    gallery.ensureVisible(63);
    // Item 63 is in the first row under heading 61, and both fit into the view, so the offset is
    // the heading's top and not the item's.
    QCOMPARE(scrollOffset(&gallery), layoutRect(&gallery, 61).top());
    // Far from its heading: only the item comes into view.
    d->setScrollPos(d->q_ptr->verticalScrollBar()->maximum());
    gallery.ensureVisible(83);
    // Item 83 is in the third row under the heading. Showing both would need more than three rows,
    // 144 px, so the item's own top is used.
    QCOMPARE(scrollOffset(&gallery), layoutRect(&gallery, 83).top());
    // Visible already: nothing moves.
    const int offset = scrollOffset(&gallery);
    // Item 84 is in the same row as 83, which the call before brought into view.
    gallery.ensureVisible(84);
    QCOMPARE(scrollOffset(&gallery), offset);
    // Checking an item scrolls it into view.
    gallery.setCheckedIndex(1);
    // Item 1 is in the first row of its group, so its heading is shown with it and the offset goes
    // back to 0, not to the item's top.
    QCOMPARE(scrollOffset(&gallery), 0);

    // A gallery without a size yet (as a control makes it) stays at the top.
    RibbonGallery unsized;
    // With an empty view each item counts as outside it. Scrolling to one then would leave the
    // gallery part way down once it gets its real size.
    unsized.setGeometry(QRect());
    unsized.setGalleryGroup(&group);
    unsized.updateLayout();
    unsized.setCheckedIndex(0);
    unsized.setCheckedIndex(40);
    QCOMPARE(scrollOffset(&unsized), 0);
}

void tst_RibbonGallery::keys_data()
{
    // 30 items of 64 px in 10 columns; item 12 hidden (the row closes up:
    // 10 11 13 .. 20), item 23 a separator on a row of its own after 21 22,
    // then 24 .. 29 with 25 disabled.
    QTest::addColumn<Qt::LayoutDirection>("direction");
    // A start or a checked value of -1 stands for no item; the keys of a row are pressed one after
    // the other.
    QTest::addColumn<int>("start");
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<int>("selected");
    QTest::addColumn<int>("checked");
    using K = QList<int>;
    const auto ltr = Qt::LeftToRight;
    const auto rtl = Qt::RightToLeft;
    // Left and right walk the items in order and stop at both ends instead of wrapping. In a
    // mirrored gallery the two keys trade places, so Left goes from 4 to 5.
    QTest::newRow("right") << ltr << 0 << K { Qt::Key_Right } << 1 << -1;
    QTest::newRow("left at the first stays") << ltr << 0 << K { Qt::Key_Left } << 0 << -1;
    QTest::newRow("right at the last stays") << ltr << 29 << K { Qt::Key_Right } << 29 << -1;
    QTest::newRow("right skips the hidden item") << ltr << 11 << K { Qt::Key_Right } << 13 << -1;
    QTest::newRow("left mirrored") << rtl << 4 << K { Qt::Key_Left } << 5 << -1;
    QTest::newRow("right mirrored") << rtl << 4 << K { Qt::Key_Right } << 3 << -1;
    // The column counts the visible items of the row: item 4 is in column 4, and the second row
    // reads 10 11 13 14 15, so Down lands on 15 and not on 14.
    QTest::newRow("down keeps the column") << ltr << 4 << K { Qt::Key_Down } << 15 << -1;
    QTest::newRow("down past the hidden item's place") << ltr << 2 << K { Qt::Key_Down } << 13 << -1;
    // Item 18 is in column 7 of its row; the next row has just 21 and 22, so the last of them is
    // taken.
    QTest::newRow("down to a short row takes the nearest") << ltr << 18 << K { Qt::Key_Down } << 22 << -1;
    // Down passes the heading's row as a whole and goes on in the same column of the row below it,
    // from 21 to 24.
    QTest::newRow("down over the separator") << ltr << 21 << K { Qt::Key_Down } << 24 << -1;
    QTest::newRow("up keeps the column") << ltr << 17 << K { Qt::Key_Up } << 6 << -1;
    QTest::newRow("up at the top stays") << ltr << 3 << K { Qt::Key_Up } << 3 << -1;
    QTest::newRow("down mirrored keeps the column") << rtl << 4 << K { Qt::Key_Down } << 15 << -1;
    QTest::newRow("down without a selection takes the first") << ltr << -1 << K { Qt::Key_Down } << 0 << -1;
    QTest::newRow("home") << ltr << 17 << K { Qt::Key_Home } << 0 << -1;
    QTest::newRow("end") << ltr << 3 << K { Qt::Key_End } << 29 << -1;
    QTest::newRow("return picks") << ltr << 6 << K { Qt::Key_Return } << 6 << 6;
    QTest::newRow("keypad enter picks") << ltr << 6 << K { Qt::Key_Enter } << 6 << 6;
    // Down goes from 0 to 10, Right to 11, and Return checks that item, so the selected and the
    // checked item end up the same.
    QTest::newRow("move then pick") << ltr << 0 << K { Qt::Key_Down, Qt::Key_Right, Qt::Key_Return } << 11 << 11;
    QTest::newRow("return without a selection picks nothing") << ltr << -1 << K { Qt::Key_Return } << -1 << -1;
    QTest::newRow("right skips the separator and the disabled item") << ltr << 22 << K { Qt::Key_Right, Qt::Key_Right }
                                                                         << 26 << -1;
}

// Keys move the selection and pick as in a list view in icon mode.
void tst_RibbonGallery::keys()
{
    // Each row starts from a fresh gallery, sets the selection by call and sends the keys. Moving
    // must not check anything; only the Return and Enter keys do that.
    QFETCH(Qt::LayoutDirection, direction);
    QFETCH(int, start);
    QFETCH(QList<int>, keys);
    QFETCH(int, selected);
    QFETCH(int, checked);
    // 642 px still give ten columns of 64, and 300 px are high enough to show every row, so
    // scrolling plays no part in the results.
    GalleryFixture f(30, QSize(640 + 2, 300));
    f.gallery.setLayoutDirection(direction);
    f.gallery.setItemSize(QSize(64, 48));
    f.group.item(12)->setVisible(false);
    f.group.item(23)->setSeparator(true);
    f.group.item(25)->setEnabled(false);
    // Needed because marking item 23 as a separator does not by itself lead to a new layout.
    f.gallery.updateLayout();
    // The rows the table assumes.
    QCOMPARE(layoutRect(&f.gallery, 9).top(), layoutRect(&f.gallery, 0).top());
    QCOMPARE(layoutRect(&f.gallery, 20).top(), layoutRect(&f.gallery, 10).top());
    QVERIFY(layoutRect(&f.gallery, 10).top() > layoutRect(&f.gallery, 0).top());
    QSignalSpy clicked(&f.gallery, &RibbonGallery::itemClicked);
    f.gallery.setSelectedItem(start);
    for (int key : keys)
        QTest::keyClick(&f.gallery, Qt::Key(key));
    QCOMPARE(f.gallery.selectedItem(), selected);
    QCOMPARE(f.gallery.checkedIndex(), checked);
    // Picking by key sends itemClicked exactly once, and moving around sends none.
    QCOMPARE(clicked.size(), checked == -1 ? 0 : 1);
}

// Item changes of any kind and number keep the checked item while it is in
// the group, in every gallery of the group, and leave each gallery laid out
// as the items are when it is next looked at. Against a plain list.
void tst_RibbonGallery::checkedKeptThroughItemChanges()
{
    // The whole run follows from this one number, so a failure can be repeated with the same seed.
    const quint32 seed = zarvelTestSeed();
    QRandomGenerator random(seed);
    RibbonGalleryGroup group;
    RibbonGallery first;
    RibbonGallery second;
    for (RibbonGallery *gallery : { &first, &second }) {
        gallery->setScrollAnimated(false);
        gallery->setGalleryGroup(&group);
        gallery->resize(400, 200);
    }
    // What the test knows of an item. The caption is its identity, because indexes shift with
    // every insert and removal.
    struct Entry
    {
        QString caption;
        bool visible = true;
    };
    QList<Entry> reference;
    // The caption of the checked item, or empty when none is checked. It is cleared only when that
    // item leaves the group, while its index is searched afresh after each step.
    QString checked;
    // Counts all items made so far and is not set back by clear(), so a caption is not used twice.
    int made = 0;
    for (int step = 0; step < 600; ++step) {
        const int count = int(reference.size());
        // Out of ten values, three insert, one removes, one takes and deletes, three change
        // visibility and one checks. The last one clears the group one time in twenty, about three
        // times in 600 steps.
        const int op = random.bounded(10);
        // An empty group takes an insert whatever was drawn, which also keeps the branches below
        // from asking for a random index out of zero items.
        if (op <= 2 || count == 0) {
            // One more than the count, so that appending at the end can be drawn too.
            const int at = random.bounded(count + 1);
            const QString caption = QStringLiteral("i%1").arg(made++);
            auto *item = new RibbonGalleryItem;
            item->setCaption(caption);
            group.insertItem(at, item);
            reference.insert(at, Entry { caption });
        } else if (op == 3) {
            const int at = random.bounded(count);
            if (reference.at(at).caption == checked)
                checked.clear();
            group.remove(at);
            reference.removeAt(at);
        } else if (op == 4) {
            const int at = random.bounded(count);
            if (reference.at(at).caption == checked)
                checked.clear();
            // takeItem passes the ownership on, so the test deletes the item itself; for the
            // galleries the outcome must be the same as with remove().
            delete group.takeItem(at);
            reference.removeAt(at);
        } else if (op <= 7) {
            const int at = random.bounded(count);
            const bool visible = random.bounded(2) == 0;
            // Visibility does not touch the check: a checked item stays checked while hidden, and
            // a hidden one can be checked in the branch below.
            group.item(at)->setVisible(visible);
            reference[at].visible = visible;
        } else if (op == 8) {
            const int at = random.bounded(count);
            (random.bounded(2) == 0 ? first : second).setCheckedIndex(at);
            checked = reference.at(at).caption;
        } else if (random.bounded(20) == 0) {
            group.clear();
            reference.clear();
            checked.clear();
        }
        int expectedIndex = -1;
        for (int i = 0; i < reference.size(); ++i) {
            // Captions are not empty, so with nothing checked no entry matches and -1 remains.
            if (reference.at(i).caption == checked)
                expectedIndex = i;
        }
        QCOMPARE(group.itemCount(), int(reference.size()));
        for (RibbonGallery *gallery : { &first, &second }) {
            QCOMPARE(gallery->checkedIndex(), expectedIndex);
            QCOMPARE(gallery->checkedItem() ? gallery->checkedItem()->caption() : QString(), checked);
            // The layout is looked at in about one case of four. In between the changes pile up,
            // so a gallery often has to catch up with several of them at once.
            if (reference.isEmpty() || random.bounded(4) != 0)
                continue;
            const int at = random.bounded(int(reference.size()));
            QCOMPARE(group.item(at)->caption(), reference.at(at).caption);
            // A visible item must have a real rectangle and a hidden one an empty one, at its
            // current index.
            QCOMPARE(layoutRect(gallery, at).isEmpty(), !reference.at(at).visible);
        }
        // Now and then the event loop runs, so layouts also happen from there and not just when
        // the test asks for geometry.
        if (random.bounded(8) == 0)
            QCoreApplication::processEvents();
    }
}

void tst_RibbonGallery::wholeRowsInRibbon_data()
{
    QTest::addColumn<bool>("inControl");
    QTest::addColumn<Qt::LayoutDirection>("direction");
    QTest::newRow("scroll buttons") << false << Qt::LeftToRight;
    QTest::newRow("gallery control") << true << Qt::LeftToRight;
    QTest::newRow("gallery control, right to left") << true << Qt::RightToLeft;
}

// A gallery in the ribbon, two and a half rows high: at every place the
// buttons, the keys and ensureVisible take it to, an item is either wholly
// inside the items rectangle or neither painted nor hit; the last row is
// reachable whole; a plain gallery still shows the cut row.
void tst_RibbonGallery::wholeRowsInRibbon()
{
    // Runs the same walk over a gallery with scroll buttons and over one inside a gallery control.
    // After each step the lambda below compares the offset, the hit test and the painted pixels
    // for every item.
    QFETCH(bool, inControl);
    QFETCH(Qt::LayoutDirection, direction);
    QWidget window;
    window.setLayoutDirection(direction);
    window.resize(500, 200);
    RibbonGalleryGroup group;
    fill(&group, 23);
    RibbonGalleryControl *control = nullptr;
    RibbonGallery *gallery = nullptr;
    if (inControl) {
        // Made without a ribbon group and then put into the window, so the control can be tested
        // without a whole ribbon around it.
        control = new RibbonGalleryControl(nullptr);
        control->setParent(&window);
        gallery = control->widget();
    } else {
        gallery = new RibbonGallery(&window);
        // Giving the gallery a popup menu replaces its scroll bar by the scroll buttons, which is
        // the state this row is about.
        gallery->setPopupMenu(new OfficePopupMenu(&window));
    }
    // The items are drawn by the suite's style.
    CommonStyle style;
    gallery->setStyle(&style);
    gallery->setScrollAnimated(false);
    gallery->setGalleryGroup(&group);
    gallery->setItemSize(QSize(48, 40));
    gallery->setColumnCount(-1);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Placed after the control's own layout has run.
    const int h = gallery->itemSizeHint().height();
    const QMargins m = gallery->margins();
    // Exactly five items wide and two and a half rows high, margins added, so at every offset that
    // is a row's top the third row is cut in half.
    gallery->setGeometry(0, 0, 5 * gallery->itemSizeHint().width() + m.left() + m.right(),
                         2 * h + h / 2 + m.top() + m.bottom());
    gallery->updateLayout();
    RibbonGalleryPrivate *d = RibbonGalleryPrivate::get(gallery);
    QVERIFY(d->showsWholeRows());
    QCOMPARE(layoutRect(gallery, 5).top() - layoutRect(gallery, 0).top(), h);

    // Returns an empty string when all is well, otherwise a message that the caller passes to
    // QVERIFY2. The QtTest macros cannot be used here: they return from the function they stand
    // in, and this one returns a string.
    auto check = [&](const char *where) {
        const QRect items = gallery->getItemsRect();
        const int offset = scrollOffset(gallery);
        // Scrolled to a row's top.
        bool onRow = false;
        // The offset has to equal the distance of some row's top from the items rectangle; an
        // offset between two rows would cut the first one.
        for (int i = 0; i < group.itemCount(); ++i)
            onRow = onRow || layoutRect(gallery, i).top() - items.top() == offset;
        if (!onRow)
            return QStringLiteral("%1: offset %2 is no row's top").arg(where).arg(offset);
        const QImage image = gallery->grab().toImage();
        int whole = 0;
        for (int i = 0; i < group.itemCount(); ++i) {
            const QRect r = layoutRect(gallery, i).translated(0, -offset);
            const bool inside = items.contains(r);
            whole += inside ? 1 : 0;
            // The part of the item that falls into the view; an item wholly outside has none and
            // needs no further check.
            const QRect seen = r & items;
            if (seen.isEmpty())
                continue;
            const int hit = gallery->hitTestItem(seen.center());
            // A cut item must not be hit even in the part that would be on screen, or a click
            // would pick something the user cannot see.
            if (hit != (inside ? i : -1))
                return QStringLiteral("%1: item %2 at %3 hit as %4").arg(where).arg(i).arg(r.top()).arg(hit);
            // A cut item leaves no pixel of its colour in the part that shows.
            const QColor colour = swatch(i).pixmap(32, 32).toImage().pixelColor(0, 0);
            int painted = 0;
            // Counts the pixels close to the item's colour. The differences of the three channels
            // are summed and must stay under 12. The nearest two of the 23 swatches are 10 degrees
            // of hue apart, about 23 levels, so they do not pass for each other.
            for (int y = seen.top(); y <= seen.bottom(); ++y) {
                for (int x = seen.left(); x <= seen.right(); ++x) {
                    const QColor c = image.pixelColor(x, y);
                    painted += qAbs(c.red() - colour.red()) + qAbs(c.green() - colour.green())
                                    + qAbs(c.blue() - colour.blue()) < 12 ? 1 : 0;
                }
            }
            if (inside != (painted > 0))
                return QStringLiteral("%1: item %2 whole %3, %4 pixels").arg(where).arg(i).arg(inside).arg(painted);
        }
        // Without this an empty gallery would pass, since no item would be painted or hit.
        if (whole == 0)
            return QStringLiteral("%1: nothing shown").arg(where);
        return QString();
    };
    QString failure = check("top");
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    // Down row by row to the end, then back up.
    int previous = -1;
    int steps = 0;
    // Goes on until a press no longer moves the view. The limit of 20 ends the loop if the offset
    // should never settle.
    while (scrollOffset(gallery) != previous && steps < 20) {
        previous = scrollOffset(gallery);
        d->pressedScrollDown();
        failure = check("down");
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        ++steps;
    }
    const QRect items = gallery->getItemsRect();
    const int last = group.itemCount() - 1;
    // For the last row to be whole at a row's top, the offset must be three rows. The content is
    // five rows and the view two and a half, so a plain range would end at two and a half and cut
    // the row.
    QVERIFY(items.contains(layoutRect(gallery, last).translated(0, -scrollOffset(gallery))));
    QCOMPARE(steps, 4); // five rows, two shown: three steps and one that stays
    // A page of two and a half rows up must also end on a row's top, unlike the page step of a
    // plain gallery.
    d->actionTriggered(QAbstractSlider::SliderPageStepSub);
    failure = check("page up");
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    while (scrollOffset(gallery) > 0) {
        d->pressedScrollUp();
        failure = check("up");
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
    }
    // The keys and ensureVisible bring an item into sight whole.
    gallery->setFocus();
    // End selects the last item and scrolls to it. The items rectangle read before can be used
    // again, because scrolling does not change it.
    QTest::keyClick(gallery, Qt::Key_End);
    QCOMPARE(gallery->selectedItem(), last);
    QVERIFY(items.contains(layoutRect(gallery, last).translated(0, -scrollOffset(gallery))));
    failure = check("End");
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    gallery->ensureVisible(7);
    failure = check("ensureVisible");
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    QVERIFY(items.contains(layoutRect(gallery, 7).translated(0, -scrollOffset(gallery))));
    QTest::keyClick(gallery, Qt::Key_Home);
    QCOMPARE(scrollOffset(gallery), 0);

    // Outside the ribbon, with a scroll bar, the cut row still shows.
    RibbonGallery plain(&window);
    plain.setGalleryGroup(&group);
    plain.setItemSize(QSize(48, 40));
    plain.setGeometry(gallery->geometry());
    plain.show();
    plain.updateLayout();
    QVERIFY(!RibbonGalleryPrivate::get(&plain)->showsWholeRows());
    // With five items to a row, item 10 begins the third row, half of which fits into the same
    // geometry.
    const QRect cut = layoutRect(&plain, 10) & plain.getItemsRect();
    QVERIFY(!cut.isEmpty());
    QCOMPARE(plain.hitTestItem(cut.center()), 10);
}

// Giving a gallery a popup menu swaps its scroll bar for three stacked buttons. The test follows
// them from creation over use to removal, and then lets the menu die before the gallery.
void tst_RibbonGallery::popupButtons()
{
    QWidget window;
    RibbonGalleryGroup group;
    fill(&group, 40);
    auto *gallery = new RibbonGallery(&window);
    gallery->setScrollAnimated(false);
    gallery->setGalleryGroup(&group);
    gallery->setGeometry(0, 0, 400, 60);
    auto *menu = new OfficePopupMenu(&window);
    menu->addAction(QStringLiteral("More..."));
    // The returned action belongs to the gallery and becomes the menu's default action; the menu
    // in turn remembers the gallery it opens over.
    QAction *action = gallery->setPopupMenu(menu);
    QCOMPARE(action->parent(), gallery);
    QCOMPARE(menu->defaultAction(), action);
    QCOMPARE(OfficePopupMenuPrivate::get(menu)->m_widgetBar.data(), gallery);
    QCOMPARE(gallery->scrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    RibbonGalleryPrivate *d = RibbonGalleryPrivate::get(gallery);
    QVERIFY(d->m_buttonScrollUp && d->m_buttonScrollDown && d->m_buttonPopup);
    QCOMPARE(d->m_buttonPopup->menu(), menu);
    QCOMPARE(d->m_buttonPopup->popupMode(), QToolButton::InstantPopup);
    const int e = gallery->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, gallery);
    // A third of the 60 px height is 20. The rectangles are given by corner points, which both
    // count: the buttons cover y 0 to 20, 21 to 40 and 41 to 59, so they are 21, 20 and 19 px high
    // and fill the height without a gap.
    const int t = qRound(60 / 3.0);
    QCOMPARE(d->m_buttonScrollUp->geometry(), QRect(QPoint(399 - e, 0), QPoint(399, t)));
    QCOMPARE(d->m_buttonScrollDown->geometry(), QRect(QPoint(399 - e, t + 1), QPoint(399, 2 * t)));
    QCOMPARE(d->m_buttonPopup->geometry(), QRect(QPoint(399 - e, 2 * t + 1), QPoint(399, 59)));
    // The buttons' width is kept clear of items.
    QCOMPARE(gallery->margins().right(), d->m_buttonScrollUp->width());

    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // At the top there is nothing to scroll back to, so the up button is disabled until the view
    // has moved.
    QVERIFY(!d->m_buttonScrollUp->isEnabled());
    QVERIFY(d->m_buttonScrollDown->isEnabled());
    QTest::mouseClick(d->m_buttonScrollDown, Qt::LeftButton);
    QCOMPARE(scrollOffset(gallery), gallery->itemSizeHint().height());
    QVERIFY(d->m_buttonScrollUp->isEnabled());
    // Far beyond the range, so the offset is cut to the maximum, where the down button has to
    // switch off.
    d->setScrollPos(100000);
    QVERIFY(!d->m_buttonScrollDown->isEnabled());

    // Back to a plain scroll bar: the buttons go, the menu stays but is no longer placed.
    gallery->setScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QVERIFY(!d->m_buttonScrollUp && !d->m_buttonScrollDown && !d->m_buttonPopup);
    // The gallery lets go of the menu but does not delete it; the window owns it, and the lines
    // below still open it.
    QCOMPARE(gallery->popupMenu(), nullptr);
    menu->move(5, 300);
    // With the tie undone the menu opens where it is told to, and no longer over the gallery.
    menu->popup(QPoint(5, 300));
    QVERIFY(QTest::qWaitForWindowExposed(menu));
    QVERIFY(menu->pos() != gallery->mapToGlobal(QPoint(0, 0)));
    menu->close();

    // The host deletes the menu while the gallery still uses it.
    auto *second = new OfficePopupMenu(&window);
    second->addAction(QStringLiteral("Less..."));
    gallery->setPopupMenu(second);
    // The gallery does not own the menu and must notice that it is gone; popupMenu() then gives
    // null instead of a dead pointer.
    delete second;
    QCOMPARE(gallery->popupMenu(), nullptr);
    // The button outlives its menu, so a click on it must cope with having nothing to open.
    QTest::mouseClick(d->m_buttonPopup, Qt::LeftButton);
    QVERIFY(!gallery->grab().isNull());
    gallery->setScrollBarPolicy(Qt::ScrollBarAlwaysOn);
}

// Mirrored: the first item at the right edge, the buttons and the margin
// that keeps them clear on the left.
void tst_RibbonGallery::rightToLeft()
{
    // The direction is set on the window before the gallery is made, and the gallery takes it over
    // as its child.
    QWidget window;
    window.setLayoutDirection(Qt::RightToLeft);
    RibbonGalleryGroup group;
    fill(&group, 12);
    auto *gallery = new RibbonGallery(&window);
    gallery->setGalleryGroup(&group);
    gallery->setGeometry(0, 0, 300, 100);
    OfficePopupMenu menu;
    menu.addAction(QStringLiteral("More..."));
    gallery->setPopupMenu(&menu);
    gallery->updateLayout();
    RibbonGalleryPrivate *d = RibbonGalleryPrivate::get(gallery);
    const int s = d->m_buttonScrollUp->width();
    QCOMPARE(d->m_buttonScrollUp->x(), 0);
    // The buttons occupy x 0 to s - 1, so the items rectangle starts at s and runs to the right
    // edge.
    QCOMPARE(gallery->getItemsRect(), QRect(s, 0, 300 - s, 100));
    // QRect::right() is the last pixel inside, hence 299 in a 300 px gallery; the second item ends
    // one item width further left, at 235.
    QCOMPARE(layoutRect(gallery, 0).right(), 299);
    QCOMPARE(layoutRect(gallery, 1).right(), 299 - 64);
    QCOMPARE(gallery->hitTestItem(QPoint(290, 10)), 0);
    // x = 226 is left of the first item, which starts at 236, so it hits the second one. The hit
    // test mirrors together with the layout.
    QCOMPARE(gallery->hitTestItem(QPoint(290 - 64, 10)), 1);
    // Switching back lays out left to right at once.
    window.setLayoutDirection(Qt::LeftToRight);
    QCOMPARE(layoutRect(gallery, 0).left(), 0);
    QCOMPARE(d->m_buttonScrollUp->geometry().right(), 299);
}

// The gallery control steps through the column ranges of its sizes.
void tst_RibbonGallery::controlTransitions()
{
    // The control maps each group size to a range of columns: one value for large and small, 5
    // down to 3 for medium. sizeChanged enters a range and adjustCurrentSize walks inside it, with
    // false for fewer columns and true for more.
    RibbonGalleryControl control;
    RibbonGallery *gallery = control.widget();
    QVERIFY(gallery != nullptr);
    QCOMPARE(gallery->parentWidget(), &control);
    QVERIFY(!control.sizeDefinition(Definition::GroupSimplifiedOverflow)->isVisible());

    control.sizeChanged(Definition::GroupLarge);
    QCOMPARE(gallery->columnCount(), 6);
    // Coming from the large size the medium range is entered at its upper end, so the width falls
    // by one column and not by several.
    control.sizeChanged(Definition::GroupMedium);
    QCOMPARE(gallery->columnCount(), 5);
    QVERIFY(control.adjustCurrentSize(false));
    QCOMPARE(gallery->columnCount(), 4);
    QVERIFY(control.adjustCurrentSize(false));
    QCOMPARE(gallery->columnCount(), 3);
    // At the end of the range the call returns false and changes nothing, which tells the caller
    // that it needs another size to go on.
    QVERIFY(!control.adjustCurrentSize(false));
    QCOMPARE(gallery->columnCount(), 3);
    control.sizeChanged(Definition::GroupSmall);
    QCOMPARE(gallery->columnCount(), 2);
    // Coming from the small size the same range is entered at its lower end, 3, so growing mirrors
    // shrinking.
    control.sizeChanged(Definition::GroupMedium);
    QCOMPARE(gallery->columnCount(), 3);
    QVERIFY(control.adjustCurrentSize(true));
    QVERIFY(control.adjustCurrentSize(true));
    QCOMPARE(gallery->columnCount(), 5);
    QVERIFY(!control.adjustCurrentSize(true));
    QCOMPARE(gallery->columnCount(), 5);
    control.sizeChanged(Definition::GroupLarge);
    QCOMPARE(gallery->columnCount(), 6);

    // The gallery's own limits clamp further.
    gallery->setMaximumColumnCount(4);
    // Whatever the popup size asks for, the gallery holds the count to its own maximum of 4.
    control.sizeChanged(Definition::GroupPopup);
    QCOMPARE(gallery->columnCount(), 4);
}

// A gallery control in a ribbon group: as the bar narrows, the group's
// reduction walks the columns down 6, 5, 4, 3, 2, and back up the same way.
void tst_RibbonGallery::controlInReducingGroup()
{
    RibbonBar bar;
    bar.resize(1200, 200);
    RibbonPage *page = bar.addPage(QStringLiteral("Home"));
    // Called directly because the bar is not shown in this test, and the page is laid out by hand
    // below.
    RibbonBarPrivate::get(&bar)->updateMetrics();
    RibbonGroup *group = page->addGroup(QStringLiteral("Styles"));
    RibbonGalleryGroup items;
    fill(&items, 40);
    auto *control = new RibbonGalleryControl(group);
    control->widget()->setGalleryGroup(&items);
    control->widget()->setItemSize(QSize(48, 40));
    group->addControl(control);
    // A second group, so the page has to share its width and the reduction has more than the
    // gallery to work with.
    RibbonGroup *other = page->addGroup(QStringLiteral("Other"));
    other->addAction(swatch(1), QStringLiteral("One"), Qt::ToolButtonTextUnderIcon);
    other->addAction(swatch(2), QStringLiteral("Two"), Qt::ToolButtonTextUnderIcon);

    // Lays the page out at one width and describes the outcome as reduction size, column count and
    // control width, which makes whole runs comparable as lists of strings.
    auto state = [&](int width) {
        page->setGeometry(0, 0, width, 150);
        RibbonPagePrivate::get(page)->updateLayout(true);
        return QStringLiteral("%1/%2/%3")
            .arg(RibbonGroupPrivate::get(group)->reductionSize())
            .arg(control->widget()->columnCount())
            .arg(control->width());
    };
    QStringList down;
    QList<int> columns;
    for (int width = 1000; width >= 80; width -= 10) {
        down << state(width);
        const int c = control->widget()->columnCount();
        // Notes a column count only when it differs from the one before, so a run of equal widths
        // leaves one entry.
        if (columns.isEmpty() || columns.last() != c)
            columns << c;
    }
    QList<int> expected{ 6, 5, 4, 3, 2 };
    // Only the first five changes are compared; what the group does at still smaller widths is
    // left to the comparison of both runs below.
    QCOMPARE(columns.mid(0, 5), expected);
    // Widths fall as the columns do.
    QStringList up;
    for (int width = 80; width <= 1000; width += 10)
        up.prepend(state(width));
    // The widths grow in the second loop and prepend turns the list round, so both lists run from
    // 1000 down to 80. Equal lists mean the result depends on the width alone and not on the
    // direction it was reached from.
    QCOMPARE(up, down);
}

void tst_RibbonGallery::controlHeight()
{
    RibbonBar bar;
    bar.resize(800, 200);
    RibbonPage *page = bar.addPage(QStringLiteral("Home"));
    RibbonBarPrivate::get(&bar)->updateMetrics();
    RibbonGroup *group = page->addGroup(QStringLiteral("Styles"));
    auto *control = new RibbonGalleryControl(group);
    group->addControl(control);
    // In a group the control is as high as all the item rows of the bar together.
    const int rows = bar.rowItemHeight() * bar.rowItemCount();
    QVERIFY(rows > 0);
    QCOMPARE(control->sizeHint().height(), rows);
    // A maximum below that height lowers the hint and a minimum above it raises the hint. The
    // maximum is lifted again further down, so that the two limits do not contradict each other
    // when the minimum is checked.
    control->setMaximumHeight(rows - 10);
    QCOMPARE(control->sizeHint().height(), rows - 10);
    control->setMinimumHeight(rows + 10);
    control->setMaximumHeight(QWIDGETSIZE_MAX);
    QCOMPARE(control->sizeHint().height(), rows + 10);
    // Outside a group the control keeps the hint of a widget control.
    RibbonGalleryControl free;
    // The qualified name calls the base class version directly and not the override, which gives
    // the value the control should fall back to.
    QCOMPARE(free.sizeHint(), static_cast<RibbonWidgetControl &>(free).RibbonWidgetControl::sizeHint());
}

// A menu that holds a resizable gallery gets a grip strip at the bottom. The test opens it over a
// small gallery, drags the corner out and in, breaks a drag off by hiding, and last switches the
// grip off.
void tst_RibbonGallery::menuGripResize()
{
    QWidget window;
    window.resize(300, 80);
    RibbonGalleryGroup group;
    fill(&group, 60);
    auto *small = new RibbonGallery(&window);
    small->setGalleryGroup(&group);
    small->setGeometry(0, 0, 200, 60);
    OfficePopupMenu menu(&window);
    auto *large = new RibbonGallery;
    large->setGalleryGroup(&group);
    large->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    large->setMinimumSize(300, 200);
    QVERIFY(large->isResizable());
    menu.addWidget(large);
    menu.addAction(QStringLiteral("Styles..."));
    small->setPopupMenu(&menu);
    OfficePopupMenuPrivate *d = OfficePopupMenuPrivate::get(&menu);
    QVERIFY(d->m_resizable);
    const int g = d->gripHeight();
    // The frame takes one pixel on three sides; at the bottom the grip's height and two pixels
    // more are reserved, so no menu item is laid over it.
    QCOMPARE(menu.contentsMargins(), QMargins(1, 1, 1, g + 2));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    menu.popup(window.mapToGlobal(QPoint(0, 0)));
    QVERIFY(QTest::qWaitForWindowExposed(&menu));
    // The lower limit follows the gallery the menu opens over: 200 + 4 = 204 px, so the menu
    // cannot be dragged narrower than what it covers.
    QCOMPARE(d->m_minimumWidth, small->width() + 4);
    QVERIFY(d->m_minimumHeight > g);

    // The strip outside the corner is inert: no action, no resize.
    QSignalSpy triggered(&menu, &QMenu::triggered);
    const QSize start = menu.size();
    // Two pixels above the bottom edge is inside the grip strip, but x = 10 is far from the corner
    // that can be dragged.
    const QPoint strip(10, menu.height() - 2);
    QTest::mouseClick(&menu, Qt::LeftButton, {}, strip);
    QCOMPARE(triggered.size(), 0);
    QCOMPARE(menu.size(), start);
    QVERIFY(menu.isVisible());

    // Dragging the corner out grows the menu; the gallery follows the bottom edge.
    const QPoint corner(menu.width() - 3, menu.height() - 3);
    QTest::mousePress(&menu, Qt::LeftButton, {}, corner);
    QVERIFY(d->m_pressed);
    // While dragging, the gallery lets mouse events through to the menu; otherwise it would take
    // the moves as soon as the pointer is over it.
    QVERIFY(large->testAttribute(Qt::WA_TransparentForMouseEvents));
    const int galleryHeight = large->height();
    QTest::mouseMove(&menu, corner + QPoint(40, 30));
    // The pointer becomes the new bottom-right pixel.
    QCOMPARE(menu.size(), QSize(corner.x() + 41, corner.y() + 31));
    // The gallery takes all of the added height; the action below it and the strip keep theirs.
    QCOMPARE(large->height(), galleryHeight + menu.height() - start.height());
    QCOMPARE(QGuiApplication::overrideCursor() ? QGuiApplication::overrideCursor()->shape() : Qt::ArrowCursor,
             Qt::SizeFDiagCursor);
    // Far up and left: stops at the minimum size.
    QTest::mouseMove(&menu, QPoint(-500, -500));
    QCOMPARE(menu.width(), d->m_minimumWidth);
    QCOMPARE(menu.height(), d->m_minimumHeight);
    // The release is outside the menu and must still end the drag and give the gallery its mouse
    // events back, without triggering an action.
    QTest::mouseRelease(&menu, Qt::LeftButton, {}, QPoint(-500, -500));
    QVERIFY(!d->m_pressed);
    QVERIFY(!large->testAttribute(Qt::WA_TransparentForMouseEvents));
    QCOMPARE(triggered.size(), 0);

    // Hiding in the middle of a drag gives the cursor back.
    QTest::mousePress(&menu, Qt::LeftButton, {}, QPoint(menu.width() - 3, menu.height() - 3));
    QTest::mouseMove(&menu, QPoint(menu.width() + 10, menu.height() + 10));
    // The override cursor holds for the whole application, so one left behind by a hidden menu
    // would stay over every other window.
    QVERIFY(QGuiApplication::overrideCursor() != nullptr);
    menu.hide();
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    QVERIFY(!large->testAttribute(Qt::WA_TransparentForMouseEvents));

    menu.setGripVisible(false);
    QVERIFY(!menu.isGripVisible());
    // Starting fully transparent shows that popup() brings the opacity up by itself, which may
    // take a while.
    menu.setWindowOpacity(0.0);
    menu.popup(window.mapToGlobal(QPoint(0, 0)));
    QVERIFY(QTest::qWaitForWindowExposed(&menu));
    // Window opacity is kept in 8 bits: 0.99 reads back as 252/255.
    QTRY_VERIFY(menu.windowOpacity() > 0.98);
    menu.close();
}

// The counterpart to menuGripResize: an ordinary widget in the menu gives no grip strip, so the
// bottom margin is one pixel like the others and the corner cannot be dragged.
void tst_RibbonGallery::menuWithoutGallery()
{
    OfficePopupMenu *menu = OfficePopupMenu::createPopupMenu();
    // The factory returns a menu without a parent, so the test has to delete it; the tool button
    // goes with the menu.
    std::unique_ptr<OfficePopupMenu> owner(menu);
    menu->addAction(QStringLiteral("One"));
    menu->addWidget(new QToolButton);
    QCOMPARE(menu->contentsMargins(), QMargins(1, 1, 1, 1));
    QVERIFY(!OfficePopupMenuPrivate::get(menu)->m_resizable);
    menu->popup(QPoint(100, 100));
    QVERIFY(QTest::qWaitForWindowExposed(menu));
    const QSize size = menu->size();
    // The same gesture that resizes a menu with a gallery, made at the same corner; here it must
    // change neither the size nor the cursor.
    QTest::mousePress(menu, Qt::LeftButton, {}, QPoint(size.width() - 2, size.height() - 2));
    QTest::mouseMove(menu, QPoint(size.width() + 50, size.height() + 50));
    QCOMPARE(menu->size(), size);
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
}

void tst_RibbonGallery::colorButton()
{
    PopupColorButton button;
    QSignalSpy changed(&button, &PopupColorButton::colorChanged);
    QCOMPARE(button.color(), QColor(Qt::color0));
    QCOMPARE(button.popupMode(), QToolButton::MenuButtonPopup);
    // Setting the colour from code does not emit colorChanged; the signal is kept for a choice the
    // user makes in the dialog.
    button.setColor(Qt::red);
    QCOMPARE(button.color(), QColor(Qt::red));
    QCOMPARE(changed.size(), 0);
    button.setIcon(swatch(3));
    button.resize(60, 40);
    button.show();
    QVERIFY(QTest::qWaitForWindowExposed(&button));

    // The bar under the icon shows the colour; without icon there is none.
    const QImage withBar = button.grab().toImage();
    // Four pixels above the bottom edge and six from the left, inside the colour bar and clear of
    // the swatch, whose own colour is not red.
    const QPoint barPoint(6, button.height() - 4);
    QCOMPARE(withBar.pixelColor(barPoint), QColor(Qt::red));
    button.setIcon(QIcon());
    QVERIFY(button.grab().toImage().pixelColor(barPoint) != QColor(Qt::red));
    button.setIcon(swatch(3));

    // The drop-down part opens the dialog; same colour: no signal; another: one.
    QStyleOptionToolButton option;
    // The style is asked for the place of the arrow, because its size differs between styles and a
    // fixed point could land on the main part.
    option.initFrom(&button);
    option.subControls = QStyle::SC_ToolButton | QStyle::SC_ToolButtonMenu;
    option.features = QStyleOptionToolButton::MenuButtonPopup;
    const QRect arrow =
        button.style()->subControlRect(QStyle::CC_ToolButton, &option, QStyle::SC_ToolButtonMenu, &button);
    QVERIFY(arrow.isValid());
    // The press on the arrow runs the dialog modally and does not return before it is closed. The
    // answer is therefore queued first, and the timer fires inside the dialog's own event loop,
    // picks the colour and accepts.
    auto answer = [](QColor colour) {
        QTimer::singleShot(0, [colour] {
            auto *dialog = qobject_cast<QColorDialog *>(QApplication::activeModalWidget());
            QVERIFY(dialog != nullptr);
            dialog->setCurrentColor(colour);
            dialog->accept();
        });
    };
    QSignalSpy clicked(&button, &QToolButton::clicked);
    // Accepting the colour the button already has counts as no change, so no signal follows.
    answer(Qt::red);
    QTest::mousePress(&button, Qt::LeftButton, {}, arrow.center());
    QCOMPARE(changed.size(), 0);
    answer(Qt::blue);
    QTest::mousePress(&button, Qt::LeftButton, {}, arrow.center());
    QCOMPARE(changed.size(), 1);
    QCOMPARE(changed.at(0).at(0).value<QColor>(), QColor(Qt::blue));
    QCOMPARE(button.color(), QColor(Qt::blue));
    // Presses on the arrow open the dialog and do not count as clicks of the button.
    QCOMPARE(clicked.size(), 0);
    // The main part is an ordinary tool button.
    QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(clicked.size(), 1);
    QCOMPARE(changed.size(), 1);
}

// Supplies main() with the application object and runs the slots above. The moc file has to be
// included after it, because the class with Q_OBJECT is defined in this source file and not in a
// header.
QTEST_MAIN(tst_RibbonGallery)
#include "tst_ribbongallery.moc"
