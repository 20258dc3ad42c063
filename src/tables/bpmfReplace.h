// The Bopomofo symbol groups shared by the phonetic tables and the functions that normalise typed codes.
#pragma once

#include <string>

#include "util/AVUtf8.h"

/// The 21 initials ㄅ…ㄙ as UTF-8 (3 bytes each), in keyboard-chart order.
const std::string& bpmfInitials();
/// The 3 medials ㄧㄨㄩ as UTF-8 (3 bytes each).
const std::string& bpmfMedials();
/// The 13 finals ㄚ…ㄦ as UTF-8 (3 bytes each).
const std::string& bpmfFinals();
/// The 4 tone marks ˊˇˋ˙ as UTF-8 (2 bytes each); the first tone has no mark.
const std::string& bpmfTones();
/// The 2 full-width wildcards ？＊ as UTF-8 (3 bytes each).
const std::string& bpmfWildcards();
/// The 41 symbols initials, medials, finals, tones: letters in the first 111 bytes, tone marks in the last 8.
const std::string& bpmfSeries();
/// The standard (Dachen) keyboard key of each symbol of bpmfSeries(), position by position (41 ASCII bytes).
const std::string& bpmfStandardKeys();

/// The legal form of one syllable's code: initial, medial, final, tone, a later symbol of a group
/// replacing an earlier one; wildcards take the slot after the last filled one; other characters
/// are dropped. Empty when the code is not valid UTF-8.
std::string convert2LegalBPMF(const avu8string& code);

/// The standard-keyboard keys (ASCII) of Bopomofo text, one per symbol of bpmfSeries(); other
/// characters give nothing. Empty when the text is not valid UTF-8.
std::string convertBPMF2StandardKeystrokes(const avu8string& bpmf);
