// SPDX-License-Identifier: MIT
#include "fastinfosetattributes_p.h"

#include "fastinfosetqname_p.h"

namespace
{
// Starting room, in attributes. The step in grow() takes it from 8 to 13, 20 and 31.
const int initialAttributes = 8;
}

Attributes::Attributes()
    : m_capacity(initialAttributes)
    , m_names(initialAttributes)
    , m_views(initialAttributes)
    , m_slots(initialAttributes)
{ }

// nextSlot() calls this when the count reaches the capacity. All three vectors must keep the same
// length, since one index picks an attribute's parts from each. Resizing may move the elements, so
// a reference from an earlier nextValue() or nextText() must not be kept across it.
void Attributes::grow()
{
    m_capacity = m_capacity * 3 / 2 + 1;
    m_names.resize(size_t(m_capacity));
    m_views.resize(size_t(m_capacity));
    m_slots.resize(size_t(m_capacity));
}

const QVariant &Attributes::getValue(int i) const
{
    Slot &slot = m_slots[size_t(i)];
    Name &named = m_names[size_t(i)];
    // For a typed value madeOther speaks of its text, not of the variant, so the source is tested
    // first.
    if (named.source != Typed && !named.madeOther) {
        slot.value = QVariant(getText(i));
        named.madeOther = true;
    }
    return slot.value;
}

QString Attributes::getType(int) const
{
    return QStringLiteral("CDATA");
}

// Splits at the first colon: "a:b" looks for prefix "a" and local name "b", while "b" matches only
// an attribute with an empty prefix.
int Attributes::getIndex(QStringView qualifiedName) const
{
    const qsizetype colon = qualifiedName.indexOf(u':');
    const QStringView prefix = colon < 0 ? QStringView() : qualifiedName.left(colon);
    const QStringView localName = colon < 0 ? qualifiedName : qualifiedName.mid(colon + 1);
    for (int i = 0; i < m_count; ++i) {
        if (getName(i)->localName() == localName && getName(i)->prefix() == prefix)
            return i;
    }
    return -1;
}

int Attributes::getIndex(QStringView namespaceName, QStringView localName) const
{
    for (int i = 0; i < m_count; ++i) {
        if (getName(i)->localName() == localName && getName(i)->namespaceURI() == namespaceName)
            return i;
    }
    return -1;
}

const QVariant &Attributes::invalidValue()
{
    // Static, because the lookups by name return a reference that must outlive the call.
    static const QVariant invalid;
    return invalid;
}

const QVariant &Attributes::getValue(QStringView qualifiedName) const
{
    const int i = getIndex(qualifiedName);
    return i < 0 ? invalidValue() : getValue(i);
}

const QVariant &Attributes::getValue(QStringView namespaceName, QStringView localName) const
{
    const int i = getIndex(namespaceName, localName);
    return i < 0 ? invalidValue() : getValue(i);
}

QString Attributes::getType(QStringView qualifiedName) const
{
    // A null string tells a missing attribute from a present one.
    return getIndex(qualifiedName) < 0 ? QString() : QStringLiteral("CDATA");
}
