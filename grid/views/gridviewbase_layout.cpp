// SPDX-License-Identifier: MIT
#include "gridviewbase.h"
#include "gridbase.h"
#include "gridcolumn.h"
#include "gridcolumnheaderlayout.h"
#include "gridfindpanelinterface_p.h"
#include "gridlayoutxml_p.h"

#include <gridfilter.h>
#include <gridfilter_p.h>
#include <gridglobal.h>
#include <gridmodeldatabinding.h>
#include <gridsummary.h>
#include <ixmlstream.h>
#include <xmlstream.h>

#include <QtCore/qbuffer.h>
#include <QtCore/qmap.h>
#include <QtCore/qpointer.h>

#include <algorithm>

using namespace ZvlLayoutXml;

namespace
{
// Element names carry their prefix, because isQualified compares the whole qualified name. The
// prefix must stay the one saveToXML declares, or the root, the misc element and its children are
// no longer recognised on loading.
const QString StorageElement = QStringLiteral("Zarvel:GridStorage");
const QString ColumnsElement = QStringLiteral("Zarvel:Columns");
const QString ColumnElement = QStringLiteral("Zarvel:Column");
const QString TabularDataElement = QStringLiteral("Zarvel:TabularData");
const QString MiscElement = QStringLiteral("Zarvel:Misc");
const QString OptionsElement = QStringLiteral("Zarvel:Options");
const QString FilterElement = QStringLiteral("Zarvel:Filter");
const QString SummaryElement = QStringLiteral("Zarvel:Summary");
const QString LayoutRowsElement = QStringLiteral("Zarvel:GridRows");
const QString FindPanelElement = QStringLiteral("Zarvel:FindPanel");
const QString LayoutType = QStringLiteral("layout");
// The version put on the root. isAcceptedVersion lists it beside the older ones, so raising it
// here keeps new files readable, but the old value then has to be added to that list.
const QString WrittenVersion = QStringLiteral("2.3");

// Compares the version text exactly: "2.0" passes, while "2" or "2.00" is refused.
bool isAcceptedVersion(const QString &version)
{
    static const QStringList accepted = {QStringLiteral("1.1"), QStringLiteral("1.2"), QStringLiteral("2.0"),
                                         QStringLiteral("2.1"), QStringLiteral("2.2"), WrittenVersion};
    return accepted.contains(version);
}

// Compares prefix and local name together, unlike the tests on name() in loadLayoutFromXML, which
// look at the local name alone.
bool isQualified(const IXmlStreamReader *reader, const QString &qualifiedName)
{
    return zvl_xmlstring_equal(reader->qualifiedName(), qualifiedName);
}

bool boolAttribute(const IXmlStreamReader *reader, const QString &name)
{
    const QString text = reader->attributeValue(name).toString();
    return zvl_xmlstring_toBool(QStringSubset(text));
}

// Gives the number 1 or 0 rather than a word, since loadColumnBaseLayout reads "visible" back as
// an integer and compares it with 0.
QString flag(bool value)
{
    return formatXML.arg(value ? 1 : 0);
}

// Only an id the model gives can tell columns apart; a missing one is
// written as nothing.
bool hasId(const QVariant &id)
{
    return id.isValid() && !id.isNull();
}
} // namespace

// Writes the root with the columns first and the misc element second, the order readDocument
// insists on. A false return from the misc part leaves the root open and the document unended, so
// the output has to be thrown away.
bool GridViewBase::saveToXML(IXmlStreamWriter *writer, GridBase::SaveOption options)
{
    if (!writer)
        return false;
    writer->writeStartDocument();
    // The namespace is declared before the root is started, so that the declaration lands on the
    // root and covers every prefixed name inside it.
    writer->writeNamespace(zarvelGridNamespaceUri, QStringLiteral("Zarvel"));
    writer->writeStartElement(StorageElement);
    writer->writeAttribute(QStringLiteral("type"), LayoutType);
    writer->writeAttribute(QStringLiteral("version"), WrittenVersion);
    saveLayoutToXML(writer, options);
    if (!saveMiscToXML(writer, options))
        return false;
    writer->writeEndElement();
    writer->writeEndDocument();
    return true;
}

