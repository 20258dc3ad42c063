// Plays the host around a Chinese context over the installed data: keys in, buffer XML, pages, commits and notices out.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "HostDoubles.h"
#include "common/KeyScript.h"
#include "chinese/Predictor.h"
#include "chinese/ZIROZozeziz.h"
#include "framework/MVBuffer.h"
#include "framework/MVCandidate.h"
#include "framework/MVService.h"
#include "framework/OVInputMethodContext.h"
#include "framework/VovuDezezev/OVTextBufferImpl.h"
#include "phonetic/ZtphJBridge.h"
#include "util/ScopedEnv.h"
#include "support/TestSupport.h"
#include "util/AVDictionary.h"

namespace ChineseTest {

/// Records notices, beeps and the word events; answers isLearningEnabled and idioms as told.
class RecordingService : public MVService {
public:
    explicit RecordingService(OVDictionary* settings) : MVService(settings) {}
    void beep() override { ++beeps; }
    void notify(const std::string& message) override { notices.push_back(message); }
    void notify(const std::string& message, bool flag) override
    {
        notices.push_back(message);
        if (flag) ++beeps;
    }
    void fireWordCompleteEvent(const std::string& word, const std::string&) override { completed.push_back(word); }
    /// Records the word, then tells the listeners (the mapping-code display) as the host's service does.
    void fireWordFocusChangedEvent(const std::string& word) override
    {
        focused.push_back(word);
        MVService::fireWordFocusChangedEvent(word);
    }
    bool isLearningEnabled() override { return learning; }
    /// The idiom rows given for a word, where a test sets them; the host's answer (none) otherwise.
    std::vector<std::vector<std::string>> getIdiom2DCandidateData(const std::wstring& word) override
    {
        const auto it = idioms.find(U16ToU8(word));
        return it == idioms.end() ? MVService::getIdiom2DCandidateData(word) : it->second;
    }

    std::map<std::string, std::vector<std::vector<std::string>>> idioms;
    int beeps = 0;
    std::vector<std::string> notices, completed, focused;
    bool learning = true;
};

/// The buffer adapter, recording each buffer XML it is given (a model given as its document) and
/// each text it sends.
class RecordingBuffer : public MVBuffer {
public:
    MVBuffer* updateWithSerializedData(const std::wstring& bufferXml) override;
    MVBuffer* updateWithModel(const AVBufferModel& model) override;
    MVBuffer* send() override;
    std::vector<std::string> xml;
    std::vector<std::string> sent;
};

/// What one key did.
struct KeyStep {
    std::string name;
    bool handled = false;
    std::vector<std::string> xml;  ///< buffer XML pushed during the key (and its candidate step)
    std::string page;              ///< the chosen panel's page XML, or "hidden"
    std::string committed;         ///< text sent to the client during the key
    std::vector<std::string> notices;
    int beeps = 0;
    std::vector<std::string> completed, focused;
};

/// HOME at a fresh folder, the process-wide table factory and search typing reset, a predictor over
/// a bridge of the installed engine tables, the module of one table over a temporary config.xml, and
/// a started context with the framework's adapters over host doubles. Settings are written into the
/// "GlobalSetting" section before the module reads them.
class ContextHarness {
public:
    using Settings = std::map<std::string, std::string>;
    /// Replaces the installed table the module gets (a double over it, say).
    using TableWrap = std::function<std::unique_ptr<DAOIMTable>(std::unique_ptr<DAOIMTable>)>;

    /// Fails the current test when the installed data or the table is missing. With engineTables
    /// false the bridge is made over a folder without tables.
    explicit ContextHarness(const Settings& globalSettings = {}, const std::string& table = "bpmf_punctuation",
                            bool learning = true, TableWrap wrap = nullptr, bool engineTables = true);
    ~ContextHarness();
    ContextHarness(const ContextHarness&) = delete;
    ContextHarness& operator=(const ContextHarness&) = delete;

    /// True when everything was made.
    bool ready() const { return context != nullptr; }
    /// Types a key script (fails the test on a script error); one step per key.
    std::vector<KeyStep> type(const std::string& script);
    /// Whether the context has no pending keys.
    bool keySequenceEmpty() const;
    /// The last buffer XML pushed so far, or "".
    std::string lastXml() const { return buffer.xml.empty() ? std::string() : buffer.xml.back(); }
    /// Every text sent to the client, joined.
    std::string committed() const;
    /// The rows of "CachedSentences" as text|keystroke|ime.
    std::vector<std::string> cachedSentences() const;
    /// The profile store's record count (its detail rows, as Cache::getRecordCount counts).
    long long profileRecords() const;
    /// Makes a second context of the same module, started over the same host doubles.
    std::unique_ptr<OVInputMethodContext> newContext();
    /// Runs one key through the given context as the host's wrapper does.
    KeyStep key(OVInputMethodContext& context, const KeyScript::Key& key);

    static std::string contentsFolder();

    ZeltoTest::TempDir home;
    ZeltoTest::ScopedEnv homeVariable;
    std::unique_ptr<AVDictionary> store;
    OVDictionary* section = nullptr;
    std::unique_ptr<ZtphJBridge> bridge;
    std::unique_ptr<Predictor> predictor;
    std::unique_ptr<ZIROZozeziz> module;
    FrameworkTest::RecordingCandidateService candidates;
    VovuDezezev::OVTextBufferImpl composing, reading;
    RecordingBuffer buffer;
    std::unique_ptr<MVCandidate> candidate;
    std::unique_ptr<RecordingService> service;
    std::unique_ptr<OVInputMethodContext> context;
};

}  // namespace ChineseTest
