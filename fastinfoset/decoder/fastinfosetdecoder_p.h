// SPDX-License-Identifier: MIT
#ifndef FASTINFOSETDECODER_P_H
#define FASTINFOSETDECODER_P_H

#include <QtCore/qhash.h>
#include <QtCore/qmap.h>
#include <QtCore/qstring.h>
#include <zarvelfastinfoset_global.h>

#include "fastinfosetconstants.h"
#include "fastinfosetstringarena_p.h"

#include <vector>

class QIODevice;
class AttributeVerifier;
class EncodingAlgorithm;
class FastInfosetPrefixVector;
class FastInfosetStringBuffer;
class FastInfosetStringVector;
class QualifiedNameVector;
class VectorVocabulary;

// Reads the octets of a Fast Infoset document: header, document information
// components, initial vocabulary, integers, lengths and strings. The stream
// reader walks the items and calls these operations; every failure is thrown
// as a FastInfosetException.
//
// Memory stays bounded by the input: a length is only honoured as far as the
// device really delivers octets, so a length field that announces gigabytes
// ends in the end-of-stream error instead of an allocation of that size.
class ZARVEL_FASTINFOSET_EXPORT FastInfosetDecoder
{
public:
    // What decodeNonIdentifyingStringOnFirstBit found.
    enum NonIdentifyingStringKind
    {
        NISTRING_STRING = 0,
        NISTRING_INDEX = 1,
        NISTRING_ENCODING_ALGORITHM = 2,
        NISTRING_EMPTY_STRING = 3
    };

    FastInfosetDecoder(QIODevice *device, bool ownsDevice);
    virtual ~FastInfosetDecoder();
    FastInfosetDecoder(const FastInfosetDecoder &) = delete;
    FastInfosetDecoder &operator=(const FastInfosetDecoder &) = delete;

    virtual void setBufferSize(int size);
    virtual int getBufferSize() const;
    virtual void setRegisteredEncodingAlgorithms(const QHash<QString, EncodingAlgorithm *> &algorithms);
    virtual QHash<QString, EncodingAlgorithm *> getRegisteredEncodingAlgorithms() const;

    void setVocabulary(VectorVocabulary *vocabulary);
    VectorVocabulary *vocabulary() const { return m_vocabulary; }
    void reset();

    // Input
    int read() { return m_position < m_limit ? m_octetBuffer[m_position++] : readRefill(); }
    int peek() { return m_position < m_limit ? m_octetBuffer[m_position] : peekRefill(); }
    int peek2();
    // Whether any octet follows what has been decoded: one in the buffer, or
    // one the device still holds. Reads nothing away.
    bool hasOctetsLeft() const;
    void readOctetBufferChunk(int length);
    void resetBits();
    int readBits(int n);
    static bool arrayEquals(const unsigned char *octets, int offset, const QChar *chars, int count);

    // Header and document information
    bool isFastInfosetDocument();
    static bool isFastInfosetDocument(QIODevice *device);
    void decodeHeader();
    void decodeDII();
    void decodeAdditionalData();
    void decodeExternalVocabulary();
    void decodeExternalVocabularyURI();
    void decodeNotations();
    void decodeUnparsedEntities();
    QString decodeEncoding();
    QString decodeVersion();
    int decodeNumberOfItemsOfSequence();
    void decodeStringVectorTable(FastInfosetStringVector *vector);
    void decodeStringVectorTableUtf8(FastInfosetStringVector *vector);
    void decodePrefixVectorTable(FastInfosetPrefixVector *vector);
    void decodeNCNameVectorTable(FastInfosetStringVector *vector);
    void decodeStringBufferTable(FastInfosetStringBuffer *buffer);
    void decodeQualifiedNameTable(QualifiedNameVector *vector, bool attributes);

