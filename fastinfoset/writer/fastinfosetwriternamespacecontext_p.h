// SPDX-License-Identifier: MIT
#ifndef FASTINFOSETWRITERNAMESPACECONTEXT_P_H
#define FASTINFOSETWRITERNAMESPACECONTEXT_P_H

#include <QtCore/qhash.h>
#include <QtCore/qlist.h>
#include <QtCore/qstring.h>
#include <zarvelfastinfoset_global.h>

// The prefix bindings of the writer's open elements: one stack of
// (prefix, namespace URI) pairs cut into contexts, one context per element
// that declared something. Bindings 0 and 1 are the fixed "xml" and "xmlns"
// ones and are never dropped.
class ZARVEL_FASTINFOSET_EXPORT FastInfosetWriterNamespaceContext
{
public:
    FastInfosetWriterNamespaceContext();

    void declarePrefix(const QString &prefix, const QString &namespaceUri);
    void pushContext();
    void popContext();
    const QString &getNamespaceURI(const QString &prefix) const;
    const QString &getPrefix(const QString &namespaceUri) const;
    // Throws FastInfosetIllegalArgumentError for an empty namespace URI.
    const QString &getNonDefaultPrefix(const QString &namespaceUri) const;
    void getPrefixes(const QString &namespaceUri, QList<QString> &out) const;
    const QString &getNamespaceURI(int index) const;
    const QString &getPrefix(int index) const;
    int getCurrentContextStartIndex() const { return m_start; }
    int getCurrentContextEndIndex() const { return m_end; }
    bool isCurrentContextEmpty() const { return m_start == m_end; }
    // Moves on with every change of the bindings: an answer found while it
    // stays is still the answer.
    quint64 generation() const { return m_generation; }
    void reset();
    void resizeNamespaces();
    void resizeContexts();

private:
    // Whether a binding newer than index binds the same prefix again.
    bool isPrefixRebound(int index) const;
    const QString &namespaceUriOf(const QString &prefix) const;

    // The last answers of one kind of look-up: a document asks about the
    // same few prefixes and namespaces element after element, while the
    // bindings seldom change. An answer holds while m_generation stays;
    // the question is compared by its characters, since a caller's string
    // may change in place.
    struct Remembered
    {
        QString question;
        // The caller's own string when it has data of its own: held, it
        // cannot change in place, so the same data is the same question
        // without a look at the characters.
        QString asked;
        const QString *answer = nullptr;
        quint64 generation = 0;
    };
    static constexpr int rememberedCount = 4;
    struct Memory
    {
        Remembered entries[rememberedCount];
        int next = 0;
    };
    template <typename LookUp>
    const QString &remembered(Memory &memory, const QString &question, LookUp lookUp) const;
    // Every change of the bindings moves it on.
    void bindingsChanged() { ++m_generation; }

    quint64 m_generation = 1;
    mutable Memory m_uriOfPrefix;
    mutable Memory m_prefixOfUri;
    mutable Memory m_nonDefaultPrefixOfUri;

    QList<QString> m_prefixes;
    QList<QString> m_namespaceURIs;
    int m_end = 2;
    QList<int> m_contexts;
    int m_top = 0;
    int m_start = 2;
    // The positions of each prefix's bindings in force, oldest first: a
    // lookup by prefix does not walk the whole stack, which an element with
    // many declarations makes long.
    QHash<QString, QList<int>> m_positions;
};

#endif // FASTINFOSETWRITERNAMESPACECONTEXT_P_H
