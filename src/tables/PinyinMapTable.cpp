// Look-ups through one romanisation column of pinyin_map.
#include "tables/PinyinMapTable.h"

// Runs the conversions of PinYinTable over three statements that select one romanisation, prepared
// on the table's connection during construction. The tolerance statement goes into the base's
// member, where the correction and end-key tests use it; the other two each serve one direction.
PinyinMapTable::PinyinMapTable(const std::string& tableName, const PinyinMapStatements& statements,
                               DAOFactory* factory)
    : PinYinTable(tableName, true, 7, factory)
{
    m_toBpmf = createSQLCommand(tableDb(), statements.toBpmf);
    m_toPinyin = createSQLCommand(tableDb(), statements.toPinyin);
    m_tolerance = createSQLCommand(tableDb(), statements.tolerance);
}

std::string PinyinMapTable::bpmfs2Keystrokes(const std::string& bpmfs)
{
    return bpmfToPinyin(m_toPinyin.get(), bpmfs);
}

bool PinyinMapTable::replaceSequenceWithTheLegalOneWhenTyping()
{
    return false;
}

std::vector<SequencePackage> PinyinMapTable::getSequencePackages(const std::string& keys)
{
    return pinyinPackages(keys);
}

std::string PinyinMapTable::convertKeystrokesToCode(const std::string& keys)
{
    return pinyinToBpmf(m_toBpmf.get(), keys);
}

std::string PinyinMapTable::bpmfOfPinyin(const std::string& pinyin)
{
    // The pinyin is bound as given, so the caller removes any tone digit first.
    return lookUp(m_toBpmf.get(), pinyin);
}
