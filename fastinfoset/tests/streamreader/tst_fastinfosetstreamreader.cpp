// SPDX-License-Identifier: MIT
#include <QtTest/qtest.h>

#include <fastinfosetconstants.h>
#include <fastinfosetexception_p.h>
#include <fastinfosetstreamreader.h>
#include <fastinfosetstreamreader_p.h>
#include <fastinfosetstreamwriter.h>

#include "testdocuments.h"
#include "thrownby.h"

#include <QtCore/qbuffer.h>
#include <QtCore/qrandom.h>
#include <QtCore/qtemporarydir.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <tuple>

namespace
{
// A reader over octets held in memory.
// Hands out a few octets a read, as a pipe may: values and texts end
// anywhere in what the reader holds, right at its end too.
class TrickleDevice : public QIODevice
{
public:
    explicit TrickleDevice(const QByteArray &data)
        : m_data(data)
    {
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        const qint64 n = std::min({ maxSize, qint64(5), qint64(m_data.size()) - m_at });
        if (n <= 0)
            return -1;
        std::memcpy(data, m_data.constData() + m_at, size_t(n));
        m_at += n;
        return n;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QByteArray m_data;
    qint64 m_at = 0;
};

struct Reader
{
    explicit Reader(const QByteArray &octets)
    {
        buffer.setData(octets);
        buffer.open(QIODevice::ReadOnly);
        reader.setDevice(&buffer);
    }
    QBuffer buffer;
    FastInfosetStreamReader reader;
};

QString elementText(const FastInfosetStreamReader &r)
{
    QString s = QStringLiteral("<");
    if (!r.namespaceUri().isEmpty())
        s += QLatin1Char('{') + r.namespaceUri().toString() + QLatin1Char('}');
    s += r.qualifiedName().toString();
    for (const QXmlStreamNamespaceDeclaration &n : r.namespaceDeclarations()) {
        s += n.prefix().isEmpty() ? QStringLiteral(" xmlns=\"%1\"").arg(n.namespaceUri())
                                  : QStringLiteral(" xmlns:%1=\"%2\"").arg(n.prefix(), n.namespaceUri());
    }
    for (const QXmlStreamAttribute &a : r.attributes())
        s += QStringLiteral(" %1=\"%2\"").arg(a.qualifiedName(), a.value());
    return s + QLatin1Char('>');
}

// The current element's attributes as "{namespace}prefix|qualified|local=text",
// read by position and, separately, from attributes(): both must agree.
QStringList attributesReadByPosition(FastInfosetStreamReader &r)
{
    QStringList list;
    for (int i = 0; i < r.attributeCount(); ++i) {
        list << QStringLiteral("{%1}%2|%3|%4=%5")
                    .arg(r.attributeNamespaceUri(i).toString(), r.attributePrefix(i).toString(),
                         r.attributeQualifiedName(i).toString(), r.attributeName(i).toString(),
                         r.attributeText(i).toString());
    }
    return list;
}

// The same from attributeViews(), which has no prefix or qualified name:
// "{namespace}local=text".
QStringList attributesFromViews(FastInfosetStreamReader &r)
{
    QStringList list;
    const FastInfosetAttributeViews views = r.attributeViews();
    if (views.size() != r.attributeCount())
        list << QStringLiteral("count %1 against %2").arg(views.size()).arg(r.attributeCount());
    for (const FastInfosetAttributeView &a : views) {
        list << QStringLiteral("{%1}%2=%3")
                    .arg(a.namespaceUri.toString(), a.name.toString(), a.text.toString());
    }
    return list;
}

QStringList attributesFromList(FastInfosetStreamReader &r)
{
    QStringList list;
    for (const QXmlStreamAttribute &a : r.attributes()) {
        list << QStringLiteral("{%1}%2|%3|%4=%5")
                    .arg(a.namespaceUri().toString(), a.prefix().toString(), a.qualifiedName().toString(),
                         a.name().toString(), a.value().toString());
    }
    return list;
}

// An element token's local name and namespace as name() and namespaceUri()
// give them, "{namespace}local"; "mismatch" when the local name is not the
// qualified name's last part.
QString elementName(const FastInfosetStreamReader &r)
{
    const QString qualified = r.qualifiedName().toString();
    const QString local = r.name().toString();
    if (qualified.mid(qualified.indexOf(QLatin1Char(':')) + 1) != local)
        return QStringLiteral("mismatch");
    return QLatin1Char('{') + r.namespaceUri().toString() + QLatin1Char('}') + local;
}

// One text per token, joined by "|": the document's tokens as the reader
// reports them, up to the first Invalid (with its error text, if any). An
// end whose names differ from its start's is marked.
QString tokens(QIODevice *device, const QString &separator = QStringLiteral("|"))
{
    FastInfosetStreamReader reader(device);
    QStringList list;
    QStringList open;
    for (int i = 0; i < 10000; ++i) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartDocument: list << QStringLiteral("SD"); break;
        case QXmlStreamReader::EndDocument: list << QStringLiteral("ED"); break;
        case QXmlStreamReader::StartElement:
            list << elementText(reader);
            open << elementName(reader);
            break;
        case QXmlStreamReader::EndElement:
            list << QStringLiteral("</%1>").arg(reader.qualifiedName().toString());
            if (open.isEmpty() || open.takeLast() != elementName(reader))
                list << QStringLiteral("names differ from the start's: ") + elementName(reader);
            break;
        case QXmlStreamReader::Characters:
            list << (reader.isCDATA() ? QStringLiteral("[CDATA[%1]]").arg(reader.text().toString())
                                        : reader.text().toString());
            break;
        case QXmlStreamReader::Comment: list << QStringLiteral("<!--%1-->").arg(reader.text().toString()); break;
        case QXmlStreamReader::ProcessingInstruction:
            list << QStringLiteral("<?%1 %2?>")
                        .arg(reader.processingInstructionTarget().toString(),
                             reader.processingInstructionData().toString());
            break;
        case QXmlStreamReader::DTD:
            list << QStringLiteral("<!DOCTYPE %1 %2>")
                        .arg(reader.dtdSystemId().toString(), reader.dtdPublicId().toString());
            break;
        default:
            list << (reader.hasError() ? QStringLiteral("!") + reader.errorString() : QStringLiteral("!"));
            return list.join(separator);
        }
    }
    return QStringLiteral("too many tokens");
}

QString tokens(const QByteArray &octets, const QString &separator = QStringLiteral("|"))
{
    QBuffer buffer;
    buffer.setData(octets);
    buffer.open(QIODevice::ReadOnly);
    return tokens(&buffer, separator);
}

// The item bytes for a character chunk of encoding-algorithm data (id < 64),
// with the length forms on the seventh bit.
QByteArray algorithmChunk(int id, const QByteArray &data, bool addToTable = false)
{
    QByteArray octets(1, char(0x8c | (addToTable ? 0x10 : 0)));
    const int n = int(data.size());
    if (n <= 2)
        octets += char((id << 2) | (n - 1));
    else
        octets += char((id << 2) | 0x02) + QByteArray(1, char(n - 3));
    return octets + data;
}

// The value of an attribute as encoding-algorithm data (length up to 8).
QByteArray algorithmValue(int id, const QByteArray &data)
{
    return QByteArray(1, char(0x30 | (id >> 4))) + char(((id & 0x0f) << 4) | (data.size() - 1)) + data;
}

const QByteArray head = header() + hex("00");

// A document as our writer writes it.
QByteArray writtenBy(const std::function<void(FastInfosetStreamWriter &)> &write)
{
    QByteArray octets;
    QBuffer buffer(&octets);
    buffer.open(QIODevice::WriteOnly);
    {
        FastInfosetStreamWriter writer(&buffer);
        write(writer);
    }
    return octets;
}
} // namespace

class tst_FastInfosetStreamReader : public QObject
{
    Q_OBJECT

private slots:
    void tokenSequences_data();
    void tokenSequences();
    void handBuiltDocuments_data();
    void handBuiltDocuments();
    void decoderTestDocuments();
    void documentInformation();
    void namesAndNodeNames();
    void namespacesInScopeUntilNextCall();
    void tokenStringsLastOneToken();
    void namesByTablePositionInEveryForm();
    void typedAttributeValues();
    void typedDoublesOverRepeatedElements();
    void textAndTypedValuesInTurn();
    void repeatedAttributeAnywhere();
    void repeatedAttributeInRows_data();
    void repeatedAttributeInRows();
    void namesKeptPastTheReader();
    void attributeValuesByTablePosition();
    void twoOctetValuePositionsAcrossRefills();
    void textsByTablePositionInEveryForm();
    void attributeValueTablePositionsOutOfRange_data();
    void attributeValueTablePositionsOutOfRange();
    void attributesByPosition_data();
    void attributesByPosition();
    void base64ChunksShareOneText();
    void whitespaceAndCdata();
    void textsWithOtherCharactersAnywhere_data();
    void textsWithOtherCharactersAnywhere();
    void readerWithoutDevice();
    void fileNameConstructor();
    void setDeviceWithOwnFileIsRefused();
    void atEndLoopsEnd_data();
    void atEndLoopsEnd();
    void accessorsAtWrongTokenRecordErrors();
    void errorsAreSticky();
    void readNextStartElementAndSkip();
    void fixedAnswers();
    void engineQueries();
    void truncatedDocuments();
    void octetsAfterTheEnd();
    void mutatedDocuments();
};

