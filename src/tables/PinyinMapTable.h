// The pinyin tables that read one romanisation column of pinyin_map, with their own tolerance table.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "tables/PinYinTable.h"

/// The statements of one romanisation: pinyin to Bopomofo, Bopomofo to pinyin, and the
/// tolerance look-up (each with ?1 as its only parameter).
struct PinyinMapStatements {
    SQLite3Format toBpmf;
    SQLite3Format toPinyin;
    SQLite3Format tolerance;
};

/// Hanyu and Tongyong Pinyin are the same code over different columns: this holds it. Digits are
/// bypassed and a syllable takes at most 7 keys.
class PinyinMapTable : public PinYinTable {
public:
    ~PinyinMapTable() override = default;

    /// The pinyin of the syllable with its tone digit ("ni3"); "" when pinyin_map lacks it.
    std::string bpmfs2Keystrokes(const std::string& bpmfs) override;
    /// False: the key sequence keeps the keys as typed.
    bool replaceSequenceWithTheLegalOneWhenTyping() override;
    /// One package of the keys (see PinYinTable).
    std::vector<SequencePackage> getSequencePackages(const std::string& keys) override;
    /// The Bopomofo syllable of the pinyin with its tone mark; "" when pinyin_map lacks it.
    std::string convertKeystrokesToCode(const std::string& keys) override;

protected:
    /// Over the named code table of the factory (null: the process-wide one), preparing the
    /// statements; throws as IMTable does, also when pinyin_map or the tolerance table is missing.
    PinyinMapTable(const std::string& tableName, const PinyinMapStatements& statements, DAOFactory* factory);

    /// The Bopomofo syllable (without tone) of pinyin without tone; "" when pinyin_map lacks it.
    std::string bpmfOfPinyin(const std::string& pinyin);

private:
    std::shared_ptr<SQLite3Statement> m_toBpmf;
    std::shared_ptr<SQLite3Statement> m_toPinyin;
};
