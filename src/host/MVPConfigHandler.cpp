// The preferences window's typed settings.
#include "host/MVPConfigHandler.h"

#include <cstdlib>

#include "chinese/ChineseModuleSettings.h"
#include "framework/OVDictionary.h"
#include "platform/PreferenceDomain.h"
#include "platform/UserDefaults.h"
#include "util/AVDictionary.h"
#include "util/AVFolder.h"

namespace {

using Id = ChineseSettingId;

// This key lives in the platform's user defaults; the other settings here go to config.xml.
const char* const kNotifyAlphanumericMode = "EnableNotifyAlphanumericMode";
const char* const kFontSizeKey = "customCandiDisplayFontSize";
const int kFontSizeDefault = 16;
const char* const kSpeechKey = "enableSpeech";
const int kSpeechDefault = 0;

std::string keyOf(Id id) { return ChineseModuleSettings::storedName(id); }

// The module's default: its integer default, or for a plain-text key the value a missing key stands for.
int defaultOf(Id id) {
    // A plain-text default is parsed as a number: "1" gives 1, and text that does not start with a
    // number gives 0.
    const ChineseSetting& row = ChineseModuleSettings::setting(id);
    return row.type == ChineseSettingType::PlainText ? std::atoi(row.textDefault) : row.integerDefault;
}

}  // namespace

MVPConfigHandler::MVPConfigHandler()
    : MVPConfigHandler(AVFolder::getInstance()->userDataDir().addSubPath("config.xml").toU8()) {}

MVPConfigHandler::MVPConfigHandler(const std::string& path) : m_store(std::make_unique<AVDictionary>(path)) {
    // The setters below only change the dictionary and never save it themselves; this switch is
    // what gets each change into the file.
    m_store->setAutoFlush(true);
}

// Defined here and not in the header, where AVDictionary is only declared: unique_ptr needs the
// complete type to delete it.
MVPConfigHandler::~MVPConfigHandler() = default;

OVDictionary* MVPConfigHandler::global() { return m_store->getGlobalDict(); }

// The default comes first here but second in the dictionary's call. Both the key and the default
// must suit each other, as a missing key is filled with this default.
int MVPConfigHandler::getIntegerValueWithDefault(int defaultValue, const std::string& key) {
    return global()->getIntegerWithDefault(key, defaultValue);
}

void MVPConfigHandler::setIntegerValue(int value, const std::string& key) { global()->setInteger(key, value); }

// Defines a getter and setter pair from one id, which supplies both the stored name and the
// default, so the two methods cannot drift apart. The signatures fit the Getter and Setter
// pointers that the panes bind.
#define ZT_MODULE_SETTING(getter, setter, id)                                                      \
    int MVPConfigHandler::getter() { return getIntegerValueWithDefault(defaultOf(id), keyOf(id)); } \
    void MVPConfigHandler::setter(int value) { setIntegerValue(value, keyOf(id)); }

ZT_MODULE_SETTING(isSwitchingAlphanumericModeByCapsLock, setIsSwitchingAlphanumericModeByCapsLock, Id::CapslockSwitch)
ZT_MODULE_SETTING(spaceBehavior, setSpaceBehavior, Id::SpaceBehavior)
ZT_MODULE_SETTING(isShowCandidateBeforeCurrentCursor, setIsShowCandidateBeforeCurrentCursor,
                  Id::IsShowCandidateBeforeCurrentCursor)
ZT_MODULE_SETTING(isClearOnError, setIsClearOnError, Id::ClearSequenceOnError)
ZT_MODULE_SETTING(isWarningBeep, setIsWarningBeep, Id::WarningBeep)
ZT_MODULE_SETTING(isSubSeqMode, setIsSubSeqMode, Id::EnableSubSeqMode)
ZT_MODULE_SETTING(isAcronymMode, setIsAcronymMode, Id::EnableAcronymMode)
ZT_MODULE_SETTING(isAlphanumericModeUsingSearchTyping, setIsAlphanumericModeUsingSearchTyping,
                  Id::IsAlphanumericModeUsingSearchTyping)
ZT_MODULE_SETTING(isVerticalMode, setIsVerticalMode, Id::CandidateUseVerticalMode)
ZT_MODULE_SETTING(isCandidateUpdownKey, setIsCandidateUpdownKey, Id::CandidateUpdownByLine)
ZT_MODULE_SETTING(mappingCodeType, setMappingCodeType, Id::MapCodeType)
ZT_MODULE_SETTING(isTypeAndSpeak, setIsTypeAndSpeak, Id::EnableTypingTTS)

#undef ZT_MODULE_SETTING

int MVPConfigHandler::candidateFontSize() { return getIntegerValueWithDefault(kFontSizeDefault, kFontSizeKey); }
// Stored as given, with no range check; the font size default of 16 is held in this file and not
// in the module's settings table.
void MVPConfigHandler::setCandidateFontSize(int value) { setIntegerValue(value, kFontSizeKey); }
int MVPConfigHandler::isSpeech() { return getIntegerValueWithDefault(kSpeechDefault, kSpeechKey); }
void MVPConfigHandler::setIsSpeech(int value) { setIntegerValue(value, kSpeechKey); }

int MVPConfigHandler::isNotifyAlphanumericMode() {
    return ZeltoPlatform::UserDefaults::standard().boolValue(kNotifyAlphanumericMode) ? 1 : 0;
}

void MVPConfigHandler::setIsNotifyAlphanumericMode(int value) {
    // Written through at once, like every setting of config.xml: the next run reads the file.
    ZeltoPlatform::PreferenceDomain& defaults = ZeltoPlatform::UserDefaults::standard();
    // Any value other than 1 stores false, so 2 reads back as 0.
    defaults.setBool(kNotifyAlphanumericMode, value == 1);
    defaults.synchronize();
}

std::string MVPConfigHandler::candidateSelectKey() {
    const ChineseSetting& row = ChineseModuleSettings::setting(Id::CustomCandidateKeysets);
    // A missing key gives the table's default and a stored one its own text; if either is empty,
    // the line below turns it into "123456789", so callers always get a usable key set.
    const std::string keys = global()->getStringWithDefault(keyOf(Id::CustomCandidateKeysets), row.textDefault);
    return keys.empty() ? kDefaultSelectKeys : keys;
}

void MVPConfigHandler::setCandidateSelectKey(const std::string& keys) {
    // The counterpart of candidateSelectKey: "123456789" is stored as "" and reads back as
    // "123456789", while "asdfghjkl" is stored and read unchanged. The comparison is by content,
    // as one side is a std::string.
    global()->setString(keyOf(Id::CustomCandidateKeysets), keys == kDefaultSelectKeys ? std::string() : keys);
}