    // Identifying strings and indexes
    QString decodeIdentifyingNonEmptyStringOnFirstBit(FastInfosetStringVector *vector);
    QString decodeIdentifyingNonEmptyStringOnFirstBitAsPrefix(bool namespacePresent);
    QString decodeIdentifyingNonEmptyStringOnFirstBitAsNamespaceName(bool prefixPresent);
    QString decodeIdentifyingNonEmptyStringIndexOnFirstBitAsPrefix(bool namespacePresent);
    QString decodeIdentifyingNonEmptyStringIndexOnFirstBitAsNamespaceName(bool prefixPresent);
    int decodeIntegerIndexOnSecondBit();
    // Table positions whose first octet has already been read: an attribute
    // name (bit 1 = 0), an element name (third bit), a character chunk (fourth bit).
    int decodeIntegerIndexOnSecondBit(int octet)
    {
        // 0 + 6 bits for 0 to 63 (most indexes), 10 + 13 bits for 64 to
        // 8255 (a document of many names), inline; the general form takes
        // the rest.
        if ((octet & 0x40) == 0)
            return octet & 0x3F;
        if ((octet & 0x60) == 0x40)
            return (((octet & 0x1F) << 8) | read()) + FastInfosetOctetInteger2ndBitSmallLimitConst;
        return decodeLongestIndexOnSecondBit(octet);
    }
    int decodeIntegerIndexOnThirdBit(int octet)
    {
        // 0 + 5 bits for 0 to 31, 100 + 11 bits for 32 to 2079, inline; the
        // general form takes the rest.
        if ((octet & 0x20) == 0)
            return octet & 0x1F;
        if ((octet & 0x38) == 0x20)
            return (((octet & 0x07) << 8) | read()) + FastInfosetOctetInteger3rdBitSmallLimitConst;
        return decodeLongestIndexOnThirdBit(octet);
    }
    int decodeIntegerIndexOnFourthBit(int octet)
    {
        // 0 + 4 bits for 0 to 15, 100 + 10 bits for 16 to 1039 (a repeated
        // text among the first thousand), 101 + 18 bits for 1040 to 263183
        // (one of a large table's), inline; the general form takes the rest.
        if ((octet & 0x10) == 0)
            return octet & 0x0F;
        if ((octet & 0x1C) == FastInfosetOctetInteger4thBitMediumFlagConst)
            return (((octet & 0x03) << 8) | read()) + FastInfosetOctetInteger4thBitSmallLimitConst;
        if ((octet & 0x1C) == FastInfosetOctetInteger4thBitLargeFlagConst) {
            const int high = read();
            return (((octet & 0x03) << 16) | (high << 8) | read()) + FastInfosetOctetInteger4thBitMediumLimitConst;
        }
        return decodeLongestIndexOnFourthBit(octet);
    }

    // Non-identifying strings and lengths
    int decodeNonIdentifyingStringOnFirstBit()
    {
        return takeStringIndex() ? NISTRING_INDEX : decodeNonIdentifyingStringOnFirstBitForm();
    }
    // A repeated value is mostly a table position below 64, one octet, or
    // below 8256, two: the commonest strings of an attribute-heavy
    // document. When the next non-identifying string is one of them (both
    // octets in the buffer), it is taken here without a call (stringIndex()
    // tells the position) and the answer is true.
    bool takeStringIndex()
    {
        if (m_position >= m_limit)
            return false;
        const int b = m_octetBuffer[m_position];
        if ((b & 0xC0) == 0x80) {
            m_addToTable = false;
            m_stringIndex = b & 0x3F;
            ++m_position;
            return true;
        }
        if ((b & 0xE0) == 0xC0 && m_position + 1 < m_limit) {
            m_addToTable = false;
            m_stringIndex = (((b & 0x1F) << 8) | m_octetBuffer[m_position + 1]) + 64;
            m_position += 2;
            return true;
        }
        return false;
    }
    int decodeNonEmptyOctetStringLengthOnSecondBit();
    int decodeOctetsOnFifthBitOfNonIdentifyingStringOnFirstBit(int octet);
    int decodeOctetsOnSeventhBitOfNonIdentifyingStringOnThirdBit(int octet);
    void decodeNonEmptyOctetStringOnSecondBitAsUtf8CharArray();
    QString decodeNonEmptyOctetStringOnSecondBitAsUtf8String();
    QString decodeNonEmptyOctetStringOnSecondBitAsNCName();

    // Character decoding of the current chunk
    void decodeUtf8StringIntoCharBuffer();
    void decodeUtf8StringAsCharBuffer();
    QString decodeUtf8StringAsString();
    // The target holds a unit per octet of the chunk from offset on (the
    // most UTF-8 can give); units past the decoded ones may be written, up
    // to `room` units from the target's start.
    int decodeUtf8StringIntoCharBuffer(QChar *target, int offset, qsizetype room)
    {
        return decodeUtf8Into(target, offset, room);
    }
    int decodeUtf8StringAsCharBuffer(QChar *target, int offset);
    void decodeUtf16StringIntoCharBuffer();
    void decodeUtf16StringAsCharBuffer();
    QString decodeUtf16StringAsString();
    // The current chunk as an NCName, decoded straight into the string
    // made for it (a name is mostly new, and then copied no second time).
    QString decodeUtf8NCName();
    void decodeRestrictedAlphabetAsCharBuffer();
    QString decodeRestrictedAlphabetAsString();
    void decodeAlphabetOctetsAsCharBuffer(const QString &alphabet);
    void decodeFourBitAlphabetOctetsAsCharBuffer(const QString &alphabet);
    QString decodeRAOctetsAsString(const QString &alphabet);

    const class FastInfosetQName *decodeEIIIndexMedium();
    const class FastInfosetQName *decodeEIIIndexLarge();
    bool compareCharsWithCharBufferFromEndToStart(const QChar *chars, int length) const;

    // Gives an attribute name its duplicate-check key. A literal may repeat a
    // local or namespace name under a new table position, so the key is made
    // of the first position at which each text was seen, not the name's own.
    void createAttributeKey(FastInfosetQName *name);

