// The ETen 26-key Zhuyin input method "eten26".
#pragma once

#include <string>
#include <vector>

#include "tables/BPMFBasedIMTable.h"

/// The Bopomofo table typed on the ETen 26-key keyboard.
class Eten26Table : public BPMFBasedIMTable {
public:
    /// Over the code table "eten26" of the factory (null: the process-wide one); throws as IMTable does.
    explicit Eten26Table(DAOFactory* factory = nullptr);
    ~Eten26Table() override = default;

    /// The ETen 26-key layout's code of the keys (UTF-8), symbols in typed order.
    std::string convertKeystrokesToCode(const std::string& keys) override;
    /// One package: under two keys as typed; else the code in legal order with the table's keys
    /// of that order (both empty when no symbol results).
    std::vector<SequencePackage> getSequencePackages(const std::string& keys) override;
    /// The legal keys end in an end key of the table, or are 2 to 4 keys ending in d, f, j or k.
    bool isEndKeyTriggered(const SequencePackage& package) override;
    /// True when Shift is held or the key is a digit.
    bool isAlphaNum(const OVInputCommand& key) override;
    /// The keys unchanged.
    std::string getSpecialModeRepresentation(const std::string& keys) override;
};
