// SPDX-License-Identifier: MIT
#ifndef FASTINFOSETCHARACTERBLOCKS_P_H
#define FASTINFOSETCHARACTERBLOCKS_P_H

#include <QtCore/qchar.h>
#include <QtCore/qglobal.h>

#include <cstdlib>
#include <cstring>
#include <vector>

// Copies of table keys and entries, many to a block: a table keeps every
// new text it meets and drops them all at once, so a text costs a copy, not
// an allocation or a reference to the caller's string (a locked count
// change each way). clear() keeps the blocks of the usual size for the
// texts after it, as FastInfosetBlockStore does; a long text's own block
// goes at the clear.
class FastInfosetCharacterBlocks
{
public:
    FastInfosetCharacterBlocks() = default;
    FastInfosetCharacterBlocks(const FastInfosetCharacterBlocks &) = delete;
    FastInfosetCharacterBlocks &operator=(const FastInfosetCharacterBlocks &) = delete;
    ~FastInfosetCharacterBlocks() { release(); }

    // A copy of the `length` units at `units`, kept until clear(); null when
    // no block could be had.
    QChar *store(const QChar *units, qsizetype length)
    {
        QChar *stored = take(length);
        if (stored && length > 0)
            std::memcpy(static_cast<void *>(stored), units, size_t(length) * sizeof(QChar));
        return stored;
    }
    void clear()
    {
        for (QChar *block : m_large)
            std::free(block);
        m_large.clear();
        m_used = 0;
        m_free = nullptr;
        m_room = 0;
    }
    // The octets the blocks take, used or not.
    std::size_t footprint() const { return m_blocks.size() * size_t(unitsPerBlock) * sizeof(QChar); }
    void release()
    {
        clear();
        for (QChar *block : m_blocks)
            std::free(block);
        m_blocks.clear();
    }

private:
    // Room for `length` units; null when no block could be had. A long text
    // gets a block of its own and leaves the current one to the short texts
    // after it.
    QChar *take(qsizetype length)
    {
        const qsizetype needed = qMax<qsizetype>(length, 1);
        if (needed > unitsPerBlock / 4)
            return largeBlock(needed);
        if (needed > m_room && !nextBlock())
            return nullptr;
        QChar *room = m_free;
        m_free += needed;
        m_room -= needed;
        return room;
    }
    // The next block of the usual size as the current one; false when none
    // could be had.
    bool nextBlock()
    {
        if (m_used == m_blocks.size()) {
            auto *block = static_cast<QChar *>(std::malloc(size_t(unitsPerBlock) * sizeof(QChar)));
            if (!block)
                return false;
            m_blocks.push_back(block);
        }
        m_free = m_blocks[m_used++];
        m_room = unitsPerBlock;
        return true;
    }
    // A block of a long text's own.
    QChar *largeBlock(qsizetype units)
    {
        auto *block = static_cast<QChar *>(std::malloc(size_t(units) * sizeof(QChar)));
        if (block)
            m_large.push_back(block);
        return block;
    }

    static constexpr qsizetype unitsPerBlock = 8192;
    std::vector<QChar *> m_blocks;
    std::size_t m_used = 0;
    std::vector<QChar *> m_large;
    QChar *m_free = nullptr;
    qsizetype m_room = 0;
};

#endif // FASTINFOSETCHARACTERBLOCKS_P_H
