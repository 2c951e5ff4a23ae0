// SPDX-License-Identifier: MIT
#include "styleobjectreader.h"

#include <stylebasicshapes.h>
#include <stylecomponent.h>
#include <styleobjecttree.h>
#include <styleobjectxml.h>
#include <stylepathshapes.h>
#include <styleshapecontainer.h>
#include <styleshapeeffects.h>
#include <styleshapefill.h>
#include <styletext.h>

#include <fastinfosetstreamreader_p.h>
#include <xmlstream.h>

#include <QtCore/qfile.h>
#include <QtGui/qimage.h>

#include <cstring>
#include <memory>

namespace kx
{

namespace
{

using X = StyleObjectXml;

bool isElement(const IXmlStreamReader &stream, QLatin1String name)
{
    return stream.name().toStringView() == name;
}

bool atOwnEnd(const IXmlStreamReader &stream)
{
    // A loop over readNextStartElement() stops at the closing tag and on a parse error alike. Only
    // the first leaves an EndElement token, so readers ask this after their loop.
    return stream.tokenType() == QXmlStreamReader::EndElement;
}

// The attribute of that name, or null. Names are compared by length first:
// most of the names a step asks for are absent.
template <typename Name>
const QXmlStreamAttribute *findAttribute(const QXmlStreamAttributes &attributes, const Name &name)
{
    // The result points into the list passed in, so that list must outlive it. valueOf() hands out
    // a view under the same condition.
    for (const QXmlStreamAttribute &attribute : attributes) {
        const QStringView qualified = attribute.qualifiedName();
        if (qualified.size() == name.size() && qualified == name)
            return &attribute;
    }
    return nullptr;
}

template <typename Name>
bool has(const QXmlStreamAttributes &attributes, const Name &name)
{
    return findAttribute(attributes, name) != nullptr;
}

template <typename Name>
QStringView valueOf(const QXmlStreamAttributes &attributes, const Name &name)
{
    const QXmlStreamAttribute *attribute = findAttribute(attributes, name);
    // An absent attribute and an empty one look alike to a caller that just compares the text.
    // Callers that must tell them apart ask has() first.
    return attribute != nullptr ? attribute->value() : QStringView();
}

// Qt's number conversion, with a quick way for the plain decimals documents
// are made of: up to 15 digits form an exact integer, and one division by an
// exact power of ten rounds as the full conversion does.
double toNumber(QStringView text, bool *ok)
{
    static constexpr double powers[] = { 1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                         1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15 };
    const qsizetype size = text.size();
    // Seventeen characters are a sign, a point and fifteen digits, the longest text the quick way
    // can take. Fifteen digits stay below 10^15, which a double holds exactly, as it does each
    // power in the table.
    if (size > 0 && size <= 17) {
        qsizetype i = text.front() == u'-' ? 1 : 0;
        const bool negative = i == 1;
        quint64 mantissa = 0;
        int digits = 0;
        int whole = 0;
        int fraction = -1;
        // The loop stops at the first character that is neither a digit nor the first point. An
        // exponent, a plus sign, a blank or a second point thus leaves i short of size and sends
        // the text to Qt's conversion.
        for (; i < size; ++i) {
            const char16_t c = text[i].unicode();
            if (c >= u'0' && c <= u'9') {
                mantissa = mantissa * 10 + (c - u'0');
                ++digits;
                if (fraction >= 0)
                    ++fraction;
                else
                    ++whole;
            } else if (c == u'.' && fraction < 0) {
                fraction = 0;
            } else {
                break;
            }
        }
        if (i == size && whole > 0 && fraction != 0 && digits <= 15) {
            const double value = double(mantissa) / powers[qMax(fraction, 0)];
            *ok = true;
            return negative ? -value : value;
        }
    }
    // Qt's conversion accepts "inf" and "nan" with ok set, so callers have to test the result with
    // qIsFinite().
    return text.toDouble(ok);
}

bool isTrue(const QXmlStreamAttributes &attributes, QLatin1String name)
{
    // The comparison is exact and case-sensitive, and an absent attribute reads as false.
    return valueOf(attributes, name) == X::trueLiteral;
}

// An integer attribute; absent, malformed or beyond 32 bits gives 0.
int integer(const QXmlStreamAttributes &attributes, QLatin1String name)
{
    bool ok = false;
    const int value = valueOf(attributes, name).toInt(&ok);
    return ok ? value : 0;
}

// Whether some element of a plain XML text carries more attributes than the
// bound allows. One pass over the bytes: markup other than start tags is
// passed over whole, and quoted values may hold any character.
bool attributesExceed(const char *data, qint64 size, int bound)
{
    const char *const end = data + size;
    // Returns the place just behind the marker, or end when the marker does not come. In that case
    // the scan finishes without an excess, and the unterminated piece is left for the parser to
    // judge.
    const auto skipPast = [end](const char *from, const char *marker, qint64 length) {
        const char *at = from;
        while (at + length <= end) {
            const void *found = memchr(at, marker[0], size_t(end - at));
            if (found == nullptr)
                return end;
            at = static_cast<const char *>(found);
            if (at + length <= end && memcmp(at, marker, size_t(length)) == 0)
                return at + length;
            ++at;
        }
        return end;
    };
    const char *at = data;
    while (at < end) {
        const void *open = memchr(at, '<', size_t(end - at));
        if (open == nullptr)
            return false;
        at = static_cast<const char *>(open) + 1;
        if (at == end)
            return false;
        // Comments and CDATA sections begin with an exclamation mark as declarations do, so they
        // are recognised before the declaration test below. Their text may hold angle brackets and
        // equal signs that are not markup.
        if (end - at >= 3 && memcmp(at, "!--", 3) == 0) {
            at = skipPast(at + 3, "-->", 3);
            continue;
        }
        if (end - at >= 8 && memcmp(at, "![CDATA[", 8) == 0) {
            at = skipPast(at + 8, "]]>", 3);
            continue;
        }
        if (*at == '?') {
            at = skipPast(at + 1, "?>", 2);
            continue;
        }
        // A closing tag has no attributes. The position stays on the slash, and the next search
        // for an opening bracket passes the rest of the tag.
        if (*at == '/')
            continue;
        // A start tag or a declaration: count the equal signs outside quotes.
        const bool declaration = *at == '!';
        int count = 0;
        while (at < end && *at != '>') {
            // A quoted value is jumped over whole, up to the same kind of quote. An element with
            // b="x=1>2" and c='y' therefore counts two equal signs, not three, and does not end at
            // the bracket inside b.
            if (*at == '"' || *at == '\'') {
                const void *close = memchr(at + 1, *at, size_t(end - at - 1));
                at = close == nullptr ? end : static_cast<const char *>(close) + 1;
                continue;
            }
            // An attribute has one equal sign outside its value, so the count passes the bound at
            // the first attribute too many, and the rest of the text need not be scanned.
            if (*at == '=' && !declaration && ++count > bound)
                return true;
            ++at;
        }
    }
    return false;
}

// Runs the matching end of a bracket on every way out.
template <typename End>
struct Finally
{
    End end;
    // The object is built in place from a braced lambda, without a copy, so end() runs once, when
    // the scope is left.
    ~Finally() { end(); }
};
template <typename End>
Finally(End) -> Finally<End>;

// A named theme colour or font: its identity, then one value per theme.
template <typename Entry, typename ReadValue>
bool readThemeEntry(IXmlStreamReader &stream, QLatin1String tag, QLatin1String valueTag, Entry &entry,
                    ReadValue readValue)
{
    if (!isElement(stream, tag))
        return false;
    const QXmlStreamAttributes attributes = stream.attributes();
    // A missing or malformed id gives a null uuid and does not refuse the entry.
    entry.uuid = QUuid::fromString(valueOf(attributes, X::uidAttr));
    entry.name = valueOf(attributes, X::nameAttr).toString();
    // Values are appended in document order, and unknown children are passed over. readValue()
    // must leave the stream on the closing tag of the value, or this loop would take the value's
    // remaining content for siblings.
    while (stream.readNextStartElement()) {
        if (isElement(stream, valueTag)) {
            typename decltype(entry.values)::value_type value;
            if (!readValue(value))
                return false;
            entry.values.append(value);
        } else {
            stream.skipCurrentElement();
        }
    }
    // A parse error ends the loop as well and still gives true here. readTheme() notices it
    // through atOwnEnd().
    return true;
}

// The text of error code n is entry n - 1, so the order of this table is part of the numbering
// that the callers of generateErrorString() use. The fifth text takes two arguments, the others
// one.
const char *const messages[] = { "File not found: %1",
                                 "Unknown file format: %1",
                                 "Can't read Object with name: %1",
                                 "Design format error structure: %1",
                                 "Unknown Object - Type: %1, Name: %2",
                                 "Zip file error structure: %1",
                                 "XML Error - %1" };

// Looks at the whole file before Qt's parser does, mapped when it can be.
bool plainXmlWithinBounds(QFile &file)
{
    const qint64 size = file.size();
    // Mapping gives the scan the bytes without a copy and does not move the file position, so the
    // parser still starts at the beginning.
    if (uchar *mapped = file.map(0, size)) {
        const bool exceeds = attributesExceed(reinterpret_cast<const char *>(mapped), size,
                                              StyleObjectReader::MaximumAttributes);
        file.unmap(mapped);
        return !exceeds;
    }
    // Reading moves the position to the end of the file. It is put back because the parser is
    // built on the same QFile afterwards.
    const qint64 at = file.pos();
    const QByteArray bytes = file.readAll();
    file.seek(at);
    return !attributesExceed(bytes.constData(), bytes.size(), StyleObjectReader::MaximumAttributes);
}

} // namespace

// The tree is kept as a plain pointer and may be null, which readFile() answers with false.
StyleObjectReader::StyleObjectReader(StyleObjectTree *tree)
    : m_tree(tree)
{ }

QString StyleObjectReader::generateErrorString(int code, const QString &argument, const QString &argument2)
{
    QString message = QString::fromLatin1(code >= 1 && code <= 7 ? messages[code - 1] : "Data invalid - %1");
    // With two arguments, arg() replaces both places in one pass, so a "%2" inside the first
    // argument stays ordinary text.
    message = argument2.isEmpty() ? message.arg(argument) : message.arg(argument, argument2);
    // The message goes in last. It may carry a file or object name with a "%1" of its own, and
    // text inserted by the last arg() is not searched again.
    return QStringLiteral("Error: %1. %2\r\n").arg(code).arg(message);
}

int StyleObjectReader::getFileFormat(QIODevice *device)
{
    if (device == nullptr)
        return UnknownFormat;
    // peek() leaves the bytes in the device, so the stream reader chosen afterwards still sees the
    // document from its start.
    const QByteArray head = device->peek(5);
    // QByteArrayLiteral keeps the full length of the literal with its zero bytes. A plain C string
    // would end at the first zero and match too much.
    if (head.startsWith(QByteArrayLiteral("\xE0\x00\x00\x01")))
        return FastInfosetFormat;
    if (head.startsWith(QByteArrayLiteral("PK\x03\x04")))
        return ZipFormat;
    // Exactly these five bytes count: XML that begins with a byte order mark, a blank or directly
    // with its root element is an unknown format here.
    if (head == QByteArrayLiteral("<?xml"))
        return XmlFormat;
    return UnknownFormat;
}

// Picks a stream reader by the first bytes of the file, fills the tree through readTreeFromFile()
// and clears it again when the document is refused. A file that cannot be opened or has an unknown
// format returns before the tree is touched, and a null tree returns false without an error text.
// The reasons gather in m_errorString, the innermost first and the line that names the file last.
bool StyleObjectReader::readFile(const QString &fileName)
{
    m_errorString.clear();
    m_depth = 0;
    m_hostile = false;
    if (m_tree == nullptr)
        return false;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        m_errorString += generateErrorString(1, fileName);
        return false;
    }
    std::unique_ptr<IXmlStreamReader> stream;
    // Borrowed from the stream, which owns the reader. It stays null for plain XML, so the check
    // for octets left behind is made for the binary form alone.
    FastInfosetStreamReader *fastInfoset = nullptr;
    switch (getFileFormat(&file)) {
    case XmlFormat:
        // The scan comes before the parser is built, because the parser collects the whole
        // attribute list of an element before attributesOf() could look at its size.
        if (!plainXmlWithinBounds(file)) {
            m_errorString += tooManyAttributes();
            m_errorString += generateErrorString(4, fileName);
            m_tree->clear();
            return false;
        }
        stream = std::make_unique<XmlStreamReader>(&file);
        break;
    case FastInfosetFormat: {
        auto reader = std::make_unique<FastInfosetStreamReader>(&file);
        fastInfoset = reader.get();
        stream = std::move(reader);
        break;
    }
    // ZipFormat arrives here too: getFileFormat() tells it apart, but this switch has no reader
    // for it.
    default: m_errorString += generateErrorString(2, fileName); return false;
    }
    StyleObjectTheme *theme = m_tree->getTheme();
    // Counted before reading starts, so that a refusal can tell the document's resources from
    // those the theme already had.
    const int resourcesBefore = theme->resourceCount();
    bool read = readTreeFromFile(*stream, m_tree);
    // The Fast Infoset reader stops where its document ends; octets behind
    // that end are another document or damage, and which cannot be told.
    if (read && fastInfoset && FastInfosetStreamReaderPrivate::hasOctetsLeft(*fastInfoset)) {
        m_errorString += generateErrorString(7, QStringLiteral("Octets follow the end of the document"));
        read = false;
    }
    if (read)
        return true;
    m_errorString += generateErrorString(4, fileName);
    // A refused document is refused whole: nothing of it stays in the tree.
    m_tree->clear();
    // readResources() adds with index -1, and the removal takes from the end until the earlier
    // count is back. With 2 resources before and 5 after, those at 4, 3 and 2 go and the first two
    // stay.
    while (theme->resourceCount() > resourcesBefore)
        theme->removeResource(theme->resourceCount() - 1);
    return false;
}

