// SPDX-License-Identifier: MIT
#include "styleobjectreader.h"

#include <styleobjecttree.h>
#include <styleobjectxml.h>
#include <styleshapefill.h>

#include <fastinfosetstreamreader.h>
#include <xmlstream.h>

#include <QtCore/qfile.h>
#include <QtGui/qimage.h>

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
    return stream.tokenType() == QXmlStreamReader::EndElement;
}

double doubleAttribute(const QXmlStreamAttributes &attributes, QLatin1String name, double fallback = 0.0)
{
    if (!attributes.hasAttribute(name))
        return fallback;
    bool ok = false;
    const double value = attributes.value(name).toDouble(&ok);
    return ok ? value : 0.0;
}

// Runs the matching end of a bracket on every way out.
template <typename End>
struct Finally
{
    End end;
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
    entry.uuid = QUuid::fromString(attributes.value(X::uidAttr));
    entry.name = attributes.value(X::nameAttr).toString();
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
    return true;
}

const char *const messages[] = { "File not found: %1",
                                 "Unknown file format: %1",
                                 "Can't read Object with name: %1",
                                 "Design format error structure: %1",
                                 "Unknown Object - Type: %1, Name: %2",
                                 "Zip file error structure: %1",
                                 "XML Error - %1" };

} // namespace

StyleObjectReader::StyleObjectReader(StyleObjectTree *tree)
    : m_tree(tree)
{ }

QString StyleObjectReader::generateErrorString(int code, const QString &argument, const QString &argument2)
{
    QString message = QString::fromLatin1(code >= 1 && code <= 7 ? messages[code - 1] : "Data invalid - %1");
    message = argument2.isEmpty() ? message.arg(argument) : message.arg(argument, argument2);
    return QStringLiteral("Error: %1. %2\r\n").arg(code).arg(message);
}

int StyleObjectReader::getFileFormat(QIODevice *device)
{
    if (device == nullptr)
        return UnknownFormat;
    const QByteArray head = device->peek(5);
    if (head.startsWith(QByteArrayLiteral("\xE0\x00\x00\x01")))
        return FastInfosetFormat;
    if (head.startsWith(QByteArrayLiteral("PK\x03\x04")))
        return ZipFormat;
    if (head == QByteArrayLiteral("<?xml"))
        return XmlFormat;
    return UnknownFormat;
}

bool StyleObjectReader::readFile(const QString &fileName)
{
    m_errorString.clear();
    m_depth = 0;
    if (m_tree == nullptr)
        return false;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        m_errorString += generateErrorString(1, fileName);
        return false;
    }
    std::unique_ptr<IXmlStreamReader> stream;
    switch (getFileFormat(&file)) {
    case XmlFormat: stream = std::make_unique<XmlStreamReader>(&file); break;
    case FastInfosetFormat: stream = std::make_unique<FastInfosetStreamReader>(&file); break;
    default: m_errorString += generateErrorString(2, fileName); return false;
    }
    StyleObjectTheme *theme = m_tree->getTheme();
    const int resourcesBefore = theme->resourceCount();
    if (readTreeFromFile(*stream, m_tree))
        return true;
    m_errorString += generateErrorString(4, fileName);
    // A refused document is refused whole: nothing of it stays in the tree.
    m_tree->clear();
    while (theme->resourceCount() > resourcesBefore)
        theme->removeResource(theme->resourceCount() - 1);
    return false;
}

bool StyleObjectReader::readTreeFromFile(IXmlStreamReader &stream, StyleObjectTree *tree)
{
    tree->beginUpdate();
    const Finally bracket{ [tree] { tree->endUpdate(); } };
    tree->clear();
    if (!stream.readNextStartElement() || !isElement(stream, X::treeTag))
        return false;
    if (!readCommonObjects(stream, tree))
        return false;
    return stream.readNext() == QXmlStreamReader::EndDocument && !stream.hasError();
}

