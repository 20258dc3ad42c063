// Tests of the speech syllable table: its shape, its fixed rows and the lookup.
#include "util/AVSpeechSyllableTable.h"
#include "util/AVStringToolKit.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

namespace {

bool isInitial(wchar_t c) { return c >= 0x3105 && c <= 0x3119; }   // ㄅ … ㄙ
bool isMedial(wchar_t c) { return c >= 0x3127 && c <= 0x3129; }    // ㄧ ㄨ ㄩ
bool isFinal(wchar_t c) { return c >= 0x311A && c <= 0x3126; }     // ㄚ … ㄦ
bool isToneMark(wchar_t c) { return c == 0x02CA || c == 0x02C7 || c == 0x02CB || c == 0x02D9; }

// Letters in the order initial, medial, final, each at most once, then at most one tone mark.
bool wellFormedKey(const std::wstring& key) {
    std::size_t i = 0;
    if (i < key.size() && isInitial(key[i])) ++i;
    if (i < key.size() && isMedial(key[i])) ++i;
    if (i < key.size() && isFinal(key[i])) ++i;
    if (i == 0) return false;
    if (i < key.size() && isToneMark(key[i])) ++i;
    return i == key.size();
}

// 0 first, then the marks ˊ ˇ ˋ ˙ as 2, 3, 4 and 5.
int toneOf(const std::wstring& key) {
    switch (key.back()) {
        case 0x02CA: return 2;
        case 0x02C7: return 3;
        case 0x02CB: return 4;
        case 0x02D9: return 5;
        default: return 1;
    }
}

TEST(AVSpeechSyllableTable, HasTheRequiredShape) {
    std::map<std::size_t, int> byLength;
    std::map<int, int> byTone;
    std::set<std::wstring> keys, values;
    int ideographs = 0, selfLetters = 0, digits = 0;
    for (std::size_t i = 0; i < AVSpeechSyllableTable::kEntryCount; i += 2) {
        const std::wstring& key = g_bpmfCodeSetToUniqueSoundChar[i];
        const std::wstring& value = g_bpmfCodeSetToUniqueSoundChar[i + 1];
        ASSERT_TRUE(wellFormedKey(key)) << i;
        ASSERT_EQ(value.size(), 1u) << i;
        EXPECT_EQ(key.find(L'\u02C9'), std::wstring::npos);  // the first tone has no mark
        ++byLength[key.size()];
        ++byTone[toneOf(key)];
        keys.insert(key);
        values.insert(value);
        if (value[0] >= 0x4E00 && value[0] <= 0x9FFF) ++ideographs;
        else if (value == key) ++selfLetters;
        else if (value[0] >= 0xFF10 && value[0] <= 0xFF19) ++digits;
        else ADD_FAILURE() << "unexpected value at " << i;
    }
    EXPECT_EQ(keys.size(), AVSpeechSyllableTable::kPairCount);
    EXPECT_EQ(byLength, (std::map<std::size_t, int>{{1, 36}, {2, 250}, {3, 739}, {4, 399}}));
    EXPECT_EQ(byTone, (std::map<int, int>{{1, 361}, {2, 287}, {3, 349}, {4, 371}, {5, 56}}));
    EXPECT_EQ(values.size(), 1399u);
    EXPECT_EQ(ideographs, 1398);
    EXPECT_EQ(selfLetters, 23);
    EXPECT_EQ(digits, 3);

    // Every letter but ㄝ has a key of its own.
    for (wchar_t letter = 0x3105; letter <= 0x3129; ++letter)
        EXPECT_EQ(keys.count(std::wstring(1, letter)), letter == 0x311D ? 0u : 1u) << static_cast<int>(letter);
}

TEST(AVSpeechSyllableTable, FixedRows) {
    const std::pair<const char*, const char*> rows[] = {
        {"ㄇㄚ", "媽"}, {"ㄇㄚˊ", "麻"}, {"ㄇㄚˇ", "馬"}, {"ㄇㄚˋ", "罵"}, {"ㄇㄚ˙", "嗎"}, {"ㄉㄜ˙", "的"},
        {"ㄉㄜˊ", "德"}, {"ㄕˋ", "是"}, {"ㄏㄠˇ", "好"}, {"ㄧ", "依"}, {"ㄧˊ", "怡"}, {"ㄧˇ", "乙"},
        {"ㄧˋ", "亦"}, {"ㄨ", "屋"}, {"ㄩ", "淤"}, {"ㄦˊ", "而"}, {"ㄅ", "ㄅ"}, {"ㄙㄢ", "３"},
        {"ㄌㄧㄡˋ", "６"}, {"ㄌㄧㄥˊ", "０"}, {"ㄖㄥ", "扔"}, {"ㄖㄥˇ", "扔"}, {"ㄖㄥˋ", "扔"},
    };
    for (const auto& row : rows) EXPECT_EQ(AVStringToolKit::getCharForCharBasedTTS(row.first), row.second) << row.first;
    for (const char* letter : {"ㄅ", "ㄆ", "ㄇ", "ㄈ", "ㄉ", "ㄊ", "ㄋ", "ㄌ", "ㄍ", "ㄎ", "ㄏ", "ㄐ", "ㄑ", "ㄒ", "ㄖ", "ㄘ",
                               "ㄚ", "ㄛ", "ㄜ", "ㄟ", "ㄠ", "ㄤ", "ㄦ"})
        EXPECT_EQ(AVSpeechSyllableTable::charForSyllable(letter), letter);
}

TEST(AVSpeechSyllableTable, OnlyExactKeysAreFound) {
    const char* misses[] = {
        "ㄇㄚˉ",         // the first-tone macron
        "ㄉㄜ",           // no such key
        "ㄧ˙",            // not in the table
        "",
        "中",
        "ㄇㄚ ",          // trailing space
        "ㄇㄚ\xCC\x81",   // combining acute instead of the tone mark
        "ㄝ",
        "ㄚㄇ",
    };
    for (const char* text : misses) EXPECT_EQ(AVSpeechSyllableTable::charForSyllable(text), "") << text;
}

TEST(AVSpeechSyllableTable, FirstLookupFillsTheMapOnce) {
    const avu8string first = AVSpeechSyllableTable::charForSyllable("ㄏㄠˇ");
    EXPECT_EQ(g_mapBpmfCodeSetToUniqueSoundChar.size(), AVSpeechSyllableTable::kPairCount);
    const avu8string* stored = &g_mapBpmfCodeSetToUniqueSoundChar.begin()->second;
    EXPECT_EQ(AVSpeechSyllableTable::charForSyllable("ㄏㄠˇ"), first);
    EXPECT_EQ(g_mapBpmfCodeSetToUniqueSoundChar.size(), AVSpeechSyllableTable::kPairCount);
    EXPECT_EQ(&g_mapBpmfCodeSetToUniqueSoundChar.begin()->second, stored);  // not refilled
    // The map holds the wide table's pairs in UTF-8.
    for (std::size_t i = 0; i < AVSpeechSyllableTable::kEntryCount; i += 2)
        ASSERT_EQ(g_mapBpmfCodeSetToUniqueSoundChar.at(U16ToU8(g_bpmfCodeSetToUniqueSoundChar[i])),
                  U16ToU8(g_bpmfCodeSetToUniqueSoundChar[i + 1]));
}

}  // namespace