bool StyleObjectReader::readTreeFromFile(IXmlStreamReader &stream, StyleObjectTree *tree)
{
    // Clearing and filling happen inside one update bracket, which Finally closes on the early
    // returns as well.
    tree->beginUpdate();
    const Finally bracket{ [tree] { tree->endUpdate(); } };
    tree->clear();
    m_hostile = false;
    if (!stream.readNextStartElement() || !isElement(stream, X::treeTag))
        return false;
    if (!readCommonObjects(stream, tree))
        return false;
    // A further token behind the closing tag refuses the document. So does m_hostile, which
    // readers further down may set while they still return true.
    return stream.readNext() == QXmlStreamReader::EndDocument && !stream.hasError() && !m_hostile;
}

bool StyleObjectReader::readCommonObjects(IXmlStreamReader &stream, StyleObjectTree *tree)
{
    // The known sections are accepted in the order the document has them, and an element with
    // another name is passed over with its content.
    while (stream.readNextStartElement()) {
        bool ok = true;
        if (isElement(stream, X::themesTag))
            ok = readTheme(stream, tree->getTheme());
        else if (isElement(stream, X::resourcesTag))
            ok = readResources(stream, tree->getTheme());
        else if (isElement(stream, X::rootTag))
            ok = readObject(stream, StyleObjectID());
        else
            stream.skipCurrentElement();
        // Both are tested because they fail apart: a theme fill with an opacity of "nan" makes
        // readTheme() return true and leaves its mark only in m_hostile.
        if (!ok || m_hostile)
            return false;
    }
    return true;
}

bool StyleObjectReader::readTheme(IXmlStreamReader &stream, StyleObjectTheme *theme)
{
    if (!isElement(stream, X::themesTag))
        return false;
    // The document's entries replace what the theme held, so the clearing comes before the first
    // addition.
    theme->clear();
    while (stream.readNextStartElement()) {
        if (isElement(stream, X::themeTag)) {
            // A theme element is taken for its name alone. skipCurrentElement() then moves to its
            // closing tag, where the loop expects the stream.
            theme->addTheme(attributesOf(stream).value(X::nameAttr).toString(), -1);
            stream.skipCurrentElement();
        } else if (isElement(stream, X::themeColorTag)) {
            StyleObjectThemeColor color;
            if (!readThemeColor(stream, color))
                return false;
            theme->addColor(color, -1);
        } else if (isElement(stream, X::themeFontTag)) {
            StyleObjectThemeFont font;
            if (!readThemeFont(stream, font))
                return false;
            theme->addFont(font, -1);
        } else {
            stream.skipCurrentElement();
        }
    }
    return atOwnEnd(stream);
}

bool StyleObjectReader::readThemeColor(IXmlStreamReader &stream, StyleObjectThemeColor &color)
{
    // The lambda carries the reader and the stream along, so that one loop in readThemeEntry() can
    // serve colours and fonts, whose values have different types.
    return readThemeEntry(
        stream, X::themeColorTag, X::themeColorValueTag, color,
        [this, &stream](StyleObjectThemeColorValue &value) { return readThemeColorValue(stream, value); });
}

bool StyleObjectReader::readThemeColorValue(IXmlStreamReader &stream, StyleObjectThemeColorValue &value)
{
    if (!isElement(stream, X::themeColorValueTag))
        return false;
    // Exclusive unless the document says otherwise: an absent attribute or an unknown text counts
    // as true.
    value.exclusive = attributesOf(stream).value(X::exclusiveAttr) != X::falseLiteral;
    while (stream.readNextStartElement()) {
        if (isElement(stream, X::fillTag)) {
            // Read into a local first, so that value.fill changes only when the fill was read in
            // full. A repeated fill replaces the one before.
            StyleShapeFill fill;
            if (!readFill(stream, fill))
                return false;
            value.fill = fill;
        } else {
            stream.skipCurrentElement();
        }
    }
    return true;
}

bool StyleObjectReader::readThemeFont(IXmlStreamReader &stream, StyleObjectThemeFont &font)
{
    return readThemeEntry(
        stream, X::themeFontTag, X::themeFontValueTag, font,
        [this, &stream](StyleObjectThemeFontValue &value) { return readThemeFontValue(stream, value); });
}

