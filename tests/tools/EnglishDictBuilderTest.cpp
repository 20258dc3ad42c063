// The English data build: the readers of SCOWL, hunspell-en-us, WordNet and presage, and the rows made from them.
#include "common/EnglishDictBuilder.h"
#include "common/EnglishSources.h"

#include "english/ZtCandidateInfo.h"
#include "support/TestSupport.h"
#include "util/SQLite3.h"

#include <gtest/gtest.h>

using namespace DataBuild;

namespace {

// Tests the English dictionary build stage by stage: inline source texts are parsed into an
// EnglishSources, EnglishDictBuilder::build turns that into rows held by an EnglishDictWriter, and
// the writer puts them in a SQLite file. Tests that run a build start from a fresh smallSources(),
// change some of its fields and look rows up by word with find(). Many expected frequencies are
// themselves computed with EnglishDictBuilder::frequency, so they follow a change of its formula,
// while separate tests pin the order and limits of its bands.
const char* const kAffixes =
    "SET UTF-8\n"
    "SFX G Y 2\n"
    "SFX G   e     ing        e\n"
    "SFX G   0     ing        [^e]\n"
    "SFX D Y 4\n"
    "SFX D   0     d          e\n"
    "SFX D   y     ied        [^aeiou]y\n"
    "SFX D   0     ed         [^ey]\n"
    "SFX D   0     ed         [aeiou]y\n"
    "SFX S Y 4\n"
    "SFX S   y     ies        [^aeiou]y\n"
    "SFX S   0     s          [aeiou]y\n"
    "SFX S   0     es         [sxzh]\n"
    "SFX S   0     s          [^sxzhy]\n"
    "SFX M Y 1\n"
    "SFX M   0     's         .\n";

// Several words are here to set a trap: "ruing" is "run" less its last letter plus "ing", "bed" is
// both the D form of "be" and a word with flags of its own, "Walker" has a capital, and "rare"
// sits at size 60. Other tests assert exact counts and whole next-word lists, so a word added here
// can change their results.
EnglishSources smallSources() {
    EnglishSources s;
    readScowlList("walk\nwalks\nwalked\nwalking\nmake\nmakes\nmaking\nstop\nstops\nstopped\nstopping\n"
                  "run\nruns\nruing\ncity\ncities\nbe\nbed\nbeds\nice\ncream\nthe\nend\nof\nWalker\n",
                  10, false, s.wordSizes);
    readScowlList("rare\nrares\ncaf\xc3\xa9\nwalk's\n", 60, false, s.wordSizes);
    readScowlList("don't\n'tis\nnot\n", 10, true, s.contractionSizes);
    // M is left out of the wanted flags although kAffixes defines it, so no possessives are
    // formed; R and T are wanted but have no rules here.
    s.affixes.read(kAffixes, "SDGRT");
    // The leading 9 is the entry count that opens a hunspell dictionary, not a word.
    readHunspellDictionary("9\nwalk/SDGM\nmake/GS\nstop/S\nstopped\nrun/S\ncity/SM\nbe/D\nbed/SM\nrare/S\n", s.flags);
    // The last number of each line is the count, the one before it the sense number. The two lines
    // for walk add up to 40 + 10 = 50.
    readSenseCounts("walk%2:38:00:: 1 40\nwalk%1:04:00:: 2 10\nice_cream%1:13:00:: 1 7\n", s.senseCounts);
    // Only ice_cream and cream_rare come out of these lines: the indented one is licence text,
    // "ice" is a single word and end_of_the_world is too long.
    readCollocations("  1 licence header line\nice_cream n 1 1 @ 1 0 07622061\nend_of_the_world n 1\nice n 2\n"
                     "cream_rare n 1\n",
                     s.collocations);
    countFollowers("00001740 03 n 01 entity 0 | the end of the walk; the end (the city) 10 walks walk's\n",
                   {"the", "end", "walk"}, s.followers);
    return s;
}

// Gives the first row spelled exactly so, capitals included, or null. The pointer leads into rows
// and lasts only as long as that vector stays unchanged.
const EnglishDictEntry* find(const std::vector<EnglishDictEntry>& rows, const std::string& word) {
    for (const EnglishDictEntry& e : rows)
        if (e.mWord == word) return &e;
    return nullptr;
}

TEST(EnglishSources, WordListsKeepLettersAndTheSmallestSize) {
    const EnglishSources s = smallSources();
    EXPECT_EQ(s.wordSizes.count("walk's"), 0u);
    EXPECT_EQ(s.wordSizes.count("caf\xc3\xa9"), 0u);
    EXPECT_EQ(s.wordSizes.at("Walker"), 10);
    // Starting from 35, the list of size 20 lowers the entry and the list of size 50 must not
    // raise it again, so the order in which lists are read does not matter.
    std::map<std::string, int> sizes{{"walk", 35}};
    readScowlList("walk\n", 20, false, sizes);
    readScowlList("walk\n", 50, false, sizes);
    EXPECT_EQ(sizes["walk"], 20);
    EXPECT_EQ(s.contractionSizes.count("don't"), 1u);
    EXPECT_EQ(s.contractionSizes.count("not"), 0u) << "a contraction holds one apostrophe";
}

TEST(EnglishSources, SenseCountsLeaveOutTheSensesOfProperNames) {
    std::map<std::string, int> counts;
    // The 1:03:00 sense is dropped for person, group and location but kept for animal, so the
    // sense number alone does not decide. Person keeps 1 of its 6834, group keeps the 4 of its
    // verb sense, and location disappears instead of staying with a zero.
    readSenseCounts("person%1:03:00:: 1 6833\nperson%1:08:00:: 2 1\ngroup%1:03:00:: 1 1345\ngroup%2:31:00:: 1 4\n"
                    "location%1:03:00:: 1 992\nanimal%1:03:00:: 1 67\nwalk%2:38:00:: 1 40\n",
                    counts);
    const std::map<std::string, int> expected = {{"person", 1}, {"group", 4}, {"animal", 67}, {"walk", 40}};
    EXPECT_EQ(counts, expected);
}

TEST(EnglishSources, AffixConditionsAndForms) {
    // A condition is matched against the end of the word, one letter for each bracket or plain
    // character. "city" ends in t and y and passes, "play" has a vowel before its y, and "y" alone
    // is too short for two places.
    EXPECT_TRUE(HunspellAffixes::conditionHolds("city", "[^aeiou]y"));
    EXPECT_FALSE(HunspellAffixes::conditionHolds("play", "[^aeiou]y"));
    EXPECT_TRUE(HunspellAffixes::conditionHolds("box", "[sxzh]"));
    EXPECT_TRUE(HunspellAffixes::conditionHolds("a", "."));
    EXPECT_FALSE(HunspellAffixes::conditionHolds("y", "[^aeiou]y"));
    const EnglishSources s = smallSources();
    // "citied" is no English word, but forms() applies the rules of whatever flags it is given;
    // here y becomes ies for S and ied for D.
    EXPECT_EQ(s.affixes.forms("city", "SD"), (std::set<std::string>{"cities", "citied"}));
    // "make" ends in e, so only the first G rule applies: strip the e, add ing.
    EXPECT_EQ(s.affixes.forms("make", "G"), (std::set<std::string>{"making"}));
    EXPECT_TRUE(s.affixes.forms("walk", "M").empty()) << "only the wanted flags are read";
    // An entry without flags is kept with an empty string, which differs from being absent: the
    // pattern test relies on "stopped" being known.
    EXPECT_EQ(s.flags.at("stopped"), "");
    EXPECT_EQ(s.senseCounts.at("walk"), 50);
    EXPECT_EQ(s.collocations, (std::set<std::string>{"cream_rare", "ice_cream"}));
}

// The gloss in smallSources() falls into the runs "the end of the walk", "the end" and "the city",
// then a number and two more words. Pairs are counted inside a run only, so "the end" is seen
// twice and "walk", which a semicolon follows, gets no followers at all.
TEST(EnglishSources, FollowersAreCountedWithinPunctuation) {
    const EnglishSources s = smallSources();
    EXPECT_EQ(s.followers.at("the").at("end"), 2);
    EXPECT_EQ(s.followers.at("end").at("of"), 1);
    EXPECT_EQ(s.followers.at("the").count("walk"), 1u);
    EXPECT_EQ(s.followers.count("walk"), 0u) << "punctuation and digits cut the pairs";
    EXPECT_EQ(s.followers.at("end").count("the"), 0u) << "an opening bracket starts afresh";
    EXPECT_EQ(s.followers.at("the").at("city"), 1);
}

// A presage n-gram database holding the given SQL.
std::string presageDatabase(const ZeltoTest::TempDir& dir, SQLite3Format sql) {
    // The name is fixed, so a second call with the same folder opens the database made by the
    // first and runs its SQL on the tables already there.
    const std::string path = dir.file("database_en.db");
    SQLite3 db;
    EXPECT_EQ(db.open(path.c_str(), false), SQLITE_OK);
    EXPECT_EQ(db.execute(sql), SQLITE_OK);
    return path;
}

TEST(EnglishSources, UsageCountsLeaveOutContractionPieces) {
    ZeltoTest::TempDir dir;
    // Uses inside contractions are taken off the first piece: "don" has 5 - 5 = 0 left and drops
    // out, "won" keeps 3 - 2 = 1. "it" keeps all 9, because the word itself is used in "it's". The
    // pieces t, s and ll, the number, the misencoded word, the zero count and the NULL word give
    // no entry.
    const std::string path = presageDatabase(
        dir,
        "CREATE TABLE _1_gram (word TEXT, count INTEGER, UNIQUE(word));"
        "CREATE TABLE _2_gram (word_1 TEXT, word TEXT, count INTEGER, UNIQUE(word_1, word));"
        "INSERT INTO _1_gram VALUES ('the', 40), ('don', 5), ('won', 3), ('t', 8), ('s', 4), ('ll', 2), ('it', 9),"
        " ('1900', 6), ('cafÃ©', 2), ('zero', 0), (NULL, 7);"
        "INSERT INTO _2_gram VALUES ('don', 't', 5), ('won', 't', 2), ('it', 's', 4), ('it', 'is', 3);"_sql);
    std::map<std::string, int> counts;
    ASSERT_TRUE(readUsageCounts(path, counts).ok());
    EXPECT_EQ(counts, (std::map<std::string, int>{{"it", 9}, {"the", 40}, {"won", 1}}))
        << "don is only ever don't; it's is a use of it";
}

TEST(EnglishSources, UsageFollowersOfTheWantedWords) {
    ZeltoTest::TempDir dir;
    const std::string path = presageDatabase(
        dir,
        "CREATE TABLE _2_gram (word_1 TEXT, word TEXT, count INTEGER, UNIQUE(word_1, word));"
        "INSERT INTO _2_gram VALUES ('the', 'end', 3), ('the', 'walk', 1), ('the', '1900', 4), ('the', 's', 2),"
        " ('the', NULL, 2), ('the', 'city', 0), ('of', 'the', 5), ('don', 't', 6);"_sql);
    std::map<std::string, std::map<std::string, int>> followers;
    ASSERT_TRUE(readUsageFollowers(path, {"the", "don"}, followers).ok());
    // "don" is wanted, but its one follower is a contraction piece, so it gets no entry, not even
    // an empty one. "of" has a valid pair but was not asked for.
    EXPECT_EQ(followers, (std::map<std::string, std::map<std::string, int>>{{"the", {{"end", 3}, {"walk", 1}}}}));
    // This reopens the database made above and takes its pair table away, which has to be reported
    // as damage and not as a word without followers.
    const std::string unigramsOnly = presageDatabase(dir, "DROP TABLE _2_gram;"_sql);
    EXPECT_EQ(readUsageFollowers(unigramsOnly, {"the"}, followers).status, DataStatus::Damaged);
}

TEST(EnglishSources, UsageCountsFromAMissingOrForeignFileFail) {
    ZeltoTest::TempDir dir;
    std::map<std::string, int> counts;
    const DataResult missing = readUsageCounts(dir.file("none.db"), counts);
    EXPECT_EQ(missing.status, DataStatus::Unreadable);
    EXPECT_NE(missing.message.find("none.db"), std::string::npos) << missing.message;
    const std::string other = presageDatabase(dir, "CREATE TABLE words (word TEXT);"_sql);
    EXPECT_EQ(readUsageCounts(other, counts).status, DataStatus::Damaged);
    ZeltoTest::writeFile(dir.file("text.db"), "the 40\n");
    // Only failure is asserted for a file that is no database, not which status it gets.
    EXPECT_NE(readUsageCounts(dir.file("text.db"), counts).status, DataStatus::Ok);
    // The same map went through all three failing calls, so none of them may leave partial counts
    // behind.
    EXPECT_TRUE(counts.empty());
}

TEST(EnglishDictBuilder, UsageCountsOrderWordsWithinTheirBand) {
    const int the = EnglishDictBuilder::frequency(10, 0, 3823), andWord = EnglishDictBuilder::frequency(10, 0, 2244);
    // A use in running text weighs as much as four counted senses: 148 * 4 = 592 beats the 544
    // senses of "then", which is why its frequency equals that of 592 senses alone.
    const int then = EnglishDictBuilder::frequency(10, 544, 148), be = EnglishDictBuilder::frequency(10, 16667, 0);
    EXPECT_GT(the, andWord);
    EXPECT_GT(andWord, then) << "a function word without senses";
    EXPECT_EQ(then, EnglishDictBuilder::frequency(10, 592, 0)) << "the larger of the two measures";
    for (int f : {the, andWord, be}) {
        EXPECT_LT(f, EnglishDictBuilder::frequency(10, 1 << 30, 0)) << "the band's top is never reached";
        EXPECT_LE(f, 19999);
    }
    EXPECT_NE(the, be) << "large scores stay apart";
    EXPECT_LE(EnglishDictBuilder::frequency(20, 0, 1 << 30), 15000);
    // Even a huge count at size 35 stays below a word of size 20 with no count, so counts order
    // words inside a band and cannot lift them out of it.
    EXPECT_LT(EnglishDictBuilder::frequency(35, 0, 1 << 30), EnglishDictBuilder::frequency(20, 0, 0));
}

TEST(EnglishDictBuilder, FrequencyBands) {
    EXPECT_GT(EnglishDictBuilder::frequency(10, 0), 15000);
    EXPECT_GT(EnglishDictBuilder::frequency(10, 5), EnglishDictBuilder::frequency(10, 4));
    EXPECT_GE(EnglishDictBuilder::frequency(20, 0), 12001);
    EXPECT_LE(EnglishDictBuilder::frequency(20, 1000000), 15000);
    int previous = EnglishDictBuilder::frequency(20, 1000000);
    for (int size : {35, 40, 50, 55, 60}) {
        EXPECT_LT(EnglishDictBuilder::frequency(size, 1000000), previous) << size;
        // From the second round on, previous is the lowest value of the size before, so the
        // highest value of each size is compared with that floor and overlapping bands fail the
        // test.
        previous = EnglishDictBuilder::frequency(size, 0);
    }
    // A pattern is stored in a row as one letter counted from "a", so the alphabet limits how many
    // there can be.
    EXPECT_LE(EnglishDictBuilder::patterns().size(), 26u);
}

TEST(EnglishDictBuilder, PatternsTakeTheFormsTheyExplain) {
    EnglishSources s = smallSources();
    EnglishDictWriter writer;
    const EnglishDictCounts counts = EnglishDictBuilder::build(s, writer);
    const auto& rows = writer.words();
    // Turns the tag letter of a row back into its pattern, "a" being the first one; a missing word
    // gives "?" so that the comparison fails without reading through null.
    const auto tagOf = [&](const std::string& word) {
        const EnglishDictEntry* e = find(rows, word);
        return e ? EnglishDictBuilder::patterns()[static_cast<std::size_t>(e->mTag[0] - 'a')] : std::string("?");
    };
    EXPECT_EQ(tagOf("walk"), "s ed ing");
    // An underscore in a pattern drops the last letter of the base and a star doubles it: "make"
    // with "_ing" gives "making", "stop" with "*ed" gives "stopped".
    EXPECT_EQ(tagOf("make"), "s _ing");
    EXPECT_EQ(tagOf("stop"), "s *ed *ing") << "stopped is a flagless hunspell entry";
    EXPECT_EQ(tagOf("run"), "s") << "ruing is no form of run";
    EXPECT_EQ(tagOf("city"), "_ies");
    for (const char* form : {"walks", "walked", "walking", "making", "stopped", "runs", "cities"})
        EXPECT_EQ(find(rows, form), nullptr) << form;
    ASSERT_NE(find(rows, "ruing"), nullptr);
    EXPECT_EQ(find(rows, "ruing")->mType, 0u);
    ASSERT_NE(find(rows, "be"), nullptr);
    EXPECT_EQ(find(rows, "be")->mType, 0u) << "bed is a word of its own";
    // A row carrying a pattern has type 64 and a plain word 0; "bed" has its own through "beds".
    EXPECT_EQ(find(rows, "bed")->mType, 64u);
    EXPECT_EQ(find(rows, "Walker")->mKeystroke, "walker");
    // The seven are walk, make, stop, run, city, bed and rare.
    EXPECT_EQ(counts.patternWords, 7u);
    EXPECT_EQ(find(rows, "walk")->mFreq, EnglishDictBuilder::frequency(10, 50));
}

TEST(EnglishDictBuilder, UsageCountsGoToTheLowerCaseWordOnly) {
    EnglishSources s = smallSources();
    // The 200 uses of "walker" must not reach the listed "Walker", since counts are kept under
    // lower-case spellings. For "walk" the 5 uses weigh 5 * 4 = 20, less than its 50 senses.
    s.usageCounts = {{"the", 300}, {"walker", 200}, {"walk", 5}};
    EnglishDictWriter writer;
    EnglishDictBuilder::build(s, writer);
    EXPECT_EQ(find(writer.words(), "the")->mFreq, EnglishDictBuilder::frequency(10, 0, 300));
    EXPECT_GT(find(writer.words(), "the")->mFreq, find(writer.words(), "walk")->mFreq);
    EXPECT_EQ(find(writer.words(), "walk")->mFreq, EnglishDictBuilder::frequency(10, 50)) << "its senses weigh more";
    EXPECT_EQ(find(writer.words(), "Walker")->mFreq, EnglishDictBuilder::frequency(10, 0)) << "a name";
}

TEST(EnglishDictBuilder, PresageCountsPassOverLowerCaseSpellingsOfRarerCapitalisedWords) {
    EnglishSources s = smallSources();
    // "walker" is now listed at 60 but "Walker" at 10, so the 200 uses are put down to the
    // capitalised word and the lower-case one gets nothing. "rare" and "Rare" share size 60, so
    // there "rare" keeps its count.
    s.wordSizes["walker"] = 60;
    s.wordSizes["rare"] = 60;
    s.wordSizes["Rare"] = 60;
    s.usageCounts = {{"walker", 200}, {"rare", 200}};
    s.usageFollowers = {{"the", {{"walker", 5}, {"rare", 4}}}};
    EnglishDictWriter writer;
    EnglishDictBuilder::build(s, writer);
    EXPECT_EQ(find(writer.words(), "walker")->mFreq, EnglishDictBuilder::frequency(60, 0)) << "mostly Walker";
    EXPECT_EQ(find(writer.words(), "rare")->mFreq, EnglishDictBuilder::frequency(60, 0, 200));
    // "walker" is missing although it is the most frequent pair; "rare" with 4 leads, then come
    // the gloss pairs.
    EXPECT_EQ(find(writer.words(), "the")->mNextWords, "rare end city walk");
}

TEST(EnglishDictBuilder, RunningTextGoesBeforeGlossesInNextWordLists) {
    EnglishSources s = smallSources();
    s.usageCounts = {{"walk", 5}, {"end", 5}, {"city", 5}, {"of", 5}};
    // "be" is known to presage only as a piece: no count of its own.
    s.usageFollowers = {{"the", {{"walk", 3}, {"city", 1}, {"end", 2}, {"be", 9}, {"unlisted", 7}}},
                        {"end", {{"of", 2}}}};
    EnglishDictWriter writer;
    EnglishDictBuilder::build(s, writer);
    EXPECT_EQ(find(writer.words(), "the")->mNextWords, "walk end city")
        << "pairs seen twice or more first; a pair seen once comes as the glosses rank it";
    EXPECT_EQ(find(writer.words(), "end")->mNextWords, "of") << "no word twice";
    EXPECT_EQ(find(writer.words(), "rare")->mNextWords, "") << "a rare word gets no list";
}

TEST(EnglishDictBuilder, ContractionsPhrasesAndNextWords) {
    EnglishSources s = smallSources();
    EnglishDictWriter writer;
    const EnglishDictCounts counts = EnglishDictBuilder::build(s, writer);
    const EnglishDictEntry* dont = find(writer.words(), "don't");
    ASSERT_NE(dont, nullptr);
    // Keystrokes leave the apostrophe out, so the contraction is found by typing its letters
    // alone.
    EXPECT_EQ(dont->mKeystroke, "dont");
    EXPECT_EQ(dont->mType, kZtTypeExactOnly);
    ASSERT_NE(find(writer.words(), "'tis"), nullptr);
    EXPECT_EQ(find(writer.words(), "'tis")->mKeystroke, "tis");
    EXPECT_EQ(counts.contractions, 2u);

    ASSERT_EQ(writer.phrases().size(), 1u) << "rare is a size-60 word; end_of_the_world has four words";
    const EnglishDictEntry& phrase = writer.phrases()[0];
    EXPECT_EQ(phrase.mWord, "ice cream");
    EXPECT_EQ(phrase.mType, 8u);
    // The phrase is scored as a size 35 word with its own 7 senses, although "ice" and "cream" are
    // both in the size 10 list.
    EXPECT_EQ(phrase.mFreq, EnglishDictBuilder::frequency(35, 7));

    EXPECT_EQ(find(writer.words(), "the")->mNextWords, "end city walk") << "most frequent first, then in word order";
    EXPECT_EQ(find(writer.words(), "rare")->mNextWords, "");
}

// Comparing whole files also catches what a query would not show, such as a time stamp or rows
// stored in a varying order.
TEST(EnglishDictBuilder, TheSameSourcesGiveTheSameBytes) {
    ZeltoTest::TempDir dir;
    std::string error;
    for (const char* name : {"one.db", "two.db"}) {
        EnglishDictWriter writer;
        EnglishDictBuilder::build(smallSources(), writer);
        ASSERT_TRUE(writer.write(dir.file(name), error)) << error;
    }
    const std::string one = ZeltoTest::readFile(dir.file("one.db"));
    // Two empty strings would be equal, so the comparison below means something only after this
    // check.
    EXPECT_FALSE(one.empty());
    EXPECT_EQ(one, ZeltoTest::readFile(dir.file("two.db")));
}

TEST(EnglishDictWriter, EachLettersWordsGoByFallingFrequencyInAFixedOrder) {
    const auto entry = [](const char* word, int freq, std::uint32_t type = 0) {
        EnglishDictEntry e;
        e.mWord = word;
        for (const char* c = word; *c; ++c) e.mKeystroke += static_cast<char>(*c >= 'A' && *c <= 'Z' ? *c + 32 : *c);
        e.mType = type;
        e.mFreq = freq;
        return e;
    };
    ZeltoTest::TempDir dir;
    std::string error;
    std::string first;
    // The order of the two rounds matters: the first one stores the bytes that the reversed one is
    // compared with.
    for (const bool reversed : {false, true}) {
        std::vector<EnglishDictEntry> rows = {entry("Tarim", 5000), entry("the", 19000), entry("tab", 9000),
                                              entry("Tab", 9000),   entry("taa", 9000),  entry("ant", 12000),
                                              entry("a", 17000),    entry("see you", 300, kZtTypePhrase)};
        if (reversed) std::reverse(rows.begin(), rows.end());
        EnglishDictWriter writer;
        for (const EnglishDictEntry& e : rows) ASSERT_TRUE(writer.add(e));
        const std::string path = dir.file(reversed ? "two.db" : "one.db");
        ASSERT_TRUE(writer.write(path, error)) << error;
        SQLite3 db;
        ASSERT_EQ(db.open(path.c_str(), true), SQLITE_OK);
        auto words = db.prepare("SELECT Word FROM EnglishDict ORDER BY id"_sql);
        ASSERT_TRUE(words);
        std::string order;
        while (words->step() == SQLITE_ROW) order += std::string(words->column_text(0)) + ",";
        // Rows go by first letter, then falling frequency. At 9000 "taa" has the smaller keys,
        // while "Tab" and "tab" share theirs and the capital sorts first. The phrase comes after
        // all words although s precedes t.
        EXPECT_EQ(order, "a,ant,the,taa,Tab,tab,Tarim,see you,") << "ties by keys, then by word";
        auto t = db.prepare("SELECT start, end FROM keyindex WHERE key = 't'"_sql);
        ASSERT_TRUE(t && t->step() == SQLITE_ROW);
        // Ids start at 1 and both ends are included: a and ant take 1 and 2, the five words in t
        // take 3 to 7.
        EXPECT_EQ(t->column_int(0), 3);
        EXPECT_EQ(t->column_int(1), 7);
        if (reversed) EXPECT_EQ(ZeltoTest::readFile(path), first) << "the order rows are added in does not matter";
        else first = ZeltoTest::readFile(path);
    }
}

TEST(EnglishDictBuilder, FormsThatCountsSeeGetRowsOfTheirOwn) {
    EnglishSources s = smallSources();
    // Each form is seen by a different source: "stopped" by running text, "walks" by running text
    // and glosses, "cities" by the sense counts. "walkings" has gloss counts but is in no word
    // list, and the total of three form rows shows it got none.
    s.usageCounts = {{"stopped", 15}, {"walk", 5}, {"walks", 2}};
    s.glossCounts = {{"walks", 3}, {"walkings", 9}};
    s.senseCounts["cities"] = 2;
    EnglishDictWriter writer;
    const EnglishDictCounts counts = EnglishDictBuilder::build(s, writer);
    struct Case {
        const char* form;
        int freq;
    };
    for (const Case& c : {Case{"stopped", EnglishDictBuilder::frequency(10, 0, 15)},
                          // walk's 50 senses were counted over walks too: half of them outweigh its own 4 x 2,
                          // which adds half of itself.
                          Case{"walks", EnglishDictBuilder::frequency(10, 50 / 2 + 4 * 2 / 2)},
                          Case{"cities", EnglishDictBuilder::frequency(10, 2)}}) {
        const EnglishDictEntry* row = find(writer.words(), c.form);
        ASSERT_NE(row, nullptr) << c.form;
        EXPECT_EQ(row->mType, 0u) << c.form;
        EXPECT_EQ(row->mFreq, c.freq) << c.form;
    }
    for (const char* unseen : {"walked", "walking", "stopping", "making"})
        EXPECT_EQ(find(writer.words(), unseen), nullptr) << unseen << ": no count sees it, its base's pattern offers it";
    // A form getting its own row must not cost the base its pattern, or the remaining forms, such
    // as "walking", could no longer be offered.
    for (const char* base : {"walk", "stop", "city"}) {
        ASSERT_NE(find(writer.words(), base), nullptr) << base;
        EXPECT_EQ(find(writer.words(), base)->mType, 64u) << base << " keeps its pattern";
    }
    EXPECT_EQ(counts.formRows, 3u);
}

TEST(EnglishDictBuilder, CommonWordsTheListsLackAreAdded) {
    EnglishSources s = smallSources();
    // Of these five only etc, Inc and inc become abbreviations; "walk" is a word already and
    // "e.g." contains full stops.
    readScowlList("etc\nInc\ninc\nwalk\ne.g.\n", 40, false, s.abbreviationSizes);
    readScowlList("stream\nTh\n", 20, false, s.wordSizes);
    s.flags["stream"] = "S";
    s.flags["cafe"] = "";
    // Running text alone adds no word: "streams" gets in through the S flag of "stream" and "cafe"
    // through its own hunspell entry, while "hallward" with 91 uses stays out.
    s.usageCounts = {{"streams", 4}, {"cafe", 3}, {"hallward", 91}, {"zorb", 1}, {"walker", 8}};
    EnglishDictWriter writer;
    const EnglishDictCounts counts = EnglishDictBuilder::build(s, writer);
    for (const char* added : {"etc", "Inc", "inc", "streams", "cafe"}) EXPECT_NE(find(writer.words(), added), nullptr) << added;
    EXPECT_EQ(find(writer.words(), "etc")->mFreq, EnglishDictBuilder::frequency(40, 0));
    EXPECT_EQ(find(writer.words(), "etc")->mType, kZtTypeExactOnly) << "offered when typed in full only";
    // Nor does a capitalised short form or symbol, so that a typed "Inc" or "Th" keeps the list of the words
    // it begins.
    EXPECT_EQ(find(writer.words(), "Inc")->mType, kZtTypeExactOnly);
    ASSERT_NE(find(writer.words(), "Th"), nullptr);
    EXPECT_EQ(find(writer.words(), "Th")->mType, kZtTypeExactOnly);
    EXPECT_EQ(find(writer.words(), "streams")->mType, 0u);
    // A word that no list contains is scored as if it were of size 60, here with its 3 uses.
    EXPECT_EQ(find(writer.words(), "cafe")->mFreq, EnglishDictBuilder::frequency(60, 0, 3));
    EXPECT_EQ(find(writer.words(), "e.g."), nullptr);
    EXPECT_EQ(find(writer.words(), "hallward"), nullptr) << "hunspell knows no such word";
    EXPECT_EQ(find(writer.words(), "zorb"), nullptr);
    EXPECT_EQ(find(writer.words(), "walker"), nullptr) << "Walker is listed";
    EXPECT_EQ(counts.abbreviations, 3u) << "walk is listed already";
    EXPECT_EQ(counts.usageWords, 2u);
}

// Three synsets in WordNet's data format: the usage domain "vulgarism", a word it marks in one sense only
// (the pointer's source word 02) and a collocation it marks whole.
const char* const kUsageNouns =
    "07124340 10 n 02 obscenity 0 vulgarism 0 003 @ 07128527 n 0000 -u 00000001 n 0000 -u 00000002 n 0000 | "
    "an offensive word\n"
    "00000001 10 n 02 dung 0 crap 0 001 ;u 07124340 n 0200 | obscene terms for feces\n"
    "00000002 10 n 01 the_shits 0 001 ;u 07124340 n 0000 | diarrhea\n"
    "00000003 10 n 01 vulgarism 0 000 | a word that is no domain\n";

TEST(EnglishSources, UsageDomainsMarkTheirWords) {
    // "ethnic_slur" names no synset in this text and simply adds nothing. The last synset is also
    // called vulgarism but points to no members, so its number must not appear.
    const std::set<std::string> domains = findUsageDomains(kUsageNouns, {"vulgarism", "ethnic_slur"});
    EXPECT_EQ(domains, (std::set<std::string>{"07124340"})) << "only a synset with members is a domain";
    std::set<std::string> marked;
    readUsageMarks(kUsageNouns, domains, marked);
    // "dung" shares a synset with "crap" but stays unmarked, because the pointer names the second
    // word only.
    EXPECT_EQ(marked, (std::set<std::string>{"crap", "the_shits"}));
}

TEST(EnglishDictBuilder, MarkedWordsAreNeverPredictedButStayWords) {
    EnglishSources s = smallSources();
    readScowlList("crap\ncraps\nshits\nshit\nlike\n", 10, false, s.wordSizes);
    s.flags["crap"] = "S";
    s.marked = {"crap", "the_shits"};
    s.collocations = {"the_shits", "the_crap", "crap_end", "the_like", "ice_cream"};
    s.usageCounts = {{"crap", 30}, {"craps", 6}, {"end", 9}, {"city", 9}};
    // The two leading pairs are the ones to suppress, so a miss would show at the head of the
    // list. "craps" is not in marked itself and is held back as the S form of "crap".
    s.usageFollowers = {{"the", {{"crap", 9}, {"craps", 8}, {"end", 4}, {"city", 3}}}};
    // The glosses offer "crap" too, and more often than "end", so the second source of next words
    // is tested as well.
    s.followers["the"]["crap"] = 5;
    EnglishDictWriter writer;
    const EnglishDictCounts counts = EnglishDictBuilder::build(s, writer);
    EXPECT_EQ(find(writer.words(), "the")->mNextWords, "end city walk");
    ASSERT_NE(find(writer.words(), "crap"), nullptr) << "still typed and completed";
    std::vector<std::string> phrases;
    for (const EnglishDictEntry& e : writer.phrases()) phrases.push_back(e.mWord);
    // "the end" and "the city" are not among the collocations set above; they come from the
    // running-text pairs.
    EXPECT_EQ(phrases, (std::vector<std::string>{"crap end", "ice cream", "the city", "the end", "the like"}))
        << "a marked word may start a phrase, never follow in one";
    EXPECT_EQ(counts.markedLeftOut, 2u);
}

TEST(EnglishDictBuilder, RunningTextPairsLeadThePredictionsAsPhrases) {
    EnglishSources s = smallSources();
    readScowlList("like\nleast\nsame\n", 10, false, s.wordSizes);
    s.collocations = {"the_like", "the_least", "ice_cream", "the_end"};
    s.senseCounts["the_end"] = 3;
    s.usageCounts = {{"same", 40}, {"end", 9}, {"like", 9}, {"city", 9}, {"walk", 9}, {"of", 9}};
    // For "the" the three strongest pairs are same, end and city, leaving out walk with 4.
    // Together with the collocations the like, the least and ice cream that makes the six phrases
    // counted below.
    s.usageFollowers = {{"the", {{"same", 12}, {"end", 6}, {"like", 1}, {"city", 5}, {"walk", 4}}}, {"end", {{"of", 5}}}};
    EnglishDictWriter writer;
    const EnglishDictCounts counts = EnglishDictBuilder::build(s, writer);
    std::map<std::string, int> freq;
    for (const EnglishDictEntry& e : writer.phrases()) freq[e.mWord] = e.mFreq;
    // The size has to be checked before the lookups, because operator[] would add an entry for a
    // missing phrase.
    EXPECT_EQ(freq.size(), 6u);
    EXPECT_EQ(freq["the same"], EnglishDictBuilder::frequency(20, 0, 12));
    EXPECT_EQ(freq["the end"], EnglishDictBuilder::frequency(20, 0, 6)) << "the pair's use outranks the collocation";
    EXPECT_EQ(freq["the city"], EnglishDictBuilder::frequency(20, 0, 5));
    // Pairs from running text are scored in the size 20 band, so they stand above a phrase known
    // only as a collocation.
    EXPECT_GT(freq["the end"], freq["the like"]) << "a pair seen once is no phrase of its own";
    EXPECT_GT(freq["the city"], freq["the least"]);
    EXPECT_EQ(freq.count("the walk"), 0u) << "three pairs lead the list";
    EXPECT_EQ(freq.count("end of"), 0u) << "no collocation begins with end: its next-word list leads";
    // "the same" and "the city" are new; "the end" was a collocation already and only gets a
    // better score.
    EXPECT_EQ(counts.usagePhrases, 2u);
}

TEST(EnglishDictBuilder, FormsMustBeFoundThroughTheirBase) {
    EXPECT_TRUE(EnglishDictBuilder::foundThroughBase("walk", "walking"));
    EXPECT_TRUE(EnglishDictBuilder::foundThroughBase("city", "cities"));
    EXPECT_TRUE(EnglishDictBuilder::foundThroughBase("make", "making"));
    // "computer" begins with the whole of "compute" and still fails, so starting with the base is
    // not enough.
    EXPECT_FALSE(EnglishDictBuilder::foundThroughBase("compute", "computer")) << "no r in compute";
    EXPECT_FALSE(EnglishDictBuilder::foundThroughBase("stop", "stopped"));
    // "stoped" is no word; it differs from "stopped" by one p only, which shows that the doubled
    // letter is what makes the form fail.
    EXPECT_TRUE(EnglishDictBuilder::foundThroughBase("stop", "stoped"));
}

}  // namespace
