// SPDX-License-Identifier: MIT
#include "fastinfosetwriternamespacecontext_p.h"

#include "fastinfosetconstants.h"
#include "fastinfosetexception_p.h"
#include "fastinfosethash_p.h"

#include <algorithm>

namespace
{
// Keeps the writer's prefix bindings as a stack that is searched through hash chains threaded
// through the bindings themselves. Declaring appends to the stack, pushing a context saves its
// end, and popping unwinds to the saved end. A lookup by prefix walks one chain; a lookup by
// namespace scans the stack from the newest binding and passes over prefixes bound again since.
// Namespace lookups are remembered as pointers into the bindings, so a change of the bindings has
// to move the generation on.
constexpr int initialSlots = 8;
// Sixteen chains to start with, enough for 32 bindings at an average of two per chain.
constexpr int firstChainBits = 4;

// Namespace names of one document mostly differ in their last units
// ("urn:...:section:12" and ":13"), which are compared first.
bool sameText(const QString &a, const QString &b)
{
    const qsizetype n = a.size();
    if (n != b.size())
        return false;
    if (n == 0 || a.constData() == b.constData())
        return true;
    // With 20 units this first test covers units 12 to 19 and sameUnits() the remaining 0 to 11;
    // up to 8 units the tail is the whole string.
    const qsizetype tail = std::min<qsizetype>(n, 8);
    const FastInfosetHash::ShortUnits x = FastInfosetHash::shortUnits(a.constData() + n - tail, tail);
    const FastInfosetHash::ShortUnits y = FastInfosetHash::shortUnits(b.constData() + n - tail, tail);
    return x.first == y.first && x.last == y.last
        && (n <= 8 || FastInfosetHash::sameUnits(a.constData(), b.constData(), n - 8));
}
} // namespace

FastInfosetWriterNamespaceContext::FastInfosetWriterNamespaceContext()
    : m_bindings(initialSlots)
    , m_contexts(initialSlots)
{
    m_bindings[0].prefix = FastInfoseXMLNamespacePrefixConst;
    m_bindings[0].namespaceUri = FastInfoseXMLNamespaceNameConst;
    m_bindings[1].prefix = FastInfoseXMLNSNamespacePrefixConst;
    m_bindings[1].namespaceUri = FastInfoseXMLNSNamespaceNameConst;
    m_bindings[0].prefixHash = prefixHash(m_bindings[0].prefix);
    m_bindings[1].prefixHash = prefixHash(m_bindings[1].prefix);
    // Comes last because it files both fixed bindings by the hashes just set; m_end already counts
    // them.
    rechain(firstChainBits);
}

int FastInfosetWriterNamespaceContext::prefixHash(const QString &prefix)
{
    return FastInfosetHash::unitsHash(prefix.constData(), prefix.size());
}

int FastInfosetWriterNamespaceContext::latestBinding(const QString &prefix, int hash) const
{
    // The number of chains is a power of two, so the mask keeps the low bits: of 16 chains, hash
    // 37 falls in chain 5.
    for (int i = m_chains[size_t(hash) & ((size_t(1) << m_chainBits) - 1)]; i >= 0;) {
        const Binding &binding = m_bindings[size_t(i)];
        // Different hashes share a chain, so the full hash is compared before the text.
        if (binding.prefixHash == hash && sameText(binding.prefix, prefix))
            return i;
        i = binding.older;
    }
    return -1;
}

void FastInfosetWriterNamespaceContext::chainBinding(int index)
{
    Binding &binding = m_bindings[size_t(index)];
    int &head = m_chains[size_t(binding.prefixHash) & ((size_t(1) << m_chainBits) - 1)];
    // The new binding goes in front, so bindings must be chained in rising index order for the
    // newest of a prefix to be found first.
    binding.older = head;
    head = index;
}

void FastInfosetWriterNamespaceContext::rechain(int chainBits)
{
    m_chainBits = chainBits;
    m_chains.assign(size_t(1) << chainBits, -1);
    for (int i = 0; i < m_end; ++i)
        chainBinding(i);
}

template <typename LookUp>
const QString &FastInfosetWriterNamespaceContext::remembered(Memory &memory, const QString &question,
                                                             LookUp lookUp) const
{
    // Unused entries have generation 0 and the context starts at 1, so they never match. This pass
    // compares only addresses and sizes; the next one reads characters.
    for (const Remembered &entry : memory.entries) {
        if (entry.generation == m_generation && entry.question.constData() == question.constData()
            && entry.question.size() == question.size())
            return *entry.answer;
    }
    for (const Remembered &entry : memory.entries) {
        if (entry.generation == m_generation && sameText(entry.question, question))
            return *entry.answer;
    }
    const QString &answer = lookUp();
    Remembered &entry = memory.entries[memory.next];
    // The four entries are overwritten in turn, so a fifth question replaces the first.
    memory.next = (memory.next + 1) % rememberedCount;
    // A string with data of its own is held as it is (held, its data
    // cannot change in place); other data is copied, since it may.
    entry.question = question.data_ptr().isMutable() ? question : QString(question.constData(), question.size());
    entry.answer = &answer;
    entry.generation = m_generation;
    return answer;
}

