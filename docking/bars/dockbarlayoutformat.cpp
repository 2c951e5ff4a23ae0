// SPDX-License-Identifier: MIT
// Saving and loading where the tool bars of a bar manager are.
#include "dockbarmanager_p.h"
#include "dockbarlayoutformat_p.h"

#include "dockbarbase_p.h"
#include "dockbarsite_p.h"
#include "docktoolbar_p.h"

#include <ixmlstream.h>
#include <xmlstream.h>

#include <zarveldockinglogging_p.h>

#include <QtCore/qfile.h>
#include <QtCore/qsavefile.h>
#include <QtCore/qset.h>
#include <QtGui/qguiapplication.h>
#include <QtGui/qscreen.h>

#include <algorithm>
#include <array>

namespace {

// Writes where the tool bars of a manager stand as XML, and reads such a document back. Saving and
// loading each go from file to device to XML stream, and the last failure's reason is left in
// m_stateError. Loading fills a DockBarLayoutDescription, checks it against the manager's bars and
// only then applies it, so a refused document moves no bar. The reader runs forward only, so
// elements must come in the order the writer emits them. Bars are matched by id, with "0" standing
// for a row break among a site's entries.
constexpr int maxBarIdLength = 256;
// Bounds the entries announced for one site: 10000 still passes, 10001 is refused before an entry
// is read.
constexpr int maxRowEntries = 10000;
// Coordinates are held to -100000..100000, so the widest rectangle spans 100000 + 100000 + 1 =
// 200001 pixels, far inside int.
constexpr int maxBarExtent = 100000;

// The numbers are those applyLayout casts to Zarvel::DockBarArea, and one more than the index into
// DockBarLayoutDescription::rows. 1 takes the default, as does a number outside 1 to 4. Writer and
// reader share these names, so changing one makes layouts saved earlier fail to load.
QString dockBarAreaName(int area)
{
    switch (area) {
    case 2: return QStringLiteral("Right");
    case 3: return QStringLiteral("Top");
    case 4: return QStringLiteral("Bottom");
    default: break;
    }
    return QStringLiteral("Left");
}

// Stores edges, not sizes, and QRect's right and bottom are inclusive: x 10 with width 200 is
// written as left 10, right 209. The unset rectangle (0, 0, -1, -1) is written with right and
// bottom -2, which clampRect turns back into the unset one.
void writeRect(IXmlStreamWriter *writer, const QString &name, const QRect &rect)
{
    writer->writeStartElement(name);
    writer->writeAttribute(QStringLiteral("left"), QString::number(rect.left()));
    writer->writeAttribute(QStringLiteral("right"), QString::number(rect.right()));
    writer->writeAttribute(QStringLiteral("top"), QString::number(rect.top()));
    writer->writeAttribute(QStringLiteral("bottom"), QString::number(rect.bottom()));
    writer->writeEndElement();
}

// A missing attribute and one that is not a number both give 0 without an error. A caller that
// must tell absence from 0 has to ask hasAttribute first.
int toInt(const QXmlStreamAttributes &attributes, const QString &name)
{
    return attributes.value(name).toInt();
}

// Edges are bounded as they are read: a rectangle's width and emptiness are
// computed from them, which overflows near the ends of int.
QRect readRect(const QXmlStreamAttributes &attributes)
{
    auto edge = [&attributes](const QString &name) {
        return std::clamp(toInt(attributes, name), -maxBarExtent, maxBarExtent);
    };
    QRect rect;
    rect.setCoords(edge(QStringLiteral("left")), edge(QStringLiteral("top")), edge(QStringLiteral("right")),
                   edge(QStringLiteral("bottom")));
    return rect;
}

// Returns false so that a check can report and leave in one statement. The pointer is written
// through without a test and must not be null.
bool failBarLayout(QString *error, const QString &message)
{
    *error = message;
    return false;
}

// Moves the reader even when it returns false: it then stands on a differently named start element
// or on the end of the enclosing one. The same element therefore cannot be tried again under
// another name.
bool startBarElement(IXmlStreamReader *reader, const QString &name)
{
    return reader->readNextStartElement() && reader->name().toStringView() == name;
}

// The rows as the site keeps them: a row break ahead and after each row,
// never two in a row.
QStringList rowEntries(const QList<DockBarBase *> &rowList)
{
    // "-1" differs from "0", so a break at the very start is kept. The list null, A, null, null,
    // B, null becomes 0, A, 0, B, 0.
    QStringList entries;
    QString previous = QStringLiteral("-1");
    for (const DockBarBase *bar : rowList) {
        const QString text = bar != nullptr ? bar->id() : QStringLiteral("0");
        if (text == QLatin1String("0") && previous == QLatin1String("0"))
            continue;
        entries.append(text);
        previous = text;
    }
    return entries;
}

// Fills the description step by step and stops at the first mismatch, so on false it may be half
// filled and must not be applied. Each block has to leave the reader on the end of the element it
// handled, because the next startBarElement looks for a sibling from there.
bool readBarLayout(IXmlStreamReader *reader, int barCount, DockBarLayoutDescription &description, QString *error)
{
    if (reader == nullptr)
        return failBarLayout(error, QStringLiteral("No reader"));
    // The reader has to be fresh: one that was already advanced does not deliver StartDocument
    // here and is refused.
    if (reader->readNext() != QXmlStreamReader::StartDocument || !startBarElement(reader, QStringLiteral("DockBarLayouts")))
        return failBarLayout(error, QStringLiteral("The document is not a tool bar layout"));
    description.version = reader->attributes().value(QStringLiteral("version")).toString();
    // The version comes from the document and can be of any length, so only its first 32
    // characters go into the message.
    if (description.version != QLatin1String("1.1") && description.version != QLatin1String("1.2"))
        return failBarLayout(error, QStringLiteral("Unknown tool bar layout version \"%1\"").arg(description.version.left(32)));
    if (!startBarElement(reader, QStringLiteral("ToolBars")))
        return failBarLayout(error, QStringLiteral("The layout has no \"ToolBars\""));
    const int count = toInt(reader->attributes(), QStringLiteral("count"));
    // A layout fits only a manager with the same number of bars. This also bounds the loop below,
    // since a negative or inflated count cannot equal the real one.
    if (count != barCount)
        return failBarLayout(error, QStringLiteral("The layout holds %1 tool bars, the window %2").arg(count).arg(barCount));
    for (int i = 0; i < count; ++i) {
        if (!reader->readNextStartElement())
            return failBarLayout(error, QStringLiteral("The layout announces %1 tool bars but holds fewer").arg(count));
        // A child with another name still uses up one of the announced places. Its record keeps an
        // empty id, which toolBarById matches to no bar, so applyLayout passes it by.
        ToolBarInfo info;
        if (reader->name().toStringView() == QLatin1String("DockToolBar")) {
            const QXmlStreamAttributes attributes = reader->attributes();
            info.id = attributes.value(QStringLiteral("id")).toString();
            if (info.id.size() > maxBarIdLength)
                return failBarLayout(error, QStringLiteral("A tool bar id is longer than %1 characters").arg(maxBarIdLength));
            info.visible = attributes.value(QStringLiteral("visible")) == QLatin1String("True");
            info.pos = QPoint(toInt(attributes, QStringLiteral("posX")), toInt(attributes, QStringLiteral("posY")));
            info.positionBar = toInt(attributes, QStringLiteral("positionBar"));
            if (info.positionBar < Zarvel::DockBarNone || info.positionBar > Zarvel::DockBarFloat)
                return failBarLayout(error, QStringLiteral("Tool bar \"%1\" has an unknown position").arg(info.id));
            // Orientation is forgiving where the position is not: an absent or unknown value
            // becomes horizontal, while an unknown position refuses the document.
            info.orientationBar = attributes.hasAttribute(QStringLiteral("orientationBar"))
                                      ? toInt(attributes, QStringLiteral("orientationBar"))
                                      : int(Qt::Horizontal);
            if (info.orientationBar != Qt::Horizontal && info.orientationBar != Qt::Vertical)
                info.orientationBar = Qt::Horizontal;
            // The rectangles are looked for in the order saveToStream writes them. If RectFloatPos
            // is absent, the search for it has already reached the end of DockToolBar, and a
            // further skip would run on to the end of ToolBars. If it was read, the reader is
            // still inside the record and one skip closes it.
            if (startBarElement(reader, QStringLiteral("RectDockPos"))) {
                info.dockRect = readRect(reader->attributes());
                reader->skipCurrentElement();
                if (startBarElement(reader, QStringLiteral("RectFloatPos"))) {
                    info.floatRect = readRect(reader->attributes());
                    reader->skipCurrentElement();
                }
            }
        }
        // Whatever else the record holds is passed over.
        if (reader->tokenType() != QXmlStreamReader::EndElement || reader->name().toStringView() != QLatin1String("DockToolBar"))
            reader->skipCurrentElement();
        // Skipping also stops on an XML error, so the error is looked for before the record is
        // kept.
        if (reader->hasError())
            return failBarLayout(error, QStringLiteral("A tool bar record is broken: %1").arg(reader->errorString()));
        description.records.append(info);
    }
    // Closes ToolBars, passing over whatever follows the announced records.
    reader->skipCurrentElement();
    // Version 1.1 differs here only in the name of the element around the four sites; what is
    // inside is read alike.
    const QString siteName = description.version == QLatin1String("1.1") ? QStringLiteral("DockBarArea")
                                                                          : QStringLiteral("DockBarSite");
    if (!startBarElement(reader, siteName))
        return failBarLayout(error, QStringLiteral("The layout has no \"%1\"").arg(siteName));
    for (int area = 1; area <= 4; ++area) {
        if (!startBarElement(reader, QStringLiteral("DockAreaBar"))
            || reader->attributes().value(QStringLiteral("position")) != dockBarAreaName(area))
            return failBarLayout(error, QStringLiteral("The site \"%1\" is missing or out of order").arg(dockBarAreaName(area)));
        const int entries = toInt(reader->attributes(), QStringLiteral("count"));
        if (entries > maxRowEntries)
            return failBarLayout(error, QStringLiteral("The site \"%1\" has too many entries").arg(dockBarAreaName(area)));
        // Matches the writer, which gives a count but no children when there is a single entry. A
        // missing count reads as 0 and leaves the row empty, and applyLayout then leaves that
        // site's list as it is.
        if (entries > 1) {
            for (int k = 0; k < entries; ++k) {
                if (!startBarElement(reader, QStringLiteral("DockToolBar")))
                    return failBarLayout(error, QStringLiteral("The site \"%1\" announces %2 entries but holds fewer")
                                           .arg(dockBarAreaName(area)).arg(entries));
                const QString id = reader->attributes().value(QStringLiteral("id")).toString();
                if (id.size() > maxBarIdLength)
                    return failBarLayout(error, QStringLiteral("A tool bar id is longer than %1 characters").arg(maxBarIdLength));
                description.rows[area - 1].append(id);
                reader->skipCurrentElement();
            }
        }
        reader->skipCurrentElement();
    }
    // The first call leaves the element around the sites, the second leaves DockBarLayouts.
    reader->skipCurrentElement();
    reader->skipCurrentElement();
    if (reader->hasError())
        return failBarLayout(error, QStringLiteral("The layout document is broken: %1").arg(reader->errorString()));
    // The layout counts as complete only at EndDocument. Comments and white space after the root
    // are accepted; another token, including the one for an XML error, refuses it.
    for (;;) {
        const QXmlStreamReader::TokenType token = reader->readNext();
        if (token == QXmlStreamReader::EndDocument)
            return true;
        if (token == QXmlStreamReader::Comment || (token == QXmlStreamReader::Characters && reader->isWhitespace()))
            continue;
        return failBarLayout(error, QStringLiteral("The tool bar layout document is not complete"));
    }
}

// A null rectangle (width and height both 0) is returned as it is, and other invalid ones become
// the unset value ToolBarInfo starts with. Only valid ones have their edges clamped.
QRect clampRect(const QRect &stored)
{
    QRect rect = stored;
    if (rect.isNull() || !rect.isValid())
        return rect.isNull() ? rect : QRect(0, 0, -1, -1);
    auto clampCoordinate = [](int value) { return std::clamp(value, -maxBarExtent, maxBarExtent); };
    rect.setCoords(clampCoordinate(rect.left()), clampCoordinate(rect.top()), clampCoordinate(rect.right()),
                   clampCoordinate(rect.bottom()));
    return rect;
}

// A floating bar stored where no screen is now comes back onto the first.
QRect ontoScreen(QRect rect)
{
    const QList<QScreen *> screens = QGuiApplication::screens();
    if (screens.isEmpty() || !rect.isValid())
        return rect;
    // Changing width and height keeps the top left corner, so the cap alone does not move the bar.
    rect.setWidth(std::min(rect.width(), 4000));
    rect.setHeight(std::min(rect.height(), 4000));
    for (const QScreen *screen : screens) {
        // At least 40 by 10 pixels must show on a single screen, enough to grab the bar. A bar 300
        // wide at x 1900 on an area 1920 wide shows only 20 pixels, so unless another screen shows
        // enough of it, it is centred on the first.
        const QRect part = screen->availableGeometry().intersected(rect);
        if (part.width() >= 40 && part.height() >= 10)
            return rect;
    }
    const QRect available = screens.first()->availableGeometry();
    // Shrunk before it is centred, so that the result lies within the available area even where
    // the first screen is smaller than the stored bar.
    rect.setSize(rect.size().boundedTo(available.size()));
    rect.moveCenter(available.center());
    return rect;
}

// Checks the whole document against the bars there are before any is moved.
bool validateBarLayout(DockBarLayoutDescription &description, const DockBarManagerPrivate *manager, QString *error)
{
    // Records without an id may repeat, since they match no bar. A repeated id would have two
    // records compete for one bar.
    QSet<QString> records;
    for (ToolBarInfo &info : description.records) {
        if (!info.id.isEmpty() && records.contains(info.id))
            return failBarLayout(error, QStringLiteral("The tool bar \"%1\" is recorded twice").arg(info.id));
        records.insert(info.id);
        // The position was read without bounds, unlike the rectangles, so it gets its limits here.
        info.pos = QPoint(std::clamp(info.pos.x(), -maxBarExtent, maxBarExtent),
                          std::clamp(info.pos.y(), -maxBarExtent, maxBarExtent));
        info.dockRect = clampRect(info.dockRect);
        info.floatRect = clampRect(info.floatRect);
    }
    // One set serves all four rows, so a bar can stand in only one place of one site. Ids without
    // a bar become "0" before this test and may therefore repeat; the extra breaks are merged in
    // applyLayout.
    QSet<QString> placed;
    for (QStringList &row : description.rows) {
        for (QString &id : row) {
            // "0" is a row break even where a host named a bar so.
            if (id == QLatin1String("0") || manager->toolBarById(id) == nullptr) {
                id = QStringLiteral("0");
                continue;
            }
            if (placed.contains(id))
                return failBarLayout(error, QStringLiteral("The tool bar \"%1\" is placed twice").arg(id));
            placed.insert(id);
        }
    }
    return true;
}

} // namespace

