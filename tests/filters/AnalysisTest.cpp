// The polyphone analysis over small tables: set-up limits, word choice, the passes after, and rules.
#include "RuleBytes.h"
#include "S2PFixture.h"

#include "filters/analysisIntegrator.h"
#include "filters/S2PSettings.h"
#include "support/TestSupport.h"
#include "util/AVUtf8.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

using namespace FiltersTest;
using namespace S2P;

namespace {

// Classes of the fixture's tree: 1 A (root), 2 B and 3 C under A, 4 D (root); B is the default class.
constexpr std::uint8_t kA = 1, kB = 2, kC = 3, kD = 4;

S2PFixture baseFixture() {
    S2PFixture f;
    f.camn.specialClasses = {0, 0, 0, kB, 0, 0, 0, kC, kD};  // default B, surnames C, given names D
    f.setReadings("行", {"ㄒㄧㄥˊ", "ㄏㄤˊ"});
    f.setReadings("人", {"ㄖㄣˊ"});
    f.setReadings("走", {"ㄗㄡˇ"});
    f.setReadings("銀", {"ㄧㄣˊ"});
    f.setReadings("好", {"ㄏㄠˇ"});
    f.setReadings("一", {"ㄧ"});
    f.setReadings("不", {"ㄅㄨˋ"});
    f.setReadings("是", {"ㄕˋ"});
    f.setReadings("十", {"ㄕˊ"});
    f.setReadings("之", {"ㄓ"});
    f.setReadings("天", {"ㄊㄧㄢ"});
    f.setReadings("去", {"ㄑㄩˋ"});
    f.setReadings("的", {"ㄉㄜ˙"});
    f.setReadings("王", {"ㄨㄤˊ"});
    f.setReadings("明", {"ㄇㄧㄥˊ"});
    f.setReadings("華", {"ㄏㄨㄚˊ"});
    for (const char* c : {"行", "人", "走", "銀", "好", "一", "不", "是", "十", "之", "天", "去", "的", "王", "明", "華"})
        f.addChar(c, 0);
    f.addChar("行", 1);
    f.addWord("走好", {0, 0});
    return f;
}

struct Analysis {
    ZeltoTest::TempDir dir;
    WNDbase4s2p tables;
    analysisIntegrator a;
    explicit Analysis(const S2PFixture& f, std::size_t size = 10000) {
        EXPECT_EQ(loadInto(tables, f.write(dir.path())), 0);
        a.install(&tables, size, 64);
    }
    /// The readings of the analysed sentence, one UTF-8 syllable each ("" for code 0).
    std::vector<std::string> read(const std::string& utf8) {
        voiceUnit units[256];
        const short n = a.translate(b5(utf8).c_str(), nullptr, units, 256);
        std::vector<std::string> out;
        for (short k = 0; k < n; ++k) out.push_back(units[k].pcode() ? zhuyin(units[k].pcode()) : "");
        return out;
    }
};

std::vector<std::string> syllables(std::initializer_list<const char*> list) { return {list.begin(), list.end()}; }

}  // namespace

TEST(AnalysisTest, SentencesOfMoreThanSixtyFourElementsAreRefused) {
    Analysis t(baseFixture());
    std::string text;
    for (int i = 0; i < 64; ++i) text += "人";
    voiceUnit units[256];
    EXPECT_EQ(t.a.translate(b5(text).c_str(), nullptr, units, 256), 64);
    EXPECT_EQ(t.a.translate(b5(text + "人").c_str(), nullptr, units, 256), kAnalysisRefused);
}

TEST(AnalysisTest, AFullCandidateStoreRefusesTheSentence) {
    // Room for a few candidate slots only: the third character's words no longer fit.
    Analysis t(baseFixture(), 8 * 65 + 24 * 64 + 10 * 7);
    voiceUnit units[16];
    EXPECT_EQ(t.a.translate(b5("人").c_str(), nullptr, units, 16), 1);
    EXPECT_EQ(t.a.translate(b5("行行行").c_str(), nullptr, units, 16), kAnalysisRefused);
}

