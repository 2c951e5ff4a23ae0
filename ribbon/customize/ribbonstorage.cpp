// SPDX-License-Identifier: MIT
#include "ribbonstorage_p.h"

#include <ixmlstream.h>

#include <QtCore/qvariant.h>

// Writes a ribbon's customization as an XML document and reads it back under strict limits.
// Reading goes in two steps over one stream: readRoot() checks the root and its version and leaves
// the reader just inside it, and readBody() continues from there, so they must run in that order.
// The nested read functions each consume one element up to its end tag, which lets the caller's
// loop find the next sibling. The caller's document is replaced only after the end of the input
// was reached, so a refused one leaves it untouched. The writer and the readers must agree on
// element order, names and default values.
const char *const RibbonStorage::namespaceUri = "urn:zarvel:ribbon:storage";
// Written into each document and compared as exact text on reading, so changing it makes documents
// saved with the former value unreadable.
const char *const RibbonStorage::version = "3.0";

namespace
{
QString trueFalse(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

// Walks a document token by token within a budget, so that neither a deep
// nesting nor an endless stream of tokens holds the reader up, and keeps the
// first reason a document is refused.
class Walker
{
public:
    Walker(IXmlStreamReader *reader, QString *error)
        : m_reader(reader)
        , m_error(error)
    { }

    // Records a reason only while none is set, so the innermost and most precise one survives when
    // callers add a general one. The error string must therefore be empty at the start. The result
    // is false throughout, so that callers can return the call directly.
    bool fail(const QString &reason)
    {
        if (m_error && m_error->isEmpty()) {
            // A line number of 0 or less is left out of the message.
            const qint64 line = m_reader->lineNumber();
            *m_error = line > 0 ? QStringLiteral("line %1: %2").arg(line).arg(reason) : reason;
        }
        return false;
    }

    // The next token that is not a comment, processing instruction or
    // character data, or Invalid with the reason recorded.
    QXmlStreamReader::TokenType next()
    {
        for (;;) {
            // Skipped tokens count too; otherwise endless comments or text would run past the
            // budget.
            if (++m_tokens > RibbonStorageLimits::maxTokens) {
                fail(QStringLiteral("the document holds too many tokens"));
                return QXmlStreamReader::Invalid;
            }
            const QXmlStreamReader::TokenType type = m_reader->readNext();
            switch (type) {
            case QXmlStreamReader::Comment:
            case QXmlStreamReader::ProcessingInstruction:
            case QXmlStreamReader::Characters:
                continue;
            case QXmlStreamReader::StartElement:
            case QXmlStreamReader::EndElement:
            case QXmlStreamReader::StartDocument:
            case QXmlStreamReader::EndDocument:
                return type;
            // Refusing the declaration also means that a document cannot define entities of its
            // own.
            case QXmlStreamReader::DTD:
                fail(QStringLiteral("a document type declaration is not allowed"));
                return QXmlStreamReader::Invalid;
            case QXmlStreamReader::EntityReference:
                fail(QStringLiteral("an unresolved entity reference"));
                return QXmlStreamReader::Invalid;
            case QXmlStreamReader::Invalid:
            case QXmlStreamReader::NoToken:
                // Leaves the switch, not the loop, for the shared error report below.
                break;
            }
            const QString reason = m_reader->errorString();
            fail(reason.isEmpty() ? QStringLiteral("the document ends too early") : reason);
            return QXmlStreamReader::Invalid;
        }
    }

    // 1: the next child element of the current element starts; 0: the
    // current element ends; -1: the document is refused.
    int nextChild()
    {
        // Works only if the previous child was consumed to its end tag. Otherwise that child's end
        // would be taken for the end of the parent.
        switch (next()) {
        case QXmlStreamReader::StartElement: return 1;
        case QXmlStreamReader::EndElement: return 0;
        case QXmlStreamReader::Invalid: return -1;
        default: fail(QStringLiteral("the document ends too early")); return -1;
        }
    }

    // Skips the rest of the current element, its content included.
    bool skip(int depth)
    {
        // The current element's start tag has been read already, so one element is open. An empty
        // element ends with the very next token.
        int open = 1;
        while (open > 0) {
            switch (next()) {
            case QXmlStreamReader::StartElement:
                // The caller's depth is added to the number of open elements. With depth 3, the
                // first nested element raises open to 2, and 5 is compared with the limit.
                if (depth + ++open > RibbonStorageLimits::maxDepth)
                    return fail(QStringLiteral("elements are nested too deeply"));
                break;
            case QXmlStreamReader::EndElement: --open; break;
            case QXmlStreamReader::Invalid: return false;
            default: return fail(QStringLiteral("the document ends too early"));
            }
        }
        return true;
    }

    bool isNamed(QStringView name) const { return m_reader->name().toStringView() == name; }

    bool expect(QStringView name)
    {
        if (isNamed(name))
            return true;
        return fail(QStringLiteral("'%1' where '%2' belongs").arg(m_reader->name().toString(), name.toString()));
    }

    // An attribute's text; false when it is missing (and `required`) or
    // longer than any sound document holds.
    bool attribute(const QString &name, QString *value, bool required, bool *present = nullptr)
    {
        // Lets a caller tell a missing attribute from an empty one, which both leave the value
        // empty.
        const bool has = m_reader->hasAttribute(name);
        if (present)
            *present = has;
        if (!has) {
            value->clear();
            if (required)
                return fail(QStringLiteral("'%1' lacks the attribute '%2'").arg(m_reader->name().toString(), name));
            return true;
        }
        *value = m_reader->attributeValue(name).toString();
        if (value->size() > RibbonStorageLimits::maxTextLength)
            return fail(QStringLiteral("the attribute '%1' is longer than %2 characters")
                            .arg(name)
                            .arg(RibbonStorageLimits::maxTextLength));
        // The total runs over the walker's whole life, so many attributes that each stay within
        // the single limit are still bounded together.
        m_text += value->size();
        if (m_text > RibbonStorageLimits::maxTotalText)
            return fail(QStringLiteral("the document's texts are longer than %1 characters in all")
                            .arg(RibbonStorageLimits::maxTotalText));
        return true;
    }

    IXmlStreamReader *reader() const { return m_reader; }

private:
    IXmlStreamReader *m_reader;
    QString *m_error;
    qint64 m_tokens = 0;
    qint64 m_text = 0;
};

// Reads one command of a quick access bar item. The nameId must be present but may be empty, and
// an empty one still takes a place in the list.
bool readToolBarAction(Walker &walker, RibbonStorageDocument::ToolBar &toolBar)
{
    if (!walker.expect(u"RibbonAction"))
        return false;
    // Tested before appending, so the list can reach the limit but not pass it.
    if (toolBar.actions.size() >= RibbonStorageLimits::maxToolBarActions)
        return walker.fail(QStringLiteral("a quick access bar item holds more than %1 commands")
                               .arg(RibbonStorageLimits::maxToolBarActions));
    RibbonStorageDocument::Action action;
    QString visible;
    bool hasVisible = false;
    if (!walker.attribute(QStringLiteral("nameId"), &action.nameId, true)
        || !walker.attribute(QStringLiteral("visible"), &visible, false, &hasVisible))
        return false;
    // Missing means visible. When present, only the exact text "true" counts, so "1" or "TRUE"
    // reads as hidden.
    action.visible = !hasVisible || visible == QLatin1String("true");
    toolBar.actions.append(action);
    // Consumes the element's content and end tag, so the caller's next token belongs to a sibling.
    return walker.skip(4);
}

bool readQuickAccessBar(Walker &walker, RibbonStorageDocument &document)
{
    // Covers both a root that ends here and a refused document. In the second case the reason is
    // already recorded and this one is ignored.
    if (walker.nextChild() != 1)
        return walker.fail(QStringLiteral("'QuickAccessBar' is missing"));
    if (!walker.expect(u"QuickAccessBar"))
        return false;
    for (;;) {
        const int child = walker.nextChild();
        if (child < 0)
            return false;
        if (child == 0)
            return true;
        if (!walker.expect(u"QuickAccessBarItem"))
            return false;
        if (document.toolBars.size() >= RibbonStorageLimits::maxToolBars)
            return walker.fail(
                QStringLiteral("more than %1 quick access bar items").arg(RibbonStorageLimits::maxToolBars));
        RibbonStorageDocument::ToolBar toolBar;
        if (!walker.attribute(QStringLiteral("title"), &toolBar.title, true))
            return false;
        for (;;) {
            const int action = walker.nextChild();
            if (action < 0)
                return false;
            if (action == 0)
                break;
            if (!readToolBarAction(walker, toolBar))
                return false;
        }
        // Appended once its end tag is reached, so an item is never stored half read.
        document.toolBars.append(toolBar);
    }
}

// Reads one group in one of three ways: without a nameId it is skipped and dropped, a group not
// marked custom is kept without commands, and a custom group is kept with its commands.
bool readGroup(Walker &walker, RibbonStorageDocument::Page &page)
{
    if (!walker.expect(u"RibbonGroup"))
        return false;
    RibbonStorageDocument::Group group;
    QString type;
    QString visible;
    bool hasVisible = false;
    if (!walker.attribute(QStringLiteral("nameId"), &group.nameId, true)
        || !walker.attribute(QStringLiteral("title"), &group.title, true)
        || !walker.attribute(QStringLiteral("type"), &type, false)
        || !walker.attribute(QStringLiteral("visible"), &visible, false, &hasVisible))
        return false;
    group.custom = type == QLatin1String("CustomGroup");
    // QVariant's conversion takes an empty text, "0" and "false" in any case as false and anything
    // else as true. So "1" is visible here, unlike in readToolBarAction().
    group.visible = !hasVisible || QVariant(visible).toBool();
    if (group.nameId.isEmpty() || !group.custom) {
        // A group of the host names itself; what it holds is the host's.
        if (!walker.skip(3))
            return false;
        if (!group.nameId.isEmpty())
            page.groups.append(group);
        return true;
    }
    for (;;) {
        const int child = walker.nextChild();
        if (child < 0)
            return false;
        if (child == 0)
            break;
        if (!walker.expect(u"RibbonAction"))
            return false;
        if (group.actions.size() >= RibbonStorageLimits::maxActionsPerGroup)
            return walker.fail(QStringLiteral("a group holds more than %1 commands")
                                   .arg(RibbonStorageLimits::maxActionsPerGroup));
        // A missing nameId is accepted and stored as an empty text, so the entry keeps its place
        // among the group's commands.
        QString nameId;
        if (!walker.attribute(QStringLiteral("nameId"), &nameId, false))
            return false;
        group.actions.append(nameId);
        if (!walker.skip(4))
            return false;
    }
    page.groups.append(group);
    return true;
}

// Reads one page with its groups. Here visible is required, which is why write() sets it on each
// page but on a group only when it is hidden.
bool readPage(Walker &walker, RibbonStorageDocument &document)
{
    if (!walker.expect(u"RibbonPage"))
        return false;
    if (document.pages.size() >= RibbonStorageLimits::maxPages)
        return walker.fail(QStringLiteral("more than %1 pages").arg(RibbonStorageLimits::maxPages));
    RibbonStorageDocument::Page page;
    QString visible;
    QString type;
    if (!walker.attribute(QStringLiteral("nameId"), &page.nameId, true)
        || !walker.attribute(QStringLiteral("title"), &page.title, true)
        || !walker.attribute(QStringLiteral("visible"), &visible, true)
        || !walker.attribute(QStringLiteral("type"), &type, false))
        return false;
    // A page without an id is skipped with all its groups. It is not stored, so it does not count
    // towards the page limit, though its tokens still use up the budget.
    if (page.nameId.isEmpty())
        return walker.skip(2);
    page.visible = QVariant(visible).toBool();
    page.custom = type == QLatin1String("CustomPage");
    for (;;) {
        const int child = walker.nextChild();
        if (child < 0)
            return false;
        if (child == 0)
            break;
        // Counts stored groups only; those dropped for lacking an id do not add to it.
        if (page.groups.size() >= RibbonStorageLimits::maxGroupsPerPage)
            return walker.fail(QStringLiteral("a page holds more than %1 groups")
                                   .arg(RibbonStorageLimits::maxGroupsPerPage));
        if (!readGroup(walker, page))
            return false;
    }
    document.pages.append(page);
    return true;
}

// Expects to be called right after readQuickAccessBar(), since the two elements must follow each
// other in that order.
bool readRibbonBar(Walker &walker, RibbonStorageDocument &document)
{
    if (walker.nextChild() != 1)
        return walker.fail(QStringLiteral("'RibbonBar' is missing"));
    if (!walker.expect(u"RibbonBar"))
        return false;
    for (;;) {
        const int child = walker.nextChild();
        if (child < 0)
            return false;
        if (child == 0)
            return true;
        if (!readPage(walker, document))
            return false;
    }
}
} // namespace

// Writes the elements in the order the readers demand and leaves out values that equal the
// readers' defaults. The caller supplies the writer and its output.
void RibbonStorage::write(IXmlStreamWriter *writer, const RibbonStorageDocument &document)
{
    writer->writeStartDocument(QStringLiteral("1.0"));
    // Declared ahead of the root's start, so that the declaration belongs to the root element.
    writer->writeNamespace(QLatin1String(namespaceUri), QStringLiteral("Zarvel"));
    writer->writeStartElement(QStringLiteral("RibbonStorage"));
    writer->writeAttribute(QStringLiteral("type"), QStringLiteral("storage"));
    writer->writeAttribute(QStringLiteral("version"), QLatin1String(version));

    writer->writeStartElement(QStringLiteral("QuickAccessBar"));
    for (const RibbonStorageDocument::ToolBar &toolBar : document.toolBars) {
        writer->writeStartElement(QStringLiteral("QuickAccessBarItem"));
        writer->writeAttribute(QStringLiteral("title"), toolBar.title);
        for (const RibbonStorageDocument::Action &action : toolBar.actions) {
            writer->writeStartElement(QStringLiteral("RibbonAction"));
            writer->writeAttribute(QStringLiteral("nameId"), action.nameId);
            // An entry without an id gets no visible attribute and is read back as visible.
            if (!action.nameId.isEmpty())
                writer->writeAttribute(QStringLiteral("visible"), trueFalse(action.visible));
            writer->writeEndElement();
        }
        writer->writeEndElement();
    }
    writer->writeEndElement();

    writer->writeStartElement(QStringLiteral("RibbonBar"));
    for (const RibbonStorageDocument::Page &page : document.pages) {
        writer->writeStartElement(QStringLiteral("RibbonPage"));
        writer->writeAttribute(QStringLiteral("nameId"), page.nameId);
        writer->writeAttribute(QStringLiteral("title"), page.title);
        writer->writeAttribute(QStringLiteral("visible"), trueFalse(page.visible));
        // No type marks a page of the host; reading then leaves custom false.
        if (page.custom)
            writer->writeAttribute(QStringLiteral("type"), QStringLiteral("CustomPage"));
        for (const RibbonStorageDocument::Group &group : page.groups) {
            writer->writeStartElement(QStringLiteral("RibbonGroup"));
            writer->writeAttribute(QStringLiteral("nameId"), group.nameId);
            writer->writeAttribute(QStringLiteral("title"), group.title);
            if (group.custom)
                writer->writeAttribute(QStringLiteral("type"), QStringLiteral("CustomGroup"));
            // Only a hidden group carries the attribute, because a missing one reads as visible.
            if (!group.visible)
                writer->writeAttribute(QStringLiteral("visible"), trueFalse(false));
            // The commands of other groups are not stored, and readGroup() would skip them anyway.
            if (group.custom) {
                for (const QString &action : group.actions) {
                    writer->writeStartElement(QStringLiteral("RibbonAction"));
                    writer->writeAttribute(QStringLiteral("nameId"), action);
                    writer->writeEndElement();
                }
            }
            writer->writeEndElement();
        }
        writer->writeEndElement();
    }
    writer->writeEndElement();
    // The root element has no end call of its own and relies on this to close it.
    writer->writeEndDocument();
}

// Accepts the document's start and the root element and nothing else before it, apart from the
// tokens next() passes over. On success the reader stands just after the root's start tag, where
// readBody() has to begin.
bool RibbonStorage::readRoot(IXmlStreamReader *reader, QString *error)
{
    Walker walker(reader, error);
    for (;;) {
        const QXmlStreamReader::TokenType type = walker.next();
        // The XML declaration's token may come first, and the root is still to follow.
        if (type == QXmlStreamReader::StartDocument)
            continue;
        if (type == QXmlStreamReader::Invalid)
            return false;
        if (type != QXmlStreamReader::StartElement)
            return walker.fail(QStringLiteral("the document holds no element"));
        break;
    }
    if (!walker.expect(u"RibbonStorage"))
        return false;
    QString version;
    if (!walker.attribute(QStringLiteral("version"), &version, true))
        return false;
    // The qualified name is needed because the local variable hides the member. The comparison is
    // textual: "3" does not match "3.0".
    if (version != QLatin1String(RibbonStorage::version))
        return walker.fail(QStringLiteral("version '%1' is not supported (expected '%2')")
                               .arg(version, QLatin1String(RibbonStorage::version)));
    return true;
}

// Needs a reader as readRoot() left it. It uses a new walker, so the token and text budgets start
// afresh for the body.
bool RibbonStorage::readBody(IXmlStreamReader *reader, RibbonStorageDocument *document, QString *error)
{
    Walker walker(reader, error);
    // Collected in a local document, so that a failure at any later point leaves the caller's
    // untouched.
    RibbonStorageDocument read;
    if (!readQuickAccessBar(walker, read) || !readRibbonBar(walker, read))
        return false;
    // Whatever else the root holds is left for later versions to define.
    if (!walker.skip(1))
        return false;
    for (;;) {
        switch (walker.next()) {
        // Only the end of the input proves the whole document well formed, so the result is handed
        // over here and not when the root closes. Comments after the root are passed over by
        // next().
        case QXmlStreamReader::EndDocument: *document = std::move(read); return true;
        case QXmlStreamReader::Invalid: return false;
        default: return walker.fail(QStringLiteral("content follows the root element"));
        }
    }
}

bool RibbonStorage::read(IXmlStreamReader *reader, RibbonStorageDocument *document, QString *error)
{
    // The body is read only if the root was accepted; otherwise the reader would not stand where
    // readBody() expects it.
    return readRoot(reader, error) && readBody(reader, document, error);
}
