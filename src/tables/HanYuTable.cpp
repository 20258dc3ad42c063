// Hanyu Pinyin look-ups through pinyin_map.
#include "tables/HanYuTable.h"

HanYuTable::HanYuTable(DAOFactory* factory) : PinYinTable("pinyin_gcin", true, 7, factory)
{
    m_toBpmf = createSQLCommand(tableDb(), "SELECT pho FROM pinyin_map WHERE hen=?1;");
    m_toPinyin = createSQLCommand(tableDb(), "SELECT hen FROM pinyin_map WHERE pho=?1;");
    m_tolerance = createSQLCommand(
        tableDb(), "SELECT CorrectKeystroke FROM HanyuErrorTolerance WHERE Keystroke like ?1 ESCAPE '\\' Limit 1;");
}

std::string HanYuTable::bpmfs2Keystrokes(const std::string& bpmfs)
{
    return bpmfToPinyin(m_toPinyin.get(), bpmfs);
}

bool HanYuTable::replaceSequenceWithTheLegalOneWhenTyping()
{
    return false;
}

std::vector<SequencePackage> HanYuTable::getSequencePackages(const std::string& keys)
{
    return pinyinPackages(keys);
}

std::string HanYuTable::getSpecialModeRepresentation(const std::string& keys)
{
    return keys;
}

std::string HanYuTable::convertKeystrokesToCode(const std::string& keys)
{
    return pinyinToBpmf(m_toBpmf.get(), keys);
}