void tst_FastInfosetStreamReader::tokenSequences_data()
{
    QTest::addColumn<QByteArray>("octets");
    QTest::addColumn<QString>("expected");

    // A document needs an element, as its XML does; the second half of a
    // double terminator at its end has nothing left to end.
    QTest::newRow("empty document") << head + hex("f0") << "SD|!" + FastInfosetDocumentWithoutElementString;
    QTest::newRow("comment and instruction without an element")
        << head + hex("e2 40 63 e1 01 7069 43 64617461 f0")
        << "SD|<!--c-->|<?pi data?>|!" + FastInfosetDocumentWithoutElementString;
    QTest::newRow("document type declaration without an element")
        << head + hex("c4 f0 f0") << "SD|<!DOCTYPE  >|!" + FastInfosetDocumentWithoutElementString;
    QTest::newRow("double terminator without an element")
        << head + hex("ff") << "SD|!" + FastInfosetTerminatorWithoutListString;
    QTest::newRow("double terminator after the element's end")
        << head + hex("3c 0065 f0 ff") << "SD|<e>|</e>|!" + FastInfosetTerminatorWithoutListString;
    QTest::newRow("double terminator after a comment behind the element")
        << head + hex("3c 0065 f0 e2 40 63 ff") << "SD|<e>|</e>|<!--c-->|!" + FastInfosetTerminatorWithoutListString;
    QTest::newRow("attribute list, element and document ended by three halves")
        << head + hex("7c 0061 78 0078 0031 ff ff") << "SD|<a x=\"1\">|</a>|!" + FastInfosetTerminatorWithoutListString;
    QTest::newRow("comment after the element, then the document's end")
        << head + hex("3c 0065 f0 e2 40 63 f0") << "SD|<e>|</e>|<!--c-->|ED|!";
    // a with x=1, the text hi and an empty b: the stream writer's shape.
    QTest::newRow("attribute, text, child")
        << head + hex("7c 0061 78 0078 0031 f0 81 6869 3c 0062 ff f0") << "SD|<a x=\"1\">|hi|<b>|</b>|</a>|ED|!";
    QTest::newRow("attribute list and element closed by one FF")
        << head + hex("7c 0061 78 0078 0031 ff f0") << "SD|<a x=\"1\">|</a>|ED|!";
    QTest::newRow("two elements closed by one FF, then the document")
        << head + hex("3c 0061 3c 0062 ff f0") << "SD|<a>|<b>|</b>|</a>|ED|!";
    QTest::newRow("FF closes the last element and the document")
        << head + hex("3c 0061 3c 0062 f0 ff") << "SD|<a>|<b>|</b>|</a>|ED|!";
    QTest::newRow("element names by index")
        << head + hex("3c 0061 3c 0062 f0 01 f0 ff") << "SD|<a>|<b>|</b>|<b>|</b>|</a>|ED|!";
    QTest::newRow("chunk, entity reference, chunk")
        << head + hex("3c 0065 80 61 c8 0078 80 62 ff") << "SD|<e>|a|b|</e>|ED|!";
    QTest::newRow("adjacent chunks are never merged") << head + hex("3c 0065 80 61 80 62 ff") << "SD|<e>|a|b|</e>|ED|!";
    QTest::newRow("chunk added to the table, then by index")
        << head + hex("3c 0065 91 6869 a0 85 00e9 ff") << QString::fromUtf8("SD|<e>|hi|hi|\u00e9|</e>|ED|!");
    QTest::newRow("UTF-16 chunk added, then by index")
        << head + hex("3c 0065 96 01 00680069 a0 ff") << "SD|<e>|hi|hi|</e>|ED|!";
    QTest::newRow("restricted alphabet chunk") << head + hex("3c 0065 88 01 123f ff") << "SD|<e>|123|</e>|ED|!";
    QTest::newRow("comment, processing instruction, indexes")
        << head + hex("e2 40 63 e1 01 7069 43 64617461 3c 0065 e2 80 e1 80 80 ff")
        << "SD|<!--c-->|<?pi data?>|<e>|<!--c-->|<?pi c?>|</e>|ED|!";
    QTest::newRow("empty comment") << head + hex("e2 ff 3c 0065 f0 f0") << "SD|<!---->|<e>|</e>|ED|!";
    QTest::newRow("document type declaration")
        << head + hex("c7 04 642e647464 00 70 e1 0074 00 78 f0 3c 0065 f0 f0") << "SD|<!DOCTYPE d.dtd p>|<e>|</e>|ED|!";
    // The FF ending the declaration's instructions ends only them.
    QTest::newRow("document type declaration ended by FF")
        << head + hex("c6 04 642e647464 e1 0074 00 78 ff 3c 0065 f0 f0") << "SD|<!DOCTYPE d.dtd >|<e>|</e>|ED|!";
    QTest::newRow("document type declaration inside an element")
        << head + hex("3c 0065 c4 f0 ff") << "SD|<e>|<!DOCTYPE  >|</e>|ED|!";
    QTest::newRow("second document type declaration")
        << head + hex("c4 f0 c4 f0 f0") << "SD|<!DOCTYPE  >|!" + FastInfosetSecondOccurenceOfDTDIIString;
    QTest::newRow("DTD instructions not terminated")
        << head + hex("c4 e2") << "SD|!" + FastInfosetProcessingInstructionIIsNotTerminatedCorrectlyString;
    QTest::newRow("namespaces") << head
            + hex("38 cf 0070 04 75726e3a61 cd 04 75726e3a62 f0 3f 81 81 0065 3d 82 0066 f0 ff")
                                << "SD|<{urn:a}p:e xmlns:p=\"urn:a\" xmlns=\"urn:b\">|<{urn:b}f>|</f>|</p:e>|ED|!";
    QTest::newRow("names in the XML namespace need no declaration")
        << head + hex("7c 0065 7b 80 80 0061 0031 ff f0") << QString("SD|<e xml:a=\"1\">|</e>|ED|!");
    QTest::newRow("prefix bound to another namespace")
        << head + hex("38 cf 0070 04 75726e3a61 f0 3f 81 04 75726e3a62 0065 f0 f0")
        << "SD|!" + FastInfosetQNameOfEIINotInScopeString;
    QTest::newRow("attribute prefix bound to another namespace")
        << head + hex("78 cf 0070 04 75726e3a61 f0 3c 0065 7b 81 04 75726e3a62 0061 0031 ff f0")
        << "SD|!" + FastInfosetAIIqNameNotInScopeString;
    // p:e (urn:a) is element name 0; a child binds p again.
    const QByteArray rootPE = hex("38 cf 0070 04 75726e3a61 f0 3f 81 81 0065");
    const QString rootText = QStringLiteral("<{urn:a}p:e xmlns:p=\"urn:a\">");
    QTest::newRow("table name whose prefix a child binds to another namespace")
        << head + rootPE + hex("38 cf 81 04 75726e3a62 f0 00 f0 f0 f0") << "SD|" + rootText + "|!"
            + FastInfosetQNameOfEIINotInScopeString;
    QTest::newRow("table name whose prefix a child binds again to the same namespace")
        << head + rootPE + hex("38 cf 81 04 75726e3a61 f0 00 f0 f0 f0")
        << "SD|" + rootText + "|" + rootText + "|</p:e>|</p:e>|ED|!";
    QTest::newRow("table name after the child that bound its prefix elsewhere")
        << head + rootPE + hex("38 cf 81 04 75726e3a62 f0 3c 0066 f0 00 f0 f0 f0")
        << "SD|" + rootText + "|<f xmlns:p=\"urn:b\">|</f>|<{urn:a}p:e>|</p:e>|</p:e>|ED|!";
    // The same name by its table position in element content, where the
    // commonest items are taken in a quicker way.
    QTest::newRow("table name inside the child that bound its prefix elsewhere")
        << head + rootPE + hex("38 cf 81 04 75726e3a62 f0 3c 0066 00 f0 f0 f0 f0")
        << "SD|" + rootText + "|<f xmlns:p=\"urn:b\">|!" + FastInfosetQNameOfEIINotInScopeString;
    {
        // Deeper than the element stack is made at first, by one name.
        QByteArray nested = head + hex("3c 0065");
        QString tokens = QStringLiteral("SD|<e>|");
        for (int i = 0; i < 70; ++i) {
            nested += hex("00");
            tokens += QStringLiteral("<e>|");
        }
        for (int i = 0; i <= 70; ++i) {
            nested += hex("f0");
            tokens += QStringLiteral("</e>|");
        }
        QTest::newRow("elements nested deeper than the stack at first") << nested + hex("f0") << tokens + "ED|!";
    }
    QTest::newRow("table attribute name whose prefix a child binds to another namespace")
        << head + hex("78 cf 0070 04 75726e3a61 f0 3c 0065 7b 81 81 0061 0031 f0")
            + hex("78 cf 81 04 75726e3a62 f0 3c 0066 00 0032 ff f0 f0")
        << "SD|<e xmlns:p=\"urn:a\" p:a=\"1\">|!" + FastInfosetAIIqNameNotInScopeString;
    QTest::newRow("namespace list not terminated") << head + hex("38 cf 0070 04 75726e3a61 ff")
                                                   << "SD|!" + FastInfosetEIInamespaceNameNotTerminatedCorrectlyString;
    QTest::newRow("no element name after namespaces")
        << head + hex("38 cf 0070 04 75726e3a61 f0 80") << "SD|!" + FastInfosetIllegalStateStringDecodingEIIAfterAIIs;
    QTest::newRow("literal name 3E is no item")
        << head + hex("3e 0065 f0") << "SD|!" + FastInfosetIllegalStateStringDecodingEII;
    QTest::newRow("unknown child octet") << head + hex("3c 0065 c0 f0")
                                         << "SD|<e>|!" + FastInfosetIllegalStateStringDecodingEII;
    // Child octets 80 to B8 are character chunks, B9 to BF are no item:
    // the last chunk octet reads an index, the next ones fail.
    QTest::newRow("chunk octet B8 reads an index")
        << head + hex("3c 0065 b8 00 00 00 f0 f0") << "SD|<e>|!" + FastInfosetDecodingIndexOnSecondBitErrorString;
    for (const char *octet : { "b9", "bc", "bf" })
        QTest::addRow("unknown child octet %s", octet)
            << head + hex("3c 0065") + hex(octet) + hex("f0 f0") << "SD|<e>|!" + FastInfosetIllegalStateStringDecodingEII;
    QTest::newRow("bad attribute octet") << head + hex("7c 0065 7a f0") << "SD|!" + FastInfosetDecodingAIIsString;
    QTest::newRow("bad attribute value octet")
        << head + hex("7c 0065 78 0061 f5 f0") << "SD|!" + FastInfosetDecodingAIIValueString;
    QTest::newRow("bad attribute value length nibble")
        << head + hex("7c 0065 78 0061 09 f0") << "SD|!" + FastInfosetDecodingAIIValueString;
    QTest::newRow("literal name with prefix but no namespace")
        << head + hex("3e") << "SD|!" + FastInfosetIllegalStateStringDecodingEII;
    QTest::newRow("attribute name with prefix but no namespace")
        << head + hex("7c 0065 7a") << "SD|!" + FastInfosetDecodingAIIsString;
    QTest::newRow("element position beyond the table")
        << head + hex("3c 0065 05 f0 f0") << "SD|<e>|!" + FastInfosetDecodingIndexOnSecondBitErrorString;
    QTest::newRow("attribute position beyond the table")
        << head + hex("7c 0065 03 0031 f0 f0") << "SD|!" + FastInfosetDecodingIndexOnSecondBitErrorString;
    QTest::newRow("attribute value position beyond the table")
        << head + hex("7c 0065 78 0061 83 f0 f0") << "SD|!" + FastInfosetDecodingIndexOnSecondBitErrorString;
    QTest::newRow("chunk position beyond the table")
        << head + hex("3c 0065 a2 f0 f0") << "SD|<e>|!" + FastInfosetDecodingIndexOnSecondBitErrorString;
    QTest::newRow("comment as algorithm data")
        << head + hex("e2 30 10 61") << "SD|!" + FastInfosetCommentIIAlgorithmNotSupportedString;
    QTest::newRow("instruction data as algorithm data")
        << head + hex("e1 0074 30 10 61") << "SD|!" + FastInfosetProcessingIIWithEncodingAlgorithmString;
    QTest::newRow("attribute value as CDATA data") << head + hex("7c 0065 78 0061") + algorithmValue(9, "a")
            + hex("ff f0") << "SD|!" + FastInfosetCDATAEncodingIsNotSupportedString;
    QTest::newRow("reserved algorithm in a chunk") << head + hex("3c 0065") + algorithmChunk(10, "a") + hex("ff")
                                                   << "SD|<e>|!" + FastInfosetIdentifiers10to31ReservedString;
    QTest::newRow("reserved algorithm in an attribute") << head + hex("7c 0065 78 0061") + algorithmValue(31, "a")
            + hex("ff") << "SD|!" + FastInfosetIdentifiers10to31ReservedString;
    // Identifiers are integers in the message, never "112.0000000000".
    QTest::newRow("application algorithm without URI") << head + hex("7c 0065 78 0061") + hex("37 00 61") + hex("ff")
                                                       << "SD|!" + FastInfosetURINotPresentString + "112";
    QTest::newRow("no Fast Infoset document")
        << QByteArray("<?xml version='1.0' encoding='UTF-8'?><document>text</document>")
        << "!" + FastInfosetNotFIDocumentErrorString;
    QTest::newRow("cut short") << head + hex("3c 0065") << "SD|<e>|!" + FastInfosetUnexpecetedEOFString;
}

void tst_FastInfosetStreamReader::tokenSequences()
{
    QFETCH(QByteArray, octets);
    QFETCH(QString, expected);
    QCOMPARE(tokens(octets), expected);
}

