// The key table of the Hsu keyboard and its ㄍ-to-ㄐ reading.
#include "tables/ZTHsuKeyboardLayout.h"

#include <vector>

#include "tables/bpmfReplace.h"

namespace {

using namespace ZTKeyRules;

// Each row holds a key, its reading as the first key and its reading in a later place. For example
// d is ㄉ when first and the tone ˊ later, which is how one letter can serve as both initial and
// tone.
constexpr ZTPositionalKey kHsuKeys[] = {
    {'b', always(KEY_B), always(KEY_B)},
    {'i', always(KEY_I), always(KEY_I)},
    {'o', always(KEY_O), always(KEY_O)},
    {'p', always(KEY_P), always(KEY_P)},
    {'t', always(KEY_T), always(KEY_T)},
    {'u', always(KEY_U), always(KEY_U)},
    {'w', always(KEY_W), always(KEY_W)},
    {'x', always(KEY_X), always(KEY_X)},
    {'y', always(KEY_Y), always(KEY_Y)},
    {'z', always(KEY_Z), always(KEY_Z)},
    {'*', always(KEY_StarMark), always(KEY_StarMark)},
    {'?', always(KEY_QuestionMark), always(KEY_QuestionMark)},
    {'a', always(HSU_A_02), always(HSU_A_01)},
    {'c', beforeEUOr(HSU_C_04, HSU_C_03), beforeEUOr(HSU_C_04, HSU_C_03)},
    {'d', always(HSU_D_06), always(HSU_D_05)},
    {'e', always(HSU_E_07), afterEUOr(HSU_E_08, HSU_E_09)},
    {'f', always(HSU_F_11), always(HSU_F_10)},
    {'g', endsOr(HSU_G_12, HSU_G_13), always(HSU_G_12)},
    {'h', endsOr(HSU_H_14, HSU_H_15), always(HSU_H_14)},
    {'j', beforeEUOr(HSU_J_18, HSU_J_17), always(HSU_J_16)},
    {'k', endsOr(HSU_K_19, HSU_K_20), always(HSU_K_19)},
    {'l', endsOr(HSU_L_22, HSU_L_23), always(HSU_L_21)},
    {'m', endsOr(HSU_M_24, HSU_M_25), always(HSU_M_24)},
    {'n', endsOr(HSU_N_26, HSU_N_27), always(HSU_N_26)},
    {'r', always(HSU_R_29), always(HSU_R_28)},
    {'s', always(HSU_S_31), always(HSU_S_30)},
    {'v', beforeEUOr(HSU_V_33, HSU_V_32), beforeEUOr(HSU_V_33, HSU_V_32)},
};

}  // namespace

ZTHsuKeyboardLayout::ZTHsuKeyboardLayout()
    : ZTPositionalKeyboardLayout(kHsuKeys, sizeof(kHsuKeys) / sizeof(kHsuKeys[0]), hsuTones)
{
}

std::string ZTHsuKeyboardLayout::convertKeystrokesToCode(const std::string& keys)
{
    std::vector<std::string> symbols;
    // One key without a reading voids the whole syllable; no partial code is returned.
    if (!symbolsOf(keys, symbols)) return std::string();
    // The symbols are kept apart until here so that whole symbols can be compared, and the size
    // test guards symbols[1]. Keys "ge" first read as ㄍㄧ and leave as ㄐㄧ, while "gx" stays ㄍㄨ.
    if (symbols.size() >= 2 && symbols[0] == HSU_G_34 && (symbols[1] == HSU_E_35 || symbols[1] == HSU_U_36)) {
        symbols[0] = HSU_J_37;
    }
    std::string code;
    // Joined in typed order; sorting into syllable order is left to ensureBoPoMoFoOrder, which
    // callers apply separately.
    for (const std::string& s : symbols) code += s;
    return code;
}

std::string ZTHsuKeyboardLayout::ensureBoPoMoFoOrder(const std::string& bpmf)
{
    return convert2LegalBPMF(bpmf);
}

bool ZTHsuKeyboardLayout::isHsuEndKeyTriggered(const std::string& keys)
{
    // Uses the same tone list that the constructor hands to the base class, so the end-key test
    // and the key readings agree on what a tone is.
    return endsInToneKey(keys, hsuTones);
}
