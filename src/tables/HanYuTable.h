// The Hanyu Pinyin input method "pinyin_gcin".
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "tables/PinYinTable.h"

/// Hanyu Pinyin through the `hen` column of pinyin_map and the table HanyuErrorTolerance.
class HanYuTable : public PinYinTable {
public:
    /// Over the code table "pinyin_gcin" of the factory (null: the process-wide one); throws as
    /// IMTable does, also when pinyin_map or HanyuErrorTolerance is missing.
    explicit HanYuTable(DAOFactory* factory = nullptr);
    ~HanYuTable() override = default;

    /// The Hanyu Pinyin of the syllable with its tone digit ("ni3"); "" when pinyin_map lacks it.
    std::string bpmfs2Keystrokes(const std::string& bpmfs) override;
    /// False: the key sequence keeps the keys as typed.
    bool replaceSequenceWithTheLegalOneWhenTyping() override;
    /// One package of the keys (see PinYinTable).
    std::vector<SequencePackage> getSequencePackages(const std::string& keys) override;
    /// The keys unchanged.
    std::string getSpecialModeRepresentation(const std::string& keys) override;
    /// The Bopomofo syllable of the pinyin with its tone mark; "" when pinyin_map lacks it.
    std::string convertKeystrokesToCode(const std::string& keys) override;

private:
    std::shared_ptr<SQLite3Statement> m_toBpmf;
    std::shared_ptr<SQLite3Statement> m_toPinyin;
};
