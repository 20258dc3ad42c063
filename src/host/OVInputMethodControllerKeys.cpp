// The input controller's key events: modifier changes (Caps Lock and solo-Shift switching), key
// downs turned into framework keys, and the Control shortcuts the host takes itself.
#include "host/OVInputMethodController.h"

#include <algorithm>
#include <iterator>

#include "framework/VovuDezezev/OVEventHandlingContext.h"
#include "framework/VovuDezezev/OVKey.h"
#include "framework/VovuDezezev/OVLoaderService.h"
#include "host/OVModuleManager.h"
#include "platform/RunLoop.h"

#include <utf8.h>

using ZeltoPlatform::Client;
using ZeltoPlatform::Event;
using ZeltoPlatform::EventType;

namespace {

// The solo-Shift window, in ticks of 1/60 s.
constexpr std::uint64_t kSoloShiftTicks = 19;
// Recognised by its key code because handleEvent sends 13 for this key whatever character it
// types.
constexpr std::uint16_t kKeypadEnterKeyCode = 76;

// Virtual key codes of the numeric keypad (Enter and Clear are not among them).
constexpr std::uint16_t kKeypadKeyCodes[] = {65, 67, 69, 75, 78, 81, 82, 83, 84, 85, 86, 87, 88, 89, 91, 92};

bool isKeypadKeyCode(std::uint16_t code)
{
    // The search is binary, so the table must stay in ascending order; a code added out of place
    // could make others go unfound.
    return std::binary_search(std::begin(kKeypadKeyCodes), std::end(kKeypadKeyCodes), code);
}

// The character typed with Control held, as the key code the contexts expect.
int controlCharacter(int character, bool shift)
{
    // Control with a letter types its place in the alphabet: 1 becomes 97, 'a', and 26 becomes
    // 122, 'z'. The result is lower case even with Shift, and 0, which also stands for an event
    // without characters, becomes 96.
    if (character >= 0 && character <= 26) return character + 96;
    switch (character) {
    // A key types the same control character with and without Shift here, so the Shift flag has to
    // tell the two apart: 31 is '-' alone and '_' with Shift.
    case 27: return shift ? '{' : '[';
    case 28: return shift ? '|' : '\\';
    case 29: return shift ? '}' : ']';
    case 31: return shift ? '_' : '-';
    default: return character;
    }
}

struct FunctionKey {
    char16_t character;
    int keyCode;
};

// The Backspace key types DEL (0x7F) on this platform, while the contexts read 127 as the forward
// delete: it has to reach them as Backspace (8), or it would remove the character after the caret.
constexpr FunctionKey kFunctionKeys[] = {
    {ZeltoPlatform::kBackspaceCharacter, 8},
    {ZeltoPlatform::kUpArrowCharacter, 30},      {ZeltoPlatform::kDownArrowCharacter, 31},
    {ZeltoPlatform::kLeftArrowCharacter, 28},    {ZeltoPlatform::kRightArrowCharacter, 29},
    {ZeltoPlatform::kForwardDeleteCharacter, 127}, {ZeltoPlatform::kHomeCharacter, 1},
    {ZeltoPlatform::kEndCharacter, 4},           {ZeltoPlatform::kPageUpCharacter, 11},
    {ZeltoPlatform::kPageDownCharacter, 12},
};

int functionKeyCode(int character)
{
    for (const FunctionKey& key : kFunctionKeys) {
        // Matched by character, not by virtual key code; a character outside the table is returned
        // unchanged.
        if (key.character == character) return key.keyCode;
    }
    return character;
}

// A malformed text (a lone surrogate) is sent as the replacement character.
std::string toUTF8(const std::u16string& text)
{
    std::string out;
    try {
        utf8::utf16to8(text.begin(), text.end(), std::back_inserter(out));
    } catch (const utf8::exception&) {
        // Assigning, not appending, also drops whatever was converted before the error.
        out = "\xEF\xBF\xBD";
    }
    return out;
}

}  // namespace