// The faults found with documents built by hand, as other encoders may
// write them (the octets are whole documents).
void tst_FastInfosetStreamReader::handBuiltDocuments_data()
{
    QTest::addColumn<QByteArray>("octets");
    QTest::addColumn<QString>("expected");

    QTest::newRow("duplicate attribute sent twice as literal")
        << hex("e0000001 00 7c 0065 78 0061 0031 78 0061 0032 ff f0") << "SD|!" + FastInfosetDuplicateAttributeString;
    QTest::newRow("duplicate attribute, second by index")
        << hex("e0000001 00 7c 0065 78 0061 0031 00 0032 ff f0") << "SD|!" + FastInfosetDuplicateAttributeString;
    // A name met again by its table position and the same name sent again
    // as a literal (a new table entry of the same texts) in one element,
    // in either order; a literal of another text beside it is no repeat.
    QTest::newRow("name by index, then the same as a new literal")
        << hex("e0000001 00 3c 0072 7c 0065 78 0061 0031 ff 41 00 0032 78 0061 0033 ff f0 f0")
        << "SD|<r>|<e a=\"1\">|</e>|!" + FastInfosetDuplicateAttributeString;
    QTest::newRow("new literal, then the same name by index")
        << hex("e0000001 00 3c 0072 7c 0065 78 0061 0031 ff 41 78 0061 0032 00 0033 ff f0 f0")
        << "SD|<r>|<e a=\"1\">|</e>|!" + FastInfosetDuplicateAttributeString;
    QTest::newRow("new literal of another name, then a name by index")
        << hex("e0000001 00 3c 0072 7c 0065 78 0061 0031 ff 41 78 0062 0032 00 0033 ff f0 f0")
        << "SD|<r>|<e a=\"1\">|</e>|<e b=\"2\" a=\"3\">|</e>|</r>|ED|!";
    QTest::newRow("same local name in two namespaces")
        << hex("e0000001 00 78 cf 0070 04 75726e3a61 f0 3c 0065 78 0061 0031 7b 81 81 0061 0032 ff f0")
        << "SD|<e xmlns:p=\"urn:a\" a=\"1\" p:a=\"2\">|</e>|ED|!";
    QTest::newRow("prefix declared twice as literal")
        << hex("e0000001 00 38 cf 0070 04 75726e3a61 cf 0070 04 75726e3a62 f0 3f 81 81 0065 f0 f0")
        << "SD|!" + FastInfosetDuplicateNamespaceAttributeString;
    QTest::newRow("prefix declared twice by index")
        << hex("e0000001 00 38 cf 0070 04 75726e3a61 cf 81 04 75726e3a62 f0 3f 81 81 0065 f0 f0")
        << "SD|!" + FastInfosetDuplicateNamespaceAttributeString;
    QTest::newRow("default namespace declared twice")
        << hex("e0000001 00 38 cd 04 75726e3a61 cd 04 75726e3a62 f0 3c 0065 f0 f0")
        << "SD|!" + FastInfosetDuplicateNamespaceAttributeString;
    QTest::newRow("same prefix on nested elements")
        << hex("e0000001 00 38 cf 0070 04 75726e3a61 f0 3f 81 81 0065"
               "38 cf 81 04 75726e3a62 f0 3f 81 82 0066 ff f0")
        << "SD|<{urn:a}p:e xmlns:p=\"urn:a\">|<{urn:b}p:f xmlns:p=\"urn:b\">|</p:f>|</p:e>|ED|!";
    QTest::newRow("element name with markup")
        << hex("e0000001 00 3c 02 613c62 f0 f0") << "SD|!" + FastInfosetUTF8EncodedNCNameString;
    QTest::newRow("prefix with a blank") << hex("e0000001 00 38 cf 02 612062 04 75726e3a61 f0 3c 0065 f0 f0")
                                         << "SD|!" + FastInfosetUTF8EncodedNCNameString;
    QTest::newRow("algorithm chunk added to the table")
        << hex("e0000001 00 3c 0065 9c 05 6162 a0 f0 f0") << "SD|<e>|YWI=|YWI=|</e>|ED|!";
    QTest::newRow("literal prefix and namespace in a qualified name")
        << hex("e0000001 00 3f 0070 04 75726e3a61 0065 f0 f0") << "SD|<{urn:a}p:e>|</p:e>|ED|!";
    QTest::newRow("document information with a version")
        << hex("e0000001 01 02 312e30 3c 0065 f0 f0") << "SD|<e>|</e>|ED|!";

    // Elements with many declarations and attributes take the checks'
    // hashed paths: a duplicate far from its first is still found, and
    // distinct names are not taken for duplicates.
    const auto lit = [](const QString &text) { return literal(text.toUtf8()); };
    QByteArray declarations;
    QString declared;
    for (int i = 0; i < 40; ++i) {
        declarations += hex("cf") + lit(QStringLiteral("p%1").arg(i)) + lit(QStringLiteral("urn:%1").arg(i));
        declared += QStringLiteral(" xmlns:p%1=\"urn:%1\"").arg(i);
    }
    QTest::newRow("many declarations") << hex("e0000001 00 38") + declarations + hex("f0 3c 0065 f0 f0")
                                       << "SD|<e" + declared + ">|</e>|ED|!";
    QTest::newRow("prefix declared twice among many")
        << hex("e0000001 00 38") + declarations + hex("cf") + lit("p7") + lit("urn:x") + hex("f0 3c 0065 f0 f0")
        << "SD|!" + FastInfosetDuplicateNamespaceAttributeString;
    QByteArray attributes;
    QString attributeText;
    for (int i = 0; i < 3000; ++i) {
        attributes += hex("78") + lit(QStringLiteral("a%1").arg(i)) + hex("00 31");
        attributeText += QStringLiteral(" a%1=\"1\"").arg(i);
    }
    QTest::newRow("many attributes") << hex("e0000001 00 7c 0065") + attributes + hex("ff f0")
                                     << "SD|<e" + attributeText + ">|</e>|ED|!";
    QTest::newRow("attribute twice among many")
        << hex("e0000001 00 7c 0065") + attributes + hex("78") + lit("a3") + hex("00 32 ff f0")
        << "SD|!" + FastInfosetDuplicateAttributeString;
    QTest::newRow("attribute twice by index among many")
        << hex("e0000001 00 7c 0065") + attributes + hex("00 00 32 ff f0")
        << "SD|!" + FastInfosetDuplicateAttributeString;
}

void tst_FastInfosetStreamReader::handBuiltDocuments()
{
    QFETCH(QByteArray, octets);
    QFETCH(QString, expected);
    QCOMPARE(tokens(octets), expected);
}

// The documents of the decoder's tests read through the reader as the
// decoder's test walker reads them, where both report the same things.
void tst_FastInfosetStreamReader::decoderTestDocuments()
{
    for (const Document &d : testDocuments()) {
        QString walked = tokens(d.octets, QString());
        QVERIFY2(walked.startsWith(QLatin1String("SD")) && walked.endsWith(QLatin1String("ED!")), qPrintable(walked));
        walked = walked.mid(2, walked.size() - 5);
        // The walker also shows entity references, algorithm octets, the
        // document information and DTD instructions, which a reader does not.
        if (QByteArray(d.name) == "document information and string forms") {
            QCOMPARE(walked,
                     QString::fromUtf8("<!DOCTYPE d.dtd >"
                                       "<r>h\u00e9123YWJj<s q=\"42\"></s><!--1.0--></r>"));
            continue;
        }
        QCOMPARE(walked, d.expected);
    }
}

void tst_FastInfosetStreamReader::documentInformation()
{
    // Encoding, standalone and version: visible from the token after StartDocument.
    Reader r(header() + hex("07 05 5554462d3136 01 02 312e31 3c 0065 f0 f0"));
    QCOMPARE(r.reader.readNext(), QXmlStreamReader::StartDocument);
    QCOMPARE(r.reader.documentEncoding().toString(), QStringLiteral("UTF-8"));
    QVERIFY(r.reader.documentVersion().isEmpty());
    QVERIFY(!r.reader.isStandaloneDocument());
    QCOMPARE(r.reader.qualifiedName().toString(), QStringLiteral("#document"));
    QCOMPARE(r.reader.readNext(), QXmlStreamReader::StartElement);
    QCOMPARE(r.reader.documentEncoding().toString(), QStringLiteral("UTF-16"));
    QCOMPARE(r.reader.documentVersion().toString(), QStringLiteral("1.1"));
    // Reading the version keeps the standalone flag read before it.
    QVERIFY(r.reader.isStandaloneDocument());

    // The version alone: any information octet other than 00 and 20 reads.
    Reader version(hex("e0000001 01 02 312e30 3c 0065 f0 f0"));
    QCOMPARE(version.reader.readNext(), QXmlStreamReader::StartDocument);
    QCOMPARE(version.reader.readNext(), QXmlStreamReader::StartElement);
    QCOMPARE(version.reader.documentVersion().toString(), QStringLiteral("1.0"));
    QVERIFY(!version.reader.isStandaloneDocument());

    // Additional data, notations and unparsed entities are read and dropped.
    Reader all(header() + hex("58 00 01 6964 02 010203 c2 006e 0073 f0 d0 0075 80 80 f0 3c 0065 f0 f0"));
    QCOMPARE(all.reader.readNext(), QXmlStreamReader::StartDocument);
    QCOMPARE(all.reader.readNext(), QXmlStreamReader::StartElement);
    QVERIFY(!all.reader.isStandaloneDocument());
    QVERIFY(all.reader.documentVersion().isEmpty());
    QCOMPARE(all.reader.name().toString(), QStringLiteral("e"));
}

void tst_FastInfosetStreamReader::namesAndNodeNames()
{
    Reader r(head + hex("38 cf 0070 04 75726e3a61 f0 3f 81 81 03 6974656d 80 61") + algorithmChunk(9, "b")
             + hex("e2 00 63 e1 01 7069 00 64 ff f0"));
    FastInfosetStreamReader &reader = r.reader;
    reader.readNext();
    QCOMPARE(reader.readNext(), QXmlStreamReader::StartElement);
    QCOMPARE(reader.name().toString(), QStringLiteral("item"));
    QCOMPARE(reader.prefix().toString(), QStringLiteral("p"));
    QCOMPARE(reader.qualifiedName().toString(), QStringLiteral("p:item"));
    QCOMPARE(reader.namespaceUri().toString(), QStringLiteral("urn:a"));
    reader.setNamespaceProcessing(false);
    QVERIFY(reader.namespaceProcessing());
    QCOMPARE(reader.name().toString(), QStringLiteral("item"));
    const QList<QPair<QXmlStreamReader::TokenType, QString>> expected = {
        { QXmlStreamReader::Characters, QStringLiteral("#text") },
        { QXmlStreamReader::Characters, QStringLiteral("#cdata-section") },
        { QXmlStreamReader::Comment, QStringLiteral("#comment") },
        { QXmlStreamReader::ProcessingInstruction, QStringLiteral("pi") },
        { QXmlStreamReader::EndElement, QStringLiteral("item") },
        { QXmlStreamReader::EndDocument, QString() },
        { QXmlStreamReader::Invalid, QString() },
    };
    for (const auto &token : expected) {
        QCOMPARE(reader.readNext(), token.first);
        QCOMPARE(reader.name().toString(), token.second);
        if (token.first != QXmlStreamReader::EndElement) {
            QVERIFY(reader.prefix().isEmpty());
            QVERIFY(reader.namespaceUri().isEmpty());
        }
    }
    QVERIFY(!reader.hasError());
}

void tst_FastInfosetStreamReader::namespacesInScopeUntilNextCall()
{
    // <p:e xmlns:p="urn:a"><f/></p:e><p:g/>: at EndElement of e its
    // declaration is still reported; the sibling after it is out of scope.
    Reader r(head + hex("3c 0072 38 cf 0070 04 75726e3a61 f0 3f 81 81 0065 3c 0066 ff 3f 81 81 0067 f0 f0 f0"));
    FastInfosetStreamReader &reader = r.reader;
    reader.readNext();
    QCOMPARE(reader.readNext(), QXmlStreamReader::StartElement);
    QVERIFY(reader.namespaceDeclarations().isEmpty());
    QCOMPARE(reader.readNext(), QXmlStreamReader::StartElement);
    QCOMPARE(reader.namespaceDeclarations().size(), 1);
    QCOMPARE(reader.readNext(), QXmlStreamReader::StartElement);
    QVERIFY(reader.namespaceDeclarations().isEmpty());
    QCOMPARE(reader.readNext(), QXmlStreamReader::EndElement);
    QCOMPARE(reader.name().toString(), QStringLiteral("f"));
    QVERIFY(reader.namespaceDeclarations().isEmpty());
    QCOMPARE(reader.readNext(), QXmlStreamReader::EndElement);
    QCOMPARE(reader.qualifiedName().toString(), QStringLiteral("p:e"));
    const QXmlStreamNamespaceDeclarations declarations = reader.namespaceDeclarations();
    QCOMPARE(declarations.size(), 1);
    QCOMPARE(declarations.at(0).prefix().toString(), QStringLiteral("p"));
    QCOMPARE(declarations.at(0).namespaceUri().toString(), QStringLiteral("urn:a"));
    // p:g uses the name p:urn:a whose declaration has left scope: a name
    // carries its own namespace, so it still reads.
    QCOMPARE(reader.readNext(), QXmlStreamReader::StartElement);
    QCOMPARE(reader.qualifiedName().toString(), QStringLiteral("p:g"));
    QVERIFY(!reader.hasError());
}

// The document type's identifiers, a comment's and an instruction's texts
// belong to their token: the next token, of any kind, reports none of them,
// and a second such token reports its own.
void tst_FastInfosetStreamReader::tokenStringsLastOneToken()
{
    // <!DOCTYPE SYSTEM "d.dtd" PUBLIC "p"><e><!--c--><?pi data?>x</e>
    Reader r(head + hex("c7 04 642e647464 00 70 f0 3c 0065 e2 40 63 e1 01 7069 43 64617461 80 78 f0 f0"));
    FastInfosetStreamReader &reader = r.reader;
    reader.readNext();
    QCOMPARE(reader.readNext(), QXmlStreamReader::DTD);
    QCOMPARE(reader.dtdSystemId().toString(), QStringLiteral("d.dtd"));
    QCOMPARE(reader.dtdPublicId().toString(), QStringLiteral("p"));
    QCOMPARE(reader.readNext(), QXmlStreamReader::StartElement);
    QVERIFY(reader.dtdSystemId().isEmpty());
    QVERIFY(reader.dtdPublicId().isEmpty());
    QVERIFY(reader.text().isEmpty());
    QCOMPARE(reader.readNext(), QXmlStreamReader::Comment);
    QCOMPARE(reader.text().toString(), QStringLiteral("c"));
    QCOMPARE(reader.readNext(), QXmlStreamReader::ProcessingInstruction);
    QCOMPARE(reader.processingInstructionTarget().toString(), QStringLiteral("pi"));
    QCOMPARE(reader.text().toString(), QStringLiteral("data"));
    QCOMPARE(reader.readNext(), QXmlStreamReader::Characters);
    QCOMPARE(reader.text().toString(), QStringLiteral("x"));
    QCOMPARE(reader.name().toString(), QStringLiteral("#text"));
    QCOMPARE(reader.readNext(), QXmlStreamReader::EndElement);
    QVERIFY(reader.text().isEmpty());
    QVERIFY(reader.dtdSystemId().isEmpty());
    QVERIFY(!reader.hasError());
}