TEST(AnalysisTest, UnmappedRareCharactersProduceNothing) {
    Analysis t(baseFixture());
    const std::string text = b5("人") + "\xFA\x41" + b5("走");
    voiceUnit units[8];
    ASSERT_EQ(t.a.translate(text.c_str(), nullptr, units, 8), 2);
    EXPECT_EQ(t.a.recordCount(), 2);
    EXPECT_EQ(zhuyin(units[1].pcode()), "ㄗㄡˇ");
}

TEST(AnalysisTest, TheLongerWordAtOnePositionIsTaken) {
    S2PFixture f = baseFixture();
    f.addWord("行人", {1, 0}, 10, 5);
    f.addWord("行人走", {0, 0, 0}, 10, 5);
    Analysis t(f);
    EXPECT_EQ(t.read("行人走"), syllables({"ㄒㄧㄥˊ", "ㄖㄣˊ", "ㄗㄡˇ"}));
    EXPECT_EQ(t.read("行人"), syllables({"ㄏㄤˊ", "ㄖㄣˊ"}));
    // A character no word covers keeps its first reading; one without any is code 0.
    EXPECT_EQ(t.read("行。"), syllables({"ㄒㄧㄥˊ", ""}));
}

TEST(AnalysisTest, ChoicesAmongOverlappingGroups) {
    using C = analysisIntegrator::Closure;
    struct Case {
        const char* name;
        std::vector<C> records;
        int taken;
    } cases[] = {
        {"one group by A + B", {{0, 2, 0, 5, 1}, {0, 2, 1, 3, 4}}, 1},
        {"two groups at one start: the longer", {{0, 2, 0, 9, 9}, {0, 3, 1, 0, 0}}, 1},
        {"group 2 at group 1's last character, Y.B above X.A", {{0, 2, 0, 5, 0}, {1, 2, 1, 0, 6}}, 1},
        {"group 2 at group 1's last character, Y.B not above X.A", {{0, 2, 0, 6, 0}, {1, 2, 1, 0, 6}}, 0},
        {"two groups apart: X", {{0, 2, 0, 1, 1}, {2, 2, 1, 9, 9}}, 0},
        {"three groups apart, the longer at the start kept over the shorter's B", {{0, 2, 0, 0, 9}, {0, 1, 1, 0, 5}, {3, 1, 2, 0, 0}}, 0},
        {"three groups, Z at Y's last character, Z.B + 3 above Y.A", {{0, 1, 0, 0, 0}, {1, 2, 1, 2, 9}, {2, 1, 2, 0, 1}}, 0},
        {"three groups, Z at Y's last character, Z.B + 3 not above Y.A", {{0, 1, 0, 0, 0}, {1, 2, 1, 9, 9}, {2, 1, 2, 0, 1}}, 1},
        {"three groups overlapping at X's last character, X shorter than Z", {{0, 1, 0, 0, 0}, {0, 2, 1, 0, 0}, {0, 3, 2, 0, 0}}, 2},
        {"swap: the shorter of two at one start is kept by its B", {{0, 3, 0, 0, 0}, {0, 1, 1, 9, 9}, {2, 2, 2, 0, 0}}, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(analysisIntegrator::choose(c.records.data(), static_cast<int>(c.records.size())), c.taken) << c.name;
}

TEST(AnalysisTest, OneAndNotChangeTheirTone) {
    S2PFixture f = baseFixture();
    f.addWord("之一", {0, 0});
    Analysis t(f);
    EXPECT_EQ(t.read("一去")[0], "ㄧˊ");
    EXPECT_EQ(t.read("一天")[0], "ㄧˋ");
    for (const char* keeps : {"一十", "一是", "一一"}) EXPECT_EQ(t.read(keeps)[0], "ㄧ") << keeps;
    EXPECT_EQ(t.read("之一天")[1], "ㄧ");
    EXPECT_EQ(t.read("不去")[0], "ㄅㄨˊ");
    EXPECT_EQ(t.read("不好")[0], "ㄅㄨˋ");
}

TEST(AnalysisTest, LightTonesAndNamesAreLinked) {
    S2PFixture f = baseFixture();
    f.addWord("好人", {0, 0});
    // Surname and given-name senses inline (negative rule offsets name the classes).
    Analysis t(f);
    voiceUnit units[8];
    ASSERT_EQ(t.a.translate(b5("好人的").c_str(), nullptr, units, 8), 3);
    EXPECT_EQ(units[0].link(), Link::First);
    EXPECT_EQ(units[1].link(), Link::Inside);
    EXPECT_EQ(units[2].link(), Link::Last);

    ASSERT_GT(t.a.setupInputString(b5("王明華").c_str(), nullptr), 0);
    vocaIndexInfo surname;
    surname.codes[0] = code("ㄨㄤˊ");
    surname.first = 12;
    surname.flags = 1;
    surname.ruleOffset = -static_cast<std::int32_t>(0x100 - kC);  // low byte: the surname class
    surname.cellCount = 1;
    ASSERT_TRUE(t.a.insert(0, surname));
    vocaIndexInfo given = surname;
    given.ruleOffset = -static_cast<std::int32_t>(0x100 - kD);
    for (short r : {1, 2}) {
        given.codes[0] = r == 1 ? code("ㄇㄧㄥˊ") : code("ㄏㄨㄚˊ");
        ASSERT_TRUE(t.a.insert(r, given));
    }
    t.a.analyse();
    EXPECT_EQ(t.a.record(0).wordLength, 3);
    EXPECT_EQ(t.a.unit(0).link(), Link::First);
    EXPECT_EQ(t.a.unit(2).link(), Link::Last);
}

TEST(AnalysisTest, PunctuationGetsItsPause) {
    Analysis t(baseFixture());
    voiceUnit units[4];
    ASSERT_EQ(t.a.translate(b5("人。").c_str(), nullptr, units, 4), 2);
    EXPECT_EQ(units[1].prosody[0] & 0xF, 8);
    EXPECT_EQ(units[0].prosody[0], kProsodyDefault);
}

namespace {

struct RuleCase {
    const char* name;
    Bytes senses;       // the rule area: the sense entry of ㄏㄤˊ for 行 at offset 0
    Bytes generalData;  // general rule 0 (first variant)
    const char* sentence;
    const char* reading;  // what 行 reads
};

void PrintTo(const RuleCase& c, std::ostream* os) { *os << c.name; }

class RuleChoice : public ::testing::TestWithParam<RuleCase> {};

const RuleCase kRuleCases[] = {
    {"compact_right_char_matches", senseEntry(kB, compactCluster(0, 1, {compactSet({charUnit("人")})})), {}, "行人", "ㄏㄤˊ"},
    {"compact_right_char_absent", senseEntry(kB, compactCluster(0, 1, {compactSet({charUnit("人")})})), {}, "行走", "ㄒㄧㄥˊ"},
    {"section_left_char", senseEntry(kB, cluster({section(0, {patternSet({charUnit("銀")})}, {})})), {}, "銀行", "ㄏㄤˊ"},
    {"section_with_an_environment_never_applies",
     senseEntry(kB, cluster({section(3, {}, {patternSet({charUnit("人")})}, {1})})), {}, "行人", "ㄒㄧㄥˊ"},
    {"gap_skips_the_nearest", senseEntry(kB, cluster({section(0, {}, {patternSet({charUnit("好")}, {}, false, true)})})), {},
     "行好", "ㄒㄧㄥˊ"},
    {"gap_reaches_one_further", senseEntry(kB, cluster({section(0, {}, {patternSet({charUnit("好")}, {}, false, true)})})), {},
     "行人好", "ㄏㄤˊ"},
    {"multi_character_unit", senseEntry(kB, cluster({section(0, {}, {patternSet({charsUnit("走好")})})})), {}, "行走好",
     "ㄏㄤˊ"},
    {"semantic_unit_sense_vote_and_base", senseEntry(kB, cluster({section(3, {}, {patternSet({semanticUnit(kA, 0, 2)})})})), {},
     "行人", "ㄏㄤˊ"},
    {"semantic_unit_other_class", senseEntry(kB, cluster({section(3, {}, {patternSet({semanticUnit(kD, 0, 2)})})})), {},
     "行人", "ㄒㄧㄥˊ"},
    {"clause_break_on_the_left", senseEntry(kB, cluster({section(2, {patternSet({breakUnit()})}, {})})), {}, "行人", "ㄏㄤˊ"},
    {"clause_break_beyond_the_window", senseEntry(kB, cluster({section(2, {patternSet({breakUnit()})}, {})})), {},
     "人人人人人人行", "ㄒㄧㄥˊ"},
    {"variable_of_one_character", senseEntry(kB, cluster({section(0, {}, {patternSet({variableUnit(1, 0, 7)})})})), {},
     "行人", "ㄏㄤˊ"},
    {"optional_set_passed", senseEntry(kB, cluster({section(1, {}, {patternSet({charUnit("好")}, {}, true), patternSet({charUnit("人")})})})),
     {}, "行人", "ㄏㄤˊ"},
    {"second_set_fails_votes_back", senseEntry(kB, cluster({section(0, {}, {patternSet({charUnit("人")}), patternSet({charUnit("好")})})})),
     {}, "行人走", "ㄒㄧㄥˊ"},
    {"exclusion_only_set_passes", senseEntry(kB, cluster({section(3, {}, {patternSet({}, {charUnit("走")})})})), {}, "行人",
     "ㄏㄤˊ"},
    {"exclusion_veto", senseEntry(kB, cluster({section(3, {}, {patternSet({}, {charUnit("走")})})})), {}, "行走", "ㄒㄧㄥˊ"},
    {"exclusion_at_the_position_fails_it", senseEntry(kB, cluster({section(0, {}, {patternSet({charUnit("人")}, {charUnit("人")})})})),
     {}, "行人", "ㄒㄧㄥˊ"},
    {"general_rule_reference", senseEntry(kB, clusterReference(0)), section(0, {}, {patternSet({charUnit("人")})}), "行人", "ㄏㄤˊ"},
    {"nested_general_rule_reference", senseEntry(kB, cluster({sectionReference(0)})), section(0, {}, {patternSet({charUnit("人")})}),
     "行人", "ㄏㄤˊ"},
    {"must_confirm_sense_dies", senseEntry(kB, cluster({section(0, {}, {patternSet({charUnit("好")})})}, 1)), {}, "行人",
     "ㄒㄧㄥˊ"},
};

}  // namespace

// Analyses the case's sentence with a test-made answer for 行: ㄏㄤˊ, weight 7 like the
// dictionary's second reading, naming the sense entry at offset 1 of the rule area.
std::string ruledReading(const Bytes& senses, const Bytes& generalData, const std::string& sentence,
                         const analysisIntegrator** out = nullptr) {
    static std::unique_ptr<Analysis> keep;
    S2PFixture f = baseFixture();
    f.words.rules.ruleArea = join({{0}, senses});
    if (!generalData.empty()) {
        f.words.rules.ruleData = generalData;
        f.words.rules.ruleTable = {{0, 0, 1, 0}, {0xFF, 0xFF, 0, 0}};
    }
    keep.reset(new Analysis(f));
    analysisIntegrator& a = keep->a;
    if (a.setupInputString(b5(sentence).c_str(), nullptr) <= 0) return "refused";
    const short at = static_cast<short>(sentence.find("行") / 3);
    vocaIndexInfo ruled;
    ruled.codes[0] = code("ㄏㄤˊ");
    ruled.first = 7;
    ruled.flags = 1;
    ruled.ruleOffset = 1;
    ruled.cellCount = 1;
    if (!a.insert(at, ruled)) return "full";
    a.analyse();
    if (out) *out = &a;
    return zhuyin(a.unit(static_cast<short>(a.record(at).firstUnit)).pcode());
}

TEST_P(RuleChoice, DecidesTheReading) {
    const RuleCase& c = GetParam();
    EXPECT_EQ(ruledReading(c.senses, c.generalData, c.sentence), c.reading);
}

INSTANTIATE_TEST_SUITE_P(Cases, RuleChoice, ::testing::ValuesIn(kRuleCases),
                         [](const ::testing::TestParamInfo<RuleCase>& i) { return std::string(i.param.name); });

TEST(AnalysisTest, ToneModifiersOfTheChosenSenseReachTheProsody) {
    const analysisIntegrator* a = nullptr;
    const Bytes sense = senseEntry(kB, compactCluster(0, 1, {compactSet({charUnit("人")})}), {{0x1234, 0x10}});
    ASSERT_EQ(ruledReading(sense, {}, "行人", &a), "ㄏㄤˊ");
    EXPECT_EQ(a->unit(0).prosody[1], 0x1234);
    EXPECT_EQ(a->unit(0).prosody[0], kProsodyDefault);
}

namespace {

// Analyses sentence with a test-made answer at record at (reading syllable, weight 7) naming the
// sense entry at offset 1 of the rule area; more answers go in through extra. The readings.
std::vector<std::string> ruledSentence(S2PFixture f, const Bytes& senses, const std::string& sentence, short at,
                                       const std::string& syllable,
                                       const std::function<void(analysisIntegrator&)>& extra = {}) {
    f.words.rules.ruleArea = join({{0}, senses});
    Analysis t(f);
    analysisIntegrator& a = t.a;
    if (a.setupInputString(b5(sentence).c_str(), nullptr) <= 0) return {"refused"};
    vocaIndexInfo ruled;
    ruled.codes[0] = code(syllable);
    ruled.first = 7;
    ruled.flags = 1;
    ruled.ruleOffset = 1;
    ruled.cellCount = 1;
    if (!a.insert(at, ruled)) return {"full"};
    if (extra) extra(a);
    a.analyse();
    std::vector<std::string> out;
    for (short k = 0; k < a.unitCount(); ++k) out.push_back(a.unit(k).pcode() ? zhuyin(a.unit(k).pcode()) : "");
    return out;
}

}  // namespace

TEST(AnalysisRulesTest, TheLongestVariableLendsItsReadingsToTheShorterOnesInsideIt) {
    // After 好: a two-character word "ab", then a one-character word "b", the same character as
    // the second of the two: it reads as that one does in the longer word.
    auto rule = [](bool noNewWord) {
        return senseEntry(kB, cluster({section(0, {}, {patternSet({variableUnit("ab", 0, 7)}),
                                                        patternSet({variableUnit("b", 0, 7, noNewWord)})})}));
    };
    S2PFixture f = baseFixture();
    f.addWord("銀行", {0, 1});
    const auto bankAndRead = syllables({"ㄏㄠˇ", "ㄧㄣˊ", "ㄏㄤˊ", "ㄏㄤˊ"});
    EXPECT_EQ(ruledSentence(f, rule(true), "好銀行行", 0, "ㄏㄠˇ"), bankAndRead);
    // Where no word of its own reads so, one is made, unless the variable says not to.
    S2PFixture one = f;
    auto& records = one.words.records;
    records.erase(std::remove_if(records.begin(), records.end(),
                                 [](const S2P::WordRecordModel& r) {
                                     return r.chars.size() == 1 && r.chars[0] == b5char("行") && r.readings[0] == 1;
                                 }),
                  records.end());
    EXPECT_EQ(ruledSentence(one, rule(false), "好銀行行", 0, "ㄏㄠˇ"), bankAndRead);
    EXPECT_EQ(ruledSentence(one, rule(true), "好銀行行", 0, "ㄏㄠˇ"), syllables({"ㄏㄠˇ", "ㄧㄣˊ", "ㄏㄤˊ", "ㄒㄧㄥˊ"}));
    // Another character under the same name: the set fails and nothing is credited.
    EXPECT_EQ(ruledSentence(one, rule(false), "好銀行人", 0, "ㄏㄠˇ"), syllables({"ㄏㄠˇ", "ㄧㄣˊ", "ㄏㄤˊ", "ㄖㄣˊ"}));
}

TEST(AnalysisRulesTest, ANameStandsForOneCharacter) {
    // 是 read ㄕ when the same character stands on both sides of it.
    const Bytes rule = senseEntry(
        kB, cluster({section(0, {patternSet({variableUnit("a", 0, 7)})}, {patternSet({variableUnit("a", 0, 7)})})}));
    EXPECT_EQ(ruledSentence(baseFixture(), rule, "好是好", 1, "ㄕ")[1], "ㄕ");
    EXPECT_EQ(ruledSentence(baseFixture(), rule, "好是走", 1, "ㄕ")[1], "ㄕˋ");
}

TEST(AnalysisRulesTest, SemanticUnitsSeeWordsInsideAFixedWord) {
    // 銀行 (class D) is fixed first; its 行 as a word of its own (class B) is no longer a
    // candidate, but a unit of class A still finds it.
    const Bytes rule = senseEntry(kB, cluster({section(3, {patternSet({semanticUnit(kA, 0, 2)})}, {})}));
    auto bank = [](analysisIntegrator& a) {
        vocaIndexInfo word;
        word.codes[0] = code("ㄧㄣˊ");
        word.codes[1] = code("ㄏㄤˊ");
        word.first = 10;
        word.second = 5;
        word.flags = 2;
        word.ruleOffset = -static_cast<std::int32_t>(0x100 - kD);
        word.cellCount = 1;
        ASSERT_TRUE(a.insert(0, word));
    };
    EXPECT_EQ(ruledSentence(baseFixture(), rule, "銀行行", 2, "ㄏㄤˊ", bank), syllables({"ㄧㄣˊ", "ㄏㄤˊ", "ㄏㄤˊ"}));
}

TEST(AnalysisRulesTest, AtAClauseBreakTheWordBeyondItIsTried) {
    // The clause of 行 begins after "，", whose default reading is a word of its own.
    const Bytes rule = senseEntry(kB, cluster({section(0, {patternSet({charUnit("，")})}, {})}));
    EXPECT_EQ(ruledSentence(baseFixture(), rule, "人，行人", 2, "ㄏㄤˊ")[2], "ㄏㄤˊ");
    EXPECT_EQ(ruledSentence(baseFixture(), rule, "人行人", 1, "ㄏㄤˊ")[1], "ㄒㄧㄥˊ");
    // Any-at-a-clause-break still matches there.
    const Bytes atBreak = senseEntry(kB, cluster({section(2, {patternSet({breakUnit()})}, {})}));
    EXPECT_EQ(ruledSentence(baseFixture(), atBreak, "人，行人", 2, "ㄏㄤˊ")[2], "ㄏㄤˊ");
}

TEST(AnalysisRulesTest, DictionaryRecordsWithSensesRunTheirRules) {
    // 行's second reading names its sense entry (offset 1 of the rule area) by its score.
    S2PFixture f = baseFixture();
    for (S2P::WordRecordModel& r : f.words.records)
        if (r.chars.size() == 1 && r.chars[0] == b5char("行") && r.readings[0] == 1) {
            r.score = 1;
            r.classBits = 1;
        }
    f.words.rules.ruleArea = join({{0}, senseEntry(kB, compactCluster(0, 1, {compactSet({charUnit("人")})}))});
    Analysis t(f);
    EXPECT_EQ(t.read("行人"), syllables({"ㄏㄤˊ", "ㄖㄣˊ"}));
    EXPECT_EQ(t.read("行走"), syllables({"ㄒㄧㄥˊ", "ㄗㄡˇ"}));
}
