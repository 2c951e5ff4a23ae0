// SPDX-License-Identifier: MIT
#ifndef FASTINFOSETENCODER_P_H
#define FASTINFOSETENCODER_P_H

#include <QtCore/qbytearray.h>
#include <QtCore/qhash.h>
#include <QtCore/qlist.h>
#include <QtCore/qiodevice.h>
#include <QtCore/qstring.h>
#include <zarvelfastinfoset_global.h>

#include "fastinfosethash_p.h"
#include "fastinfosetintegerforms_p.h"

#include <vector>

class EncodingAlgorithm;
class FastInfosetAlgorithmBuffer;
class FastInfosetStringHash;
class HashVocabulary;
class WideCharBufferHash;

// Writes XML items as the octets of a Fast Infoset document: output
// buffering and bit packing, the writer's vocabulary with its indexing
// policy, the character encoding and the limits that decide which strings
// join the tables. It knows nothing of nesting: the stream writer calls it
// in document order and decides when a terminator is due. Every failure is
// thrown as a FastInfosetException; the octets written so far stay.
class ZARVEL_FASTINFOSET_EXPORT FastInfosetEncoder
{
public:
    FastInfosetEncoder(QIODevice *device, bool ownsDevice);
    virtual ~FastInfosetEncoder();
    FastInfosetEncoder(const FastInfosetEncoder &) = delete;
    FastInfosetEncoder &operator=(const FastInfosetEncoder &) = delete;

    // Settings
    void setEncoding(const QString &encoding);
    QString getEncoding() const;
    void setVocabulary(HashVocabulary *vocabulary);
    HashVocabulary *vocabulary() const { return m_vocabulary; }
    void setRegisteredEncodingAlgorithms(const QHash<QString, EncodingAlgorithm *> &algorithms);
    QHash<QString, EncodingAlgorithm *> getRegisteredEncodingAlgorithms() const;
    void setMinAttributeValueSize(int size);
    int getMinAttributeValueSize() const { return m_minAttributeValueSize; }
    void setMaxAttributeValueSize(int size);
    int getMaxAttributeValueSize() const { return m_maxAttributeValueSize; }
    void setAttributeValueMapMemoryLimit(int octets);
    int getAttributeValueMapMemoryLimit() const { return m_attributeValueMapMemoryLimit * 2; }
    void setMinCharacterValueSize(int size);
    int getMinCharacterValueSize() const { return m_minCharacterValueSize; }
    void setMaxCharacterValueSize(int size);
    int getMaxCharacterValueSize() const { return m_maxCharacterValueSize; }
    void setCharacterContentChunkMapMemoryLimit(int octets);
    int getCharacterContentChunkMapMemoryLimit() const { return m_characterContentChunkMapMemoryLimit * 2; }
    bool isAttributeValueLengthMatchesLimit(int length) const
    {
        return length >= m_minAttributeValueSize && length < m_maxAttributeValueSize;
    }
    // Whether a value of this length is looked up in the table at all.
    bool isAttributeValueLookedUp(int length, bool addToTable, bool force) const
    {
        return force || (addToTable && isAttributeValueLengthMatchesLimit(length));
    }
    bool isCharacterContentChunkLengthMatchesLimit(int length) const;
    bool canAddAttributeToTable(int length) const;
    bool canAddCharacterContentToTable(int length, WideCharBufferHash *table) const;
    // Whether a chunk the table does not hold joins it: within its memory
    // limit and below the largest position.
    bool mayAddCharacterChunk(int length, WideCharBufferHash *table) const
    {
        return canAddCharacterContentToTable(length, table) && hasRoomForEntry(table->size());
    }
    void reset();
    static int maxCharacter(const QString &text);
    static QString getPrefixFromQualifiedName(const QString &qualifiedName);

