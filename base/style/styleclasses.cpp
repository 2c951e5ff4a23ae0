// SPDX-License-Identifier: MIT
#include "styleclasses_p.h"

#include <QtCore/qhash.h>
#include <QtCore/qobject.h>

#include <cstring>
#include <iterator>

namespace
{
// The position of a name is its Id, so the order must be that of the enum. A new class goes into
// both lists at the same place.
const char *const classNames[] = {
    "QScrollBar",
    "QDialog",
    "QTabBar",
    "QDockWidget",
    "QMdiSubWindow",
    "QComboBoxPrivateContainer",
    "QStatusBar",
    "AbstractTabBar",
    "DockBarWindow",
    "DockCentralPanel",
    "DockDocumentAreaTabBar",
    "DockDocumentLayoutPanel",
    "DockMainWindow",
    "DockTitleBar",
    "DockWindow",
    "GridBase",
    "PopupMenu",
    "RibbonBackstagePage",
    "RibbonBackstageViewMenu",
    "RibbonBar",
    "RibbonGroup",
    "RibbonQuickAccessBar",
    "RibbonSliderSlider",
    "RibbonSystemButton",
    "RibbonSystemMenu",
    "RibbonTab",
    "TabWidgetAutoHideBar",
    "RibbonButton",
    "RibbonGallery",
    "RibbonPageSystemPopup",
    "RibbonQuickAccessButton",
    "RibbonSearchBar",
    "RibbonTabBar",
    "RibbonTitleBarWidget",
    "OfficePopupMenu",
    "OfficeStyle",
    "NavigationTabBar",
    "AbstractTabCloseButton",
    "RibbonProgressBar",
};
// Catches a name missing from one list, but not two names in a different order.
static_assert(std::size(classNames) == ZvlStyleClass::Count, "a name for every class");

// Climbs from the class itself to its last base and collects a bit for each name found. A plain
// QDialog subclass gets bit 1, as QDialog has the Id 1.
ZvlStyleClass::Set chainClasses(const QMetaObject *metaObject)
{
    ZvlStyleClass::Set set = 0;
    for (const QMetaObject *mo = metaObject; mo != nullptr; mo = mo->superClass()) {
        const char *className = mo->className();
        for (int id = 0; id < ZvlStyleClass::Count; ++id) {
            if (std::strcmp(className, classNames[id]) == 0)
                set |= ZvlStyleClass::bit(ZvlStyleClass::Id(id));
        }
    }
    return set;
}
} // namespace

const char *ZvlStyleClass::name(Id id)
{
    return id < Count ? classNames[id] : "";
}

ZvlStyleClass::RecentClasses ZvlStyleClass::recentClasses[RecentCount];

// Meta-objects of compiled classes live as long as the program; the style
// runs in the GUI thread alone, so the tables need no lock.
ZvlStyleClass::Set ZvlStyleClass::classesOfUncached(const QMetaObject *metaObject)
{
    // Returning here keeps null out of both tables.
    if (metaObject == nullptr)
        return 0;
    static QHash<const QMetaObject *, Set> known;
    auto it = known.constFind(metaObject);
    if (it == known.constEnd())
        it = known.insert(metaObject, chainClasses(metaObject));
    // Replaces whatever held the slot; the displaced set stays in the hash, so it is not worked
    // out again. Meta-objects whose addresses lie 1024 bytes apart share a slot, since 1024 >> 4
    // is 64.
    RecentClasses &slot = recentSlot(metaObject);
    slot.metaObject = metaObject;
    slot.set = *it;
    return slot.set;
}

ZvlStyleClass::Id ZvlStyleClass::firstInherited(const QObject *object, std::initializer_list<Id> ids)
{
    // The set is fetched once, so each further id costs a single bit test.
    const Set set = object != nullptr ? classesOf(object->metaObject()) : 0;
    Id found = Count;
    for (Id id : ids) {
        // Storing the id before the test makes the last one the answer when nothing matches. An
        // empty list gives Count.
        found = id;
        if (set & bit(id))
            break;
    }
    return found;
}

bool ZvlStyleClass::selfOrAncestorInherits(const QObject *object, Id id)
{
    for (; object != nullptr; object = object->parent()) {
        if (inherits(object, id))
            return true;
    }
    return false;
}
