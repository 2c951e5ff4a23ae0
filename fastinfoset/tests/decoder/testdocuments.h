// SPDX-License-Identifier: MIT
#ifndef TESTDOCUMENTS_H
#define TESTDOCUMENTS_H

#include <QtCore/qbytearray.h>
#include <QtCore/qlist.h>
#include <QtCore/qstring.h>

// Documents built by hand from the format, shared by the decoder and the
// stream reader tests.
namespace testdocuments
{
inline QByteArray hex(const char *text)
{
    return QByteArray::fromHex(text);
}

inline QByteArray header()
{
    return hex("e0000001");
}

// An identifying string literal of up to 64 octets (length on the second bit).
inline QByteArray literal(const QByteArray &text)
{
    return char(text.size() - 1) + text;
}

// Documents built octet by octet from the format; each comes with the text
// that the walker must make of it.
struct Document
{
    const char *name;
    QByteArray octets;
    QString expected;
};

inline QList<Document> testDocuments()
{
    QList<Document> list;

    // Namespaces, literal and indexed names, attribute value table, chunk
    // table, comment, processing instruction, terminators.
    QByteArray d1 = header() + hex("00") + hex("78") + hex("cf") + literal("p") + literal("urn:p") + hex("f0")
        + hex("3c") + literal("root") + hex("78") + literal("a") + hex("42") + "1.0" + hex("f0") + hex("7f") + hex("81")
        + hex("81") + literal("child") + hex("78") + literal("b") + hex("80") + hex("f0") + hex("92 01") + "text"
        + hex("f0") + hex("01") + hex("f0") + hex("e2") + hex("00") + "c" + hex("e1") + literal("pi") + hex("03")
        + "data" + hex("a0") + hex("ff");
    list.append({ "namespaces and tables", d1,
                  "<root xmlns:p=\"urn:p\" a=\"1.0\"><{urn:p}p:child b=\"1.0\">text</p:child>"
                  "<{urn:p}p:child></p:child><!--c--><?pi data?>text</root>" });

    // Every component of the document information item, a document type
    // declaration, UTF-16, restricted-alphabet and algorithm chunks, an
    // entity reference, an algorithm attribute value and table indexes.
    QByteArray d2 = header() + hex("5f") + hex("00") + hex("01") + "id" + hex("02 010203") + hex("c2") + literal("n")
        + literal("s") + hex("f0") + hex("d0") + literal("u") + hex("80") + hex("80") + hex("f0") + hex("04") + "UTF-8"
        + hex("01") + hex("42") + "1.0" + hex("c6") + literal("d.dtd") + hex("e1") + literal("t") + hex("00") + "x"
        + hex("f0") + hex("3c") + literal("r") + hex("86 01 0068 00e9") + hex("88 01 123f") + hex("8c 06 00") + "abc"
        + hex("c8") + literal("e") + hex("7c") + literal("s") + hex("78") + literal("q") + hex("30 33 0000002a")
        + hex("ff") + hex("e2 80") + hex("ff");
    list.append(
        { "document information and string forms", d2,
          QString::fromUtf8("[enc:UTF-8][standalone:1][version:1.0]<!DOCTYPE d.dtd><?t x?><r>h\u00e9123[1:616263]&e;"
                            "<s q=\"[3:0000002a]\"></s><!--1.0--></r>") });

    // An initial vocabulary with alphabet, prefix, namespace, local name,
    // chunk, other-string and both name-surrogate tables.
    QByteArray d3 = header() + hex("20") + hex("0b 8f") + hex("00") + hex("01") + "ab" + hex("00") + literal("q")
        + hex("00") + literal("urn:q") + hex("01") + literal("x") + literal("y") + hex("00") + hex("01") + "hi"
        + hex("00") + hex("01") + "os" + hex("00") + hex("03 81 81 80") + hex("00") + hex("00 81") + hex("40")
        + hex("00") + hex("22 00 17") + hex("f0") + hex("a0") + hex("e2 80") + hex("ff");
    list.append({ "initial vocabulary", d3, "<{urn:q}q:x y=\"abb\">hi<!--os--></q:x>" });

    // Table positions in the medium integer forms: 40 element names, 70
    // attribute values, then references beyond position 32 and 64.
    QByteArray d4 = header() + hex("00") + hex("3c") + literal("top");
    QString e4 = "<top>";
    for (int i = 0; i < 70; ++i) {
        const QByteArray name = "e" + QByteArray::number(i);
        d4 += hex("7c") + literal(name) + hex("78") + literal("v") + hex("4" + QByteArray::number(name.size() - 1))
            + name + hex("ff");
        e4 += QStringLiteral("<%1 v=\"%1\"></%1>").arg(QString::fromLatin1(name));
    }
    // Element position 34 (e33) on the third bit: 0x20 | 0, 34 - 32 = 2; attribute
    // name position 0; value position 65 (e65) on the second bit: 0xC0 0x01.
    d4 += hex("60 02") + hex("00") + hex("c0 01") + hex("ff");
    e4 += "<e33 v=\"e65\"></e33>";
    d4 += hex("ff");
    e4 += "</top>";
    list.append({ "medium integer forms", d4, e4 });
    return list;
}
} // namespace testdocuments

using namespace testdocuments;

#endif // TESTDOCUMENTS_H
