// Small input methods, contexts and output filters that record what the module manager and the
// input controller ask of them, and a manager built over them in a temporary home folder.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "HostDoubles.h"
#include "framework/OVOutputFilter.h"
#include "framework/VovuDezezev/OVEventHandlingContext.h"
#include "framework/VovuDezezev/OVInputMethod.h"
#include "framework/VovuDezezev/OVTextBuffer.h"
#include "host/OVModuleManager.h"
#include "support/TestSupport.h"
#include "util/ScopedEnv.h"

namespace HostTest {

/// One key as a context received it.
struct ReceivedKey {
    int code = 0;
    std::string text;
    bool ctrl = false, shift = false, alt = false, command = false, capsLock = false, numLock = false;
    bool fullWidth = false, alphanumeric = false;
    int commandType = 0;
};

/// What every test module and context did, shared by a test.
struct Journal {
    std::vector<std::string> events;  // "bpmf:loadConfig", "ctx1:start", ...
    std::vector<ReceivedKey> keys;
    int contextsMade = 0;
    int contextsAlive = 0;
};

/// A context that composes the printable keys it receives, commits on Return, and takes a click
/// only at column 0..8 of row 0.
class RecordingContext : public VovuDezezev::OVEventHandlingContext {
public:
    RecordingContext(Journal& journal, std::string name) : m_journal(journal), m_name(std::move(name)) { ++m_journal.contextsAlive; }
    ~RecordingContext() override { --m_journal.contextsAlive; }

    void startSession(VovuDezezev::OVLoaderService*) override { m_journal.events.push_back(m_name + ":start"); }
    void stopSession(VovuDezezev::OVLoaderService*) override { m_journal.events.push_back(m_name + ":stop"); }
    bool handleKey(VovuDezezev::OVKey* key, VovuDezezev::OVTextBuffer* readingText, VovuDezezev::OVTextBuffer* composingText,
                   VovuDezezev::OVCandidateService*, VovuDezezev::OVLoaderService*) override;
    bool candidateSelected(VovuDezezev::OVCandidateService*, VovuDezezev::OVTextBuffer*, VovuDezezev::OVTextBuffer* composingText,
                           VovuDezezev::OVLoaderService*, std::size_t index, std::size_t row) override;

private:
    Journal& m_journal;
    std::string m_name;
};

/// An input method of a given identifier.
class RecordingInputMethod : public VovuDezezev::OVInputMethod {
public:
    RecordingInputMethod(Journal& journal, std::string identifier, bool chinese = true, bool usable = true)
        : m_journal(journal), m_identifier(std::move(identifier)), m_chinese(chinese), m_usable(usable) {}

    VovuDezezev::OVEventHandlingContext* createContext() override;
    std::string identifier() const override { return m_identifier; }
    std::string localizedName(const std::string& locale) override { return m_identifier + "@" + locale; }
    bool initialize(VovuDezezev::OVPathInfo*, VovuDezezev::OVLoaderService*) override { return m_usable; }
    void loadConfig(VovuDezezev::OVKeyValueMap*, VovuDezezev::OVLoaderService*) override { log("loadConfig"); }
    void saveConfig(VovuDezezev::OVKeyValueMap*, VovuDezezev::OVLoaderService*) override { log("saveConfig"); }
    bool isChineseInputMethod() const override { return m_chinese; }

private:
    void log(const std::string& what) { m_journal.events.push_back(m_identifier + ":" + what); }
    Journal& m_journal;
    std::string m_identifier;
    bool m_chinese;
    bool m_usable;
};

/// A filter that wraps the text in its identifier and counts its calls.
class BracketFilter : public OVOutputFilter {
public:
    BracketFilter(std::string identifier, int& calls) : m_identifier(std::move(identifier)), m_calls(calls) {}
    std::string identifier() const override { return m_identifier; }
    std::string process(const std::string& text) override
    {
        ++m_calls;
        return "[" + m_identifier + ":" + text + "]";
    }

private:
    std::string m_identifier;
    int& m_calls;
};

/// A module manager over recording doubles in a fresh home folder: the methods of `methods`
/// (identifier → Chinese) in that order, the filters of `filters`.
class ManagerFixture : public ::testing::Test {
protected:
    ManagerFixture();
    ~ManagerFixture() override;

    /// Makes the manager (not yet reloaded) over the identifiers given.
    OVModuleManager& makeManager(const std::vector<std::string>& methodIdentifiers,
                                 const std::vector<std::string>& filterIdentifiers = {});
    /// Writes a "GlobalSetting" key into config.xml before the manager reads it.
    void storeSetting(const std::string& key, const std::string& value);
    /// Sets a user default and writes it out.
    void setUserDefault(const std::string& key, bool value);
    /// The notices shown so far.
    std::vector<std::string> notices;
    /// How many change notifications the manager posted.
    int changeNotices() const { return m_changeNotices; }
    std::string globalSetting(const std::string& key);

    ZeltoTest::TempDir home;
    ZeltoTest::ScopedEnv homeVariable;
    ZeltoTest::ScopedEnv languages;
    Journal journal;
    int filterCalls = 0;
    std::vector<std::string> unusable;     // identifiers whose initialize refuses
    std::vector<std::string> english;      // identifiers that are not Chinese
    FrameworkTest::RecordingLoaderService* loader = nullptr;            // the manager's
    FrameworkTest::RecordingCandidateService* candidates = nullptr;  // the manager's
    std::vector<std::string> toolTips;  // "text@x,y top" or "... bottom"
    int toolTipHides = 0;
    std::unique_ptr<OVModuleManager> manager;

private:
    int m_changeNotices = 0;
};

}  // namespace HostTest
