// SPDX-License-Identifier: MIT
#ifndef FASTINFOSETATTRIBUTEVIEW_H
#define FASTINFOSETATTRIBUTEVIEW_H

#include <ZarvelBase/qstringsubset.h>

// One attribute of the current element as FastInfosetStreamReader keeps it:
// views on the reader's own strings, valid until its next readNext().
struct FastInfosetAttributeView
{
    QStringSubset name;
    QStringSubset namespaceUri;
    // The value as text, the text attributes() gives for it.
    QStringSubset text;
};

// The current element's attributes in document order: a range over the
// reader's own store, read without a call per attribute.
class FastInfosetAttributeViews
{
public:
    constexpr FastInfosetAttributeViews() noexcept = default;
    constexpr FastInfosetAttributeViews(const FastInfosetAttributeView *first, int count) noexcept
        : m_first(first)
        , m_count(first ? count : 0)
    { }

    constexpr int size() const noexcept { return m_count; }
    constexpr bool isEmpty() const noexcept { return m_count == 0; }
    constexpr const FastInfosetAttributeView &at(int i) const { return Q_ASSERT(i >= 0 && i < m_count), m_first[i]; }
    constexpr const FastInfosetAttributeView &operator[](int i) const { return at(i); }
    constexpr const FastInfosetAttributeView *begin() const noexcept { return m_first; }
    constexpr const FastInfosetAttributeView *end() const noexcept { return m_first + m_count; }

private:
    const FastInfosetAttributeView *m_first = nullptr;
    int m_count = 0;
};

#endif // FASTINFOSETATTRIBUTEVIEW_H