// readBarLayout expects RectDockPos ahead of RectFloatPos, so the order of these two calls is part
// of the format.
void ToolBarInfo::saveToStream(IXmlStreamWriter *writer) const
{
    writer->writeStartElement(QStringLiteral("DockToolBar"));
    writer->writeAttribute(QStringLiteral("id"), id);
    writer->writeAttribute(QStringLiteral("visible"), visible ? QStringLiteral("True") : QStringLiteral("False"));
    writer->writeAttribute(QStringLiteral("posX"), QString::number(pos.x()));
    writer->writeAttribute(QStringLiteral("posY"), QString::number(pos.y()));
    writer->writeAttribute(QStringLiteral("positionBar"), QString::number(positionBar));
    writer->writeAttribute(QStringLiteral("orientationBar"), QString::number(orientationBar));
    writeRect(writer, QStringLiteral("RectDockPos"), dockRect);
    writeRect(writer, QStringLiteral("RectFloatPos"), floatRect);
    writer->writeEndElement();
}

// Works in two passes. The first puts bars into the row lists of their sites, the second gives
// every bar that has a record its position, area, orientation, rectangles and visibility. The
// description must have passed readLayout, as ids and ranges are not checked again here.
void DockBarManagerPrivate::applyLayout(const DockBarLayoutDescription &description)
{
    DockBarManagerPrivate *manager = this;
    for (int area = 1; area <= 4; ++area) {
        const QStringList &row = description.rows[area - 1];
        if (row.isEmpty())
            continue;
        DockBarSite *site = manager->areaBars(Zarvel::DockBarArea(area));
        if (site == nullptr)
            continue;
        QList<DockBarBase *> listed;
        for (const QString &id : row) {
            DockBarBase *bar = id == QLatin1String("0") ? nullptr : manager->toolBarById(id);
            if (bar != nullptr) {
                DockBarBasePrivate *bd = DockBarBasePrivate::get(bar);
                if (auto *toolBar = qobject_cast<DockToolBar *>(bar)) {
                    DockToolBarPrivate *td = DockToolBarPrivate::get(toolBar);
                    // A bar that is now floating leaves its window first, and the emptied window
                    // is hidden. The window is touched only while it holds this very bar.
                    if (DockBarWindow *window = td->dockBarWindow(); window != nullptr && window->toolBar() == toolBar) {
                        window->detachBar();
                        window->hide();
                    }
                }
                // Taken out even if the old site is the one being filled; otherwise the merge
                // below would list the bar twice.
                if (DockBarSite *previous = bd->m_site)
                    previous->removeDockBar(bar, -1);
                if (bar->parentWidget() != site) {
                    // Qt hides a widget when its parent changes. The state is read beforehand so
                    // that only a bar that was not hidden on purpose is shown again.
                    const bool hidden = zvl_isExplicitlyHidden(bar);
                    bar->setParent(site);
                    if (!hidden)
                        bar->show();
                }
                bd->m_site = site;
                bd->m_area = Zarvel::DockBarArea(area);
            }
            listed.append(bar);
        }
        // The listed entries go ahead of what the site held before.
        QList<DockBarBase *> &rowList = DockBarSitePrivate::get(site)->m_rowList;
        // Rebuilds the list with one break at the start, one between rows and one at the end. With
        // null, A, null listed and null, B, null already in the site, the result is null, A, null,
        // B, null.
        QList<DockBarBase *> merged{nullptr};
        for (DockBarBase *bar : listed + rowList) {
            if (bar == nullptr && merged.constLast() == nullptr)
                continue;
            merged.append(bar);
        }
        if (merged.constLast() != nullptr)
            merged.append(nullptr);
        rowList = merged;
    }
    for (const ToolBarInfo &info : description.records) {
        DockBarBase *bar = manager->toolBarById(info.id);
        if (bar == nullptr)
            continue;
        DockBarBasePrivate *bd = DockBarBasePrivate::get(bar);
        bar->move(info.pos);
        // A floating bar is left out here because floatControlBar below sets its area and takes it
        // from its site.
        if (info.positionBar != Zarvel::DockBarFloat)
            bar->setDockBarArea(Zarvel::DockBarArea(info.positionBar));
        bd->setOrientation(Qt::Orientation(info.orientationBar));
        // Written after the area change, so the recorded rectangles are what the bar holds from
        // here on.
        bd->m_dockRect = info.dockRect;
        bd->m_floatRect = info.floatRect;
        if (info.positionBar == Zarvel::DockBarFloat) {
            manager->floatControlBar(bar);
            if (auto *toolBar = qobject_cast<DockToolBar *>(bar)) {
                if (DockBarWindow *window = DockToolBarPrivate::get(toolBar)->getDockBarWindow()) {
                    window->setDockBar(toolBar);
                    // Only the window is brought onto a screen; m_floatRect keeps the rectangle as
                    // recorded.
                    window->setGeometry(ontoScreen(info.floatRect));
                    window->setVisible(info.visible);
                }
            }
        }
        bar->setVisible(info.visible);
    }
    // Done once after all bars are set, so the layout is not recalculated for each of them.
    manager->invalidateManagedLayout(true);
}

