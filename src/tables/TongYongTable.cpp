// Tongyong Pinyin look-ups through pinyin_map, and its special-mode display.
#include "tables/TongYongTable.h"

#include <cstring>

TongYongTable::TongYongTable(DAOFactory* factory) : PinYinTable("tongyong_gcin", true, 7, factory)
{
    m_toBpmf = createSQLCommand(tableDb(), "SELECT pho FROM pinyin_map WHERE gnk=?1;");
    m_toPinyin = createSQLCommand(tableDb(), "SELECT gnk FROM pinyin_map WHERE pho=?1;");
    m_tolerance = createSQLCommand(
        tableDb(), "SELECT CorrectKeystroke FROM TongYongErrorTolerance WHERE Keystroke like ?1 ESCAPE '\\' Limit 1;");
}

std::string TongYongTable::bpmfs2Keystrokes(const std::string& bpmfs)
{
    return bpmfToPinyin(m_toPinyin.get(), bpmfs);
}

bool TongYongTable::replaceSequenceWithTheLegalOneWhenTyping()
{
    return false;
}

std::vector<SequencePackage> TongYongTable::getSequencePackages(const std::string& keys)
{
    return pinyinPackages(keys);
}

std::string TongYongTable::getSpecialModeRepresentation(const std::string& keys)
{
    if (keys.empty()) return std::string();
    std::string shown = keys;
    const char last = keys.back();
    // Decided by a fresh look-up of the keys before the tone key, never by a statement's leftover state.
    if (keys.size() >= 2 && last != '\0' && std::strchr("dfjs ", last) &&
        !lookUp(m_toBpmf.get(), keys.substr(0, keys.size() - 1)).empty()) {
        static const char kToneKeys[] = "dfjs ";
        static const char kDigits[] = "23451";
        shown.back() = kDigits[std::strchr(kToneKeys, last) - kToneKeys];
    }
    if (shown.back() == '1') shown.pop_back();
    return shown;
}

std::string TongYongTable::convertKeystrokesToCode(const std::string& keys)
{
    return pinyinToBpmf(m_toBpmf.get(), keys);
}
