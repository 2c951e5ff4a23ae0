// SPDX-License-Identifier: MIT
#ifndef ENCODERTESTSUPPORT_H
#define ENCODERTESTSUPPORT_H

#include "../decoder/documentwalker.h"
#include "../thrownby.h"

#include <encodingalgorithm_p.h>
#include <fastinfosetalgorithmbuffer_p.h>
#include <fastinfosetencoder_p.h>
#include <fastinfosethash_p.h>

#include <QtCore/qbuffer.h>

#include <functional>
#include <memory>

// Shared by the encoder tests: a recording device, an encoder over it, a
// writer that drives the encoder in stream-writer order, and the decoder's
// walker that reads documents back.
namespace EncoderTest
{
inline QByteArray hex(const char *text)
{
    return QByteArray::fromHex(text);
}

// A device that keeps every write apart, to see how octets reach it.
class RecordingDevice : public QIODevice
{
public:
    RecordingDevice() { open(QIODevice::WriteOnly); }
    QList<qint64> writes;
    QByteArray data;

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *d, qint64 size) override
    {
        writes.append(size);
        data.append(d, size);
        return size;
    }
};

// An encoder over its own recording device.
class Encoder : public FastInfosetEncoder
{
public:
    Encoder()
        : FastInfosetEncoder(new RecordingDevice, true)
    { }
    RecordingDevice *recorder() const { return static_cast<RecordingDevice *>(device()); }
    // Everything written so far, buffered octets included.
    QByteArray octets()
    {
        flush();
        return recorder()->data;
    }
};

using Step = std::function<void(Encoder &)>;

inline QString text(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

inline void attributeValue(Encoder &e, const QString &value)
{
    e.encodeNonIdentifyingStringOnFirstBit(value, e.vocabulary()->attributeValue, true, false);
}

inline void characters(Encoder &e, const QString &value)
{
    e.encodeCharacters(value.constData(), 0, int(value.size()));
}

// Drives the encoder as the stream writer does: pending terminators first,
// the element octet with its attribute and namespace bits, terminators after
// attribute lists and elements.
class Writer
{
public:
    struct Attribute
    {
        QString ns, prefix, local;
        QString value;
        int algorithm = -1; // with an algorithm, value is text for it
    };

    // `setUp` runs on the encoder before anything is written.
    explicit Writer(const QString &encoding = QString(), bool declaration = false, const Step &setUp = {})
    {
        if (setUp)
            setUp(e);
        e.encodeHeader(declaration);
        e.encodeInitialVocabulary();
        if (!encoding.isEmpty())
            e.setEncoding(encoding);
    }

    void start(const QString &ns, const QString &prefix, const QString &local, const QList<Attribute> &attributes = {},
               const QList<QPair<QString, QString>> &declarations = {})
    {
        e.encodeTermination();
        const int attributeBit = attributes.isEmpty() ? 0 : FastInfosetElementAttrFlagConst;
        if (!declarations.isEmpty()) {
            e.write(static_cast<unsigned char>(FastInfosetElementNamespacesFlagConst | attributeBit));
            for (const auto &d : declarations)
                e.encodeNamespaceAttribute(d.first, d.second);
            e.write(static_cast<unsigned char>(FastInfosetTerminatorFlag));
            e.setCurrentOctet(0);
        } else {
            e.setCurrentOctet(attributeBit);
        }
        e.encodeElementQualifiedNameOnThirdBit(ns, prefix, local);
        for (const Attribute &a : attributes) {
            e.encodeAttributeQualifiedNameOnSecondBit(a.ns, a.prefix, a.local);
            if (a.algorithm < 0) {
                attributeValue(e, a.value);
            } else {
                auto *algorithm
                    = BuiltInEncodingAlgorithmFactory::getAlgorithm(FastInfoset::EncodingAlgorithmId(a.algorithm));
                std::unique_ptr<FastInfosetAlgorithmBuffer> buffer(algorithm->convertFromValue(a.value));
                e.encodeNonIdentifyingStringOnFirstBit(QString(), a.algorithm, buffer.get());
            }
        }
        if (!attributes.isEmpty())
            e.encodeElementTermination();
    }
    void start(const QString &local, const QList<Attribute> &attributes = {}) { start({}, {}, local, attributes); }
    void end() { e.encodeElementTermination(); }
    void item(const Step &step)
    {
        e.encodeTermination();
        step(e);
    }
    QByteArray finish()
    {
        e.encodeDocumentTermination();
        return e.recorder()->data;
    }

    Encoder e;
};

inline QString walk(const QByteArray &octets)
{
    DocumentWalker walker(octets);
    return walker.walk();
}

inline QString repeatedText(int length)
{
    QString s;
    s.reserve(length);
    for (int i = 0; i < length; ++i)
        s += QChar(u'a' + i % 26);
    return s;
}
} // namespace EncoderTest

using namespace EncoderTest;

#endif // ENCODERTESTSUPPORT_H
