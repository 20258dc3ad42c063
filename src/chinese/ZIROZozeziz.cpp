// The engine-side module of one table-based Chinese input method.
#include "chinese/ZIROZozeziz.h"

#include "chinese/ChineseModuleSettings.h"
#include "chinese/IPredictor.h"
#include "chinese/ZIROZozezizContext.h"
#include "framework/OVDictionary.h"
#include "tables/DAOFactory.h"
#include "tables/IMTableSchema.h"
#include "util/PolicySingleton.h"
#include "util/RegistryStorage.h"

#include <algorithm>
#include <utility>

namespace {

using Id = ChineseSettingId;

const char kDigitKeys[] = "123456789";

// A selection key is one byte that a page can show; anything else would split a character.
bool isPrintableAscii(const std::string& keys) {
    // Bytes of a multibyte character fail whether char is signed (negative, below 0x20) or
    // unsigned (above 0x7E). An empty string passes, so the caller has to check the length as
    // well.
    return std::all_of(keys.begin(), keys.end(), [](char c) { return c >= 0x20 && c <= 0x7E; });
}

// A null locale becomes an empty string, which makes localizedName fall through to the English
// name. Only A to Z are changed, independent of the C locale.
std::string lowered(const char* text) {
    std::string s = text ? text : "";
    for (char& c : s) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return s;
}

}  // namespace

// The host's module learns into the process-wide table factory's profile store.
ZIROZozeziz::ZIROZozeziz(const std::string& tableName, std::unique_ptr<DAOIMTable> table, IPredictor* predictor,
                         OVDictionary* settings, OVService* service, const char* name)
    : ZIROZozeziz(tableName, std::move(table), predictor, settings, service, name,
                  DAOFactory::getInstance()->getCache()) {}

// The sources are built from m_table.get() and the predictor, so m_table has to stay declared
// before them: it is then filled first and destroyed after them. The module path parameter is left
// unnamed because nothing reads it.
ZIROZozeziz::ZIROZozeziz(const std::string& tableName, std::unique_ptr<DAOIMTable> table, IPredictor* predictor,
                         OVDictionary* settings, OVService* service, const char*, CacheInterface* profileStore)
    : OVInputMethodBase("ZIROZozeziz-" + tableName),
      m_table(std::move(table)),
      m_predictor(predictor),
      m_homophoneSource(predictor),
      m_partialHomophoneSource(predictor),
      m_radStrokeSource(m_table.get()),
      m_nearHomophoneSource(m_table.get()),
      m_symbolSource(new RegistryStorage),
      m_searchEngineSource(new RegistryStorage),
      m_idiomSource(m_table.get(), predictor),
      m_profileManager(profileStore),
      m_service(service) {
    // Runs last because it uses the table and the predictor set above. Called from a constructor,
    // it runs this class's update even when the object is of a derived class.
    update(settings, service);
}

ZIROZozeziz::~ZIROZozeziz() = default;

std::string ZIROZozeziz::localizedName(const char* locale) const {
    if (lowered(locale) == "zh_tw") {
        // A separate flag marks the name as read, because an empty name is a valid answer; testing
        // for an empty string would query the table again on each call.
        if (!m_chineseNameKnown) {
            m_chineseName = m_table->getOneValueByKey(IMTableSchema::PropertyChineseName);
            m_chineseNameKnown = true;
        }
        return m_chineseName;
    }
    if (!m_englishNameKnown) {
        m_englishName = m_table->getOneValueByKey(IMTableSchema::PropertyEnglishName);
        m_englishNameKnown = true;
    }
    return m_englishName;
}

// Copies the settings into members that the accessors return, so a changed setting takes effect
// only at the next update. The table and the shared predictor are changed in place.
void ZIROZozeziz::update(OVDictionary* settings, OVService*) {
    using namespace ChineseModuleSettings;
    // Has to come before readSelectionKeySets, which reads through m_settings and takes no
    // parameter.
    m_settings = settings;
    m_warningBeep = readInteger(settings, Id::WarningBeep) != 0;
    m_searchTypingII = readInteger(settings, Id::EnableChineseSearchTypingII);
    // Given again at every activation; the table adds only databases it does not use yet.
    m_table->setTsiDBs(readList(settings, Id::ExternalTsiDBs));
    readSelectionKeySets();
    m_table->setToleranceSubstituteKeystroke(readInteger(settings, Id::EnableToleranceSubstituteKeystroke) != 0);
    m_wildcard = readInteger(settings, Id::Wildcard) != 0;
    m_maxSeqLen = m_table->getMaxKeySequenceLength();
    m_hitMaxAndCompose = readInteger(settings, Id::HitMaxAndCompose) != 0;
    m_clearSequenceOnError = readInteger(settings, Id::ClearSequenceOnError) != 0;
    m_spaceBehavior = readInteger(settings, Id::SpaceBehavior);
    m_showOrCommitEasy = readInteger(settings, Id::ShowOrCommitEasy) > 0;
    // A negative stored value wraps: -1 becomes the largest size_t, so a comparison by size sees a
    // huge count.
    m_frequentCharTopN = static_cast<std::size_t>(readInteger(settings, Id::FrequentCharTopN));
    m_upKeyFunc = static_cast<std::size_t>(readInteger(settings, Id::UpKeyFunc));
    // Only the first character counts: "0" and "01" turn the switch off, "1" turns it on. Empty
    // text compares unequal to "0" without throwing, so it means on.
    m_capslockSwitch = readText(settings, Id::CapslockSwitch).compare(0, 1, "0") != 0;
    m_typingTTS = readInteger(settings, Id::EnableTypingTTS) != 0;
    m_alphanumericSearchTyping = readInteger(settings, Id::IsAlphanumericModeUsingSearchTyping) != 0;
    // The predictor is shared: the module updated last decides the flag for every module.
    m_predictor->tokenVector.candidateBeforeCursor =
        readInteger(settings, Id::IsShowCandidateBeforeCurrentCursor) == 1;
}

