// SPDX-License-Identifier: MIT
#include "fastinfosetwriternamespacecontext_p.h"

#include "fastinfosetconstants.h"
#include "fastinfosetexception_p.h"
#include "fastinfosethash_p.h"

#include <algorithm>

namespace
{
constexpr int initialSlots = 8;

int grownSize(qsizetype size)
{
    return int(size * 3 / 2 + 1);
}
} // namespace

FastInfosetWriterNamespaceContext::FastInfosetWriterNamespaceContext()
{
    m_prefixes.resize(initialSlots);
    m_namespaceURIs.resize(initialSlots);
    m_contexts.resize(initialSlots);
    m_prefixes[0] = FastInfoseXMLNamespacePrefixConst;
    m_namespaceURIs[0] = FastInfoseXMLNamespaceNameConst;
    m_prefixes[1] = FastInfoseXMLNSNamespacePrefixConst;
    m_namespaceURIs[1] = FastInfoseXMLNSNamespaceNameConst;
    m_positions.insert(m_prefixes.at(0), { 0 });
    m_positions.insert(m_prefixes.at(1), { 1 });
}

template <typename LookUp>
const QString &FastInfosetWriterNamespaceContext::remembered(Memory &memory, const QString &question,
                                                             LookUp lookUp) const
{
    for (const Remembered &entry : memory.entries) {
        if (entry.generation == m_generation && entry.asked.data_ptr().isSharedWith(question.data_ptr())
            && entry.asked.constData() == question.constData() && entry.asked.size() == question.size())
            return *entry.answer;
    }
    for (const Remembered &entry : memory.entries) {
        if (entry.generation == m_generation && entry.question.size() == question.size()
            && FastInfosetHash::sameUnits(entry.question.constData(), question.constData(), question.size()))
            return *entry.answer;
    }
    const QString &answer = lookUp();
    Remembered &entry = memory.entries[memory.next];
    memory.next = (memory.next + 1) % rememberedCount;
    // Its own characters: the caller's string may change in place. Copied
    // into the entry's own buffer when it is large enough: where the
    // bindings change at every element (a namespace declared per section)
    // every question misses, and a new string for each cost more than the
    // look-up itself.
    if (entry.question.data_ptr().isMutable() && entry.question.capacity() >= question.size()) {
        entry.question.resize(question.size());
        std::copy_n(question.constData(), question.size(), entry.question.data());
    } else {
        entry.question = QString(question.constData(), question.size());
    }
    entry.asked = question.data_ptr().isMutable() ? question : QString();
    entry.answer = &answer;
    entry.generation = m_generation;
    return answer;
}

void FastInfosetWriterNamespaceContext::declarePrefix(const QString &prefix, const QString &namespaceUri)
{
    if (prefix == FastInfoseXMLNamespacePrefixConst || prefix == FastInfoseXMLNSNamespacePrefixConst)
        return;
    bindingsChanged();
    QList<int> &positions = m_positions[prefix];
    if (!positions.isEmpty() && positions.last() >= m_start) {
        m_namespaceURIs[positions.last()] = namespaceUri;
        return;
    }
    if (m_end == m_namespaceURIs.size())
        resizeNamespaces();
    m_prefixes[m_end] = prefix;
    m_namespaceURIs[m_end] = namespaceUri;
    positions.append(m_end);
    ++m_end;
}

void FastInfosetWriterNamespaceContext::pushContext()
{
    if (m_top == m_contexts.size())
        resizeContexts();
    m_contexts[m_top++] = m_end;
    m_start = m_end;
}

void FastInfosetWriterNamespaceContext::popContext()
{
    if (m_top <= 0)
        return;
    const int end = m_contexts.at(--m_top);
    if (end != m_end)
        bindingsChanged();
    for (int i = m_end - 1; i >= end; --i) {
        const auto positions = m_positions.find(m_prefixes.at(i));
        if (positions == m_positions.end())
            continue;
        positions->removeLast();
        if (positions->isEmpty())
            m_positions.erase(positions);
    }
    m_start = m_end = end;
}

const QString &FastInfosetWriterNamespaceContext::getNamespaceURI(const QString &prefix) const
{
    return remembered(m_uriOfPrefix, prefix, [&]() -> const QString & { return namespaceUriOf(prefix); });
}

const QString &FastInfosetWriterNamespaceContext::namespaceUriOf(const QString &prefix) const
{
    const auto positions = m_positions.constFind(prefix);
    if (positions == m_positions.cend() || positions->isEmpty())
        return emptyXMLString();
    return m_namespaceURIs.at(positions->last());
}

bool FastInfosetWriterNamespaceContext::isPrefixRebound(int index) const
{
    const auto positions = m_positions.constFind(m_prefixes.at(index));
    return positions != m_positions.cend() && !positions->isEmpty() && positions->last() != index;
}

const QString &FastInfosetWriterNamespaceContext::getPrefix(const QString &namespaceUri) const
{
    return remembered(m_prefixOfUri, namespaceUri, [&]() -> const QString & {
        for (int i = m_end - 1; i >= 0; --i) {
            if (m_namespaceURIs.at(i) == namespaceUri && !isPrefixRebound(i))
                return m_prefixes.at(i);
        }
        return emptyXMLString();
    });
}

const QString &FastInfosetWriterNamespaceContext::getNonDefaultPrefix(const QString &namespaceUri) const
{
    if (namespaceUri.isEmpty())
        throw FastInfosetIllegalArgumentError(FastInfosetNamespaceIsEmptyString);
    // A binding whose prefix a newer one has taken for another namespace is
    // out of sight, but an older prefix of the same namespace may still be
    // in force: stopping at the first binding would refuse an attribute the
    // document can name.
    return remembered(m_nonDefaultPrefixOfUri, namespaceUri, [&]() -> const QString & {
        for (int i = m_end - 1; i >= 0; --i) {
            if (m_namespaceURIs.at(i) == namespaceUri && !m_prefixes.at(i).isEmpty() && !isPrefixRebound(i))
                return m_prefixes.at(i);
        }
        return emptyXMLString();
    });
}

void FastInfosetWriterNamespaceContext::getPrefixes(const QString &namespaceUri, QList<QString> &out) const
{
    for (int i = m_end - 1; i >= 0; --i) {
        if (m_namespaceURIs.at(i) == namespaceUri && !isPrefixRebound(i))
            out.append(m_prefixes.at(i));
    }
}

const QString &FastInfosetWriterNamespaceContext::getNamespaceURI(int index) const
{
    return index >= 0 && index < m_end ? m_namespaceURIs.at(index) : emptyXMLString();
}

const QString &FastInfosetWriterNamespaceContext::getPrefix(int index) const
{
    return index >= 0 && index < m_end ? m_prefixes.at(index) : emptyXMLString();
}

void FastInfosetWriterNamespaceContext::reset()
{
    // The saved contexts go too: a later pop must not bring back bindings
    // of the document that was dropped.
    m_top = 0;
    m_start = m_end = 2;
    bindingsChanged();
    m_positions.clear();
    m_positions.insert(m_prefixes.at(0), { 0 });
    m_positions.insert(m_prefixes.at(1), { 1 });
}

void FastInfosetWriterNamespaceContext::resizeNamespaces()
{
    // The remembered answers point into the lists.
    bindingsChanged();
    const int size = grownSize(m_namespaceURIs.size());
    m_prefixes.resize(size);
    m_namespaceURIs.resize(size);
}

void FastInfosetWriterNamespaceContext::resizeContexts()
{
    m_contexts.resize(grownSize(m_contexts.size()));
}
