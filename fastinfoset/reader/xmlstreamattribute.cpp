// SPDX-License-Identifier: MIT
#include "xmlstreamattribute_p.h"

// Qt offers no public way to make an attribute with a namespace and a prefix
// at once: its constructors set either the namespace (the qualified name is
// then the local name) or the qualified name (without namespace). Parsing a
// one-element document per prefixed attribute cost more than reading the
// whole document as XML, so the qualified name is set through a pointer to
// the member (and the value likewise, where a reused list changes only the
// value). An explicit instantiation may name a private member; the
// friend function carries the pointer out. The member's type is the one of
// Qt 6.8 and later: another layout fails to compile here instead of
// misbehaving.
namespace
{
using XmlStringMember = QtPrivate::QXmlString QXmlStreamAttribute::*;

struct QualifiedNameTag
{
    friend XmlStringMember qualifiedNameMember(QualifiedNameTag);
};

struct ValueTag
{
    friend XmlStringMember valueMember(ValueTag);
};

template <XmlStringMember Member>
struct QualifiedNameAccess
{
    friend XmlStringMember qualifiedNameMember(QualifiedNameTag) { return Member; }
};

template <XmlStringMember Member>
struct ValueAccess
{
    friend XmlStringMember valueMember(ValueTag) { return Member; }
};

template struct QualifiedNameAccess<&QXmlStreamAttribute::m_qualifiedName>;
template struct ValueAccess<&QXmlStreamAttribute::m_value>;
} // namespace

QXmlStreamAttribute makeXmlStreamAttribute(const QString &namespaceUri, const QString &localName,
                                           const QString &qualifiedName, const QString &value)
{
    QXmlStreamAttribute attribute(namespaceUri, localName, value);
    if (qualifiedName.size() != localName.size())
        attribute.*qualifiedNameMember(QualifiedNameTag()) = qualifiedName;
    return attribute;
}

void setXmlStreamAttributeValue(QXmlStreamAttribute &attribute, const QString &value)
{
    attribute.*valueMember(ValueTag()) = value;
}

void setXmlStreamAttributeLatin1(QXmlStreamAttribute &attribute, QLatin1StringView text)
{
    // Moving a string into the member swaps the two: the old value comes out
    // into `value`, is rewritten there, and goes back.
    QtPrivate::QXmlString &member = attribute.*valueMember(ValueTag());
    QString value;
    member = std::move(value);
    value.assign(text);
    member = std::move(value);
}