bool StyleObjectReader::readThemeFontValue(IXmlStreamReader &stream, StyleObjectThemeFontValue &value)
{
    if (!isElement(stream, X::themeFontValueTag))
        return false;
    // Fill and font may each be missing and then keep their defaults. The loop accepts them in
    // either order.
    while (stream.readNextStartElement()) {
        if (isElement(stream, X::fillTag)) {
            StyleShapeFill fill;
            if (!readFill(stream, fill))
                return false;
            value.fill = fill;
        } else if (isElement(stream, X::textFontTag)) {
            StyleShapeFont font;
            if (!readFont(stream, font))
                return false;
            value.font = font;
        } else {
            stream.skipCurrentElement();
        }
    }
    return true;
}

bool StyleObjectReader::readResources(IXmlStreamReader &stream, StyleObjectTheme *theme)
{
    if (!isElement(stream, X::resourcesTag))
        return false;
    while (stream.readNextStartElement()) {
        if (isElement(stream, X::resourceTag)) {
            StyleResource resource;
            // One resource that fails refuses the section and with it the document. Those added
            // before it are removed again by readFile().
            if (!readResource(stream, resource))
                return false;
            theme->addResource(resource, -1);
        } else {
            stream.skipCurrentElement();
        }
    }
    return atOwnEnd(stream);
}

bool StyleObjectReader::readResource(IXmlStreamReader &stream, StyleResource &resource)
{
    if (!isElement(stream, X::resourceTag))
        return false;
    // A format with neither of the two known names leaves the kind that a new StyleResource has.
    const QString format = stream.attributeValue(X::formatAttr).toString();
    if (format == X::resourceFormatMedia)
        resource.kind = StyleResource::Media;
    else if (format == X::resourceFormatImage)
        resource.kind = StyleResource::Image;
    resource.uuid = stream.attributeValue(X::uidAttr).toUuid();
    resource.name = stream.attributeValue(X::nameAttr).toString();
    // The content arrives as raw bytes or as Base64 text, depending on what the stream reader puts
    // into the variant. The type of the variant decides, so the same code serves both forms.
    const QVariant content = stream.attributeValue(X::resourceContentAttr);
    if (content.typeId() == QMetaType::QByteArray)
        resource.data = content.toByteArray();
    else
        resource.data = QByteArray::fromBase64(content.toString().toLatin1());
    // Qt's image reader keeps its allocation limit: the bytes are untrusted.
    if (resource.kind == StyleResource::Image && !resource.image.loadFromData(resource.data))
        return false;
    stream.skipCurrentElement();
    return true;
}

QString StyleObjectReader::tooManyAttributes()
{
    return generateErrorString(7, QStringLiteral("An element carries more than %1 attributes").arg(MaximumAttributes));
}

// Hands out the attributes of the current element and must be called while the stream still stands
// on the start tag, before a step to a child. An element over the bound yields an empty list, so
// its reader goes on with absent values until a test of m_hostile refuses the document.
QXmlStreamAttributes StyleObjectReader::attributesOf(IXmlStreamReader &stream)
{
    QXmlStreamAttributes attributes = stream.attributes();
    // Plain XML was bounded before parsing; the binary form is bounded here,
    // before every step looks its names up in the list.
    if (attributes.size() > MaximumAttributes) {
        // The text is added just for the first cause. Once m_hostile is set, by an earlier element
        // or by a number that is not finite, the refusal is settled.
        if (!m_hostile)
            m_errorString += tooManyAttributes();
        m_hostile = true;
        attributes.clear();
    }
    return attributes;
}

// The fallback serves an absent attribute and not a malformed one: an opacity of "abc" with a
// fallback of 1.0 reads as 0.0, because numberIfPresent() writes 0 for text it cannot convert.
double StyleObjectReader::number(const QXmlStreamAttributes &attributes, QLatin1String name, double fallback)
{
    double value = fallback;
    numberIfPresent(attributes, name, value);
    return value;
}

// Returns whether the attribute is there, not whether it is valid. When it is absent, value stays
// untouched, which lets callers keep a default. Malformed text returns true with value 0.
bool StyleObjectReader::numberIfPresent(const QXmlStreamAttributes &attributes, QLatin1String name, double &value)
{
    const QXmlStreamAttribute *attribute = findAttribute(attributes, name);
    if (attribute == nullptr)
        return false;
    bool ok = false;
    const double read = toNumber(attribute->value(), &ok);
    // "inf" and "nan" convert with ok set and are caught here. The caller gets 0 and true and
    // reads on; m_hostile then refuses the object or section that holds the number.
    if (ok && !qIsFinite(read)) {
        // Infinities and NaN would travel into geometry, layout and painting.
        m_hostile = true;
        value = 0.0;
        return true;
    }
    value = ok ? read : 0.0;
    return true;
}

bool StyleObjectReader::readObjectBase(IXmlStreamReader &stream, StyleObject *object)
{
    // An absent name sets an empty one and is no reason to refuse the object.
    object->setName(valueOf(attributesOf(stream), X::nameAttr).toString());
    return true;
}

// Reads one object element and, through readChildren(), the objects below it. The tag decides the
// object: the three containers the tree already has are looked up, the others are created. The
// object's type then picks the reader for its content. On success the stream stands on the
// element's own closing tag, which the loop in readChildren() relies on.
bool StyleObjectReader::readObject(IXmlStreamReader &stream, StyleObjectID parent)
{
    // Copied as a string, because the stream's name changes while children are read, and the name
    // is needed again for the closing tag and the error text.
    const QString name = stream.name().toString();
    // Nested objects come back here through readChildren(), so the depth of the document is the
    // depth of the call stack, and this bound limits it. The test stands before the increment and
    // its undoing, so a refusal leaves m_depth as it was.
    if (m_depth >= MaximumDepth) {
        m_errorString += generateErrorString(3, name);
        return false;
    }
    ++m_depth;
    const Finally depth{ [this] { --m_depth; } };
    StyleObjectTree *tree = m_tree;
    StyleObject *object = nullptr;
    bool existing = false;
    if (name == X::rootTag) {
        object = tree->getNode(StyleObjectID(tree->getRoot()));
        existing = true;
    } else if (name == X::componentsTag) {
        object = tree->getNode(StyleObjectID(tree->getComponents()));
        existing = true;
    } else if (name == X::artboardsTag) {
        object = tree->getNode(StyleObjectID(tree->getArtboards()));
        existing = true;
    } else if (name == X::artboardTag) {
        // createArtboard() takes no parent, so the one passed to this method plays no part for an
        // artboard.
        object = tree->createArtboard(readUuid(stream));
    } else if (name == X::linkTag) {
        // A link is refused, not skipped, and the refusal travels up to the whole document.
        m_errorString += generateErrorString(5, QString::number(StyleObjectID::LinkType), name);
        return false;
    } else if (name == X::rectTag) {
        object = tree->createRect(readUuid(stream), parent);
    } else if (name == X::lineTag) {
        object = tree->createLine(readUuid(stream), parent);
    } else if (name == X::ellipseTag || name == X::circleTag) {
        // Both tags create the same kind of object, and readEllipse() reads centre and radius for
        // both.
        object = tree->createEllipse(readUuid(stream), parent);
    } else if (name == X::polygonTag) {
        object = tree->createPolygon(readUuid(stream), parent);
    } else if (name == X::pathTag) {
        object = tree->createPath(readUuid(stream), parent);
    } else if (name == X::textTag) {
        object = tree->createText(readUuid(stream), parent);
    } else if (name == X::groupTag) {
        object = tree->createGroup(readUuid(stream), parent);
    } else if (name == X::compoundTag) {
        object = tree->createCompound(readUuid(stream), parent);
    } else if (name == X::gridTag) {
        object = tree->createGrid(readUuid(stream), parent);
    } else if (name == X::maskTag) {
        object = tree->createMask(readUuid(stream), parent);
    } else if (name == X::componentTag) {
        // The class id is taken here because createComponent() wants it at creation.
        // readComponent() gets the object only afterwards.
        const QUuid classUuid = QUuid::fromString(valueOf(attributesOf(stream), X::classUuidAttr));
        object = tree->createComponent(readUuid(stream), parent, classUuid);
    } else {
        m_errorString += generateErrorString(5, QString::number(StyleObjectID::NullType), name);
        return false;
    }
    bool ok = false;
    // If creation gave null, ok stays false, and the element ends in the refusal at the bottom.
    if (object != nullptr) {
        if (existing) {
            if (name == X::rootTag)
                ok = readRoot(stream, tree, object);
            else if (name == X::componentsTag)
                ok = readComponents(stream, tree, object);
            else
                ok = readArtboards(stream, tree, object);
        } else {
            // The setters run inside the object's own update bracket. The switch breaks out of
            // each case and returns from none, so endUpdate() is reached after a failure too.
            object->beginUpdate();
            switch (object->type()) {
            case StyleObjectID::ArtboardType:
                ok = readArtboard(stream, tree, castDerivedTo<StyleArtboard>(object));
                break;
            case StyleObjectID::RectType: ok = readRect(stream, tree, castDerivedTo<StyleRect>(object)); break;
            case StyleObjectID::LineType: ok = readLine(stream, tree, castDerivedTo<StyleLine>(object)); break;
            case StyleObjectID::EllipseType:
                ok = readEllipse(stream, tree, castDerivedTo<StyleEllipse>(object));
                break;
            case StyleObjectID::PolygonType:
                ok = readPolygon(stream, tree, castDerivedTo<StylePolygon>(object));
                break;
            case StyleObjectID::PathType: ok = readPath(stream, tree, castDerivedTo<StylePath>(object)); break;
            case StyleObjectID::TextType: ok = readText(stream, tree, castDerivedTo<StyleText>(object)); break;
            case StyleObjectID::GroupType: ok = readGroup(stream, tree, castDerivedTo<StyleGroup>(object)); break;
            case StyleObjectID::CompoundType:
                ok = readCompound(stream, tree, castDerivedTo<StyleCompound>(object));
                break;
            case StyleObjectID::GridType: ok = readGrid(stream, tree, castDerivedTo<StyleGrid>(object)); break;
            case StyleObjectID::MaskType: ok = readMask(stream, tree, castDerivedTo<StyleMask>(object)); break;
            case StyleObjectID::ComponentType:
                ok = readComponent(stream, tree, castDerivedTo<StyleComponent>(object));
                break;
            default: break;
            }
            object->endUpdate();
        }
    }
    // A value no finite number stands for refuses the object that holds it.
    if (ok && !m_hostile) {
        // The readers stop at different places: a shape's loop ends on the object's own closing
        // tag, while readContainerElement() ends on that of the children element inside it.
        // Skipping is right only in the second case; from the object's own closing tag it would
        // swallow the rest of the parent.
        if (stream.name().toStringView() != name || stream.tokenType() != QXmlStreamReader::EndElement)
            stream.skipCurrentElement();
        return true;
    }
    if (stream.hasError())
        m_errorString += generateErrorString(7, stream.errorString());
    // Each enclosing object adds its own line while the failure travels up: a bad rectangle in a
    // group gives a line for the rectangle, then one for the group, then those of the objects
    // around it.
    m_errorString += generateErrorString(3, name);
    return false;
}

