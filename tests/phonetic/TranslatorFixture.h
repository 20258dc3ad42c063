// Fixtures of the translator tests: small engine tables written with the table writers, and a line to type into.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "RuleCompiler.h"
#include "phonetic/EngineTableModels.h"
#include "phonetic/WindowsBase.h"
#include "phonetic/translator.h"
#include "support/TestSupport.h"

namespace TranslatorTest {

// Semantic classes of the fixture tree: 1 Thing and 2 Act (categories); 3 person (under 1),
// 4 surname (under 3), 5 act (under 2), 6 given (under 3), 7 steady (under 1), 8 loose (under 1).
// Special classes: 0 steady, 1 Thing (runs), 4 act (digits), 6 loose, 7 surname, 8 given.
// Phrase kinds: 1 NP, 2 VP, 3 NAME (under 1).
enum : std::uint8_t { kThing = 1, kAct = 2, kPerson = 3, kSurname = 4, kActClass = 5, kGiven = 6, kSteady = 7, kLoose = 8 };
enum : std::uint8_t { kNP = 1, kVP = 2, kNAME = 3 };

/// Big5 value of the first character of UTF-8 text.
std::uint16_t big5Of(const std::string& utf8);
/// Rule information of one tag: the class, the cluster class and optional first and second clusters.
std::vector<std::uint8_t> tagData(std::uint8_t semClass, bool clusterClass1 = false,
                                  const std::vector<std::uint8_t>& firstCluster = {},
                                  const std::vector<std::uint8_t>& secondCluster = {});

/// Rule information of one tag with a single cluster, as its second cluster when second, else as its first.
std::vector<std::uint8_t> tagDataWith(std::uint8_t semClass, bool clusterClass1, bool second,
                                      const std::vector<std::uint8_t>& cluster);

/// Models of the six engine tables, built up by the test, then written and loaded.
class Tables {
public:
    Tables();

    /// A syllable (UTF-8 Zhuyin, or "#" and a key) with its characters in order; every character also
    /// becomes a single-character word of the main dictionary. Returns the syllable.
    std::string syllable(const std::string& zhuyin, const std::string& characters);
    /// The first count (at most 8) of ㄅㄚ 八巴, ㄆㄚ 趴爬, ㄇㄚ 媽麻, ㄈㄚ 發罰, ㄉㄚ 搭達, ㄊㄚ 他塔,
    /// ㄋㄚ 拿那, ㄌㄚ 拉啦: the first character of each is its principal one.
    void addSyllables(int count);
    /// Rule data of the single-character word of character (its rule information entries).
    void charTags(const std::string& character, std::uint8_t tagCount, const std::vector<std::uint8_t>& ruleData);
    /// Inline classes of the single-character word of character.
    void charClasses(const std::string& character, const std::vector<std::uint8_t>& classes);
    /// A word: syllables space-separated, its characters, base scores A and B.
    MainDictionaryWord& word(const std::string& syllables, const std::string& characters, std::uint8_t scoreA,
                             std::uint8_t scoreB);

    /// Writes the tables into a temporary folder and loads them; fails the test when they do not load.
    WindowsBase& load();
    WindowsBase& base() { return *m_base; }
    /// Syllable index of a Zhuyin syllable in the loaded tables.
    short index(const std::string& zhuyin) const;

    SamePhoneticModel p2b;
    SemanticTreeModel camn;
    PhraseTreeModel phrase;
    EnvironmentTreeModel env;
    GeneralRuleModel gnrule;
    MainDictionaryModel zelto;

private:
    MainDictionaryWord* singleWord(const std::string& character);
    ZeltoTest::TempDir m_dir;
    std::unique_ptr<WindowsBase> m_base;
};

/// A lesson as the tests compare it: its characters (UTF-8), score and tentative bit.
struct Lesson {
    std::string word;
    int score;
    bool tentative;
    bool operator==(const Lesson& o) const { return word == o.word && score == o.score && tentative == o.tentative; }
};
std::ostream& operator<<(std::ostream& out, const Lesson& l);

/// A translator over its own memory, typed into at the end of the line; stands in for the editable line.
class Line : public translator {
public:
    /// records: the word-record capacity; growth: whether the stores may grow beyond it.
    explicit Line(WindowsBase& base, short records = 146, bool growth = true);
    ~Line() override = default;

    /// Appends a syllable (UTF-8 Zhuyin; several readings separated by "|"), fixed to a character
    /// when fixed is not empty; returns the provisional character (getRelatedLink's result).
    short type(const std::string& zhuyin, const std::string& fixed = "");
    /// Appends every syllable of a space-separated list.
    void typeAll(const std::string& syllables);
    /// Appends every syllable of a space-separated list, then translates the line.
    void translateAll(const std::string& syllables) {
        typeAll(syllables);
        translate();
    }
    /// Fixes the character (UTF-8) shown at a syllable unit, as the user's choice.
    void fix(short unit, const std::string& character);
    /// Appends a word-boundary mark.
    short mark();
    /// Appends a run of letters.
    void letters(const std::string& text);

    /// The text shown, in UTF-8.
    std::string shown() const;
    /// The attribute line, as bytes.
    std::string marks() const;
    /// Text committed from the head of the line (UTF-8).
    const std::string& committed() const { return m_committed; }
    /// Lessons handed to the learning store, when captured.
    std::vector<Lesson> lessons;
    /// Lessons go to the store as well as to lessons.
    bool passLessons = false;
    /// The word records at unit, in list order (UTF-8 text), only valid ones when validOnly.
    std::vector<std::string> wordsAt(short unit, bool validOnly = false) const;
    /// The record of word (UTF-8) at unit, 0 when absent.
    short recordOf(short unit, const std::string& word) const;
    /// Whether the monopoly-phrase registry may grow when full.
    bool registryGrows = true;
    /// Lets the store grow again or stops it.
    void setGrowth(bool on) { m_growth = on; }
    /// Number of free word records before the store must grow.
    short freeRecords() const;

    /// The champion chain of an overlap list (travelPhraseComb from entry 0) and its score.
    static std::vector<short> champion(std::vector<competingPhrase>& list, short& score);

    using translator::chooseTag;
    using translator::clearPhrases;
    using translator::resetScoresAndValidFlags;
    using translator::runRulesOfPhrases;
    using translator::singleSentenceProc;
    void setUpdate(short start, short end) {
        m_updStart = start;
        m_updEnd = end;
    }

protected:
    short delOneVocaFromHead() override;
    short incrementAuCut() override;
    int semnIncrement(short n) override;
    int linkIncrement(short n) override;
    short teach(learnRecord* lessons, short n) override;

private:
    short appendUnit(short code, short readings, short bytes);
    std::string textOf(const learnRecord& r) const;

    WindowsBase& m_base;
    bool m_growth;
    std::vector<au> m_units;
    std::vector<char> m_textBuf, m_fixedBuf, m_attrBuf;
    std::vector<auCut> m_cutBuf;
    std::vector<candidateSlot> m_slots;
    std::vector<std::int16_t> m_entries;
    std::string m_committed;
};

}  // namespace TranslatorTest