// Starts again from the table's own sets each time, so a custom set that was removed or became too
// short leaves no trace. The length of the first set matters beyond the keys: showCandidate uses
// it as the normal page size.
void ZIROZozeziz::readSelectionKeySets() {
    using namespace ChineseModuleSettings;
    m_selectionKeySets = m_table->selectionKeySets();
    const std::size_t pageKeys = readInteger(m_settings, Id::CandidateUseVerticalMode) != 0 ? 9 : 8;
    // Only the first set, the one in use, is cut to the page; the others keep their length. A set
    // shorter than the page stays whole, as substr stops at its end.
    if (!m_selectionKeySets.empty()) m_selectionKeySets[0] = m_selectionKeySets[0].substr(0, pageKeys);
    const std::string custom = readText(m_settings, Id::CustomCandidateKeysets);
    // A custom set must fill a whole page: eight keys are accepted when the page has 8 but ignored
    // in vertical mode, which needs 9. In that case the table's sets stay.
    if (custom.size() >= pageKeys && isPrintableAscii(custom)) {
        // Replaces all the table's sets. With 8 keys a page, "asdfghjkl" gives "asdfghjk" followed
        // by the digits "12345678".
        m_selectionKeySets = {custom.substr(0, pageKeys), std::string(kDigitKeys).substr(0, pageKeys)};
    }
}

std::map<std::string, TwoDCandidateSource*> ZIROZozeziz::getTwoDDataSourceMap() {
    std::map<std::string, TwoDCandidateSource*> next;
    for (const auto& pair : PolicySingleton::getInstance()->getMap2DDataList()) {
        TwoDCandidateSource* from = getTwoDCandidateSource(pair.first);
        TwoDCandidateSource* to = getTwoDCandidateSource(pair.second);
        // A pair is dropped when either number has no source, so the map holds no null pointers.
        // The pointers lead to members of this module: they must not be deleted and are valid only
        // while it lives.
        if (from && to) next[from->identifier()] = to;
    }
    return next;
}

// There is no default case, so a compiler can warn when a new enumerator lacks a source.
TwoDCandidateSource* ZIROZozeziz::getTwoDCandidateSource(Map2DDataList source) {
    switch (source) {
        case NearSound2DData: return &m_nearHomophoneSource;
        case RadicalStroke2DData: return &m_radStrokeSource;
        case Idiom2DData: return &m_idiomSource;
        case SearchEntry2DData: return &m_searchEngineSource;
        case Symbol2DData: return &m_symbolSource;
    }
    return nullptr;
}

bool ZIROZozeziz::isChineseInputMethod() { return true; }

// The context receives a bare pointer to this module, so the module must outlive it.
OVInputMethodContext* ZIROZozeziz::newContext() { return new ZIROZozezizContext(this); }

int ZIROZozeziz::maxSeqLen() { return m_maxSeqLen; }
bool ZIROZozeziz::doBeep() { return m_warningBeep; }
bool ZIROZozeziz::isAlphanumericModeUsingSearchTyping() { return m_alphanumericSearchTyping; }
// One integer serves as both switch and time: -1 disables the feature, while 0 or 500 enables it
// and is returned unchanged by getChineseSearchTypingIITime.
bool ZIROZozeziz::enableChineseSearchTypingII() { return m_searchTypingII >= 0; }
int ZIROZozeziz::getChineseSearchTypingIITime() { return m_searchTypingII; }
bool ZIROZozeziz::doHitMaxAndCompose() { return m_hitMaxAndCompose; }
bool ZIROZozeziz::doClearSequenceOnError() { return m_clearSequenceOnError; }
int ZIROZozeziz::doSpaceBehavior() { return m_spaceBehavior; }
std::size_t ZIROZozeziz::frequentCharTopN() { return m_frequentCharTopN; }
bool ZIROZozeziz::enableTypingTTS() { return m_typingTTS; }
std::size_t ZIROZozeziz::upKeyFunc() { return m_upKeyFunc; }
bool ZIROZozeziz::switchEnChWithCapslock() { return m_capslockSwitch; }