// Writes one element per column in ascending visual order, which is also the order in which the
// loader applies them. With A at visual index 2, B at 0 and C at 1, the file lists B, C, A.
bool GridViewBase::saveLayoutToXML(IXmlStreamWriter *writer, GridBase::SaveOption options)
{
    Q_UNUSED(options);
    if (!writer)
        return false;
    // QMultiMap puts a later value before the earlier ones of its key.
    QMultiMap<int, GridColumn *> byVisual;
    for (int i = 0; i < getColumnCount(); ++i) {
        // All columns are collected before the first element is written, so a column of another
        // type makes the method fail without leaving a half-written list.
        auto *column = qobject_cast<GridColumn *>(getColumn(i));
        if (!column)
            return false;
        byVisual.insert(column->visualIndex(), column);
    }
    writer->writeStartElement(ColumnsElement);
    for (GridColumn *column : std::as_const(byVisual)) {
        writer->writeStartElement(ColumnElement);
        const GridModelDataBinding *binding = column->dataBinding();
        // The name is written even when there is no binding, then as empty text. The loader tries
        // "hid" first, then this name, and looks at a plain "id" only where no name attribute
        // exists.
        writer->writeAttribute(QStringLiteral("name"), binding ? binding->columnName() : QString());
        const QVariant id = binding ? binding->id() : QVariant();
        if (hasId(id))
            writer->writeAttribute(QStringLiteral("hid"), id.toString());
        // The base part adds attributes to the column element itself, so it must run before the
        // table part opens a child element; after that the start tag is closed to further
        // attributes.
        saveColumnBaseLayout(column, writer);
        saveTableColumnLayout(column, writer);
        writer->writeEndElement();
    }
    writer->writeEndElement();
    return true;
}

// Adds attributes to the element the caller has just started and opens none itself. Enumerations
// and flags go out as numbers, which loadColumnBaseLayout checks or masks when it reads them.
bool GridViewBase::saveColumnBaseLayout(const GridColumnBase *column, IXmlStreamWriter *writer)
{
    if (!column || !writer)
        return false;
    writer->writeAttribute(QStringLiteral("iconAlignment"), formatXML.arg(uint(column->iconAlignment().toInt())));
    writer->writeAttribute(QStringLiteral("textAlignment"), formatXML.arg(uint(column->textAlignment().toInt())));
    writer->writeAttribute(QStringLiteral("textElideMode"), formatXML.arg(int(column->textElideMode())));
    writer->writeAttribute(QStringLiteral("visible"), flag(column->isVisible()));
    return true;
}

// Writes the one child that loadLayoutFromXML requires as the first element inside each column it
// recognises.
bool GridViewBase::saveTableColumnLayout(const GridColumn *column, IXmlStreamWriter *writer)
{
    if (!column || !writer)
        return false;
    const GridColumnHeaderLayout *header = headerLayout();
    // The header item holds the fractional width, so it is preferred; the column's own width
    // serves when there is no header layout or the layout has no item for this column.
    const GridColumnHeaderItem *item = header ? header->getItem(column) : nullptr;
    writer->writeEmptyElement(TabularDataElement);
    writer->writeAttribute(QStringLiteral("visual"), formatXML.arg(column->visualIndex()));
    writer->writeAttribute(QStringLiteral("width"), numberText(item ? item->widthF() : double(column->width())));
    writer->writeAttribute(QStringLiteral("sortOrder"), formatXML.arg(int(column->sortOrder())));
    // Only grouped columns get the attribute; a negative group index means the column is not
    // grouped.
    if (column->groupIndex() >= 0)
        writer->writeAttribute(QStringLiteral("group"), formatXML.arg(column->groupIndex()));
    return true;
}