// Takes the attributes that shapes have in common, with margins and constraint, from the current
// start tag. It does not move the stream, so it has to run before the caller's loop steps to a
// child.
bool StyleObjectReader::readShape(IXmlStreamReader &stream, StyleShape *shape)
{
    const QXmlStreamAttributes attributes = attributesOf(stream);
    double value = 0.0;
    // Rotation and centre are set only when stated, so a new object keeps its own values
    // otherwise. The translation further down is set in either case, with 0 for a missing side.
    if (numberIfPresent(attributes, X::rotationAttr, value))
        shape->setRotation(value);
    if (numberIfPresent(attributes, X::centerXAttr, value))
        shape->setCenterRatioX(value);
    if (numberIfPresent(attributes, X::centerYAttr, value))
        shape->setCenterRatioY(value);
    shape->setTranslate(QPointF(number(attributes, X::translateXAttr), number(attributes, X::translateYAttr)));
    // Text other than the false literal makes the shape visible, and an absent attribute leaves
    // the setting alone.
    if (has(attributes, X::visibleAttr))
        shape->setVisible(valueOf(attributes, X::visibleAttr) != X::falseLiteral);
    if (has(attributes, X::scaleAlgorithmX))
        shape->setScaleAlgorithmX(X::getScaleAlgorithmValue(valueOf(attributes, X::scaleAlgorithmX).toString()));
    if (has(attributes, X::scaleAlgorithmY))
        shape->setScaleAlgorithmY(X::getScaleAlgorithmValue(valueOf(attributes, X::scaleAlgorithmY).toString()));

    StyleLayoutSize canonical;
    numberIfPresent(attributes, X::canonicalWidth, canonical.width);
    numberIfPresent(attributes, X::canonicalHeight, canonical.height);
    numberIfPresent(attributes, X::canonicalLeft, canonical.left);
    numberIfPresent(attributes, X::canonicalRight, canonical.right);
    numberIfPresent(attributes, X::canonicalTop, canonical.top);
    numberIfPresent(attributes, X::canonicalBottom, canonical.bottom);
    // The setter is called when at least one value differs from the unset state, which is -1 for
    // width and height and 0 for the four sides. A canonical width of 120 alone is enough.
    if (!qFuzzyCompare(canonical.width, -1.0) || !qFuzzyCompare(canonical.height, -1.0) || canonical.left != 0.0
        || canonical.right != 0.0 || canonical.top != 0.0 || canonical.bottom != 0.0)
        shape->setCanonicalSize(canonical);

    // The limits start from neutral values, and an attribute replaces its own side: a minimum
    // width of 50 alone gives 50 by 0.001. A pair that is still neutral is not set. The maximum
    // works the same way from a million.
    const QSizeF floor(0.001, 0.001);
    QSizeF minimum = floor;
    minimum.setWidth(number(attributes, X::minimumWidth, minimum.width()));
    minimum.setHeight(number(attributes, X::minimumHeight, minimum.height()));
    if (!qFuzzyCompare(minimum, floor))
        shape->setMinimumSize(minimum);
    const QSizeF cap(1000000.0, 1000000.0);
    QSizeF maximum = cap;
    maximum.setWidth(number(attributes, X::maximumWidth, maximum.width()));
    maximum.setHeight(number(attributes, X::maximumHeight, maximum.height()));
    if (!qFuzzyCompare(maximum, cap))
        shape->setMaximumSize(maximum);

    StyleShapeMargins margins;
    if (!readMargins(stream, margins))
        return false;
    shape->setMargins(margins);
    StyleShapeConstraint constraint;
    if (!readConstraint(stream, constraint))
        return false;
    shape->setConstraint(constraint);
    return !stream.hasError();
}

bool StyleObjectReader::readShapeAppearance(IXmlStreamReader &stream, IStyleShapeAppearance *appearance)
{
    if (!isElement(stream, X::appearanceTag))
        return false;
    const QXmlStreamAttributes attributes = attributesOf(stream);
    double opacity = 1.0;
    if (numberIfPresent(attributes, X::opacityAttr, opacity))
        appearance->setOpacity(opacity);
    if (has(attributes, X::compositionAttr))
        appearance->setComposition(IStyleShapeAppearance::Composition(integer(attributes, X::compositionAttr)));
    // The parts are taken in document order, each read into a local and handed over when it is
    // complete. A part that fails refuses the appearance and with it the object.
    while (stream.readNextStartElement()) {
        if (isElement(stream, X::strokeTag)) {
            StyleShapeStroke stroke;
            if (!readStroke(stream, stroke))
                return false;
            appearance->setStroke(stroke);
        } else if (isElement(stream, X::shapeEffectsTag)) {
            // The list owns the shadows read; its destructor drops them on
            // every way out.
            StyleShapeEffects effects;
            if (!readEffects(stream, effects))
                return false;
            appearance->setEffects(effects);
        } else if (isElement(stream, X::fillTag)) {
            StyleShapeFill fill;
            if (!readFill(stream, fill))
                return false;
            appearance->setFill(fill);
        } else {
            stream.skipCurrentElement();
        }
    }
    return !stream.hasError();
}

bool StyleObjectReader::readShapeRounded(IXmlStreamReader &stream, IStyleRoundedShape *shape)
{
    // Corners and border weights are set even when the document has none of them, each missing one
    // as 0. Like readShape(), this reads the start tag and does not move the stream.
    const QXmlStreamAttributes attributes = attributesOf(stream);
    StyleShapeCorners corners;
    corners.topLeft = number(attributes, X::rectRadiusTopLeftAttr);
    corners.topRight = number(attributes, X::rectRadiusTopRightAttr);
    corners.bottomLeft = number(attributes, X::rectRadiusBottomLeftAttr);
    corners.bottomRight = number(attributes, X::rectRadiusBottomRightAttr);
    shape->setRadiusCorners(corners);
    // QMarginsF takes left, top, right and bottom in this order.
    shape->setBorderStrokeWeights(QMarginsF(number(attributes, X::borderLeftAttr), number(attributes, X::borderTopAttr),
                                            number(attributes, X::borderRightAttr),
                                            number(attributes, X::borderBottomAttr)));
    return !stream.hasError();
}

bool StyleObjectReader::readContainer(IXmlStreamReader &stream, IStyleFrame *frame)
{
    const QXmlStreamAttributes attributes = attributesOf(stream);
    frame->setClipping(isTrue(attributes, X::hasClippingAttr));
    frame->setAspectRatio(isTrue(attributes, X::aspectRatioAttr));
    // A side the document leaves out stays at -1: a width of 200 alone gives a frame of 200 by -1.
    // With neither side stated, the frame is not switched on here.
    QSizeF size(-1.0, -1.0);
    double side = 0.0;
    bool sized = false;
    if (numberIfPresent(attributes, X::widthAttr, side)) {
        size.setWidth(side);
        sized = true;
    }
    if (numberIfPresent(attributes, X::heightAttr, side)) {
        size.setHeight(side);
        sized = true;
    }
    if (sized) {
        frame->setFrame(true);
        frame->setFrameSize(size);
    }
    if (has(attributes, X::contentAlignmentAttr))
        frame->setContentAlignment(X::stringToAlignment(valueOf(attributes, X::contentAlignmentAttr).toString()));
    StyleShapePaddings paddings;
    // The paddings sit on the same start tag, so the stream is still in place for the readers that
    // follow.
    const bool read = readPadding(stream, paddings);
    if (read)
        frame->setPaddings(paddings);
    return read;
}

