// Tests of the Hanyu and Tongyong Pinyin spellings against a hand-written list of the hard cases.
#include "common/PinyinRules.h"

#include <gtest/gtest.h>

using namespace DataBuild;

namespace {

SyllableParts parts(const std::string& zhuyin) {
    SyllableParts p;
    EXPECT_TRUE(parseSyllable(zhuyin, p)) << zhuyin;
    return p;
}

}  // namespace

TEST(PinyinRulesTest, SpellsTheHardCasesAsPublished) {
    struct Case {
        const char* zhuyin;
        const char* hanyu;
        const char* tongyong;
    } cases[] = {
        // Empty rhymes of ㄓ ㄔ ㄕ ㄖ and ㄗ ㄘ ㄙ.
        {"ㄓ", "zhi", "jhih"}, {"ㄔ", "chi", "chih"}, {"ㄕ", "shi", "shih"}, {"ㄖ", "ri", "rih"},
        {"ㄗ", "zi", "zih"}, {"ㄘ", "ci", "cih"}, {"ㄙ", "si", "sih"},
        // ㄐ ㄑ ㄒ before ㄧ and ㄩ, and their neighbours that must stay apart.
        {"ㄐㄧ", "ji", "ji"}, {"ㄑㄧ", "qi", "ci"}, {"ㄒㄧ", "xi", "si"}, {"ㄐㄩ", "ju", "jyu"},
        {"ㄑㄩ", "qu", "cyu"}, {"ㄒㄩ", "xu", "syu"}, {"ㄐㄩㄝ", "jue", "jyue"}, {"ㄑㄩㄢ", "quan", "cyuan"},
        {"ㄒㄩㄣ", "xun", "syun"}, {"ㄐㄩㄥ", "jiong", "jyong"}, {"ㄑㄧㄢ", "qian", "cian"}, {"ㄘㄢ", "can", "can"},
        {"ㄙㄨ", "su", "su"}, {"ㄒㄧㄥ", "xing", "sing"}, {"ㄓㄨㄥ", "zhong", "jhong"}, {"ㄓㄨ", "zhu", "jhu"},
        // ㄩ after ㄋ ㄌ and alone.
        {"ㄋㄩ", "nv", "nyu"}, {"ㄌㄩㄝ", "lve", "lyue"}, {"ㄌㄩㄢ", "lvan", "lyuan"}, {"ㄩ", "yu", "yu"},
        {"ㄩㄝ", "yue", "yue"}, {"ㄩㄢ", "yuan", "yuan"}, {"ㄩㄣ", "yun", "yun"}, {"ㄩㄥ", "yong", "yong"},
        // ㄧㄡ, ㄨㄟ, ㄨㄣ after an initial and alone.
        {"ㄌㄧㄡ", "liu", "liou"}, {"ㄐㄧㄡ", "jiu", "jiou"}, {"ㄇㄧㄡ", "miu", "miou"}, {"ㄧㄡ", "you", "you"},
        {"ㄍㄨㄟ", "gui", "guei"}, {"ㄓㄨㄟ", "zhui", "jhuei"}, {"ㄨㄟ", "wei", "wei"},
        {"ㄉㄨㄣ", "dun", "dun"}, {"ㄌㄨㄣ", "lun", "lun"}, {"ㄨㄣ", "wen", "wun"},
        // ㄥ after ㄅㄆㄇㄈ and ㄨ, ㄨㄥ after an initial.
        {"ㄈㄥ", "feng", "fong"}, {"ㄅㄥ", "beng", "bong"}, {"ㄇㄥ", "meng", "mong"}, {"ㄨㄥ", "weng", "wong"},
        {"ㄉㄨㄥ", "dong", "dong"}, {"ㄉㄥ", "deng", "deng"},
        // Zero initials written with y and w.
        {"ㄧ", "yi", "yi"}, {"ㄧㄣ", "yin", "yin"}, {"ㄧㄥ", "ying", "ying"}, {"ㄧㄚ", "ya", "ya"}, {"ㄧㄝ", "ye", "ye"},
        {"ㄨ", "wu", "wu"}, {"ㄨㄛ", "wo", "wo"}, {"ㄨㄤ", "wang", "wang"},
        // Plain finals.
        {"ㄦ", "er", "er"}, {"ㄝ", "eh", "eh"}, {"ㄜ", "e", "e"}, {"ㄅㄛ", "bo", "bo"}, {"ㄓㄨㄤ", "zhuang", "jhuang"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PinyinRules::hanyu(parts(c.zhuyin)), c.hanyu) << c.zhuyin;
        EXPECT_EQ(PinyinRules::tongyong(parts(c.zhuyin)), c.tongyong) << c.zhuyin;
    }
}

TEST(PinyinRulesTest, IgnoresTheToneAndLeavesUnspellableSyllablesEmpty) {
    EXPECT_EQ(PinyinRules::hanyu(parts("ㄌㄩˋ")), "lv");
    EXPECT_EQ(PinyinRules::tongyong(parts("ㄓˋ")), "jhih");
    // An initial that needs a rhyme, ㄦ after an initial, ㄩ with a rhyme it never takes.
    for (const char* z : {"ㄅ", "ㄐ", "ㄏ", "ㄅㄦ", "ㄩㄚ"}) {
        EXPECT_EQ(PinyinRules::hanyu(parts(z)), "") << z;
        EXPECT_EQ(PinyinRules::tongyong(parts(z)), "") << z;
    }
    EXPECT_EQ(PinyinRules::hanyu(SyllableParts{}), "");
}