// Changes no bar except that one without an id is given one. On failure the reason is logged and,
// if error is not null, copied there.
bool DockBarManagerPrivate::readLayout(IXmlStreamReader *reader, DockBarLayoutDescription &description, QString *error)
{
    // Bars are looked up by id, so each needs one before the document is compared with them.
    assignUniqueName();
    description = DockBarLayoutDescription();
    // The helpers write the reason through their pointer untested, so they get this local string
    // even where the caller passed no error.
    QString reason;
    if (!readBarLayout(reader, int(m_bars.size()), description, &reason) || !validateBarLayout(description, this, &reason)) {
        qCWarning(lcZarvelDocking, "Tool bar layout not loaded: %s", qPrintable(reason));
        if (error != nullptr)
            *error = reason;
        return false;
    }
    return true;
}

bool DockBarManager::saveStateToXML(IXmlStreamWriter *xmlwriter)
{
    Q_D(DockBarManager);
    d->m_stateError.clear();
    if (xmlwriter == nullptr) {
        d->m_stateError = QStringLiteral("Nothing to write to");
        return false;
    }
    xmlwriter->writeStartDocument(QStringLiteral("1.0"));
    xmlwriter->writeStartElement(QStringLiteral("DockBarLayouts"));
    xmlwriter->writeNamespace(QStringLiteral("urn:zarvel:docking:bars"), QStringLiteral("Zarvel"));
    xmlwriter->writeAttribute(QStringLiteral("type"), QStringLiteral("layoutBar"));
    xmlwriter->writeAttribute(QStringLiteral("version"), QStringLiteral("1.2"));
    // Ids must be settled before the first record is written, as records and row entries both
    // refer to bars by id.
    d->assignUniqueName();
    xmlwriter->writeStartElement(QStringLiteral("ToolBars"));
    xmlwriter->writeAttribute(QStringLiteral("count"), QString::number(d->m_bars.size()));
    for (const DockBarBase *bar : std::as_const(d->m_bars)) {
        const DockBarBasePrivate *bd = DockBarBasePrivate::get(bar);
        ToolBarInfo info;
        // isHidden tells whether the bar itself is hidden, so bars in a window that is not shown
        // yet are still saved as visible.
        info.visible = !bar->isHidden();
        info.positionBar = bar->dockBarArea();
        info.orientationBar = bd->orientation();
        info.id = bar->id();
        info.pos = bar->pos();
        info.floatRect = bd->m_floatRect;
        info.dockRect = bd->m_dockRect;
        info.saveToStream(xmlwriter);
    }
    xmlwriter->writeEndElement();
    xmlwriter->writeStartElement(QStringLiteral("DockBarSite"));
    for (int area = 1; area <= 4; ++area) {
        xmlwriter->writeStartElement(QStringLiteral("DockAreaBar"));
        xmlwriter->writeAttribute(QStringLiteral("position"), dockBarAreaName(area));
        const DockBarSite *site = d->areaBars(Zarvel::DockBarArea(area));
        const QList<DockBarBase *> rowList = site != nullptr ? site->rowList() : QList<DockBarBase *>();
        // A list of two breaks passes this test but shrinks to the single entry "0", hence the
        // second test on the shortened list.
        if (rowList.size() > 1) {
            const QStringList entries = rowEntries(rowList);
            xmlwriter->writeAttribute(QStringLiteral("count"), QString::number(entries.size()));
            if (entries.size() > 1) {
                for (const QString &entry : entries) {
                    xmlwriter->writeEmptyElement(QStringLiteral("DockToolBar"));
                    xmlwriter->writeAttribute(QStringLiteral("id"), entry);
                }
            }
        }
        xmlwriter->writeEndElement();
    }
    xmlwriter->writeEndElement();
    xmlwriter->writeEndElement();
    xmlwriter->writeEndDocument();
    // Write errors are asked for once, after the whole document has been handed over. A false
    // result can therefore leave part of it on the device.
    if (xmlwriter->hasError()) {
        d->m_stateError = QStringLiteral("The layout could not be written");
        return false;
    }
    return true;
}

