// The Tongyong Pinyin input method "tongyong_gcin".
#pragma once

#include <string>

#include "tables/PinyinMapTable.h"

/// Tongyong Pinyin through the `gnk` column of pinyin_map and the table TongYongErrorTolerance.
class TongYongTable : public PinyinMapTable {
public:
    /// Over the code table "tongyong_gcin" of the factory (null: the process-wide one); throws
    /// as IMTable does, also when pinyin_map or TongYongErrorTolerance is missing.
    explicit TongYongTable(DAOFactory* factory = nullptr);
    ~TongYongTable() override = default;

    /// The keys, a final d, f, j, s or space turned into its digit when the keys before it name
    /// a syllable, then a final "1" dropped.
    std::string getSpecialModeRepresentation(const std::string& keys) override;
};
