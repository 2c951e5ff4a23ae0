// SPDX-License-Identifier: MIT
#include "fastinfosetattributes_p.h"

#include "fastinfosetqname_p.h"

namespace
{
const int initialAttributes = 8;
}

Attributes::Attributes()
    : m_slots(initialAttributes)
{ }

void Attributes::grow()
{
    m_slots.resize(m_slots.size() * 3 / 2 + 1);
}

const QVariant &Attributes::getValue(int i) const
{
    Slot &slot = m_slots[size_t(i)];
    if (slot.source != Typed && !slot.madeOther) {
        slot.value = QVariant(getText(i));
        slot.madeOther = true;
    }
    return slot.value;
}

void Attributes::clear()
{
    // Slots beyond the count are never read; a value stays until the slot
    // is used again, which saves a variant per attribute and element.
    m_count = 0;
}

QString Attributes::getType(int) const
{
    return QStringLiteral("CDATA");
}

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
    return getIndex(qualifiedName) < 0 ? QString() : QStringLiteral("CDATA");
}