    // Output and bit packing
    // Inline while the buffer has room: most items are a few octets.
    Q_ALWAYS_INLINE void write(unsigned char octet)
    {
        if (Q_UNLIKELY(m_outputLength == qsizetype(m_buffer.size())))
            makeRoom();
        m_buffer[size_t(m_outputLength++)] = char(octet);
    }
    void write(const unsigned char *data, int start, int length);
    void write(const unsigned char *data, int length) { write(data, 0, length); }
    void ensureSize(int size);
    void resize(int size);
    void flush();
    // The device's own buffer out to its file, where it has one.
    void flushDevice();
    void mark() { m_mark = m_outputLength; }
    void resetMark() { m_mark = -1; }
    void resetBits();
    void writeBits(int count, int bits);
    void ensureEncodingBufferSizeForUtf8String(int length);
    void ensureEncodingBufferSizeForUtf16String(int length);
    int encodeUTF8String(const QString &text);
    int encodeUTF8String(const QChar *text, int start, int length);
    // Whether text of mixed lengths goes to UTF-8 in groups of eight units
    // (on processors with SSSE3, unless turned off; fastInfosetUtf8Groups()).
    static bool convertsUtf8InGroups();
    int encodeCharacterAsUtf8FourByte(int high, const QChar *text, int index, int end, int position);
    int encodeUtf16String(const QString &text);
    int encodeUtf16String(const QChar *text, int start, int length);
    // Character data the chunk table does not take (outside its length
    // limits) in two steps: the octets are made first, which refuses a
    // character XML cannot hold before anything of the item, or of a start
    // waiting before it, is written; kept apart from the scratch buffer,
    // which that start's attribute values use. Then written as
    // encodeCharacters() writes such a chunk.
    int prepareLiteralChunk(const QChar *text, int length);
    void writePreparedLiteralChunk(int octets);

    // Items
    void encodeHeader(bool withDeclaration);
    void encodeInitialVocabulary();
    void encodeElementQualifiedNameOnThirdBit(const QString &namespaceURI, const QString &prefix,
                                              const QString &localName);
    void encodeLiteralElementQualifiedNameOnThirdBit(const QString &namespaceURI, const QString &prefix,
                                                     const QString &localName, int index);
    void encodeAttributeQualifiedNameOnSecondBit(const QString &namespaceURI, const QString &prefix,
                                                 const QString &localName);
    // A name's position in its table as a caller keeps it for a name it
    // writes again and again; the caller resets it when the name changes.
    struct NamePosition
    {
        int position = -1;
        quint64 generation = 0;
        // Whether the position holds in a table of this generation.
        bool holds(quint64 tableGeneration) const { return position >= 0 && generation == tableGeneration; }
    };
    void encodeAttributeQualifiedNameOnSecondBit(const QString &namespaceURI, const QString &prefix,
                                                 const QString &localName, NamePosition &known);
    void encodeElementQualifiedNameOnThirdBit(const QString &namespaceURI, const QString &prefix,
                                              const QString &localName, NamePosition &known);
    void encodeLiteralAttributeQualifiedNameOnSecondBit(const QString &namespaceURI, const QString &prefix,
                                                        const QString &localName, int index);
    void encodeNamespaceAttribute(const QString &prefix, const QString &namespaceURI);
    void encodeDocumentTypeDeclaration(const QString &systemId, const QString &publicId);
    void encodeProcessingInstruction(const QString &target, const QString &data);
    void encodeComment(const QChar *text, int start, int length);
    void encodeCommentNoClone(const QChar *text, int start, int length);
    void encodeCharacters(const QChar *text, int start, int length);
    // A chunk of character data by its position in the chunk table.
    void encodeCharacterChunkPosition(int position)
    {
        m_currentOctet = FastInfosetCharacterChunkConst | 0x20;
        writeForm(FastInfosetIntegerForms::indexOnFourthBit, position);
    }
    // A chunk the table may take (within its length limits) that a look-up
    // of its `hash` (unitsHash()) has just missed: written as a literal, and
    // added while the table has room.
    void encodeCharacterChunkMissed(const QChar *text, int length, int hash, WideCharBufferHash *table);
    void encodeElementTermination();
    // Inline: every item starts with it, and it mostly has nothing to do.
    void encodeTermination()
    {
        if (!m_terminate)
            return;
        write(static_cast<unsigned char>(m_currentOctet));
        m_currentOctet = 0;
        m_terminate = false;
    }
    void encodeDocumentTermination();
    void encodeCIIBuiltInAlgorithmDataAsCDATA(const QChar *text, int start, int length);

