// User stores made by their own engines in a test folder, and small SQL helpers to fill and read them.
#pragma once

#include <string>
#include <vector>

#include "util/SQLite3.h"

namespace UserDictTest {

/// "profile.db" as the learning store creates it.
void makeProfileStore(const std::string& path);
/// "SearchTypingDataENG2.db" as the English engine creates it.
void makeEnglishStore(const std::string& path);
/// "SearchTypingDataZH.db" as the Chinese search typing creates it.
void makeChineseStore(const std::string& path);

/// Runs one statement on the file with the texts bound to ?1, ?2, …; fails the test when it does not finish.
void run(const std::string& path, SQLite3Format statement, const std::vector<std::string>& values = {});
/// Every row of the query, its columns joined by "|" (NULL as "NULL").
std::vector<std::string> rows(const std::string& path, SQLite3Format query);

}  // namespace UserDictTest
