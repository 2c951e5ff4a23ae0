// SPDX-License-Identifier: MIT
#include "fastinfosetqname_p.h"

namespace
{
// Gives a null string without a prefix; name() then returns the local name and never asks for this
// one.
QString qualify(const QString &prefix, const QString &localName)
{
    if (prefix.isEmpty())
        return QString();
    return prefix + QLatin1Char(':') + localName;
}
} // namespace

FastInfosetQName::FastInfosetQName() = default;

FastInfosetQName::FastInfosetQName(const QString &prefix, const QString &namespaceURI, QString localName,
                                   int encodeIndex)
    : m_namespaceURI(namespaceURI)
    , m_prefix(prefix)
    , m_localName(std::move(localName))
    , m_encodeIndex(encodeIndex)
{ }

// Fills the mutable cache, so a const call changes the object. The colon keeps the result from
// being null, so name() comes here once per object at most.
const QString &FastInfosetQName::qualifiedName() const
{
    m_qualifiedName = qualify(m_prefix, m_localName);
    return m_qualifiedName;
}

// The qualified name must be made before localName is moved from. Members are initialized in
// declaration order, so m_qualifiedName has to stay declared ahead of m_localName.
FastInfosetQName::FastInfosetQName(const QString &prefix, const QString &namespaceURI, QString localName,
                                   int prefixIndex, int namespaceNameIndex, int localNameIndex)
    : m_namespaceURI(namespaceURI)
    , m_qualifiedName(qualify(prefix, localName))
    , m_prefix(prefix)
    , m_localName(std::move(localName))
    , m_decodePrefixIndex(prefixIndex + 1)
    , m_decodeNamespaceNameIndex(namespaceNameIndex + 1)
    , m_decodeLocalNameIndex(localNameIndex)
{ }

void FastInfosetQName::createAttributeValues(int mapSize)
{
    createAttributeValues(mapSize, m_decodeNamespaceNameIndex, m_decodeLocalNameIndex);
}

void FastInfosetQName::createAttributeValues(int mapSize, int namespaceKey, int localNameKey)
{
    // Namespace key 1 and local name key 5 give (1 << 20) | 5 = 1048581.
    m_attributeId = attributeKey(namespaceKey, localNameKey);
    // A map size of 0 would divide by zero, so it gives hash 0.
    m_attributeHash = mapSize > 0 ? localNameKey % mapSize : 0;
    m_provisionalKey = false;
}
