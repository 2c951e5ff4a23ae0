// SPDX-License-Identifier: MIT
#include "gridbandedtableview.h"

#include <gridcolumnheaderlayout.h>
#include <gridglobal.h>
#include <gridlayoutxml_p.h>
#include <ixmlstream.h>

#include <QtCore/qmap.h>
#include <QtCore/qpointer.h>

using namespace ZvlLayoutXml;

namespace
{
// Writes a banded view's layout to XML and applies it again on reading. The bands come first, in
// an element of their own, and the base class then handles the rest of the view. For a column, the
// base class handles its own element and a banded one follows it as a sibling, so both directions
// depend on the same order. Loading can also run as a checking pass, which walks and validates the
// same elements but sets nothing here. Setters may delete the view or column, so QPointer guards
// are tested between steps.
const QString BandsElement = QStringLiteral("Zarvel:Bands");
const QString BandElement = QStringLiteral("Zarvel:Band");
const QString BandedDataElement = QStringLiteral("Zarvel:BandedData");
} // namespace

bool GridBandedTableView::saveLayoutToXML(IXmlStreamWriter *writer, GridBase::SaveOption options)
{
    if (!writer)
        return false;
    const GridColumnHeaderLayout *header = headerLayout();
    // QMultiMap puts a later band before the earlier ones of its key.
    QMultiMap<int, GridTableBand *> byVisual;
    // Bands are written in ascending visual order, whatever their order in the list. With visual
    // indexes 1, 0, 1 for bands 0, 1, 2, the ids come out as 1, 2, 0.
    for (GridTableBand *band : bands())
        byVisual.insert(band->visualIndex(), band);
    writer->writeStartElement(BandsElement);
    for (GridTableBand *band : std::as_const(byVisual)) {
        const GridColumnHeaderItem *item = header ? header->getItem(band) : nullptr;
        writer->writeStartElement(BandElement);
        writer->writeAttribute(QStringLiteral("id"), formatXML.arg(getBandIndex(band)));
        writer->writeAttribute(QStringLiteral("bid"), formatXML.arg(band->bandIndex()));
        // The header item's width keeps its fraction; the band's own integer width serves only
        // when the header has no item for it.
        writer->writeAttribute(QStringLiteral("width"), numberText(item ? item->widthF() : double(band->width())));
        writer->writeAttribute(QStringLiteral("visual"), formatXML.arg(band->visualIndex()));
        saveColumnBaseLayout(band, writer);
        writer->writeEndElement();
    }
    writer->writeEndElement();
    return GridTableView::saveLayoutToXML(writer, options);
}

// The base class writes its element first, because loading looks for the banded data right after
// it. A column that is not banded still gets the element, with band -1, row 0 and span 1, so the
// reader finds the same structure for either kind.
bool GridBandedTableView::saveTableColumnLayout(const GridColumn *column, IXmlStreamWriter *writer)
{
    if (!GridTableView::saveTableColumnLayout(column, writer))
        return false;
    const auto *banded = qobject_cast<const GridBandedTableColumn *>(column);
    const GridColumnHeaderLayout *header = headerLayout();
    const GridColumnHeaderItem *item = header ? header->getItem(column) : nullptr;
    writer->writeEmptyElement(BandedDataElement);
    writer->writeAttribute(QStringLiteral("bid"), formatXML.arg(banded ? banded->bandIndex() : -1));
    writer->writeAttribute(QStringLiteral("rindex"), formatXML.arg(banded ? banded->rowIndex() : 0));
    writer->writeAttribute(QStringLiteral("rspan"), formatXML.arg(item ? item->rowSpan() : 1));
    return true;
}

