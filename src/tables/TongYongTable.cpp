// Tongyong Pinyin look-ups through pinyin_map, and its special-mode display.
#include "tables/TongYongTable.h"

#include <cstring>

TongYongTable::TongYongTable(DAOFactory* factory)
    : PinyinMapTable("tongyong_gcin",
                     {"SELECT pho FROM pinyin_map WHERE gnk=?1;"_sql, "SELECT gnk FROM pinyin_map WHERE pho=?1;"_sql,
                      "SELECT CorrectKeystroke FROM TongYongErrorTolerance WHERE Keystroke like ?1 ESCAPE '\\' "
                      "Limit 1;"_sql},
                     factory)
{
}

std::string TongYongTable::getSpecialModeRepresentation(const std::string& keys)
{
    if (keys.empty()) return std::string();
    std::string shown = keys;
    const char last = keys.back();
    // Decided by a fresh look-up of the keys before the tone key, never by a statement's leftover state.
    if (keys.size() >= 2 && last != '\0' && std::strchr("dfjs ", last) &&
        !bpmfOfPinyin(keys.substr(0, keys.size() - 1)).empty()) {
        static const char kToneKeys[] = "dfjs ";
        static const char kDigits[] = "23451";
        shown.back() = kDigits[std::strchr(kToneKeys, last) - kToneKeys];
    }
    if (shown.back() == '1') shown.pop_back();
    return shown;
}
