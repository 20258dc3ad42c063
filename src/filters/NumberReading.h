// Reading numbers, letters and unit symbols aloud: the fixed numeral tables, Chinese numerals of
// ASCII numbers, and the voice units of digit runs, letter runs and runs of numerals.
#pragma once

#include "filters/multiPcodeBase.h"
#include "filters/voiceUnit.h"

#include <cstdint>
#include <string>

namespace S2P {

/// Character words (lead byte low) of the fixed tables; every list is zero-terminated.
struct NumberTables {
    std::uint16_t chNum[48];    ///< 零..九, 十 百 千, 萬 億 兆 京 垓 紫, 點, ０..９, 兩, ‧, ．, 壹..玖 拾 佰 仟, ○
    std::uint16_t chUnit[12];   ///< 萬 億 兆 京 垓 紫 點 ‧ ． 千 仟
    std::uint16_t chUnit2[7];   ///< 萬 億 兆 京 垓 紫
    std::uint16_t cu9999[5];    ///< 百 佰 十 拾
    std::uint16_t adjLst[6];    ///< 參 陸 ‧ ． ○
    std::uint16_t phnLst[6];    ///< their fixed readings
    std::uint16_t EngChar[27];  ///< Ａ..Ｚ
    std::uint16_t dbUnit[9];    ///< 兞 兣 兙 兡 兛 糎 嗧 瓩
    std::uint16_t dbPhnLst[8][2];  ///< their two readings each
    /// The 55 ASCII characters and their full-width forms (the last 29 are the short list).
    const char* ascii;
    std::uint16_t fullWidth[56];
};
const NumberTables& numberTables();

/// Position of c in a zero-terminated list, -1 when absent.
int listIndex(const std::uint16_t* list, std::uint16_t c);
/// The full-width form of an ASCII character from the 55-character list (0 if none); shortOnly
/// limits it to the 29 punctuation marks.
std::uint16_t fullWidthOf(char c, bool shortOnly);

/// The Chinese numerals (Big5) of an ASCII number: sign, digits (commas ignored), decimal part.
std::string getChiNum(const std::string& digits);
/// 二 and 貳 read 兩 before 千 仟 百 佰, and at the head of a text before a group unit.
void AdjustChiNum2(std::string& numerals);
/// Copies text from pos up to a character of stops, a line break or the end into out (at most
/// outSize - 1 bytes), moves pos past what was copied and drops trailing blanks from out.
void getSubStr(char* out, const char* text, short& pos, const char* stops, short outSize);

bool isDigit(char c);
/// An ASCII digit or a full-width digit (two bytes).
bool isDigitEx(const char* p);

/// Links n units as one word (n = 1 leaves it alone); with the tone change on, a third tone before
/// a third tone becomes second, walking from the end.
void readTogether(voiceUnit* units, short n);
/// The tone of code becomes second before a fourth tone, else fourth.
void setFreqDependOnNext(std::uint16_t& code, std::uint16_t next);

/// The units of a digit run (digits, "." and ","); their number, or max + 1 when they do not fit
/// or a group has 50 digits or more.
short makeVoiceOfNumber(const multiPcodeBase* tables, const char* digits, voiceUnit* units, short max);
/// The units of a run of letters and blanks (a blank ends a word); as makeVoiceOfNumber.
short makeVoiceOfForeign(const multiPcodeBase* tables, const char* letters, voiceUnit* units, short max);
/// A unit symbol's two linked units: 2 (nothing written when fewer than two fit), else 0.
short makeVoiceOfPhrase(std::uint16_t symbol, voiceUnit* units, short max);
/// Groups and links the units of n numerals (character words) as a number is read.
void readNumberString(const std::uint16_t* chars, voiceUnit* units, short n);
void readNumUnder9999(const std::uint16_t* chars, voiceUnit* units, short n);
/// Links n units of a number; 一 (壹, １) first takes its tone from the second unit, except before 十 and 拾.
void readNumberTogether(std::uint16_t first, voiceUnit* units, short n, std::uint16_t second = 0);
/// Links the units of a letter run word by word (units with code 0 end a word).
void readForeignString(voiceUnit* units, short n);

}  // namespace S2P
