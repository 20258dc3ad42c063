// Tests of the Hanyu and Tongyong Pinyin tables: tone keys, keystroke tolerance, packages and special-mode display.
#include "tables/PinYinTable.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TableDbFixture.h"
#include "tables/HanYuTable.h"
#include "tables/TongYongTable.h"
#include "tables/ZTKeySequence.h"

namespace {

using TablesTest::TableDbFixture;
using TablesTest::key;

using Texts = std::vector<std::string>;

// Syllables without tone: Bopomofo, Hanyu Pinyin, Tongyong Pinyin.
struct MapRow {
    // The three fields are bound in this order to the columns of pinyin_map when SetUp inserts the
    // rows.
    const char* pho;
    const char* hen;
    const char* gnk;
};

// Some spellings occur in both systems for different sounds: si is ㄙ in Hanyu but ㄒㄧ in Tongyong,
// and ci is ㄘ in Hanyu but ㄑㄧ in Tongyong. A look-up in the wrong column therefore gives a wrong
// syllable instead of none. ㄌㄩ is left out on purpose for the tests of unknown syllables; keep it
// out when adding rows.
const MapRow kPinyinMap[] = {
    {"ㄋㄧ", "ni", "ni"},        {"ㄇㄧㄥ", "ming", "ming"},  {"ㄒㄧ", "xi", "si"},        {"ㄙ", "si", "sih"},
    {"ㄓ", "zhi", "jhih"},       {"ㄑㄧㄡ", "qiu", "ciou"},   {"ㄓㄨㄥ", "zhong", "jhong"}, {"ㄒㄩㄝ", "xue", "syue"},
    {"ㄐㄧㄤ", "jiang", "jiang"}, {"ㄑㄩ", "qu", "cyu"},       {"ㄘ", "ci", "cih"},          {"ㄗ", "zi", "zih"},
    {"ㄕ", "shi", "shih"},       {"ㄖ", "ri", "rih"},         {"ㄔ", "chi", "chih"},        {"ㄈㄥ", "feng", "fong"},
    {"ㄩ", "yu", "yu"},          {"ㄐㄩ", "ju", "jyu"},       {"ㄑㄧ", "qi", "ci"},         {"ㄉㄨㄟ", "dui", "duei"},
    {"ㄏㄨㄟ", "hui", "huei"},   {"ㄨㄣ", "wen", "wun"},      {"ㄧㄡ", "you", "you"},       {"ㄦ", "er", "er"},
    {"ㄒㄧㄥ", "xing", "sing"},  {"ㄐㄩㄥ", "jiong", "jyong"}, {"ㄑㄩㄢ", "quan", "cyuan"}, {"ㄒㄩㄣ", "xun", "syun"},
    {"ㄉㄜ", "de", "de"},        {"ㄨㄥ", "weng", "wong"},
};

// Both pinyin tables over one pinyin_map, letters and tone digits as valid keys.
class PinYinTableTest : public ::testing::Test {
protected:
    // The database is filled first and the tables are built last, since their constructors throw
    // when a pinyin table they need is missing.
    void SetUp() override
    {
        // Every letter and tone digit is a valid key standing for itself.
        static const std::string kKeys = "abcdefghijklmnopqrstuvwxyz12345";
        for (char k : kKeys) keyTexts.push_back(std::string(1, k));
        std::vector<TablesTest::KeyRow> keys;
        // The pointers are taken in a second loop, once keyTexts has stopped growing. While it
        // grows, a reallocation can move the short strings and leave earlier c_str() pointers
        // dangling.
        for (const std::string& k : keyTexts) keys.push_back({k[0], k.c_str()});
        // Only ni has characters, in tones 1 to 3. Other syllables of the map, such as ㄇㄧㄥ, can be
        // converted but have no character, and the test of near sounds relies on that.
        const std::vector<TablesTest::CodeRow> codes = {{"ni1", "妮", 0}, {"ni2", "泥", 0}, {"ni3", "你", 0}};
        db.addLayoutTable("pinyin_gcin", "pinying", keys, "12345dfjs ", codes);
        db.addLayoutTable("tongyong_gcin", "pinying", keys, "12345dfjs ", codes);
        for (const MapRow& r : kPinyinMap) {
            TableDbFixture::run(db.imtables(), "INSERT INTO pinyin_map VALUES (?1, ?2, ?3)", {r.pho, r.hen, r.gnk}, 0);
        }
        // The form qius ends in s, which is also the letter for the fifth tone. It serves the
        // tests where a last letter may be either a tone or part of a known mistyped form.
        TableDbFixture::run(db.imtables(),
                            "INSERT INTO HanyuErrorTolerance VALUES ('mign', 'ming'), ('qius', 'qiu')", {}, 0);
        TableDbFixture::run(db.imtables(), "INSERT INTO TongYongErrorTolerance VALUES ('mign', 'ming')", {}, 0);
        factory = db.factory();
        hanyu = std::make_unique<HanYuTable>(factory.get());
        tongyong = std::make_unique<TongYongTable>(factory.get());
    }

