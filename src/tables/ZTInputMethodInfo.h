// One entry of the list of input-method tables.
#pragma once

#include <cstdint>
#include <string>

/// One row of the table list, copied by value. Texts are UTF-8.
struct ZTInputMethodInfo {
    /// The kind that the row's subtype names.
    enum Kind : std::int32_t { Zhuyin = 1, Radical = 2, Pinyin = 3, Other = 4 };

    std::string identifier;   ///< The module identifier; left empty by the factory.
    std::string tableName;    ///< The SQL name of the code table, accepted by createIMTable.
    std::string chineseName;  ///< Shown for locales whose name contains "zh".
    std::string englishName;  ///< Shown for every other locale.
    std::int32_t kind = Other;
};