bool StyleObjectReader::readAppearanceChild(IXmlStreamReader &stream, StyleObject *object)
{
    // The cast finds the appearance side of the object. An object without one cannot take the
    // element, and the result refuses it.
    IStyleShapeAppearance *appearance = castDerivedTo<IStyleShapeAppearance>(object);
    return appearance != nullptr && readShapeAppearance(stream, appearance);
}

bool StyleObjectReader::readRect(IXmlStreamReader &stream, StyleObjectTree *, StyleRect *rect)
{
    QRectF geometry;
    // Geometry, name, shape values and corners come from the start tag, so they are read before
    // the loop moves to the first child.
    if (!readQRectFAttr(stream, geometry))
        return false;
    rect->setRect(geometry);
    rect->setProportional(isTrue(attributesOf(stream), X::proportionalAttr));
    if (!readObjectBase(stream, rect) || !readShape(stream, rect) || !readShapeRounded(stream, rect))
        return false;
    while (stream.readNextStartElement()) {
        if (isElement(stream, X::appearanceTag)) {
            if (!readAppearanceChild(stream, rect))
                return false;
        } else {
            stream.skipCurrentElement();
        }
    }
    return !stream.hasError();
}

bool StyleObjectReader::readLine(IXmlStreamReader &stream, StyleObjectTree *, StyleLine *line)
{
    if (!readObjectBase(stream, line) || !readShape(stream, line))
        return false;
    // The end points are child elements. One that is missing leaves the line's own value, and
    // readPoint() stops on the point's closing tag, so the loop goes on with the next sibling.
    while (stream.readNextStartElement()) {
        QPointF point;
        if (isElement(stream, X::appearanceTag)) {
            if (!readAppearanceChild(stream, line))
                return false;
        } else if (isElement(stream, X::lineP1Tag)) {
            if (!readPoint(stream, X::lineP1Tag, point))
                return false;
            line->setP1(point);
        } else if (isElement(stream, X::lineP2Tag)) {
            if (!readPoint(stream, X::lineP2Tag, point))
                return false;
            line->setP2(point);
        } else {
            stream.skipCurrentElement();
        }
    }
    return !stream.hasError();
}

bool StyleObjectReader::readEllipse(IXmlStreamReader &stream, StyleObjectTree *, StyleEllipse *ellipse)
{
    if (!readObjectBase(stream, ellipse))
        return false;
    // Read before the loop, like the other attributes: after the first step to a child the stream
    // no longer offers those of this element.
    ellipse->setProportional(isTrue(attributesOf(stream), X::proportionalAttr));
    if (!readShape(stream, ellipse))
        return false;
    while (stream.readNextStartElement()) {
        QPointF point;
        if (isElement(stream, X::appearanceTag)) {
            if (!readAppearanceChild(stream, ellipse))
                return false;
        } else if (isElement(stream, X::ellipseCTag)) {
            if (!readPoint(stream, X::ellipseCTag, point))
                return false;
            ellipse->setCenter(point);
        } else if (isElement(stream, X::ellipseRTag)) {
            // The radius travels as a point, so it has two values, x and y, and goes to
            // setRadius() in that form.
            if (!readPoint(stream, X::ellipseRTag, point))
                return false;
            ellipse->setRadius(point);
        } else {
            stream.skipCurrentElement();
        }
    }
    return !stream.hasError();
}

bool StyleObjectReader::readPolygon(IXmlStreamReader &stream, StyleObjectTree *, StylePolygon *polygon)
{
    const QXmlStreamAttributes attributes = attributesOf(stream);
    // The size is set in either case, 0 by 0 without the attributes. The values after it are
    // optional and keep the polygon's defaults when absent.
    polygon->setOuterSize(QSizeF(number(attributes, X::widthAttr), number(attributes, X::heightAttr)));
    // has() tells an absent count from a malformed one: the first keeps the default, the second
    // reaches the setter as 0.
    if (has(attributes, X::polygonVerticeCountAttr))
        polygon->setVerticeCount(integer(attributes, X::polygonVerticeCountAttr));
    double value = 0.0;
    if (numberIfPresent(attributes, X::polygonCornerRadiusAttr, value))
        polygon->setCornerRadius(value);
    if (numberIfPresent(attributes, X::polygonInnerRatioAttr, value))
        polygon->setStarRatio(value);
    if (numberIfPresent(attributes, X::polygonAngleAttr, value))
        polygon->setAngle(value);
    if (has(attributes, X::proportionalAttr))
        polygon->setProportional(isTrue(attributes, X::proportionalAttr));
    if (!readObjectBase(stream, polygon) || !readShape(stream, polygon))
        return false;
    while (stream.readNextStartElement()) {
        if (isElement(stream, X::appearanceTag)) {
            if (!readAppearanceChild(stream, polygon))
                return false;
        } else {
            stream.skipCurrentElement();
        }
    }
    return !stream.hasError();
}

bool StyleObjectReader::readPath(IXmlStreamReader &stream, StyleObjectTree *, StylePath *path)
{
    if (!readObjectBase(stream, path) || !readShape(stream, path))
        return false;
    while (stream.readNextStartElement()) {
        if (isElement(stream, X::appearanceTag)) {
            if (!readAppearanceChild(stream, path))
                return false;
        } else if (isElement(stream, X::pathPartsTag)) {
            QList<PathPart> parts;
            // The stated count only sizes the list ahead; a document may
            // state far more parts than it holds.
            parts.reserve(qBound(0, integer(attributesOf(stream), X::countAttr), int(MaximumReservedParts)));
            while (stream.readNextStartElement()) {
                // Start values only: readPathPart() replaces both the type and the point.
                PathPart part(PathPart::Move, QPointF());
                // Unlike most loops here, this one skips nothing. A child that is no path part
                // refuses the path, since leaving it out could change the outline.
                if (!readPathPart(stream, part))
                    return false;
                parts.append(part);
            }
            // The list is handed over in one call after the loop, not part by part.
            path->setPathData(parts);
        } else {
            stream.skipCurrentElement();
        }
    }
    return !stream.hasError();
}

bool StyleObjectReader::readPathPart(IXmlStreamReader &stream, PathPart &part)
{
    if (!isElement(stream, X::pathPartTag))
        return false;
    const QXmlStreamAttributes attributes = attributesOf(stream);
    part.type = X::getPathPartTypeValue(valueOf(attributes, X::pathPartTypeAttr).toString());
    // A missing coordinate reads as 0, as number() has no other fallback here.
    part.point = QPointF(number(attributes, X::pathPartXAttr), number(attributes, X::pathPartYAttr));
    stream.skipCurrentElement();
    return true;
}

bool StyleObjectReader::readText(IXmlStreamReader &stream, StyleObjectTree *, StyleText *text)
{
    if (!readObjectBase(stream, text) || !readShape(stream, text))
        return false;
    // Each part is read into a local and set in document order, so a part that fails does not
    // reach the text object.
    while (stream.readNextStartElement()) {
        if (isElement(stream, X::appearanceTag)) {
            if (!readAppearanceChild(stream, text))
                return false;
        } else if (isElement(stream, X::textRawTextTag)) {
            QString raw;
            if (!readTextElement(stream, X::textRawTextTag, raw))
                return false;
            text->setText(raw);
        } else if (isElement(stream, X::textFontTag)) {
            StyleShapeFont font;
            if (!readFont(stream, font))
                return false;
            text->setFont(font);
        } else if (isElement(stream, X::textAttributesTag)) {
            StyleTextAttributes attributes;
            if (!readTextAttributes(stream, attributes))
                return false;
            text->setAttributes(attributes);
        } else if (isElement(stream, X::textFrameTag)) {
            StyleTextFrame frame;
            if (!readTextFrame(stream, frame))
                return false;
            text->setFrame(frame);
        } else if (isElement(stream, X::textBlocksTag)) {
            QList<StyleTextBlock> blocks;
            if (!readTextBlocks(stream, blocks))
                return false;
            text->setFormatBlocks(blocks);
        } else {
            stream.skipCurrentElement();
        }
    }
    return !stream.hasError();
}

// Reads the objects of one list element. The tag is a parameter because a mask's clip list has the
// same kind of content under another name. A child that readObject() does not know refuses the
// list and is not skipped.
bool StyleObjectReader::readChildren(IXmlStreamReader &stream, StyleObjectTree *, const QString &name,
                                     StyleObjectID parent)
{
    if (stream.name().toStringView() != name)
        return false;
    while (stream.readNextStartElement()) {
        if (!readObject(stream, parent))
            return false;
    }
    return atOwnEnd(stream);
}

