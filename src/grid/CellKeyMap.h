#pragma once
// A map from cell keys to small values for the length of one recalculation:
// open addressing in one array, so filling it allocates nothing once it has
// grown, and emptying it costs what it held. Key 0 (row 0) is never a cell.
// A typed cell recalculates a handful of formulas: up to FewCount keys are
// kept in a short list looked through in turn, which costs less than hashing.
#include "grid/DependencyIndex.h"

#include <vector>

namespace cv {

template <typename T>
class CellKeyMap {
public:
    // The value of a key, or null.
    T* find(CellKey key)
    {
        if (!m_hashed) {
            for (std::size_t i = 0; i < m_fewCount; ++i)
                if (m_few[i].key == key)
                    return &m_few[i].value;
            return nullptr;
        }
        for (std::size_t i = home(key);; i = (i + 1) & mask()) {
            if (m_slots[i].key == key)
                return &m_slots[i].value;
            if (m_slots[i].key == 0)
                return nullptr;
        }
    }

    // The value of a key, made T{} when it was not there.
    T& operator[](CellKey key)
    {
        if (T* found = find(key))
            return *found;
        if (!m_hashed) {
            if (m_fewCount < FewCount) {
                m_few[m_fewCount] = {key, T{}};
                return m_few[m_fewCount++].value;
            }
            hashTheFew();
        }
        return insertHashed(key, T{});
    }

    // Room for `count` keys without growing on the way (a recalculation of
    // a whole loaded element knows about how many cells it will hold).
    void reserve(std::size_t count)
    {
        if (!m_hashed) {
            if (count <= FewCount)
                return;
            hashTheFew();
        }
        growFor(count);
    }

    void clear()
    {
        for (std::size_t i : m_used)
            m_slots[i].key = 0;
        m_used.clear();
        m_fewCount = 0;
        m_hashed = false;
    }

private:
    struct Slot {
        CellKey key = 0;
        T value{};
    };
    static constexpr std::size_t FewCount = 16;

    std::size_t mask() const { return m_slots.size() - 1; }
    std::size_t home(CellKey key) const { return std::size_t((key * 0x9E3779B97F4A7C15ull) >> 32) & mask(); }

    // The slots at least twice the keys, so that probes stay short.
    void growFor(std::size_t count)
    {
        std::size_t size = m_slots.empty() ? 64 : m_slots.size();
        while (count * 2 > size)
            size *= 2;
        if (size > m_slots.size())
            grow(size);
    }

    T& insertHashed(CellKey key, T value)
    {
        growFor(m_used.size() + 1);
        std::size_t i = home(key);
        while (m_slots[i].key != 0)
            i = (i + 1) & mask();
        m_slots[i] = {key, value};
        m_used.push_back(i);
        return m_slots[i].value;
    }

    // From the short list to the hashed slots.
    void hashTheFew()
    {
        m_hashed = true;
        for (std::size_t i = 0; i < m_fewCount; ++i)
            insertHashed(m_few[i].key, m_few[i].value);
        m_fewCount = 0;
    }

    void grow(std::size_t size)
    {
        std::vector<Slot> old;
        old.swap(m_slots);
        m_slots.assign(size, Slot{});
        std::vector<std::size_t> used;
        used.swap(m_used);
        for (std::size_t i : used)
            insertHashed(old[i].key, old[i].value);
    }

    Slot m_few[FewCount];
    std::size_t m_fewCount = 0;
    bool m_hashed = false;
    std::vector<Slot> m_slots; // a power of two in size
    std::vector<std::size_t> m_used; // the slots taken, in the order they were
};

} // namespace cv
