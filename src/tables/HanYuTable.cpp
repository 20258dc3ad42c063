// Hanyu Pinyin look-ups through pinyin_map.
#include "tables/HanYuTable.h"

// Gives PinyinMapTable its three statements in order: pho by hen, hen by pho, and the correction,
// matched by LIKE and so blind to ASCII case.
HanYuTable::HanYuTable(DAOFactory* factory)
    : PinyinMapTable("pinyin_gcin",
                     {"SELECT pho FROM pinyin_map WHERE hen=?1;"_sql, "SELECT hen FROM pinyin_map WHERE pho=?1;"_sql,
                      "SELECT CorrectKeystroke FROM HanyuErrorTolerance WHERE Keystroke like ?1 ESCAPE '\\' "
                      "Limit 1;"_sql},
                     factory)
{
}

std::string HanYuTable::getSpecialModeRepresentation(const std::string& keys)
{
    return keys;
}
