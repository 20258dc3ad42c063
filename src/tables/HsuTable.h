// The Hsu input method "hsu": its syllable split, end keys, selection keys and q as the rotation key.
#pragma once

#include <string>
#include <vector>

#include "tables/BPMFBasedIMTable.h"

/// The Bopomofo table typed on the Hsu keyboard. Digits type numbers; q rotates the top candidates.
class HsuTable : public BPMFBasedIMTable {
public:
    /// Over the code table "hsu" of the factory (null: the process-wide one); throws as IMTable does.
    explicit HsuTable(DAOFactory* factory = nullptr);
    ~HsuTable() override = default;

    /// The Hsu layout's code of the keys (UTF-8), symbols in typed order.
    std::string convertKeystrokesToCode(const std::string& keys) override;
    /// One package: under two keys, or keys the table knows as a whole code, as typed; else the
    /// code in legal order with the table's keys of that order.
    std::vector<SequencePackage> getSequencePackages(const std::string& keys) override;
    /// The legal keys end in an end key of the table, or are 2 to 4 keys ending in d, f, j or s.
    bool isEndKeyTriggered(const SequencePackage& package) override;
    /// "asdfzxcv", "12345678", "asdfghjk".
    std::vector<std::string> selectionKeySets() override;
    /// The table's rule, or q (either case) without Shift.
    bool isKeyForRotatingTopCandidates(const OVInputCommand& key, bool spaceRotates) override;
    /// q and Q are always valid (the key itself); other keys by their key row.
    std::string isKeyValid(const std::string& typedSoFar, char key) override;
    /// True when Shift is held or the key is a digit.
    bool isAlphaNum(const OVInputCommand& key) override;
    /// True: plain digits are typed as numbers.
    bool allowTypingNumbers() override;
    /// The keys unchanged.
    std::string getSpecialModeRepresentation(const std::string& keys) override;
};
