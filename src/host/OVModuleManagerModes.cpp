// The module manager's typing modes, keyboard layouts and the cycling within the Zhuyin, Pinyin
// and radical groups.
#include "host/OVModuleManager.h"

#include <algorithm>

#include "framework/InputMethodNames.h"
#include "framework/OVDictionary.h"
#include "platform/PreferenceDomain.h"
#include "platform/UserDefaults.h"
#include "util/AVDictionary.h"

// Holds the typing-mode switches, the keyboard-layout lookup and the shortcut cycling within three
// groups of input methods. Modes and layouts are read from the user defaults on each call, while
// the Caps Lock choice and each group's stored method come from the settings store. A cycling list
// has to be built after the input methods are loaded, because it keeps just the members that can
// be selected at that moment. The shortcut handlers then follow the resulting links and hand the
// target to selectInputMethod.
const char* const OVFullWidthModeEnabledKey = "EnableFullWidthMode";
const char* const OVNotifyAlphanumericMode = "EnableNotifyAlphanumericMode";
const char* const OVAlphanumericKeyboardLayoutKey = "AlphanumericKeyboardLayout";
const char* const OVDefaultAlphanumericKeyboardLayoutIdentifier = "com.apple.keylayout.US";

bool OVModuleManager::isSwitchingAlphanumericModeByCapsLock()
{
    // A missing key counts as 1 and so as on, but a missing global dictionary gives false. Any
    // stored number other than 1 also means off.
    OVDictionary* global = m_configDictionary->getGlobalDict();
    return global && global->getIntegerWithDefault("capslockSwitch", 1) == 1;
}

void OVModuleManager::setIsAlphanumericMode(bool mode)
{
    m_isAlphanumericMode = mode;
    showAlphanumericMode(mode);
}

void OVModuleManager::toggleAlphanumericMode() { setIsAlphanumericMode(!m_isAlphanumericMode); }

void OVModuleManager::showAlphanumericMode(bool mode)
{
    if (!ZeltoPlatform::UserDefaults::standard().boolValue(OVNotifyAlphanumericMode)) return;
    notify(mode ? "AlphanumericMode" : "ChineseMode");
}

bool OVModuleManager::fullWidthModeEnabled()
{
    return ZeltoPlatform::UserDefaults::standard().boolValue(OVFullWidthModeEnabledKey);
}

void OVModuleManager::setFullWidthModeEnabled(bool enabled)
{
    ZeltoPlatform::PreferenceDomain& defaults = ZeltoPlatform::UserDefaults::standard();
    defaults.setBool(OVFullWidthModeEnabledKey, enabled);
    defaults.synchronize();
}

std::string OVModuleManager::sharedAlphanumericKeyboardLayoutIdentifier()
{
    return ZeltoPlatform::UserDefaults::standard()
        .stringValue(OVAlphanumericKeyboardLayoutKey)
        .value_or(OVDefaultAlphanumericKeyboardLayoutIdentifier);
}

void OVModuleManager::setSharedAlphanumericKeyboardLayoutIdentifier(const std::string& identifier)
{
    ZeltoPlatform::PreferenceDomain& defaults = ZeltoPlatform::UserDefaults::standard();
    defaults.setString(OVAlphanumericKeyboardLayoutKey, identifier);
    defaults.synchronize();
}

std::string OVModuleManager::alphanumericKeyboardLayoutForInputMethod(const std::optional<std::string>& identifier)
{
    // The identifier names the preference domain to open, so it is checked against the loaded
    // methods first. An absent, empty or unknown one goes straight to the shared layout.
    if (identifier && canSelectInputMethod(*identifier)) {
        ZeltoPlatform::PreferenceDomain domain(*identifier);
        if (std::optional<std::string> own = domain.stringValue(OVAlphanumericKeyboardLayoutKey)) return *own;
    }
    return sharedAlphanumericKeyboardLayoutIdentifier();
}

void OVModuleManager::buildCyclingList(CyclingGroup& group)
{
    group.next.clear();
    std::vector<std::string> kept;
    for (const std::string& member : group.members) {
        if (canSelectInputMethod(member)) kept.push_back(member);
    }
    // With fewer than two selectable members there is nothing to cycle through. The links stay
    // empty, so switchWithin always aims at the fallback, even if a different member is the one
    // that is loaded.
    if (kept.size() < 2) {
        group.previous = group.fallback;
        return;
    }
    OVDictionary* global = m_configDictionary->getGlobalDict();
    std::string stored = global ? global->getStringWithDefault(group.settingsKey, "") : std::string();
    // The stored method counts only while it is still selectable; otherwise the first kept member
    // takes its place.
    group.previous = std::find(kept.begin(), kept.end(), stored) != kept.end() ? stored : kept.front();
    // The modulo closes the ring. If A, B and C are members and B is not loaded, kept is A, C and
    // the links are A to C and C to A.
    for (std::size_t i = 0; i < kept.size(); ++i) group.next[kept[i]] = kept[(i + 1) % kept.size()];
}

void OVModuleManager::createNextSuggestBPMFImList() { buildCyclingList(m_groups[0]); }
void OVModuleManager::createNextSuggestPinyinImList() { buildCyclingList(m_groups[1]); }
void OVModuleManager::createNextSuggestRadicalImList() { buildCyclingList(m_groups[2]); }

void OVModuleManager::switchWithin(CyclingGroup& group)
{
    std::optional<std::string> active = activeInputMethodIdentifier();
    if (!active) return;
    auto found = group.next.find(*active);
    // Outside the group the shortcut goes back to the group's method used last.
    std::string target = found != group.next.end() ? found->second : group.previous;
    // The target may be a fallback that is not loaded, and selecting an unknown identifier would
    // leave no method active, so the current one stays instead.
    if (canSelectInputMethod(target)) selectInputMethod(target);
}

void OVModuleManager::onSwitchToNextBPMFLayout() { switchWithin(m_groups[0]); }
void OVModuleManager::onSwitchToNextPinyinLayout() { switchWithin(m_groups[1]); }
void OVModuleManager::onSwitchToNextRadicalLayout() { switchWithin(m_groups[2]); }

void OVModuleManager::onSwitchToZODOVerezud()
{
    // Without the English method loaded, selecting it would leave no input method at all.
    if (canSelectInputMethod(InputMethodNames::ZODOVerezud)) selectInputMethod(InputMethodNames::ZODOVerezud);
}