// View options are written whenever the view has them, while filter, summary, rows and find panel
// each depend on a save flag. The loader handles the children in document order, so the order here
// is also the order of applying.
bool GridViewBase::saveMiscToXML(IXmlStreamWriter *writer, GridBase::SaveOption options)
{
    if (!writer)
        return false;
    writer->writeStartElement(MiscElement);
    // The parameter hides the method of the same name, hence the explicit this.
    if (const GridViewOptions *o = this->options()) {
        writer->writeEmptyElement(OptionsElement);
        writer->writeAttribute(QStringLiteral("groupsHeader"), flag(o->groupsHeader()));
        writer->writeAttribute(QStringLiteral("footerSummary"), flag(o->isFooterSummaryVisible()));
        writer->writeAttribute(QStringLiteral("groupSummary"), formatXML.arg(int(o->groupSummaryPlace())));
        if (!qFuzzyCompare(o->zoomFactor(), 1.0))
            writer->writeAttribute(QStringLiteral("zoom"), numberText(o->zoomFactor()));
        // Where newly pinned rows go, as the corner's place button left it.
        if (const GridModelController *c = modelController(); c && c->defaultPinnedPosition() != Zarvel::AtBeginning)
            writer->writeAttribute(QStringLiteral("pinnedPlace"), formatXML.arg(int(c->defaultPinnedPosition())));
    }
    if (options.testFlag(GridBase::SaveFilter)) {
        // A filter that cannot be written whole fails the layout: the file
        // would not read back (the filter has the reason).
        GridFilter *f = filter();
        // The history flag matters only together with the filter flag, since it is looked at
        // nowhere else. Returning here leaves the misc element open, and saveToXML passes the
        // failure on.
        if (f && !f->saveDataToXML(writer, options.testFlag(GridBase::SaveFilterHistory)))
            return false;
    }
    GridModelController *controller = modelController();
    if (options.testFlag(GridBase::SaveSummary) && controller && controller->summary())
        controller->summary()->saveToXML(writer);
    if (options.testFlag(GridBase::SaveRows) && controller)
        controller->saveToXML(writer);
    // A hidden panel is not saved at all. The visibility test also proves that a panel exists,
    // which is why the pointer is used below without a test of its own.
    if (options.testFlag(GridBase::SaveFindPanel) && isFindPanelVisible()) {
        const GridFindPanelInterface *panel = findPanel();
        writer->writeEmptyElement(FindPanelElement);
        writer->writeAttribute(QStringLiteral("text"), panel->selectedText());
        writer->writeAttribute(QStringLiteral("filter"), flag(panel->isFilterActive()));
        writer->writeAttribute(QStringLiteral("caseSensitivity"),
                               flag(panel->selectedCaseSensitivity() == Qt::CaseSensitive));
    }
    writer->writeEndElement();
    return true;
}

namespace
{
// Text as XML content or a double-quoted attribute value that reads back
// as the same characters (line breaks and tabs included).
QString escaped(QStringView text)
{
    QString out;
    // Only a starting size: each escaped character grows the text beyond it, as when "a<b" becomes
    // "a&lt;b".
    out.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'<': out += QLatin1String("&lt;"); break;
        case u'>': out += QLatin1String("&gt;"); break;
        case u'&': out += QLatin1String("&amp;"); break;
        case u'"': out += QLatin1String("&quot;"); break;
        // Line breaks and tabs become character references because an XML parser turns literal
        // ones in attribute values into spaces, and a literal carriage return in content into a
        // line feed.
        case u'\n': out += QLatin1String("&#10;"); break;
        case u'\r': out += QLatin1String("&#13;"); break;
        case u'\t': out += QLatin1String("&#9;"); break;
        default: out += c;
        }
    }
    return out;
}

