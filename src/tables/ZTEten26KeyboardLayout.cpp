// The key table of the ETen 26-key keyboard.
#include "tables/ZTEten26KeyboardLayout.h"

namespace {

using namespace ZTKeyRules;

constexpr ZTPositionalKey kEten26Keys[] = {
    {'a', always(ETEN_KEY_A), always(ETEN_KEY_A)},
    {'b', always(ETEN_KEY_B), always(ETEN_KEY_B)},
    {'e', always(ETEN_KEY_E), always(ETEN_KEY_E)},
    {'i', always(ETEN_KEY_I), always(ETEN_KEY_I)},
    {'o', always(ETEN_KEY_O), always(ETEN_KEY_O)},
    {'r', always(ETEN_KEY_R), always(ETEN_KEY_R)},
    {'s', always(ETEN_KEY_S), always(ETEN_KEY_S)},
    {'u', always(ETEN_KEY_U), always(ETEN_KEY_U)},
    {'x', always(ETEN_KEY_X), always(ETEN_KEY_X)},
    {'y', always(ETEN_KEY_Y), always(ETEN_KEY_Y)},
    {'z', always(ETEN_KEY_Z), always(ETEN_KEY_Z)},
    {'*', always(ETEN_KEY_Asterisk), always(ETEN_KEY_Asterisk)},
    {'?', always(ETEN_KEY_QuestionMark), always(ETEN_KEY_QuestionMark)},
    {'c', beforeEUOr(ETEN_C_02, ETEN_C_01), beforeEUOr(ETEN_C_02, ETEN_C_01)},
    {'d', always(ETEN_D_03), always(ETEN_D_04)},
    {'f', always(ETEN_F_05), always(ETEN_F_06)},
    {'g', beforeEUOr(ETEN_G_08, ETEN_G_07), beforeEUOr(ETEN_G_08, ETEN_G_07)},
    {'h', endsOr(ETEN_H_10, ETEN_H_09), always(ETEN_H_10)},
    {'j', always(ETEN_J_11), always(ETEN_J_12)},
    {'k', always(ETEN_K_13), always(ETEN_K_14)},
    {'l', always(ETEN_L_15), always(ETEN_L_16)},
    {'m', endsOr(ETEN_M_18, ETEN_M_17), always(ETEN_M_18)},
    {'n', endsOr(ETEN_N_20, ETEN_N_19), always(ETEN_N_20)},
    {'p', endsOr(ETEN_P_22, ETEN_P_21), always(ETEN_P_22)},
    {'q', always(ETEN_Q_23), always(ETEN_Q_24)},
    {'t', endsOr(ETEN_T_26, ETEN_T_25), always(ETEN_T_26)},
    {'v', beforeEUOr(ETEN_V_28, ETEN_V_27), beforeEUOr(ETEN_V_28, ETEN_V_27)},
    // w first is always ㄘ: were it ㄝ whenever it ends, ㄘ with a tone (詞 此 次) could not be
    // typed at all, and ㄝ alone is only a rare interjection.
    {'w', always(ETEN_W_29), always(ETEN_W_30)},
};

}  // namespace

ZTEten26KeyboardLayout::ZTEten26KeyboardLayout()
    : ZTPositionalKeyboardLayout(kEten26Keys, sizeof(kEten26Keys) / sizeof(kEten26Keys[0]), etenTones)
{
}

bool ZTEten26KeyboardLayout::isEten26EndKeyTriggered(const std::string& keys)
{
    return endsInToneKey(keys, etenTones);
}