    // Strings
    void encodeIdentifyingNonEmptyStringOnFirstBit(const QString &text, FastInfosetStringHash *table);
    void encodeNonEmptyOctetStringOnSecondBit(const QString &text);
    void encodeNonIdentifyingStringOnFirstBit(const QString &text, FastInfosetStringHash *table, bool addToTable,
                                              bool force);
    // The same for a value held as characters, with its
    // FastInfosetStringHash::keyHash() (any number when
    // isAttributeValueLookedUp() says it is not looked up).
    void encodeNonIdentifyingStringOnFirstBit(QStringView text, int hash, FastInfosetStringHash *table,
                                              bool addToTable);
    // The same for a non-empty value that was looked up in the table and
    // not found there (the caller wrote the index of one it found).
    void encodeAttributeValueMissed(QStringView text, int hash, FastInfosetStringHash *table);
    void encodeNonIdentifyingStringOnFirstBit(const QString &text, WideCharBufferHash *table, bool addToTable);
    void encodeNonIdentifyingStringOnFirstBit(const QChar *text, int start, int length, WideCharBufferHash *table,
                                              bool addToTable);
    void encodeNonIdentifyingStringOnThirdBit(const QChar *text, int start, int length, WideCharBufferHash *table,
                                              bool addToTable);
    void encodeNonEmptyCharacterStringOnFifthBit(const QString &text);
    void encodeNonEmptyCharacterStringOnFifthBit(const QChar *text, int start, int length);
    void encodeNonEmptyCharacterStringOnSeventhBit(const QChar *text, int start, int length);
    void encodeNonIdentifyingStringOnFirstBit(const QString &uri, int id, const FastInfosetAlgorithmBuffer *buffer);
    void encodeNonIdentifyingStringOnThirdBit(const QString &uri, int id, const FastInfosetAlgorithmBuffer *buffer);
    void encodeNonIdentifyingStringOnThirdBit(const QString &uri, int id, const unsigned char *data, int start,
                                              int length);
    void encodeAIIBuiltInAlgorithmData(int id, const FastInfosetAlgorithmBuffer *buffer, int start, int length);
    void encodeCIIBuiltInAlgorithmData(int id, const FastInfosetAlgorithmBuffer *buffer, int start, int length);
    void encodeAIIOctetAlgorithmData(int id, const unsigned char *data, int start, int length);
    void encodeCIIOctetAlgorithmData(int id, const unsigned char *data, int start, int length);
    void encodeAIIObjectAlgorithmData(int id, const FastInfosetAlgorithmBuffer *buffer, EncodingAlgorithm *algorithm);
    void encodeCIIObjectAlgorithmData(int id, const FastInfosetAlgorithmBuffer *buffer, EncodingAlgorithm *algorithm);

    // Restricted alphabets
    void encodeNumericNonIdentifyingStringOnFirstBit(const QString &text, bool addToTable, bool force);
    void encodeDateTimeNonIdentifyingStringOnFirstBit(const QString &text, bool addToTable, bool force);
    void encodeNonIdentifyingStringOnFirstBit(int alphabetId, const int *map, const QString &text, bool addToTable,
                                              bool force);
    void encodeNumericFourBitCharacters(const QChar *text, int start, int length, bool addToTable);
    void encodeDateTimeFourBitCharacters(const QChar *text, int start, int length, bool addToTable);
    void encodeFourBitCharacters(int alphabetId, const int *map, const QChar *text, int start, int length,
                                 bool addToTable);
    void encodeAlphabetCharacters(const QString &alphabet, const QChar *text, int start, int length, bool addToTable);
    void encodeNonEmptyFourBitCharacterString(const int *map, const QChar *text, int start, int pairs, int odd);
    void encodeNonEmptyFourBitCharacterStringOnSeventhBit(const int *map, const QChar *text, int start, int length);
    void encodeNonEmptyNBitCharacterStringOnSeventhBit(const QString &alphabet, const QChar *text, int start,
                                                       int length);

