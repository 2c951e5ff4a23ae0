// SPDX-License-Identifier: MIT
#include "octetencodingalgorithm_p.h"

#include "algorithmvalues_p.h"

#include <ixmlstream.h>

#include <QtCore/qbuffer.h>
#include <QtGui/qimage.h>
#include <QtGui/qpixmap.h>

using namespace AlgorithmValues;

namespace
{
// Octets shared by both algorithms: the buffer's bytes one for one.
void encodeOctets(const FastInfosetAlgorithmBuffer *buffer, int start, int count, unsigned char *out, int outOffset)
{
    // Comes before the test for zero, so start is checked even when nothing is to be copied.
    checkRange(buffer, start, count);
    // An empty copy ends before out is looked at, so out may be null in that case.
    if (count == 0)
        return;
    // The copy below addresses the storage byte by byte, so start and count are only meaningful
    // for a buffer of kind KindByte.
    if (!out || outOffset < 0 || buffer->kind() != FastInfosetAlgorithmBuffer::KindByte)
        throwLengthError();
    std::memcpy(out + outOffset, buffer->bufferPtr() + start, size_t(count));
}

FastInfosetAlgorithmBuffer *decodeOctets(const unsigned char *data, int offset, int octetLength)
{
    // Checked before the allocation and before data is touched.
    checkOctets(data, offset, octetLength, 1);
    auto *buffer = new FastInfosetAlgorithmBuffer(FastInfosetAlgorithmBuffer::KindByte);
    // QByteArray copies the octets here, so the caller may release data once this function
    // returns.
    buffer->addByteData(QByteArray(reinterpret_cast<const char *>(data) + offset, octetLength));
    return buffer;
}

void writeOctets(const FastInfosetAlgorithmBuffer *buffer, QIODevice *device)
{
    // An empty range asks for no values, so this checks the buffer itself before it is
    // dereferenced below.
    checkRange(buffer, 0, 0);
    writeAll(device, QByteArray(reinterpret_cast<const char *>(buffer->bufferPtr()), buffer->bufferSize()));
}

// Wraps octets that need no decoding: byte arrays from either algorithm and PNG data. The caller
// receives the new buffer as a raw pointer.
FastInfosetAlgorithmBuffer *bufferOf(const QByteArray &octets)
{
    auto *buffer = new FastInfosetAlgorithmBuffer(FastInfosetAlgorithmBuffer::KindByte);
    buffer->addByteData(octets);
    return buffer;
}

// Digit values; anything that is no digit counts as 0.
int hexDigit(QChar c)
{
    // Compares code units with the ASCII ranges, so digits from other scripts fall through to 0.
    const ushort u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    return 0;
}

// Maps the alphabet to 0 to 63: capitals from 0, small letters from 26, decimal digits from 52.
// The padding sign yields 0 and so adds no bits to its group.
int base64Digit(QChar c)
{
    const ushort u = c.unicode();
    if (u >= 'A' && u <= 'Z')
        return u - 'A';
    if (u >= 'a' && u <= 'z')
        return u - 'a' + 26;
    if (u >= '0' && u <= '9')
        return u - '0' + 52;
    if (u == '+')
        return 62;
    if (u == '/')
        return 63;
    return 0;
}

// Encodes in memory. The result of save is not looked at, so a null picture simply gives an empty
// array.
QByteArray pngOctets(const QVariant &value)
{
    QByteArray png;
    QBuffer device(&png);
    device.open(QIODevice::WriteOnly);
    if (value.metaType().id() == QMetaType::QPixmap)
        value.value<QPixmap>().save(&device, "PNG", -1);
    else
        value.value<QImage>().save(&device, "PNG", -1);
    return png;
}
} // namespace

// ---------------------------------------------------------------------------
// hexadecimal

void HexadecimalEncodingAlgorithm::encodeToOutputStream(const FastInfosetAlgorithmBuffer *buffer, QIODevice *device)
{
    writeOctets(buffer, device);
}