// Element names at table positions below 32 and attribute names below 64
// are read from their first octet alone; the positions past them take the
// longer forms. 80 names of each, written three times (with attributes,
// again by position, then without attributes), read back as written.
void tst_FastInfosetStreamReader::namesByTablePositionInEveryForm()
{
    const int names = 80;
    const QByteArray octets = writtenBy([&](FastInfosetStreamWriter &writer) {
        writer.writeStartDocument();
        writer.writeStartElement(QStringLiteral("r"));
        for (int round = 0; round < 3; ++round) {
            for (int n = 0; n < names; ++n) {
                writer.writeEmptyElement(QStringLiteral("e%1").arg(n));
                if (round < 2)
                    writer.writeAttribute(QStringLiteral("a%1").arg(n), QStringLiteral("v%1").arg(n % 7));
            }
        }
        writer.writeEndDocument();
    });
    QStringList expected{ QStringLiteral("SD"), QStringLiteral("<r>") };
    for (int round = 0; round < 3; ++round) {
        for (int n = 0; n < names; ++n) {
            expected << (round < 2 ? QStringLiteral("<e%1 a%1=\"v%2\">").arg(n).arg(n % 7)
                                   : QStringLiteral("<e%1>").arg(n))
                     << QStringLiteral("</e%1>").arg(n);
        }
    }
    expected << QStringLiteral("</r>") << QStringLiteral("ED") << QStringLiteral("!");
    QCOMPARE(tokens(octets).split(QLatin1Char('|')), expected);
    // Two-octet positions split where a read of the device ends.
    TrickleDevice trickling(octets);
    QCOMPARE(tokens(&trickling).split(QLatin1Char('|')), expected);
}

// An attribute's place holds a typed value in one element and a text in
// the next: each element's value and text are its own, whichever is asked
// for first, and a value held by the caller stays as it was.
void tst_FastInfosetStreamReader::textAndTypedValuesInTurn()
{
    const auto valueOf = [](int i) {
        switch (i % 4) {
        case 0: return QVariant(i * 0.5);
        case 1: return QVariant(QStringLiteral("x"));
        case 2: return QVariant(i);
        default: return QVariant(QStringLiteral("t%1").arg(i));
        }
    };
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        FastInfosetStreamWriter writer(&buffer);
        writer.writeStartDocument();
        writer.writeStartElement(QStringLiteral("r"));
        for (int i = 0; i < 24; ++i) {
            writer.writeEmptyElement(QStringLiteral("e"));
            writer.writeAttributeValue(QStringLiteral("a"), valueOf(i));
        }
        writer.writeEndDocument();
    }
    buffer.close();
    buffer.open(QIODevice::ReadOnly);
    FastInfosetStreamReader reader(&buffer);
    QVERIFY(reader.readNextStartElement());
    QList<QVariant> held;
    for (int i = 0; i < 24; ++i) {
        QVERIFY(reader.readNextStartElement());
        const QVariant expected = valueOf(i);
        QString text;
        if (i % 2) {
            text = reader.attributes().value(QStringLiteral("a")).toString();
            held.append(reader.attributeValue(QStringLiteral("a")));
        } else {
            held.append(reader.attributeValue(QStringLiteral("a")));
            text = reader.attributes().value(QStringLiteral("a")).toString();
        }
        QCOMPARE(held.last(), expected);
        QCOMPARE(text, qvariant_to_xml(expected));
        reader.skipCurrentElement();
    }
    QVERIFY(!reader.hasError());
    for (int i = 0; i < 24; ++i)
        QCOMPARE(held.at(i), valueOf(i));
}

// Values sent once with "add to table" and then by their table position:
// positions below 64 take one octet, later ones two; an element that adds
// many values to the table (which then grows) still reads the entries its
// earlier attributes named, and a value added and named in the same element
// reads as itself.
void tst_FastInfosetStreamReader::textsByTablePositionInEveryForm()
{
    // <r>, then 1100 <t> with new texts (table positions 0..1099), then
    // <t> elements giving texts again by position: one octet below 16,
    // two below 1040, three from there, each at its form's edges.
    const int count = 1100;
    const auto text = [](int i) { return 'v' + QByteArray::number(i).rightJustified(4, '0'); };
    const auto position = [](int i) {
        if (i < 16)
            return QByteArray(1, char(0xA0 | i));
        if (i < 1040)
            return QByteArray(1, char(0xB0 | ((i - 16) >> 8))) + char((i - 16) & 0xFF);
        const int n = i - 1040;
        return QByteArray(1, char(0xB4 | (n >> 16))) + char((n >> 8) & 0xFF) + char(n & 0xFF);
    };
    QByteArray document = head + hex("3c") + literal("r");
    QStringList expected;
    for (int i = 0; i < count; ++i) {
        document += (i == 0 ? hex("3c") + literal("t") : hex("01")) + hex("92 02") + text(i) + hex("f0");
        expected << QString::fromLatin1(text(i));
    }
    QList<int> given{ 0, 1, 15, 16, 17, 271, 272, 1039, 1040, 1041, count - 1, 15, 1040, 0 };
    for (int i = count - 1; i >= 0; i -= 37)
        given << i;
    for (int i : given) {
        document += hex("01") + position(i) + hex("f0");
        expected << QString::fromLatin1(text(i));
    }
    const QByteArray end = hex("ff");

    const auto textsOf = [](QIODevice *device) {
        FastInfosetStreamReader reader(device);
        QStringList texts;
        while (!reader.atEnd()) {
            if (reader.readNext() == QXmlStreamReader::Characters)
                texts << reader.text().toString();
        }
        return std::make_pair(texts, reader.hasError() ? reader.errorString() : QString());
    };
    QBuffer whole;
    whole.setData(document + end);
    whole.open(QIODevice::ReadOnly);
    QCOMPARE(textsOf(&whole), std::make_pair(expected, QString()));
    // Positions whose octets end where a read of the device ends.
    TrickleDevice trickling(document + end);
    QCOMPARE(textsOf(&trickling), std::make_pair(expected, QString()));

    // A position past the table, in each form, is refused; the texts
    // before it are read.
    for (int past : { count, 15, 1039 }) {
        QByteArray shortDocument = head + hex("3c") + literal("r") + hex("3c") + literal("t") + hex("92 02") + text(0)
            + hex("f0");
        for (int i = 1; i < std::min(past, count); ++i)
            shortDocument += hex("01") + hex("92 02") + text(i) + hex("f0");
        shortDocument += hex("01") + position(past) + hex("f0") + end;
        QBuffer buffer;
        buffer.setData(shortDocument);
        buffer.open(QIODevice::ReadOnly);
        const auto [texts, error] = textsOf(&buffer);
        QCOMPARE(texts, expected.mid(0, std::min(past, count)));
        QVERIFY2(!error.isEmpty(), QByteArray::number(past).constData());
    }
}

void tst_FastInfosetStreamReader::attributeValuesByTablePosition()
{
    const auto text = [](char kind, int i) { return kind + QByteArray::number(i).rightJustified(3, '0'); };
    // <r>, then 65 times <e a="vNNN"/> (positions 0..64).
    QByteArray octets = head + hex("3c") + literal("r") + hex("7c") + literal("e") + hex("78") + literal("a")
        + char(0x40 | 3) + text('v', 0) + hex("ff");
    for (int i = 1; i < 65; ++i)
        octets += hex("41 00") + char(0x40 | 3) + text('v', i) + hex("ff");
    // a = position 64, b = 63, c = 0, d new (position 65), then 150
    // attributes with new values (positions 66..215).
    octets += hex("41 00 c000 78") + literal("b") + hex("bf 78") + literal("c") + hex("80 78") + literal("d")
        + char(0x40 | 2) + "new";
    QStringList expected{ QStringLiteral("{}|a|a=v064"), QStringLiteral("{}|b|b=v063"), QStringLiteral("{}|c|c=v000"),
                          QStringLiteral("{}|d|d=new") };
    for (int i = 0; i < 150; ++i) {
        octets += hex("78") + literal(text('n', i)) + char(0x40 | 3) + text('w', i);
        expected << QStringLiteral("{}|%1|%1=%2").arg(QLatin1String(text('n', i)), QLatin1String(text('w', i)));
    }
    // Then <e a=position 65 (the "new" of the element before), n149 (name
    // position 153) = 215, b = 1/>.
    octets += hex("ff 41 00 c001 4059 c097 01 81 ff f0 f0");

    Reader r(octets);
    FastInfosetStreamReader &reader = r.reader;
    QVERIFY(reader.readNextStartElement());
    for (int i = 0; i < 65; ++i) {
        QVERIFY(reader.readNextStartElement());
        const QStringList one{ QStringLiteral("{}|a|a=v%1").arg(i, 3, 10, QLatin1Char('0')) };
        QCOMPARE(attributesReadByPosition(reader), one);
        QCOMPARE(attributesFromList(reader), one);
        reader.skipCurrentElement();
    }
    QVERIFY(reader.readNextStartElement());
    QCOMPARE(attributesReadByPosition(reader), expected);
    QCOMPARE(attributesFromList(reader), expected);
    QCOMPARE(reader.attributeValue(QStringLiteral("c")), QVariant(QStringLiteral("v000")));
    reader.skipCurrentElement();
    QVERIFY(reader.readNextStartElement());
    const QStringList last{ QStringLiteral("{}|a|a=new"), QStringLiteral("{}|n149|n149=w149"),
                            QStringLiteral("{}|b|b=v001") };
    QCOMPARE(attributesReadByPosition(reader), last);
    QCOMPARE(attributesFromList(reader), last);
    reader.skipCurrentElement();
    QVERIFY(!reader.readNextStartElement());
    QVERIFY(!reader.hasError());
}

// A value naming a table position the table does not hold yet is refused,
// in the one-octet form and in the longer ones alike.
// A value position of two octets is taken at once when both are in the
// reader's buffer and by the general path when the buffer ends between
// them: 1500 elements of five octets each, over 7 kB, put one position's
// first octet last in the buffer for every phase of the 1 kB refills.
void tst_FastInfosetStreamReader::twoOctetValuePositionsAcrossRefills()
{
    const auto text = [](int i) { return 'v' + QByteArray::number(i).rightJustified(3, '0'); };
    // <r>, then <e a="v000"/> to <e a="v064"/> (positions 0..64).
    QByteArray octets = head + hex("3c") + literal("r") + hex("7c") + literal("e") + hex("78") + literal("a")
        + char(0x40 | 3) + text(0) + hex("ff");
    for (int i = 1; i < 65; ++i)
        octets += hex("41 00") + char(0x40 | 3) + text(i) + hex("ff");
    // Then <e a=position 64/> and <e a=position 63/> in turn: two octets and one.
    const int repeats = 1500;
    for (int i = 0; i < repeats; ++i)
        octets += i % 2 == 0 ? hex("41 00 c000 ff") : hex("41 00 bf ff");
    octets += hex("f0");
    QVERIFY(octets.size() > 7 * 1024);

    Reader r(octets);
    FastInfosetStreamReader &reader = r.reader;
    QVERIFY(reader.readNextStartElement());
    for (int i = 0; i < 65; ++i) {
        QVERIFY(reader.readNextStartElement());
        reader.skipCurrentElement();
    }
    for (int i = 0; i < repeats; ++i) {
        QVERIFY(reader.readNextStartElement());
        const QString expected = QStringLiteral("{}a=") + QLatin1String(text(i % 2 == 0 ? 64 : 63));
        QCOMPARE(attributesFromViews(reader), QStringList{ expected });
        reader.skipCurrentElement();
    }
    QVERIFY(!reader.readNextStartElement());
    QVERIFY(!reader.hasError());
}

void tst_FastInfosetStreamReader::attributeValueTablePositionsOutOfRange_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<bool>("valid");
    // The document adds two values (positions 0 and 1) before the element.
    QTest::newRow("position 1, one octet") << hex("81") << true;
    QTest::newRow("position 2, one octet") << hex("82") << false;
    QTest::newRow("position 63, one octet") << hex("bf") << false;
    QTest::newRow("position 64, two octets") << hex("c000") << false;
    QTest::newRow("position 8256, three octets") << hex("e00000") << false;
}

