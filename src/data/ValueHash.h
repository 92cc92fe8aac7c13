#pragma once
// A 128-bit fingerprint of a stream of stored values, to notice that rows
// changed (not to resist anybody forging them: that is no threat here). Two
// lanes of 64-bit multiply-rotate rounds over the values' kinds and bytes;
// a few instructions per byte, where a cryptographic hash took more time
// than reading the rows.
#include <QByteArray>
#include <cstdint>
#include <cstring>
#include <utility>

namespace cv {

class ValueHash {
public:
    void addNull() { addWord(1); }
    void addInteger(std::int64_t value) { addWord(2), addWord(std::uint64_t(value)); }
    void addReal(double value)
    {
        std::uint64_t bits;
        std::memcpy(&bits, &value, sizeof bits);
        addWord(3), addWord(bits);
    }
    // Text and bytes carry their length, so no two different rows give
    // the same stream.
    void addText(const char* bytes, std::size_t size) { addBytes(4, bytes, size); }
    void addBlob(const void* bytes, std::size_t size) { addBytes(5, bytes, size); }

    QByteArray result() const
    {
        const auto [a, b] = lanes();
        const std::uint64_t both[2] = {a, b};
        return QByteArray(reinterpret_cast<const char*>(both), sizeof both).toHex();
    }
    std::pair<std::uint64_t, std::uint64_t> lanes() const { return {finish(m_a ^ m_count), finish(m_b + m_count)}; }

private:
    static constexpr std::uint64_t Prime1 = 0x9E3779B185EBCA87ULL;
    static constexpr std::uint64_t Prime2 = 0xC2B2AE3D27D4EB4FULL;
    static std::uint64_t rotate(std::uint64_t x, int r) { return (x << r) | (x >> (64 - r)); }
    static std::uint64_t finish(std::uint64_t h)
    {
        h ^= h >> 33;
        h *= Prime2;
        h ^= h >> 29;
        h *= 0x165667B19E3779F9ULL;
        h ^= h >> 32;
        return h;
    }
    void addWord(std::uint64_t word)
    {
        m_a = rotate(m_a + word * Prime2, 31) * Prime1;
        m_b = rotate(m_b ^ (word * Prime1), 27) * Prime2 + 0x27D4EB2F165667C5ULL;
        ++m_count;
    }
    void addBytes(std::uint64_t kind, const void* bytes, std::size_t size)
    {
        addWord(kind), addWord(size);
        const auto* p = static_cast<const unsigned char*>(bytes);
        for (; size >= 8; p += 8, size -= 8) {
            std::uint64_t word;
            std::memcpy(&word, p, 8);
            addWord(word);
        }
        if (size > 0) {
            std::uint64_t word = 0;
            std::memcpy(&word, p, size);
            addWord(word);
        }
    }

    std::uint64_t m_a = 0x60EA27EEADC0B5D6ULL;
    std::uint64_t m_b = 0x2545F4914F6CDD1DULL;
    std::uint64_t m_count = 0;
};

// Rows hashed one by one and added up, so their order does not count and no
// read has to sort them.
class RowHashSum {
public:
    void add(const ValueHash& row)
    {
        const auto [a, b] = row.lanes();
        m_a += a, m_b += b, ++m_rows;
    }
    std::uint64_t rows() const { return m_rows; }
    QByteArray result() const
    {
        const std::uint64_t all[3] = {m_a, m_b, m_rows};
        return QByteArray(reinterpret_cast<const char*>(all), sizeof all).toHex();
    }

private:
    std::uint64_t m_a = 0, m_b = 0, m_rows = 0;
};

} // namespace cv
