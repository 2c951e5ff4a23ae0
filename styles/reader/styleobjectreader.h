// SPDX-License-Identifier: MIT
#ifndef STYLEOBJECTREADER_H
#define STYLEOBJECTREADER_H

#include <styleobjectid.h>
#include <styleobjecttheme.h>

#include <QtCore/qpoint.h>
#include <QtCore/qrect.h>
#include <QtCore/qstring.h>
#include <QtCore/quuid.h>
#include <QtGui/qcolor.h>

class IXmlStreamReader;
class QIODevice;
class QXmlStreamAttributes;

namespace kx
{

class StyleObject;
class StyleObjectTree;
class StyleShapeFill;

// The reading steps of a design document, each answering whether it read
// its element; a false answer refuses the whole document.
class IStyleObjectReader
{
public:
    virtual bool readTreeFromFile(IXmlStreamReader &stream, StyleObjectTree *tree) = 0;
    virtual bool readCommonObjects(IXmlStreamReader &stream, StyleObjectTree *tree) = 0;
    virtual bool readTheme(IXmlStreamReader &stream, StyleObjectTheme *theme) = 0;
    virtual bool readThemeColor(IXmlStreamReader &stream, StyleObjectThemeColor &color) = 0;
    virtual bool readThemeColorValue(IXmlStreamReader &stream, StyleObjectThemeColorValue &value) = 0;
    virtual bool readThemeFont(IXmlStreamReader &stream, StyleObjectThemeFont &font) = 0;
    virtual bool readThemeFontValue(IXmlStreamReader &stream, StyleObjectThemeFontValue &value) = 0;
    virtual bool readResources(IXmlStreamReader &stream, StyleObjectTheme *theme) = 0;
    virtual bool readResource(IXmlStreamReader &stream, StyleResource &resource) = 0;
    virtual bool readObjectBase(IXmlStreamReader &stream, StyleObject *object) = 0;
    virtual bool readObject(IXmlStreamReader &stream, StyleObjectID parent) = 0;
    virtual bool readShape(IXmlStreamReader &stream, StyleObjectTree *tree, StyleObject *object) = 0;
    virtual bool readContainer(IXmlStreamReader &stream, StyleObjectTree *tree, StyleObject *object) = 0;
    virtual bool readChildren(IXmlStreamReader &stream, StyleObjectTree *tree, const QString &name,
                              StyleObjectID parent)
        = 0;
    virtual bool readRoot(IXmlStreamReader &stream, StyleObjectTree *tree, StyleObject *root) = 0;
    virtual bool readComponents(IXmlStreamReader &stream, StyleObjectTree *tree, StyleObject *components) = 0;
    virtual bool readArtboards(IXmlStreamReader &stream, StyleObjectTree *tree, StyleObject *artboards) = 0;
    virtual bool readComponentMetaInfo(IXmlStreamReader &stream, StyleObject *component) = 0;
    virtual bool readFill(IXmlStreamReader &stream, StyleShapeFill &fill) = 0;
    virtual bool readPaletteLink(const QXmlStreamAttributes &attributes, QUuid &uuid) = 0;
    virtual bool readQRectFAttr(IXmlStreamReader &stream, QRectF &rect) = 0;
    virtual bool readPoint(IXmlStreamReader &stream, const QString &name, QPointF &point) = 0;
    virtual bool readColor(const QXmlStreamAttributes &attributes, const QString &name, QColor &color) = 0;
    virtual bool readIntElement(IXmlStreamReader &stream, const QString &name, int &value) = 0;
    virtual bool readDoubleElement(IXmlStreamReader &stream, const QString &name, double &value) = 0;
    virtual bool readTextElement(IXmlStreamReader &stream, const QString &name, QString &text) = 0;
    virtual bool readBoolElement(IXmlStreamReader &stream, const QString &name, bool &value) = 0;
    virtual QUuid readUuid(IXmlStreamReader &stream) = 0;

protected:
    ~IStyleObjectReader() = default;
};

// Reads a design document, plain XML or Fast Infoset, into a tree. A refused
// document leaves the tree empty, as clear() makes it, and says why in
// numbered error lines.
class StyleObjectReader : public IStyleObjectReader
{
public:
    enum FileFormat
    {
        UnknownFormat = 0,
        XmlFormat = 1,
        FastInfosetFormat = 2,
        ZipFormat = 3
    };
    // Object elements nested deeper are refused, so that no document can
    // exhaust the stack.
    static constexpr int MaximumDepth = 256;