    // Primitive encoders
    void encodeNonZeroIntegerOnSecondBitFirstBitOne(int position)
    {
        if (Q_UNLIKELY(position < 0 || position >= (1 << 20)))
            throwPositionTooLarge();
        m_currentOctet = 0x80;
        writeForm(FastInfosetIntegerForms::indexOnSecondBit, position);
    }
    void encodeNonZeroIntegerOnSecondBitFirstBitZero(int position)
    {
        m_currentOctet = 0;
        writeForm(FastInfosetIntegerForms::indexOnSecondBit, position);
    }
    void encodeNonZeroIntegerOnThirdBit(int position) { writeForm(FastInfosetIntegerForms::indexOnThirdBit, position); }
    [[noreturn]] static void throwPositionTooLarge();
    void encodeNonZeroIntegerOnFourthBit(int position);
    void encodeNonZeroOctetStringLengthOnSecondBit(int length);
    void encodeNonZeroOctetStringLengthOnFifthBit(int length);
    void encodeNonZeroOctetStringLengthOnSenventhBit(int length);
    // The same forms chosen by their values array (FastInfosetOctetInteger*ValuesArray,
    // FastInfosetOctetStringLength*ValuesArray); bits are the item's bits of the first octet.
    void encodeNonZeroInteger(int bits, int value, const int *table);
    void encodeNonZeroOctetStringLength(int bits, int length, const int *table);
    void encodeNonEmptyUTF8StringAsOctetString(int bits, const QString &text, const int *table);

    // The scratch octets that EncodingBufferOutputStream collects.
    const unsigned char *scratch() const { return reinterpret_cast<const unsigned char *>(m_scratch.constData()); }
    int scratchLength() const { return m_scratchLength; }
    void setScratchLength(int length) { m_scratchLength = length; }
    void appendScratch(const char *data, int length);

    // State for the stream writer and tests.
    QIODevice *device() const { return m_device; }
    int outputLength() const { return m_outputLength; }
    int bufferSize() const { return int(m_buffer.size()); }
    bool isTerminatePending() const { return m_terminate; }
    int currentOctet() const { return m_currentOctet; }
    void setCurrentOctet(int octet) { m_currentOctet = octet; }

protected:
    void writeToDevice(const char *data, qint64 length);
    // Room for one more octet: the buffer goes out, or grows while marked.
    void makeRoom();
    // Most indexes and lengths fit the first octet's own bits, and most
    // others one octet more: written inline, without the general form's
    // octet loop.
    Q_ALWAYS_INLINE void writeForm(const FastInfosetIntegerForm &form, qint64 value)
    {
        const FastInfosetIntegerForm::Range &small = form.ranges[0];
        const int firstBits = form.firstOctetBits();
        const quint64 firstMask = (quint64(1) << firstBits) - 1;
        if (Q_LIKELY(value >= small.first && value <= small.last && small.prefixBits + small.valueBits <= firstBits)) {
            const quint64 field = (quint64(small.prefix) << small.valueBits) | quint64(value - small.first);
            const int octet = int(field & firstMask) | m_currentOctet;
            m_currentOctet = 0;
            write(static_cast<unsigned char>(octet));
            return;
        }
        const FastInfosetIntegerForm::Range &medium = form.ranges[1];
        if (value >= medium.first && value <= medium.last && medium.prefixBits + medium.valueBits == firstBits + 8) {
            const quint64 field = (quint64(medium.prefix) << medium.valueBits) | quint64(value - medium.first);
            const int octet = int((field >> 8) & firstMask) | m_currentOctet;
            m_currentOctet = 0;
            write(static_cast<unsigned char>(octet));
            write(static_cast<unsigned char>(field));
            return;
        }
        writeLongForm(form, value);
    }
    void writeLongForm(const FastInfosetIntegerForm &form, qint64 value);
    void writeScratch(int length) { write(scratch(), 0, length); }
    // Whether another entry may join a table without passing the largest
    // position the format can write.
    static bool hasRoomForEntry(int tableSize);
    void encodeAttributeValueLiteral(QStringView text, int hash, FastInfosetStringHash *table, bool add);
    // A chunk of character data as its literal: the item's bits, the octet
    // length on the seventh bit, the octets.
    void writeChunkLiteral(const unsigned char *octets, int length, bool add);
    void encodeAlgorithmData(bool attribute, const QString &uri, int id, const FastInfosetAlgorithmBuffer *buffer);
    void writeAlgorithmHeader(bool attribute, int id, int octetLength);
    void encodeObjectData(bool attribute, int id, const FastInfosetAlgorithmBuffer *buffer,
                          EncodingAlgorithm *algorithm);
    // Where a name's look-up left off: the hash of its local name and the
    // table's own bucket of it (null: none yet), where the literal's entry
    // then goes without a second look-up.
    struct NameLookup
    {
        int hash = 0;
        FastInfosetQNameHash::QNameHashBucket *own = nullptr;
    };
    // The name's position in the table, or -1.
    static int qualifiedNamePosition(FastInfosetQNameHash *table, const QString &namespaceURI, const QString &prefix,
                                     const QString &localName, NameLookup &lookup);
    // The look-up of a name written as a literal without asking for its
    // position.
    static NameLookup literalLookup(FastInfosetQNameHash *table, const QString &localName);
    void encodeLiteralQualifiedName(FastInfosetQNameHash *table, int head, const QString &namespaceURI,
                                    const QString &prefix, const QString &localName, const NameLookup &lookup);
    void encodeLiteralElementQualifiedName(const QString &namespaceURI, const QString &prefix,
                                           const QString &localName, const NameLookup &lookup);
    void encodeLiteralAttributeQualifiedName(const QString &namespaceURI, const QString &prefix,
                                             const QString &localName, const NameLookup &lookup);
    // An identifying string as a literal, its `octets` of UTF-8 already in
    // the scratch buffer; it joins `table` while there is room.
    // `hash`: the text's FastInfosetStringHash::keyHash().
    void writeIdentifyingLiteral(const QString &text, FastInfosetStringHash *table, int octets, int hash);
    // The indexing policy: the string's table position, or -1 with add set
    // when it is new and may join the table.
    int attributeValuePosition(const QString &text, FastInfosetStringHash *table, bool addToTable, bool force,
                               bool &add);
    int attributeValuePosition(QStringView text, int hash, FastInfosetStringHash *table, bool addToTable, bool force,
                               bool &add);
    int characterChunkPosition(const QChar *text, int start, int length, WideCharBufferHash *table, bool addToTable,
                               bool &add);
    // Writes the chunk's index when the table has it.
    bool encodeCharacterChunkIndex(const QChar *text, int start, int length, WideCharBufferHash *table, bool addToTable,
                                   bool &add);
    void encodeBuiltInData(bool attribute, int id, const FastInfosetAlgorithmBuffer *buffer, int start, int length);
    static QList<int> alphabetMap(const QString &alphabet);

