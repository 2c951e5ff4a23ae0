// SPDX-License-Identifier: MIT
#ifndef STYLECLASSES_P_H
#define STYLECLASSES_P_H

#include <zarvelbase_global.h>

#include <QtCore/qobject.h>
#include <QtCore/qtypes.h>

#include <initializer_list>

// The classes that the common style recognises by meta-object class name, so
// that their subclasses match as well: one table instead of names spread
// through the dispatch. What a meta-object is (its class and its bases) is
// worked out once per meta-object and then kept.
namespace ZvlStyleClass
{
enum Id : quint8
{
    QScrollBar,
    QDialog,
    QTabBar,
    QDockWidget,
    QMdiSubWindow,
    QComboBoxPrivateContainer,
    QStatusBar,
    AbstractTabBar,
    DockBarWindow,
    DockCentralPanel,
    DockDocumentAreaTabBar,
    DockDocumentLayoutPanel,
    DockMainWindow,
    DockTitleBar,
    DockWindow,
    GridBase,
    PopupMenu,
    RibbonBackstagePage,
    RibbonBackstageViewMenu,
    RibbonBar,
    RibbonGroup,
    RibbonQuickAccessBar,
    RibbonSliderSlider,
    RibbonSystemButton,
    RibbonSystemMenu,
    RibbonTab,
    TabWidgetAutoHideBar,
    RibbonButton,
    RibbonGallery,
    RibbonPageSystemPopup,
    RibbonQuickAccessButton,
    RibbonSearchBar,
    RibbonTabBar,
    RibbonTitleBarWidget,
    OfficePopupMenu,
    OfficeStyle,
    NavigationTabBar,
    AbstractTabCloseButton,
    RibbonProgressBar,
    Count
};

using Set = quint64;
static_assert(Count <= 64, "one bit a class");

constexpr Set bit(Id id)
{
    return Set(1) << id;
}

// The class name of an entry, as its meta-object gives it.
ZARVEL_BASE_EXPORT const char *name(Id id);

// The sets of the meta-objects met last, in a small direct-mapped table that
// answers most calls without a call.
struct RecentClasses
{
    const QMetaObject *metaObject = nullptr;
    Set set = 0;
};
constexpr int RecentCount = 64;
extern ZARVEL_BASE_EXPORT RecentClasses recentClasses[RecentCount];
inline RecentClasses &recentSlot(const QMetaObject *metaObject)
{
    return recentClasses[(quintptr(metaObject) >> 4) & (RecentCount - 1)];
}
// classesOf() when the table misses: works the set out or finds it kept.
ZARVEL_BASE_EXPORT Set classesOfUncached(const QMetaObject *metaObject);

// The recognised classes that `metaObject` is or derives from.
inline Set classesOf(const QMetaObject *metaObject)
{
    const RecentClasses &slot = recentSlot(metaObject);
    // An empty slot answers null with the empty set, which is right.
    if (slot.metaObject == metaObject)
        return slot.set;
    return classesOfUncached(metaObject);
}
// Whether the object is of one of the classes of `set` or derives from one;
// false for null.
inline bool inheritsAny(const QObject *object, Set set)
{
    return object != nullptr && (classesOf(object->metaObject()) & set) != 0;
}
// Whether the object is of the class or derives from it; false for null.
inline bool inherits(const QObject *object, Id id)
{
    return object != nullptr && (classesOf(object->metaObject()) & bit(id)) != 0;
}
// Whether the object or one of its parents is of the class; false for null.
ZARVEL_BASE_EXPORT bool selfOrAncestorInherits(const QObject *object, Id id);
// The first class of `ids` (in the order given) that the object inherits, or
// the last one when it inherits none.
ZARVEL_BASE_EXPORT Id firstInherited(const QObject *object, std::initializer_list<Id> ids);
} // namespace ZvlStyleClass

#endif // STYLECLASSES_P_H
