// The Hanyu Pinyin input method "pinyin_gcin".
#pragma once

#include <string>

#include "tables/PinyinMapTable.h"

/// Hanyu Pinyin through the `hen` column of pinyin_map and the table HanyuErrorTolerance.
class HanYuTable : public PinyinMapTable {
public:
    /// Over the code table "pinyin_gcin" of the factory (null: the process-wide one); throws as
    /// IMTable does, also when pinyin_map or HanyuErrorTolerance is missing.
    explicit HanYuTable(DAOFactory* factory = nullptr);
    ~HanYuTable() override = default;

    /// The keys unchanged.
    std::string getSpecialModeRepresentation(const std::string& keys) override;
};