// Expects the reader on the start of the bands element. A wrong structure or an unknown band id
// fails the load, while an out-of-range parent or visual index is skipped and the band keeps its
// current one. Bands before a failure stay changed unless this is a checking pass.
bool GridBandedTableView::loadLayoutFromXML(IXmlStreamReader *reader)
{
    if (!reader)
        return false;
    if (!isStartOf(reader, u"Bands"))
        return fail(reader, QStringLiteral("Expected \"Bands\", found %1").arg(found(reader)));
    QPointer<GridBandedTableView> guard(this);
    const bool checking = isChecking(this);
    while (reader->readNextStartElement()) {
        if (reader->name().toStringView() != u"Band")
            return fail(reader, QStringLiteral("Expected \"Band\", found %1").arg(found(reader)));
        const std::optional<int> id = intAttribute(reader, QStringLiteral("id"));
        if (!id || *id < 0 || *id >= bandCount())
            return fail(reader, QStringLiteral("The view has no band %1").arg(id ? *id : -1));
        if (checking) {
            reader->skipCurrentElement();
            continue;
        }
        GridTableBand *band = getBand(*id);
        // A parent named by no band would drop the band to the top level;
        // only -1 asks for that.
        if (const std::optional<int> bid = intAttribute(reader, QStringLiteral("bid"))) {
            // With three bands, band 1 accepts parents -1, 0 and 2; 1 would make it its own
            // parent, and 3 does not exist.
            if (*bid >= -1 && *bid < bandCount() && *bid != *id)
                band->setBandIndex(*bid);
        }
        if (!guard)
            return false;
        if (const std::optional<double> width = widthAttribute(reader, QStringLiteral("width"))) {
            GridColumnHeaderLayout *header = headerLayout();
            if (GridColumnHeaderItem *item = header ? header->getItem(band) : nullptr) {
                item->setWidthF(*width);
                header->changed();
            }
        }
        if (const std::optional<int> visual = intAttribute(reader, QStringLiteral("visual"))) {
            if (*visual >= 0 && *visual < bandCount())
                band->setVisualIndex(*visual);
        }
        // The first test keeps a deleted view from being called, the second catches a deletion
        // during the call itself.
        if (!guard || !loadColumnBaseLayout(band, reader) || !guard)
            return false;
        reader->skipCurrentElement();
    }
    // The loop also stops on a read error or premature end, so only the closing tag proves that
    // the band list was complete.
    if (reader->tokenType() != QXmlStreamReader::EndElement || reader->name().toStringView() != u"Bands")
        return fail(reader, QStringLiteral("Expected the end of \"Bands\", found %1").arg(found(reader)));
    // The base class is handed the reader on the start element that follows the bands.
    if (!reader->readNextStartElement())
        return fail(reader, QStringLiteral("The layout has no columns after its bands"));
    return GridTableView::loadLayoutFromXML(reader);
}

// Expects the reader on the column's base element. The visual index is taken before the base call,
// since that call moves the reader on and the attributes are then out of reach.
bool GridBandedTableView::loadTableColumnLayout(GridColumn *column, IXmlStreamReader *reader)
{
    QPointer<GridColumn> guard(column);
    // The visual index is a place among the band's columns: a column that
    // changes band takes it again in its new band.
    // -1 when absent: no place to take.
    const int visual = reader && isStartOf(reader, u"TabularData")
        ? intAttribute(reader, QStringLiteral("visual")).value_or(-1)
        : -1;
    if (!GridTableView::loadTableColumnLayout(column, reader) || !guard)
        return false;
    if (!reader->readNextStartElement() || reader->name().toStringView() != u"BandedData")
        return fail(reader, QStringLiteral("Expected \"BandedData\", found %1").arg(found(reader)));
    auto *banded = qobject_cast<GridBandedTableColumn *>(column);
    // The element is still consumed, so the reader ends in the same place as after a real load.
    if (!banded || isChecking(this)) {
        reader->skipCurrentElement();
        return true;
    }
    if (const std::optional<int> bid = intAttribute(reader, QStringLiteral("bid"))) {
        if (*bid >= -1 && *bid < bandCount() && *bid != banded->bandIndex()) {
            banded->setBandIndex(*bid);
            // Runs only after a change of band; setting the band may have deleted the column,
            // hence the guard before it is touched again.
            if (guard && visual >= 0 && visual < getColumnCount() && visual != banded->visualIndex())
                banded->setVisualIndex(visual);
        }
    }
    // A band has no more rows than the view has columns: a larger row or
    // span names nothing a layout could show.
    const int rowLimit = getColumnCount();
    if (const std::optional<int> row = intAttribute(reader, QStringLiteral("rindex")); row && guard) {
        // Rows count from 0 and spans from 1: with four columns, rows 0 to 3 and spans 1 to 4 are
        // accepted.
        if (*row >= 0 && *row < rowLimit && *row != banded->rowIndex())
            banded->setRowIndex(*row);
    }
    if (const std::optional<int> span = intAttribute(reader, QStringLiteral("rspan")); span && guard) {
        GridColumnHeaderLayout *header = headerLayout();
        GridColumnHeaderItem *item = header ? header->getItem(banded) : nullptr;
        if (item && *span >= 1 && *span <= rowLimit && *span != item->rowSpan()) {
            item->setRowSpan(*span);
            header->changed();
        }
    }
    if (!guard)
        return false;
    reader->skipCurrentElement();
    return true;
}