    TableDbFixture db;
    Texts keyTexts;
    // Both pinyin tables are given a raw pointer to this factory. Members are destroyed in reverse
    // order, so declaring it before them, and after db, keeps it alive until they are gone.
    std::unique_ptr<DAOFactory> factory;
    std::unique_ptr<HanYuTable> hanyu;
    std::unique_ptr<TongYongTable> tongyong;
};

// The digits 1 to 5 are tones wherever they stand, so 3n3 loses both of its digits, while 0 is
// kept as an ordinary key. The first tone has no mark: ni1 gives an empty one, just like ni
// without a digit.
TEST_F(PinYinTableTest, ToneDigitsAndMarks)
{
    const struct {
        const char* keys;
        const char* withoutTone;
        const char* mark;
    } keys[] = {
        {"ni3", "ni", "ˇ"}, {"ni", "ni", ""}, {"ni0", "ni0", ""}, {"ni1", "ni", ""}, {"ma2", "ma", "ˊ"},
        {"ma4", "ma", "ˋ"}, {"ma5", "ma", "˙"}, {"3n3", "n", "ˇ"}, {"", "", ""},
    };
    for (const auto& c : keys) {
        EXPECT_EQ(PinYinTable::removeToneOfKeys(c.keys), c.withoutTone) << c.keys;
        EXPECT_EQ(PinYinTable::getBpmfSymbolByKeys(c.keys), c.mark) << c.keys;
    }
    // The other direction reads the tone mark of a syllable. Text without a mark counts as first
    // tone, even when it is empty or not Bopomofo at all.
    const struct {
        const char* bpmf;
        const char* digit;
    } syllables[] = {{"ㄋㄧˇ", "3"}, {"ㄋㄧ", "1"}, {"ㄋㄧˊ", "2"}, {"ㄋㄧˋ", "4"}, {"ㄋㄧ˙", "5"}, {"", "1"}, {"a", "1"}};
    for (const auto& c : syllables) EXPECT_EQ(PinYinTable::getToneKeyByBpmfs(c.bpmf), c.digit) << c.bpmf;
}

// The last key turns into a digit by the scheme Space 1, d 2, f 3, j 4, s 5. It must follow at
// least one other key: a lone d stays a letter, because it may begin a syllable.
TEST_F(PinYinTableTest, ToneLettersBecomeDigits)
{
    const struct {
        const char* keys;
        const char* changed;
    } cases[] = {
        {"nid", "ni2"}, {"nif", "ni3"}, {"nij", "ni4"}, {"nis", "ni5"}, {"ni ", "ni1"},
        {"d", "d"},     {" ", " "},     {"nix", "nix"}, {"ni3", "ni3"}, {"", ""}, {"qius", "qiu5"},
    };
    for (const auto& c : cases) EXPECT_EQ(hanyu->changeToneToNumberInKeys(c.keys), c.changed) << c.keys;
    // While a mistyped form may still be typed, its last letter is no tone.
    hanyu->setToleranceSubstituteKeystroke(true);
    // qius is a stored mistyped form, so with tolerance on its s stays a letter. With tolerance
    // off the same keys gave qiu5 above.
    EXPECT_EQ(hanyu->changeToneToNumberInKeys("qius"), "qius");
    EXPECT_EQ(hanyu->changeToneToNumberInKeys("nid"), "ni2");
}

TEST_F(PinYinTableTest, ToleranceIsOffUntilSwitchedOn)
{
    EXPECT_FALSE(hanyu->isToleranceSubstituteKeystroke());
    // While tolerance is off, even the beginning of a mistyped form may end, and the corrected
    // keys are the keys passed in.
    EXPECT_TRUE(hanyu->isEndKeyForToleranceSubstitute("mig"));
    EXPECT_EQ(hanyu->getToleranceSubstituteKeystroke("mign"), "mign");

    hanyu->setToleranceSubstituteKeystroke(true);
    EXPECT_TRUE(hanyu->isToleranceSubstituteKeystroke());
    const struct {
        const char* keys;
        bool endable;
        const char* corrected;
    } cases[] = {
        {"mig", false, "mig"},      {"MIG", false, "MIG"},       {"mign", false, "ming"},  {"MIGN", false, "ming"},
        {"mign3", true, "ming3"},   {"ming", true, "ming"},      {"ni3", true, "ni3"},
        {"m%", true, "m%"},         {"m_gn", true, "m_gn"},      // typed '%' and '_' are no wildcards
    };
    for (const auto& c : cases) {
        EXPECT_EQ(hanyu->isEndKeyForToleranceSubstitute(c.keys), c.endable) << c.keys;
        EXPECT_EQ(hanyu->getToleranceSubstituteKeystroke(c.keys), c.corrected) << c.keys;
    }
    hanyu->setToleranceSubstituteKeystroke(false);
    EXPECT_EQ(hanyu->getToleranceSubstituteKeystroke("mign"), "mign");
}

// Only the typed keys are filled in, so the answer cannot come from the other fields of the
// package. A tone digit ends the syllable even when it stands alone, whereas a tone letter or
// Space needs a key before it: s does not end, nid does.
TEST_F(PinYinTableTest, SyllableCompletionOnTheRawKeys)
{
    const struct {
        const char* keys;
        bool ends;
    } cases[] = {
        {"", false}, {"s", false}, {"d", false}, {" ", false}, {"si", false}, {"si3", true},
        {"nid", true}, {"ni ", true}, {"3", true}, {"qius", true},
    };
    for (const auto& c : cases) {
        SequencePackage p;
        p.keystrokes = c.keys;
        EXPECT_EQ(hanyu->isEndKeyTriggered(p), c.ends) << c.keys;
    }
    hanyu->setToleranceSubstituteKeystroke(true);
    SequencePackage p;
    p.keystrokes = "qius";  // may still become a known mistyped form
    EXPECT_FALSE(hanyu->isEndKeyTriggered(p));
}

TEST_F(PinYinTableTest, KeysOfTheMethod)
{
    // An empty answer means that the key is refused. A tone digit is refused as the first key and
    // accepted after ni; a capital letter comes back in lower case.
    EXPECT_EQ(hanyu->isKeyValid("", '3'), "");
    EXPECT_EQ(hanyu->isKeyValid("ni", '3'), "3");
    EXPECT_EQ(hanyu->isKeyValid("", 'N'), "n");
    EXPECT_EQ(hanyu->isKeyValid("", '-'), "");
    EXPECT_TRUE(hanyu->isAlphaNum(key('3')));
    EXPECT_TRUE(hanyu->isAlphaNum(key('A', AVKeyModifierShift)));
    // A plain small letter belongs to the pinyin spelling, so it is not counted here, unlike a
    // digit or a letter typed with Shift.
    EXPECT_FALSE(hanyu->isAlphaNum(key('a')));
    for (PinYinTable* t : {static_cast<PinYinTable*>(hanyu.get()), static_cast<PinYinTable*>(tongyong.get())}) {
        EXPECT_FALSE(t->replaceSequenceWithTheLegalOneWhenTyping());
        EXPECT_FALSE(t->allowTypingNumbers());
        EXPECT_EQ(t->getKeyboardLayout(), KeyboardLayout::Pinyin);
        EXPECT_TRUE(t->isPhoneticBased());
        EXPECT_TRUE(t->bypassingDigits());
        EXPECT_EQ(t->getMaxKeySequenceLength(), 7);
    }
}

// The first field holds the keys as typed. The second and fifth hold the syllable, the third and
// sixth the keys with the tone as a digit and a final 1 removed. The fourth keeps that digit, and
// adds 1 to a known syllable without a tone: ni gives ni1. Unknown keys such as x get no digit and
// no syllable.
TEST_F(PinYinTableTest, HanyuPackages)
{
    const struct {
        const char* keys;
        SequencePackage package;
    } cases[] = {
        {"ni", {"ni", "ㄋㄧ", "ni", "ni1", "ㄋㄧ", "ni"}},
        {"ni3", {"ni3", "ㄋㄧˇ", "ni3", "ni3", "ㄋㄧˇ", "ni3"}},
        {"nid", {"nid", "ㄋㄧˊ", "ni2", "ni2", "ㄋㄧˊ", "ni2"}},
        {"ni ", {"ni ", "ㄋㄧ", "ni", "ni1", "ㄋㄧ", "ni"}},
        {"ni1", {"ni1", "ㄋㄧ", "ni", "ni1", "ㄋㄧ", "ni"}},
        {"x", {"x", "", "x", "x", "", "x"}},
        {"s", {"s", "", "s", "s", "", "s"}},
        {"si", {"si", "ㄙ", "si", "si1", "ㄙ", "si"}},
        {"zhij", {"zhij", "ㄓˋ", "zhi4", "zhi4", "ㄓˋ", "zhi4"}},
        {"", {"", "", "", "", "", ""}},
    };
    for (const auto& c : cases) {
        const std::vector<SequencePackage> packages = hanyu->getSequencePackages(c.keys);
        // Empty input must also give one package, with empty fields. The check is an ASSERT
        // because the next line reads the first element.
        ASSERT_EQ(packages.size(), 1u) << c.keys;
        EXPECT_EQ(packages[0], c.package) << c.keys;
    }
}

// Correction touches only the keys used for the look-up. For mignf the tone letter becomes 3
// first, so mign3 stays on show, while the fourth field holds ming3 and the syllable is ㄇㄧㄥˇ.
TEST_F(PinYinTableTest, CorrectedPackagesKeepTheTypedKeysOnShow)
{
    hanyu->setToleranceSubstituteKeystroke(true);
    EXPECT_EQ(hanyu->getSequencePackages("mign").front(),
              (SequencePackage{"mign", "ㄇㄧㄥ", "mign", "ming1", "ㄇㄧㄥ", "mign"}));
    EXPECT_EQ(hanyu->getSequencePackages("mign3").front(),
              (SequencePackage{"mign3", "ㄇㄧㄥˇ", "mign3", "ming3", "ㄇㄧㄥˇ", "mign3"}));
    EXPECT_EQ(hanyu->getSequencePackages("mignf").front(),
              (SequencePackage{"mignf", "ㄇㄧㄥˇ", "mign3", "ming3", "ㄇㄧㄥˇ", "mign3"}));
}

TEST_F(PinYinTableTest, RealSpellingsTypeTheirSyllables)
{
    // The same syllable typed key by key in Hanyu and in Tongyong Pinyin, with the tone as a
    // digit or as the tone letter d, f, j or s; the keys held afterwards end in the tone digit.
    const struct {
        const char* hanyu;
        const char* hanyuLegal;
        const char* tongyong;
        const char* tongyongLegal;
        const char* syllable;
    } cases[] = {
        {"zhong", "zhong1", "jhong", "jhong1", "ㄓㄨㄥ"},     // 中
        {"xued", "xue2", "syued", "syue2", "ㄒㄩㄝˊ"},       // 學
        {"jiang3", "jiang3", "jiang3", "jiang3", "ㄐㄧㄤˇ"}, // 講
        {"quj", "qu4", "cyuj", "cyu4", "ㄑㄩˋ"},             // 去
        {"cij", "ci4", "cihj", "cih4", "ㄘˋ"},               // 次
        {"zi4", "zi4", "zih4", "zih4", "ㄗˋ"},               // 字
        {"si4", "si4", "sih4", "sih4", "ㄙˋ"},               // 四
        {"shij", "shi4", "shihj", "shih4", "ㄕˋ"},           // 是
        {"rij", "ri4", "rihj", "rih4", "ㄖˋ"},               // 日
        {"zhi", "zhi1", "jhih", "jhih1", "ㄓ"},              // 知
        {"chi", "chi1", "chih", "chih1", "ㄔ"},              // 吃
        {"feng", "feng1", "fong", "fong1", "ㄈㄥ"},          // 風
        {"weng", "weng1", "wong", "wong1", "ㄨㄥ"},          // 翁
        {"yud", "yu2", "yud", "yu2", "ㄩˊ"},                 // 魚
        {"ju", "ju1", "jyu", "jyu1", "ㄐㄩ"},                // 居
        {"xi", "xi1", "si", "si1", "ㄒㄧ"},                  // 西
        {"qi", "qi1", "ci", "ci1", "ㄑㄧ"},                  // 七
        {"nif", "ni3", "nif", "ni3", "ㄋㄧˇ"},               // 你
        {"duij", "dui4", "dueij", "duei4", "ㄉㄨㄟˋ"},       // 對
        {"huij", "hui4", "hueij", "huei4", "ㄏㄨㄟˋ"},       // 會
        {"wend", "wen2", "wund", "wun2", "ㄨㄣˊ"},           // 文
        {"youf", "you3", "youf", "you3", "ㄧㄡˇ"},           // 有
        {"qiu", "qiu1", "ciou", "ciou1", "ㄑㄧㄡ"},          // 秋
        {"erj", "er4", "erj", "er4", "ㄦˋ"},                 // 二
        {"xing", "xing1", "sing", "sing1", "ㄒㄧㄥ"},        // 星
        {"jiongf", "jiong3", "jyongf", "jyong3", "ㄐㄩㄥˇ"}, // 窘
        {"quand", "quan2", "cyuand", "cyuan2", "ㄑㄩㄢˊ"},   // 全
        {"xunj", "xun4", "syunj", "syun4", "ㄒㄩㄣˋ"},       // 訓
        {"des", "de5", "des", "de5", "ㄉㄜ˙"},               // 的
        {"de5", "de5", "de5", "de5", "ㄉㄜ˙"},
    };
    for (const auto& c : cases) {
        const struct {
            PinYinTable* table;
            const char* typed;
            // Each table is paired with its own spelling of the syllable, so one loop body checks
            // both systems.
            const char* legal;
        } typings[] = {{hanyu.get(), c.hanyu, c.hanyuLegal}, {tongyong.get(), c.tongyong, c.tongyongLegal}};
        for (const auto& t : typings) {
            // A new sequence for each typing, because typeKeys adds its keys to those already
            // held.
            ZTKeySequence sequence(nullptr, t.table);
            ASSERT_TRUE(TablesTest::typeKeys(sequence, t.typed)) << t.typed;
            EXPECT_EQ(sequence.code(), c.syllable) << t.typed;
            EXPECT_EQ(sequence.sequence(), t.legal) << t.typed;
            // No case types the first tone, so a final 1 is the one added to the legal keys: the
            // syllable is shown without it and waits for Space; a typed tone completes it.
            const std::string legal = t.legal;
            const bool toned = legal.back() != '1';
            EXPECT_EQ(sequence.representation(), toned ? legal : legal.substr(0, legal.size() - 1)) << t.typed;
            EXPECT_EQ(t.table->isEndKeyTriggered(sequence.sequencePackage()), toned) << t.typed;
            // The way back from the syllable must give the same legal keys, including the digit 1
            // for a syllable without a tone mark.
            EXPECT_EQ(t.table->bpmfs2Keystrokes(c.syllable), t.legal) << c.syllable;
        }
    }
    // One spelling, two syllables: si and ci name different sounds in the two systems.
    EXPECT_EQ(hanyu->convertKeystrokesToCode("si1"), "ㄙ");
    EXPECT_EQ(tongyong->convertKeystrokesToCode("si1"), "ㄒㄧ");
    EXPECT_EQ(hanyu->convertKeystrokesToCode("ci3"), "ㄘˇ");
    EXPECT_EQ(tongyong->convertKeystrokesToCode("ci3"), "ㄑㄧˇ");
}

TEST_F(PinYinTableTest, TongyongReadsItsOwnColumn)
{
    EXPECT_EQ(tongyong->convertKeystrokesToCode("si2"), "ㄒㄧˊ");
    EXPECT_EQ(hanyu->convertKeystrokesToCode("si2"), "ㄙˊ");
    // The same letter plays two parts here: the first j belongs to the spelling jhih, and only the
    // last one is read as the fourth tone.
    EXPECT_EQ(tongyong->getSequencePackages("jhihj").front(),
              (SequencePackage{"jhihj", "ㄓˋ", "jhih4", "jhih4", "ㄓˋ", "jhih4"}));
    const struct {
        const char* bpmf;
        const char* hanyuKeys;
        const char* tongyongKeys;
    } cases[] = {
        {"ㄋㄧˇ", "ni3", "ni3"}, {"ㄋㄧ", "ni1", "ni1"}, {"ㄒㄧˊ", "xi2", "si2"}, {"ㄑㄧㄡ˙", "qiu5", "ciou5"},
        {"ㄌㄩ", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(hanyu->bpmfs2Keystrokes(c.bpmf), c.hanyuKeys) << c.bpmf;
        EXPECT_EQ(tongyong->bpmfs2Keystrokes(c.bpmf), c.tongyongKeys) << c.bpmf;
    }
}

// Hanyu shows the keys untouched. Tongyong turns a final tone key into its digit and hides the
// first tone, so nid shows as ni2 and both ni1 and Space after ni show as ni. This happens only if
// the keys before it are a syllable: xd and x with Space stay as they are, since x is none.
TEST_F(PinYinTableTest, SpecialModeRepresentation)
{
    EXPECT_EQ(hanyu->getSpecialModeRepresentation("nid"), "nid");
    EXPECT_EQ(hanyu->getSpecialModeRepresentation(""), "");
    const struct {
        const char* keys;
        const char* shown;
    } cases[] = {
        {"nid", "ni2"}, {"ni ", "ni"}, {"ni1", "ni"}, {"nix", "nix"}, {"xd", "xd"},
        {"d", "d"},     {"", ""},      {"sis", "si5"}, {"x ", "x "},  {"nif", "ni3"},
    };
    // The answer depends on the keys only, whatever look-up ran before.
    for (const char* before : {"", "zz", "ni", "ni3", "mign"}) {
        for (const auto& c : cases) {
            // The result is dropped; the call is made only for whatever it may leave behind in the
            // table.
            tongyong->convertKeystrokesToCode(before);
            EXPECT_EQ(tongyong->getSpecialModeRepresentation(c.keys), c.shown) << c.keys << " after " << before;
        }
    }
}

TEST_F(PinYinTableTest, TypingKeepsTheKeysAsTyped)
{
    ZTKeySequence sequence(nullptr, hanyu.get());
    ASSERT_TRUE(TablesTest::typeKeys(sequence, "ni"));
    EXPECT_EQ(sequence.representation(), "ni");
    EXPECT_FALSE(hanyu->isEndKeyTriggered(sequence.sequencePackage()));
    // The key goes into the same sequence, which now holds n, i and d. The tone completes the
    // syllable, and the held keys become ni2.
    ASSERT_TRUE(TablesTest::typeKeys(sequence, "d"));
    EXPECT_EQ(sequence.code(), "ㄋㄧˊ");
    EXPECT_EQ(sequence.sequence(), "ni2");
    EXPECT_EQ(sequence.representation(), "ni2");
    EXPECT_EQ(sequence.length(), 3u);
    EXPECT_TRUE(hanyu->isEndKeyTriggered(sequence.sequencePackage()));
    // This holds because SetUp stored a character under ni2.
    EXPECT_TRUE(hanyu->isVocabulary(sequence.sequence()));

    ZTKeySequence digits(nullptr, hanyu.get());
    EXPECT_FALSE(TablesTest::typeKeys(digits, "3"));  // a digit cannot start a syllable
}

TEST_F(PinYinTableTest, NearSoundsAreTitledInPinyin)
{
    const AVTwoDCandidateData near = hanyu->getSimilarCandidates({"ㄋㄧˇ"}, 0);
    // Titles and cells match by position. The syllable asked for comes first, then its other
    // tones; the first tone is titled ni although its character is stored under ni1.
    EXPECT_EQ(near.titles, (Texts{"ni3", "ni", "ni2"}));
    EXPECT_EQ(near.cells, (std::vector<Texts>{{"你"}, {"妮"}, {"泥"}}));
    EXPECT_TRUE(hanyu->isLegalBoPoMoFo("ㄋㄧ"));
    // Being in the pinyin map is not enough: ㄇㄧㄥ is there but no character is stored under ming1.
    // ㄌㄩ is not in the map either.
    EXPECT_FALSE(hanyu->isLegalBoPoMoFo("ㄇㄧㄥ"));
    EXPECT_FALSE(hanyu->isLegalBoPoMoFo("ㄌㄩ"));
}

// The layout tables are added before a pinyin table is dropped, so the dropped table is the only
// reason left for a throw. In the first block TongYongTable still loads from the same database,
// which shows that it does not need the Hanyu tolerance table.
TEST(PinYinTableConstruction, NeedsThePinyinTables)
{
    {
        TableDbFixture db;
        db.addLayoutTable("pinyin_gcin", "pinying", {{'n', "n"}}, " ", {});
        db.addLayoutTable("tongyong_gcin", "pinying", {{'n', "n"}}, " ", {});
        db.imtables().exec("DROP TABLE HanyuErrorTolerance;");
        std::unique_ptr<DAOFactory> factory = db.factory();
        EXPECT_THROW(HanYuTable t(factory.get()), std::runtime_error);
        EXPECT_NO_THROW(TongYongTable t(factory.get()));
    }
    {
        TableDbFixture db;
        db.addLayoutTable("tongyong_gcin", "pinying", {{'n', "n"}}, " ", {});
        db.imtables().exec("DROP TABLE pinyin_map;");
        std::unique_ptr<DAOFactory> factory = db.factory();
        EXPECT_THROW(TongYongTable t(factory.get()), std::runtime_error);
    }
}

}  // namespace
