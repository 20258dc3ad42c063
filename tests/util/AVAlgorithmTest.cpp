/*
 * Checks a bisection search that hands out a whole run of equal entries instead of a single hit.
 * The first call returns the start of the run, each further call the next entry, and null ends the
 * walk. The position is kept in the search object, so allMatches uses a fresh object for each key
 * and collects the run into a list. Equality comes from a prefix comparison, which is what makes
 * several different entries equal to one key.
 */
#include "util/AVAlgorithm.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// The order matters: bisection needs sorted entries, and sorting keeps all entries with the same
// prefix side by side.
const char* const kSorted[] = {"aa", "ab", "abc", "b", "bb", "bc", "c", "cd", "cde"};

// The key arrives as the string itself, but the entry as a pointer to an array element, hence the
// extra dereference. Only as many bytes as the key has are compared: "bcd" against "bc" gives 1,
// and an empty key equals every entry.
int prefixOf(const void* key, const void* entry) {
    const char* k = static_cast<const char*>(key);
    const int r = std::strncmp(k, *static_cast<const char* const*>(entry), std::strlen(k));
    return (r > 0) - (r < 0);
}

std::vector<std::string> allMatches(const char* key, std::size_t count) {
    AVAlgorithm<const char*> search;
    std::vector<std::string> found;
    for (const char* const* e = search.bsearch(key, kSorted, count, prefixOf); e; e = search.bsearchNextValue())
        found.push_back(*e);
    return found;
}

struct Case {
    const char* name;
    const char* key;
    std::vector<std::string> expected;
};

class BisectionTest : public testing::TestWithParam<Case> {};

TEST_P(BisectionTest, HandsOutEveryEqualNeighbourInOrder) {
    EXPECT_EQ(allMatches(GetParam().key, std::size(kSorted)), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Runs, BisectionTest,
    testing::Values(Case{"StartOfArray", "a", {"aa", "ab", "abc"}}, Case{"EndOfArray", "c", {"c", "cd", "cde"}},
                    Case{"Middle", "b", {"b", "bb", "bc"}}, Case{"OneEntry", "abc", {"abc"}},
                    Case{"LastEntry", "cde", {"cde"}}, Case{"BeforeAll", "0", {}}, Case{"AfterAll", "d", {}},
                    Case{"BetweenRuns", "ac", {}}, Case{"LongerThanEveryEntry", "bcd", {}},
                    Case{"EmptyKeyMatchesAll", "", {"aa", "ab", "abc", "b", "bb", "bc", "c", "cd", "cde"}}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(Bisection, EmptyArrayAndEndOfWalk) {
    EXPECT_TRUE(allMatches("a", 0).empty());
    AVAlgorithm<const char*> search;
    EXPECT_EQ(search.bsearchNextValue(), nullptr) << "no search started";
    EXPECT_EQ(search.bsearch("a", static_cast<const char* const*>(nullptr), 5, prefixOf), nullptr);
    // "cd" matches "cd" and "cde", so one further value exists, then null.
    ASSERT_NE(search.bsearch("cd", kSorted, std::size(kSorted), prefixOf), nullptr);
    EXPECT_NE(search.bsearchNextValue(), nullptr);
    EXPECT_EQ(search.bsearchNextValue(), nullptr);
    EXPECT_EQ(search.bsearchNextValue(), nullptr) << "stays at the end";
}

}  // namespace
