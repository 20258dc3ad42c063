// The Hsu Zhuyin keyboard: letters standing for one or two Bopomofo symbols by their place in the syllable.
#pragma once

#include <string>

#include "tables/ZTPositionalKeyboardLayout.h"

// Single-symbol keys and the wildcards (UTF-8).
inline constexpr char KEY_B[] = "ㄅ";
inline constexpr char KEY_I[] = "ㄞ";
inline constexpr char KEY_O[] = "ㄡ";
inline constexpr char KEY_P[] = "ㄆ";
inline constexpr char KEY_T[] = "ㄊ";
inline constexpr char KEY_U[] = "ㄩ";
inline constexpr char KEY_W[] = "ㄠ";
inline constexpr char KEY_X[] = "ㄨ";
inline constexpr char KEY_Y[] = "ㄚ";
inline constexpr char KEY_Z[] = "ㄗ";
inline constexpr char KEY_StarMark[] = "＊";
inline constexpr char KEY_QuestionMark[] = "？";

// Two-symbol keys (UTF-8).
inline constexpr char HSU_A_01[] = "ㄟ";
inline constexpr char HSU_A_02[] = "ㄘ";
inline constexpr char HSU_C_03[] = "ㄕ";
inline constexpr char HSU_C_04[] = "ㄒ";
inline constexpr char HSU_D_05[] = "ˊ";
inline constexpr char HSU_D_06[] = "ㄉ";
inline constexpr char HSU_E_07[] = "ㄧ";
inline constexpr char HSU_E_08[] = "ㄝ";
inline constexpr char HSU_E_09[] = "ㄧ";
inline constexpr char HSU_F_10[] = "ˇ";
inline constexpr char HSU_F_11[] = "ㄈ";
inline constexpr char HSU_G_12[] = "ㄜ";
inline constexpr char HSU_G_13[] = "ㄍ";
inline constexpr char HSU_H_14[] = "ㄛ";
inline constexpr char HSU_H_15[] = "ㄏ";
inline constexpr char HSU_J_16[] = "ˋ";
inline constexpr char HSU_J_17[] = "ㄓ";
inline constexpr char HSU_J_18[] = "ㄐ";
inline constexpr char HSU_K_19[] = "ㄤ";
inline constexpr char HSU_K_20[] = "ㄎ";
inline constexpr char HSU_L_21[] = "ㄥ";
inline constexpr char HSU_L_22[] = "ㄦ";
inline constexpr char HSU_L_23[] = "ㄌ";
inline constexpr char HSU_M_24[] = "ㄢ";
inline constexpr char HSU_M_25[] = "ㄇ";
inline constexpr char HSU_N_26[] = "ㄣ";
inline constexpr char HSU_N_27[] = "ㄋ";
inline constexpr char HSU_R_28[] = "ㄚ";
inline constexpr char HSU_R_29[] = "ㄖ";
inline constexpr char HSU_S_30[] = "˙";
inline constexpr char HSU_S_31[] = "ㄙ";
inline constexpr char HSU_V_32[] = "ㄔ";
inline constexpr char HSU_V_33[] = "ㄑ";

// ㄍ before ㄧ or ㄩ is read as ㄐ.
inline constexpr char HSU_G_34[] = "ㄍ";
inline constexpr char HSU_E_35[] = "ㄧ";
inline constexpr char HSU_U_36[] = "ㄩ";
inline constexpr char HSU_J_37[] = "ㄐ";

/// The tone keys; a key before one of them ends its syllable.
inline constexpr char hsuTones[] = "dfjs";

/// Hsu keys of one syllable to Bopomofo (UTF-8), symbols in typed order. q, digits, capitals
/// and other characters make the whole code empty.
class ZTHsuKeyboardLayout : public ZTPositionalKeyboardLayout {
public:
    ZTHsuKeyboardLayout();
    ~ZTHsuKeyboardLayout() = default;

    std::string convertKeystrokesToCode(const std::string& keys) override;
    /// The symbols in legal syllable order (initial, medial, final, tone).
    std::string ensureBoPoMoFoOrder(const std::string& bpmf);
    /// True for 2 to 4 keys ending in d, f, j or s.
    static bool isHsuEndKeyTriggered(const std::string& keys);
};