    QList<int> m_numericAlphabetMap;
    QList<int> m_dateTimeAlphabetMap;
    bool m_utf8 = true;
    unsigned m_characterChunkBase = 0x80;
    unsigned m_stringEncodingBits = 0x00;
    QHash<QString, EncodingAlgorithm *> m_registeredAlgorithms;
    int m_freeBits = 8;
    QByteArray m_scratch;
    int m_scratchLength = 0;
    // The octets of prepareLiteralChunk(); it only grows.
    std::vector<unsigned char> m_preparedChunk;
    HashVocabulary *m_vocabulary = nullptr;
    // Whether m_vocabulary is the one the encoder made (or took spare), not
    // one given to it.
    bool m_ownVocabulary = true;
    bool m_terminate = false;
    int m_currentOctet = 0;
    QIODevice *m_device;
    bool m_ownsDevice;
    // A plain vector: an octet written is a store, with no check whether
    // the data is shared.
    std::vector<char> m_buffer;
    int m_outputLength = 0;
    int m_mark = -1;
    int m_minAttributeValueSize = 0;
    int m_maxAttributeValueSize = 32;
    int m_attributeValueMapMemoryLimit = 0x3FFFFFFF;
    int m_minCharacterValueSize = 0;
    int m_maxCharacterValueSize = 32;
    int m_characterContentChunkMapMemoryLimit = 0x3FFFFFFF;
};

// The device through which an application encoding algorithm hands its
// octets to the encoder: they collect in the encoder's scratch buffer.
class ZARVEL_FASTINFOSET_EXPORT EncodingBufferOutputStream : public QIODevice
{
public:
    explicit EncodingBufferOutputStream(FastInfosetEncoder *encoder);
    ~EncodingBufferOutputStream() override;

    bool reset() override;

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *data, qint64 size) override;

private:
    FastInfosetEncoder *m_encoder;
};

#endif // FASTINFOSETENCODER_P_H
