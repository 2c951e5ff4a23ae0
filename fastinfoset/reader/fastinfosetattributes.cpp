// SPDX-License-Identifier: MIT
#include "fastinfosetattributes_p.h"

#include "fastinfosetqname_p.h"


namespace
{
const int initialAttributes = 8;
}

Attributes::Attributes()
    : m_names(initialAttributes, nullptr)
    , m_values(initialAttributes)
    , m_texts(initialAttributes)
    , m_kinds(initialAttributes, Typed)
{ }

void Attributes::grow()
{
    const qsizetype grown = qsizetype(m_count) * 3 / 2 + 1;
    m_names.resize(grown, nullptr);
    m_values.resize(grown);
    m_texts.resize(grown);
    m_kinds.resize(grown, Typed);
}

QVariant &Attributes::nextValue()
{
    if (m_count == m_names.size())
        grow();
    m_kinds[m_count] = Typed;
    return m_values[m_count];
}

QString &Attributes::nextText()
{
    if (m_count == m_names.size())
        grow();
    m_kinds[m_count] = Text;
    return m_texts[m_count];
}

const QVariant &Attributes::getValue(int i) const
{
    if (m_kinds.at(i) == Text) {
        m_values[i] = QVariant(m_texts.at(i));
        m_kinds[i] = TextAndVariant;
    }
    return m_values.at(i);
}

void Attributes::addAttribute(const FastInfosetQName *name)
{
    m_names[m_count] = name;
    ++m_count;
}

void Attributes::clear()
{
    // Entries beyond the count are never read; a value stays until the
    // entry is used again, which saves a variant per attribute and element.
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
        if (m_names.at(i)->localName() == localName && m_names.at(i)->prefix() == prefix)
            return i;
    }
    return -1;
}

int Attributes::getIndex(QStringView namespaceName, QStringView localName) const
{
    for (int i = 0; i < m_count; ++i) {
        if (m_names.at(i)->localName() == localName && m_names.at(i)->namespaceURI() == namespaceName)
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
