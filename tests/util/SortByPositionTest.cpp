// Position-stable sorting: ties and comparators that answer true both ways keep the original order.
#include "util/SortByPosition.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

// Runs sortByPosition over whole vectors and over an iterator range, first with a proper order,
// then with comparators that std::sort could not accept. The checks compare the resulting
// sequence, or two runs from the same input, so the outcome has to follow from the input order and
// the comparator.
TEST(SortByPosition, OrdersByTheComparatorAndKeepsTiesInPlace) {
    std::vector<std::string> words{"bb", "a", "cc", "d", "ee"};
    sortByPosition(words, [](const std::string& x, const std::string& y) { return x.size() < y.size(); });
    EXPECT_EQ(words, std::vector<std::string>({"a", "d", "bb", "cc", "ee"}));
}

TEST(SortByPosition, PairsPutFirstBothWaysKeepTheirOrder) {
    std::vector<int> values{5, 3, 9, 1};
    // With x before y and y before x both true, the comparator decides nothing and the input order
    // has to.
    sortByPosition(values, [](int, int) { return true; });
    EXPECT_EQ(values, std::vector<int>({5, 3, 9, 1}));
}

TEST(SortByPosition, AComparatorWithCyclesStaysInBoundsAndDeterministic) {
    // Rock, paper, scissors: each beats the next, so no order is consistent.
    auto beats = [](int x, int y) { return (x + 1) % 3 == y % 3; };
    // The fixed seed repeats the same 50 inputs; lengths run from 0 to 39, so empty vectors can
    // occur.
    std::mt19937 rng(7);
    for (int round = 0; round < 50; ++round) {
        std::vector<int> values(static_cast<std::size_t>(rng() % 40));
        for (int& v : values) v = static_cast<int>(rng() % 3);
        std::vector<int> first = values, second = values;
        sortByPosition(first, beats);
        sortByPosition(second, beats);
        EXPECT_EQ(first, second);
        std::sort(values.begin(), values.end());
        std::sort(first.begin(), first.end());
        EXPECT_EQ(first, values) << "nothing lost or doubled";
    }
}

TEST(SortByPosition, SortsOnlyTheRangeGiven) {
    std::vector<int> values{4, 3, 2, 1};
    // The end is exclusive: 4, 3 become 3, 4 while 2, 1 stay.
    sortByPosition(values.begin(), values.begin() + 2, [](int x, int y) { return x < y; });
    EXPECT_EQ(values, std::vector<int>({3, 4, 2, 1}));
}

}  // namespace
