// Every setting the Chinese module and its contexts read, with the module's defaults.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

class OVDictionary;

/// How a setting is read from its section.
enum class ChineseSettingType {
    Integer,    ///< decimal text; a missing key is stored with the default
    Text,       ///< text; a missing key is stored with the default
    List,       ///< text split at ","; a missing key is stored with the default
    PlainText,  ///< text read without a default: a missing key reads "" and nothing is stored
};

/// The settings, in the order the module reads them; the names follow their keys.
enum class ChineseSettingId : std::size_t {
    WarningBeep,
    EnableChineseSearchTypingII,
    ExternalTsiDBs,
    CandidateUseVerticalMode,
    CustomCandidateKeysets,
    EnableToleranceSubstituteKeystroke,
    Wildcard,
    HitMaxAndCompose,
    ClearSequenceOnError,
    SpaceBehavior,
    ShowOrCommitEasy,
    FrequentCharTopN,
    UpKeyFunc,
    CapslockSwitch,
    EnableTypingTTS,
    IsAlphanumericModeUsingSearchTyping,
    IsShowCandidateBeforeCurrentCursor,
    CandidateUpdownByLine,
    EnableSubSeqMode,
    EnableAcronymMode,
    MapCodeType,
    Count
};

/// One row of the settings table.
struct ChineseSetting {
    ChineseSettingId id;
    /// The key as read through a module's section (UTF-8); a leading "*" names "GlobalSetting".
    const char* key;
    ChineseSettingType type;
    /// The default of an integer setting.
    int integerDefault;
    /// The default of a text or list setting; for plain text, the value a missing key stands for.
    const char* textDefault;
};

/// The Chinese module's settings table. Every reader of these keys (the module, the list
/// handlers, the triggers, the mapping-code display, the preferences) takes its default from
/// here, so that whichever side reads a missing key first stores the same value.
namespace ChineseModuleSettings {

/// Every row, in ChineseSettingId order.
const std::vector<ChineseSetting>& all();
/// The row of a setting.
const ChineseSetting& setting(ChineseSettingId id);
/// The setting whose key (with its "*", as read through a section) is key; a key the table does
/// not hold is a fault of the caller and stops the program.
ChineseSettingId idOf(const std::string& key);
/// The key without its "*": its name in "GlobalSetting" or in the module's own section.
std::string storedName(ChineseSettingId id);
/// Whether the key lives in "GlobalSetting".
bool isGlobal(ChineseSettingId id);

/// An integer setting read with its default (stored when missing); the default itself for a
/// null section. The setting must be of integer type.
int readInteger(const OVDictionary* section, ChineseSettingId id);
/// A text setting read with its default (stored when missing), or a plain-text one read as it
/// is ("" when missing); the default for a null section.
std::string readText(const OVDictionary* section, ChineseSettingId id);
/// A list setting: its text split at "," with the pieces trimmed and empty ones dropped.
std::vector<std::string> readList(const OVDictionary* section, ChineseSettingId id);

}  // namespace ChineseModuleSettings