// Reads the document behind any stream reader to its end and keeps it as
// plain XML, so that it can be read twice; a document the reader cannot
// read to its end is refused here, before anything is applied.
bool recordDocument(IXmlStreamReader *reader, QByteArray &copy)
{
    // Prefers the reader's own reason; an empty one is reported as a document that ends early.
    const auto broken = [reader] {
        const QString why = reader->errorString();
        return fail(reader, QStringLiteral("The layout document is broken: %1")
                                .arg(why.isEmpty() ? QStringLiteral("it ends early") : why));
    };
    // The reader must be fresh, since the first token has to be the start of the document. An
    // invalid token is handled first, so that a parse error is reported as such and not as a wrong
    // position.
    QXmlStreamReader::TokenType t = reader->readNext();
    if (t == QXmlStreamReader::Invalid)
        return broken();
    if (t != QXmlStreamReader::StartDocument)
        return fail(reader, QStringLiteral("The reader does not stand at the start of a document"));
    // No encoding is named, so the copy counts as UTF-8, which is what toUtf8 produces at the end
    // whatever encoding the source used.
    QString out = QStringLiteral("<?xml version=\"1.0\"?>");
    for (;;) {
        t = reader->readNext();
        switch (t) {
        case QXmlStreamReader::StartElement:
            out += u'<' + reader->qualifiedName().toString();
            // Declarations are reported apart from the ordinary attributes and must be copied too,
            // or the prefixes in the copy would be undeclared when it is read again.
            for (const QXmlStreamNamespaceDeclaration &ns : reader->namespaceDeclarations()) {
                out += QLatin1String(" xmlns");
                if (!ns.prefix().isEmpty())
                    out += u':' + ns.prefix().toString();
                out += QLatin1String("=\"") + escaped(ns.namespaceUri()) + u'"';
            }
            for (const QXmlStreamAttribute &attribute : reader->attributes())
                out += u' ' + attribute.qualifiedName().toString() + QLatin1String("=\"") + escaped(attribute.value())
                    + u'"';
            // An empty element needs no case of its own: the reader reports a start and an end for
            // it, so <a/> is copied as <a></a>.
            out += u'>';
            break;
        case QXmlStreamReader::EndElement:
            out += QLatin1String("</") + reader->qualifiedName().toString() + u'>';
            break;
        // CDATA sections arrive as characters too, so they are copied as ordinary escaped text
        // with the same content.
        case QXmlStreamReader::Characters:
            out += escaped(reader->text().toString());
            break;
        case QXmlStreamReader::Comment:
            out += QLatin1String("<!--") + reader->text().toString() + QLatin1String("-->");
            break;
        case QXmlStreamReader::ProcessingInstruction:
            out += QLatin1String("<?") + reader->processingInstructionTarget().toString() + u' '
                + reader->processingInstructionData().toString() + QLatin1String("?>");
            break;
        case QXmlStreamReader::EndDocument:
            // The caller's array is filled only here, so a document that breaks off leaves it
            // untouched.
            copy = out.toUtf8();
            return true;
        case QXmlStreamReader::NoToken:
        case QXmlStreamReader::Invalid:
            return broken();
        default:
            // A declaration or reference the reader resolved itself.
            break;
        }
    }
}

// Walks the whole document once, either checking or applying, depending on the pass loadFromXML
// has opened on the view. Both passes share this walk, so they agree on the structure: root,
// version, type, columns, misc, end.
bool readDocument(GridViewBase *view, IXmlStreamReader *reader)
{
    QPointer<GridViewBase> guard(view);
    // Asked once at the start, because the view may be gone by the time the answer is needed
    // further down.
    const bool checking = isChecking(view);
    if (reader->readNext() != QXmlStreamReader::StartDocument)
        return fail(reader, QStringLiteral("No document"));
    if (!reader->readNextStartElement() || !isQualified(reader, StorageElement))
        return fail(reader, QStringLiteral("Expected \"%1\", found %2").arg(StorageElement, found(reader)));
    const QString version = reader->attributeValue(QStringLiteral("version")).toString();
    // The quoted text comes from the file, so the message takes no more than its first 32
    // characters.
    if (!isAcceptedVersion(version))
        return fail(reader, QStringLiteral("Unknown layout version \"%1\"").arg(version.left(32)));
    const QString type = reader->attributeValue(QStringLiteral("type")).toString();
    if (type != LayoutType)
        return fail(reader, QStringLiteral("The document is of type \"%1\", not a layout").arg(type.left(32)));
    if (!reader->readNextStartElement())
        return fail(reader, QStringLiteral("The layout has no columns"));
    // The guard is tested even after success, since a handler run by the last column's change can
    // have deleted the view.
    if (!view->loadLayoutFromXML(reader) || !guard)
        return fail(reader, QStringLiteral("The columns are refused"));
    if (!checking)
        view->requestUpdateLayout(false);
    if (!reader->readNextStartElement() || !isQualified(reader, MiscElement))
        return fail(reader, QStringLiteral("Expected \"%1\", found %2").arg(MiscElement, found(reader)));
    // Only the checking pass stops on this result. The applying pass goes on to the deletion test
    // below, and a reader left inside the misc element is then caught by the test for the root's
    // end.
    if (!view->loadMiscFromXML(reader) && checking)
        return fail(reader, QStringLiteral("The view's settings are refused"));
    if (!guard)
        return false;
    // The rest of the root is skipped.
    while (reader->readNextStartElement())
        reader->skipCurrentElement();
    // readNextStartElement returns false both at an end tag and on an error, so the token has to
    // be looked at to tell a proper end from a broken one.
    if (reader->tokenType() != QXmlStreamReader::EndElement || !isQualified(reader, StorageElement))
        return fail(reader, QStringLiteral("The layout does not end where its root ends"));
    QXmlStreamReader::TokenType t = reader->readNext();
    // The writer's line break after the root is no content of its own.
    while (t == QXmlStreamReader::Characters && reader->isWhitespace())
        t = reader->readNext();
    // White space is the only thing allowed between the root's end and the document's end; even a
    // comment there is refused.
    if (t != QXmlStreamReader::EndDocument)
        return fail(reader, QStringLiteral("Content after the root element"));
    return true;
}
} // namespace

