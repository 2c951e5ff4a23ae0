// SPDX-License-Identifier: MIT
#ifndef FASTINFOSETSTRINGARENA_P_H
#define FASTINFOSETSTRINGARENA_P_H

#include <QtCore/qarraydata.h>
#include <QtCore/qstring.h>

#include <algorithm>

// Strings made as parts of shared blocks, for the names a document reads
// once each: a string costs a copy into the block and a reference to it,
// not an allocation of its own. Each string counts a reference to its
// block, as any string does to its data, so it may outlive the arena; a
// null unit follows it, as one follows any string's data. A string that
// holds the only reference to its block may grow into the block's room
// after it, which nobody else reads any more. The references of a block's
// strings are counted in advance, in one step when the block is made, and
// what is left over goes back in one when the arena lets the block go: a
// locked count change per string took as long as the rest of its making.
class FastInfosetStringArena
{
public:
    FastInfosetStringArena() = default;
    FastInfosetStringArena(const FastInfosetStringArena &) = delete;
    FastInfosetStringArena &operator=(const FastInfosetStringArena &) = delete;
    ~FastInfosetStringArena() { release(); }

    // Room for up to `length` units, where the caller writes the string's
    // units before commit(); valid until then.
    char16_t *room(qsizetype length)
    {
        if (m_capacity - m_used < length + 1)
            newBlock(length + 1);
        return m_data + m_used;
    }
    // The string of the room's first `length` units.
    QString commit(qsizetype length)
    {
        char16_t *units = m_data + m_used;
        units[length] = u'\0';
        m_used += length + 1;
        if (Q_LIKELY(m_spare > 0))
            --m_spare;
        else
            m_block->ref();
        return QString(QString::DataPointer(m_block, units, length));
    }
    // Lets the current block go (its strings keep it while they last).
    void release()
    {
        // The arena's own reference and the spare ones at once.
        if (m_block && m_block->ref_.fetchAndAddOrdered(-(m_spare + 1)) == m_spare + 1)
            Block::deallocate(m_block);
        m_block = nullptr;
        m_spare = 0;
        m_data = nullptr;
        m_used = m_capacity = 0;
    }

private:
    using Block = QTypedArrayData<char16_t>;
    // Small enough that a string kept long after the others keeps little.
    static constexpr qsizetype blockUnits = 1024;
    // References counted in advance at most (a block of one long name needs
    // one).
    static constexpr qsizetype spareLimit = 4096;

    void newBlock(qsizetype atLeast)
    {
        release();
        const auto [block, data] = Block::allocate(std::max(blockUnits, atLeast));
        Q_CHECK_PTR(block);
        m_block = block;
        m_data = data;
        m_capacity = block->constAllocatedCapacity();
        // A string takes a unit at least (its null): no block holds more
        // strings than units. Nobody else knows the block yet.
        m_spare = int(std::min<qsizetype>(m_capacity, spareLimit));
        block->ref_.storeRelaxed(1 + m_spare);
    }

    Block *m_block = nullptr;
    char16_t *m_data = nullptr;
    qsizetype m_used = 0;
    qsizetype m_capacity = 0;
    // References counted in advance that no string has taken yet.
    int m_spare = 0;
};

#endif // FASTINFOSETSTRINGARENA_P_H
