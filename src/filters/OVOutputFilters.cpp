// The six output filters over the conversion tables and the annotation service.
#include "filters/OVOutputFilters.h"

#include "filters/ConversionTables.h"
#include "filters/OVOFMappingCode.h"
#include "filters/OVOFName.h"
#include "util/AVStringToolKit.h"
#include "util/AVUtf8.h"

#include <cstring>

namespace {

// Turns text into a converted or annotated form, with one filter class per form. The two script
// converters walk the text character by character through lookup tables and keep what the tables
// do not map. The other filters pass the whole text to the shared OVOFMappingCode instance; two of
// them get a list of readings and then merge it with the text. The Simplified variant of these
// reuses the Traditional-to-Simplified converter for the characters it shows. Localized names go
// through pickName, which rests on the case-blind comparison here.
bool sameIgnoringCase(const char* a, const char* b) {
    if (!a) return false;
    for (; *a && *b; ++a, ++b) {
        char x = *a, y = *b;
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    // Both strings must end together, so "zh" against "zh_TW" gives false.
    return *a == *b;
}

std::uint32_t packBytes(const char* p, std::size_t n) {
    std::uint32_t key = 0;
    // The first byte ends up highest: E4 B8 80 packs to 0xE4B880. Four bytes fill the key; a
    // longer run would push its leading bytes out.
    for (std::size_t k = 0; k < n; ++k) key = key << 8 | static_cast<unsigned char>(p[k]);
    return key;
}

void appendPacked(std::string& out, std::uint32_t v) {
    bool started = false;
    for (int shift = 24; shift >= 0; shift -= 8) {
        const char b = static_cast<char>((v >> shift) & 0xFF);
        // Leading zero bytes are skipped and later ones kept, so 0xE4B880 gives back three bytes.
        // A value of 0 writes nothing.
        if (b || started) {
            out.push_back(b);
            started = true;
        }
    }
}

}  // namespace

std::string OVOutputFilterBase::pickName(const char* locale, const char* tw, const char* cn, const char* en) {
    // A null locale matches neither name and falls through to English.
    if (sameIgnoringCase(locale, "zh_TW")) return tw;
    if (sameIgnoringCase(locale, "zh_CN")) return cn;
    return en;
}

std::string OVOFConvTC2SC::identifier() const { return OVOFName::ConvTC2SC; }
std::string OVOFConvTC2SC::localizedName(const char* locale) const {
    return pickName(locale, "繁體中文轉簡體", "繁体中文转简体", "Traditional Chinese to Simplified Chinese");
}
std::string OVOFConvTC2SC::process(const std::string& text) {
    std::string out;
    const char* p = text.data();
    const char* end = p + text.size();
    while (p < end) {
        std::uint32_t cp = 0;
        std::size_t len = 1;
        AVUtf8Detail::decodeNext(p, end, cp, len);
        // Forces at least one byte of progress; with a length of 0 the loop would never end.
        if (len == 0) len = 1;
        // The key is the character's UTF-8 bytes packed together, not its code point, so at most
        // four bytes fit. A result of 0 means no mapping, and the original bytes are copied.
        const std::uint32_t value = len <= 4 ? VXUCS2TradToSimpChinese(packBytes(p, len)) : 0;
        if (value) appendPacked(out, value);
        else out.append(p, len);
        p += len;
    }
    return out;
}

std::string OVOFConvSC2TC::identifier() const { return OVOFName::ConvSC2TC; }
std::string OVOFConvSC2TC::localizedName(const char* locale) const {
    return pickName(locale, "簡體中文轉繁體", "简体中文转繁体", "Simplified Chinese to Traditional Chinese");
}
std::string OVOFConvSC2TC::process(const std::string& text) {
    std::wstring wide = U8ToU16(text);
    // If widening yields nothing, the input goes back as it came.
    if (wide.empty()) return text;
    for (wchar_t& c : wide) {
        // The table takes 16-bit codes. Without this check a wider character would be cut to its
        // low half and looked up as another one: U+20001 would become 0x0001.
        if (static_cast<std::uint32_t>(c) > 0xFFFF) continue;
        const std::uint16_t v = VXUCS2SimpToTradChinese(static_cast<std::uint16_t>(c));
        if (v) c = static_cast<wchar_t>(v);
    }
    return U16ToU8(wide);
}

std::string OVOFBpmfCode::identifier() const { return OVOFName::BpmfCode; }
std::string OVOFBpmfCode::localizedName(const char* locale) const {
    return pickName(locale, "注音碼", "注音码", "BoPoMoFo Code");
}
std::string OVOFBpmfCode::process(const std::string& text) {
    const std::string reading = OVOFMappingCode::getInstance()->ConvertToBpmfCode(text.c_str(), true);
    // Trimming serves only the test; a reading that is not blank goes out untrimmed.
    return AVStringToolKit::trim(reading).empty() ? text : reading;
}

std::string OVOFBrailleCode::identifier() const { return OVOFName::BrailleCode; }
std::string OVOFBrailleCode::localizedName(const char* locale) const {
    return pickName(locale, "點字碼", "点字码", "Braille Code");
}
std::string OVOFBrailleCode::process(const std::string& text) {
    const std::string braille = OVOFMappingCode::getInstance()->ConvertToBrailleCode(text.c_str(), true);
    return AVStringToolKit::trim(braille).empty() ? text : braille;
}

std::string OVOFTCBpmfCode::identifier() const { return OVOFName::TCBpmfCode; }
std::string OVOFTCBpmfCode::localizedName(const char* locale) const {
    return pickName(locale, "正體注音碼", "正体注音码", "SC2TCBpmf Code");
}
std::string OVOFTCBpmfCode::process(const std::string& text) {
    if (text.empty()) return text;
    const std::vector<CharacterReading> readings =
        OVOFMappingCode::getInstance()->ConvertToBpmfByCharacter(text.c_str(), true);
    return OVOFMappingCode::MergeByCharacter(text.c_str(), readings);
}

std::string OVOFTC2SCBpmfCode::identifier() const { return OVOFName::TC2SCBpmfCode; }
std::string OVOFTC2SCBpmfCode::localizedName(const char* locale) const {
    return pickName(locale, "簡體注音碼", "简体注音码", "TC2SCBpmf Code");
}
std::string OVOFTC2SCBpmfCode::process(const std::string& text) {
    if (text.empty()) return text;
    // The conversion keeps the code points, so each Simplified one takes the reading of its own.
    const std::string simplified = OVOFConvTC2SC::process(text);
    const std::vector<CharacterReading> readings =
        OVOFMappingCode::getInstance()->ConvertToBpmfByCharacter(text.c_str(), annotate);
    return OVOFMappingCode::MergeByCharacter(simplified.c_str(), readings);
}

std::vector<OVOutputFilter*> createOutputFilters() {
    OVOFTC2SCBpmfCode* tc2sc = new OVOFTC2SCBpmfCode();
    tc2sc->annotate = true;
    return {new OVOFConvTC2SC(), new OVOFBpmfCode(), new OVOFBrailleCode(), tc2sc, new OVOFTCBpmfCode()};
}
