// The layout that gives each key the one symbol of its key row in a table.
#pragma once

#include <string>

#include "tables/ZTKeyboardLayout.h"

class DAOIMTable;

/// One key, one symbol, read from the table's "_key_" rows; the layout is data, not code.
class ZTOneToOneKeyboardLayout : public ZTKeyboardLayout {
public:
    /// Reads the given table (not owned; must outlive the layout).
    explicit ZTOneToOneKeyboardLayout(DAOIMTable* table) : m_table(table) {}
    ~ZTOneToOneKeyboardLayout() = default;

    /// The symbols of every key concatenated in order (UTF-8); a key without a row adds nothing.
    std::string convertKeystrokesToCode(const std::string& keys) override;
    /// The value of the row "_key_" + the key lower-cased (ASCII); empty when the table has none.
    std::string getBoPoMoFoByKey(char key);

private:
    DAOIMTable* m_table;
};
