// Reader of the Unihan radical-stroke fields (kRSUnicode, kTotalStrokes) and of CJKRadicals.txt.
#pragma once

#include "common/DataResult.h"

#include <cstdint>
#include <map>
#include <string>

namespace DataBuild {

/// What Unihan says of one character's shape.
struct UnihanShape {
    std::string radical;       ///< radical number as Unihan writes it: "85", or "120'" for a simplified form
    int residualStrokes = 0;   ///< strokes beyond the radical (Unihan allows a few negative values)
    int totalStrokes = 0;      ///< the Taiwan value of kTotalStrokes (its last one); 0 when not given
};

/// The shapes by code point and the radical characters by radical number.
struct UnihanData {
    std::map<std::uint32_t, UnihanShape> shapes;    ///< only characters with a kRSUnicode value
    std::map<std::string, std::string> radicals;    ///< radical number -> UTF-8 of its CJK unified ideograph
};

class UnihanReader {
public:
    /// Parses Unihan lines ("U+XXXX<TAB>field<TAB>value"); other fields and comments are skipped.
    /// kRSUnicode's first value is the character's radical; Damaged, naming the line, for a bad value.
    static DataResult parseUnihan(const std::string& text, const std::string& name, UnihanData& data);
    /// Parses CJKRadicals.txt lines ("number; radical code point; ideograph code point").
    static DataResult parseRadicals(const std::string& text, const std::string& name, UnihanData& data);

    /// Reads the Unihan file (plain or .bz2) that holds kRSUnicode and the radicals file.
    static DataResult read(const std::string& unihanPath, const std::string& radicalsPath, UnihanData& data);
};

}  // namespace DataBuild
