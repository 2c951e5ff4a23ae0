// SPDX-License-Identifier: MIT
#include "fastinfosetvocabulary_p.h"

#include "fastinfosetconstants.h"
#include "fastinfosethash_p.h"
#include "fastinfosetvector_p.h"

#include <memory>

Vocabulary::Vocabulary() = default;

// The vocabulary of the last encoder (decoder) gone on a thread, emptied,
// for the next one made there: a program that writes or reads one document
// after another grows the tables once and works in memory it has touched
// already. Without it every coder grows its tables again, and the C
// library, which hands memory that large back to the system when it is
// freed, makes every page of them fault anew: a document of names met once
// took up to five times as long. Only a vocabulary whose tables refer to no
// other is kept (the other could go first), and only one of a document of
// moderate size.
struct FastInfosetSpareVocabularies
{
    template <typename Tables>
    static std::size_t footprint(const Tables &tables)
    {
        std::size_t octets = 0;
        for (const auto *table : tables)
            octets += table->footprint();
        return octets;
    }
    // The thread's kept vocabulary. A coder may go after the thread's own
    // objects did (one held by an object of the thread's that was made
    // before the first coder went): it then finds the place closed, and its
    // vocabulary is deleted, not kept where nothing would release it.
    template <typename Kind>
    struct Place
    {
        std::unique_ptr<Kind> vocabulary;
        ~Place()
        {
            vocabulary.reset();
            closed<Kind>() = true;
        }
    };
    template <typename Kind>
    static bool &closed()
    {
        // Without a destructor: it can be asked after the place is gone.
        static thread_local bool gone = false;
        return gone;
    }
    template <typename Kind>
    static std::unique_ptr<Kind> *kept()
    {
        if (closed<Kind>())
            return nullptr;
        static thread_local Place<Kind> place;
        return &place.vocabulary;
    }
    template <typename Kind, typename Ready>
    static Kind *make(Ready ready)
    {
        std::unique_ptr<Kind> *spare = kept<Kind>();
        if (!spare || !*spare)
            return new Kind;
        Kind *vocabulary = spare->release();
        ready(vocabulary);
        return vocabulary;
    }
    template <typename Kind, typename Empty>
    static void retire(Kind *vocabulary, bool dependent, Empty empty)
    {
        std::unique_ptr<Kind> *spare = kept<Kind>();
        if (!spare || *spare || dependent || vocabulary->hasExternalVocabulary()
            || vocabulary->footprint() > FastInfosetSpareVocabularyLimitConst) {
            delete vocabulary;
            return;
        }
        empty(vocabulary);
        spare->reset(vocabulary);
    }
};

// ---------------------------------------------------------------------------
// HashVocabulary

HashVocabulary::HashVocabulary(Vocabulary *)
{
    inittable();
}

void HashVocabulary::inittable()
{
    const float load = FastInfosetHashDefaultLoadFactorConst;
    const int fullSize = FastInfosetHashDefaultCapacityConst;
    m_tables.reserve(FastInfosetVocabularyTable::Count);
    restrictedAlphabet = new FastInfosetStringHash(4, load);
    encodingAlgorithm = new FastInfosetStringHash(4, load);
    prefix = new FastInfosetStringAnchorHash(FastInfoseXMLNamespacePrefixConst, 8, load);
    namespaceName = new FastInfosetStringAnchorHash(FastInfoseXMLNamespaceNameConst, 8, load);
    localName = new FastInfosetStringHash(fullSize, load);
    otherNCName = new FastInfosetStringHash(4, load);
    otherURI = new FastInfosetStringHash(4, load);
    attributeValue = new FastInfosetStringHash(fullSize, load);
    otherString = new WideCharBufferHash(4, load);
    characterContentChunk = new WideCharBufferHash(fullSize, load);
    elementName = new FastInfosetQNameHash(fullSize, load);
    attributeName = new FastInfosetQNameHash(fullSize, load);
    m_tables
        = { restrictedAlphabet, encodingAlgorithm, prefix,      namespaceName,         localName,   otherNCName,
            otherURI,           attributeValue,    otherString, characterContentChunk, elementName, attributeName };
}

HashVocabulary::~HashVocabulary()
{
    delete restrictedAlphabet;
    delete encodingAlgorithm;
    delete prefix;
    delete namespaceName;
    delete localName;
    delete otherNCName;
    delete otherURI;
    delete attributeValue;
    delete otherString;
    delete characterContentChunk;
    delete elementName;
    delete attributeName;
}

void HashVocabulary::clear()
{
    for (FastInfosetHash *table : std::as_const(m_tables))
        table->clear();
}

std::size_t HashVocabulary::footprint() const
{
    return FastInfosetSpareVocabularies::footprint(m_tables);
}

