#ifndef STYLEOBJECTTHEME_H
#define STYLEOBJECTTHEME_H

#include <QtCore/qlist.h>
#include <QtCore/qstring.h>

namespace kx {

class IStyleObjectTree;
class StyleObject;

// The document theme of one tree. This holds the themes' names and the
// objects listening to theme values; colours, fonts and resources join with
// the theme's own work.
class StyleObjectTheme
{
public:
    explicit StyleObjectTheme(IStyleObjectTree* owner);
    ~StyleObjectTheme();

    IStyleObjectTree* owner() const { return m_owner; }

    int themeCount() const { return int(m_themes.size()); }
    QString themeName(int index) const;
    int currentTheme() const { return m_current; }
    // Adds a theme at the index (-1 appends) and makes it current.
    int addTheme(const QString& name, int index);
    void clear();
    void assignRequired(const StyleObjectTheme* source);

    void addListener(StyleObject* object);
    void removeListener(StyleObject* object);
    bool hasListener(const StyleObject* object) const { return m_listeners.contains(object); }

private:
    Q_DISABLE_COPY_MOVE(StyleObjectTheme)

    IStyleObjectTree* m_owner;
    QList<QString> m_themes;
    int m_current = -1;
    QList<const StyleObject*> m_listeners;
};

} // namespace kx

#endif
