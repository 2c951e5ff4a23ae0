// SPDX-License-Identifier: MIT
#ifndef STYLEOBJECTTHEME_H
#define STYLEOBJECTTHEME_H

#include "styleshapefill.h"

#include <QtCore/qbytearray.h>
#include <QtCore/qhash.h>
#include <QtCore/qlist.h>
#include <QtCore/qstring.h>
#include <QtCore/quuid.h>
#include <QtGui/qimage.h>

namespace kx
{

// Holds the palette of a style document as lists of entries. A colour or font carries its values
// in theme order, so adding or removing a theme touches the entries too. Objects link to entries
// by uuid while editing calls take positions; the uuid indexes turn the one into the other and
// need a rebuild when positions shift. Edits are reported to the owning tree, and changed values
// mark the paint caches of the registered objects dirty.
class StyleObject;
class StyleObjectTree;

// One theme's value of a colour. Default constructed, it stands for a theme without a colour of
// its own.
struct StyleObjectThemeColorValue
{
    StyleShapeFill fill;
    // While false, a theme after the first reads the first theme's fill. setColorValue stores true
    // for the theme it writes.
    bool exclusive = false;
};

struct StyleObjectThemeColor
{
    QString name;
    QUuid uuid;
    // Indexed by theme position. The list may be shorter than the list of themes; the missing ones
    // read value 0.
    QList<StyleObjectThemeColorValue> values;
};

struct StyleObjectThemeFontValue
{
    StyleShapeFont font;
    // Also decides whether the value counts as set: a non-empty fill does so even where the font
    // equals the default.
    StyleShapeFill fill;

    // Unset values fall back to the first theme's.
    bool isUnset() const { return font == StyleShapeFont() && fill.isEmpty(); }
};

struct StyleObjectThemeFont
{
    QString name;
    QUuid uuid;
    QList<StyleObjectThemeFontValue> values;
};

struct StyleResource
{
    enum Kind
    {
        Image = 0,
        Media = 1
    };

    QUuid uuid;
    QString name;
    QImage image;
    QByteArray data;
    // Holds a Kind as a plain int.
    int kind = Image;
};

// The document theme of one tree: named themes, theme colours and fonts with
// one value per theme, image resources, and the objects linking to them. The
// first theme is the base the others override entry by entry. Positions come
// from documents, so every one is checked: invalid ones are ignored or give
// a default answer.
class StyleObjectTheme
{
public:
    struct PaletteTheme
    {
        QString name;
    };

    // The owner may be null, in which case edits send no notices.
    explicit StyleObjectTheme(StyleObjectTree *owner);
    virtual ~StyleObjectTheme();

    StyleObjectTree *owner() const { return m_owner; }

    int themeCount() const { return int(m_themes.size()); }
    QString themeName(int position) const;
    int themeIndex(const QString &name) const;
    // Is -1 while there is no theme.
    int currentTheme() const { return m_current; }
    void setCurrentTheme(int position);
    bool setThemeNameLike(const QString &text);
    int addTheme(const QString &name, int position);
    void removeTheme(int position);
    void setThemeName(int position, const QString &name);

    int colorCount() const { return int(m_colors.size()); }
    StyleObjectThemeColor getColor(int position) const;
    QString getColorName(int position) const;
    int getColorIndex(const QString &name) const;
    int getColorIndex(const QUuid &uuid) const;
    QString getColorName(const QUuid &uuid) const;
    StyleObjectThemeColorValue getColorValue(int entry, int theme) const;
    // Theme -1 means the current one here and in the setter, while getColorValue does not resolve
    // it and so reads the base. Copy the result before editing colours, as it may point into the
    // list.
    const StyleShapeFill &getThemeColor(int entry, int theme) const;
    const StyleShapeFill &findColorById(const QUuid &uuid) const;
    void setColorValue(int entry, int theme, const StyleObjectThemeColorValue &value);
    void setThemeColor(int entry, const StyleShapeFill &fill, int theme);
    void setColorName(int position, const QString &name);
    int addColor(const StyleObjectThemeColor &color, int position);
    int addColor(const QString &name, const QUuid &uuid, const StyleShapeFill &fill, int position);
    void removeColor(int position);
    void moveColor(int from, int to);
    // The add, remove and move calls for colours run this themselves.
    void createColorHash();

