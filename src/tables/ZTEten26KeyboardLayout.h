// The ETen 26-key Zhuyin keyboard: letters standing for one or two Bopomofo symbols by their place in the syllable.
#pragma once

#include <string>

#include "tables/ZTPositionalKeyboardLayout.h"

// Single-symbol keys and the wildcards (UTF-8).
inline constexpr char ETEN_KEY_A[] = "ㄚ";
inline constexpr char ETEN_KEY_B[] = "ㄅ";
inline constexpr char ETEN_KEY_E[] = "ㄧ";
inline constexpr char ETEN_KEY_I[] = "ㄞ";
inline constexpr char ETEN_KEY_O[] = "ㄛ";
inline constexpr char ETEN_KEY_R[] = "ㄜ";
inline constexpr char ETEN_KEY_S[] = "ㄙ";
inline constexpr char ETEN_KEY_U[] = "ㄩ";
inline constexpr char ETEN_KEY_X[] = "ㄨ";
inline constexpr char ETEN_KEY_Y[] = "ㄔ";
inline constexpr char ETEN_KEY_Z[] = "ㄠ";
inline constexpr char ETEN_KEY_Asterisk[] = "＊";
inline constexpr char ETEN_KEY_QuestionMark[] = "？";

// Two-symbol keys (UTF-8).
inline constexpr char ETEN_C_01[] = "ㄕ";
inline constexpr char ETEN_C_02[] = "ㄒ";
inline constexpr char ETEN_D_03[] = "ㄉ";
inline constexpr char ETEN_D_04[] = "˙";
inline constexpr char ETEN_F_05[] = "ㄈ";
inline constexpr char ETEN_F_06[] = "ˊ";
inline constexpr char ETEN_G_07[] = "ㄓ";
inline constexpr char ETEN_G_08[] = "ㄐ";
inline constexpr char ETEN_H_09[] = "ㄏ";
inline constexpr char ETEN_H_10[] = "ㄦ";
inline constexpr char ETEN_J_11[] = "ㄖ";
inline constexpr char ETEN_J_12[] = "ˇ";
inline constexpr char ETEN_K_13[] = "ㄎ";
inline constexpr char ETEN_K_14[] = "ˋ";
inline constexpr char ETEN_L_15[] = "ㄌ";
inline constexpr char ETEN_L_16[] = "ㄥ";
inline constexpr char ETEN_M_17[] = "ㄇ";
inline constexpr char ETEN_M_18[] = "ㄢ";
inline constexpr char ETEN_N_19[] = "ㄋ";
inline constexpr char ETEN_N_20[] = "ㄣ";
inline constexpr char ETEN_P_21[] = "ㄆ";
inline constexpr char ETEN_P_22[] = "ㄡ";
inline constexpr char ETEN_Q_23[] = "ㄗ";
inline constexpr char ETEN_Q_24[] = "ㄟ";
inline constexpr char ETEN_T_25[] = "ㄊ";
inline constexpr char ETEN_T_26[] = "ㄤ";
inline constexpr char ETEN_V_27[] = "ㄍ";
inline constexpr char ETEN_V_28[] = "ㄑ";
inline constexpr char ETEN_W_29[] = "ㄘ";
inline constexpr char ETEN_W_30[] = "ㄝ";

/// The tone keys; a key before one of them ends its syllable.
inline constexpr char etenTones[] = "fjkd";

/// ETen 26-key keys of one syllable to Bopomofo (UTF-8), symbols in typed order. Digits,
/// capitals and other characters make the whole code empty.
class ZTEten26KeyboardLayout : public ZTPositionalKeyboardLayout {
public:
    ZTEten26KeyboardLayout();
    ~ZTEten26KeyboardLayout() = default;

    /// True for 2 to 4 keys ending in d, f, j or k.
    static bool isEten26EndKeyTriggered(const std::string& keys);
};