bool StyleObjectReader::readContainerElement(IXmlStreamReader &stream, StyleObjectTree *tree, const QString &name,
                                             StyleObject *container)
{
    // The first child element has to be the list of children: readChildren() tests its name, and a
    // container without a child element fails here. Whatever follows the list is passed over by
    // readObject() on its way to the closing tag.
    if (stream.name().toStringView() != name || !stream.readNextStartElement())
        return false;
    return readChildren(stream, tree, X::childrenTag, StyleObjectID(container));
}

bool StyleObjectReader::readRoot(IXmlStreamReader &stream, StyleObjectTree *tree, StyleObject *root)
{
    return readContainerElement(stream, tree, X::rootTag, root);
}

bool StyleObjectReader::readComponents(IXmlStreamReader &stream, StyleObjectTree *tree, StyleObject *components)
{
    return readContainerElement(stream, tree, X::componentsTag, components);
}

bool StyleObjectReader::readArtboards(IXmlStreamReader &stream, StyleObjectTree *tree, StyleObject *artboards)
{
    return readContainerElement(stream, tree, X::artboardsTag, artboards);
}

bool StyleObjectReader::readShapeContainer(IXmlStreamReader &stream, StyleObjectTree *tree,
                                           StyleShapeContainer *container)
{
    // These four work on the attributes of the start tag and must be done before the loop leaves
    // it. Among them, name, frame, shape values and corners cover what the containers share.
    if (!readObjectBase(stream, container) || !readContainer(stream, container) || !readShape(stream, container)
        || !readShapeRounded(stream, container))
        return false;
    // Null for the other containers, which then treat a clip element as unknown and pass over it.
    StyleMask *mask = castDerivedTo<StyleMask>(container);
    while (stream.readNextStartElement()) {
        if (isElement(stream, X::appearanceTag)) {
            if (!readShapeAppearance(stream, container))
                return false;
        } else if (isElement(stream, X::childrenTag)) {
            if (!readChildren(stream, tree, X::childrenTag, StyleObjectID(container)))
                return false;
        } else if (mask != nullptr && isElement(stream, X::maskClipTag)) {
            if (!readChildren(stream, tree, X::maskClipTag, StyleObjectID(container)))
                return false;
            // The clip shapes are the first children when the clip comes first.
            mask->setClipCount(mask->childCount());
        } else {
            stream.skipCurrentElement();
        }
    }
    return !stream.hasError();
}

bool StyleObjectReader::readArtboard(IXmlStreamReader &stream, StyleObjectTree *tree, StyleArtboard *artboard)
{
    // Set only when the document says so. Otherwise the artboard keeps the value it was created
    // with.
    if (isTrue(attributesOf(stream), X::artboardWorkspaceAttr))
        artboard->setWorkspace(true);
    return readShapeContainer(stream, tree, artboard);
}

bool StyleObjectReader::readCompound(IXmlStreamReader &stream, StyleObjectTree *tree, StyleCompound *compound)
{
    // Read ahead of readShapeContainer(), which moves the stream past the start tag.
    compound->setOperation(X::getCompoundOperationByText(attributesOf(stream).value(X::compoundTypeAttr).toString()));
    return readShapeContainer(stream, tree, compound);
}

bool StyleObjectReader::readGrid(IXmlStreamReader &stream, StyleObjectTree *tree, StyleGrid *grid)
{
    const QXmlStreamAttributes attributes = attributesOf(stream);
    // The cell size is set in either case, with 0 for a missing side, while the two gaps below are
    // left alone when absent.
    grid->setGridSize(QSizeF(number(attributes, X::gridWidthAttr), number(attributes, X::gridHeightAttr)));
    double gap = 0.0;
    if (numberIfPresent(attributes, X::gridPaddingX, gap))
        grid->setGridPaddingX(gap);
    if (numberIfPresent(attributes, X::gridPaddingY, gap))
        grid->setGridPaddingY(gap);
    return readShapeContainer(stream, tree, grid);
}

bool StyleObjectReader::readGroup(IXmlStreamReader &stream, StyleObjectTree *tree, StyleGroup *group)
{
    return readShapeContainer(stream, tree, group);
}

bool StyleObjectReader::readMask(IXmlStreamReader &stream, StyleObjectTree *tree, StyleMask *mask)
{
    return readShapeContainer(stream, tree, mask);
}

bool StyleObjectReader::readComponent(IXmlStreamReader &stream, StyleObjectTree *tree, StyleComponent *component)
{
    const QXmlStreamAttributes attributes = attributesOf(stream);
    component->setComponentKind(StyleComponent::ComponentKind(integer(attributes, X::componentKindAttr)));
    component->setPublished(isTrue(attributes, X::publishedAttr));
    if (!readObjectBase(stream, component) || !readShape(stream, component))
        return false;
    while (stream.readNextStartElement()) {
        if (isElement(stream, X::statesTag)) {
            while (stream.readNextStartElement()) {
                // The state is created before its tag has been looked at. readComponentState()
                // tests the tag, and a wrong one refuses the component.
                StyleComponentState *state = component->createState(QUuid(), QUuid(), -1);
                if (state == nullptr)
                    return false;
                state->beginUpdate();
                // The result is kept, so that endUpdate() runs before a failure returns.
                const bool read = readComponentState(stream, tree, component, state);
                state->endUpdate();
                if (!read)
                    return false;
            }
        } else if (isElement(stream, X::metaInfoTag)) {
            if (!readComponentMetaInfo(stream, component))
                return false;
        } else {
            stream.skipCurrentElement();
        }
    }
    // A parse error ends the loop too and still gives true here. The enclosing readChildren()
    // notices it through atOwnEnd().
    return true;
}

bool StyleObjectReader::readComponentState(IXmlStreamReader &stream, StyleObjectTree *tree,
                                           StyleComponent *component, StyleComponentState *state)
{
    if (!isElement(stream, X::stateTag))
        return false;
    // Kept in a local, because the flag is needed after the children, when the attributes of this
    // tag can no longer be asked for.
    const bool active = isTrue(attributesOf(stream), X::componentStateActiveAttr);
    // A state has a frame and corners but goes without readShape(). Rotation, size limits, margins
    // and constraint are read for the component itself.
    if (!readObjectBase(stream, state) || !readContainer(stream, state) || !readShapeRounded(stream, state))
        return false;
    while (stream.readNextStartElement()) {
        if (isElement(stream, X::appearanceTag)) {
            if (!readShapeAppearance(stream, state))
                return false;
        } else if (isElement(stream, X::childrenTag)) {
            if (!readChildren(stream, tree, X::childrenTag, StyleObjectID(state)))
                return false;
        } else {
            stream.skipCurrentElement();
        }
    }
    // Done after the state's content is in place. When several states carry the flag, the call for
    // the last of them comes last.
    if (active)
        component->setActiveState(state);
    return !stream.hasError();
}

bool StyleObjectReader::readComponentMetaInfo(IXmlStreamReader &stream, StyleObject *)
{
    stream.skipCurrentElement();
    return true;
}

bool StyleObjectReader::readMargins(IXmlStreamReader &stream, StyleShapeMargins &margins)
{
    // The margins are attributes of the shape's own tag, so nothing moves here. A missing side
    // gives 0, and readShape() sets the result in either case.
    const QXmlStreamAttributes attributes = attributesOf(stream);
    margins.left = number(attributes, X::marginLeft);
    margins.top = number(attributes, X::marginTop);
    margins.right = number(attributes, X::marginRight);
    margins.bottom = number(attributes, X::marginBottom);
    return !stream.hasError();
}

bool StyleObjectReader::readPadding(IXmlStreamReader &stream, StyleShapePaddings &paddings)
{
    // Same scheme as readMargins(), for the attributes a frame has.
    const QXmlStreamAttributes attributes = attributesOf(stream);
    paddings.left = number(attributes, X::paddingLeft);
    paddings.top = number(attributes, X::paddingTop);
    paddings.right = number(attributes, X::paddingRight);
    paddings.bottom = number(attributes, X::paddingBottom);
    return !stream.hasError();
}

bool StyleObjectReader::readConstraint(IXmlStreamReader &stream, StyleShapeConstraint &constraint)
{
    const QXmlStreamAttributes attributes = attributesOf(stream);
    // An absent attribute means AlignNone at once, so the lookup is not asked about an empty text.
    const StyleShapeConstraint::Align align = has(attributes, X::constraintAlign)
        ? X::getConstraintAlignValue(valueOf(attributes, X::constraintAlign).toString())
        : StyleShapeConstraint::AlignNone;
    // The constructor takes its arguments by position, and six flags in a row look alike to the
    // compiler. The order is width, height, left, top, right, bottom, and then the vertical
    // spacing before the horizontal one.
    constraint = StyleShapeConstraint(align, isTrue(attributes, X::constraintWidth),
                                      isTrue(attributes, X::constraintHeight), isTrue(attributes, X::constraintLeft),
                                      isTrue(attributes, X::constraintTop), isTrue(attributes, X::constraintRight),
                                      isTrue(attributes, X::constraintBottom),
                                      number(attributes, X::constraintVerticalSpacing),
                                      number(attributes, X::constraintHorizontalSpacing));
    return true;
}

