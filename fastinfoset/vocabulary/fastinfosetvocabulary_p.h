// SPDX-License-Identifier: MIT
#ifndef FASTINFOSETVOCABULARY_P_H
#define FASTINFOSETVOCABULARY_P_H

#include <QtCore/qlist.h>
#include <QtCore/qstring.h>
#include <zarvelfastinfoset_global.h>

#include <cstddef>

class FastInfosetHash;
class FastInfosetStringHash;
class FastInfosetStringAnchorHash;
class FastInfosetQNameHash;
class WideCharBufferHash;
class FastInfosetVector;
class FastInfosetStringVector;
class FastInfosetPrefixVector;
class QualifiedNameVector;
class FastInfosetStringBuffer;

// The twelve tables of a document, in this order wherever all are walked.
namespace FastInfosetVocabularyTable
{
enum Position
{
    RestrictedAlphabets = 0,
    EncodingAlgorithms = 1,
    Prefixes = 2,
    NamespaceNames = 3,
    LocalNames = 4,
    OtherNCNames = 5,
    OtherURIs = 6,
    AttributeValues = 7,
    OtherStrings = 8,
    CharacterContentChunks = 9,
    ElementNames = 10,
    AttributeNames = 11,
    Count = 12
};
} // namespace FastInfosetVocabularyTable

class ZARVEL_FASTINFOSET_EXPORT Vocabulary
{
public:
    Vocabulary();

    void setExternalVocabularyURI(const QString &uri) { m_externalVocabularyURI = uri; }
    const QString &getExternalVocabularyURI() const { return m_externalVocabularyURI; }
    bool hasExternalVocabulary() const { return !m_externalVocabularyURI.isEmpty(); }

private:
    QString m_externalVocabularyURI;
};

// The encoder's side: strings to indexes.
class ZARVEL_FASTINFOSET_EXPORT HashVocabulary : public Vocabulary
{
public:
    explicit HashVocabulary(Vocabulary *unused = nullptr);
    virtual ~HashVocabulary();
    HashVocabulary(const HashVocabulary &) = delete;
    HashVocabulary &operator=(const HashVocabulary &) = delete;

    void clear();
    void setReadOnlyVocabulary(HashVocabulary *readOnly, bool clear);
    void setInitialVocabulary(HashVocabulary *initial, bool clear);
    void setExternalVocabulary(const QString &uri, HashVocabulary *external, bool clear);

    const QList<FastInfosetHash *> &tables() const { return m_tables; }
    // The octets the tables hold, cleared or not.
    std::size_t footprint() const;

    // A vocabulary for a new encoder: the one a retired encoder left on this
    // thread, or a new one.
    static HashVocabulary *make();
    // Takes an encoder's own vocabulary when the encoder goes: kept cleared
    // for the next make() on this thread, or deleted.
    static void retire(HashVocabulary *vocabulary);

    FastInfosetStringHash *restrictedAlphabet;
    FastInfosetStringHash *encodingAlgorithm;
    FastInfosetStringAnchorHash *namespaceName;
    FastInfosetStringAnchorHash *prefix;
    FastInfosetStringHash *localName;
    FastInfosetStringHash *otherNCName;
    FastInfosetStringHash *otherURI;
    FastInfosetStringHash *attributeValue;
    WideCharBufferHash *otherString;
    WideCharBufferHash *characterContentChunk;
    FastInfosetQNameHash *elementName;
    FastInfosetQNameHash *attributeName;

private:
    void inittable();

    QList<FastInfosetHash *> m_tables;
    // Whether tables of another vocabulary stand before this one's.
    bool m_hasReadOnly = false;
};

// The decoder's side: indexes to strings.
class ZARVEL_FASTINFOSET_EXPORT VectorVocabulary : public Vocabulary
{
public:
    VectorVocabulary();
    virtual ~VectorVocabulary();
    VectorVocabulary(const VectorVocabulary &) = delete;
    VectorVocabulary &operator=(const VectorVocabulary &) = delete;

    void clear();
    void setFixedVocabulary(const VectorVocabulary *fixed, bool clear);
    void setExternalVocabulary(const QString &uri, VectorVocabulary *external, bool clear);

    const QList<FastInfosetVector *> &tables() const { return m_tables; }
    // The octets the tables hold, emptied or not.
    std::size_t footprint() const;

    // The same as HashVocabulary's, for decoders.
    static VectorVocabulary *make();
    static void retire(VectorVocabulary *vocabulary);

    FastInfosetStringVector *restrictedAlphabet;
    FastInfosetStringVector *encodingAlgorithm;
    FastInfosetStringVector *namespaceName;
    FastInfosetPrefixVector *prefix;
    FastInfosetStringVector *localName;
    FastInfosetStringVector *otherNCName;
    FastInfosetStringVector *otherURI;
    FastInfosetStringVector *attributeValue;
    FastInfosetStringVector *otherString;
    FastInfosetStringBuffer *characterContentChunk;
    QualifiedNameVector *elementName;
    QualifiedNameVector *attributeName;

private:
    QList<FastInfosetVector *> m_tables;
    // Whether tables of another vocabulary stand before this one's.
    bool m_hasFixed = false;
};

#endif // FASTINFOSETVOCABULARY_P_H
