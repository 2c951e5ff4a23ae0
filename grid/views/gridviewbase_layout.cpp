// SPDX-License-Identifier: MIT
#include "gridviewbase.h"
#include "gridbase.h"
#include "gridcolumn.h"
#include "gridcolumnheaderlayout.h"
#include "gridfindpanelinterface.h"
#include "gridlayoutxml_p.h"

#include <gridfilter.h>
#include <gridglobal.h>
#include <gridmodeldatabinding.h>
#include <gridsummary.h>
#include <ixmlstream.h>

#include <QtCore/qmap.h>
#include <QtCore/qpointer.h>

#include <algorithm>

using namespace ZvlLayoutXml;

namespace
{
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
const QString WrittenVersion = QStringLiteral("2.3");

bool isAcceptedVersion(const QString &version)
{
    static const QStringList accepted = {QStringLiteral("1.1"), QStringLiteral("1.2"), QStringLiteral("2.0"),
                                         QStringLiteral("2.1"), QStringLiteral("2.2"), WrittenVersion};
    return accepted.contains(version);
}

bool isQualified(const IXmlStreamReader *reader, const QString &qualifiedName)
{
    return zvl_xmlstring_equal(reader->qualifiedName(), qualifiedName);
}

bool boolAttribute(const IXmlStreamReader *reader, const QString &name)
{
    const QString text = reader->attributeValue(name).toString();
    return zvl_xmlstring_toBool(QStringSubset(text));
}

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

bool GridViewBase::saveToXML(IXmlStreamWriter *writer, GridBase::SaveOption options)
{
    if (!writer)
        return false;
    writer->writeStartDocument();
    writer->writeNamespace(zarvelGridNamespaceUri, QStringLiteral("Zarvel"));
    writer->writeStartElement(StorageElement);
    writer->writeAttribute(QStringLiteral("type"), LayoutType);
    writer->writeAttribute(QStringLiteral("version"), WrittenVersion);
    saveLayoutToXML(writer, options);
    saveMiscToXML(writer, options);
    writer->writeEndElement();
    writer->writeEndDocument();
    return true;
}

bool GridViewBase::saveLayoutToXML(IXmlStreamWriter *writer, GridBase::SaveOption options)
{
    Q_UNUSED(options);
    if (!writer)
        return false;
    // QMultiMap puts a later value before the earlier ones of its key.
    QMultiMap<int, GridColumn *> byVisual;
    for (int i = 0; i < getColumnCount(); ++i) {
        auto *column = qobject_cast<GridColumn *>(getColumn(i));
        if (!column)
            return false;
        byVisual.insert(column->visualIndex(), column);
    }
    writer->writeStartElement(ColumnsElement);
    for (GridColumn *column : std::as_const(byVisual)) {
        writer->writeStartElement(ColumnElement);
        const GridModelDataBinding *binding = column->dataBinding();
        writer->writeAttribute(QStringLiteral("name"), binding ? binding->columnName() : QString());
        const QVariant id = binding ? binding->id() : QVariant();
        if (hasId(id))
            writer->writeAttribute(QStringLiteral("hid"), id.toString());
        saveColumnBaseLayout(column, writer);
        saveTableColumnLayout(column, writer);
        writer->writeEndElement();
    }
    writer->writeEndElement();
    return true;
}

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

bool GridViewBase::saveTableColumnLayout(const GridColumn *column, IXmlStreamWriter *writer)
{
    if (!column || !writer)
        return false;
    const GridColumnHeaderLayout *header = headerLayout();
    const GridColumnHeaderItem *item = header ? header->getItem(column) : nullptr;
    writer->writeEmptyElement(TabularDataElement);
    writer->writeAttribute(QStringLiteral("visual"), formatXML.arg(column->visualIndex()));
    writer->writeAttribute(QStringLiteral("width"), numberText(item ? item->widthF() : double(column->width())));
    writer->writeAttribute(QStringLiteral("sortOrder"), formatXML.arg(int(column->sortOrder())));
    if (column->groupIndex() >= 0)
        writer->writeAttribute(QStringLiteral("group"), formatXML.arg(column->groupIndex()));
    return true;
}

bool GridViewBase::saveMiscToXML(IXmlStreamWriter *writer, GridBase::SaveOption options)
{
    if (!writer)
        return false;
    writer->writeStartElement(MiscElement);
    if (const GridViewOptions *o = this->options()) {
        writer->writeEmptyElement(OptionsElement);
        writer->writeAttribute(QStringLiteral("groupsHeader"), flag(o->groupsHeader()));
        writer->writeAttribute(QStringLiteral("footerSummary"), flag(o->isFooterSummaryVisible()));
        writer->writeAttribute(QStringLiteral("groupSummary"), formatXML.arg(int(o->groupSummaryPlace())));
        if (!qFuzzyCompare(o->zoomFactor(), 1.0))
            writer->writeAttribute(QStringLiteral("zoom"), numberText(o->zoomFactor()));
    }
    if (options.testFlag(GridBase::SaveFilter)) {
        if (GridFilter *f = filter())
            f->saveDataToXML(writer, options.testFlag(GridBase::SaveFilterHistory));
    }
    GridModelController *controller = modelController();
    if (options.testFlag(GridBase::SaveSummary) && controller && controller->summary())
        controller->summary()->saveToXML(writer);
    if (options.testFlag(GridBase::SaveRows) && controller)
        controller->saveToXML(writer);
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

bool GridViewBase::loadFromXML(IXmlStreamReader *reader)
{
    if (!reader)
        return false;
    // A handler of a change applied during the read may delete the view;
    // the bracket is closed only on a view that still exists.
    QPointer<GridViewBase> guard(this);
    beginUpdate();
    const auto read = [&]() -> bool {
        if (reader->readNext() != QXmlStreamReader::StartDocument)
            return false;
        if (!reader->readNextStartElement() || !isQualified(reader, StorageElement))
            return false;
        if (!isAcceptedVersion(reader->attributeValue(QStringLiteral("version")).toString())
            || reader->attributeValue(QStringLiteral("type")).toString() != LayoutType)
            return false;
        if (!reader->readNextStartElement() || !loadLayoutFromXML(reader) || !guard)
            return false;
        requestUpdateLayout(false);
        if (!reader->readNextStartElement() || !isQualified(reader, MiscElement))
            return false;
        loadMiscFromXML(reader);
        if (!guard)
            return false;
        // The rest of the root is skipped.
        while (reader->readNextStartElement())
            reader->skipCurrentElement();
        if (reader->tokenType() != QXmlStreamReader::EndElement || !isQualified(reader, StorageElement))
            return false;
        QXmlStreamReader::TokenType t = reader->readNext();
        // The writer's line break after the root is no content of its own.
        while (t == QXmlStreamReader::Characters && reader->isWhitespace())
            t = reader->readNext();
        return t == QXmlStreamReader::EndDocument;
    };
    const bool ok = read();
    if (guard)
        endUpdate();
    return ok && guard;
}

bool GridViewBase::loadLayoutFromXML(IXmlStreamReader *reader)
{
    if (!reader || !isStartOf(reader, u"Columns"))
        return false;
    QPointer<GridViewBase> guard(this);
    while (reader->readNextStartElement()) {
        if (reader->name().toStringView() != u"Column")
            return false;
        GridColumnBase *column = nullptr;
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
            if (reader->hasAttribute(QStringLiteral("name"))) {
                column = getColumnByModelColumnName(reader->attributeValue(QStringLiteral("name")).toString());
            } else if (const std::optional<int> id = intAttribute(reader, QStringLiteral("id"))) {
                column = getColumnByModelColumn(*id);
            }
        }
        auto *tableColumn = qobject_cast<GridColumn *>(column);
        if (!tableColumn) {
            reader->skipCurrentElement();
            continue;
        }
        // The column may go while its changes are applied; the pointer
        // says so before it is used again.
        QPointer<GridColumn> columnGuard(tableColumn);
        loadColumnBaseLayout(tableColumn, reader);
        if (!guard || !columnGuard || !reader->readNextStartElement())
            return false;
        if (!loadTableColumnLayout(tableColumn, reader) || !guard)
            return false;
        while (reader->readNextStartElement())
            reader->skipCurrentElement();
        if (reader->tokenType() != QXmlStreamReader::EndElement)
            return false;
    }
    return reader->tokenType() == QXmlStreamReader::EndElement && reader->name().toStringView() == u"Columns";
}

bool GridViewBase::loadColumnBaseLayout(GridColumnBase *column, IXmlStreamReader *reader)
{
    if (!column || !reader)
        return false;
    QPointer<GridColumnBase> guard(column);
    if (const std::optional<int> v = intAttribute(reader, QStringLiteral("iconApperance"))) {
        if (*v >= Zarvel::IconInvisible && *v <= Zarvel::IconAlignRight)
            column->setIconApperance(Zarvel::IconApperance(*v));
    }
    const uint alignmentMask = uint(Qt::AlignHorizontal_Mask | Qt::AlignVertical_Mask);
    if (const std::optional<uint> v = uintAttribute(reader, QStringLiteral("iconAlignment")))
        column->setIconAlignment(Qt::Alignment::fromInt(int(*v & alignmentMask)));
    if (const std::optional<uint> v = uintAttribute(reader, QStringLiteral("textAlignment")))
        column->setTextAlignment(Qt::Alignment::fromInt(int(*v & alignmentMask)));
    if (const std::optional<int> v = intAttribute(reader, QStringLiteral("textElideMode"))) {
        if (*v >= Qt::ElideLeft && *v <= Qt::ElideNone)
            column->setTextElideMode(Qt::TextElideMode(*v));
    }
    if (const std::optional<int> v = intAttribute(reader, QStringLiteral("visible")); v && guard)
        column->setVisible(*v != 0);
    return true;
}

bool GridViewBase::loadTableColumnLayout(GridColumn *column, IXmlStreamReader *reader)
{
    if (!column || !reader || !isStartOf(reader, u"TabularData"))
        return false;
    QPointer<GridColumn> guard(column);
    // Indexes outside the view would move or group nothing that exists;
    // they are left out rather than pushed to an end.
    if (const std::optional<int> v = intAttribute(reader, QStringLiteral("visual"))) {
        if (*v >= 0 && *v < getColumnCount() && *v != column->visualIndex())
            column->setVisualIndex(*v);
    }
    if (const std::optional<double> width = widthAttribute(reader, QStringLiteral("width")); width && guard) {
        if (GridColumnHeaderLayout *header = headerLayout()) {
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
        if (*v >= -1 && *v < getColumnCount() && *v != column->groupIndex())
            column->setGroupIndex(*v);
    }
    reader->skipCurrentElement();
    return true;
}

bool GridViewBase::loadMiscFromXML(IXmlStreamReader *reader)
{
    if (!reader || reader->tokenType() != QXmlStreamReader::StartElement || !isQualified(reader, MiscElement))
        return false;
    QPointer<GridViewBase> guard(this);
    while (reader->readNextStartElement()) {
        GridModelController *controller = modelController();
        if (isQualified(reader, OptionsElement)) {
            if (GridViewOptions *o = options()) {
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
            if (!controller || !controller->summary() || !controller->summary()->loadFromXML(reader))
                return false;
        } else if (isQualified(reader, LayoutRowsElement)) {
            if (!controller)
                return false;
            if (!options() || !options()->keepFocusedRow())
                controller->setFocusCell(GridRow(), controller->focusedColumnIndex());
            if (!controller->loadFromXML(reader))
                return false;
        } else if (isQualified(reader, FilterElement)) {
            GridFilter *f = filter();
            if (!f || !f->loadDataFromXML(reader))
                return false;
            if (f->isActive())
                showFilterPanel();
            else
                hideFilterPanel();
        } else if (isQualified(reader, FindPanelElement)) {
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
        if (!guard)
            return false;
    }
    return reader->tokenType() == QXmlStreamReader::EndElement && isQualified(reader, MiscElement);
}
