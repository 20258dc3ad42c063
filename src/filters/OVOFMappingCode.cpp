// Readings through the engine bridge, and the pairing of characters with their syllables.
#include "filters/OVOFMappingCode.h"

#include "filters/BrailleReading.h"
#include "filters/Ztvc32Bridge.h"
#include "util/AVFolder.h"
#include "util/AVStringToolKit.h"
#include "util/AVUtf8.h"

#include <cstring>

// Owns the one instance. Pointers from getInstance end with release(), and the next getInstance
// makes a new object.
std::unique_ptr<OVOFMappingCode> OVOFMappingCode::s_instance;

OVOFMappingCode* OVOFMappingCode::getInstance() {
    if (!s_instance) s_instance.reset(new OVOFMappingCode());
    return s_instance.get();
}

void OVOFMappingCode::release() { s_instance.reset(); }

std::string OVOFMappingCode::ConvertToBpmfCode(const char* text, bool) {
    // The tests run from left to right, so null and empty text are settled before the character
    // check and before the bridge is asked for.
    if (!text || !*text || !areAllLegalBig5Chars(text)) return std::string();
    return Ztvc32Bridge::getInstance()->text2ph(avu8string(text));
}

std::vector<CharacterReading> OVOFMappingCode::ConvertToBpmfByCharacter(const char* text, bool) {
    if (!text || !*text || !areAllLegalBig5Chars(text)) return {};
    return Ztvc32Bridge::getInstance()->text2phByCharacter(avu8string(text));
}

// The items of a group are taken from its first code point and held back until the next one no
// longer joins. If 2 joins 1 in 12元, the output is 12, the items of 1, then 元 and its own items.
// Items on a joining code point are not used. Null text gives an empty result.
std::string OVOFMappingCode::MergeByCharacter(const char* text, const std::vector<CharacterReading>& readings) {
    const std::size_t tl = text ? std::strlen(text) : 0;
    UTF8_STRING_RANGE t{text, text, text + tl};
    auto joins = [&](std::size_t i) { return i < readings.size() && readings[i].joinsPrevious; };
    std::string out, items;
    for (std::size_t i = 0; t.pos < t.end; ++i) {
        if (!joins(i)) items = i < readings.size() ? readings[i].items : std::string();
        out += GetUTF8NextString(&t);
        // The last code point does not wait for a follower, so a group at the end of the text
        // still gets its items.
        if (t.pos < t.end && joins(i + 1)) continue;
        out += items.empty() ? " " : items;
    }
    return out;
}

// Goes in two steps through the same bridge: text to Zhuyin, then Zhuyin to Braille. tone matters
// only in the second.
std::string OVOFMappingCode::ConvertToBrailleCode(const char* text, bool tone) {
    if (!text || !*text || !areAllLegalBig5Chars(text)) return std::string();
    Ztvc32Bridge* bridge = Ztvc32Bridge::getInstance();
    const std::string reading = bridge->text2ph(avu8string(text));
    return bridge->ph2MapCode(avu8string(reading), tone, static_cast<int>(S2P::Notation::Braille));
}

std::string OVOFMappingCode::GetUTF8NextString(UTF8_STRING_RANGE* range) {
    if (!range || range->pos >= range->end) return std::string();
    std::uint32_t cp = 0;
    std::size_t len = 1;
    AVUtf8Detail::decodeNext(range->pos, range->end, cp, len);
    // A length of at least one byte makes pos advance on each call, which the loops of the merging
    // methods need in order to end.
    if (len == 0) len = 1;
    const std::string piece(range->pos, len);
    range->pos += len;
    return piece;
}

// Cuts reading at its spaces, one item for each code point of text. 中文 with "ㄓㄨㄥ ㄨㄣˊ " gives "中ㄓㄨㄥ
// 文ㄨㄣˊ ". The reading should end in a space, because the last code point is taken as a terminator.
// When items run out, the remaining characters get just a space.
std::string OVOFMappingCode::MargeU8String(const char* text, const char* reading) {
    const std::size_t tl = text ? std::strlen(text) : 0, rl = reading ? std::strlen(reading) : 0;
    UTF8_STRING_RANGE t{text, text, text + tl};
    UTF8_STRING_RANGE r{reading, reading, reading + rl};
    const std::size_t n = avu8string(std::string(text ? text : "", tl)).u8distance();
    std::string out;
    for (std::size_t i = 0; i < n; ++i) {
        out += GetUTF8NextString(&t);
        std::string item;
        while (r.pos < r.end) {
            const std::string p = GetUTF8NextString(&r);
            if (p == " ") break;
            if (r.pos >= r.end) break;  // the reading's last code point: not kept
            item += p;
        }
        out += item;
        out += " ";
    }
    while (r.pos < r.end) out += GetUTF8NextString(&r);
    return out;
}

std::wstring OVOFMappingCode::Replace(std::wstring& text, const std::wstring& what, const std::wstring& with) {
    return AVStringToolKit::replace(text, what, with);
}

std::wstring OVOFMappingCode::ReplaceAllBPMFTone(const std::wstring& text) {
    // Replace changes its argument, so the work is done on a copy and the caller's text stays as
    // it was.
    std::wstring s = text;
    for (const wchar_t* mark : {L"ˊ", L"ˇ", L"˙", L"ˋ"}) Replace(s, mark, L"");
    return s;
}

// Removes the digits 1 to 5 wherever they occur, not only after a syllable, so text containing
// ordinary numbers loses them too. The digits 0 and 6 to 9 stay.
std::wstring OVOFMappingCode::ReplaceAllNumberTone(const std::wstring& text) {
    std::wstring s = text;
    for (const wchar_t* digit : {L"1", L"2", L"3", L"4", L"5"}) Replace(s, digit, L"");
    return s;
}

std::string OVOFMappingCode::GetInstalledFolderPath() { return AVFolder::getInstance()->getInstalledFolder().toU8(); }