FastInfosetAlgorithmBuffer *HexadecimalEncodingAlgorithm::convertFromValue(const QVariant &value)
{
    // A byte array already is the octets and is not read as digits: one holding the two characters
    // "4A" gives the octets 0x34 and 0x41, while a string "4A" gives the single octet 0x4A.
    if (value.metaType().id() == QMetaType::QByteArray)
        return bufferOf(value.toByteArray());
    auto *buffer = new FastInfosetAlgorithmBuffer(FastInfosetAlgorithmBuffer::KindByte);
    const QString raw = qvariant_to_xml(value);
    // Empty text yields an empty buffer, not a null pointer.
    if (raw.isEmpty())
        return buffer;
    // Must happen before the digits are paired, since a space inside "4A 6F" would otherwise shift
    // every later pair.
    const QString text = removeWhitespace(raw, 0, int(raw.size()));
    // An odd last digit has no partner and is dropped.
    const int count = int(text.size() / 2);
    // The first digit of a pair is the high half: "4a6F" gives 0x4A and 0x6F, and "4A6" gives 0x4A
    // alone.
    for (int i = 0; i < count; ++i)
        buffer->addByteChunk(
            static_cast<unsigned char>((hexDigit(text.at(2 * i)) << 4) | hexDigit(text.at(2 * i + 1))));
    return buffer;
}

// Appends to the text that value already holds: "0A" followed by an octet 0xFF becomes "0AFF".
// Callers wanting only the new digits must pass an empty value.
void HexadecimalEncodingAlgorithm::convertToValue(const FastInfosetAlgorithmBuffer *buffer, QVariant &value)
{
    const int count = buffer ? buffer->length() : 0;
    // With no octets, or a null buffer, value keeps both its content and its type.
    if (count == 0)
        return;
    static const char digits[] = "0123456789ABCDEF";
    QString text = qvariant_to_xml(value);
    text.reserve(text.size() + 2 * count);
    for (int i = 0; i < count; ++i) {
        // Unsigned, so that the shift below gives an index from 0 to 15; a negative signed char
        // would index before the table.
        const unsigned char octet = buffer->byteChunk(i);
        text += QLatin1Char(digits[octet >> 4]);
        text += QLatin1Char(digits[octet & 0x0F]);
    }
    value = text;
}

FastInfosetAlgorithmBuffer *HexadecimalEncodingAlgorithm::decodeFromBytes(const unsigned char *data, int offset,
                                                                          int octetLength)
{
    return decodeOctets(data, offset, octetLength);
}

void HexadecimalEncodingAlgorithm::encodeToBytes(const FastInfosetAlgorithmBuffer *buffer, int start, int count,
                                                 unsigned char *out, int outOffset)
{
    encodeOctets(buffer, start, count, out, outOffset);
}

int HexadecimalEncodingAlgorithm::getPrimtiveLengthFromOctetLength(int octetLength)
{
    // Counts octets and not digits, so 3 octets are 3 values although their text has 6 characters.
    return valuesInOctets(octetLength, 1);
}

int HexadecimalEncodingAlgorithm::getOctetLengthFromPrimitiveLength(int count)
{
    return checkedOctetLength(count);
}

// ---------------------------------------------------------------------------
// base64

void BASE64EncodingAlgorithm::encodeToOutputStream(const FastInfosetAlgorithmBuffer *buffer, QIODevice *device)
{
    writeOctets(buffer, device);
}

