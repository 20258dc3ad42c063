// The engine over the installed tables, for tests: a session of bridge, adapter and tokens over its
// own user-data folder, and a fixture part that checks the tables are built and makes folders.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "model/TokenVector.h"
#include "phonetic/Zelto8Adapter.h"
#include "phonetic/ZtphJBridge.h"
#include "platform/Bundle.h"
#include "support/TestSupport.h"

namespace InstalledEngine {

inline std::string tablesFolder() {
    return ZeltoPlatform::findBundleContentsFolder(ZeltoPlatform::executablePath()) + "/PhTab";
}

/// A syllable token as the predictor makes it from typed Zhuyin.
inline ZELTO::TokenPtr syllableToken(const std::string& zhuyin) {
    auto token = std::make_shared<ZELTO::Token>();
    token->keystrokes = token->legalKeystrokes = zhuyin;
    token->charStrVec.push_back(zhuyin);
    return token;
}

/// One session of the engine over the installed tables and a user-data folder. The engine's
/// database is one per process: one session at a time. The bridge saves what it learned when the
/// session ends.
template <typename Bridge = ZtphJBridge>
class Session {
public:
    explicit Session(const std::string& userData) : m_bridge(tablesFolder(), userData), m_adapter(&m_bridge) {}

    bool ready() { return m_bridge.isKernelOpen() && m_bridge.bothLock(); }
    ZELTO::TokenVector& tokens() { return m_tokens; }
    const Bridge& bridge() const { return m_bridge; }
    void predict() { m_adapter.predictAndUpdateTokenVector(m_tokens); }
    /// Types syllables [from, to) one at a time, each followed by a prediction.
    void type(const std::vector<std::string>& syllables, std::size_t from, std::size_t to) {
        for (std::size_t i = from; i < to; ++i) {
            m_tokens.insertBeforeCaret(syllableToken(syllables[i]));
            predict();
        }
    }
    /// Sets or takes away the break before token index, as the Chinese module's word-break key does.
    void setBreak(std::size_t index, bool on) {
        m_tokens[index]->isBoundaryToggledByTab = on;
        if (on) m_tokens[index]->wasBoundaryToggledByTab = true;
    }
    /// Writes what was learned so far to USER.LRN.
    void saveLearned() { m_bridge.database().saveHeuristic(); }
    std::string text() const { return m_tokens.composedString(0, static_cast<int>(m_tokens.size())); }

private:
    Bridge m_bridge;
    Zelto8Adapter m_adapter;
    ZELTO::TokenVector m_tokens;
};

/// For a fixture: requireTables in SetUp, and user-data folders in a scratch folder.
class Folders {
protected:
    static void requireTables() {
        ASSERT_TRUE(std::filesystem::exists(tablesFolder() + "/zelto.tab"))
            << "no installed tables in " << tablesFolder() << "; build the target zelto-data";
    }
    std::string folder(const std::string& name) {
        const std::string path = dir.file(name);
        std::filesystem::create_directories(path);
        return path;
    }
    ZeltoTest::TempDir dir;
};

}  // namespace InstalledEngine
