// NewZtph32: the engine bridge's own same-phonetic table, through which its code conversions pass.
#pragma once

#include <cstdint>
#include <string>

#include "phonetic/ph2b5Center.h"

class NewZtph32 : public ph2b5Center {
public:
    /// Loads the table at path ("p2b.tab"); a table that fails to load leaves count 0.
    explicit NewZtph32(const std::string& path);
    ~NewZtph32() override;

    /// Index of a phonetic code, 2047 when absent.
    short Icode14to11(std::uint16_t code) const { return pcode(code); }
    /// Zhuyin text (Big5) of an index; empty when invalid.
    std::string icode2strz11(short index) const;
    /// Index of the symbol entry of a key; -1 for an upper-case letter, 2047 when absent.
    short symbolToIcode11(int key) const { return key2code(key); }
    /// True when the entry's code is a symbol code.
    bool isSymbolIcode11(short index) const;
    /// True when 0 <= index < count.
    bool isIcode11(short index) const { return index >= 0 && index < count(); }

    /// The free functions on Big5 Zhuyin text and Big5 values.
    static std::uint16_t str2pcode14(const char* text, const char** rest = nullptr);
    static bool isBig5(std::uint16_t value);
    static std::int16_t b5Diff(std::uint16_t a, std::uint16_t b);
    static std::uint16_t b5Seek(std::uint16_t base, int n);
};
