// IBus keyvals as the keys of a US keyboard, named as key scripts name them.
#include "platform/IBusKeyTranslator.h"

#include <ibus.h>
#include <utf8.h>

#include <iterator>
#include <string>

#include "platform/KeyScript.h"

namespace ZeltoPlatform {

namespace {

// Keyvals without a printable character, by the key-script name of their key.
struct NamedKeyval {
    unsigned keyval;
    const char* name;
};
// The keypad's navigation keyvals take the names of the plain keys, while its digits and operators
// keep KP names of their own. Plain space and the other printable ASCII keys are left out, since
// translate() names those by their character.
const NamedKeyval kNamedKeyvals[] = {
    {IBUS_KEY_Return, "Return"},       {IBUS_KEY_KP_Enter, "KPEnter"},   {IBUS_KEY_ISO_Enter, "Return"},
    {IBUS_KEY_Tab, "Tab"},             {IBUS_KEY_ISO_Left_Tab, "Tab"},   {IBUS_KEY_BackSpace, "BS"},
    {IBUS_KEY_Escape, "Esc"},          {IBUS_KEY_Delete, "Del"},         {IBUS_KEY_KP_Delete, "Del"},
    {IBUS_KEY_Home, "Home"},           {IBUS_KEY_KP_Home, "Home"},       {IBUS_KEY_End, "End"},
    {IBUS_KEY_KP_End, "End"},          {IBUS_KEY_Left, "Left"},          {IBUS_KEY_KP_Left, "Left"},
    {IBUS_KEY_Right, "Right"},         {IBUS_KEY_KP_Right, "Right"},     {IBUS_KEY_Up, "Up"},
    {IBUS_KEY_KP_Up, "Up"},            {IBUS_KEY_Down, "Down"},          {IBUS_KEY_KP_Down, "Down"},
    {IBUS_KEY_Page_Up, "PgUp"},        {IBUS_KEY_KP_Page_Up, "PgUp"},    {IBUS_KEY_Page_Down, "PgDn"},
    {IBUS_KEY_KP_Page_Down, "PgDn"},   {IBUS_KEY_KP_Space, "Space"},     {IBUS_KEY_KP_0, "KP0"},
    {IBUS_KEY_KP_1, "KP1"},            {IBUS_KEY_KP_2, "KP2"},           {IBUS_KEY_KP_3, "KP3"},
    {IBUS_KEY_KP_4, "KP4"},            {IBUS_KEY_KP_5, "KP5"},           {IBUS_KEY_KP_6, "KP6"},
    {IBUS_KEY_KP_7, "KP7"},            {IBUS_KEY_KP_8, "KP8"},           {IBUS_KEY_KP_9, "KP9"},
    {IBUS_KEY_KP_Decimal, "KPDecimal"}, {IBUS_KEY_KP_Multiply, "KPMultiply"}, {IBUS_KEY_KP_Add, "KPPlus"},
    {IBUS_KEY_KP_Divide, "KPDivide"},  {IBUS_KEY_KP_Subtract, "KPMinus"}, {IBUS_KEY_KP_Equal, "KPEquals"},
    {IBUS_KEY_F1, "F1"},               {IBUS_KEY_F2, "F2"},              {IBUS_KEY_F3, "F3"},
    {IBUS_KEY_F4, "F4"},               {IBUS_KEY_F5, "F5"},              {IBUS_KEY_F6, "F6"},
    {IBUS_KEY_F7, "F7"},               {IBUS_KEY_F8, "F8"},              {IBUS_KEY_F9, "F9"},
    {IBUS_KEY_F10, "F10"},             {IBUS_KEY_F11, "F11"},            {IBUS_KEY_F12, "F12"},
};

// A null result is no error: it sends translate() on to the character path. The table has to be
// asked first, because keypad keyvals also have a character: IBUS_KEY_KP_1 would otherwise come
// out as the "1" of the main row.
const char* keyvalName(unsigned keyval)
{
    for (const NamedKeyval& k : kNamedKeyvals) {
        if (k.keyval == keyval) return k.name;
    }
    return nullptr;
}

}  // namespace

// Folds the IBus state into the platform's bits; state bits not tested here, such as the release
// flag, are dropped. Shift with Control, 0x1 | 0x4, gives 0x20000 | 0x40000 = 0x60000.
std::uint64_t IBusKeyTranslator::modifierWord(unsigned state)
{
    std::uint64_t word = 0;
    if (state & IBUS_SHIFT_MASK) word |= kShiftModifier;
    if (state & IBUS_LOCK_MASK) word |= kCapsLockModifier;
    if (state & IBUS_CONTROL_MASK) word |= kControlModifier;
    if (state & (IBUS_MOD1_MASK | IBUS_META_MASK)) word |= kOptionModifier;
    // One held key can set several of these bits at once, Super and Mod4 for example; testing them
    // together yields a single Command bit.
    if (state & (IBUS_SUPER_MASK | IBUS_MOD4_MASK | IBUS_HYPER_MASK)) word |= kCommandModifier;
    return word;
}

// Left and right keys share one bit. The 0 for other keys doubles as translate()'s test for
// whether the key is a modifier at all.
std::uint64_t IBusKeyTranslator::modifierKeyBit(unsigned keyval)
{
    switch (keyval) {
    case IBUS_KEY_Shift_L:
    case IBUS_KEY_Shift_R: return kShiftModifier;
    case IBUS_KEY_Caps_Lock: return kCapsLockModifier;
    case IBUS_KEY_Control_L:
    case IBUS_KEY_Control_R: return kControlModifier;
    case IBUS_KEY_Alt_L:
    case IBUS_KEY_Alt_R:
    case IBUS_KEY_Meta_L:
    case IBUS_KEY_Meta_R: return kOptionModifier;
    case IBUS_KEY_Super_L:
    case IBUS_KEY_Super_R:
    case IBUS_KEY_Hyper_L:
    case IBUS_KEY_Hyper_R: return kCommandModifier;
    default: return 0;
    }
}

std::optional<Event> IBusKeyTranslator::translate(unsigned keyval, unsigned keycode, unsigned state)
{
    const bool released = (state & IBUS_RELEASE_MASK) != 0;
    const std::uint64_t held = modifierWord(state);
    // Has to come before the release test below, since a modifier's release is an event too,
    // whereas other releases yield none.
    if (const std::uint64_t bit = modifierKeyBit(keyval)) {
        // The state is the one before the event. Caps Lock flips on its press; its release keeps
        // the flipped state, since the system still reports the old one while it unlocks.
        std::uint64_t word = held;
        if (bit == kCapsLockModifier) {
            // Pressed with the lock off: 0 ^ 0x10000 turns the bit on. Pressed with it on: 0x10000
            // ^ 0x10000 clears it. The release takes the bit from m_flags, which the press has
            // just stored.
            const std::uint64_t caps = released ? (m_flags & kCapsLockModifier) : (held & kCapsLockModifier) ^ bit;
            word = (word & ~kCapsLockModifier) | caps;
        } else {
            // Applies the event to a state that does not include it yet: pressing Shift with
            // nothing held turns 0 into 0x20000, and the release, whose state still shows Shift,
            // takes it back to 0.
            word = released ? word & ~bit : word | bit;
        }
        m_flags = word;
        Event change;
        change.type = EventType::FlagsChanged;
        change.modifierFlags = word;
        return change;
    }
    // Leaves m_flags untouched, as do the other paths that return no event.
    if (released) return std::nullopt;

    Event down;
    if (const char* name = keyvalName(keyval)) {
        if (!KeyScript::keyDown(name, held, down)) return std::nullopt;
    } else {
        const gunichar c = ibus_keyval_to_unicode(keyval);
        // Zero means that the keyval stands for no character.
        if (c == 0) return std::nullopt;
        // Space (0x20) to tilde (0x7E): the character itself serves as the key's name.
        if (c >= 0x20 && c < 0x7F) {
            if (!KeyScript::keyDown(std::string(1, static_cast<char>(c)), held, down)) return std::nullopt;
        } else {
            // A character no US key types: the text alone, with no key code.
            down.type = EventType::KeyDown;
            down.modifierFlags = held;
            std::string utf8;
            // The code point goes through UTF-8 to reach UTF-16, so one beyond U+FFFF ends up as a
            // surrogate pair in characters.
            utf8::append(static_cast<std::uint32_t>(c), std::back_inserter(utf8));
            utf8::utf8to16(utf8.begin(), utf8.end(), std::back_inserter(down.characters));
        }
    }
    m_flags = held;
    return down;
}

}  // namespace ZeltoPlatform
