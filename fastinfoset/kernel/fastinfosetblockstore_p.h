// SPDX-License-Identifier: MIT
#ifndef FASTINFOSETBLOCKSTORE_P_H
#define FASTINFOSETBLOCKSTORE_P_H

#include <cstddef>
#include <memory>
#include <vector>

// Objects made many to a block, for the tables that make one for every new
// name or text and drop them all at once: none is allocated or released on
// its own. An object stays where it is until clear().
template <typename T, std::size_t PerBlock>
class FastInfosetBlockStore
{
public:
    // The next object, as its block made it.
    T *take()
    {
        if (m_blocks.empty() || m_inLastBlock == PerBlock) {
            m_blocks.push_back(std::make_unique<T[]>(PerBlock));
            m_inLastBlock = 0;
        }
        return &m_blocks.back()[m_inLastBlock++];
    }
    // How many were taken; the i-th taken is at(i).
    std::size_t size() const { return m_blocks.empty() ? 0 : (m_blocks.size() - 1) * PerBlock + m_inLastBlock; }
    T &at(std::size_t i) const { return m_blocks[i / PerBlock][i % PerBlock]; }
    void clear()
    {
        m_blocks.clear();
        m_inLastBlock = 0;
    }

private:
    std::vector<std::unique_ptr<T[]>> m_blocks;
    std::size_t m_inLastBlock = 0;
};

#endif // FASTINFOSETBLOCKSTORE_P_H
