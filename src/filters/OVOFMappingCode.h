// The phonetic annotation service of the output filters: readings, Braille, and a text merged
// with its reading character by character.
#pragma once

#include "filters/Ztvc32Bridge.h"

#include <memory>
#include <string>
#include <vector>

class OVOFMappingCode {
public:
    /// Three positions into one UTF-8 byte string.
    struct UTF8_STRING_RANGE {
        const char* pos = nullptr;   ///< start of the next code point
        const char* iter = nullptr;  ///< a working position
        const char* end = nullptr;
    };
    /// Output styles of the Pinyin conversions (not built: nothing asks for Pinyin).
    enum class PinYinOutputStyle { Plain };

    static OVOFMappingCode* getInstance();
    static void release();

    /// The Zhuyin reading (UTF-8) of a UTF-8 text; "" for an empty text (the engine is not even
    /// made) or one with a character Big5 lacks. flag does not change the result.
    std::string ConvertToBpmfCode(const char* text, bool flag);
    /// The reading of each code point of a UTF-8 text; empty as above.
    std::vector<CharacterReading> ConvertToBpmfByCharacter(const char* text, bool flag);
    /// The Braille form of the text's reading; "" as above.
    std::string ConvertToBrailleCode(const char* text, bool tone);
    /// Every code point of text followed by its own space-delimited item of reading and a space;
    /// items left over trail at the end. Malformed bytes are one code point each.
    static std::string MargeU8String(const char* text, const char* reading);
    /// Every code point of text followed by its own items, or by a space when it has none; the
    /// code points read together (a number) come first, then their items. text has as many code
    /// points as readings (missing readings count as none).
    static std::string MergeByCharacter(const char* text, const std::vector<CharacterReading>& readings);
    /// The next code point of the range as a string ("" at the end); pos moves past it.
    static std::string GetUTF8NextString(UTF8_STRING_RANGE* range);
    static std::wstring ReplaceAllBPMFTone(const std::wstring& text);
    static std::wstring ReplaceAllNumberTone(const std::wstring& text);
    /// Replaces every occurrence in text (in place) and returns a copy.
    static std::wstring Replace(std::wstring& text, const std::wstring& what, const std::wstring& with);
    /// The installed folder as UTF-8.
    static std::string GetInstalledFolderPath();

private:
    static std::unique_ptr<OVOFMappingCode> s_instance;
};