void tst_FastInfosetStreamReader::attributeValueTablePositionsOutOfRange()
{
    QFETCH(QByteArray, value);
    QFETCH(bool, valid);
    // <r><e a="x0"/><e a="x1"/><e a=value/></r>
    Reader r(head + hex("3c 0072 7c 0065 78 0061 41 7830 ff 41 00 41 7831 ff 41 00") + value + hex("ff f0 f0"));
    FastInfosetStreamReader &reader = r.reader;
    QVERIFY(reader.readNextStartElement());
    for (int i = 0; i < 2; ++i) {
        QVERIFY(reader.readNextStartElement());
        QCOMPARE(reader.attributeText(0).toString(), QStringLiteral("x%1").arg(i));
        reader.skipCurrentElement();
    }
    QCOMPARE(reader.readNextStartElement(), valid);
    if (valid) {
        QCOMPARE(reader.attributeText(0).toString(), QStringLiteral("x1"));
        QVERIFY(!reader.hasError());
    } else {
        QCOMPARE(reader.error(), FastInfoset::FSIIllegalStateError);
        QCOMPARE(reader.errorString(), FastInfosetDecodingIndexOnSecondBitErrorString);
    }
}

// Attributes read by position give what attributes() gives, for text,
// indexed, empty and typed values in any order over elements that reuse the
// reader's slots, and for prefixed names; a typed value's text is the one
// the value is written as in XML.
void tst_FastInfosetStreamReader::attributesByPosition_data()
{
    QTest::addColumn<QList<QVariantList>>("elements");
    const auto valueOf = [](int i) {
        switch (i % 9) {
        case 0: return QVariant(i * 0.37 + 1.0 / (i + 3));
        case 1: return QVariant(QStringLiteral("text %1").arg(i % 4));
        case 2: return QVariant(i * 1000 - 7);
        case 3: return QVariant(QString());
        case 4: return QVariant(qlonglong(i) * 10000000007LL);
        case 5: return QVariant(float(i) / 8);
        case 6: return QVariant(i % 2 == 0);
        case 7: return QVariant(QByteArray(i % 5 + 1, char(0xF0 + i % 7)));
        default: return QVariant(QStringLiteral("v"));
        }
    };
    QList<QVariantList> mixed;
    for (int e = 0; e < 40; ++e) {
        QVariantList values;
        for (int k = 0; k < 1 + (e * 7) % 6; ++k)
            values << valueOf(e + k * 5);
        mixed << values;
    }
    QTest::newRow("text, indexed, empty and typed values in turn") << mixed;
    QList<QVariantList> texts;
    for (int e = 0; e < 30; ++e)
        texts << QVariantList{ QStringLiteral("a%1").arg(e % 3), QStringLiteral("b%1").arg(e), QString() };
    QTest::newRow("text values only") << texts;
    // Past the reader's first eight slots: the slots grow while the
    // texts of earlier elements' values are still held by them.
    QList<QVariantList> many;
    for (int e = 0; e < 12; ++e) {
        QVariantList values;
        for (int k = 0; k < (e % 2 == 0 ? 3 + e : 9 + e); ++k)
            values << valueOf(e * 3 + k);
        many << values;
    }
    QTest::newRow("more attributes than the first slots") << many;
    // Elements without attributes after ones with typed values and text.
    QList<QVariantList> some;
    for (int e = 0; e < 24; ++e) {
        QVariantList values;
        for (int k = 0; k < (e % 3 == 0 ? 0 : e % 5 + 1); ++k)
            values << valueOf(e * 2 + k);
        some << values;
    }
    QTest::newRow("elements without attributes between") << some;
}

void tst_FastInfosetStreamReader::attributesByPosition()
{
    QFETCH(QList<QVariantList>, elements);
    const QString ns = QStringLiteral("urn:n");
    // Attribute k of every element is "p:a<k>" in urn:n for odd k, "a<k>" else.
    const auto isPrefixed = [](int k) { return k % 2 == 1; };
    const QByteArray octets = writtenBy([&](FastInfosetStreamWriter &writer) {
        writer.writeStartDocument();
        writer.writeNamespace(ns, QStringLiteral("p"));
        writer.writeStartElement(QStringLiteral("r"));
        for (const QVariantList &values : elements) {
            writer.writeEmptyElement(QStringLiteral("e"));
            for (int k = 0; k < values.size(); ++k) {
                const QString name = QStringLiteral("a%1").arg(k);
                const QVariant &value = values.at(k);
                if (isPrefixed(k))
                    writer.writeAttribute(ns, name, qvariant_to_xml(value));
                else if (value.metaType() == QMetaType::fromType<QString>())
                    writer.writeAttribute(name, value.toString());
                else
                    writer.writeAttributeValue(name, value);
            }
        }
        writer.writeEndDocument();
    });
    Reader r(octets);
    FastInfosetStreamReader &reader = r.reader;
    QVERIFY(reader.readNextStartElement());
    for (const QVariantList &values : elements) {
        QVERIFY(reader.readNextStartElement());
        QStringList expected;
        for (int k = 0; k < values.size(); ++k) {
            const QString name = QStringLiteral("a%1").arg(k);
            expected << (isPrefixed(k) ? QStringLiteral("{urn:n}p|p:%1|%1=").arg(name)
                                       : QStringLiteral("{}|%1|%1=").arg(name))
                    + qvariant_to_xml(values.at(k));
        }
        QStringList expectedViews;
        for (int k = 0; k < values.size(); ++k) {
            expectedViews << (isPrefixed(k) ? QStringLiteral("{urn:n}a%1=") : QStringLiteral("{}a%1=")).arg(k)
                    + qvariant_to_xml(values.at(k));
        }
        // The views first on even elements (they make the typed values'
        // texts), by position first on odd ones; then the list, then both
        // again: no path may change what another reads.
        if (elements.indexOf(values) % 2 == 0)
            QCOMPARE(attributesFromViews(reader), expectedViews);
        QCOMPARE(attributesReadByPosition(reader), expected);
        QCOMPARE(attributesFromViews(reader), expectedViews);
        QCOMPARE(attributesFromList(reader), expected);
        QCOMPARE(attributesReadByPosition(reader), expected);
        QCOMPARE(attributesFromViews(reader), expectedViews);
        for (int k = 0; k < values.size(); k += 2)
            QCOMPARE(reader.attributeValue(QStringLiteral("a%1").arg(k)), values.at(k));
        reader.skipCurrentElement();
    }
    QVERIFY(!reader.hasError());
}

// An element of n attributes whose attribute `again` repeats attribute
// `first`, all names sent as literals, is refused whether the repeat lies
// among the first few attributes, across the ninth or beyond it; without a
// repeat, twenty attributes read.
void tst_FastInfosetStreamReader::repeatedAttributeAnywhere()
{
    const auto element = [](int n, int again, int first) {
        QByteArray octets = head + hex("7c") + literal("e");
        for (int i = 0; i < n; ++i)
            octets += hex("78") + literal("a" + QByteArray::number(i == again ? first : i)) + hex("00") + "v";
        return octets + hex("ff f0");
    };
    const auto read = [](const QByteArray &octets, QStringList &names) {
        QBuffer buffer;
        buffer.setData(octets);
        buffer.open(QIODevice::ReadOnly);
        FastInfosetStreamReader reader(&buffer);
        while (!reader.atEnd()) {
            if (reader.readNext() == QXmlStreamReader::StartElement) {
                for (const QXmlStreamAttribute &a : reader.attributes())
                    names << a.name().toString();
            }
        }
        return reader.errorString();
    };
    for (const auto &[n, again, first] : { std::tuple{ 2, 1, 0 }, std::tuple{ 8, 7, 0 }, std::tuple{ 9, 8, 3 },
                                           std::tuple{ 9, 8, 7 }, std::tuple{ 13, 12, 9 }, std::tuple{ 13, 12, 2 } }) {
        QStringList names;
        QVERIFY2(read(element(n, again, first), names) == FastInfosetDuplicateAttributeString,
                 qPrintable(QStringLiteral("%1 attributes, %2 repeating %3").arg(n).arg(again).arg(first)));
    }
    QStringList names;
    QCOMPARE(read(element(20, -1, 0), names), QString());
    QCOMPARE(names.size(), 20);
    QCOMPARE(names.last(), QStringLiteral("a19"));

    // Elements in turn with many and few attributes of the same names (by
    // their table positions after the first): what one element holds is no
    // repeat in the next, and a repeat in a later one is still found.
    const auto again = [](int n, int repeatAt) {
        QByteArray octets = hex("41");
        for (int i = 0; i < n; ++i)
            octets += char(i == repeatAt ? 2 : i) + QByteArray("\x00v", 2);
        return octets + hex("ff");
    };
    QByteArray turns = head + hex("3c") + literal("r") + hex("7c") + literal("e");
    for (int i = 0; i < 12; ++i)
        turns += hex("78") + literal("a" + QByteArray::number(i)) + hex("00") + "v";
    turns += hex("ff") + again(3, -1) + again(12, -1) + again(9, -1) + again(2, -1) + again(12, -1);
    QStringList read12;
    QCOMPARE(read(turns + hex("f0 f0"), read12), QString());
    QCOMPARE(read12.size(), 12 + 3 + 12 + 9 + 2 + 12);
    for (int repeatAt : { 1, 8, 11 }) {
        QStringList ignored;
        QCOMPARE(read(turns + again(12, repeatAt) + hex("f0 f0"), ignored), FastInfosetDuplicateAttributeString);
    }
}

// Rows of many attributes named by their table positions after a first row
// that sends the names a0 to a12 as literals: a row whose names are those of
// the last row that passed, in order, repeats none, but a repeat after or
// among them, in a row that differs from it or is longer, is refused. A
// name is a position, or a text for a name sent again as a literal.
void tst_FastInfosetStreamReader::repeatedAttributeInRows_data()
{
    QTest::addColumn<QList<QStringList>>("rows");
    QTest::addColumn<int>("refusedRow");
    const auto row = [](std::initializer_list<int> ranges) {
        // Pairs of first and last position.
        QStringList names;
        for (auto it = ranges.begin(); it != ranges.end(); it += 2) {
            const int step = it[0] <= it[1] ? 1 : -1;
            for (int i = it[0];; i += step) {
                names << QString::number(i);
                if (i == it[1])
                    break;
            }
        }
        return names;
    };
    const QStringList all = row({ 0, 11 });
    QTest::newRow("rows alike") << QList<QStringList>{ all, all, all } << -1;
    QTest::newRow("last name again") << QList<QStringList>{ all, all, row({ 0, 10, 3, 3 }) } << 2;
    QTest::newRow("among the first eight") << QList<QStringList>{ all, row({ 0, 6, 3, 3, 8, 11 }) } << 1;
    QTest::newRow("a row longer than the last") << QList<QStringList>{ all, row({ 0, 11, 5, 5 }) } << 1;
    QTest::newRow("a shorter row between") << QList<QStringList>{ all, row({ 0, 8 }), all, row({ 0, 10, 0, 0 }) }
                                           << 3;
    const QStringList turned = row({ 0, 8, 11, 9 });
    QTest::newRow("a row in another order, then alike") << QList<QStringList>{ all, turned, turned, all } << -1;
    QTest::newRow("a row in another order, then longer")
        << QList<QStringList>{ all, turned, turned + QStringList{ QStringLiteral("0") } } << 2;
    QTest::newRow("twice the names of a row") << QList<QStringList>{ all, turned, turned + turned } << 2;
    QTest::newRow("a name sent again as a literal")
        << QList<QStringList>{ all, row({ 0, 8 }) + QStringList{ QStringLiteral("a3") } } << 1;
    QTest::newRow("a literal, then rows alike")
        << QList<QStringList>{ all, row({ 0, 8 }) + QStringList{ QStringLiteral("a12") }, all } << -1;
}

void tst_FastInfosetStreamReader::repeatedAttributeInRows()
{
    QFETCH(const QList<QStringList>, rows);
    QFETCH(const int, refusedRow);
    QByteArray octets = head + hex("3c") + literal("r") + hex("7c") + literal("e");
    for (int i = 0; i <= 12; ++i)
        octets += hex("78") + literal("a" + QByteArray::number(i)) + hex("00") + "v";
    octets += hex("ff");
    for (const QStringList &names : rows) {
        octets += hex("41");
        for (const QString &name : names) {
            bool isPosition = false;
            const int position = name.toInt(&isPosition);
            octets += isPosition ? QByteArray(1, char(position)) : hex("78") + literal(name.toLatin1());
            octets += hex("00") + "v";
        }
        octets += hex("ff");
    }
    octets += hex("f0 f0");
    QBuffer buffer;
    buffer.setData(octets);
    buffer.open(QIODevice::ReadOnly);
    FastInfosetStreamReader reader(&buffer);
    int read = -1;
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement && reader.name() == QLatin1String("e")) {
            QCOMPARE(reader.attributes().size(), read < 0 ? 13 : rows.at(read).size());
            ++read;
        }
    }
    if (refusedRow < 0) {
        QCOMPARE(reader.errorString(), QString());
        QCOMPARE(read, rows.size());
    } else {
        QCOMPARE(reader.errorString(), FastInfosetDuplicateAttributeString);
        QCOMPARE(read, refusedRow);
    }
}

