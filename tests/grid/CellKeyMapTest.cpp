// The recalculation's scratch map must answer as a standard map would,
// through its growth and after being emptied and filled again.
#include "grid/CellKeyMap.h"

#include <gtest/gtest.h>
#include <random>
#include <unordered_map>

using namespace cv;

TEST(CellKeyMap, AnswersAsAStandardMapThroughGrowthAndClearing)
{
    std::mt19937 random(7);
    CellKeyMap<int> map;
    // Many, then a few (the array stays grown), then about as many as the
    // short list holds, some with room asked for first.
    const struct {
        int keys;
        int reserved;
    } rounds[] = {{3000, 0}, {5, 0}, {9, 0}, {3000, 0}, {12, 40}, {2, 0}, {10, 20}, {1, 0}};
    for (const auto& [keys, reserved] : rounds) {
        std::unordered_map<CellKey, int> expected;
        if (reserved)
            map.reserve(reserved);
        for (int i = 0; i < keys * 3; ++i) {
            const CellKey key = cellKey(1 + int(random() % 60), 1 + int(random() % 200));
            if (random() % 3 == 0) {
                int* found = map.find(key);
                const auto it = expected.find(key);
                ASSERT_EQ(found != nullptr, it != expected.end());
                if (found)
                    EXPECT_EQ(*found, it->second);
            } else {
                map[key] += i;
                expected[key] += i;
            }
        }
        for (const auto& [key, value] : expected)
            ASSERT_NE(map.find(key), nullptr);
        for (const auto& [key, value] : expected)
            EXPECT_EQ(*map.find(key), value);
        map.clear();
        for (const auto& [key, value] : expected)
            EXPECT_EQ(map.find(key), nullptr);
    }
}
