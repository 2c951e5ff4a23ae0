// SPDX-License-Identifier: MIT
#ifndef FASTINFOSETVECTOR_P_H
#define FASTINFOSETVECTOR_P_H

#include <QtCore/qlist.h>
#include <QtCore/qstring.h>
#include <zarvelfastinfoset_global.h>

#include "fastinfosetblockstore_p.h"
#include "fastinfosetcharacterblocks_p.h"

#include <memory>
#include <utility>
#include <vector>

class FastInfosetQName;

// The decoder's vocabulary tables: growable arrays indexed by table position.
// Positions are checked on every read; a position outside the table throws
// FastInfosetIllegalStateError instead of reading past the storage.
class ZARVEL_FASTINFOSET_EXPORT FastInfosetVector
{
public:
    FastInfosetVector();

    virtual void setFixedVector(FastInfosetVector *fixed, bool clear) = 0;
    virtual void clear() = 0;
    // Empties the table for another document, as a new one is, keeping its
    // room: nothing may refer into the table any more.
    virtual void recycle() { clear(); }
    // The octets the table holds, its room kept by recycle() too.
    virtual std::size_t footprint() const = 0;

    int getSize() const { return m_size; }
    int getReadOnlySize() const { return m_readOnlySize; }
    int getMaximumCapacity() const { return m_maximumCapacity; }
    void setMaximumCapacity(int maximumCapacity);

protected:
    ~FastInfosetVector() = default;
    // The slot count after growing from the current size, or a throw at the maximum.
    int grownSlotCount() const;
    // Read for every indexed name and value: the test inline, the throw not.
    void checkPosition(int i) const
    {
        if (Q_UNLIKELY(i < 0 || i >= m_size))
            throwBadPosition();
    }
    [[noreturn]] static void throwBadPosition();

    int m_size;
    int m_readOnlySize;
    int m_maximumCapacity;
};

class ZARVEL_FASTINFOSET_EXPORT FastInfosetStringVector : public FastInfosetVector
{
public:
    FastInfosetStringVector(int initialCapacity, int maximumCapacity, bool clearStrings);
    virtual ~FastInfosetStringVector();
    // Entries made from characters point into the table's own blocks.
    FastInfosetStringVector(const FastInfosetStringVector &) = delete;
    FastInfosetStringVector &operator=(const FastInfosetStringVector &) = delete;

    int add(const QString &s);
    // The same for characters the caller holds only for now (a value just
    // decoded): they are copied into the table's blocks, so that a new
    // entry costs no allocation of its own; its string is made when first
    // asked for. A document of many new values (numbers, identifiers)
    // mostly has them read as views and never asks.
    int add(QStringView s);
    const QString &get(int i) const
    {
        checkPosition(i);
        return madeString(i);
    }
    // The entry's characters, which stay where they are while the table
    // grows, until it is cleared.
    QStringView view(int i) const
    {
        checkPosition(i);
        return m_views[size_t(i)];
    }
    int slotCount() const { return int(m_strings.size()); }
    QList<QString> getCompleteVector() const;

    void setFixedVector(FastInfosetStringVector *fixed, bool clear);
    void setFixedVector(FastInfosetVector *fixed, bool clear) override;
    void clear() override;
    void recycle() override;
    std::size_t footprint() const override;

protected:
    void resize();

private:
    // Slot i's string, made from its view when still null.
    QString &madeString(int i) const
    {
        QString &string = m_strings[i];
        if (Q_UNLIKELY(string.isNull()) && !m_views[size_t(i)].isNull())
            string = m_views[size_t(i)].toString();
        return string;
    }
    void makeStrings(int from, int to) const;

    mutable QList<QString> m_strings;
    // Every slot's characters: its string's, or a block's.
    std::vector<QStringView> m_views;
    FastInfosetCharacterBlocks m_characters;
    FastInfosetStringVector *m_fixed = nullptr;
    bool m_clearStrings;
};

// The prefix table, with the namespace bindings in scope per prefix position.
// Slot 0 is the absent prefix, slot 1 "xml", slot p + 1 prefix position p.
class ZARVEL_FASTINFOSET_EXPORT FastInfosetPrefixVector : public FastInfosetVector
{
public:
    struct NamespaceEntry
    {
        NamespaceEntry *next = nullptr;
        int declarationId = -1;
        int namespaceIndex = -1;
        QString prefix;
        QString namespaceName;
        int prefixMapChain = -1;
    };
    struct PrefixEntry
    {
        PrefixEntry *next = nullptr;
        int prefixId = -1;
    };

    FastInfosetPrefixVector(int initialCapacity, int maximumCapacity);
    virtual ~FastInfosetPrefixVector();

    int add(const QString &prefix);
    const QString &get(int i) const;
    int slotCount() const { return int(m_prefixes.size()); }
    QList<QString> getCompleteVector() const;

    void pushScope(int prefixIndex, int namespaceIndex);
    void pushScopeWithPrefixEntry(const QString &prefix, const QString &namespaceName, int prefixIndex,
                                  int namespaceIndex);
    void popScope(int prefixIndex);
    void popScopeWithPrefixEntry(int prefixIndex);
    // Asked for every element name: inline.
    int scope(int slot) const
    {
        if (Q_UNLIKELY(slot < 0 || slot >= m_inScope.size()))
            throwBadPosition();
        return m_currentInScope.at(slot);
    }
    // Whether scope(slot) is namespaceIndex; false, not a throw, for a
    // position outside the table.
    bool inScope(int slot, int namespaceIndex) const
    {
        return uint(slot) < uint(m_inScope.size()) && m_currentInScope.at(slot) == namespaceIndex;
    }