bool StyleObjectReader::readFill(IXmlStreamReader &stream, StyleShapeFill &fill)
{
    if (!isElement(stream, X::fillTag))
        return false;
    // Type, flag, link, opacity and colour are taken from the start tag before the loop steps to a
    // texture or gradient. Those that must win are held in locals until the end.
    const QXmlStreamAttributes attributes = attributesOf(stream);
    const StyleShapeFill::Type type = X::getShapeFillTypeValue(valueOf(attributes, X::fillTypeAttr).toString());
    const bool transparent = isTrue(attributes, X::transparentAttr);
    QUuid link;
    if (readPaletteLink(attributes, link))
        fill.setColorLink(link);
    // An absent opacity means opaque; a malformed one gives 0, not 1.
    const double opacity = number(attributes, X::opacityAttr, 1.0);
    QColor color;
    // Without a colour attribute the solid colour is not set, and the fill keeps the one it was
    // made with.
    if (readColor(attributes, X::colorAttr, color))
        fill.setSolidColor(color);
    while (stream.readNextStartElement()) {
        if (isElement(stream, X::fillTextureTag)) {
            StyleTexture texture;
            texture.scaleBehavior = StyleTexture::ScaleBehavior(1);
            if (!readFillTexture(stream, texture))
                return false;
            fill.setTexture(texture);
        } else if (isElement(stream, X::fillGradientTag)) {
            StyleGradient gradient;
            if (!readGradient(stream, gradient))
                return false;
            fill.setGradient(gradient);
        } else {
            stream.skipCurrentElement();
        }
    }
    // Set last, so that they win over what the setters above made of them.
    fill.setType(type);
    fill.setOpacity(opacity);
    fill.setTransparent(transparent);
    return true;
}

bool StyleObjectReader::readFillTexture(IXmlStreamReader &stream, StyleTexture &texture)
{
    if (!isElement(stream, X::fillTextureTag))
        return false;
    const QXmlStreamAttributes attributes = attributesOf(stream);
    // The texture names its resource by id and holds no picture itself. The id is not looked up
    // here, so the order of resources and fills in the document does not matter to this step.
    texture.resource = QUuid::fromString(valueOf(attributes, X::uidAttr));
    texture.width = number(attributes, X::fillTextureWidthAttr);
    texture.height = number(attributes, X::fillTextureHeightAttr);
    texture.scaleBehavior
        = X::getFillTextureScaleBehaviorValue(valueOf(attributes, X::fillTextureScaleBehaviorAttr).toString());
    stream.skipCurrentElement();
    return true;
}

bool StyleObjectReader::readGradient(IXmlStreamReader &stream, StyleGradient &gradient)
{
    if (!isElement(stream, X::fillGradientTag))
        return false;
    const QXmlStreamAttributes attributes = attributesOf(stream);
    gradient.units = X::getFillGradientUnitsValue(valueOf(attributes, X::fillGradientUnitsAttr).toString());
    gradient.type = X::getFillGradientTypeValue(valueOf(attributes, X::fillGradientTypeAttr).toString());
    numberIfPresent(attributes, X::fillGradientRadiusAttr, gradient.radius);
    numberIfPresent(attributes, X::fillGradientAngleAttr, gradient.angle);
    // Pairs each point tag with the member it fills, through pointers to members, so one loop
    // serves the four points. A further point needs just one more row.
    const struct
    {
        QLatin1String tag;
        QPointF StyleGradient::*point;
    } points[] = { { X::fillGradientP1Tag, &StyleGradient::p1 },
                   { X::fillGradientP2Tag, &StyleGradient::p2 },
                   { X::fillGradientCenterTag, &StyleGradient::center },
                   { X::fillGradientFocalTag, &StyleGradient::focal } };
    while (stream.readNextStartElement()) {
        bool known = false;
        for (const auto &entry : points) {
            if (!isElement(stream, entry.tag))
                continue;
            QPointF point;
            if (!readPoint(stream, entry.tag, point))
                return false;
            gradient.*entry.point = point;
            known = true;
            break;
        }
        // readPoint() has already moved to the point's closing tag. Going on to the skip at the
        // bottom from there would pass over the rest of the gradient.
        if (known)
            continue;
        if (isElement(stream, X::fillGradientStopTag)) {
            const QXmlStreamAttributes stopAttributes = attributesOf(stream);
            StyleGradientStop stop;
            stop.offset = number(stopAttributes, X::fillGradientOffsetAttr);
            // A stop without a colour attribute refuses the gradient, while a missing offset
            // counts as 0. Stops are kept in document order and are not sorted here.
            if (!readColor(stopAttributes, X::colorAttr, stop.color))
                return false;
            gradient.stops.append(stop);
        }
        // Reached by stops, which are read from their attributes alone, and by unknown elements.
        // Both still stand on their start tag.
        stream.skipCurrentElement();
    }
    return true;
}

bool StyleObjectReader::readStroke(IXmlStreamReader &stream, StyleShapeStroke &stroke)
{
    if (!isElement(stream, X::strokeTag))
        return false;
    const QXmlStreamAttributes attributes = attributesOf(stream);
    stroke.style = X::getStrokeStyleValue(valueOf(attributes, X::strokeStyleAttr).toString());
    stroke.cap = X::getStrokeCapValue(valueOf(attributes, X::strokeCapAttr).toString());
    stroke.join = X::getStrokeJoinValue(valueOf(attributes, X::strokeJoinAttr).toString());
    stroke.alignment = X::getStrokeTypeAlignValue(valueOf(attributes, X::strokeAlignTypeAttr).toString());
    // Width and miter limit are plain numbers with no other fallback, so a stroke that does not
    // state them gets 0 for each.
    stroke.width = number(attributes, X::strokeWidthAttr);
    stroke.miterLimit = number(attributes, X::strokeMiterLimitAttr);
    if (!readFirstFill(stream, stroke.color))
        return false;
    // readFirstFill() replaces the whole colour, so the flag has to be set after it. The stroke's
    // own attribute decides, whatever the fill said.
    stroke.color.setTransparent(isTrue(attributes, X::transparentAttr));
    return true;
}

bool StyleObjectReader::readFirstFill(IXmlStreamReader &stream, StyleShapeFill &color)
{
    // Without a child element the colour keeps its value. The stream then stands on the parent's
    // closing tag already, so there is nothing to skip.
    if (!stream.readNextStartElement())
        return !stream.hasError();
    if (isElement(stream, X::fillTag)) {
        // A fill that fails stops somewhere inside itself, where no sibling
        // can be told from content: it refuses its parent.
        StyleShapeFill fill;
        if (!readFill(stream, fill))
            return false;
        color = fill;
    } else {
        stream.skipCurrentElement();
    }
    // Only the first child counts; the rest of the parent is passed over.
    stream.skipCurrentElement();
    return !stream.hasError();
}

bool StyleObjectReader::readEffects(IXmlStreamReader &stream, StyleShapeEffects &effects)
{
    if (!isElement(stream, X::shapeEffectsTag))
        return false;
    while (stream.readNextStartElement()) {
        if (!isElement(stream, X::shapeEffectTag)) {
            stream.skipCurrentElement();
            continue;
        }
        const QXmlStreamAttributes attributes = attributesOf(stream);
        // Effects of another type are passed over and not refused, so the shadows beside them are
        // still read.
        if (X::getShapeEffectTypeValue(valueOf(attributes, X::objectTypeTag).toString()) != StyleShapeEffect::DropShadow) {
            stream.skipCurrentElement();
            continue;
        }
        auto *shadow = new StyleShapeShadow;
        // Appended before anything can fail, so a return from the middle leaves no shadow without
        // an owner.
        effects.append(shadow);
        numberIfPresent(attributes, X::effectBlurRadiusAttr, shadow->blurRadius);
        // Both sides must be stated. With one of them alone, the shadow keeps its default offset.
        if (has(attributes, X::effectOffsetXAttr) && has(attributes, X::effectOffsetYAttr))
            shadow->offset = QPointF(number(attributes, X::effectOffsetXAttr), number(attributes, X::effectOffsetYAttr));
        // This also moves the stream to the effect's closing tag, whether or not there is a fill,
        // and the loop needs it there.
        if (!readFirstFill(stream, shadow->color))
            return false;
    }
    return atOwnEnd(stream);
}

