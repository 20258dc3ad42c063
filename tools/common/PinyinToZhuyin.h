// Zhuyin spelling of one tone-marked Hanyu Pinyin syllable as Unihan writes its readings.
#pragma once

#include <string>

namespace DataBuild {

/// The Zhuyin syllable (UTF-8, tone mark last, first tone unmarked, neutral "˙") of one Hanyu Pinyin
/// syllable with tone marks ("mā", "lüè", "ḿ"; no mark is the neutral tone); empty when the text is no
/// syllable or has no Zhuyin spelling ("ng", "hng").
std::string pinyinToZhuyin(const std::string& pinyin);

}  // namespace DataBuild