// Works in three steps: record the document, walk the copy in a checking pass, then walk it again
// in an applying pass. The copy is needed because a stream reader cannot be rewound.
bool GridViewBase::loadFromXML(IXmlStreamReader *reader)
{
    if (!reader)
        return fail(reader, QStringLiteral("No reader"));
    // The document is read to its end before anything is applied: a broken
    // or cut-off file is refused with the reader's reason, and a file that
    // breaks the document's rules is refused by the checking pass.
    QByteArray copy;
    if (!recordDocument(reader, copy))
        return false;
    // Both replays take over the caller's namespace setting, so that names are split into prefix
    // and local part just as the caller's reader would split them.
    const bool namespaces = reader->namespaceProcessing();
    {
        // The inner block ends the checking pass, with its buffer and reader, before the applying
        // pass starts.
        ScopedPass check(this, true);
        QBuffer buffer(&copy);
        buffer.open(QIODevice::ReadOnly);
        XmlStreamReader replay(&buffer);
        replay.setNamespaceProcessing(namespaces);
        if (!readDocument(this, &replay))
            return fail(&replay, QStringLiteral("The layout document is refused"));
    }
    ScopedPass apply(this, false);
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    XmlStreamReader replay(&buffer);
    replay.setNamespaceProcessing(namespaces);
    // A handler of a change applied during the read may delete the view;
    // the bracket is closed only on a view that still exists.
    QPointer<GridViewBase> guard(this);
    beginUpdate();
    const bool ok = readDocument(this, &replay);
    if (!guard)
        return fail(nullptr, QStringLiteral("The view was deleted while its layout was applied"));
    // Runs after a failed read as well, so each beginUpdate on a surviving view is matched.
    endUpdate();
    // A failure at this point can follow changes that were already made; nothing here takes them
    // back.
    return ok || fail(&replay, QStringLiteral("The layout changed while it was applied"));
}

