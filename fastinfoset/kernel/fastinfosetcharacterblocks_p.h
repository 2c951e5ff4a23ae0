// SPDX-License-Identifier: MIT
#ifndef FASTINFOSETCHARACTERBLOCKS_P_H
#define FASTINFOSETCHARACTERBLOCKS_P_H

#include <QtCore/qchar.h>
#include <QtCore/qglobal.h>

#include <cstdlib>
#include <cstring>
#include <vector>

// Copies of the writer's table keys, many to a block: a table keeps every
// new key it meets and drops them all at once, so a key costs a copy, not
// an allocation or a reference to the caller's string (a locked count
// change each way).
class FastInfosetCharacterBlocks
{
public:
    FastInfosetCharacterBlocks() = default;
    FastInfosetCharacterBlocks(const FastInfosetCharacterBlocks &) = delete;
    FastInfosetCharacterBlocks &operator=(const FastInfosetCharacterBlocks &) = delete;
    ~FastInfosetCharacterBlocks() { clear(); }

    // A copy of the `length` units at `units`, kept until clear(); null when
    // no block could be had.
    QChar *store(const QChar *units, qsizetype length)
    {
        const qsizetype needed = qMax<qsizetype>(length, 1);
        if (needed > m_room && !takeBlock(needed))
            return nullptr;
        QChar *stored = m_free;
        if (length > 0)
            std::memcpy(static_cast<void *>(stored), units, size_t(length) * sizeof(QChar));
        m_free += needed;
        m_room -= needed;
        return stored;
    }
    void clear()
    {
        for (QChar *block : m_blocks)
            std::free(block);
        m_blocks.clear();
        m_free = nullptr;
        m_room = 0;
    }

private:
    bool takeBlock(qsizetype needed)
    {
        const qsizetype size = qMax(needed, unitsPerBlock);
        auto *block = static_cast<QChar *>(std::malloc(size_t(size) * sizeof(QChar)));
        if (!block)
            return false;
        m_blocks.push_back(block);
        m_free = block;
        m_room = size;
        return true;
    }

    static constexpr qsizetype unitsPerBlock = 8192;
    std::vector<QChar *> m_blocks;
    QChar *m_free = nullptr;
    qsizetype m_room = 0;
};

#endif // FASTINFOSETCHARACTERBLOCKS_P_H
