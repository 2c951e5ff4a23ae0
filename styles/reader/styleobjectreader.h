// SPDX-License-Identifier: MIT
#ifndef STYLEOBJECTREADER_H
#define STYLEOBJECTREADER_H

#include <styleobjectid.h>
#include <styleobjecttheme.h>
#include <styleobjectxml.h>

#include <QtCore/qpoint.h>
#include <QtCore/qrect.h>
#include <QtCore/qstring.h>
#include <QtCore/quuid.h>
#include <QtGui/qcolor.h>

// Turns a design document into a tree of style objects, through an interface with one reading step
// per kind of element and the class that implements it. A caller constructs the reader with the
// tree to fill and calls readFile(). The steps share a stream, and each takes the object, value or
// parent it is to fill. Since most steps answer just yes or no, the reason for a refusal, the
// nesting depth and the mark of a hostile document live in the reader itself, shared by the steps
// of one read. One reader therefore cannot serve two reads at once.
class IXmlStreamReader;
class QIODevice;
// The name alone is enough for this header, even where a helper below returns the type by value.
// Code that defines or calls that helper needs the full Qt header.
class QXmlStreamAttributes;

namespace kx
{

// These classes appear below just as pointers, so their names suffice here. A source file that
// looks inside one has to include its header.
class StyleArtboard;
class StyleComponent;
class StyleComponentState;
class StyleCompound;
class StyleEllipse;
class StyleGrid;
class StyleGroup;
class StyleLine;
class StyleMask;
class StyleObject;
class StyleObjectTree;
class StylePath;
class StylePolygon;
class StyleRect;
class StyleShape;
class StyleText;

// The reading steps of a design document, each answering whether it read
// its element; a false answer refuses the whole document.
class IStyleObjectReader
{
public:
    // Takes an open stream, not a file name. The stream is an interface, so the steps are not tied
    // to one encoding of the document.
    virtual bool readTreeFromFile(IXmlStreamReader &stream, StyleObjectTree *tree) = 0;
    virtual bool readCommonObjects(IXmlStreamReader &stream, StyleObjectTree *tree) = 0;
    virtual bool readTheme(IXmlStreamReader &stream, StyleObjectTheme *theme) = 0;
    // Steps with a reference parameter fill a value the caller owns. After a false answer the
    // document is refused, so the caller must not go on to use what the step left in that value.
    virtual bool readThemeColor(IXmlStreamReader &stream, StyleObjectThemeColor &color) = 0;
    virtual bool readThemeColorValue(IXmlStreamReader &stream, StyleObjectThemeColorValue &value) = 0;
    virtual bool readThemeFont(IXmlStreamReader &stream, StyleObjectThemeFont &font) = 0;
    virtual bool readThemeFontValue(IXmlStreamReader &stream, StyleObjectThemeFontValue &value) = 0;
    virtual bool readResources(IXmlStreamReader &stream, StyleObjectTheme *theme) = 0;
    virtual bool readResource(IXmlStreamReader &stream, StyleResource &resource) = 0;
    virtual bool readObjectBase(IXmlStreamReader &stream, StyleObject *object) = 0;
    // Gets a parent identifier but, unlike readChildren, no tree. An implementation must therefore
    // hold the tree itself.
    virtual bool readObject(IXmlStreamReader &stream, StyleObjectID parent) = 0;
    virtual bool readShape(IXmlStreamReader &stream, StyleShape *shape) = 0;
    // Takes an interface instead of a shape class, so that shapes of different kinds can share the
    // step as long as they implement it. readShapeRounded and readContainer are built the same
    // way.
    virtual bool readShapeAppearance(IXmlStreamReader &stream, IStyleShapeAppearance *appearance) = 0;
    virtual bool readShapeRounded(IXmlStreamReader &stream, IStyleRoundedShape *shape) = 0;
    virtual bool readContainer(IXmlStreamReader &stream, IStyleFrame *frame) = 0;
    // Gets the tree besides the shape, which readShape does without. With it the step can call
    // readChildren, which needs a tree to put nested objects in.
    virtual bool readRect(IXmlStreamReader &stream, StyleObjectTree *tree, StyleRect *rect) = 0;
    virtual bool readLine(IXmlStreamReader &stream, StyleObjectTree *tree, StyleLine *line) = 0;
    virtual bool readEllipse(IXmlStreamReader &stream, StyleObjectTree *tree, StyleEllipse *ellipse) = 0;
    virtual bool readPolygon(IXmlStreamReader &stream, StyleObjectTree *tree, StylePolygon *polygon) = 0;
    virtual bool readPath(IXmlStreamReader &stream, StyleObjectTree *tree, StylePath *path) = 0;
    virtual bool readPathPart(IXmlStreamReader &stream, PathPart &part) = 0;
    virtual bool readText(IXmlStreamReader &stream, StyleObjectTree *tree, StyleText *text) = 0;
    virtual bool readChildren(IXmlStreamReader &stream, StyleObjectTree *tree, const QString &name,
                              StyleObjectID parent)
        = 0;
    virtual bool readRoot(IXmlStreamReader &stream, StyleObjectTree *tree, StyleObject *root) = 0;
    virtual bool readComponents(IXmlStreamReader &stream, StyleObjectTree *tree, StyleObject *components) = 0;
    virtual bool readArtboards(IXmlStreamReader &stream, StyleObjectTree *tree, StyleObject *artboards) = 0;
    virtual bool readArtboard(IXmlStreamReader &stream, StyleObjectTree *tree, StyleArtboard *artboard) = 0;
    virtual bool readCompound(IXmlStreamReader &stream, StyleObjectTree *tree, StyleCompound *compound) = 0;
    virtual bool readGrid(IXmlStreamReader &stream, StyleObjectTree *tree, StyleGrid *grid) = 0;
    virtual bool readGroup(IXmlStreamReader &stream, StyleObjectTree *tree, StyleGroup *group) = 0;
    virtual bool readComponent(IXmlStreamReader &stream, StyleObjectTree *tree, StyleComponent *component) = 0;
    virtual bool readComponentState(IXmlStreamReader &stream, StyleObjectTree *tree, StyleComponent *component,
                                    StyleComponentState *state)
        = 0;
    // The parameter is a plain StyleObject despite its name, so what StyleComponent adds is out of
    // reach here without a cast.
    virtual bool readComponentMetaInfo(IXmlStreamReader &stream, StyleObject *component) = 0;
    virtual bool readMask(IXmlStreamReader &stream, StyleObjectTree *tree, StyleMask *mask) = 0;
    virtual bool readMargins(IXmlStreamReader &stream, StyleShapeMargins &margins) = 0;
    virtual bool readPadding(IXmlStreamReader &stream, StyleShapePaddings &paddings) = 0;
    virtual bool readConstraint(IXmlStreamReader &stream, StyleShapeConstraint &constraint) = 0;
    virtual bool readFill(IXmlStreamReader &stream, StyleShapeFill &fill) = 0;
    virtual bool readFillTexture(IXmlStreamReader &stream, StyleTexture &texture) = 0;
    virtual bool readGradient(IXmlStreamReader &stream, StyleGradient &gradient) = 0;
    virtual bool readStroke(IXmlStreamReader &stream, StyleShapeStroke &stroke) = 0;
    virtual bool readEffects(IXmlStreamReader &stream, StyleShapeEffects &effects) = 0;
    virtual bool readFont(IXmlStreamReader &stream, StyleShapeFont &font) = 0;
    // Works on attributes already taken from the element and has no stream, so it cannot move the
    // reading position. It can run before or after other attribute reads of the same element. The
    // same holds for readColor.
    virtual bool readPaletteLink(const QXmlStreamAttributes &attributes, QUuid &uuid) = 0;
    virtual bool readTextAttributes(IXmlStreamReader &stream, StyleTextAttributes &attributes) = 0;
    virtual bool readTextFrame(IXmlStreamReader &stream, StyleTextFrame &frame) = 0;
    virtual bool readTextBlocks(IXmlStreamReader &stream, QList<StyleTextBlock> &blocks) = 0;
    virtual bool readTextBlock(IXmlStreamReader &stream, StyleTextBlock &block) = 0;
    virtual bool readQRectFAttr(IXmlStreamReader &stream, QRectF &rect) = 0;
    virtual bool readPoint(IXmlStreamReader &stream, const QString &name, QPointF &point) = 0;
    virtual bool readColor(const QXmlStreamAttributes &attributes, const QString &name, QColor &color) = 0;
    // The answer and the number travel separately, so an element holding 0 is not mistaken for one
    // that could not be read.
    virtual bool readIntElement(IXmlStreamReader &stream, const QString &name, int &value) = 0;
    virtual bool readDoubleElement(IXmlStreamReader &stream, const QString &name, double &value) = 0;
    virtual bool readTextElement(IXmlStreamReader &stream, const QString &name, QString &text) = 0;
    // Two truth values are in play: the return says whether the element was read, and value says
    // what it held. An element that holds false gives a true return with value set to false.
    virtual bool readBoolElement(IXmlStreamReader &stream, const QString &name, bool &value) = 0;
    // The exception among the steps: it returns the value itself and no success flag, so a caller
    // has just the identifier to judge by.
    virtual QUuid readUuid(IXmlStreamReader &stream) = 0;

protected:
    // Protected and not virtual, so deleting a reader through this interface does not compile.
    // Whoever created the concrete object has to destroy it as that type.
    ~IStyleObjectReader() = default;
};

// Reads a design document, plain XML or Fast Infoset, into a tree. A refused
// document leaves the tree empty, as clear() makes it, and says why in
// numbered error lines.
class StyleObjectReader : public IStyleObjectReader
{
public:
    // getFileFormat answers with these values as a plain int. They are spelled out, so inserting a
    // format must not renumber the others.
    enum FileFormat
    {
        UnknownFormat = 0,
        XmlFormat = 1,
        // Fast Infoset is a binary encoding of the same XML elements and attributes, so the
        // document's structure does not change, just the way it is decoded.
        FastInfosetFormat = 2,
        // Has its own value so that a zip container can be told from unknown data. It is not one
        // of the two encodings this class reads.
        ZipFormat = 3
    };
    // Object elements nested deeper are refused, so that no document can
    // exhaust the stack.
    static constexpr int MaximumDepth = 256;
    // A plain XML element with more attributes is refused before parsing:
    // Qt's XML reader compares every attribute with all before it.
    static constexpr int MaximumAttributes = 32768;
    // A path's stated part count reserves at most this many parts ahead.
    static constexpr int MaximumReservedParts = 1024;