// Expects the reader on the start of the columns element and leaves it on that element's end, from
// where readDocument looks for the misc element. In the checking pass it matches columns and tests
// the structure, while the two column loaders leave the column unchanged.
bool GridViewBase::loadLayoutFromXML(IXmlStreamReader *reader)
{
    if (!reader)
        return false;
    if (!isStartOf(reader, u"Columns"))
        return fail(reader, QStringLiteral("Expected \"Columns\", found %1").arg(found(reader)));
    QPointer<GridViewBase> guard(this);
    while (reader->readNextStartElement()) {
        if (reader->name().toStringView() != u"Column")
            return fail(reader, QStringLiteral("Expected \"Column\", found %1").arg(found(reader)));
        GridColumnBase *column = nullptr;
        // The model's id is tried first and the name is the fallback. The search stops at the
        // first column without a usable id, and the name then decides.
        if (reader->hasAttribute(QStringLiteral("hid"))) {
            const QVariant hid(reader->attributeValue(QStringLiteral("hid")).toString());
            for (int i = 0; i < getColumnCount() && !column; ++i) {
                const GridModelDataBinding *binding = getDataBinding(getColumn(i));
                const QVariant id = binding ? binding->id() : QVariant();
                if (!hasId(id))
                    break;
                if (id == hid)
                    column = getColumn(i);
            }
        }
        if (!column) {
            // A name attribute that matches nothing does not lead on to "id"; that one is read
            // only where no name was written.
            if (reader->hasAttribute(QStringLiteral("name"))) {
                column = getColumnByModelColumnName(reader->attributeValue(QStringLiteral("name")).toString());
            } else if (const std::optional<int> id = intAttribute(reader, QStringLiteral("id"))) {
                column = getColumnByModelColumn(*id);
            }
        }
        auto *tableColumn = qobject_cast<GridColumn *>(column);
        // A saved column that the view does not have is passed over rather than refused, so a
        // layout still loads after a column was removed. Skipping leaves the reader on this
        // element's end, ready for the next column.
        if (!tableColumn) {
            reader->skipCurrentElement();
            continue;
        }
        // The column may go while its changes are applied; the pointer
        // says so before it is used again.
        QPointer<GridColumn> columnGuard(tableColumn);
        // For a reason: the column may be gone by then.
        const QString caption = tableColumn->caption();
        // Has to come before the next read, because the attributes belong to the start tag the
        // reader stands on now.
        loadColumnBaseLayout(tableColumn, reader);
        if (!guard || !columnGuard)
            return false;
        if (!reader->readNextStartElement())
            return fail(reader, QStringLiteral("The column \"%1\" has no \"TabularData\"").arg(caption));
        if (!loadTableColumnLayout(tableColumn, reader) || !guard)
            return fail(reader, QStringLiteral("The column \"%1\" is refused").arg(caption));
        // Further children after the table data are ignored, which leaves the reader on the
        // column's own end tag.
        while (reader->readNextStartElement())
            reader->skipCurrentElement();
        if (reader->tokenType() != QXmlStreamReader::EndElement)
            return fail(reader, QStringLiteral("A column element does not end"));
    }
    if (reader->tokenType() != QXmlStreamReader::EndElement || reader->name().toStringView() != u"Columns")
        return fail(reader, QStringLiteral("Expected the end of \"Columns\", found %1").arg(found(reader)));
    return true;
}

bool GridViewBase::loadColumnBaseLayout(GridColumnBase *column, IXmlStreamReader *reader)
{
    if (!column || !reader)
        return false;
    // The attributes are values, refused one by one when out of range: a
    // check of the document has nothing to look at here.
    if (isChecking(this))
        return true;
    QPointer<GridColumnBase> guard(column);
    if (const std::optional<int> v = intAttribute(reader, QStringLiteral("iconApperance"))) {
        if (*v >= Zarvel::IconInvisible && *v <= Zarvel::IconAlignRight)
            column->setIconApperance(Zarvel::IconApperance(*v));
    }
    // Keeps only Qt's horizontal and vertical alignment bits. 130 (right, vertically centred)
    // passes unchanged, and 642, which is 130 with bit 512 added, is cut back to 130.
    const uint alignmentMask = uint(Qt::AlignHorizontal_Mask | Qt::AlignVertical_Mask);
    if (const std::optional<uint> v = uintAttribute(reader, QStringLiteral("iconAlignment")))
        column->setIconAlignment(Qt::Alignment::fromInt(int(*v & alignmentMask)));
    if (const std::optional<uint> v = uintAttribute(reader, QStringLiteral("textAlignment")))
        column->setTextAlignment(Qt::Alignment::fromInt(int(*v & alignmentMask)));
    // Out-of-range numbers leave the current mode alone: the valid ones run from 0 to 3, so 4 is
    // ignored.
    if (const std::optional<int> v = intAttribute(reader, QStringLiteral("textElideMode"))) {
        if (*v >= Qt::ElideLeft && *v <= Qt::ElideNone)
            column->setTextElideMode(Qt::TextElideMode(*v));
    }
    // Any number but 0 shows the column. The guard is asked first because an earlier setter may
    // have led to the column's deletion.
    if (const std::optional<int> v = intAttribute(reader, QStringLiteral("visible")); v && guard)
        column->setVisible(*v != 0);
    return true;
}

