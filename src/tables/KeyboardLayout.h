// The keyboard-layout codes that input-method tables report.
#pragma once

/// Layout code of a table; the value 5 is not used.
struct KeyboardLayout {
    enum Enum {
        Generic = 0,   ///< Tables made by name without a class of their own.
        Hsu = 1,
        Standard = 2,  ///< Standard Bopomofo.
        Pinyin = 3,    ///< Hanyu and Tongyong Pinyin.
        Radical = 4,   ///< Cangjie and Simplex.
        Eten26 = 6,
        Eten = 7,
    };
};