    // The tree stays the caller's: the reader holds a bare pointer and declares no destructor that
    // could free it. The tree has to outlive the reader's use of it.
    explicit StyleObjectReader(StyleObjectTree *tree);

    // The result goes to the tree given at construction. Whatever that tree held before does not
    // survive a refused document, so read into a fresh tree if the old content matters.
    bool readFile(const QString &fileName);
    // Returns a reference to the reader's own string. Copy it if it has to outlast the reader or a
    // later read.
    const QString &errorString() const { return m_errorString; }
    // Static, so a device can be examined before there is a reader or a tree.
    static int getFileFormat(QIODevice *device);
    // Static, so it builds a text without recording it; the caller has to store the result for
    // errorString() to show it. The second argument may be left out for messages that need one.
    static QString generateErrorString(int code, const QString &argument, const QString &argument2 = QString());

    // From here to readUuid the declarations mirror the interface. A signature has to change in
    // both places, and override makes the compiler reject a mismatch.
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
    // The tree within reach here is m_tree, while neighbouring steps are handed one. Both must be
    // the same tree, or the objects of one document would be split between two.
    bool readObject(IXmlStreamReader &stream, StyleObjectID parent) override;
    bool readShape(IXmlStreamReader &stream, StyleShape *shape) override;
    bool readShapeAppearance(IXmlStreamReader &stream, IStyleShapeAppearance *appearance) override;
    bool readShapeRounded(IXmlStreamReader &stream, IStyleRoundedShape *shape) override;
    bool readContainer(IXmlStreamReader &stream, IStyleFrame *frame) override;
    bool readRect(IXmlStreamReader &stream, StyleObjectTree *tree, StyleRect *rect) override;
    bool readLine(IXmlStreamReader &stream, StyleObjectTree *tree, StyleLine *line) override;
    bool readEllipse(IXmlStreamReader &stream, StyleObjectTree *tree, StyleEllipse *ellipse) override;
    bool readPolygon(IXmlStreamReader &stream, StyleObjectTree *tree, StylePolygon *polygon) override;
    // The part count stated in the document is a hint for reserving memory, capped by
    // MaximumReservedParts. A path that states 5000 parts gets room for 1024 ahead; the cap limits
    // the reservation, not the parts a path may have.
    bool readPath(IXmlStreamReader &stream, StyleObjectTree *tree, StylePath *path) override;
    bool readPathPart(IXmlStreamReader &stream, PathPart &part) override;
    bool readText(IXmlStreamReader &stream, StyleObjectTree *tree, StyleText *text) override;
    bool readChildren(IXmlStreamReader &stream, StyleObjectTree *tree, const QString &name,
                      StyleObjectID parent) override;
    bool readRoot(IXmlStreamReader &stream, StyleObjectTree *tree, StyleObject *root) override;
    bool readComponents(IXmlStreamReader &stream, StyleObjectTree *tree, StyleObject *components) override;
    bool readArtboards(IXmlStreamReader &stream, StyleObjectTree *tree, StyleObject *artboards) override;
    bool readArtboard(IXmlStreamReader &stream, StyleObjectTree *tree, StyleArtboard *artboard) override;
    bool readCompound(IXmlStreamReader &stream, StyleObjectTree *tree, StyleCompound *compound) override;
    bool readGrid(IXmlStreamReader &stream, StyleObjectTree *tree, StyleGrid *grid) override;
    bool readGroup(IXmlStreamReader &stream, StyleObjectTree *tree, StyleGroup *group) override;
    bool readComponent(IXmlStreamReader &stream, StyleObjectTree *tree, StyleComponent *component) override;
    bool readComponentState(IXmlStreamReader &stream, StyleObjectTree *tree, StyleComponent *component,
                            StyleComponentState *state) override;
    bool readComponentMetaInfo(IXmlStreamReader &stream, StyleObject *component) override;
    bool readMask(IXmlStreamReader &stream, StyleObjectTree *tree, StyleMask *mask) override;
    bool readMargins(IXmlStreamReader &stream, StyleShapeMargins &margins) override;
    bool readPadding(IXmlStreamReader &stream, StyleShapePaddings &paddings) override;
    bool readConstraint(IXmlStreamReader &stream, StyleShapeConstraint &constraint) override;
    bool readFill(IXmlStreamReader &stream, StyleShapeFill &fill) override;
    bool readFillTexture(IXmlStreamReader &stream, StyleTexture &texture) override;
    bool readGradient(IXmlStreamReader &stream, StyleGradient &gradient) override;
    // The colour sits in a nested fill, which readFirstFill looks for in the first child alone, so
    // the order of the child elements matters.
    bool readStroke(IXmlStreamReader &stream, StyleShapeStroke &stroke) override;
    bool readEffects(IXmlStreamReader &stream, StyleShapeEffects &effects) override;
    bool readFont(IXmlStreamReader &stream, StyleShapeFont &font) override;
    bool readPaletteLink(const QXmlStreamAttributes &attributes, QUuid &uuid) override;
    bool readTextAttributes(IXmlStreamReader &stream, StyleTextAttributes &attributes) override;
    bool readTextFrame(IXmlStreamReader &stream, StyleTextFrame &frame) override;
    bool readTextBlocks(IXmlStreamReader &stream, QList<StyleTextBlock> &blocks) override;
    bool readTextBlock(IXmlStreamReader &stream, StyleTextBlock &block) override;
    bool readQRectFAttr(IXmlStreamReader &stream, QRectF &rect) override;
    bool readPoint(IXmlStreamReader &stream, const QString &name, QPointF &point) override;
    bool readColor(const QXmlStreamAttributes &attributes, const QString &name, QColor &color) override;
    bool readIntElement(IXmlStreamReader &stream, const QString &name, int &value) override;
    bool readDoubleElement(IXmlStreamReader &stream, const QString &name, double &value) override;
    bool readTextElement(IXmlStreamReader &stream, const QString &name, QString &text) override;
    bool readBoolElement(IXmlStreamReader &stream, const QString &name, bool &value) override;
    QUuid readUuid(IXmlStreamReader &stream) override;

private:
    // Takes what readRoot, readComponents and readArtboards take plus an element name, so one body
    // can serve containers that differ in name. The helpers from here on are outside the interface
    // and can change without touching it.
    bool readContainerElement(IXmlStreamReader &stream, StyleObjectTree *tree, const QString &name,
                              StyleObject *container);
    // The common groups and the child loop of the shape containers.
    bool readShapeContainer(IXmlStreamReader &stream, StyleObjectTree *tree, StyleShapeContainer *container);
    bool readAppearanceChild(IXmlStreamReader &stream, StyleObject *object);
    // The first child of a stroke or shadow, read as its colour when it is a fill.
    bool readFirstFill(IXmlStreamReader &stream, StyleShapeFill &color);
    // The current element's attributes; more than the bound allows mark the
    // document hostile and give none.
    QXmlStreamAttributes attributesOf(IXmlStreamReader &stream);
    // Needs no reader state, so the check before parsing and the one in attributesOf can report
    // the same text.
    static QString tooManyAttributes();
    // A number attribute: absent gives the fallback, malformed 0. A value
    // that is no finite number marks the document hostile.
    double number(const QXmlStreamAttributes &attributes, QLatin1String name, double fallback = 0.0);
    // number() gives 0 both for a malformed attribute and, with the default fallback, for an
    // absent one. Here the answer is separate from the value, and there is no fallback to pass.
    bool numberIfPresent(const QXmlStreamAttributes &attributes, QLatin1String name, double &value);

    // Not owned. A copied reader would point at the same tree.
    StyleObjectTree *m_tree;
    // Carries the reason for a refusal out of the steps, whose false answer cannot say why.
    QString m_errorString;
    // Measured against MaximumDepth. It must drop back whenever an object element ends, on failure
    // paths too; otherwise siblings would count as nesting, and 257 objects side by side would
    // look deeper than the 256 allowed.
    int m_depth = 0;
    // Lets helpers that return a value instead of an answer, such as number() and attributesOf(),
    // still refuse the document. The text "abc" merely reads as 0, but "inf" sets this flag. It
    // has to be checked before a document is accepted, since the helper's caller sees an ordinary
    // value.
    bool m_hostile = false;
};

} // namespace kx

#endif