bool GridViewBase::loadTableColumnLayout(GridColumn *column, IXmlStreamReader *reader)
{
    if (!column || !reader)
        return false;
    if (!isStartOf(reader, u"TabularData"))
        return fail(reader, QStringLiteral("Expected \"TabularData\", found %1").arg(found(reader)));
    // The check is satisfied once the element is there; its values are judged one by one only when
    // they are applied.
    if (isChecking(this)) {
        reader->skipCurrentElement();
        return true;
    }
    QPointer<GridColumn> guard(column);
    // Indexes outside the view would move or group nothing that exists;
    // they are left out rather than pushed to an end.
    if (const std::optional<int> v = intAttribute(reader, QStringLiteral("visual"))) {
        // With five columns, 0 to 4 are taken and 5 is ignored. A column already in its place is
        // not moved, which spares a needless change.
        if (*v >= 0 && *v < getColumnCount() && *v != column->visualIndex())
            column->setVisualIndex(*v);
    }
    // Each step from here on asks the guard again, since the change before it may have deleted the
    // column.
    if (const std::optional<double> width = widthAttribute(reader, QStringLiteral("width")); width && guard) {
        if (GridColumnHeaderLayout *header = headerLayout()) {
            // The width goes to the header item, the place saveTableColumnLayout reads it from
            // first. Without a header layout or an item the saved width is dropped.
            if (GridColumnHeaderItem *item = header->getItem(column)) {
                item->setWidthF(*width);
                header->changed();
            }
        }
    }
    if (const std::optional<int> v = intAttribute(reader, QStringLiteral("sortOrder")); v && guard) {
        if (*v >= Zarvel::SortNone && *v <= Zarvel::SortDescending && Zarvel::SortOrder(*v) != column->sortOrder())
            column->setSortOrder(Zarvel::SortOrder(*v));
    }
    if (const std::optional<int> v = intAttribute(reader, QStringLiteral("group")); v && guard) {
        // Unlike the visual index, -1 is allowed here and takes the column out of grouping; with
        // five columns the accepted range is -1 to 4.
        if (*v >= -1 && *v < getColumnCount() && *v != column->groupIndex())
            column->setGroupIndex(*v);
    }
    // Moves to the end of the element only after all its attributes have been read, as they are
    // lost once the reader goes on.
    reader->skipCurrentElement();
    return true;
}

