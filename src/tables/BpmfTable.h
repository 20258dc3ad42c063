// The standard Bopomofo input method "bpmf_punctuation": one key one symbol, syllables kept in legal order.
#pragma once

#include <string>
#include <vector>

#include "tables/BPMFBasedIMTable.h"

/// The standard (Dachen) Zhuyin table; its key rows are the layout, punctuation keys type directly.
class BpmfTable : public BPMFBasedIMTable {
public:
    /// Over the code table "bpmf_punctuation" of the factory (null: the process-wide one); throws as IMTable does.
    explicit BpmfTable(DAOFactory* factory = nullptr);
    ~BpmfTable() override = default;

    /// One package: a punctuation first key keeps the keys as typed; otherwise the code in legal
    /// order with the keys of that order (both empty when no legal syllable results).
    std::vector<SequencePackage> getSequencePackages(const std::string& keys) override;
    /// The one-to-one code of the keys.
    std::string getSpecialModeRepresentation(const std::string& keys) override;
    /// The one-to-one code of the keys.
    std::string convertKeystrokesToCode(const std::string& keys) override;
};