// Names read once each (made as parts of shared blocks) stay in the
// attribute lists and declarations a caller keeps, after the reader and its
// device are gone, and after the next reader on the thread.
void tst_FastInfosetStreamReader::namesKeptPastTheReader()
{
    const int count = 2000;
    // The second document has other names, values and namespaces, of the
    // same lengths, so that tables kept for the next reader on the thread
    // would take them where the first one's were.
    const auto document = [&](QChar letter) {
        return writtenBy([&](FastInfosetStreamWriter &w) {
            w.writeStartDocument();
            w.writeStartElement(QStringLiteral("r"));
            for (int i = 0; i < count; ++i) {
                const QString n = letter + QString::number(i);
                const QString uri = QStringLiteral("urn:") + n;
                w.writeEmptyElement(QStringLiteral("e") + n);
                w.writeNamespace(uri, QStringLiteral("p") + n);
                w.writeAttribute(QStringLiteral("a") + n, QStringLiteral("1"));
                w.writeAttribute(uri, QStringLiteral("b") + n, QStringLiteral("v") + n);
            }
            w.writeEndDocument();
        });
    };
    const auto read = [&](const QByteArray &octets, QList<QXmlStreamAttributes> &attributes,
                          QList<QXmlStreamNamespaceDeclarations> &declarations) {
        auto reader = std::make_unique<Reader>(octets);
        while (!reader->reader.atEnd()) {
            if (reader->reader.readNext() == QXmlStreamReader::StartElement
                && reader->reader.name() != QLatin1String("r")) {
                attributes << reader->reader.attributes();
                declarations << reader->reader.namespaceDeclarations();
            }
        }
        return reader->reader.errorString();
    };
    QList<QXmlStreamAttributes> attributes;
    QList<QXmlStreamNamespaceDeclarations> declarations;
    QCOMPARE(read(document(QLatin1Char('n')), attributes, declarations), QString());
    QList<QXmlStreamAttributes> otherAttributes;
    QList<QXmlStreamNamespaceDeclarations> otherDeclarations;
    QCOMPARE(read(document(QLatin1Char('m')), otherAttributes, otherDeclarations), QString());
    QCOMPARE(attributes.size(), count);
    QCOMPARE(otherAttributes.size(), count);
    for (int i = 0; i < count; ++i) {
        const QString n = QStringLiteral("n") + QString::number(i);
        QCOMPARE(attributes.at(i).size(), 2);
        QCOMPARE(attributes.at(i).at(0).qualifiedName(), QStringLiteral("a") + n);
        QCOMPARE(attributes.at(i).at(1).name(), QStringLiteral("b") + n);
        QCOMPARE(attributes.at(i).at(1).qualifiedName(), QStringLiteral("p%1:b%1").arg(n));
        QCOMPARE(attributes.at(i).at(1).namespaceUri(), QStringLiteral("urn:") + n);
        QCOMPARE(attributes.at(i).at(1).value(), QStringLiteral("v") + n);
        QCOMPARE(declarations.at(i).size(), 1);
        QCOMPARE(declarations.at(i).at(0).prefix(), QStringLiteral("p") + n);
        QCOMPARE(declarations.at(i).at(0).namespaceUri(), QStringLiteral("urn:") + n);
        QCOMPARE(otherAttributes.at(i).at(1).value(), QStringLiteral("vm") + QString::number(i));
    }
}

void tst_FastInfosetStreamReader::typedAttributeValues()
{
    // double 2.5, base64 "abc", int 42, an indexed value, the empty value.
    Reader r(head + hex("7c 0065 78 0064") + algorithmValue(7, hex("4004000000000000")) + hex("78 0062")
             + algorithmValue(1, "abc") + hex("78 0069") + algorithmValue(3, hex("0000002a"))
             + hex("78 0073 42 312e30 78 0074 80 78 007a ff ff f0"));
    FastInfosetStreamReader &reader = r.reader;
    reader.readNext();
    QCOMPARE(reader.readNext(), QXmlStreamReader::StartElement);
    QCOMPARE(reader.attributeValue(QStringLiteral("d")), QVariant(2.5));
    QCOMPARE(reader.attributeValue(QStringLiteral("b")).toByteArray(), QByteArray("abc"));
    QCOMPARE(reader.attributeValue(QStringLiteral("i")).toInt(), 42);
    QCOMPARE(reader.attributeValue(QStringLiteral("t")), QVariant(QStringLiteral("1.0")));
    const QVariant empty = reader.attributeValue(QStringLiteral("z"));
    QCOMPARE(empty.metaType(), QMetaType::fromType<QString>());
    QVERIFY(empty.toString().isNull());
    QVERIFY(!reader.attributeValue(QStringLiteral("absent")).isValid());
    QVERIFY(reader.hasAttribute(QStringLiteral("z")));
    QVERIFY(!reader.hasAttribute(QStringLiteral("absent")));
    QVERIFY(reader.hasAttribute(QString(), QStringLiteral("d")));
    const QXmlStreamAttributes attributes = reader.attributes();
    QCOMPARE(attributes.size(), 6);
    QCOMPARE(attributes.value(QStringLiteral("d")).toString(), QStringLiteral("2.5"));
    QCOMPARE(attributes.value(QStringLiteral("b")).toString(), QStringLiteral("YWJj"));
    QCOMPARE(attributes.value(QStringLiteral("i")).toString(), QStringLiteral("42"));
    QCOMPARE(attributes.value(QStringLiteral("z")).toString(), QString());
    QVERIFY(!reader.hasError());

    // Prefixed attributes are found by qualified name and by namespace.
    Reader n(head + hex("78 cf 0070 04 75726e3a61 f0 3c 0065 7b 81 81 0061 0031 ff f0"));
    n.reader.readNext();
    QCOMPARE(n.reader.readNext(), QXmlStreamReader::StartElement);
    QCOMPARE(n.reader.attributeValue(QStringLiteral("p:a")), QVariant(QStringLiteral("1")));
    QCOMPARE(n.reader.attributeValue(QStringLiteral("urn:a"), QStringLiteral("a")), QVariant(QStringLiteral("1")));
    QVERIFY(!n.reader.hasAttribute(QStringLiteral("urn:b"), QStringLiteral("a")));
    QCOMPARE(n.reader.attributes().value(QStringLiteral("p:a")).toString(), QStringLiteral("1"));

    // attributes() gives what Qt's reader gives for the same XML: local
    // name, qualified name and namespace, whatever the value holds.
    const QString value = QStringLiteral("a\tb\nc &<>\"'%1");
    Reader x(head + hex("78 cf 0070 04 75726e3a61 f0 3c 0065 7b 81 81 0061 08 04") + value.toUtf8()
             + hex("7b 80 80 006c 01 6465 78 0062 00 32 ff f0"));
    x.reader.readNext();
    QCOMPARE(x.reader.readNext(), QXmlStreamReader::StartElement);
    QXmlStreamReader xml(
        QStringLiteral("<e xmlns:p='urn:a' p:a='a&#9;b&#10;c &amp;&lt;>&quot;&apos;%1' xml:l='de' b='2'/>"));
    QVERIFY(xml.readNextStartElement());
    const QXmlStreamAttributes expected = xml.attributes();
    const QXmlStreamAttributes actual = x.reader.attributes();
    QCOMPARE(actual.size(), expected.size());
    for (qsizetype i = 0; i < actual.size(); ++i) {
        QCOMPARE(actual.at(i).name(), expected.at(i).name());
        QCOMPARE(actual.at(i).qualifiedName(), expected.at(i).qualifiedName());
        QCOMPARE(actual.at(i).namespaceUri(), expected.at(i).namespaceUri());
        QCOMPARE(actual.at(i).value(), expected.at(i).value());
        QCOMPARE(actual.at(i).prefix(), expected.at(i).prefix());
    }
    QCOMPARE(actual.value(QStringLiteral("urn:a"), QStringLiteral("a")).toString(), value);
}

void tst_FastInfosetStreamReader::typedDoublesOverRepeatedElements()
{
    // The attribute list of a repeated element is kept and its number texts
    // rewritten in place: what a caller still holds of an earlier element
    // must keep its text, and every element must read its own.
    const QList<double> values{ 0.1, 123456.789, -2.5e-300, 7.0, 1.0 / 3.0, 7.0, 42.125 };
    // Byte arrays of every length modulo 3 (base64 with and without padding).
    const auto bytesOf = [](int i) {
        QByteArray bytes;
        for (int k = 0; k < i + 1; ++k)
            bytes.append(char(0xF7 - 37 * k));
        return bytes;
    };
    const QByteArray octets = writtenBy([&](FastInfosetStreamWriter &writer) {
        writer.writeStartDocument();
        writer.writeStartElement(QStringLiteral("values"));
        for (double value : values) {
            writer.writeEmptyElement(QStringLiteral("v"));
            writer.writeAttributeValue(QStringLiteral("d"), QVariant(value));
            writer.writeAttribute(QStringLiteral("s"), QStringLiteral("x"));
            writer.writeAttributeValue(QStringLiteral("n"), QVariant(int(value * 1000) - 500));
            writer.writeAttributeValue(QStringLiteral("l"), QVariant(qlonglong(value * 1e6) * 1000003));
            writer.writeAttributeValue(QStringLiteral("b"), QVariant(bytesOf(values.indexOf(value))));
        }
        writer.writeEndDocument();
    });
    Reader r(octets);
    FastInfosetStreamReader &reader = r.reader;
    QList<QXmlStreamAttribute> heldAttributes;
    QList<QString> heldTexts;
    QXmlStreamAttributes heldList;
    int index = 0;
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement || reader.name() != QLatin1String("v"))
            continue;
        const QXmlStreamAttributes attributes = reader.attributes();
        QCOMPARE(attributes.size(), 5);
        QCOMPARE(attributes.value(QStringLiteral("b")).toString(),
                 QString::fromLatin1(bytesOf(values.indexOf(values.at(index))).toBase64()));
        const double value = values.at(index);
        const QString expected = qvariant_to_xml(QVariant(value));
        QCOMPARE(attributes.value(QStringLiteral("d")).toString(), expected);
        QCOMPARE(attributes.value(QStringLiteral("s")).toString(), QStringLiteral("x"));
        QCOMPARE(attributes.value(QStringLiteral("n")).toString(), QString::number(int(value * 1000) - 500));
        QCOMPARE(attributes.value(QStringLiteral("l")).toString(),
                 QString::number(qlonglong(value * 1e6) * 1000003));
        // Held three ways: a copy of one attribute, a text made from it, and
        // (for the third element) the whole list.
        heldAttributes.append(attributes.at(0));
        heldTexts.append(expected);
        if (index == 2)
            heldList = attributes;
        ++index;
    }
    QVERIFY(!reader.hasError());
    QCOMPARE(index, values.size());
    for (int i = 0; i < heldAttributes.size(); ++i)
        QCOMPARE(heldAttributes.at(i).value().toString(), heldTexts.at(i));
    QCOMPARE(heldList.value(QStringLiteral("d")).toString(), heldTexts.at(2));
}

void tst_FastInfosetStreamReader::base64ChunksShareOneText()
{
    const QByteArray nine = hex("000102030405060708");
    Reader r(head + hex("3c 0065") + algorithmChunk(1, nine.left(4)) + algorithmChunk(1, nine.mid(4)) + hex("ff"));
    FastInfosetStreamReader &reader = r.reader;
    reader.readNext();
    reader.readNext();
    QCOMPARE(reader.readNext(), QXmlStreamReader::Characters);
    const QString first = reader.text().toString();
    QCOMPARE(first, QString::fromLatin1(nine.left(3).toBase64()));
    QCOMPARE(reader.readNext(), QXmlStreamReader::Characters);
    const QString second = reader.text().toString();
    QCOMPARE(second, QString::fromLatin1(nine.mid(3).toBase64()));
    QCOMPARE(QByteArray::fromBase64(first.toLatin1()) + QByteArray::fromBase64(second.toLatin1()), nine);

    // Fewer than three octets before another base64 chunk: an empty text.
    Reader small(head + hex("3c 0065") + algorithmChunk(1, "a") + algorithmChunk(1, "bc") + hex("ff"));
    small.reader.readNext();
    small.reader.readNext();
    small.reader.readNext();
    QVERIFY(small.reader.text().isEmpty());
    small.reader.readNext();
    QCOMPARE(small.reader.text().toString(), QStringLiteral("YWJj"));
}

