// SPDX-License-Identifier: MIT
#include "styleobjecttheme.h"

#include "styleobject.h"
#include "styleobjectpaintinfo.h"
#include "styleobjecttree.h"

namespace kx
{

namespace
{
// Edits a document's themes, colours, fonts and resources and answers lookups of them. An edit
// checks its position, changes the list and tells the owning tree, then rebuilds the uuid index or
// marks the paint caches of linked objects dirty, as the change requires. Lookups by uuid go
// through an index to a position, and lookups by theme fall back to the entry's first value. An
// index is right only if it was rebuilt after the last shift of positions. Removing an entry first
// clears the links that objects and other entries hold to it.
const StyleObjectThemeColorValue &defaultColorValue()
{
    static const StyleObjectThemeColorValue value;
    return value;
}

// A static, because fontValue hands out references that have to outlive the call.
const StyleObjectThemeFontValue &defaultFontValue()
{
    static const StyleObjectThemeFontValue value;
    return value;
}

// QList::at requires a valid position, so callers test here first; the -1 of a failed lookup is
// refused as well.
template <class List>
bool inRange(const List &list, int position)
{
    return position >= 0 && position < list.size();
}

// Position -1, and any position the list does not have, appends.
template <class List>
int insertPosition(const List &list, int position)
{
    // A position equal to the size is an append too: with 3 entries, 3 stays 3, while 4 and -1
    // both become 3.
    return position >= 0 && position <= list.size() ? position : int(list.size());
}

// Has to run after entries are inserted, moved or removed, since the stored positions shift. Of
// two entries with the same uuid the later one wins, because insert replaces the value.
template <class Entries>
void rebuildIndex(const Entries &entries, QHash<QUuid, int> &index)
{
    index.clear();
    for (int i = 0; i < entries.size(); ++i)
        index.insert(entries.at(i).uuid, i);
}

// A linear, case-sensitive search; of several entries with one name the first is found.
template <class Entries>
int nameIndex(const Entries &entries, const QString &name)
{
    for (int i = 0; i < entries.size(); ++i) {
        if (entries.at(i).name == name)
            return i;
    }
    return -1;
}
} // namespace

// Renaming, moving and removing work alike for themes, colours, fonts and
// resources; only the notices differ.
template <class Entries>
void StyleObjectTheme::renameEntry(Entries &entries, int position, const QString &name, RenameNotice notice)
{
    // An unchanged name sends no notice.
    if (!inRange(entries, position) || entries.at(position).name == name)
        return;
    // Copied before the write, since the notice needs both names. The uuid index does not depend
    // on names and stays valid.
    const QString old = entries.at(position).name;
    entries[position].name = name;
    if (m_owner != nullptr)
        (m_owner->*notice)(name, old, position);
}

// `to` is a position in the list before the move.
template <class Entries>
void StyleObjectTheme::moveEntry(Entries &entries, int from, int to, Notice moving, Notice moved)
{
    if (!inRange(entries, from))
        return;
    // Taking the entry out shifts the later ones down by one, so a move towards the end lands at
    // to - 1. In a list of 4, from 1 to 3 gives 2, from 3 to 1 gives 1, and from 1 to 9 is held at
    // 3.
    const int target = qBound(0, from < to ? to - 1 : to, int(entries.size()) - 1);
    // Both notices carry the caller's positions, not target, and go out even if the entry stays in
    // place, as with from 1 and to 2.
    if (m_owner != nullptr)
        (m_owner->*moving)(from, to);
    if (target != from)
        entries.move(from, target);
    if (m_owner != nullptr)
        (m_owner->*moved)(from, to);
}

// Links to the entry resolve while it still exists.
template <class Entries>
void StyleObjectTheme::removeEntry(Entries &entries, int position, void (StyleObjectTree::*deleting)(int))
{
    if (!inRange(entries, position))
        return;
    resourceRemoved(entries.at(position).uuid);
    // Sent while the position still names the entry, so the tree can look it up one last time.
    if (m_owner != nullptr)
        (m_owner->*deleting)(position);
    // Later entries move down by one here; the callers rebuild their uuid index afterwards.
    entries.removeAt(position);
}

StyleObjectTheme::StyleObjectTheme(StyleObjectTree *owner)
    : m_owner(owner)
{
    // Starts with no theme and no current one; the first addTheme makes its theme current.
    clear();
}

StyleObjectTheme::~StyleObjectTheme() = default;

// Keeps isUnset false for the value it is stored with, so that even a default font set for a theme
// does not fall back to the base.
StyleShapeFill StyleObjectTheme::fontMarkerFill()
{
    StyleShapeFill fill;
    fill.setType(StyleShapeFill::Solid);
    fill.setTransparent(false);
    fill.setOpacity(1.0);
    return fill;
}

QString StyleObjectTheme::themeName(int position) const
{
    return inRange(m_themes, position) ? m_themes.at(position).name : QString();
}

int StyleObjectTheme::themeIndex(const QString &name) const
{
    return nameIndex(m_themes, name);
}

// An invalid position or the one already current does nothing, so listeners are marked dirty only
// on a real switch.
void StyleObjectTheme::setCurrentTheme(int position)
{
    if (!inRange(m_themes, position) || position == m_current)
        return;
    const int old = m_current;
    m_current = position;
    // Told after the switch, so lookups made from the notice already use the new theme.
    if (m_owner != nullptr)
        m_owner->themeIndexChanged(position, old);
    changed();
}

// Switches to the first theme whose name contains the text, case-sensitively. Returns true only if
// that changed the current theme.
bool StyleObjectTheme::setThemeNameLike(const QString &text)
{
    for (int i = 0; i < m_themes.size(); ++i) {
        if (m_themes.at(i).name.contains(text)) {
            // The first match decides: if it is current already, later matches are not tried.
            if (i == m_current)
                return false;
            setCurrentTheme(i);
            return true;
        }
    }
    return false;
}

// Returns the position used, which differs from the one asked for when that was out of range.
int StyleObjectTheme::addTheme(const QString &name, int position)
{
    position = insertPosition(m_themes, position);
    m_themes.insert(position, PaletteTheme{ name });
    // From here on a theme argument of -1 resolves to a real position.
    if (m_current == -1)
        m_current = position;
    // Values run parallel to the themes, so each entry gets an unset value for the new one. Placed
    // after the base, the new theme reads the base values until it is given its own. An entry with
    // too few values gets it at the end.
    for (StyleObjectThemeColor &color : m_colors)
        color.values.insert(insertPosition(color.values, position), StyleObjectThemeColorValue());
    for (StyleObjectThemeFont &font : m_fonts)
        font.values.insert(insertPosition(font.values, position), StyleObjectThemeFontValue());
    if (m_owner != nullptr)
        m_owner->themeCreated(name, position);
    return position;
}

// Drops the theme together with its value in the colours and fonts, which keeps the later values
// lined up with their themes.
void StyleObjectTheme::removeTheme(int position)
{
    if (!inRange(m_themes, position))
        return;
    // The base theme stays.
    if (position == 0) {
        changed();
        return;
    }
    if (m_owner != nullptr)
        m_owner->themeDeleting(position);
    m_themes.removeAt(position);
    // An entry can have fewer values than there are themes, so the position is checked for each
    // entry.
    for (StyleObjectThemeColor &color : m_colors) {
        if (inRange(color.values, position))
            color.values.removeAt(position);
    }
    for (StyleObjectThemeFont &font : m_fonts) {
        if (inRange(font.values, position))
            font.values.removeAt(position);
    }
    // Keeps the same theme current when an earlier one goes, and steps to the one before when the
    // current one goes: with 2 current, removing 1 or 2 gives 1. The position is at least 1 here,
    // so the result cannot fall below 0.
    if (m_current >= position)
        --m_current;
    if (m_owner != nullptr)
        m_owner->themeDeleted(position);
    changed();
}

void StyleObjectTheme::setThemeName(int position, const QString &name)
{
    renameEntry(m_themes, position, name, &StyleObjectTree::themeRenamed);
}

// Colours

StyleObjectThemeColor StyleObjectTheme::getColor(int position) const
{
    return inRange(m_colors, position) ? m_colors.at(position) : StyleObjectThemeColor();
}

QString StyleObjectTheme::getColorName(int position) const
{
    return inRange(m_colors, position) ? m_colors.at(position).name : QString();
}

int StyleObjectTheme::getColorIndex(const QString &name) const
{
    return nameIndex(m_colors, name);
}

// Gives -1 for an unknown uuid, which the calls taking a position answer with a default.
int StyleObjectTheme::getColorIndex(const QUuid &uuid) const
{
    return m_colorIndex.value(uuid, -1);
}

QString StyleObjectTheme::getColorName(const QUuid &uuid) const
{
    return getColorName(getColorIndex(uuid));
}

// The first theme is the base; another theme's value counts where it has one
// of its own. Themes beyond an entry's values read the first value.
const StyleObjectThemeColorValue &StyleObjectTheme::colorValue(int entry, int theme) const
{
    // Covers the -1 of a failed lookup as well as an entry stored without values.
    if (!inRange(m_colors, entry) || m_colors.at(entry).values.isEmpty())
        return defaultColorValue();
    const QList<StyleObjectThemeColorValue> &values = m_colors.at(entry).values;
    // With the values red, unset and an exclusive blue, theme 1 gives red, 2 gives blue and 5
    // gives red. Theme -1, which remains when no theme is current, gives red too.
    if (theme > 0 && theme < values.size() && values.at(theme).exclusive)
        return values.at(theme);
    return values.at(0);
}

StyleObjectThemeColorValue StyleObjectTheme::getColorValue(int entry, int theme) const
{
    return colorValue(entry, theme);
}

// The reference points into the stored list or at the shared default. An edit of the colours can
// invalidate it, so code that edits copies the fill first.
const StyleShapeFill &StyleObjectTheme::getThemeColor(int entry, int theme) const
{
    return colorValue(entry, themeOrCurrent(theme)).fill;
}

const StyleShapeFill &StyleObjectTheme::findColorById(const QUuid &uuid) const
{
    return getThemeColor(getColorIndex(uuid), -1);
}

// Only the fill is taken from value; the written theme becomes exclusive whatever flag the caller
// passed. The theme has to be a real position, so -1 is ignored here and setThemeColor resolves it
// beforehand.
void StyleObjectTheme::setColorValue(int entry, int theme, const StyleObjectThemeColorValue &value)
{
    if (!inRange(m_colors, entry) || !inRange(m_colors.at(entry).values, theme))
        return;
    // A copy of what the theme showed so far, base fallback included; a reference could change
    // with the writes below.
    const StyleShapeFill old = getThemeColor(entry, theme);
    QList<StyleObjectThemeColorValue> &values = m_colors[entry].values;
    // The first fill given to an entry with an empty base also becomes the base, so that themes
    // without a value of their own have something to show. For theme 0 the next write replaces it.
    if (values.at(0).fill.isEmpty())
        values[0] = StyleObjectThemeColorValue{ value.fill, false };
    values[theme] = StyleObjectThemeColorValue{ value.fill, true };
    if (m_owner != nullptr)
        m_owner->colorChanged(old, entry, theme);
    changed();
}

void StyleObjectTheme::setThemeColor(int entry, const StyleShapeFill &fill, int theme)
{
    setColorValue(entry, themeOrCurrent(theme), StyleObjectThemeColorValue{ fill, !fill.isEmpty() });
}

void StyleObjectTheme::setColorName(int position, const QString &name)
{
    renameEntry(m_colors, position, name, &StyleObjectTree::colorRenamed);
}

// Inserts the entry as given; no values are added for themes it lacks.
int StyleObjectTheme::addColor(const StyleObjectThemeColor &color, int position)
{
    position = insertPosition(m_colors, position);
    m_colors.insert(position, color);
    // Sent before the index is rebuilt, so a uuid lookup made inside the notice does not know the
    // new place yet. The position is passed along instead.
    if (m_owner != nullptr)
        m_owner->colorCreated(color.name, color.uuid, colorValue(position, 0).fill, position);
    createColorHash();
    return position;
}

// Builds one value per theme: with 3 themes, the given fill as the base and two unset values that
// fall back to it.
int StyleObjectTheme::addColor(const QString &name, const QUuid &uuid, const StyleShapeFill &fill, int position)
{
    StyleObjectThemeColor color{ name, uuid, {} };
    color.values.append(StyleObjectThemeColorValue{ fill, !fill.isEmpty() });
    for (int i = 1; i < m_themes.size(); ++i)
        color.values.append(StyleObjectThemeColorValue());
    return addColor(color, position);
}

// The index is rebuilt even for an ignored position, which leaves it as it was.
void StyleObjectTheme::removeColor(int position)
{
    removeEntry(m_colors, position, &StyleObjectTree::colorDeleting);
    createColorHash();
}

void StyleObjectTheme::moveColor(int from, int to)
{
    moveEntry(m_colors, from, to, &StyleObjectTree::colorMoving, &StyleObjectTree::colorMoved);
    createColorHash();
}

void StyleObjectTheme::createColorHash()
{
    rebuildIndex(m_colors, m_colorIndex);
}

// Fonts

StyleObjectThemeFont StyleObjectTheme::getFont(int position) const
{
    return inRange(m_fonts, position) ? m_fonts.at(position) : StyleObjectThemeFont();
}

QString StyleObjectTheme::getFontName(int position) const
{
    return inRange(m_fonts, position) ? m_fonts.at(position).name : QString();
}

int StyleObjectTheme::getFontIndex(const QString &name) const
{
    return nameIndex(m_fonts, name);
}

int StyleObjectTheme::getFontIndex(const QUuid &uuid) const
{
    return m_fontIndex.value(uuid, -1);
}

QString StyleObjectTheme::getFontName(const QUuid &uuid) const
{
    return getFontName(getFontIndex(uuid));
}

// Works as colorValue does, with isUnset in place of the exclusive flag: a value counts if it has
// a non-default font or a non-empty fill.
const StyleObjectThemeFontValue &StyleObjectTheme::fontValue(int entry, int theme) const
{
    if (!inRange(m_fonts, entry) || m_fonts.at(entry).values.isEmpty())
        return defaultFontValue();
    const QList<StyleObjectThemeFontValue> &values = m_fonts.at(entry).values;
    if (theme > 0 && theme < values.size() && !values.at(theme).isUnset())
        return values.at(theme);
    return values.at(0);
}

StyleObjectThemeFontValue StyleObjectTheme::getFontValue(int entry, int theme) const
{
    return fontValue(entry, theme);
}

const StyleShapeFont &StyleObjectTheme::getThemeFont(int entry, int theme) const
{
    return fontValue(entry, themeOrCurrent(theme)).font;
}

const StyleShapeFont &StyleObjectTheme::findFontById(const QUuid &uuid) const
{
    return getThemeFont(getFontIndex(uuid), -1);
}

// Stores the value whole, unlike setColorValue. Writing an unset value to a theme after the first
// therefore makes that theme fall back to the base again.
void StyleObjectTheme::setFontValue(int entry, int theme, const StyleObjectThemeFontValue &value)
{
    if (!inRange(m_fonts, entry) || !inRange(m_fonts.at(entry).values, theme))
        return;
    const StyleShapeFont old = getThemeFont(entry, theme);
    QList<StyleObjectThemeFontValue> &values = m_fonts[entry].values;
    // An entry without a base takes the first value set for some theme as its base.
    if (values.at(0).isUnset())
        values[0] = value;
    values[theme] = value;
    if (m_owner != nullptr)
        m_owner->fontChanged(old, entry, theme);
    changed();
}

void StyleObjectTheme::setThemeFont(int entry, const StyleShapeFont &font, int theme)
{
    setFontValue(entry, themeOrCurrent(theme), StyleObjectThemeFontValue{ font, fontMarkerFill() });
}

void StyleObjectTheme::setFontName(int position, const QString &name)
{
    renameEntry(m_fonts, position, name, &StyleObjectTree::fontRenamed);
}

int StyleObjectTheme::addFont(const StyleObjectThemeFont &font, int position)
{
    position = insertPosition(m_fonts, position);
    m_fonts.insert(position, font);
    if (m_owner != nullptr)
        m_owner->fontCreated(font.name, font.uuid, fontValue(position, 0).font, position);
    createFontHash();
    return position;
}

// Only the first value carries the marker fill; those of the other themes stay unset and read the
// first.
int StyleObjectTheme::addFont(const QString &name, const QUuid &uuid, const StyleShapeFont &font, int position)
{
    StyleObjectThemeFont entry{ name, uuid, {} };
    entry.values.append(StyleObjectThemeFontValue{ font, fontMarkerFill() });
    for (int i = 1; i < m_themes.size(); ++i)
        entry.values.append(StyleObjectThemeFontValue());
    return addFont(entry, position);
}

void StyleObjectTheme::removeFont(int position)
{
    removeEntry(m_fonts, position, &StyleObjectTree::fontDeleting);
    createFontHash();
}

void StyleObjectTheme::moveFont(int from, int to)
{
    moveEntry(m_fonts, from, to, &StyleObjectTree::fontMoving, &StyleObjectTree::fontMoved);
    createFontHash();
}

// Replaces the whole entry, its values included, with no notice to the tree and no dirty mark on
// the listeners.
void StyleObjectTheme::updateFont(int position, const StyleObjectThemeFont &font)
{
    if (!inRange(m_fonts, position))
        return;
    const bool uuidChanged = m_fonts.at(position).uuid != font.uuid;
    m_fonts[position] = font;
    // A stale index would send lookups of the new uuid nowhere.
    if (uuidChanged)
        createFontHash();
}

void StyleObjectTheme::createFontHash()
{
    rebuildIndex(m_fonts, m_fontIndex);
}

// Resources

const StyleResource &StyleObjectTheme::getResource(int position) const
{
    // Shared answer for invalid positions, static so that the returned reference stays valid.
    static const StyleResource none;
    return inRange(m_resources, position) ? m_resources.at(position) : none;
}

QString StyleObjectTheme::getResourceName(int position) const
{
    return getResource(position).name;
}

int StyleObjectTheme::findResource(const QUuid &uuid) const
{
    return m_resourceIndex.value(uuid, -1);
}

// Refuses a uuid that is already present, so that a link to it stays unambiguous. The test relies
// on the index being up to date.
int StyleObjectTheme::addResource(const StyleResource &resource, int position)
{
    if (m_resourceIndex.contains(resource.uuid))
        return -1;
    position = insertPosition(m_resources, position);
    m_resources.insert(position, resource);
    if (m_owner != nullptr)
        m_owner->resourceAdded(m_resources.at(position), position);
    createResourceHash();
    return position;
}

void StyleObjectTheme::removeResource(int position)
{
    removeEntry(m_resources, position, &StyleObjectTree::resourceDeleting);
    createResourceHash();
}

void StyleObjectTheme::moveResource(int from, int to)
{
    moveEntry(m_resources, from, to, &StyleObjectTree::resourceMoving, &StyleObjectTree::resourceMoved);
    createResourceHash();
}

// Copies field by field to leave the uuid alone, so the index and links to the resource stay
// valid. The tree gets no notice.
void StyleObjectTheme::replaceResource(int position, const StyleResource &resource)
{
    if (!inRange(m_resources, position))
        return;
    StyleResource &stored = m_resources[position];
    stored.name = resource.name;
    stored.image = resource.image;
    stored.data = resource.data;
    stored.kind = resource.kind;
}

void StyleObjectTheme::setResourceName(int position, const QString &name)
{
    renameEntry(m_resources, position, name, &StyleObjectTree::resourceRenamed);
}

void StyleObjectTheme::createResourceHash()
{
    rebuildIndex(m_resources, m_resourceIndex);
}

// Links and listeners

void StyleObjectTheme::addListener(StyleObject *object)
{
    if (object != nullptr && !m_listeners.contains(object))
        m_listeners.insert(object, true);
}

void StyleObjectTheme::removeListener(StyleObject *object)
{
    m_listeners.remove(object);
}

// Brings the listener set in line with whether the object links to anything now, so it has to run
// after the object's links change.
void StyleObjectTheme::ensureLink(StyleObject *object)
{
    if (object == nullptr)
        return;
    if (object->hasResourceLinked())
        addListener(object);
    else
        removeListener(object);
}

// Clears the uuid from the listening objects first, then from the theme's own colours and fonts,
// which can be links themselves.
void StyleObjectTheme::resourceRemoved(const QUuid &uuid)
{
    // Every unlinked value would match a null uuid.
    if (uuid.isNull())
        return;
    const QList<StyleObject *> listeners = m_listeners.keys();
    for (StyleObject *listener : listeners) {
        // A listener deleted by the tree while an earlier one changed has
        // left the set (finalize forgets it) and must not be touched.
        if (m_listeners.contains(listener))
            listener->clearResourceLinked(uuid);
    }
    // The base theme comes first: a theme that falls back to it then reads the rewritten value and
    // is not given one of its own.
    for (int t = 0; t < themeCount(); ++t) {
        for (int j = 0; j < colorCount(); ++j) {
            // A copy, since setThemeColor writes into the list this value comes from.
            StyleShapeFill fill = getThemeColor(j, t);
            if (fill.isLinkedTo(uuid)) {
                fill.clearLink(m_owner, uuid);
                setThemeColor(j, fill, t);
            }
        }
        for (int k = 0; k < fontCount(); ++k) {
            StyleShapeFont font = getThemeFont(k, t);
            if (font.isLinkedTo(uuid)) {
                font.clearLink(m_owner);
                setThemeFont(k, font, t);
            }
        }
    }
}

void StyleObjectTheme::changed()
{
    for (auto it = m_listeners.cbegin(); it != m_listeners.cend(); ++it) {
        StyleObject *listener = it.key();
        const StyleObjectPaintInfo *info = listener->paintInfo();
        // Without a valid part there is nothing cached to invalidate.
        if (info == nullptr || info->validFlags == 0)
            continue;
        StyleObject *target = listener;
        // A state is invalidated through its component, the parent object; a state without a
        // parent is skipped.
        if (listener->type() == StyleObjectID::ComponentStateType)
            target = listener->parentObject();
        if (target == nullptr)
            continue;
        if (StyleObjectPaintInfo *targetInfo = StyleObjectPaintInfo::getInfo(target))
            targetInfo->setDirty(false);
    }
}

// Whole theme

void StyleObjectTheme::clear()
{
    m_themes.clear();
    m_colors.clear();
    m_fonts.clear();
    m_current = -1;
    createColorHash();
    createFontHash();
}

// Copies the indexes along with the lists they describe, so no rebuild is needed. Owner and
// listeners stay this theme's own, and no notices go out.
void StyleObjectTheme::assign(const StyleObjectTheme *other)
{
    if (other == nullptr || other == this)
        return;
    m_themes = other->m_themes;
    m_current = other->m_current;
    m_colors = other->m_colors;
    m_fonts = other->m_fonts;
    m_resources = other->m_resources;
    m_colorIndex = other->m_colorIndex;
    m_fontIndex = other->m_fontIndex;
    m_resourceIndex = other->m_resourceIndex;
}

// Fills this theme with just those entries of source that its own listeners link to, so the
// objects have to be registered before the call. The list of themes and the current theme stay as
// they are.
void StyleObjectTheme::assignRequired(const StyleObjectTheme *source)
{
    if (source == nullptr || source == this)
        return;
    m_colors.clear();
    m_fonts.clear();
    m_resources.clear();

    QSet<QUuid> needed;
    for (auto it = m_listeners.cbegin(); it != m_listeners.cend(); ++it) {
        const QList<QUuid> links = it.key()->resourceLinks();
        for (const QUuid &link : links)
            needed.insert(link);
    }
    const int current = source->m_current;
    for (const StyleObjectThemeColor &color : source->m_colors) {
        if (!needed.contains(color.uuid))
            continue;
        StyleObjectThemeColor copy{ color.name, color.uuid, {} };
        const bool has = current >= 0 && current < color.values.size();
        copy.values.append(has ? color.values.at(current) : StyleObjectThemeColorValue());
        m_colors.append(copy);
    }
    for (int k = 0; k < source->m_fonts.size(); ++k) {
        const StyleObjectThemeFont &font = source->m_fonts.at(k);
        if (!needed.contains(font.uuid))
            continue;
        // Stores a single value, the font that source shows in its current theme, with the
        // fallback to the base already applied.
        m_fonts.append(StyleObjectThemeFont{ font.name, font.uuid, { source->fontValue(k, current) } });
    }
    for (const StyleResource &resource : source->m_resources) {
        if (needed.contains(resource.uuid))
            m_resources.append(resource);
    }
    // The appends above bypass the add calls, which would have rebuilt the indexes and notified
    // the tree.
    createColorHash();
    createFontHash();
    createResourceHash();
}

} // namespace kx