// Takes the children in whatever order the document has them and skips those it does not know. It
// succeeds only when the reader ends on the misc element's own end tag.
bool GridViewBase::loadMiscFromXML(IXmlStreamReader *reader)
{
    if (!reader || reader->tokenType() != QXmlStreamReader::StartElement || !isQualified(reader, MiscElement))
        return false;
    QPointer<GridViewBase> guard(this);
    const bool checking = isChecking(this);
    while (reader->readNextStartElement()) {
        // Fetched anew for each child, so that no pointer is carried over from before the changes
        // an earlier child made.
        GridModelController *controller = modelController();
        if (isQualified(reader, OptionsElement)) {
            GridViewOptions *o = options();
            std::optional<int> pinnedPlace;
            // Tested in both passes, so a bad value refuses the document before any column has
            // been touched. The other options are simply left alone when their value does not fit.
            if (reader->hasAttribute(QStringLiteral("pinnedPlace"))) {
                pinnedPlace = intAttribute(reader, QStringLiteral("pinnedPlace"));
                if (!pinnedPlace || (*pinnedPlace != Zarvel::AtBeginning && *pinnedPlace != Zarvel::AtEnd))
                    return fail(reader, QStringLiteral("The place of pinned rows \"%1\" is neither 1 nor 2")
                                            .arg(reader->attributeValue(QStringLiteral("pinnedPlace")).toString().left(32)));
            }
            // A missing attribute stands for the beginning, because saveMiscToXML leaves that
            // value out.
            if (controller && !checking)
                controller->setDefaultPinnedPosition(pinnedPlace ? Zarvel::ItemPosition(*pinnedPlace)
                                                                 : Zarvel::AtBeginning);
            if (o && !checking) {
                if (reader->hasAttribute(QStringLiteral("groupsHeader")))
                    o->setGroupsHeader(boolAttribute(reader, QStringLiteral("groupsHeader")));
                if (reader->hasAttribute(QStringLiteral("footerSummary")))
                    o->setFooterSummaryVisible(boolAttribute(reader, QStringLiteral("footerSummary")));
                if (const std::optional<int> v = intAttribute(reader, QStringLiteral("groupSummary"))) {
                    if (*v >= GridViewOptions::SummaryHidden && *v <= GridViewOptions::SummaryRowFooter)
                        o->setGroupSummaryPlace(GridViewOptions::GroupSummaryPlace(*v));
                }
                if (const std::optional<double> zoom = doubleAttribute(reader, QStringLiteral("zoom")))
                    o->setZoomFactor(*zoom);
            }
            reader->skipCurrentElement();
        } else if (isQualified(reader, SummaryElement)) {
            // This test runs while checking too, so a view that cannot take summaries refuses the
            // layout before the applying pass begins; the rows and filter branches do the same.
            if (!controller || !controller->summary())
                return fail(reader, QStringLiteral("The view has no summaries to load"));
            // The summary reader refuses nothing but another element.
            if (checking)
                reader->skipCurrentElement();
            else if (!controller->summary()->loadFromXML(reader))
                return fail(reader, QStringLiteral("The summaries are refused"));
        } else if (isQualified(reader, LayoutRowsElement)) {
            if (!controller)
                return fail(reader, QStringLiteral("The view has no rows to load"));
            // The rows reader refuses only a broken document, which the
            // recorded copy is not.
            if (checking) {
                reader->skipCurrentElement();
            } else {
                // Unless the view keeps its focused row, the focus is moved to an invalid row
                // before the rows are loaded, while the focused column stays.
                if (!options() || !options()->keepFocusedRow())
                    controller->setFocusCell(GridRow(), controller->focusedColumnIndex());
                if (!controller->loadFromXML(reader))
                    return fail(reader, QStringLiteral("The rows are refused"));
            }
        } else if (isQualified(reader, FilterElement)) {
            GridFilter *f = filter();
            if (!f)
                return fail(reader, QStringLiteral("The view has no filter to load"));
            if (checking) {
                QString why;
                // Goes through the filter's data without loading it and collects the reason for a
                // refusal, so that a bad filter is found before anything changes.
                if (!GridFilterPrivate::get(f)->checkData(reader, &why))
                    return fail(reader, QStringLiteral("The filter is refused: %1").arg(why));
            } else {
                if (!f->loadDataFromXML(reader))
                    return fail(reader, QStringLiteral("The filter is refused: %1").arg(f->lastError()));
                // The filter panel follows the loaded filter: shown when it is active, hidden
                // otherwise.
                if (f->isActive())
                    showFilterPanel();
                else
                    hideFilterPanel();
            }
        } else if (isQualified(reader, FindPanelElement) && !checking) {
            // In the checking pass this element falls through to the last branch and is skipped.
            // The attributes are copied first, then case sensitivity is set before the panel is
            // shown and the text afterwards, with the panel looked up again because showing it may
            // run outside code.
            const bool caseSensitive = boolAttribute(reader, QStringLiteral("caseSensitivity"));
            const bool filtering = boolAttribute(reader, QStringLiteral("filter"));
            const QString text = reader->attributeValue(QStringLiteral("text")).toString();
            if (GridFindPanelInterface *panel = findPanel())
                panel->setSelectedCaseSensitivity(caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive);
            showFindPanel(filtering);
            if (!guard)
                return false;
            if (GridFindPanelInterface *panel = findPanel())
                panel->setSelectedText(text);
            reader->skipCurrentElement();
        } else {
            reader->skipCurrentElement();
        }
        // Covers every branch above: after a deletion the next turn would call modelController on
        // a view that no longer exists.
        if (!guard)
            return false;
    }
    // The loop also ends on a read error, so only the matching end tag counts as success.
    return reader->tokenType() == QXmlStreamReader::EndElement && isQualified(reader, MiscElement);
}
