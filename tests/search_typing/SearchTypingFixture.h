// Helpers of the search-typing tests: a settable clock, raw SQL on a store and dictionary fixtures.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "search_typing/ChineseDictWriter.h"

namespace SearchTypingTest {

/// Sets the stores' clock to a fixed time for the life of the object, then back to the system clock.
class FixedClock {
public:
    explicit FixedClock(std::int64_t seconds);
    ~FixedClock();
    FixedClock(const FixedClock&) = delete;
    FixedClock& operator=(const FixedClock&) = delete;
    void set(std::int64_t seconds);
    void advance(std::int64_t seconds);
};

/// Runs SQL on a file through a connection of its own; false when it fails.
bool runSQL(const std::string& path, const std::string& sql);
/// The first column of every row of a query, NULL as "<null>"; empty when the query fails.
std::vector<std::string> column(const std::string& path, const std::string& sql);
/// The single integer a query answers; -1 when it fails.
long long integer(const std::string& path, const std::string& sql);

/// Writes a dictionary; fails the current test when it cannot.
void writeDict(const std::string& path, const ChineseDictContent& content);

}  // namespace SearchTypingTest