    // Results of the last operation
    QString charBufferString() const { return QString(m_charBuffer.constData(), m_charBufferLength); }
    const QChar *charBuffer() const { return m_charBuffer.constData(); }
    int charBufferLength() const { return m_charBufferLength; }
    const unsigned char *chunkData() const { return m_octetBuffer + m_chunkStart; }
    int chunkLength() const { return m_chunkLength; }
    bool addToTable() const { return m_addToTable; }
    int stringIndex() const { return m_stringIndex; }
    int identifier() const { return m_identifier; }
    int prefixPosition() const { return m_prefixPosition; }
    int namespacePosition() const { return m_namespacePosition; }
    int currentOctet() const { return m_currentOctet; }
    void setCurrentOctet(int octet) { m_currentOctet = octet; }
    AttributeVerifier *attributeVerifier() const { return m_attributeVerifier; }
    QMap<QString, VectorVocabulary *> &externalVocabularies() { return m_externalVocabularies; }

protected:
    // The next octet once the buffer is used up: reads the device again.
    int readRefill();
    int peekRefill();
    int decodeLongestIndexOnSecondBit(int octet);
    int decodeLongestIndexOnThirdBit(int octet);
    int decodeLongestIndexOnFourthBit(int octet);
    // decodeNonIdentifyingStringOnFirstBit for every form.
    int decodeNonIdentifyingStringOnFirstBitForm();
    void takeChunk(qint64 length);
    int readUInt32Length(qint64 offset);
    void ensureCharBuffer(qint64 characters);
    void appendChar(unsigned short unit) { m_charBuffer[m_charBufferLength++] = QChar(unit); }
    int decodeUtf8Into(QChar *target, int offset, qsizetype room);
    // The rest of the chunk from p on, whose first octet is not printable
    // ASCII; out is where its units go in target.
    Q_NEVER_INLINE int decodeOtherUtf8Into(const unsigned char *p, QChar *out, QChar *target, int offset,
                                           qsizetype room);
    unsigned int decodeTwoToFourByteUtf8Character(unsigned char lead, int &position, int end);
    unsigned int decodeUtf8ThreeByteChar(int &position, int end, unsigned char lead);
    unsigned int decodeUtf8FourByteChar(int &position, int end, unsigned char lead);
    unsigned int decodeUtf8NCNameTwoToFourByteCharacters(unsigned char lead, int &position, int end, bool start);
    bool fillAtLeast(int count);
    QString prefixAt(int position) const;
    QString decodeIdentifyingLiteral(int b, int state, bool ncname);
    QString prefixFromIndexOctet(int b, bool namespacePresent);
    QString namespaceNameFromIndexOctet(int b, bool prefixPresent);
    int decodeUtf16Into(QChar *target, int offset);
    QString namespaceNameAt(int position) const;

    int m_namespacePosition = 0;
    int m_freeBits = 0;
    unsigned short m_highSurrogate = 0;
    unsigned short m_lowSurrogate = 0;
    QIODevice *m_device;
    bool m_ownsDevice;
    QMap<QString, VectorVocabulary *> m_externalVocabularies;
    QHash<QString, EncodingAlgorithm *> m_registeredAlgorithms;
    VectorVocabulary *m_vocabulary;
    // Whether m_vocabulary is the one the decoder made, not one given to it.
    bool m_ownVocabulary = true;
    FastInfosetPrefixVector *m_prefixTable;
    QualifiedNameVector *m_elementNameTable;
    QualifiedNameVector *m_attributeNameTable;
    FastInfosetStringBuffer *m_characterContentChunkTable;
    FastInfosetStringVector *m_attributeValueTable;
    int m_currentOctet = 0;
    bool m_terminate = false;
    bool m_doubleTerminate = false;
    bool m_addToTable = false;
    int m_stringIndex = 0;
    int m_identifier = 0;
    int m_bufferSize = 1024;
    unsigned char *m_octetBuffer;
    int m_capacity = 1024;
    int m_chunkCursor = 0;
    int m_position = 0;
    int m_chunkLength = 0;
    int m_limit = 0;
    QString m_charBuffer;
    int m_charBufferLength = 0;
    AttributeVerifier *m_attributeVerifier;
    int m_prefixPosition = 0;
    int m_chunkStart = 0;
    int m_bitsOctet = 0;

private:
    // For one string table: the first position of every entry's text. The
    // texts are found by their hashes in slots that hold positions (the
    // table holds the texts): a document of names met once adds one here
    // for every name, with no allocation or string of its own.
    struct FirstPositions
    {
        struct Slot
        {
            int hash = 0;
            // 1 + the position of the first entry of this text; 0: empty.
            int position = 0;
        };
        std::vector<Slot> places;
        int used = 0;
        std::vector<int> first;
    };
    int firstPosition(const FastInfosetStringVector *table, FirstPositions &positions, int position);
    FirstPositions m_localNamePositions;
    FirstPositions m_namespaceNamePositions;
    // Where the names read as literals are made.
    FastInfosetStringArena m_names;
};

#endif // FASTINFOSETDECODER_P_H
