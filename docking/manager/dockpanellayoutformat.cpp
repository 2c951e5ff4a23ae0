// SPDX-License-Identifier: MIT
#include "dockpanellayoutformat_p.h"

#include "dockautohide_p.h"
#include "dockdocumentlayout_p.h"
#include "docklayoutengine_p.h"
#include "dockpanelbase_p.h"
#include "docksplitlayoutpanel_p.h"
#include "docktabbedlayoutpanel_p.h"
#include "dockwidgetpanel.h"
#include "dockwindow.h"

#include <ixmlstream.h>

#include <QtCore/qhash.h>
#include <QtCore/qset.h>

#include <algorithm>

namespace {

// The reader compares the document element with this name and the writer emits it, so changing it
// makes saved layouts unreadable.
const QString kRoot = QStringLiteral("DockPanelLayouts");
// Written as a namespace declaration on the root; reading does not check it.
const QString kNamespaceUri = QStringLiteral("urn:zarvel:docking:layout");

// Returns false in every case, so a caller can report and leave in one `return fail(...)`. A null
// `error` just drops the message.
bool fail(QString *error, const QString &message)
{
    if (error != nullptr)
        *error = message;
    return false;
}

// The reader's own complaint, when it has one, says more than ours.
bool failRead(IXmlStreamReader *reader, QString *error, const QString &message)
{
    // Falls through to the plain message when the XML itself is well formed and merely has the
    // wrong shape.
    if (reader->hasError() && !reader->errorString().isEmpty())
        return fail(error, QStringLiteral("%1 (%2, line %3)").arg(message, reader->errorString())
                               .arg(reader->lineNumber()));
    return fail(error, message);
}

// A missing attribute and an empty one both come back as an empty string, so callers cannot tell
// them apart.
QString attribute(const QXmlStreamAttributes &attributes, const QString &name)
{
    return attributes.value(name).toString();
}

// Missing, malformed and out-of-range numbers all read as 0. Where a missing number must be an
// error, as with the counts, the callers use toInt() with their own flag instead.
int intAttribute(const QXmlStreamAttributes &attributes, const QString &name)
{
    bool ok = false;
    const int value = attributes.value(name).toInt(&ok);
    return ok ? value : 0;
}

// Steps into the next child element; an empty name accepts any. The element is consumed even when
// its name does not match, so a failed call cannot be retried with another name. It also fails
// when the parent has no further child.
bool startElement(IXmlStreamReader *reader, const QString &name)
{
    return reader->readNextStartElement() && (name.isEmpty() || reader->name().toStringView() == name);
}

// A number is the kind itself; class names other than the central panel's
// stand for widget panels.
int kindOfType(const QString &type)
{
    // "2" gives 2 and "DockWidgetPanel" gives -1, which sends the entry to the widget list.
    // Numbers outside 0 to 5 are passed on as they are; zvl_validatePanelLayout removes those
    // entries later.
    bool ok = false;
    const int kind = type.toInt(&ok);
    if (ok)
        return kind;
    if (!type.contains(QLatin1String("Zarvel")))
        return -1;
    if (type == QLatin1String("Zarvel::DockCentralWidget") || type == QLatin1String("Zarvel::DockCentralPanel"))
        return 0;
    return -1;
}

// Version 1.1 counted the edges from 0: 0 becomes 1, 1 becomes 2, 2 becomes 3 and 3 becomes 4.
// Anything else, a missing attribute included, lands on 1.
int remapOldArea(int value)
{
    switch (value) {
    case 1: return 2;
    case 2: return 3;
    case 3: return 4;
    default: break;
    }
    return 1;
}

// Window edges far beyond any screen are pulled in before anything adds or
// subtracts them.
constexpr int kMaxCoordinate = 1000000;

int coordinateAttribute(const QXmlStreamAttributes &attributes, const QString &name)
{
    // With both edges within a million of zero, a width is at most 2000001, well inside an int.
    return std::clamp(intAttribute(attributes, name), -kMaxCoordinate, kMaxCoordinate);
}

// Folds every negative extent into -1, so -7 reads as -1, while 0 stays 0 and large values stop at
// the docking maximum.
int clampExtent(int value)
{
    if (value < 0)
        return -1;
    return std::min(value, zvl_maxDockingExtent);
}

// The reader compares with "True" exactly, capital included; "true" would load as false.
QString boolText(bool value)
{
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

// A null pointer or an object that is not a panel yields an empty id, which stands for "no owner"
// in the file.
QString panelId(const QObject *object)
{
    const DockPanelBase *panel = qobject_cast<const DockPanelBase *>(object);
    return panel != nullptr ? panel->id() : QString();
}

// An empty or missing ID passes here, and callers that need one check for it themselves. On
// failure `id` already holds the overlong text, so it must not be used.
bool readId(const QXmlStreamAttributes &attributes, QString &id, QString *error)
{
    id = attribute(attributes, QStringLiteral("ID"));
    if (id.size() > zvl_maxLayoutIdLength)
        return fail(error, QStringLiteral("A panel id is longer than %1 characters").arg(zvl_maxLayoutIdLength));
    return true;
}

// Expects the reader on the start of a "Panel" element and leaves it inside that element, past the
// parts read here. The caller's skipCurrentElement() then closes the panel.
bool readWidgetEntry(IXmlStreamReader *reader, bool oldVersion, DockWidgetEntry &entry, QString *error)
{
    if (!startElement(reader, QStringLiteral("Layouts")))
        return failRead(reader, error, QStringLiteral("Panel \"%1\" has no \"Layouts\"").arg(entry.id));
    // Both arrays run in step, and the three elements must appear in the file in this order.
    // zvl_writePanelLayout writes them the same way.
    QString *targets[] = {&entry.dockingLayout, &entry.floatingLayout, &entry.lastLayout};
    const char *names[] = {"DockingLayout", "FloatingLayout", "LastLayout"};
    for (int i = 0; i < 3; ++i) {
        if (!startElement(reader, QLatin1String(names[i])))
            return failRead(reader, error, QStringLiteral("Panel \"%1\" lacks \"%2\"").arg(entry.id, QLatin1String(names[i])));
        if (!readId(reader->attributes(), *targets[i], error))
            return false;
        // Moves to the end of this element so that the next startElement() finds its sibling
        // rather than a child.
        reader->skipCurrentElement();
    }
    reader->skipCurrentElement();
    if (oldVersion) {
        // Older writers stored one more element with two children here; only
        // its shape is checked.
        if (!startElement(reader, QString()) || !startElement(reader, QString()))
            return failRead(reader, error, QStringLiteral("Panel \"%1\" lacks its extra element").arg(entry.id));
        // Closes the first child; the two skips further down close the second child and then the
        // element around both.
        reader->skipCurrentElement();
        if (!startElement(reader, QString()))
            return failRead(reader, error, QStringLiteral("Panel \"%1\" lacks its extra element").arg(entry.id));
        reader->skipCurrentElement();
        reader->skipCurrentElement();
    }
    return true;
}

// Reads the "Panels" list inside a layout entry. The announced count rules: with Count 2 and one
// child the read fails, while a third child would be skipped by the last skipCurrentElement().
bool readLayoutChildren(IXmlStreamReader *reader, const QString &version, DockLayoutEntry &entry, QString *error)
{
    if (!startElement(reader, QStringLiteral("Panels")))
        return failRead(reader, error, QStringLiteral("Layout \"%1\" has no \"Panels\"").arg(entry.id));
    const QXmlStreamAttributes attributes = reader->attributes();
    bool ok = false;
    // Parsed with its own flag because intAttribute() would turn a missing count into a valid 0.
    const int count = attributes.value(QStringLiteral("Count")).toInt(&ok);
    if (!ok || count < 0 || count > zvl_maxLayoutEntries)
        return fail(error, QStringLiteral("Layout \"%1\" has a bad child count").arg(entry.id));
    for (int i = 0; i < count; ++i) {
        if (!startElement(reader, QString()))
            return failRead(reader, error, QStringLiteral("Layout \"%1\" announces %2 children but holds fewer")
                                               .arg(entry.id).arg(count));
        QString id;
        if (!readId(reader->attributes(), id, error))
            return false;
        // Older files put "Panel" in front of the ids a strip lists, so "Panel4" becomes "4" to
        // match the id of the entry it refers to. An id that was nothing but "Panel" becomes empty
        // and is dropped below.
        if (entry.type == 3 && version != QLatin1String("1.3"))
            id.remove(QLatin1String("Panel"));
        // A tab without an id is an error, whereas an empty id in the other kinds is simply left
        // out of the children.
        if (entry.type == 2 || entry.type == 5) {
            if (id.isEmpty())
                return fail(error, QStringLiteral("A tab of \"%1\" has no id").arg(entry.id));
        }
        if (!id.isEmpty())
            entry.children.append(id);
        reader->skipCurrentElement();
    }
    reader->skipCurrentElement();
    return true;
}

} // namespace

// Reads the elements in a fixed order: "Panels", "Windows", "TopLayout", "Client". It checks
// shape, counts and ranges but not whether ids refer to anything; zvl_validatePanelLayout must do
// that before the result is used. On failure the description may be half filled.
bool zvl_readPanelLayout(IXmlStreamReader *reader, DockPanelLayoutDescription &description, QString *error)
{
    description = DockPanelLayoutDescription();
    if (reader == nullptr)
        return fail(error, QStringLiteral("No reader"));
    // The reader must be fresh: one that has already moved past the start of its document is
    // refused.
    if (reader->readNext() != QXmlStreamReader::StartDocument)
        return failRead(reader, error, QStringLiteral("Not an XML document"));
    if (!startElement(reader, kRoot))
        return failRead(reader, error, QStringLiteral("The document is not a panel layout"));
    description.version = attribute(reader->attributes(), QStringLiteral("version"));
    const QString &version = description.version;
    // The version text comes from the file, so the message quotes no more than its first 32
    // characters.
    if (version != QLatin1String("1.1") && version != QLatin1String("1.2") && version != QLatin1String("1.3"))
        return fail(error, QStringLiteral("Unknown panel layout version \"%1\"").arg(version.left(32)));
    const bool oldVersion = version != QLatin1String("1.3");

    if (!startElement(reader, QStringLiteral("Panels")))
        return failRead(reader, error, QStringLiteral("The layout has no \"Panels\""));
    bool ok = false;
    const int count = reader->attributes().value(QStringLiteral("Count")).toInt(&ok);
    // Counts of 0 and 1 are refused. A small layout that passes has two entries, such as a root
    // split and the central panel in it.
    if (!ok || count <= 1 || count > zvl_maxLayoutEntries)
        return fail(error, QStringLiteral("The layout's panel count is not valid"));
    for (int i = 0; i < count; ++i) {
        if (!startElement(reader, QStringLiteral("Panel")))
            return failRead(reader, error, QStringLiteral("The layout announces %1 panels but holds fewer").arg(count));
        const QXmlStreamAttributes attributes = reader->attributes();
        QString id;
        if (!readId(attributes, id, error))
            return false;
        const QString type = attribute(attributes, QStringLiteral("Type"));
        if (id.isEmpty() || type.isEmpty())
            return fail(error, QStringLiteral("A panel entry lacks its id or type"));
        // An absent size attribute reads as 0, not as the -1 that negative values become.
        const QSize size(clampExtent(intAttribute(attributes, QStringLiteral("DockCX"))),
                         clampExtent(intAttribute(attributes, QStringLiteral("DockCY"))));
        const int kind = kindOfType(type);
        // Widget panels and layout panels share one list in the file and are told apart by type
        // alone; from here on they live in separate lists.
        if (kind == -1) {
            DockWidgetEntry entry;
            entry.id = id;
            entry.dockingSize = size;
            entry.document = type == QLatin1String("DockDocumentPanel");
            entry.active = attribute(attributes, QStringLiteral("Active")) == QLatin1String("True");
            if (!readWidgetEntry(reader, oldVersion, entry, error))
                return false;
            description.widgets.append(entry);
        } else {
            DockLayoutEntry entry;
            entry.id = id;
            entry.type = kind;
            entry.dockingSize = size;
            entry.horizontal = attribute(attributes, QStringLiteral("Horizontal")) == QLatin1String("True");
            // The attribute name is part of the file format as spelled here, and the writer uses
            // the same spelling. Correcting one side would lose the edge of every strip.
            const int area = intAttribute(attributes, QStringLiteral("Dirrection"));
            // In version 1.1 a 2 turns into 3. In later versions 3 stays 3, and 7 or a missing
            // value becomes 1.
            entry.area = version == QLatin1String("1.1") ? remapOldArea(area) : (area >= 1 && area <= 4 ? area : 1);
            // A central panel, kind 0, has no child list to read. Unknown kinds are kept without
            // children, and whatever they contain is skipped with the element.
            if (kind >= 1 && kind <= 5 && !readLayoutChildren(reader, version, entry, error))
                return false;
            description.layouts.append(entry);
        }
        // Leaves the "Panel" element whichever branch was taken, which keeps the loop in step with
        // the file.
        reader->skipCurrentElement();
    }
    reader->skipCurrentElement();

    if (!startElement(reader, QStringLiteral("Windows")))
        return failRead(reader, error, QStringLiteral("The layout has no \"Windows\""));
    // `ok` is reused safely because toInt() sets it on each call. Unlike the panel count, 0 is
    // fine: a layout needs no floating windows.
    const int windowCount = reader->attributes().value(QStringLiteral("Count")).toInt(&ok);
    if (!ok || windowCount < 0 || windowCount > zvl_maxLayoutEntries)
        return fail(error, QStringLiteral("The layout's window count is not valid"));
    for (int i = 0; i < windowCount; ++i) {
        if (!startElement(reader, QString()))
            return failRead(reader, error, QStringLiteral("The layout announces %1 windows but holds fewer").arg(windowCount));
        const QXmlStreamAttributes attributes = reader->attributes();
        DockWindowEntry entry;
        entry.stored = QSize(clampExtent(intAttribute(attributes, QStringLiteral("DockCX"))),
                             clampExtent(intAttribute(attributes, QStringLiteral("DockCY"))));
        // These are edges, not a size, and QRect counts both: left 100 and right 499 make a width
        // of 400. The edges may be swapped at this point; validation normalizes them.
        entry.geometry.setCoords(coordinateAttribute(attributes, QStringLiteral("WindowRectLeft")),
                                 coordinateAttribute(attributes, QStringLiteral("WindowRectTop")),
                                 coordinateAttribute(attributes, QStringLiteral("WindowRectRight")),
                                 coordinateAttribute(attributes, QStringLiteral("WindowRectBottom")));
        if (!startElement(reader, QStringLiteral("TopLayout")))
            return failRead(reader, error, QStringLiteral("A floating window has no \"TopLayout\""));
        // An empty id gets through here but not through zvl_validatePanelLayout, where it names no
        // split panel.
        if (!readId(reader->attributes(), entry.topLayout, error))
            return false;
        // The first skip closes "TopLayout", the second the window element around it.
        reader->skipCurrentElement();
        reader->skipCurrentElement();
        description.windows.append(entry);
    }
    reader->skipCurrentElement();

    if (!startElement(reader, QStringLiteral("TopLayout")))
        return failRead(reader, error, QStringLiteral("The layout has no \"TopLayout\""));
    if (!readId(reader->attributes(), description.topLayout, error))
        return false;
    reader->skipCurrentElement();
    if (!startElement(reader, QStringLiteral("Client")))
        return failRead(reader, error, QStringLiteral("The layout has no \"Client\""));
    if (!readId(reader->attributes(), description.client, error))
        return false;
    reader->skipCurrentElement();
    // Whatever a later writer adds after "Client" is passed over.
    reader->skipCurrentElement();
    // The reader should now stand on the end tag of the root. A truncated document shows up here
    // as a reader error or a different token.
    if (reader->hasError() || reader->tokenType() != QXmlStreamReader::EndElement || reader->name().toStringView() != kRoot)
        return failRead(reader, error, QStringLiteral("The layout document is not complete"));
    // Reads on to the true end, letting comments, processing instructions and white space pass. An
    // invalid token falls through to the error, so a broken tail cannot keep the loop going.
    for (;;) {
        const QXmlStreamReader::TokenType token = reader->readNext();
        if (token == QXmlStreamReader::EndDocument)
            break;
        if (token == QXmlStreamReader::Comment || token == QXmlStreamReader::ProcessingInstruction
            || (token == QXmlStreamReader::Characters && reader->isWhitespace()))
            continue;
        return failRead(reader, error, QStringLiteral("Content follows the layout document"));
    }
    return true;
}

// Checks that the entries form proper trees and repairs what can be repaired: unknown kinds and
// ids are dropped, dead owner ids cleared, windows moved into view. The description is changed in
// place, and on failure may be left partly changed.
bool zvl_validatePanelLayout(DockPanelLayoutDescription &description, const QList<QRect> &screens, QString *error)
{
    // Kinds this library has no panel for create nothing; what they list is
    // passed over like unknown ids.
    description.layouts.erase(std::remove_if(description.layouts.begin(), description.layouts.end(),
                                             [](const DockLayoutEntry &entry) {
                                                 return entry.type < 0 || entry.type > 5;
                                             }),
                              description.layouts.end());
    // Both tables map an id to its position in its list. The unknown kinds had to be erased first,
    // since removing entries later would shift these positions.
    QHash<QString, int> layoutIndex;
    QHash<QString, int> widgetIndex;
    for (int i = 0; i < description.layouts.size(); ++i) {
        const QString &id = description.layouts.at(i).id;
        if (layoutIndex.contains(id))
            return fail(error, QStringLiteral("The panel id \"%1\" is used twice").arg(id));
        layoutIndex.insert(id, i);
    }
    for (int i = 0; i < description.widgets.size(); ++i) {
        const QString &id = description.widgets.at(i).id;
        // Layouts and widget panels share one set of ids, so a clash between the two lists is
        // refused as well.
        if (layoutIndex.contains(id) || widgetIndex.contains(id))
            return fail(error, QStringLiteral("The panel id \"%1\" is used twice").arg(id));
        widgetIndex.insert(id, i);
    }

    // Every panel gets at most one parent; a window or the root counts as one.
    QHash<QString, QString> parentOf;
    // XML 1.0 does not allow the character U+0001, so no id from a file can equal this marker.
    const QString windowParent = QStringLiteral("\x01window");
    // Records the parent of a panel, once. A second claim fails even when it comes from the same
    // parent, which also catches a child listed twice in one group.
    auto claim = [&](const QString &child, const QString &parent) {
        if (parentOf.contains(child))
            return fail(error, QStringLiteral("The panel \"%1\" has more than one place").arg(child));
        parentOf.insert(child, parent);
        return true;
    };
    int centrals = 0;
    for (DockLayoutEntry &entry : description.layouts) {
        if (entry.type == 0) {
            ++centrals;
            // Children of a central panel are discarded before they can claim a place.
            entry.children.clear();
            continue;
        }
        // Splits, document areas and auto-hide strips hold layouts; tab
        // groups hold widget panels.
        const bool holdsWidgets = entry.type == 2 || entry.type == 5;
        QStringList kept;
        for (const QString &child : std::as_const(entry.children)) {
            // A child of the wrong sort fails the whole layout, while an id that is in neither
            // list is silently dropped.
            if (!holdsWidgets) {
                if (widgetIndex.contains(child))
                    return fail(error, QStringLiteral("The layout \"%1\" holds a widget panel directly").arg(entry.id));
                if (!layoutIndex.contains(child))
                    continue;
            } else {
                if (layoutIndex.contains(child))
                    return fail(error, QStringLiteral("The tab group \"%1\" holds a layout panel").arg(entry.id));
                if (!widgetIndex.contains(child))
                    continue;
            }
            if (child == entry.id)
                return fail(error, QStringLiteral("The panel \"%1\" contains itself").arg(child));
            if (!claim(child, entry.id))
                return false;
            kept.append(child);
        }
        entry.children = kept;
    }
    // Having none is allowed here, because "Client" may name a document area, kind 4, instead.
    if (centrals > 1)
        return fail(error, QStringLiteral("The layout has more than one central panel"));

    // Gives -1 for unknown ids and for widget panels. No layout has that kind any more, since
    // negative kinds were erased above.
    auto typeOf = [&](const QString &id) {
        const auto it = layoutIndex.constFind(id);
        return it != layoutIndex.cend() ? description.layouts.at(it.value()).type : -1;
    };
    auto isSplit = [&](const QString &id) { return typeOf(id) == 1; };
    if (!isSplit(description.topLayout) && typeOf(description.topLayout) != 4)
        return fail(error, QStringLiteral("The root \"TopLayout\" names no split panel"));
    // Fails if the root is also listed as a child somewhere.
    if (!claim(description.topLayout, windowParent))
        return false;
    // A strip hangs at its edge of the main window, one per edge.
    bool edgeTaken[4] = {false, false, false, false};
    for (const DockLayoutEntry &entry : std::as_const(description.layouts)) {
        if (entry.type != 3)
            continue;
        // The range test comes first because the area, less one, indexes the array: areas 1 to 4
        // use slots 0 to 3.
        if (entry.area < 1 || entry.area > 4 || edgeTaken[entry.area - 1])
            return fail(error, QStringLiteral("The auto-hide strip \"%1\" has no free edge").arg(entry.id));
        edgeTaken[entry.area - 1] = true;
        for (const QString &child : entry.children) {
            // Documents hide at an edge as tool panels do.
            if (typeOf(child) != 2 && typeOf(child) != 5)
                return fail(error, QStringLiteral("The auto-hide strip \"%1\" holds no tab group").arg(entry.id));
        }
        // A strip that a split also lists as its child already has a parent and fails here.
        if (!claim(entry.id, windowParent))
            return false;
    }
    for (const DockWindowEntry &window : std::as_const(description.windows)) {
        if (!isSplit(window.topLayout))
            return fail(error, QStringLiteral("A floating window's \"TopLayout\" names no split panel"));
        // This also refuses two windows with the same tree, and a window that shows the main
        // window's root.
        if (!claim(window.topLayout, windowParent))
            return false;
    }

    // With one parent each, a walk upwards either ends or comes round. The
    // layout code recurses through the tree, so its depth is bounded too.
    // A walk that ends anywhere but at a window, the root or an edge finds
    // a panel nothing shows, whose panels could never be reached again.
    for (const DockLayoutEntry &entry : std::as_const(description.layouts)) {
        QSet<QString> seen;
        QString current = entry.id;
        while (parentOf.contains(current)) {
            if (seen.contains(current))
                return fail(error, QStringLiteral("The panel \"%1\" lies inside itself").arg(current));
            // Tested before the current panel is added, so `seen` holds the panels below it on the
            // walk. With a limit of 3, a panel with three panels above it passes and one with four
            // fails.
            if (seen.size() > zvl_maxLayoutDepth)
                return fail(error, QStringLiteral("The layout is nested more than %1 deep").arg(zvl_maxLayoutDepth));
            seen.insert(current);
            current = parentOf.value(current);
        }
        // The marker has no parent of its own, so a proper walk ends on it. Widget panels are not
        // walked: one that no tab group lists is still valid.
        if (current != windowParent)
            return fail(error, QStringLiteral("The panel \"%1\" is not inside any layout").arg(entry.id));
    }

    const auto client = layoutIndex.constFind(description.client);
    if (client == layoutIndex.cend()
        || (description.layouts.at(client.value()).type != 0 && description.layouts.at(client.value()).type != 4))
        return fail(error, QStringLiteral("\"Client\" names no central panel"));
    {
        // The central panel belongs in the main window's tree.
        QString current = description.client;
        // Climbs to the topmost panel above the client. It must come after the walks above, which
        // rule out circles that would keep it running. A client in a floating window ends at that
        // window's split, not at the root, and is refused.
        while (parentOf.value(current) != windowParent && parentOf.contains(current))
            current = parentOf.value(current);
        if (current != description.topLayout)
            return fail(error, QStringLiteral("The central panel is not inside the root layout"));
    }

    for (DockWidgetEntry &entry : description.widgets) {
        // A remembered owner that no longer exists is no error; the panel merely loses that place.
        for (QString *owner : {&entry.dockingLayout, &entry.floatingLayout, &entry.lastLayout}) {
            if (!layoutIndex.contains(*owner))
                owner->clear();
        }
    }

    for (DockWindowEntry &window : description.windows) {
        // The reader bounded the edges, so none of this overflows.
        QRect rect = window.geometry.normalized();
        // Width and height are held to 60 by 40 at least and 8000 at most, with the top left
        // corner kept.
        rect.setWidth(std::clamp(rect.width(), 60, 8000));
        rect.setHeight(std::clamp(rect.height(), 40, 8000));
        if (!screens.isEmpty()) {
            // Enough of the caption must be on a screen to grab it.
            const QRect grip(rect.topLeft(), QSize(rect.width(), 20));
            // On a screen 1920 wide, a window starting at x 1880 shows 40 pixels and stays, while
            // one at 1890 shows 30 and is moved. A window 15 pixels above the top shows 5 of the
            // 20 caption rows and is moved too.
            const bool onScreen = std::any_of(screens.cbegin(), screens.cend(), [&](const QRect &screen) {
                const QRect part = screen.intersected(grip);
                return part.width() >= 40 && part.height() >= 10;
            });
            if (!onScreen) {
                const QRect &screen = screens.first();
                // Shrunk before it is centred, so that no edge sticks out of the screen. With an
                // empty screen list none of this runs.
                rect.setSize(rect.size().boundedTo(screen.size()));
                rect.moveCenter(screen.center());
            }
        }
        window.geometry = rect;
    }
    return true;
}

// Mirrors zvl_readPanelLayout element by element, so a change of order or names must be made in
// both. It checks nothing in the description, and a null writer writes nothing.
void zvl_writePanelLayout(IXmlStreamWriter *writer, const DockPanelLayoutDescription &description)
{
    if (writer == nullptr)
        return;
    writer->writeStartDocument(QStringLiteral("1.0"));
    writer->writeStartElement(kRoot);
    writer->writeNamespace(kNamespaceUri, QStringLiteral("Zarvel"));
    writer->writeAttribute(QStringLiteral("type"), QStringLiteral("layoutPanel"));
    // The version is fixed, whatever the description holds, because the elements below follow the
    // 1.3 form. A layout read from an older file is thereby saved as 1.3.
    writer->writeAttribute(QStringLiteral("version"), QStringLiteral("1.3"));

    writer->writeStartElement(QStringLiteral("Panels"));
    // Covers both loops below, each of which writes one element per entry. Skipping an entry there
    // would make the count too high and the file unreadable.
    writer->writeAttribute(QStringLiteral("Count"),
                           QString::number(description.layouts.size() + description.widgets.size()));
    for (const DockLayoutEntry &entry : description.layouts) {
        writer->writeStartElement(QStringLiteral("Panel"));
        writer->writeAttribute(QStringLiteral("ID"), entry.id);
        writer->writeAttribute(QStringLiteral("Type"), QString::number(entry.type));
        writer->writeAttribute(QStringLiteral("DockCX"), QString::number(entry.dockingSize.width()));
        writer->writeAttribute(QStringLiteral("DockCY"), QString::number(entry.dockingSize.height()));
        // For the other kinds the flag is not stored and loads as false.
        if (entry.type == 1 || entry.type == 4)
            writer->writeAttribute(QStringLiteral("Horizontal"), boolText(entry.horizontal));
        if (entry.type == 3)
            writer->writeAttribute(QStringLiteral("Dirrection"), QString::number(entry.area));
        // The list is written even when it has no children, since the reader refuses these kinds
        // without "Panels".
        if (entry.type >= 1 && entry.type <= 5) {
            writer->writeStartElement(QStringLiteral("Panels"));
            writer->writeAttribute(QStringLiteral("Count"), QString::number(entry.children.size()));
            for (int i = 0; i < entry.children.size(); ++i) {
                // The children of a strip are named "Layout_1", "Layout_2" and so on. The reader
                // ignores child names and takes the ids in order.
                writer->writeEmptyElement(entry.type == 3 ? QStringLiteral("Layout_%1").arg(i + 1) : QStringLiteral("Panel"));
                writer->writeAttribute(QStringLiteral("ID"), entry.children.at(i));
            }
            writer->writeEndElement();
        }
        writer->writeEndElement();
    }
    for (const DockWidgetEntry &entry : description.widgets) {
        writer->writeStartElement(QStringLiteral("Panel"));
        writer->writeAttribute(QStringLiteral("ID"), entry.id);
        // Neither name is a number, which is how kindOfType() recognizes a widget panel when
        // loading.
        writer->writeAttribute(QStringLiteral("Type"),
                               entry.document ? QStringLiteral("DockDocumentPanel") : QStringLiteral("DockWidgetPanel"));
        writer->writeAttribute(QStringLiteral("DockCX"), QString::number(entry.dockingSize.width()));
        writer->writeAttribute(QStringLiteral("DockCY"), QString::number(entry.dockingSize.height()));
        if (entry.active)
            writer->writeAttribute(QStringLiteral("Active"), QStringLiteral("True"));
        writer->writeStartElement(QStringLiteral("Layouts"));
        const std::pair<const char *, const QString *> owners[] = {{"DockingLayout", &entry.dockingLayout},
                                                                   {"FloatingLayout", &entry.floatingLayout},
                                                                   {"LastLayout", &entry.lastLayout}};
        // All three elements are written even with empty ids, because readWidgetEntry() requires
        // each of them.
        for (const auto &owner : owners) {
            // An empty element closes itself; the attribute written next still belongs to it, and
            // no writeEndElement() may follow for it.
            writer->writeEmptyElement(QLatin1String(owner.first));
            writer->writeAttribute(QStringLiteral("ID"), *owner.second);
        }
        writer->writeEndElement();
        writer->writeEndElement();
    }
    writer->writeEndElement();

    writer->writeStartElement(QStringLiteral("Windows"));
    writer->writeAttribute(QStringLiteral("Count"), QString::number(description.windows.size()));
    for (const DockWindowEntry &window : description.windows) {
        writer->writeStartElement(QStringLiteral("Panel"));
        writer->writeAttribute(QStringLiteral("Type"), QStringLiteral("DockWindow"));
        writer->writeAttribute(QStringLiteral("DockCX"), QString::number(window.stored.width()));
        writer->writeAttribute(QStringLiteral("DockCY"), QString::number(window.stored.height()));
        writer->writeAttribute(QStringLiteral("WindowRectTop"), QString::number(window.geometry.top()));
        writer->writeAttribute(QStringLiteral("WindowRectBottom"), QString::number(window.geometry.bottom()));
        writer->writeAttribute(QStringLiteral("WindowRectLeft"), QString::number(window.geometry.left()));
        writer->writeAttribute(QStringLiteral("WindowRectRight"), QString::number(window.geometry.right()));
        writer->writeEmptyElement(QStringLiteral("TopLayout"));
        writer->writeAttribute(QStringLiteral("ID"), window.topLayout);
        writer->writeEndElement();
    }
    writer->writeEndElement();

    writer->writeEmptyElement(QStringLiteral("TopLayout"));
    writer->writeAttribute(QStringLiteral("ID"), description.topLayout);
    writer->writeEmptyElement(QStringLiteral("Client"));
    writer->writeAttribute(QStringLiteral("ID"), description.client);
    writer->writeEndElement();
    writer->writeEndDocument();
}

// Builds the description from the live panels, in the form zvl_writePanelLayout takes. Without an
// engine it returns just the version.
DockPanelLayoutDescription zvl_describePanelLayout(DockLayoutEngine *engine)
{
    DockPanelLayoutDescription description;
    description.version = QStringLiteral("1.3");
    if (engine == nullptr)
        return description;
    // Must come before any id is copied: entries refer to each other by id, and the reader rejects
    // a panel entry with an empty one.
    zvl_ensurePanelIDs(engine);
    // Only what hangs in a tree is written.
    const QList<DockLayoutPanel *> layouts = engine->layoutPanels();
    for (const DockLayoutPanel *panel : layouts) {
        if (panel == nullptr || !engine->isInTree(panel))
            continue;
        DockLayoutEntry entry;
        entry.id = panel->id();
        entry.type = panel->layoutType();
        // The class overrides layoutType() here, so that document tab groups get their own kind in
        // the file.
        if (qobject_cast<const DockDocumentTabbedLayoutPanel *>(panel) != nullptr)
            entry.type = DockLayoutPanel::DocumentTabbed;
        entry.dockingSize = DockPanelBasePrivate::get(panel)->m_dockingSize;
        if (const DockSplitLayoutPanel *split = qobject_cast<const DockSplitLayoutPanel *>(panel))
            entry.horizontal = split->isHorizontal();
        // The enum value goes into the file as a number, so renumbering the enum would move strips
        // in saved layouts. Validation accepts 1 to 4.
        if (const auto *strip = qobject_cast<const DockAutoHideLayoutPanel *>(panel))
            entry.area = int(strip->layoutArea());
        // A central panel's children are left out, matching the reader and the validation, which
        // give it none.
        if (entry.type != 0) {
            for (const DockPanelBase *child : panel->panels())
                entry.children.append(child->id());
        }
        description.layouts.append(entry);
    }
    const QList<DockWidgetPanel *> widgets = engine->widgetPanels();
    // Unlike the layouts, widget panels are written whether or not they hang in a tree, so a
    // hidden one can keep its recorded places.
    for (const DockWidgetPanel *panel : widgets) {
        DockWidgetEntry entry;
        entry.id = panel->id();
        // Goes by class name through the meta-object chain, so subclasses count as documents too.
        entry.document = panel->inherits("DockDocumentPanel");
        entry.active = panel->isActive();
        entry.dockingSize = DockPanelBasePrivate::get(panel)->m_dockingSize;
        if (engine->hasPanelInfo(entry.id)) {
            const DockPanelInfo *info = engine->getPanelInfo(panel, entry.id);
            // An owner outside the tree is still named although its layout is not written;
            // validation clears such an id on loading.
            entry.dockingLayout = panelId(info->dockedOwner);
            entry.floatingLayout = panelId(info->floatingOwner);
            entry.lastLayout = panelId(info->lastOwner);
        }
        description.widgets.append(entry);
    }
    // Places a loaded layout recorded for panels the host has not made yet.
    // Written too: otherwise a layout saved before the host makes them
    // forgets where they go, and the empty groups waiting for them vanish.
    for (const QString &id : engine->panelInfoIds()) {
        // Ids with a live panel are left to the loops above. A second entry for the same id would
        // make validation refuse the file.
        if (engine->findPanelById(id) != nullptr)
            continue;
        const DockPanelInfo *info = engine->getPanelInfo(nullptr, id);
        DockWidgetEntry entry;
        entry.id = id;
        entry.document = info->document;
        entry.active = info->active;
        entry.dockingLayout = panelId(info->dockedOwner);
        entry.floatingLayout = panelId(info->floatingOwner);
        entry.lastLayout = panelId(info->lastOwner);
        // With no place left to remember, the entry would carry nothing worth restoring.
        if (entry.dockingLayout.isEmpty() && entry.floatingLayout.isEmpty() && entry.lastLayout.isEmpty())
            continue;
        description.widgets.append(entry);
    }
    const QList<DockWindow *> windows = engine->dockWindows();
    // Windows go into the file in the reverse of the order dockWindows() gives.
    for (auto it = windows.crbegin(); it != windows.crend(); ++it) {
        const DockLayoutPanel *root = (*it)->layoutPanel();
        // A window without a layout is left out, since validation requires each window to name a
        // split panel.
        if (root == nullptr)
            continue;
        DockWindowEntry entry;
        entry.geometry = (*it)->geometry();
        entry.topLayout = root->id();
        description.windows.append(entry);
    }
    // A missing root or centre gives an empty id. That can be written and read back, but
    // validation then refuses the layout.
    description.topLayout = engine->rootSplitPanel() != nullptr ? engine->rootSplitPanel()->id() : QString();
    description.client = engine->centerPanel() != nullptr ? engine->centerPanel()->id() : QString();
    return description;
}
