// The engine-side module of one table-based Chinese input method.
#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "chinese/HomophoneCandidateData.h"
#include "chinese/IdiomCandidateData2D.h"
#include "chinese/NearHomophoneSource.h"
#include "chinese/PartialHomophoneCandidateSource.h"
#include "chinese/RadStrokeCandidateData2D.h"
#include "chinese/SearchEngineCandidateData2D.h"
#include "chinese/SymbolCandidateData2D.h"
#include "framework/OVInputMethodBase.h"
#include "tables/DAOIMTable.h"
#include "tables/ProfileManager.h"
#include "util/PolicyLibraryBridge.h"

class CacheInterface;
class IPredictor;
class OVDictionary;
class OVService;

/// Owns the method's keystroke table, its list and grid sources and its profile store, and holds its
/// settings as the last update read them (ChineseModuleSettings lists the keys and defaults).
/// Every module shares the one predictor. Main thread only.
class ZIROZozeziz : public OVInputMethodBase {
public:
    /// The module of the table (owned) over the predictor (not owned), learning into the
    /// process-wide table factory's profile store; throws DbLoadingFailure when that cannot be
    /// opened. The settings are read at once (update); the module path is not used.
    ZIROZozeziz(const std::string& tableName, std::unique_ptr<DAOIMTable> table, IPredictor* predictor,
                OVDictionary* settings, OVService* service, const char* modulePath);
    /// The same, learning into the given store (not owned; it must outlive the module).
    ZIROZozeziz(const std::string& tableName, std::unique_ptr<DAOIMTable> table, IPredictor* predictor,
                OVDictionary* settings, OVService* service, const char* modulePath, CacheInterface* profileStore);
    ~ZIROZozeziz() override;

    /// The Chinese name for the locale "zh_tw" in any case, else the English name; each is read
    /// from the table once ("_property_cname", "_property_ename") and kept; "" when it has none.
    std::string localizedName(const char* locale) const override;
    using OVInputMethodBase::localizedName;
    /// Reads every setting of the section (not owned) and applies it to the module, its table
    /// and the shared predictor; the service is not used.
    void update(OVDictionary* settings, OVService* service) override;
    bool isChineseInputMethod() override;
    /// A new Chinese context over this module, owned by the caller.
    OVInputMethodContext* newContext() override;

    /// The table's longest key run of one syllable or code.
    virtual int maxSeqLen();
    /// "*warningBeep" is not 0.
    virtual bool doBeep();
    /// "*isAlphanumericModeUsingSearchTyping" is not 0.
    virtual bool isAlphanumericModeUsingSearchTyping();
    /// "*enableChineseSearchTypingII" is 0 or more.
    virtual bool enableChineseSearchTypingII();
    /// "*enableChineseSearchTypingII" as stored.
    virtual int getChineseSearchTypingIITime();
    /// "hitMaxAndCompose" is not 0.
    virtual bool doHitMaxAndCompose();
    /// "*clearSequenceOnError" is not 0.
    virtual bool doClearSequenceOnError();
    /// "*spaceBehavior" as stored.
    virtual int doSpaceBehavior();
    /// "*frequentCharTopN" widened with its sign.
    virtual std::size_t frequentCharTopN();
    /// "*enableTypingTTS" is not 0.
    virtual bool enableTypingTTS();
    /// "upKeyFunc" widened with its sign, so a stored -1 is simply another value.
    virtual std::size_t upKeyFunc();
    /// "*capslockSwitch" does not begin with "0" (a missing key means on).
    virtual bool switchEnChWithCapslock();

    /// The keys that choose candidates on a page; the first set is the one in use. Single bytes.
    const std::vector<std::string>& selectionKeySets() const { return m_selectionKeySets; }
    /// "*showOrCommitEasy" is above 0.
    bool showOrCommitEasy() const { return m_showOrCommitEasy; }
    /// "wildcard" is not 0; nothing depends on it.
    bool wildcard() const { return m_wildcard; }
    DAOIMTable* table() const { return m_table.get(); }
    IPredictor* predictor() const { return m_predictor; }
    HomophoneCandidateData& homophoneSource() { return m_homophoneSource; }
    PartialHomophoneCandidateSource& partialHomophoneSource() { return m_partialHomophoneSource; }
    RadStrokeCandidateData2D& radStrokeSource() { return m_radStrokeSource; }
    NearHomophoneSource& nearHomophoneSource() { return m_nearHomophoneSource; }
    SymbolCandidateData2D& symbolSource() { return m_symbolSource; }
    SearchEngineCandidateData2D& searchEngineSource() { return m_searchEngineSource; }
    IdiomCandidateData2D& idiomSource() { return m_idiomSource; }
    ProfileManager& profileManager() { return m_profileManager; }

    /// For each grid source, by identifier, the source the grid switches to next (the fixed
    /// table's ring); built anew on each call.
    std::map<std::string, TwoDCandidateSource*> getTwoDDataSourceMap();
    /// The module's grid source of a number; null for a number outside 0 to 4.
    TwoDCandidateSource* getTwoDCandidateSource(Map2DDataList source);
    /// The section the last update read; not owned.
    OVDictionary* settings() const { return m_settings; }
    /// The service given at construction; not owned.
    OVService* service() const { return m_service; }

private:
    void readSelectionKeySets();

    std::unique_ptr<DAOIMTable> m_table;
    IPredictor* m_predictor;
    HomophoneCandidateData m_homophoneSource;
    PartialHomophoneCandidateSource m_partialHomophoneSource;
    RadStrokeCandidateData2D m_radStrokeSource;
    NearHomophoneSource m_nearHomophoneSource;
    SymbolCandidateData2D m_symbolSource;
    SearchEngineCandidateData2D m_searchEngineSource;
    IdiomCandidateData2D m_idiomSource;
    ProfileManager m_profileManager;
    // Set by update from the settings table's defaults and the stored values.
    OVDictionary* m_settings = nullptr;
    bool m_wildcard{};
    std::vector<std::string> m_selectionKeySets;
    int m_maxSeqLen{};
    bool m_warningBeep{};
    bool m_hitMaxAndCompose{};
    bool m_typingTTS{};
    int m_searchTypingII{};
    bool m_alphanumericSearchTyping{};
    bool m_showOrCommitEasy{};
    bool m_clearSequenceOnError{};
    int m_spaceBehavior{};
    std::size_t m_frequentCharTopN{};
    std::size_t m_upKeyFunc{};
    bool m_capslockSwitch{};
    mutable bool m_englishNameKnown = false;
    mutable bool m_chineseNameKnown = false;
    mutable std::string m_englishName;
    mutable std::string m_chineseName;
    OVService* m_service;
};