void tst_FastInfosetStreamReader::whitespaceAndCdata()
{
    Reader r(head + hex("3c 0065 82 00 20090a 81 2061") + algorithmChunk(9, "<]") + hex("85 0020")
             + algorithmChunk(3, hex("00000007")) + hex("ff"));
    FastInfosetStreamReader &reader = r.reader;
    reader.readNext();
    reader.readNext();
    QCOMPARE(reader.readNext(), QXmlStreamReader::Characters);
    QVERIFY(reader.isWhitespace());
    QVERIFY(!reader.isCDATA());
    QCOMPARE(reader.readNext(), QXmlStreamReader::Characters);
    QVERIFY(!reader.isWhitespace());
    QCOMPARE(reader.readNext(), QXmlStreamReader::Characters);
    QVERIFY(reader.isCDATA());
    QCOMPARE(reader.text().toString(), QStringLiteral("<]"));
    QCOMPARE(reader.readNext(), QXmlStreamReader::Characters);
    QVERIFY(!reader.isCDATA());
    QVERIFY(reader.isWhitespace());
    QCOMPARE(reader.readNext(), QXmlStreamReader::Characters);
    QVERIFY(!reader.isWhitespace());
    QCOMPARE(reader.text().toString(), QStringLiteral("7"));
    QVERIFY(!reader.isWhitespace());
    QVERIFY(!reader.hasError());
}

// Runs of printable ASCII are read in blocks: a character of another kind
// at any place of a text, of any length around a block, reads back as
// written, in character chunks (indexed or not) and in attribute values.
void tst_FastInfosetStreamReader::textsWithOtherCharactersAnywhere_data()
{
    QTest::addColumn<bool>("trickle");
    QTest::newRow("whole document at hand") << false;
    QTest::newRow("a few octets a read") << true;
}

void tst_FastInfosetStreamReader::textsWithOtherCharactersAnywhere()
{
    QFETCH(bool, trickle);
    const QStringList others{ QString::fromUtf8("\u00e9"), QString::fromUtf8("\u4e2d"),
                              QString::fromUtf8("\U0001F600"), QStringLiteral("\t"), QStringLiteral("\n"),
                              QStringLiteral("\x7f") };
    QStringList texts;
    // Short values (widened in one step up to their end) and longer ones.
    for (int length : { 1, 3, 7, 8, 9, 15, 16, 17, 32, 33, 70 }) {
        QString ascii;
        for (int i = 0; i < length; ++i)
            ascii += QLatin1Char(char(0x20 + (i * 7) % 95));
        texts << ascii;
        for (const QString &other : others) {
            for (int at = 0; at <= length; ++at)
                texts << ascii.left(at) + other + ascii.mid(at);
        }
    }
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        FastInfosetStreamWriter writer(&buffer);
        writer.writeStartDocument();
        writer.writeStartElement(QStringLiteral("r"));
        // Twice each: the second time from the tables where they are kept.
        for (int round = 0; round < 2; ++round) {
            for (const QString &text : std::as_const(texts)) {
                writer.writeStartElement(QStringLiteral("e"));
                writer.writeAttribute(QStringLiteral("a"), text);
                writer.writeCharacters(text);
                writer.writeEndElement();
            }
        }
        writer.writeEndDocument();
        QVERIFY(!writer.hasError());
    }
    buffer.close();
    TrickleDevice trickling(buffer.data());
    buffer.open(QIODevice::ReadOnly);
    FastInfosetStreamReader reader(trickle ? static_cast<QIODevice *>(&trickling) : &buffer);
    QVERIFY(reader.readNextStartElement());
    for (int round = 0; round < 2; ++round) {
        for (const QString &text : std::as_const(texts)) {
            QVERIFY(reader.readNextStartElement());
            QCOMPARE(reader.attributeText(0).toString(), text);
            QCOMPARE(reader.attributes().value(QStringLiteral("a")), text);
            QCOMPARE(reader.readNext(), QXmlStreamReader::Characters);
            QCOMPARE(reader.text().toString(), text);
            QCOMPARE(reader.readNext(), QXmlStreamReader::EndElement);
        }
    }
    QVERIFY(!reader.hasError());
}

void tst_FastInfosetStreamReader::readerWithoutDevice()
{
    FastInfosetStreamReader reader;
    FastInfosetStreamReader missing(QStringLiteral("/nonexistent/folder/file.finf"));
    FastInfosetStreamReader nullDevice(static_cast<QIODevice *>(nullptr));
    for (FastInfosetStreamReader *r : { &reader, &missing, &nullDevice }) {
        QCOMPARE(r->tokenType(), QXmlStreamReader::Invalid);
        QCOMPARE(r->readNext(), QXmlStreamReader::Invalid);
        QCOMPARE(r->tokenString(), QStringLiteral("Invalid"));
        QVERIFY(r->atEnd());
        QVERIFY(!r->hasError());
        QVERIFY(r->errorString().isEmpty());
        QCOMPARE(r->error(), FastInfoset::FSINoError);
        QVERIFY(r->attributes().isEmpty());
        QCOMPARE(r->attributeValue(QStringLiteral("a")), QVariant(false));
        QVERIFY(!r->readNextStartElement());
        r->skipCurrentElement();
        QVERIFY(r->device() == nullptr);
        QVERIFY(r->text().isEmpty());
    }
}

void tst_FastInfosetStreamReader::fileNameConstructor()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("doc.finf"));
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(head + hex("3c 0065 80 61 f0 f0"));
    }
    // The reader owns the file it opened: destroying the reader and then
    // its parent deletes the file exactly once.
    QObject parent;
    auto *reader = new FastInfosetStreamReader(path, &parent);
    QVERIFY(parent.findChildren<QFile *>().isEmpty());
    QVERIFY(reader->device() != nullptr);
    QCOMPARE(reader->readNext(), QXmlStreamReader::StartDocument);
    QCOMPARE(reader->readNext(), QXmlStreamReader::StartElement);
    QCOMPARE(reader->readNext(), QXmlStreamReader::Characters);
    QCOMPARE(reader->text().toString(), QStringLiteral("a"));
    delete reader;
    QVERIFY(parent.children().isEmpty());
}

void tst_FastInfosetStreamReader::setDeviceWithOwnFileIsRefused()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("doc.finf"));
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(head + hex("3c 0065 f0 f0"));
    }
    FastInfosetStreamReader reader(path);
    QCOMPARE(reader.readNext(), QXmlStreamReader::StartDocument);
    QIODevice *own = reader.device();
    QTest::ignoreMessage(QtWarningMsg,
                         "FastInfosetStreamReader::setDevice: the reader's own file cannot be set again.");
    reader.setDevice(own);
    QCOMPARE(reader.device(), own);
    QCOMPARE(reader.readNext(), QXmlStreamReader::StartElement);

    // Another device replaces the engine and starts afresh.
    QBuffer other;
    other.setData(head + hex("3c 0066 ff"));
    other.open(QIODevice::ReadOnly);
    reader.setDevice(&other);
    QCOMPARE(reader.tokenType(), QXmlStreamReader::NoToken);
    QCOMPARE(reader.readNext(), QXmlStreamReader::StartDocument);
    QCOMPARE(reader.readNext(), QXmlStreamReader::StartElement);
    QCOMPARE(reader.name().toString(), QStringLiteral("f"));
    QCOMPARE(reader.readNext(), QXmlStreamReader::EndElement);
    QCOMPARE(reader.readNext(), QXmlStreamReader::EndDocument);
    reader.clear();
    QVERIFY(reader.device() == nullptr);
    QCOMPARE(reader.tokenType(), QXmlStreamReader::Invalid);
}

void tst_FastInfosetStreamReader::atEndLoopsEnd_data()
{
    QTest::addColumn<QByteArray>("octets");
    QTest::addColumn<bool>("error");
    const QByteArray document = head + hex("3c 0065 80 61 f0 f0");
    QTest::newRow("whole document, device still holding octets") << document + hex("e0e0e0") << false;
    QTest::newRow("truncated") << document.left(document.size() - 3) << true;
    QTest::newRow("garbage") << QByteArray("not a document at all") << true;
}

void tst_FastInfosetStreamReader::atEndLoopsEnd()
{
    QFETCH(QByteArray, octets);
    QFETCH(bool, error);
    Reader r(octets);
    QVERIFY(!r.reader.atEnd());
    int calls = 0;
    while (!r.reader.atEnd() && calls < 100) {
        r.reader.readNext();
        ++calls;
    }
    QVERIFY(r.reader.atEnd());
    QVERIFY(calls < 100);
    QCOMPARE(r.reader.hasError(), error);
}

void tst_FastInfosetStreamReader::accessorsAtWrongTokenRecordErrors()
{
    struct Case
    {
        const char *name;
        std::function<void(FastInfosetStreamReader &)> call;
        int code;
        QString message;
    };
    const QList<Case> cases = {
        { "attributes", [](FastInfosetStreamReader &r) { QVERIFY(r.attributes().isEmpty()); },
          FastInfoset::FSIIllegalStateError, FastInfosetInvalidCallingGetAttributeValueString },
        { "hasAttribute", [](FastInfosetStreamReader &r) { QVERIFY(!r.hasAttribute(QStringLiteral("x"))); },
          FastInfoset::FSIIllegalStateError, FastInfosetInvalidCallingGetAttributeValueString },
        { "attributeValue",
          [](FastInfosetStreamReader &r) { QVERIFY(!r.attributeValue(QStringLiteral("x")).isValid()); },
          FastInfoset::FSIIllegalStateError, FastInfosetInvalidCallingGetAttributeValueString },
        { "processingInstructionTarget",
          [](FastInfosetStreamReader &r) { QVERIFY(r.processingInstructionTarget().isEmpty()); },
          FastInfoset::FSIIllegalStateError, FastInfosetInvalidCallingGetPITargetString },
        { "processingInstructionData",
          [](FastInfosetStreamReader &r) { QVERIFY(r.processingInstructionData().isEmpty()); },
          FastInfoset::FSIIllegalStateError, FastInfosetInvalidCallingGetPIDataString },
        { "namespaceDeclarations", [](FastInfosetStreamReader &r) { QVERIFY(r.namespaceDeclarations().isEmpty()); },
          FastInfoset::FSIIllegalStateError, FastInfosetInvalidCallingGetNamespaceCountString },
        { "attributeCount", [](FastInfosetStreamReader &r) { QCOMPARE(r.attributeCount(), 0); },
          FastInfoset::FSIIllegalStateError, FastInfosetInvalidCallingGetAttributeValueString },
        { "attributeName", [](FastInfosetStreamReader &r) { QVERIFY(r.attributeName(0).isNull()); },
          FastInfoset::FSIIllegalStateError, FastInfosetInvalidCallingGetAttributeValueString },
        { "attributeText", [](FastInfosetStreamReader &r) { QVERIFY(r.attributeText(0).isNull()); },
          FastInfoset::FSIIllegalStateError, FastInfosetInvalidCallingGetAttributeValueString },
        { "attributeViews", [](FastInfosetStreamReader &r) { QVERIFY(r.attributeViews().isEmpty()); },
          FastInfoset::FSIIllegalStateError, FastInfosetInvalidCallingGetAttributeValueString },
    };
    for (const Case &c : cases) {
        // At the Characters token of <e x="1">a</e>.
        Reader r(head + hex("7c 0065 78 0078 0031 f0 80 61 f0 f0"));
        r.reader.readNext();
        r.reader.readNext();
        QCOMPARE(r.reader.readNext(), QXmlStreamReader::Characters);
        c.call(r.reader);
        QVERIFY2(r.reader.hasError(), c.name);
        QCOMPARE(int(r.reader.error()), c.code);
        QCOMPARE(r.reader.errorString(), c.message);
        QCOMPARE(r.reader.tokenType(), QXmlStreamReader::Characters);
        // Nothing more comes, though the token stays.
        QVERIFY2(r.reader.atEnd(), c.name);
        QCOMPARE(r.reader.readNext(), QXmlStreamReader::Invalid);
    }
    // A position outside the element's attributes is an illegal argument.
    const QList<std::function<QStringSubset(FastInfosetStreamReader &, int)>> byPosition = {
        [](FastInfosetStreamReader &r, int i) { return r.attributeName(i); },
        [](FastInfosetStreamReader &r, int i) { return r.attributeNamespaceUri(i); },
        [](FastInfosetStreamReader &r, int i) { return r.attributePrefix(i); },
        [](FastInfosetStreamReader &r, int i) { return r.attributeQualifiedName(i); },
        [](FastInfosetStreamReader &r, int i) { return r.attributeText(i); },
    };
    for (const auto &call : byPosition) {
        for (int i : { -1, 1 }) {
            Reader p(head + hex("7c 0065 78 0078 0031 ff f0"));
            p.reader.readNext();
            QCOMPARE(p.reader.readNext(), QXmlStreamReader::StartElement);
            QCOMPARE(p.reader.attributeCount(), 1);
            call(p.reader, 0);
            QVERIFY(!p.reader.hasError());
            QVERIFY(call(p.reader, i).isNull());
            QCOMPARE(p.reader.error(), FastInfoset::FSIIllegalArgumentError);
            QCOMPARE(p.reader.errorString(), FastInfosetInvalidCallingGetAttributeValueString);
        }
    }
    // An empty name is an illegal argument, at StartElement too.
    Reader r(head + hex("7c 0065 78 0078 0031 ff f0"));
    r.reader.readNext();
    QCOMPARE(r.reader.readNext(), QXmlStreamReader::StartElement);
    QVERIFY(!r.reader.attributeValue(QString()).isValid());
    QCOMPARE(r.reader.error(), FastInfoset::FSIIllegalArgumentError);
    QCOMPARE(r.reader.errorString(), FastInfosetLocalNameIsEmptyString);
}

