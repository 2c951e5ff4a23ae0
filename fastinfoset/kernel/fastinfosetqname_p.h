// SPDX-License-Identifier: MIT
#ifndef FASTINFOSETQNAME_P_H
#define FASTINFOSETQNAME_P_H

#include <QtCore/qstring.h>
#include <zarvelfastinfoset_global.h>

// One qualified name with the table positions under which the encoder and
// the decoder know it. Owned by the table that lists it.
class ZARVEL_FASTINFOSET_EXPORT FastInfosetQName
{
public:
    FastInfosetQName();
    // The local name by value: a caller done with its string moves it in.
    FastInfosetQName(const QString &prefix, const QString &namespaceURI, QString localName, int encodeIndex);
    FastInfosetQName(const QString &prefix, const QString &namespaceURI, QString localName, int prefixIndex,
                     int namespaceNameIndex, int localNameIndex);

    const QString &prefix() const { return m_prefix; }
    const QString &namespaceURI() const { return m_namespaceURI; }
    const QString &localName() const { return m_localName; }
    const QString &name() const
    {
        if (m_prefix.isEmpty())
            return m_localName;
        return m_qualifiedName.isNull() ? qualifiedName() : m_qualifiedName;
    }
    int encodeIndex() const { return m_encodeIndex; }
    int decodePrefixIndex() const { return m_decodePrefixIndex; }
    int decodeNamespaceNameIndex() const { return m_decodeNamespaceNameIndex; }
    int decodeLocalNameIndex() const { return m_decodeLocalNameIndex; }
    int attributeId() const { return m_attributeId; }
    int attributeHash() const { return m_attributeHash; }

    void createAttributeValues(int mapSize);
    // The same with keys chosen by the caller, so that names sent twice as
    // literals (and so under two table positions) still share one key.
    void createAttributeValues(int mapSize, int namespaceKey, int localNameKey);
    // Keys of the name's own positions, for a name not yet met a second
    // time: equal keys still mean the same name, but a name of the same
    // texts under other positions has other keys (see hasProvisionalKey()).
    // No verifier hash: the verifier takes only exact keys.
    void createProvisionalAttributeValues()
    {
        m_attributeId = attributeKey(m_decodeNamespaceNameIndex, m_decodeLocalNameIndex);
        m_attributeHash = 0;
        m_provisionalKey = true;
    }
    // Whether the keys are of the name's own positions (a name read as a
    // literal): a name of the same texts under other positions has other
    // keys, so the texts are compared.
    bool hasProvisionalKey() const { return m_provisionalKey; }

private:
    static int attributeKey(int namespaceKey, int localNameKey)
    {
        // Shift in unsigned arithmetic: the namespace position may use the
        // top bits.
        return int((quint32(namespaceKey) << 20) | quint32(localNameKey));
    }

    QString m_namespaceURI;
    // Made for a prefixed name only: most names have no prefix, and a
    // second reference to the local name would cost its count a change
    // each way for every name made.
    // Made at once for a name read, on the first name() for one written:
    // a writer never asks, and a document of many new names made a string
    // for each.
    const QString &qualifiedName() const;
    mutable QString m_qualifiedName;
    QString m_prefix;
    QString m_localName;
    int m_encodeIndex = -1;
    int m_decodePrefixIndex = -1;
    int m_decodeNamespaceNameIndex = -1;
    int m_decodeLocalNameIndex = -1;
    int m_attributeId = 0;
    int m_attributeHash = 0;
    bool m_provisionalKey = false;
};

#endif // FASTINFOSETQNAME_P_H
