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
// after it, which nobody else reads any more.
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
        m_block->ref();
        return QString(QString::DataPointer(m_block, units, length));
    }
    // Lets the current block go (its strings keep it while they last).
    void release()
    {
        if (m_block && !m_block->deref())
            Block::deallocate(m_block);
        m_block = nullptr;
        m_data = nullptr;
        m_used = m_capacity = 0;
    }

private:
    using Block = QTypedArrayData<char16_t>;
    // Small enough that a string kept long after the others keeps little.
    static constexpr qsizetype blockUnits = 1024;

    void newBlock(qsizetype atLeast)
    {
        release();
        const auto [block, data] = Block::allocate(std::max(blockUnits, atLeast));
        Q_CHECK_PTR(block);
        m_block = block;
        m_data = data;
        m_capacity = block->constAllocatedCapacity();
    }

    Block *m_block = nullptr;
    char16_t *m_data = nullptr;
    qsizetype m_used = 0;
    qsizetype m_capacity = 0;
};

#endif // FASTINFOSETSTRINGARENA_P_H
