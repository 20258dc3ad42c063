// A small lexicon in the shape the lexicon builder makes, for the tests of the table writers.
#pragma once

#include "common/Lexicon.h"

#include <string>
#include <vector>

namespace ToolsTest {

/// One character of a syllable in the fixture: text, principal reading.
struct FixtureCharacter {
    std::string character;
    bool principal;
};

/// Appends a syllable with its characters (Big5-ness from glibc); sort the syllables and reindex after.
void addSyllable(DataBuild::Lexicon& lexicon, const std::string& zhuyin, const std::vector<FixtureCharacter>& chars);
/// Adds a word reading (Big5-ness from glibc).
void addWord(DataBuild::Lexicon& lexicon, const std::string& text, const std::vector<std::string>& syllables,
             double log10Frequency);

/// The fixture, indexed and with a source date:
///   syllables ㄋㄧˇ 你 妳 擬, ㄏㄠˇ 好, ㄏㄠˋ 好 (not principal) 號, ㄔㄣˊ 陳 沉, ㄓˋ 志 至, ㄇㄧㄥˊ 明 名,
///   ㄓㄨㄥ 中, ㄏㄨㄚˊ 華, ㄇㄧㄣˊ 民, ㄍㄨㄛˊ 國, ㄖㄣˊ 人, ㄍㄨㄥˋ 共, ㄏㄜˊ 和, ㄗㄥ 曾 增,
///   ㄘㄥˊ 曾 (not principal) 層, ㄥ 鞥, ㄐㄧˊ 𠮷 (no Big5 character);
///   words 你好 (-4) 妳好 (-5.5) 中華民國 陳志明 中華人民共和國 (7 syllables) 𠮷好 (not Big5);
///   pinyin of each toneless syllable; Cangjie 3 codes 你 onf, 好 vnd, 中 l, 國 wirm, 國 also wmi
///   (a second code), 民 rvp; Simplex from them; two radical rows.
DataBuild::Lexicon smallLexicon();

}  // namespace ToolsTest