bool StyleObjectReader::readCommonObjects(IXmlStreamReader &stream, StyleObjectTree *tree)
{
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
        if (!ok)
            return false;
    }
    return true;
}

bool StyleObjectReader::readTheme(IXmlStreamReader &stream, StyleObjectTheme *theme)
{
    if (!isElement(stream, X::themesTag))
        return false;
    theme->clear();
    while (stream.readNextStartElement()) {
        if (isElement(stream, X::themeTag)) {
            theme->addTheme(stream.attributes().value(X::nameAttr).toString(), -1);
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
    return readThemeEntry(
        stream, X::themeColorTag, X::themeColorValueTag, color,
        [this, &stream](StyleObjectThemeColorValue &value) { return readThemeColorValue(stream, value); });
}

bool StyleObjectReader::readThemeColorValue(IXmlStreamReader &stream, StyleObjectThemeColorValue &value)
{
    if (!isElement(stream, X::themeColorValueTag))
        return false;
    value.exclusive = stream.attributes().value(X::exclusiveAttr) != X::falseLiteral;
    while (stream.readNextStartElement()) {
        if (stream.name().toStringView() == QLatin1String("Fill")) {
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
    while (stream.readNextStartElement()) {
        if (stream.name().toStringView() == QLatin1String("Fill")) {
            StyleShapeFill fill;
            if (!readFill(stream, fill))
                return false;
            value.fill = fill;
        } else {
            // The font value's own element joins with the appearance values.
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
    const QString format = stream.attributeValue(X::formatAttr).toString();
    if (format == X::resourceFormatMedia)
        resource.kind = StyleResource::Media;
    else if (format == X::resourceFormatImage)
        resource.kind = StyleResource::Image;
    resource.uuid = stream.attributeValue(X::uidAttr).toUuid();
    resource.name = stream.attributeValue(X::nameAttr).toString();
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

bool StyleObjectReader::readObjectBase(IXmlStreamReader &stream, StyleObject *object)
{
    const QXmlStreamAttributes attributes = stream.attributes();
    if (attributes.hasAttribute(X::nameAttr))
        object->setName(attributes.value(X::nameAttr).toString());
    return true;
}

bool StyleObjectReader::readObject(IXmlStreamReader &stream, StyleObjectID parent)
{
    const QString name = stream.name().toString();
    if (m_depth >= MaximumDepth) {
        m_errorString += generateErrorString(3, name);
        return false;
    }
    ++m_depth;
    const Finally depth{ [this] { --m_depth; } };
    StyleObjectTree *tree = m_tree;
    const QUuid none;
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
        object = tree->createArtboard(readUuid(stream));
    } else if (name == X::linkTag) {
        m_errorString += generateErrorString(5, QString::number(StyleObjectID::LinkType), name);
        return false;
    } else if (name == X::rectTag) {
        object = tree->createRect(readUuid(stream), parent);
    } else if (name == X::lineTag) {
        object = tree->createLine(readUuid(stream), parent);
    } else if (name == X::ellipseTag || name == X::circleTag) {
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
        const QStringView classText = stream.attributes().value(X::classUuidAttr);
        object = tree->createComponent(readUuid(stream), parent, QUuid::fromString(classText));
    } else {
        m_errorString += generateErrorString(5, QString::number(StyleObjectID::NullType), name);
        return false;
    }
    bool ok = false;
    if (object != nullptr) {
        if (existing) {
            if (name == X::rootTag)
                ok = readRoot(stream, tree, object);
            else if (name == X::componentsTag)
                ok = readComponents(stream, tree, object);
            else
                ok = readArtboards(stream, tree, object);
        } else {
            object->beginUpdate();
            const StyleObjectID::Type type = object->type();
            ok = castDerivedTo<IStyleObjectContainer>(object) != nullptr && type != StyleObjectID::LinkType
                ? readContainer(stream, tree, object)
                : readShape(stream, tree, object);
            object->endUpdate();
        }
    }
    if (ok) {
        if (stream.name().toStringView() != name || stream.tokenType() != QXmlStreamReader::EndElement)
            stream.skipCurrentElement();
        return true;
    }
    if (stream.hasError())
        m_errorString += generateErrorString(7, stream.errorString());
    m_errorString += generateErrorString(3, name);
    return false;
}

bool StyleObjectReader::readShape(IXmlStreamReader &stream, StyleObjectTree *, StyleObject *object)
{
    if (!readObjectBase(stream, object))
        return false;
    stream.skipCurrentElement();
    return !stream.hasError();
}

bool StyleObjectReader::readContainer(IXmlStreamReader &stream, StyleObjectTree *tree, StyleObject *object)
{
    if (!readObjectBase(stream, object))
        return false;
    while (stream.readNextStartElement()) {
        if (isElement(stream, X::childrenTag) || isElement(stream, X::clipTag)) {
            if (!readChildren(stream, tree, stream.name().toString(), StyleObjectID(object)))
                return false;
        } else {
            stream.skipCurrentElement();
        }
    }
    return !stream.hasError();
}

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

bool StyleObjectReader::readComponentMetaInfo(IXmlStreamReader &stream, StyleObject *)
{
    stream.skipCurrentElement();
    return true;
}

bool StyleObjectReader::readFill(IXmlStreamReader &stream, StyleShapeFill &fill)
{
    if (stream.name().toStringView() != QLatin1String("Fill"))
        return false;
    const QXmlStreamAttributes attributes = stream.attributes();
    const StyleShapeFill::Type type = X::getShapeFillTypeValue(attributes.value(QLatin1String("fillType")).toString());
    const bool transparent = attributes.value(QLatin1String("transparent")) == X::trueLiteral;
    QUuid link;
    if (readPaletteLink(attributes, link))
        fill.setColorLink(link);
    const double opacity = doubleAttribute(attributes, QLatin1String("opacity"), 1.0);
    QColor color;
    if (readColor(attributes, X::colorAttr, color))
        fill.setSolidColor(color);
    // Textures and gradients are read with the other appearance values.
    stream.skipCurrentElement();
    fill.setType(type);
    fill.setOpacity(opacity);
    fill.setTransparent(transparent);
    return !stream.hasError();
}

bool StyleObjectReader::readPaletteLink(const QXmlStreamAttributes &attributes, QUuid &uuid)
{
    if (!attributes.hasAttribute(X::colorLinkAttr))
        return false;
    uuid = QUuid::fromString(attributes.value(X::colorLinkAttr));
    return true;
}

bool StyleObjectReader::readQRectFAttr(IXmlStreamReader &stream, QRectF &rect)
{
    const QXmlStreamAttributes attributes = stream.attributes();
    rect = QRectF(doubleAttribute(attributes, X::rectLeftAttr), doubleAttribute(attributes, X::rectTopAttr),
                  doubleAttribute(attributes, X::widthAttr), doubleAttribute(attributes, X::heightAttr));
    return true;
}

bool StyleObjectReader::readPoint(IXmlStreamReader &stream, const QString &name, QPointF &point)
{
    if (stream.name().toStringView() != name)
        return false;
    const QXmlStreamAttributes attributes = stream.attributes();
    point = QPointF(doubleAttribute(attributes, X::pointXAttr), doubleAttribute(attributes, X::pointYAttr));
    stream.skipCurrentElement();
    return true;
}

bool StyleObjectReader::readColor(const QXmlStreamAttributes &attributes, const QString &name, QColor &color)
{
    if (!attributes.hasAttribute(name))
        return false;
    color = QColor::fromString(attributes.value(name));
    return true;
}

bool StyleObjectReader::readIntElement(IXmlStreamReader &stream, const QString &name, int &value)
{
    if (stream.name().toStringView() != name)
        return false;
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
        value = stream.text().toString().toLower() == X::trueLiteral;
        stream.readNextStartElement();
    }
    return true;
}

QUuid StyleObjectReader::readUuid(IXmlStreamReader &)
{
    return QUuid();
}

} // namespace kx
