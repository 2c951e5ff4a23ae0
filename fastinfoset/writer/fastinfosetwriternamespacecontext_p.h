// SPDX-License-Identifier: MIT
#ifndef FASTINFOSETWRITERNAMESPACECONTEXT_P_H
#define FASTINFOSETWRITERNAMESPACECONTEXT_P_H

#include <QtCore/qlist.h>
#include <QtCore/qstring.h>
#include <zarvelfastinfoset_global.h>

#include <vector>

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

private:
    // Whether a binding newer than index binds the same prefix again.
    bool isPrefixRebound(int index) const
    {
        const Binding &binding = m_bindings[size_t(index)];
        return latestBinding(binding.prefix, binding.prefixHash) != index;
    }
    // The binding of a prefix in force (the newest of its prefix), or -1.
    int latestBinding(const QString &prefix, int hash) const;
    static int prefixHash(const QString &prefix);
    // The bindings in force at or before `index` whose namespace is
    // `namespaceUri`, newest first: the first one whose prefix is in force
    // and that `accept` takes.
    template <typename Accept>
    const QString &prefixBoundTo(const QString &namespaceUri, Accept accept) const;
    void chainBinding(int index);
    void rechain(int chainBits);

    // The last answers of one kind of look-up: a document asks about the
    // same few namespaces element after element, while the bindings seldom
    // change. An answer holds while m_generation stays; the question is
    // compared by its characters, since a caller's string may change in
    // place.
    struct Remembered
    {
        // The caller's string when it has data of its own (held, it cannot
        // change in place, so the same data is the same question without a
        // look at the characters), else a copy of its characters.
        QString question;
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
    mutable Memory m_prefixOfUri;
    mutable Memory m_nonDefaultPrefixOfUri;

    struct Binding
    {
        QString prefix;
        QString namespaceUri;
        int prefixHash = 0;
        // The binding pushed before this one whose prefix falls in the same
        // chain (-1: none): a prefix's bindings in force are found from the
        // chain's head, newest first, without a hash table of lists that
        // every declaration and every end of a declaring element fill and
        // empty (a document that binds a namespace per section paid an
        // allocation and a release for each).
        int older = -1;
    };
    // Bindings up to m_end are in force; those after keep their strings'
    // memory for the next ones.
    std::vector<Binding> m_bindings;
    int m_end = 2;
    // The newest binding of each chain, by prefixHash(), or -1. Pushed and
    // popped in stack order, so a binding being dropped is its chain's head.
    std::vector<int> m_chains;
    int m_chainBits = 0;
    std::vector<int> m_contexts;
    int m_top = 0;
    int m_start = 2;
};

#endif // FASTINFOSETWRITERNAMESPACECONTEXT_P_H
