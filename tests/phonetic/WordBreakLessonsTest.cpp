// Word breaks typed over the installed tables with a kept user-data folder: the line is written anew
// at every prediction, but a break teaches the engine once, when it is set or taken away.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "InstalledEngine.h"
#include "phonetic/learnRecord.h"
#include "support/TestSupport.h"
#include "util/AVUtf8.h"

namespace {

using Strings = std::vector<std::string>;

// 這個程式是自由軟體, with the break the user sets after its second syllable.
const Strings kLine = {"ㄓㄜˋ", "ㄍㄜ˙", "ㄔㄥˊ", "ㄕˋ", "ㄕˋ", "ㄗˋ", "ㄧㄡˊ", "ㄖㄨㄢˇ", "ㄊㄧˇ"};
constexpr std::size_t kBreakToken = 2;  // the break stands before this token
constexpr std::size_t kTypedFirst = 4;  // syllables typed when the break is set; five follow

using Session = InstalledEngine::Session<>;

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

class WordBreakLessons : public ::testing::Test, protected InstalledEngine::Folders {
protected:
    void SetUp() override { requireTables(); }
    // The line typed plainly in a new session over the folder.
    std::string plainText(const std::string& userData) {
        Session s(userData);
        EXPECT_TRUE(s.ready());
        s.type(kLine, 0, kLine.size());
        return s.text();
    }
    std::string userWords(const std::string& userData) { return ZeltoTest::readFile(userData + "/USER.DIC"); }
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
