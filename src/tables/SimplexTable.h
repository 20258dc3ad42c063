// The two-key shape table Simplex, read from the code table "Simplex".
#pragma once

#include "tables/IMTableWithDefaultDbs.h"

/// Simplex: the generic table with digits typed as numbers.
class SimplexTable : public IMTableWithDefaultDbs {
public:
    /// Over the code table "Simplex" of the factory (null: the process-wide one); throws as IMTable does.
    explicit SimplexTable(DAOFactory* factory = nullptr);
    ~SimplexTable() override = default;

    /// True when Shift is held or the key is a digit.
    bool isAlphaNum(const OVInputCommand& key) override;
    /// True: plain digits are typed as numbers.
    bool allowTypingNumbers() override;
};