    int declarationId() const { return m_declarationId; }
    void setDeclarationId(int id) { m_declarationId = id; }
    void clearDeclarationIds();

    const QString &getNamespaceFromPrefix(const QString &prefix) const;
    const QString &getPrefixFromNamespace(const QString &namespaceName) const;
    void getPrefixsFromNamespace(const QString &namespaceName, QList<QString> &prefixes) const;

    void increaseNamespacePool(int n);
    void increasePrefixPool(int n);
    int countNamespacePool() const;
    int countPrefixPool() const;
    void initializeEntries();
    void clearAll(bool final);

    void setFixedVector(FastInfosetPrefixVector *fixed, bool clear);
    void setFixedVector(FastInfosetVector *fixed, bool clear) override;
    void clear() override;
    // Also the bindings in scope, which a document cut short leaves.
    void recycle() override { clearAll(false); }
    std::size_t footprint() const override;

protected:
    void resize();

private:
    static int chainOf(const QString &prefix);
    NamespaceEntry *takeNamespaceEntry();
    PrefixEntry *takePrefixEntry();
    NamespaceEntry *pushEntry(int prefixIndex, int namespaceIndex);
    void checkSlot(int slot) const;

    QList<int> m_currentInScope;
    QList<QString> m_prefixes;
    QList<NamespaceEntry *> m_inScope;
    QList<PrefixEntry *> m_prefixMap;
    FastInfosetPrefixVector *m_fixed = nullptr;
    PrefixEntry *m_prefixPool = nullptr;
    NamespaceEntry *m_namespacePool = nullptr;
    int m_initialCapacity;
    int m_declarationId = 0;
    // Every entry ever created, so that discarded ones are freed exactly once.
    QList<NamespaceEntry *> m_allNamespaceEntries;
    QList<PrefixEntry *> m_allPrefixEntries;
};

class ZARVEL_FASTINFOSET_EXPORT QualifiedNameVector : public FastInfosetVector
{
public:
    QualifiedNameVector(int initialCapacity, int maximumCapacity);
    virtual ~QualifiedNameVector();

    // Takes ownership of name, also when the table is full and this throws.
    void add(const FastInfosetQName *name);
    // A new name made in the table's own storage, a block for many names:
    // a document of names met once adds thousands, each without an
    // allocation of its own. Throws, making nothing, when the table is full.
    FastInfosetQName *make(const QString &prefix, const QString &namespaceURI, QString localName, int prefixIndex,
                           int namespaceNameIndex, int localNameIndex);
    const QList<const FastInfosetQName *> &vector() const { return m_names; }
    const FastInfosetQName *get(int i) const
    {
        checkPosition(i);
        return m_names.at(i);
    }
    QList<const FastInfosetQName *> getCompleteVector() const;

    void setFixedVector(QualifiedNameVector *fixed, bool clear);
    void setFixedVector(FastInfosetVector *fixed, bool clear) override;
    void clear() override;
    std::size_t footprint() const override;

protected:
    void resize();

private:
    // Releases the names above the read-only part (all of them ours).
    void dropOwnNames();

    QList<const FastInfosetQName *> m_names;
    QualifiedNameVector *m_fixed = nullptr;
    // The names this table owns: given by add(), and made by make().
    std::vector<std::unique_ptr<const FastInfosetQName>> m_given;
    FastInfosetBlockStore<FastInfosetQName, 64> m_made;
};

// The content character chunk table: all chunks back to back in one buffer.
class ZARVEL_FASTINFOSET_EXPORT FastInfosetStringBuffer : public FastInfosetVector
{
public:
    FastInfosetStringBuffer(int initialCapacity, int maximumCapacity, int initialCharacters, int maximumCharacters);
    virtual ~FastInfosetStringBuffer();

    void add(const QChar *chars, int length);
    // Records the next `length` characters of the buffer (written there by
    // the caller after ensureSize()) as an entry. Made for most new text
    // chunks: inline, the growth out of line.
    void add(int length)
    {
        Q_ASSERT(length >= 0 && qint64(m_bufferLength) + length <= m_buffer.size());
        if (Q_UNLIKELY(m_size >= m_references.size()))
            resize();
        m_references[m_size++] = { m_bufferLength, length };
        m_bufferLength += length;
    }
    // Room for `length` more characters in the buffer.
    void ensureSize(int length)
    {
        if (Q_UNLIKELY(length < 0 || qint64(m_bufferLength) + length >= m_buffer.size()))
            growBuffer(length);
    }
    void resizeBuffer(qint64 required);
    QString getString(int i) const;
    // Read for every indexed chunk: inline, like the other tables' get().
    std::pair<int, int> reference(int i) const
    {
        checkPosition(i);
        return m_references.at(i);
    }
    QString &buffer() { return m_buffer; }
    int getBufferLength() const { return m_bufferLength; }
    int getMaximumCharacters() const { return m_maximumCharacters; }
    QString getCompleteBuffer() const;
    QList<std::pair<int, int>> getCompleteRefs() const;

    void setFixedVector(FastInfosetStringBuffer *fixed, bool clear);
    void setFixedVector(FastInfosetVector *fixed, bool clear) override;
    void clear() override;
    std::size_t footprint() const override;

protected:
    void resize();

private:
    // ensureSize() where the buffer is too small, or the length wrong.
    void growBuffer(int length);

    int m_maximumCharacters;
    QList<std::pair<int, int>> m_references;
    QString m_buffer;
    int m_bufferLength = 0;
    FastInfosetStringBuffer *m_fixed = nullptr;
    int m_readOnlyBufferLength = 0;
};

#endif // FASTINFOSETVECTOR_P_H