void FastInfosetWriterNamespaceContext::declarePrefix(const QString &prefix, const QString &namespaceUri)
{
    if (prefix == FastInfoseXMLNamespacePrefixConst || prefix == FastInfoseXMLNSNamespacePrefixConst)
        return;
    // Also for the remembered answers, which point into the bindings.
    bindingsChanged();
    const int hash = prefixHash(prefix);
    const int latest = latestBinding(prefix, hash);
    // A prefix already declared in this context is replaced in place. With m_start at 4, a latest
    // of 5 is overwritten, while a latest of 3 belongs to an outer context and is shadowed by a
    // new binding.
    if (latest >= m_start) {
        m_bindings[size_t(latest)].namespaceUri = namespaceUri;
        return;
    }
    if (size_t(m_end) == m_bindings.size())
        m_bindings.resize(m_bindings.size() * 3 / 2 + 1);
    Binding &binding = m_bindings[size_t(m_end)];
    binding.prefix = prefix;
    binding.namespaceUri = namespaceUri;
    binding.prefixHash = hash;
    chainBinding(m_end);
    ++m_end;
    // The 33rd binding turns 16 chains into 32. Popping does not shrink them again; reset() does.
    if (m_end > (2 << m_chainBits))
        rechain(m_chainBits + 1);
}

void FastInfosetWriterNamespaceContext::pushContext()
{
    if (size_t(m_top) == m_contexts.size())
        m_contexts.resize(m_contexts.size() * 3 / 2 + 1);
    m_contexts[size_t(m_top++)] = m_end;
    // The new context starts empty, so outer bindings are from here on shadowed and not
    // overwritten.
    m_start = m_end;
}

void FastInfosetWriterNamespaceContext::popContext()
{
    if (m_top <= 0)
        return;
    const int end = m_contexts[size_t(--m_top)];
    // A context that declared nothing leaves the remembered answers valid.
    if (end != m_end)
        bindingsChanged();
    const size_t mask = (size_t(1) << m_chainBits) - 1;
    // Newest first matters: if 4 and 6 share a chain, dropping 6 makes 4 the head and dropping 4
    // restores what came before. The other way round the head would end at the dropped 4.
    for (int i = m_end - 1; i >= end; --i) {
        const Binding &binding = m_bindings[size_t(i)];
        m_chains[size_t(binding.prefixHash) & mask] = binding.older;
    }
    m_start = m_end = end;
}

const QString &FastInfosetWriterNamespaceContext::getNamespaceURI(const QString &prefix) const
{
    const int i = latestBinding(prefix, prefixHash(prefix));
    // An unbound prefix and one bound to the empty namespace give the same empty answer.
    return i < 0 ? emptyXMLString() : m_bindings[size_t(i)].namespaceUri;
}

template <typename Accept>
const QString &FastInfosetWriterNamespaceContext::prefixBoundTo(const QString &namespaceUri, Accept accept) const
{
    for (int i = m_end - 1; i >= 0; --i) {
        const Binding &binding = m_bindings[size_t(i)];
        // If "p" is bound to A at 2 and to B at 3, a search for A rejects 2, since the latest "p"
        // is 3, and goes on to older bindings.
        if (sameText(binding.namespaceUri, namespaceUri) && accept(binding) && !isPrefixRebound(i))
            return binding.prefix;
    }
    return emptyXMLString();
}

const QString &FastInfosetWriterNamespaceContext::getPrefix(const QString &namespaceUri) const
{
    // An empty answer can mean the default prefix as well as no binding.
    return remembered(m_prefixOfUri, namespaceUri, [&]() -> const QString & {
        return prefixBoundTo(namespaceUri, [](const Binding &) { return true; });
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
        return prefixBoundTo(namespaceUri, [](const Binding &binding) { return !binding.prefix.isEmpty(); });
    });
}

void FastInfosetWriterNamespaceContext::getPrefixes(const QString &namespaceUri, QList<QString> &out) const
{
    // Appends to what out already holds, newest binding first, the empty prefix included.
    for (int i = m_end - 1; i >= 0; --i) {
        if (sameText(m_bindings[size_t(i)].namespaceUri, namespaceUri) && !isPrefixRebound(i))
            out.append(m_bindings[size_t(i)].prefix);
    }
}

const QString &FastInfosetWriterNamespaceContext::getNamespaceURI(int index) const
{
    return index >= 0 && index < m_end ? m_bindings[size_t(index)].namespaceUri : emptyXMLString();
}

const QString &FastInfosetWriterNamespaceContext::getPrefix(int index) const
{
    return index >= 0 && index < m_end ? m_bindings[size_t(index)].prefix : emptyXMLString();
}

void FastInfosetWriterNamespaceContext::reset()
{
    // The saved contexts go too: a later pop must not bring back bindings
    // of the document that was dropped.
    m_top = 0;
    m_start = m_end = 2;
    // The generation moves on and does not restart, since an old number would revive answers
    // remembered under it.
    bindingsChanged();
    rechain(firstChainBits);
}