// Two roads lead from here to handleOVKey: a modifier change may send a mode-switch key, whose
// result is ignored, and a key down is translated into a code or a text, whose result is returned.
// Events of other types end with false once the flags are stored, as do modifier changes, except
// one that repeats the last flags, which returns true.
bool OVInputMethodController::handleEvent(const Event& event, Client& client)
{
    // A modifier change is no user action: a notice shown on a Control command must outlive
    // the release of Control.
    if (event.type != EventType::FlagsChanged &&
        (!m_readingText.toolTipText().empty() || !m_composingText.toolTipText().empty())) {
        m_readingText.clearToolTip();
        m_composingText.clearToolTip();
        hideToolTip();
    }
    const std::uint64_t flags = event.modifierFlags;
    VovuDezezev::OVLoaderService* loader = m_manager.loaderService();

    if (event.type == EventType::FlagsChanged) {
        if (flags == m_lastModifier) {
            m_lastModifier = flags;
            return true;
        }
        // The exclusive or keeps just the bits that differ, for a press and a release alike; the
        // new flags then tell which of the two it was.
        const std::uint64_t diff = m_lastModifier ^ flags;
        if ((diff & ZeltoPlatform::kCapsLockModifier) && m_manager.isSwitchingAlphanumericModeByCapsLock() &&
            activeIsChinese() && loader) {
            VovuDezezev::OVKey key = loader->makeOVKey(VovuDezezev::OVKeyInterface::AlphanumericModeSwitch);
            m_manager.setIsAlphanumericMode((flags & ZeltoPlatform::kCapsLockModifier) != 0);
            handleOVKey(key, client);
        }
        // Solo Shift is armed when Shift goes down as the only change, and switches the mode when
        // it comes up within 19 ticks, about 0.32 s: pressed at tick 100, a release at 119 counts
        // and one at 120 does not. A change of another modifier in between disarms it.
        if (!(diff & ZeltoPlatform::kShiftModifier)) {
            m_isSoloShift = false;
        } else if (!(flags & ZeltoPlatform::kShiftModifier)) {
            if (m_isSoloShift && ZeltoPlatform::ticks() - m_soloShiftHeldFrom <= kSoloShiftTicks &&
                !m_manager.isSwitchingAlphanumericModeByCapsLock() && activeIsChinese() && loader) {
                VovuDezezev::OVKey key = loader->makeOVKey(VovuDezezev::OVKeyInterface::AlphanumericModeSwitch);
                m_manager.toggleAlphanumericMode();
                handleOVKey(key, client);
            }
        } else if (diff == ZeltoPlatform::kShiftModifier) {
            m_isSoloShift = true;
            m_soloShiftHeldFrom = ZeltoPlatform::ticks();
        }
    }

    m_lastModifier = flags;
    if (event.type != EventType::KeyDown) return false;

    // A key typed while Shift is held makes it an ordinary Shift, so its release must not switch
    // the mode.
    m_isSoloShift = false;
    const bool capsLock = (flags & ZeltoPlatform::kCapsLockModifier) != 0;
    // The mode is kept by the manager and can change without a modifier event here, so a key down
    // brings it back in line with Caps Lock before the key is built.
    if (m_manager.isSwitchingAlphanumericModeByCapsLock() && capsLock != m_manager.isAlphanumericMode() &&
        activeIsChinese()) {
        m_manager.setIsAlphanumericMode(capsLock);
    }
    const bool keypad = isKeypadKeyCode(event.keyCode);
    const bool option = (flags & ZeltoPlatform::kOptionModifier) != 0;
    const bool control = (flags & ZeltoPlatform::kControlModifier) != 0;
    const bool shift = (flags & ZeltoPlatform::kShiftModifier) != 0;
    const bool command = (flags & ZeltoPlatform::kCommandModifier) != 0;

    int code = event.characters.empty() ? 0 : static_cast<int>(event.characters[0]);
    if (control) code = controlCharacter(code, shift);
    // This must follow controlCharacter. The other way round, Control with the left arrow would
    // first become 28 and then a backslash, and Control with Backspace would become 8 and then
    // 'h'.
    code = functionKeyCode(code);
    if (event.keyCode == kKeypadEnterKeyCode) code = 13;

    if (!loader) return false;
    const bool fullWidth = m_manager.fullWidthModeEnabled();
    const bool alphanumeric = m_manager.isAlphanumericMode();
    // Codes below 128 are sent as a number, which includes the function keys translated above. For
    // anything higher the event's whole text is sent: 'é', 233, goes as UTF-8.
    VovuDezezev::OVKey key =
        code < 128 ? loader->makeOVKey(code, option, option, control, shift, command, capsLock, keypad, fullWidth,
                                       alphanumeric)
                   : loader->makeOVKey(toUTF8(event.characters), option, option, control, shift, command, capsLock,
                                       keypad, fullWidth, alphanumeric);
    return handleOVKey(key, client);
}

// False leaves the key to the client. The Control shortcuts come first, so they work even with
// Command held, but only while there is a context; other Command keys go back before the context
// can see them.
bool OVInputMethodController::handleOVKey(VovuDezezev::OVKey& key, Client& client)
{
    if (!m_inputMethodContext) return false;
    if (onControlEvent(key)) return true;
    if (key.isCommandPressed()) return false;
    if (forZeltoMacNotHandled(key)) return false;

    bool handled = m_inputMethodContext->handleKey(&key, &m_readingText, &m_composingText, m_manager.candidateService(),
                                                   m_manager.loaderService());
    // Committed text is inserted before the marked text is redrawn, and finishCommit keeps it from
    // being inserted again at the next key. The redraw follows even when the context did not take
    // the key, since it may have changed a buffer or a panel.
    if (m_composingText.isCommitted()) {
        commitComposition(client);
        m_composingText.finishCommit();
    }
    updateClientComposingBuffer(client);
    return handled;
}

bool OVInputMethodController::onControlEvent(const VovuDezezev::OVKey& key)
{
    return key.isCtrlPressed() && onKeyCtrl(key);
}

namespace {

// Pairs a key code with a manager method that takes no arguments. The codes are those left after
// controlCharacter: Control and '-' may type 31, which becomes '-' and matches, while Shift makes
// it '_', which does not.
struct ControlShortcut {
    int keyCode;
    void (OVModuleManager::*action)();
};

constexpr ControlShortcut kControlShortcuts[] = {
    {'-', &OVModuleManager::onSwitchToNextPinyinLayout},
    {'=', &OVModuleManager::onSwitchToNextBPMFLayout},
    {'\\', &OVModuleManager::onSwitchToNextRadicalLayout},
    {']', &OVModuleManager::onSwitchToZODOVerezud},
};

}  // namespace

bool OVInputMethodController::onKeyCtrl(const VovuDezezev::OVKey& key)
{
    for (const ControlShortcut& shortcut : kControlShortcuts) {
        if (shortcut.keyCode == key.keyCode()) {
            (m_manager.*shortcut.action)();
            // The key counts as consumed whatever the action did, and handleOVKey then returns
            // without using the context, which a change of input method may have replaced.
            return true;
        }
    }
    return false;
}

bool OVInputMethodController::forZeltoMacNotHandled(const VovuDezezev::OVKey& key) const
{
    // handleOVKey asks this after the shortcuts and before the context, so the context does not
    // receive the key.
    return key.isCtrlPressed() && key.keyCode() == '7';
}
