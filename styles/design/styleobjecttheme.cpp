#include "styleobjecttheme.h"

namespace kx {

StyleObjectTheme::StyleObjectTheme(IStyleObjectTree* owner)
    : m_owner(owner)
{
}

StyleObjectTheme::~StyleObjectTheme() = default;

QString StyleObjectTheme::themeName(int index) const
{
    return index >= 0 && index < m_themes.size() ? m_themes.at(index) : QString();
}

int StyleObjectTheme::addTheme(const QString& name, int index)
{
    if (index < 0 || index > m_themes.size())
        index = int(m_themes.size());
    m_themes.insert(index, name);
    m_current = index;
    return index;
}

void StyleObjectTheme::clear()
{
    m_themes.clear();
    m_current = -1;
}

void StyleObjectTheme::assignRequired(const StyleObjectTheme* source)
{
    if (source == nullptr || source == this)
        return;
    for (int i = int(m_themes.size()); i < source->m_themes.size(); ++i)
        m_themes.append(source->m_themes.at(i));
    if (m_current < 0 && !m_themes.isEmpty())
        m_current = 0;
}

void StyleObjectTheme::addListener(StyleObject* object)
{
    if (object != nullptr && !m_listeners.contains(object))
        m_listeners.append(object);
}

void StyleObjectTheme::removeListener(StyleObject* object)
{
    m_listeners.removeAll(object);
}

} // namespace kx
