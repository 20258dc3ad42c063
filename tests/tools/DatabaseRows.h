// Reading rows of a SQLite database as text, for tests that check what the data build wrote.
#pragma once

#include <string>
#include <vector>

namespace ToolsTest {

/// Every row of the statement run over the database at path (opened read-only), each column as
/// text ("" for NULL), with the values bound as text to ?1, ?2, ...; a database or statement that
/// fails is a test failure and gives no rows.
std::vector<std::vector<std::string>> rows(const std::string& path, const std::string& sql,
                                           const std::vector<std::string>& values = {});

/// The single value of a one-row, one-column query; "" (and a test failure) otherwise.
std::string value(const std::string& path, const std::string& sql, const std::vector<std::string>& values = {});

}  // namespace ToolsTest