// Byte arrays and pictures are stored as octets directly; only other types are decoded from base64
// text. The result is a new buffer, empty if the text holds no full group of four.
FastInfosetAlgorithmBuffer *BASE64EncodingAlgorithm::convertFromValue(const QVariant &value)
{
    const int type = value.metaType().id();
    if (type == QMetaType::QByteArray)
        return bufferOf(value.toByteArray());
    // A picture travels as the octets of a PNG file.
    if (type == QMetaType::QPixmap || type == QMetaType::QImage)
        return bufferOf(pngOctets(value));

    auto *buffer = new FastInfosetAlgorithmBuffer(FastInfosetAlgorithmBuffer::KindByte);
    const QString raw = qvariant_to_xml(value);
    if (raw.isEmpty())
        return buffer;
    const QString text = removeWhitespace(raw, 0, int(raw.size()));
    const int n = int(text.size());
    if (n < 4)
        return buffer;
    // Despite its name, this is the number of octets the last group yields: 3 without padding, 2
    // after one sign, 1 after two.
    int padding = 3;
    if (text.endsWith(QLatin1String("==")))
        padding = 1;
    else if (text.endsWith(QLatin1Char('=')))
        padding = 2;
    // Counts three octets for each group but the last, then adds those of the last: "TWFuTQ==" has
    // 8 characters, so 6 - 3 + 1 gives 4.
    const int length = (n / 4) * 3 - 3 + padding;
    QByteArray octets;
    octets.reserve(length);
    for (int g = 0; g < n / 4 && octets.size() < length; ++g) {
        const int c0 = base64Digit(text.at(4 * g));
        const int c1 = base64Digit(text.at(4 * g + 1));
        const int c2 = base64Digit(text.at(4 * g + 2));
        const int c3 = base64Digit(text.at(4 * g + 3));
        // Four 6-bit digits form three octets, and the casts drop the bits beyond eight. "TWFu"
        // has the digits 19, 22, 5 and 46 and gives 77, 97 and 110, the letters "Man".
        const char group[3] = { char((c0 << 2) | (c1 >> 4)), char((c1 << 4) | (c2 >> 2)), char((c2 << 6) | c3) };
        // Trims the last group to its real octets: with length 4 and 3 octets present, one more is
        // appended and the zeros from the padding are left out.
        octets.append(group, qMin<qsizetype>(3, length - octets.size()));
    }
    buffer->addByteData(octets);
    return buffer;
}

// Replaces value with the raw octets, where the hexadecimal version appends text. The base64 text
// itself comes from convertToCharacters. A null buffer gives an empty byte array.
void BASE64EncodingAlgorithm::convertToValue(const FastInfosetAlgorithmBuffer *buffer, QVariant &value)
{
    if (!buffer) {
        value = QByteArray();
        return;
    }
    value = QByteArray(reinterpret_cast<const char *>(buffer->bufferPtr()), buffer->bufferSize());
}

FastInfosetAlgorithmBuffer *BASE64EncodingAlgorithm::decodeFromBytes(const unsigned char *data, int offset,
                                                                     int octetLength)
{
    return decodeOctets(data, offset, octetLength);
}

void BASE64EncodingAlgorithm::encodeToBytes(const FastInfosetAlgorithmBuffer *buffer, int start, int count,
                                            unsigned char *out, int outOffset)
{
    encodeOctets(buffer, start, count, out, outOffset);
}

int BASE64EncodingAlgorithm::getPrimtiveLengthFromOctetLength(int octetLength)
{
    return valuesInOctets(octetLength, 1);
}

int BASE64EncodingAlgorithm::getOctetLengthFromPrimitiveLength(int count)
{
    return checkedOctetLength(count);
}

// Appends the base64 text of a part of the buffer to the text in value. Each call pads its own
// part, so successive parts form one continuous base64 text only if all but the last have a length
// divisible by three.
void BASE64EncodingAlgorithm::convertToCharacters(const FastInfosetAlgorithmBuffer *buffer, int start, int length,
                                                  QVariant &value)
{
    // Returns before the range check, so a zero length leaves value untouched whatever the buffer
    // or start.
    if (length == 0)
        return;
    checkRange(buffer, start, length);
    const QByteArray octets(reinterpret_cast<const char *>(buffer->bufferPtr()) + start, length);
    QString text = qvariant_to_xml(value);
    // Every started group of three octets takes four characters, so 4 octets need 8. Widening
    // length first keeps the addition from overflowing an int.
    text.reserve(text.size() + (qsizetype(length) + 2) / 3 * 4);
    text += QString::fromLatin1(octets.toBase64());
    value = text;
}