HashVocabulary *HashVocabulary::make()
{
    // The slots of a kept vocabulary are emptied here, next to their use.
    return FastInfosetSpareVocabularies::make<HashVocabulary>([](HashVocabulary *kept) { kept->clear(); });
}

void HashVocabulary::retire(HashVocabulary *vocabulary)
{
    if (vocabulary)
        FastInfosetSpareVocabularies::retire(vocabulary, vocabulary->m_hasReadOnly, [](HashVocabulary *kept) {
            for (FastInfosetHash *table : std::as_const(kept->m_tables))
                table->clearForKeeping();
        });
}

void HashVocabulary::setReadOnlyVocabulary(HashVocabulary *readOnly, bool clear)
{
    if (!readOnly || readOnly == this)
        return;
    m_hasReadOnly = true;
    for (int i = 0; i < FastInfosetVocabularyTable::Count; ++i)
        m_tables.at(i)->setFixedHash(readOnly->m_tables.at(i), clear);
}

void HashVocabulary::setInitialVocabulary(HashVocabulary *initial, bool clear)
{
    setExternalVocabularyURI(QString());
    setReadOnlyVocabulary(initial, clear);
}

void HashVocabulary::setExternalVocabulary(const QString &uri, HashVocabulary *external, bool clear)
{
    setExternalVocabularyURI(uri);
    setReadOnlyVocabulary(external, clear);
}

// ---------------------------------------------------------------------------
// VectorVocabulary

VectorVocabulary::VectorVocabulary()
{
    const int initial = FastInfosetValueVectorDefaultCapacityConst;
    const int unlimited = FastInfosetValueVectorMaxCapacityConst;
    m_tables.reserve(FastInfosetVocabularyTable::Count);
    // Identifiers of alphabets and algorithms are 8 bits with 32 reserved
    // values, so those two tables never hold more than 256 entries.
    restrictedAlphabet = new FastInfosetStringVector(initial, 256, false);
    encodingAlgorithm = new FastInfosetStringVector(initial, 256, true);
    prefix = new FastInfosetPrefixVector(initial, unlimited);
    namespaceName = new FastInfosetStringVector(initial, unlimited, false);
    localName = new FastInfosetStringVector(initial, unlimited, false);
    otherNCName = new FastInfosetStringVector(initial, unlimited, false);
    otherURI = new FastInfosetStringVector(initial, unlimited, true);
    attributeValue = new FastInfosetStringVector(initial, unlimited, true);
    otherString = new FastInfosetStringVector(initial, unlimited, false);
    characterContentChunk = new FastInfosetStringBuffer(initial, unlimited, 512, unlimited);
    elementName = new QualifiedNameVector(initial, unlimited);
    attributeName = new QualifiedNameVector(initial, unlimited);
    m_tables
        = { restrictedAlphabet, encodingAlgorithm, prefix,      namespaceName,         localName,   otherNCName,
            otherURI,           attributeValue,    otherString, characterContentChunk, elementName, attributeName };
}

VectorVocabulary::~VectorVocabulary()
{
    delete restrictedAlphabet;
    delete encodingAlgorithm;
    delete prefix;
    delete namespaceName;
    delete localName;
    delete otherNCName;
    delete otherURI;
    delete attributeValue;
    delete otherString;
    delete characterContentChunk;
    delete elementName;
    delete attributeName;
}

std::size_t VectorVocabulary::footprint() const
{
    return FastInfosetSpareVocabularies::footprint(m_tables);
}

VectorVocabulary *VectorVocabulary::make()
{
    return FastInfosetSpareVocabularies::make<VectorVocabulary>([](VectorVocabulary *) { });
}

void VectorVocabulary::retire(VectorVocabulary *vocabulary)
{
    if (vocabulary)
        FastInfosetSpareVocabularies::retire(vocabulary, vocabulary->m_hasFixed, [](VectorVocabulary *kept) {
            for (FastInfosetVector *table : kept->tables())
                table->recycle();
        });
}

void VectorVocabulary::clear()
{
    for (FastInfosetVector *table : std::as_const(m_tables))
        table->clear();
}

void VectorVocabulary::setFixedVocabulary(const VectorVocabulary *fixed, bool clear)
{
    if (!fixed || fixed == this)
        return;
    m_hasFixed = true;
    for (int i = 0; i < FastInfosetVocabularyTable::Count; ++i)
        m_tables.at(i)->setFixedVector(fixed->m_tables.at(i), clear);
}

void VectorVocabulary::setExternalVocabulary(const QString &uri, VectorVocabulary *external, bool clear)
{
    if (uri == getExternalVocabularyURI())
        return;
    setExternalVocabularyURI(uri);
    setFixedVocabulary(external, clear);
}
