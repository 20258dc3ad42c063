// The ETen Zhuyin input method "eten": one key one symbol from the table's key rows.
#pragma once

#include <string>
#include <vector>

#include "tables/BPMFBasedIMTable.h"

/// The Bopomofo table typed on the ETen keyboard, whose key assignment is the table's key rows.
class EtenTable : public BPMFBasedIMTable {
public:
    /// Over the code table "eten" of the factory (null: the process-wide one); throws as IMTable does.
    explicit EtenTable(DAOFactory* factory = nullptr);
    ~EtenTable() override = default;

    /// The one-to-one code of the keys.
    std::string convertKeystrokesToCode(const std::string& keys) override;
    /// One package: under two keys as typed; else the code in legal order with the table's keys
    /// of that order (both empty when no symbol results).
    std::vector<SequencePackage> getSequencePackages(const std::string& keys) override;
    /// The one-to-one code of the keys.
    std::string getSpecialModeRepresentation(const std::string& keys) override;
};