    explicit StyleObjectReader(StyleObjectTree *tree);

    bool readFile(const QString &fileName);
    const QString &errorString() const { return m_errorString; }
    static int getFileFormat(QIODevice *device);
    static QString generateErrorString(int code, const QString &argument, const QString &argument2 = QString());

    bool readTreeFromFile(IXmlStreamReader &stream, StyleObjectTree *tree) override;
    bool readCommonObjects(IXmlStreamReader &stream, StyleObjectTree *tree) override;
    bool readTheme(IXmlStreamReader &stream, StyleObjectTheme *theme) override;
    bool readThemeColor(IXmlStreamReader &stream, StyleObjectThemeColor &color) override;
    bool readThemeColorValue(IXmlStreamReader &stream, StyleObjectThemeColorValue &value) override;
    bool readThemeFont(IXmlStreamReader &stream, StyleObjectThemeFont &font) override;
    bool readThemeFontValue(IXmlStreamReader &stream, StyleObjectThemeFontValue &value) override;
    bool readResources(IXmlStreamReader &stream, StyleObjectTheme *theme) override;
    bool readResource(IXmlStreamReader &stream, StyleResource &resource) override;
    bool readObjectBase(IXmlStreamReader &stream, StyleObject *object) override;
    bool readObject(IXmlStreamReader &stream, StyleObjectID parent) override;
    bool readShape(IXmlStreamReader &stream, StyleObjectTree *tree, StyleObject *object) override;
    bool readContainer(IXmlStreamReader &stream, StyleObjectTree *tree, StyleObject *object) override;
    bool readChildren(IXmlStreamReader &stream, StyleObjectTree *tree, const QString &name,
                      StyleObjectID parent) override;
    bool readRoot(IXmlStreamReader &stream, StyleObjectTree *tree, StyleObject *root) override;
    bool readComponents(IXmlStreamReader &stream, StyleObjectTree *tree, StyleObject *components) override;
    bool readArtboards(IXmlStreamReader &stream, StyleObjectTree *tree, StyleObject *artboards) override;
    bool readComponentMetaInfo(IXmlStreamReader &stream, StyleObject *component) override;
    bool readFill(IXmlStreamReader &stream, StyleShapeFill &fill) override;
    bool readPaletteLink(const QXmlStreamAttributes &attributes, QUuid &uuid) override;
    bool readQRectFAttr(IXmlStreamReader &stream, QRectF &rect) override;
    bool readPoint(IXmlStreamReader &stream, const QString &name, QPointF &point) override;
    bool readColor(const QXmlStreamAttributes &attributes, const QString &name, QColor &color) override;
    bool readIntElement(IXmlStreamReader &stream, const QString &name, int &value) override;
    bool readDoubleElement(IXmlStreamReader &stream, const QString &name, double &value) override;
    bool readTextElement(IXmlStreamReader &stream, const QString &name, QString &text) override;
    bool readBoolElement(IXmlStreamReader &stream, const QString &name, bool &value) override;
    QUuid readUuid(IXmlStreamReader &stream) override;

private:
    bool readContainerElement(IXmlStreamReader &stream, StyleObjectTree *tree, const QString &name,
                              StyleObject *container);

    StyleObjectTree *m_tree;
    QString m_errorString;
    int m_depth = 0;
};

} // namespace kx

#endif