// The previous error is cleared first, so after a successful load lastStateError is empty.
bool DockBarManager::loadStateFromXML(IXmlStreamReader *xmlreader)
{
    Q_D(DockBarManager);
    d->m_stateError.clear();
    DockBarLayoutDescription description;
    if (!d->readLayout(xmlreader, description, &d->m_stateError))
        return false;
    d->applyLayout(description);
    return true;
}

// The device must already be open; it is neither opened nor closed here.
bool DockBarManager::saveStateToDevice(QIODevice *device, bool autoFormatting)
{
    Q_D(DockBarManager);
    if (device == nullptr || !device->isWritable()) {
        d->m_stateError = QStringLiteral("The device is not open for writing");
        return false;
    }
    XmlStreamWriter writer(device);
    writer.setAutoFormatting(autoFormatting);
    return saveStateToXML(&writer);
}

bool DockBarManager::loadStateFromDevice(QIODevice *device)
{
    Q_D(DockBarManager);
    if (device == nullptr || !device->isReadable()) {
        d->m_stateError = QStringLiteral("The device is not open for reading");
        return false;
    }
    XmlStreamReader reader(device);
    return loadStateFromXML(&reader);
}

// QSaveFile collects the output in a temporary file and replaces the target only on commit, so a
// failed save leaves an existing layout file as it was.
bool DockBarManager::saveStateToFile(const QString &fileName, bool autoFormatting)
{
    Q_D(DockBarManager);
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly)) {
        d->m_stateError = QStringLiteral("Cannot open %1: %2").arg(fileName, file.errorString());
        return false;
    }
    if (!saveStateToDevice(&file, autoFormatting)) {
        // The reason was already stored by saveStateToDevice and is left alone.
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        d->m_stateError = QStringLiteral("Cannot write %1: %2").arg(fileName, file.errorString());
        return false;
    }
    return true;
}

bool DockBarManager::loadStateFromFile(const QString &fileName)
{
    Q_D(DockBarManager);
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        d->m_stateError = QStringLiteral("Cannot open %1: %2").arg(fileName, file.errorString());
        return false;
    }
    return loadStateFromDevice(&file);
}

// Describes the latest save or load, and is empty if that succeeded.
QString DockBarManager::lastStateError() const
{
    Q_D(const DockBarManager);
    return d->m_stateError;
}
