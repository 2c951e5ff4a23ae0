// SPDX-License-Identifier: MIT
#ifndef FASTINFOSETBLOCKSTORE_P_H
#define FASTINFOSETBLOCKSTORE_P_H

#include <cstddef>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

// Objects made many to a block, for the tables that make one for every new
// name or text and drop them all at once: none is allocated or released on
// its own. An object stays where it is until clear(). A block's room is
// raw: an object is made there when it is taken, from what the taker gives
// (not made empty and assigned), and only objects taken are destroyed.
// clear() keeps the blocks for the objects taken after it: a table used for
// one document after another (or handed to the next writer) makes its
// objects in memory it has touched already, instead of memory the C
// library may have given back to the system in between.
template <typename T, std::size_t PerBlock>
class FastInfosetBlockStore
{
public:
    FastInfosetBlockStore() = default;
    FastInfosetBlockStore(const FastInfosetBlockStore &) = delete;
    FastInfosetBlockStore &operator=(const FastInfosetBlockStore &) = delete;
    ~FastInfosetBlockStore() { clear(); }

    // The next object, made from `arguments`.
    template <typename... Arguments>
    T *take(Arguments &&...arguments)
    {
        if (m_inLastBlock == PerBlock) {
            if (m_used == m_blocks.size())
                m_blocks.push_back(std::unique_ptr<Room[]>(new Room[PerBlock]));
            ++m_used;
            m_inLastBlock = 0;
        }
        T *object = new (&m_blocks[m_used - 1][m_inLastBlock]) T(std::forward<Arguments>(arguments)...);
        ++m_inLastBlock;
        return object;
    }
    // How many were taken; the i-th taken is at(i).
    std::size_t size() const { return m_used == 0 ? 0 : (m_used - 1) * PerBlock + m_inLastBlock; }
    T &at(std::size_t i) const { return *object(m_blocks[i / PerBlock][i % PerBlock]); }
    void clear()
    {
        for (std::size_t b = 0; b < m_used && !std::is_trivially_destructible_v<T>; ++b) {
            const std::size_t made = b + 1 == m_used ? m_inLastBlock : PerBlock;
            for (std::size_t i = 0; i < made; ++i)
                object(m_blocks[b][i])->~T();
        }
        m_used = 0;
        m_inLastBlock = PerBlock;
    }
    // The octets the blocks take, taken or not.
    std::size_t footprint() const { return m_blocks.size() * PerBlock * sizeof(Room); }

private:
    struct Room
    {
        alignas(T) std::byte bytes[sizeof(T)];
    };
    static T *object(Room &room) { return std::launder(reinterpret_cast<T *>(room.bytes)); }

    std::vector<std::unique_ptr<Room[]>> m_blocks;
    // Blocks in use, from the first; objects made in the last of them.
    std::size_t m_used = 0;
    std::size_t m_inLastBlock = PerBlock;
};

#endif // FASTINFOSETBLOCKSTORE_P_H
