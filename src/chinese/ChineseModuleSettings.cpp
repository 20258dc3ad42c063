// Every setting the Chinese module and its contexts read, with the module's defaults.
#include "chinese/ChineseModuleSettings.h"

#include "framework/OVDictionary.h"
#include "util/AVStringToolKit.h"
#include "util/GeneralUtility.h"

namespace ChineseModuleSettings {
namespace {

using Id = ChineseSettingId;
using Type = ChineseSettingType;

// The preferences window reads "spaceBehavior", "warningBeep", "clearSequenceOnError" and
// "isAlphanumericModeUsingSearchTyping" too; the module's defaults below hold for both sides.
const std::vector<ChineseSetting>& table() {
    // Built once, on the first call, and kept until the program ends, so references to rows stay
    // valid. The rows must stand in the order of ChineseSettingId, because setting() uses the id
    // as an index and does not compare row.id: Wildcard has the value 6 and must be the seventh
    // row. A new setting needs its enumerator and its row at the same position.
    static const std::vector<ChineseSetting> rows = {
        {Id::WarningBeep, "*warningBeep", Type::Integer, 1, ""},
        {Id::EnableChineseSearchTypingII, "*enableChineseSearchTypingII", Type::Integer, -1, ""},
        {Id::ExternalTsiDBs, "*externalTsiDBs", Type::List, 0, ""},
        {Id::CandidateUseVerticalMode, "*CandidateUseVerticalMode", Type::Integer, 1, ""},
        {Id::CustomCandidateKeysets, "*customCandidateKeysets", Type::Text, 0, ""},
        {Id::EnableToleranceSubstituteKeystroke, "enableToleranceSubstituteKeystroke", Type::Integer, 1, ""},
        {Id::Wildcard, "wildcard", Type::Integer, 1, ""},
        {Id::HitMaxAndCompose, "hitMaxAndCompose", Type::Integer, 0, ""},
        {Id::ClearSequenceOnError, "*clearSequenceOnError", Type::Integer, 1, ""},
        {Id::SpaceBehavior, "*spaceBehavior", Type::Integer, 2, ""},
        {Id::ShowOrCommitEasy, "*showOrCommitEasy", Type::Integer, 1, ""},
        {Id::FrequentCharTopN, "*frequentCharTopN", Type::Integer, 5, ""},
        {Id::UpKeyFunc, "upKeyFunc", Type::Integer, 0, ""},
        // A missing key means on; the preferences store "1" for it.
        {Id::CapslockSwitch, "*capslockSwitch", Type::PlainText, 0, "1"},
        {Id::EnableTypingTTS, "*enableTypingTTS", Type::Integer, 0, ""},
        {Id::IsAlphanumericModeUsingSearchTyping, "*isAlphanumericModeUsingSearchTyping", Type::Integer, 0, ""},
        {Id::IsShowCandidateBeforeCurrentCursor, "*isShowCandidateBeforeCurrentCursor", Type::Integer, 0, ""},
        {Id::CandidateUpdownByLine, "*CandidateUpdownByLine", Type::Integer, 1, ""},
        {Id::EnableSubSeqMode, "*enableSubSeqMode", Type::Integer, 1, ""},
        {Id::EnableAcronymMode, "*enableAcronymMode", Type::Integer, 1, ""},
        {Id::MapCodeType, "*mapCodeType", Type::Integer, 0, ""},
    };
    return rows;
}

// Shared gate of the three readers: finds the row, then asserts that its type suits the reader.
// The predicate is a plain function pointer, so the lambdas passed in must not capture anything.
const ChineseSetting& checked(Id id, bool (*typeFits)(Type)) {
    const ChineseSetting& row = setting(id);
    ZT_ASSERT(typeFits(row.type), std::string("Chinese setting read as the wrong type: ") + row.key);
    return row;
}

}  // namespace

const std::vector<ChineseSetting>& all() { return table(); }

const ChineseSetting& setting(ChineseSettingId id) {
    const std::size_t index = static_cast<std::size_t>(id);
    // Count equals the number of rows, 21, so it is the first value refused here; 20, MapCodeType,
    // is the last one accepted.
    ZT_ASSERT(index < table().size(), "no such Chinese setting");
    return table()[index];
}

ChineseSettingId idOf(const std::string& key) {
    // Compares the full text including the star: "*warningBeep" is found, "warningBeep" is not.
    for (const ChineseSetting& row : table()) {
        if (key == row.key) return row.id;
    }
    ZT_ASSERT(false, "no Chinese setting has the key " + key);
    // Count belongs to no row, so setting() would refuse it as well.
    return Id::Count;
}

std::string storedName(ChineseSettingId id) {
    const std::string key = setting(id).key;
    // Drops exactly one character, and only for a starred key: "*spaceBehavior" becomes
    // "spaceBehavior", while "wildcard" is returned whole.
    return isGlobal(id) ? key.substr(1) : key;
}

bool isGlobal(ChineseSettingId id) { return setting(id).key[0] == '*'; }

int readInteger(const OVDictionary* section, ChineseSettingId id) {
    const ChineseSetting& row = checked(id, [](Type t) { return t == Type::Integer; });
    // The row supplies the default on both paths, so a caller with a null section gets the same
    // number as one whose section lacks the key.
    return section ? section->getIntegerWithDefault(row.key, row.integerDefault) : row.integerDefault;
}

std::string readText(const OVDictionary* section, ChineseSettingId id) {
    const ChineseSetting& row = checked(id, [](Type t) { return t == Type::Text || t == Type::PlainText; });
    if (!section) return row.textDefault;
    // Plain text gives the section no default, so a missing CapslockSwitch comes back empty here
    // but as "1" for a null section. The caller has to treat the empty text as the row's
    // textDefault.
    return row.type == Type::PlainText ? section->getString(row.key) : section->getStringWithDefault(row.key, row.textDefault);
}

std::vector<std::string> readList(const OVDictionary* section, ChineseSettingId id) {
    const ChineseSetting& row = checked(id, [](Type t) { return t == Type::List; });
    // With no section to do the splitting, the default text is cut at the commas here, so both
    // paths return a list.
    if (!section) return AVStringToolKit::splitString(std::string(row.textDefault), ',');
    return section->getStringsWithDefault(row.key, row.textDefault);
}

}  // namespace ChineseModuleSettings