void tst_FastInfosetStreamReader::errorsAreSticky()
{
    // The second attribute repeats the first; the items after it would read.
    Reader r(head + hex("3c 0072 7c 0065 78 0061 0031 00 0032 ff 3c 0066 f0 f0"));
    r.reader.readNext();
    r.reader.readNext();
    QCOMPARE(r.reader.readNext(), QXmlStreamReader::Invalid);
    QCOMPARE(r.reader.errorString(), FastInfosetDuplicateAttributeString);
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(r.reader.readNext(), QXmlStreamReader::Invalid);
        QVERIFY(r.reader.hasError());
        QCOMPARE(r.reader.error(), FastInfoset::FSIMiscError);
        QCOMPARE(r.reader.errorString(), FastInfosetDuplicateAttributeString);
    }
    QVERIFY(!r.reader.readNextStartElement());
    QVERIFY(r.reader.atEnd());
}

void tst_FastInfosetStreamReader::readNextStartElementAndSkip()
{
    // <r><a><x/>t<y/></a><b/></r>
    Reader r(head + hex("3c 0072 3c 0061 3c 0078 f0 80 74 3c 0079 ff 3c 0062 ff f0"));
    FastInfosetStreamReader &reader = r.reader;
    QVERIFY(reader.readNextStartElement());
    QCOMPARE(reader.name().toString(), QStringLiteral("r"));
    QVERIFY(reader.readNextStartElement());
    QCOMPARE(reader.name().toString(), QStringLiteral("a"));
    reader.skipCurrentElement();
    QCOMPARE(reader.tokenType(), QXmlStreamReader::EndElement);
    QCOMPARE(reader.name().toString(), QStringLiteral("a"));
    QVERIFY(reader.readNextStartElement());
    QCOMPARE(reader.name().toString(), QStringLiteral("b"));
    QVERIFY(!reader.readNextStartElement());
    QCOMPARE(reader.tokenType(), QXmlStreamReader::EndElement);
    QVERIFY(!reader.readNextStartElement());
    QCOMPARE(reader.tokenType(), QXmlStreamReader::EndElement);
    QCOMPARE(reader.name().toString(), QStringLiteral("r"));
    // Past EndDocument: false with Invalid and no error.
    QVERIFY(!reader.readNextStartElement());
    QCOMPARE(reader.tokenType(), QXmlStreamReader::Invalid);
    QVERIFY(!reader.hasError());
}

void tst_FastInfosetStreamReader::fixedAnswers()
{
    Reader r(head + hex("c6 04 642e647464 f0 3c 0065 f0 f0"));
    FastInfosetStreamReader &reader = r.reader;
    reader.setEntityExpansionLimit(10);
    QCOMPARE(reader.entityExpansionLimit(), -1);
    QStringList seen;
    while (!reader.atEnd()) {
        reader.readNext();
        seen << reader.tokenString();
        QCOMPARE(reader.lineNumber(), 0);
        QCOMPARE(reader.columnNumber(), 0);
        QCOMPARE(reader.characterOffset(), 0);
        QVERIFY(reader.dtdName().isEmpty());
        QVERIFY(reader.notationDeclarations().isEmpty());
        QVERIFY(reader.entityDeclarations().isEmpty());
        if (reader.isDTD())
            QCOMPARE(reader.dtdSystemId().toString(), QStringLiteral("d.dtd"));
        else
            QVERIFY(reader.dtdSystemId().isEmpty());
    }
    QCOMPARE(seen.join(QLatin1Char(' ')), QStringLiteral("StartDocument DTD StartElement EndElement EndDocument"));
    QVERIFY(reader.isEndDocument());
    QVERIFY(!reader.hasError());
}

void tst_FastInfosetStreamReader::engineQueries()
{
    QBuffer buffer;
    buffer.setData(head + hex("38 cf 0070 04 75726e3a61 f0 3f 81 81 0065 80 20 e2 00 63 3c 0066 f0")
                   + algorithmChunk(3, hex("00000007")) + hex("80 78 ff"));
    buffer.open(QIODevice::ReadOnly);
    FastInfosetStreamReaderPrivate engine(&buffer, false);
    const auto thrown = [](const std::function<void()> &f) { return thrownBy(f).message; };
    QCOMPARE(engine.peekNext(), int(QXmlStreamReader::StartDocument));
    QVERIFY(engine.next());
    QCOMPARE(engine.tokenType(), int(QXmlStreamReader::StartDocument));
    QCOMPARE(engine.peekNext(), int(QXmlStreamReader::StartElement));
    QCOMPARE(engine.nextTag(), int(QXmlStreamReader::StartElement));
    QCOMPARE(engine.depth(), 1);
    QCOMPARE(engine.getNamespaceUri(QStringLiteral("p")), QStringLiteral("urn:a"));
    QCOMPARE(engine.getURI(QStringLiteral("p")), QStringLiteral("urn:a"));
    QVERIFY(engine.getNamespaceDecl(QStringLiteral("q")).isEmpty());
    QCOMPARE(engine.getPrefixFromNamespace(QStringLiteral("urn:a")), QStringLiteral("p"));
    QList<QString> prefixes;
    engine.getPrefixsFromNamespace(QStringLiteral("urn:a"), prefixes);
    QCOMPARE(prefixes, QList<QString>({ QStringLiteral("p") }));
    QCOMPARE(thrown([&] { engine.getNamespaceUri(QString()); }), FastInfosetPrefixIsEmptyString);
    QCOMPARE(engine.peekNext(), int(QXmlStreamReader::Characters));
    // White space and comments are passed over on the way to a tag.
    QCOMPARE(engine.nextTag(), int(QXmlStreamReader::StartElement));
    QCOMPARE(engine.localName(), QStringLiteral("f"));
    QCOMPARE(engine.peekNext(), int(QXmlStreamReader::EndElement));
    QCOMPARE(engine.nextTag(), int(QXmlStreamReader::EndElement));
    QVERIFY(engine.next());
    QCOMPARE(engine.getTextAlgorithmIndex(), 3);
    QCOMPARE(engine.getTextAlgorithmSize(), 4);
    unsigned char octets[6] = { 9, 9, 9, 9, 9, 9 };
    engine.getTextAlgorithmBytes(1, octets, 2, 3);
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(octets), 6), hex("0909 000007 09"));
    QVERIFY(!thrown([&] { engine.getTextAlgorithmBytes(2, octets, 0, 3); }).isEmpty());
    QCOMPARE(engine.getText().toString(), QStringLiteral("7"));
    QCOMPARE(thrown([&] { engine.nextTag(); }), FastInfosetExpectedStartOrEndString);
    QCOMPARE(engine.peekNext(), int(QXmlStreamReader::EndElement));
    QVERIFY(engine.next());
    QCOMPARE(engine.peekNext(), int(QXmlStreamReader::EndDocument));
    QVERIFY(engine.next());
    QVERIFY(!engine.hasNext());
    QCOMPARE(engine.peekNext(), int(QXmlStreamReader::Invalid));
    QVERIFY(!engine.next());
}

void tst_FastInfosetStreamReader::truncatedDocuments()
{
    QList<QByteArray> documents;
    for (const Document &d : testDocuments())
        documents << d.octets;
    documents << head + hex("7c 0064") + algorithmValue(7, hex("4004000000000000")) + hex("f0")
            + algorithmChunk(1, "abcd") + algorithmChunk(1, "efghi") + algorithmChunk(9, "x")
            + hex("c6 04 642e647464 e1 0074 00 78 ff e2 00 63 ff");
    for (const QByteArray &octets : std::as_const(documents)) {
        for (int length = 0; length < octets.size(); ++length) {
            const QString read = tokens(octets.left(length));
            QVERIFY2(read.contains(QLatin1String("!FastInfoset::ErrorCode")), qPrintable(read));
        }
    }
}

// A document ends where its terminator says; whatever octets follow are
// left unread, and the reader can tell they are there, from its own buffer
// as well as from a device that hands them out a few at a time.
void tst_FastInfosetStreamReader::octetsAfterTheEnd()
{
    const QList<Document> documents = testDocuments();
    QVERIFY(!documents.isEmpty());
    for (const Document &d : documents) {
        const QList<QByteArray> tails = { QByteArray(), QByteArray(1, '\0'), QByteArray(1, '\xff'),
                                          QByteArray("\n"), d.octets };
        for (const QByteArray &tail : tails) {
            for (bool trickle : { false, true }) {
                const QByteArray octets = d.octets + tail;
                QBuffer buffer;
                buffer.setData(octets);
                buffer.open(QIODevice::ReadOnly);
                TrickleDevice pipe(octets);
                FastInfosetStreamReader reader(trickle ? static_cast<QIODevice *>(&pipe) : &buffer);
                const QString what = QStringLiteral("%1, %2 trailing octets%3")
                                         .arg(QLatin1String(d.name))
                                         .arg(tail.size())
                                         .arg(trickle ? QStringLiteral(", trickled") : QString());
                QVERIFY2(FastInfosetStreamReaderPrivate::hasOctetsLeft(reader), qPrintable(what));
                int tokenCount = 0;
                while (!reader.atEnd() && ++tokenCount < 10000)
                    reader.readNext();
                QVERIFY2(!reader.hasError(), qPrintable(what + QStringLiteral(": ") + reader.errorString()));
                QVERIFY2(reader.isEndDocument(), qPrintable(what));
                QCOMPARE(FastInfosetStreamReaderPrivate::hasOctetsLeft(reader), !tail.isEmpty());
                // Asking reads nothing away: the answer stays.
                QCOMPARE(FastInfosetStreamReaderPrivate::hasOctetsLeft(reader), !tail.isEmpty());
            }
        }
    }
    FastInfosetStreamReader withoutDevice;
    QVERIFY(!FastInfosetStreamReaderPrivate::hasOctetsLeft(withoutDevice));
}

void tst_FastInfosetStreamReader::mutatedDocuments()
{
    // Damaged documents: every accessor is asked at every token; the reader
    // reads or reports an error, and never crashes, hangs or throws.
    const uchar replacements[] = { 0x00, 0x01, 0x3c, 0x3f, 0x40, 0x60, 0x78, 0x7f, 0x80, 0x8c, 0x9c,
                                   0xa0, 0xb8, 0xc0, 0xc4, 0xcf, 0xe0, 0xe1, 0xf0, 0xfe, 0xff };
    int read = 0;
    int refused = 0;
    const auto attempt = [&](const QByteArray &octets) {
        Reader r(octets);
        FastInfosetStreamReader &reader = r.reader;
        for (int i = 0; i < 100000 && !reader.atEnd(); ++i) {
            reader.readNext();
            reader.name();
            reader.qualifiedName();
            reader.text();
            reader.isWhitespace();
            if (reader.isStartElement()) {
                for (const QXmlStreamAttribute &a : reader.attributes())
                    reader.attributeValue(a.namespaceUri().toString(), a.name().toString());
            }
            if (reader.isStartElement() || reader.isEndElement())
                reader.namespaceDeclarations();
        }
        QVERIFY(reader.atEnd());
        reader.hasError() ? ++refused : ++read;
    };
    QList<QByteArray> documents;
    for (const Document &d : testDocuments())
        documents << d.octets;
    documents << head + hex("78 cf 0070 04 75726e3a61 f0 3f 81 81 0065 7b 81 81 0061") + algorithmValue(1, "abc")
            + hex("f0") + algorithmChunk(1, "abcd", true) + algorithmChunk(1, "efghi") + hex("a0")
            + algorithmChunk(9, "x") + hex("c6 04 642e647464 e1 0074 00 78 ff e2 40 63 e2 80 ff");
    for (const QByteArray &octets : std::as_const(documents)) {
        for (int i = 0; i < octets.size(); ++i) {
            for (uchar value : replacements) {
                QByteArray mutated = octets;
                mutated[i] = char(value);
                attempt(mutated);
            }
        }
        QRandomGenerator random(20261214);
        for (int round = 0; round < 1000; ++round) {
            QByteArray mutated = octets;
            const int changes = 1 + random.bounded(4);
            for (int c = 0; c < changes; ++c)
                mutated[random.bounded(int(mutated.size()))] = char(random.bounded(256));
            attempt(mutated);
        }
    }
    QVERIFY(refused > 0);
    QVERIFY(read > 0);
    qInfo("mutations: %d read, %d refused", read, refused);
}

QTEST_APPLESS_MAIN(tst_FastInfosetStreamReader)
#include "tst_fastinfosetstreamreader.moc"