    int fontCount() const { return int(m_fonts.size()); }
    StyleObjectThemeFont getFont(int position) const;
    QString getFontName(int position) const;
    int getFontIndex(const QString &name) const;
    int getFontIndex(const QUuid &uuid) const;
    QString getFontName(const QUuid &uuid) const;
    StyleObjectThemeFontValue getFontValue(int entry, int theme) const;
    // Takes -1 for the current theme and returns a reference, under the same terms as
    // getThemeColor.
    const StyleShapeFont &getThemeFont(int entry, int theme) const;
    const StyleShapeFont &findFontById(const QUuid &uuid) const;
    void setFontValue(int entry, int theme, const StyleObjectThemeFontValue &value);
    void setThemeFont(int entry, const StyleShapeFont &font, int theme);
    void setFontName(int position, const QString &name);
    int addFont(const StyleObjectThemeFont &font, int position);
    int addFont(const QString &name, const QUuid &uuid, const StyleShapeFont &font, int position);
    void removeFont(int position);
    void moveFont(int from, int to);
    void updateFont(int position, const StyleObjectThemeFont &font);
    void createFontHash();

    int resourceCount() const { return int(m_resources.size()); }
    const StyleResource &getResource(int position) const;
    QString getResourceName(int position) const;
    const QList<StyleResource> &resourceList() const { return m_resources; }
    int findResource(const QUuid &uuid) const;
    // Returns the position used, or -1 if the uuid is already present.
    int addResource(const StyleResource &resource, int position);
    void removeResource(int position);
    void moveResource(int from, int to);
    void replaceResource(int position, const StyleResource &resource);
    void setResourceName(int position, const QString &name);
    void createResourceHash();

    void addListener(StyleObject *object);
    void removeListener(StyleObject *object);
    bool hasListener(const StyleObject *object) const
    {
        // The hash is keyed by non-const pointers; the cast serves the lookup alone and the object
        // is not changed.
        return m_listeners.contains(const_cast<StyleObject *>(object));
    }
    void ensureLink(StyleObject *object);
    void resourceRemoved(const QUuid &uuid);
    void changed();

    void clear();
    void assign(const StyleObjectTheme *other);
    void assignRequired(const StyleObjectTheme *source);

    // The marker fill that makes a stored font value count as set.
    static StyleShapeFill fontMarkerFill();

private:
    Q_DISABLE_COPY_MOVE(StyleObjectTheme)

    int themeOrCurrent(int theme) const { return theme == -1 ? m_current : theme; }
    // These two hold the fallback rule that the public getters share. They expect a resolved
    // theme; a negative one reads the base.
    const StyleObjectThemeColorValue &colorValue(int entry, int theme) const;
    const StyleObjectThemeFontValue &fontValue(int entry, int theme) const;
    using Notice = void (StyleObjectTree::*)(int, int);
    using RenameNotice = void (StyleObjectTree::*)(const QString &, const QString &, int);
    // These templates serve several entry types, with the tree's notices passed in as member
    // pointers.
    template <class Entries>
    void renameEntry(Entries &entries, int position, const QString &name, RenameNotice notice);
    template <class Entries>
    void moveEntry(Entries &entries, int from, int to, Notice moving, Notice moved);
    template <class Entries>
    void removeEntry(Entries &entries, int position, void (StyleObjectTree::*deleting)(int));

    // Not owned: the tree creates and deletes its theme.
    StyleObjectTree *m_owner;
    int m_current = -1;
    QList<PaletteTheme> m_themes;
    QList<StyleObjectThemeColor> m_colors;
    QList<StyleObjectThemeFont> m_fonts;
    QList<StyleResource> m_resources;
    // Used as a set, the bool carrying no information. The objects are not owned, so one has to be
    // removed before it is deleted.
    QHash<StyleObject *, bool> m_listeners;
    // The three indexes map a uuid to a position in the matching list and are stale from a shift
    // of entries until the rebuild.
    QHash<QUuid, int> m_colorIndex;
    QHash<QUuid, int> m_fontIndex;
    QHash<QUuid, int> m_resourceIndex;
};

} // namespace kx

#endif