bool StyleObjectReader::readFont(IXmlStreamReader &stream, StyleShapeFont &font)
{
    if (!isElement(stream, X::textFontTag))
        return false;
    const QXmlStreamAttributes attributes = attributesOf(stream);
    // The has() tests keep the font's own value for what the document leaves out. Without them an
    // empty name would replace the default.
    if (has(attributes, X::textFontPostscriptNameAttr))
        font.setPostscriptName(valueOf(attributes, X::textFontPostscriptNameAttr).toString());
    if (has(attributes, X::textFontFamilyAttr))
        font.setFamily(valueOf(attributes, X::textFontFamilyAttr).toString());
    if (has(attributes, X::textFontWeightAttr))
        font.setWeight(X::getTextFonfWeightValue(valueOf(attributes, X::textFontWeightAttr).toString()));
    if (has(attributes, X::textFontStyleAttr))
        font.setStyle(X::getTextFontStyleValue(valueOf(attributes, X::textFontStyleAttr).toString()));
    // Pairs each attribute with the setter it feeds, so that the four numbers follow the same rule
    // for absent, malformed and infinite values.
    const struct
    {
        QLatin1String name;
        void (StyleShapeFont::*set)(double);
    } numbers[] = { { X::textFontSizeAttr, &StyleShapeFont::setSize },
                    { X::textFontLetterSpacingAttr, &StyleShapeFont::setLetterSpacing },
                    { X::textFontCharSpacingAttr, &StyleShapeFont::setCharSpacing },
                    { X::textFontLineSpacingAttr, &StyleShapeFont::setLineSpacing } };
    for (const auto &entry : numbers) {
        if (!has(attributes, entry.name))
            continue;
        // A malformed number leaves the value alone.
        bool ok = false;
        // toNumber() is called directly because numberIfPresent() turns malformed text into 0, and
        // a size of 0 would then replace the default.
        const double value = toNumber(valueOf(attributes, entry.name), &ok);
        if (!ok)
            continue;
        // The setter is not called, but the font is read to its end. The mark in m_hostile refuses
        // the document afterwards.
        if (!qIsFinite(value)) {
            m_hostile = true;
            continue;
        }
        (font.*entry.set)(value);
    }
    if (has(attributes, X::textFontUnderlineAttr))
        font.underline = isTrue(attributes, X::textFontUnderlineAttr);
    if (has(attributes, X::textFontStrikeThroughAttr))
        font.strikeOut = isTrue(attributes, X::textFontStrikeThroughAttr);
    const QString capitalization = valueOf(attributes, X::textFontCapitalizationAttr).toString();
    // An absent attribute and an empty one are treated alike, and both keep the capitalization the
    // font has.
    if (!capitalization.isEmpty())
        font.setCapitalization(X::getTextFonfCapitalizationValue(capitalization));
    stream.skipCurrentElement();
    return true;
}

bool StyleObjectReader::readPaletteLink(const QXmlStreamAttributes &attributes, QUuid &uuid)
{
    if (!has(attributes, X::colorLinkAttr))
        return false;
    // The result tells that the attribute is there. An id that cannot be parsed gives a null uuid
    // and still returns true.
    uuid = QUuid::fromString(valueOf(attributes, X::colorLinkAttr));
    return true;
}

bool StyleObjectReader::readTextAttributes(IXmlStreamReader &stream, StyleTextAttributes &attributes)
{
    if (!isElement(stream, X::textAttributesTag))
        return false;
    const QXmlStreamAttributes list = attributesOf(stream);
    // Absent values leave the defaults of StyleTextAttributes in place, and malformed ones set 0.
    numberIfPresent(list, X::textAttributesLineHeightAttr, attributes.lineHeight);
    numberIfPresent(list, X::textAttributesAfterSpacingAttr, attributes.afterSpacing);
    if (has(list, X::textAttributesAlignAttr))
        attributes.alignment
            = X::getTextAttributesParagrapAlignValue(valueOf(list, X::textAttributesAlignAttr).toString());
    stream.skipCurrentElement();
    return true;
}

bool StyleObjectReader::readTextFrame(IXmlStreamReader &stream, StyleTextFrame &frame)
{
    if (!isElement(stream, X::textFrameTag))
        return false;
    const QXmlStreamAttributes attributes = attributesOf(stream);
    if (has(attributes, X::textFrameTypeAttr))
        frame.type = X::getTextFrameTypeValue(valueOf(attributes, X::textFrameTypeAttr).toString());
    // Width and height are set in either case, so a missing side becomes 0, unlike the type above,
    // which keeps its default.
    frame.width = number(attributes, X::widthAttr);
    frame.height = number(attributes, X::heightAttr);
    stream.skipCurrentElement();
    return true;
}

bool StyleObjectReader::readTextBlocks(IXmlStreamReader &stream, QList<StyleTextBlock> &blocks)
{
    if (!isElement(stream, X::textBlocksTag))
        return false;
    while (stream.readNextStartElement()) {
        StyleTextBlock block;
        // Children are not sorted out beforehand: an element that is no text block makes
        // readTextBlock() fail and refuses the list.
        if (!readTextBlock(stream, block))
            return false;
        blocks.append(block);
    }
    return atOwnEnd(stream);
}

bool StyleObjectReader::readTextBlock(IXmlStreamReader &stream, StyleTextBlock &block)
{
    if (!isElement(stream, X::textBlockTag))
        return false;
    const QXmlStreamAttributes attributes = attributesOf(stream);
    // integer() gives 0 for an absent or malformed number, so a block that states neither value
    // starts at 0 and has length 0.
    block.position = integer(attributes, X::textBlockPositionAttr);
    block.length = integer(attributes, X::textBlockLengthAttr);
    while (stream.readNextStartElement()) {
        // Stays true for an element that is skipped, so unknown content does not refuse the block.
        bool read = true;
        // The parts are read straight into the block. That does no harm on failure, as
        // readTextBlocks() appends a block only after it was read in full.
        if (isElement(stream, X::fillTag))
            read = readFill(stream, block.fill);
        else if (isElement(stream, X::strokeTag))
            read = readStroke(stream, block.stroke);
        else if (isElement(stream, X::textFontTag))
            read = readFont(stream, block.font);
        else
            stream.skipCurrentElement();
        if (!read)
            return false;
    }
    return atOwnEnd(stream);
}

bool StyleObjectReader::readQRectFAttr(IXmlStreamReader &stream, QRectF &rect)
{
    const QXmlStreamAttributes attributes = attributesOf(stream);
    // Built from a corner and a size, not from two corners. Each missing value gives 0, so a
    // rectangle without attributes is empty at the origin.
    rect = QRectF(number(attributes, X::rectLeftAttr), number(attributes, X::rectTopAttr),
                  number(attributes, X::widthAttr), number(attributes, X::heightAttr));
    return true;
}

bool StyleObjectReader::readPoint(IXmlStreamReader &stream, const QString &name, QPointF &point)
{
    // The callers shown have matched the same tag already. The test keeps the method from taking
    // coordinates off an element of another name.
    if (stream.name().toStringView() != name)
        return false;
    const QXmlStreamAttributes attributes = attributesOf(stream);
    point = QPointF(number(attributes, X::pointXAttr), number(attributes, X::pointYAttr));
    // Moves on to the closing tag, so that the caller's next step reaches the following sibling.
    stream.skipCurrentElement();
    return true;
}

bool StyleObjectReader::readColor(const QXmlStreamAttributes &attributes, const QString &name, QColor &color)
{
    if (!has(attributes, name))
        return false;
    // Presence decides the result: text that is no colour gives an invalid QColor and still
    // returns true. Qt accepts colour names as well as hexadecimal forms with or without alpha.
    color = QColor::fromString(valueOf(attributes, name));
    return true;
}

bool StyleObjectReader::readIntElement(IXmlStreamReader &stream, const QString &name, int &value)
{
    if (stream.name().toStringView() != name)
        return false;
    // An empty element is at its closing tag at once and leaves the value as it was. Otherwise the
    // text is converted, with 0 for text that is no integer, and the step after it moves on to the
    // closing tag.
    if (stream.readNext() != QXmlStreamReader::EndElement) {
        bool ok = false;
        const int read = stream.text().toStringView().toInt(&ok);
        value = ok ? read : 0;
        stream.readNextStartElement();
    }
    return true;
}

bool StyleObjectReader::readDoubleElement(IXmlStreamReader &stream, const QString &name, double &value)
{
    if (stream.name().toStringView() != name)
        return false;
    if (stream.readNext() != QXmlStreamReader::EndElement) {
        value = stream.text().toStringView().toDouble();
        stream.readNextStartElement();
    }
    return true;
}

bool StyleObjectReader::readTextElement(IXmlStreamReader &stream, const QString &name, QString &text)
{
    if (stream.name().toStringView() != name)
        return false;
    // Text leaves the stream inside the element, so skipping leads to its closing tag. An empty
    // element stands on that tag already and keeps the text passed in; skipping from there would
    // pass over the rest of the parent.
    if (stream.readNext() == QXmlStreamReader::Characters) {
        text = stream.text().toString();
        stream.skipCurrentElement();
    }
    return true;
}

bool StyleObjectReader::readBoolElement(IXmlStreamReader &stream, const QString &name, bool &value)
{
    if (stream.name().toStringView() != name)
        return false;
    if (stream.readNext() != QXmlStreamReader::EndElement) {
        // The text is lowered before it is compared, unlike the exact comparison of attributes in
        // isTrue().
        value = stream.text().toString().toLower() == X::trueLiteral;
        stream.readNextStartElement();
    }
    return true;
}

QUuid StyleObjectReader::readUuid(IXmlStreamReader &)
{
    // The stream is not consulted: the create calls in readObject() get a null id, just as
    // createState() does in readComponent().
    return QUuid();
}

} // namespace kx
