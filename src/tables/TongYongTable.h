// The Tongyong Pinyin input method "tongyong_gcin".
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "tables/PinYinTable.h"

/// Tongyong Pinyin through the `gnk` column of pinyin_map and the table TongYongErrorTolerance.
class TongYongTable : public PinYinTable {
public:
    /// Over the code table "tongyong_gcin" of the factory (null: the process-wide one); throws
    /// as IMTable does, also when pinyin_map or TongYongErrorTolerance is missing.
    explicit TongYongTable(DAOFactory* factory = nullptr);
    ~TongYongTable() override = default;

    /// The Tongyong Pinyin of the syllable with its tone digit; "" when pinyin_map lacks it.
    std::string bpmfs2Keystrokes(const std::string& bpmfs) override;
    /// False: the key sequence keeps the keys as typed.
    bool replaceSequenceWithTheLegalOneWhenTyping() override;
    /// One package of the keys (see PinYinTable).
    std::vector<SequencePackage> getSequencePackages(const std::string& keys) override;
    /// The keys, a final d, f, j, s or space turned into its digit when the keys before it name
    /// a syllable, then a final "1" dropped.
    std::string getSpecialModeRepresentation(const std::string& keys) override;
    /// The Bopomofo syllable of the pinyin with its tone mark; "" when pinyin_map lacks it.
    std::string convertKeystrokesToCode(const std::string& keys) override;

private:
    std::shared_ptr<SQLite3Statement> m_toBpmf;
    std::shared_ptr<SQLite3Statement> m_toPinyin;
};
