// SPDX-License-Identifier: MIT
#ifndef RIBBONSTORAGE_P_H
#define RIBBONSTORAGE_P_H

#include <zarvelribbon_global.h>

#include <QtCore/qlist.h>
#include <QtCore/qstring.h>

class IXmlStreamReader;
class IXmlStreamWriter;

// A ribbon customization as stored: plain values, no widgets. The reader
// fills one from a document before anything is applied, so a document that
// turns out broken half way changes nothing.
struct RibbonStorageDocument
{
    struct Action
    {
        QString nameId; // empty: a separator (quick access bar only)
        bool visible = true;
    };
    struct ToolBar
    {
        QString title;
        QList<Action> actions;
    };
    struct Group
    {
        QString nameId;
        QString title;
        // Stored only when false, which readers before it ignore.
        bool visible = true;
        bool custom = false;
        QList<QString> actions;
    };
    struct Page
    {
        QString nameId;
        QString title;
        bool visible = true;
        bool custom = false;
        QList<Group> groups;
    };

    QList<ToolBar> toolBars;
    QList<Page> pages;
};

// Bounds on what a document may hold. A customization is a few dozen
// entries; far larger counts or texts come from a broken or hostile file.
namespace RibbonStorageLimits
{
constexpr int maxToolBars = 64;
constexpr int maxToolBarActions = 4096;
constexpr int maxPages = 1024;
constexpr int maxGroupsPerPage = 1024;
constexpr int maxActionsPerGroup = 4096;
constexpr int maxTextLength = 4096;
constexpr qint64 maxTotalText = 8 * 1024 * 1024; // characters of all texts kept
constexpr int maxDepth = 64;
constexpr qint64 maxTokens = 1000000;
} // namespace RibbonStorageLimits

namespace RibbonStorage
{
extern ZARVEL_RIBBON_EXPORT const char *const namespaceUri;
extern ZARVEL_RIBBON_EXPORT const char *const version;

// Writes a whole document: declaration, root, both parts, end.
ZARVEL_RIBBON_EXPORT void write(IXmlStreamWriter *writer, const RibbonStorageDocument &document);

// Reads the root of a document and checks its version. On false, `error`
// says why.
ZARVEL_RIBBON_EXPORT bool readRoot(IXmlStreamReader *reader, QString *error);
// Reads the rest of the document after its root's start, to the end of the
// document, into `document`. On false, `error` says why and `document` is
// left as it was.
ZARVEL_RIBBON_EXPORT bool readBody(IXmlStreamReader *reader, RibbonStorageDocument *document, QString *error);
// Both.
ZARVEL_RIBBON_EXPORT bool read(IXmlStreamReader *reader, RibbonStorageDocument *document, QString *error);
} // namespace RibbonStorage

#endif // RIBBONSTORAGE_P_H
