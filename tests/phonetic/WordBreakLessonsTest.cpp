// Word breaks typed over the installed tables with a kept user-data folder: the line is rebuilt at
// every prediction, but a break teaches the engine once, when it is set or taken away.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "model/TokenVector.h"
#include "phonetic/Zelto8Adapter.h"
#include "phonetic/ZtphJBridge.h"
#include "phonetic/learnRecord.h"
#include "platform/Bundle.h"
#include "support/TestSupport.h"
#include "util/AVUtf8.h"

namespace {

using Strings = std::vector<std::string>;

// 這個程式是自由軟體, with the break the user sets after its second syllable.
const Strings kLine = {"ㄓㄜˋ", "ㄍㄜ˙", "ㄔㄥˊ", "ㄕˋ", "ㄕˋ", "ㄗˋ", "ㄧㄡˊ", "ㄖㄨㄢˇ", "ㄊㄧˇ"};
constexpr std::size_t kBreakToken = 2;  // the break stands before this token
constexpr std::size_t kTypedFirst = 4;  // syllables typed when the break is set; five follow

std::string installedTables() {
    return ZeltoPlatform::findBundleContentsFolder(ZeltoPlatform::executablePath()) + "/PhTab";
}

// One session of the engine over the installed tables and a user-data folder: the bridge saves
// what it learned when the session ends.
class Session {
public:
    explicit Session(const std::string& userData) : m_bridge(installedTables(), userData), m_adapter(&m_bridge) {}

    bool ready() { return m_bridge.isKernelOpen() && m_bridge.bothLock(); }
    /// Types syllables one at a time, each followed by a prediction.
    void type(const Strings& syllables, std::size_t from, std::size_t to) {
        for (std::size_t i = from; i < to; ++i) {
            auto token = std::make_shared<ZELTO::Token>();
            token->keystrokes = token->legalKeystrokes = syllables[i];
            token->charStrVec.push_back(syllables[i]);
            m_tokens.insertBeforeCaret(token);
            predict();
        }
    }
    /// Sets or takes away the break before token index, as the Chinese module's word-break key does.
    void setBreak(std::size_t index, bool on) {
        m_tokens[index]->isBoundaryToggledByTab = on;
        if (on) m_tokens[index]->wasBoundaryToggledByTab = true;
    }
    void predict() { m_adapter.predictAndUpdateTokenVector(m_tokens); }
    /// Writes what was learned so far to USER.LRN.
    void saveLearned() { m_bridge.database().saveHeuristic(); }
    std::string text() const { return m_tokens.composedString(0, static_cast<int>(m_tokens.size())); }

private:
    ZtphJBridge m_bridge;
    Zelto8Adapter m_adapter;
    ZELTO::TokenVector m_tokens;
};

// The learned records of USER.LRN as "word score" (word in UTF-8), in file order.
Strings learned(const std::string& userData) {
    const std::string bytes = ZeltoTest::readFile(userData + "/USER.LRN");
    Strings out;
    if (bytes.size() < 4) return out;
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
    const std::size_t count = data[0] | data[1] << 8;
    for (std::size_t i = 0; i < count && 4 + (i + 1) * learnRecord::kBytes <= bytes.size(); ++i) {
        const learnRecord r = learnRecord::fromBytes(data + 4 + i * learnRecord::kBytes);
        std::string big5;
        for (short c = 0; c < r.length(); ++c) {
            big5.push_back(static_cast<char>(r.chars[c] & 0xFF));
            big5.push_back(static_cast<char>(r.chars[c] >> 8));
        }
        out.push_back(B5ToU8(big5) + " " + std::to_string(r.score));
    }
    return out;
}

class WordBreakLessons : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(std::filesystem::exists(installedTables() + "/zelto.tab"))
            << "no installed tables in " << installedTables() << "; build the target zelto-data";
    }
    std::string folder(const std::string& name) {
        const std::string path = dir.file(name);
        std::filesystem::create_directories(path);
        return path;
    }
    // The line typed plainly in a new session over the folder.
    std::string plainText(const std::string& userData) {
        Session s(userData);
        EXPECT_TRUE(s.ready());
        s.type(kLine, 0, kLine.size());
        return s.text();
    }
    std::string userWords(const std::string& userData) { return ZeltoTest::readFile(userData + "/USER.DIC"); }

    ZeltoTest::TempDir dir;
};

TEST_F(WordBreakLessons, OneBreakTeachesOnceHoweverManySyllablesFollow) {
    // What the engine learns of the break at the one prediction that follows it.
    const std::string once = folder("once");
    {
        Session s(once);
        ASSERT_TRUE(s.ready());
        s.type(kLine, 0, kTypedFirst);
        s.setBreak(kBreakToken, true);
        s.predict();
    }
    const Strings lessons = learned(once);
    ASSERT_FALSE(lessons.empty()) << "the break teaches";
    for (const std::string& lesson : lessons)
        EXPECT_EQ(lesson.substr(lesson.rfind(' ')), " 2") << lesson << ": taught once, at +2";

    const std::string typed = folder("typed");
    std::string withBreak;
    {
        Session s(typed);
        ASSERT_TRUE(s.ready());
        s.type(kLine, 0, kTypedFirst);
        s.setBreak(kBreakToken, true);
        s.predict();
        s.type(kLine, kTypedFirst, kLine.size());
        withBreak = s.text();
    }
    EXPECT_EQ(learned(typed), lessons) << "five more predictions teach nothing more";
    EXPECT_EQ(userWords(typed), "") << "nothing is promoted to a user word";
    EXPECT_EQ(plainText(typed), plainText(folder("fresh"))) << "after a restart, with " << withBreak;
}

TEST_F(WordBreakLessons, EachSettingAndRemovalTeachesOnce) {
    // Every change of the break followed by one prediction, and by several: what was learned after
    // each change.
    auto run = [this](const std::string& name, int predictions) {
        const std::string user = folder(name);
        Session s(user);
        EXPECT_TRUE(s.ready());
        s.type(kLine, 0, kTypedFirst);
        Strings states;
        for (bool on : {true, false, true}) {
            s.setBreak(kBreakToken, on);
            for (int p = 0; p < predictions; ++p) s.predict();
            s.saveLearned();
            states.push_back(::testing::PrintToString(learned(user)) + " " + B5ToU8(userWords(user)));
        }
        return states;
    };
    const Strings once = run("once", 1), often = run("often", 4);
    ASSERT_EQ(once.size(), 3u);
    EXPECT_NE(once[1], once[2]) << "the second setting teaches";
    EXPECT_EQ(often, once);
}

}  // namespace
