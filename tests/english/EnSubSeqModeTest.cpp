// The English sub-sequence mode over a small installed dictionary and fresh user files: construction and
// wiring, learning the selected candidate, deletion, speed mode, re-opening the dictionary, and candidate
// generation with its phrase retries, capital queries, punctuation, spelling suggestions and typed text.
#include "english/EnSubSeqMode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>

#include "SubSeqDictFixture.h"
#include "english/EnglishCharClass.h"
#include "english/EnglishDictWriter.h"
#include "english/HunspellBridge.h"
#include "english/ZtRankingState.h"
#include "framework/OVService.h"
#include "support/TestSupport.h"

namespace {

// Drives EnSubSeqMode as a whole over a dictionary and user files in temporary folders. The
// fixture SubSeqMode builds a new mode for each test; generate asks the mode for its list, while
// direct asks the manager underneath, so many expected lists are derived from the same data
// instead of being written down. NoticeService records the messages of the speed switch.
// SpellingSuggestions adds a spelling dictionary through a bridge shared by the whole process, so
// its set-up and tear-down have to stay paired.
class NoticeService : public OVService {
public:
    void beep() override {}
    void notify(const std::string& message) override { notices.push_back(message); }
    void notify(const std::string& message, bool) override { notices.push_back(message); }
    void fireWordCompleteEvent(const std::string&, const std::string&) override {}
    void fireWordFocusChangedEvent(const std::string&) override {}
    void addWordFocusChangedListener(std::shared_ptr<Function<void, std::string>>) override {}
    std::vector<std::vector<std::string>> getIdiom2DCandidateData(const std::wstring&) override { return {}; }
    const char* locale() override { return "en"; }
    bool isLearningEnabled() override { return true; }
    void featureTextToSpeech(const std::string&) override {}
    std::vector<std::string> notices;
};

std::vector<std::string> words(const std::vector<ZtCandidateInfo>& list) {
    std::vector<std::string> out;
    for (const ZtCandidateInfo& c : list) out.push_back(c.mWord);
    return out;
}

// Whole words are compared with their case, so Hello does not count as hello; the tests on typed
// capitals depend on that.
bool holds(const std::vector<std::string>& list, const std::string& word) {
    return std::find(list.begin(), list.end(), word) != list.end();
}

// Holds one mode with its own dictionary and user folder, so that words learned in one test cannot
// show up in another.
class SubSeqMode : public testing::Test {
protected:
    void SetUp() override {
        // The ranking state is reached without any object, so it outlives a mode. Without the
        // reset an earlier test could change the order of a later list.
        ResetRankingState();
        dictPath = installed.file("Modules/ZODOVerezud/DictEn.db");
        ASSERT_TRUE(ZeltoTest::writeFile(dictPath, ""));
        EnglishTest::writeSubSeqDictionary(dictPath);
        // The two roots are kept apart: the first is where the dictionary was just written, the
        // second receives the user files.
        config = SpecialMode::createZODOVerezudConfig("ZODOVerezud", 10000, AVPath(installed.path()),
                                                      AVPath(userData.path()));
        mode = std::make_unique<EnSubSeqMode>(config);
    }
    void TearDown() override {
        // The mode goes before the reset, so that nothing done while it closes can touch the
        // cleared ranking state.
        mode.reset();
        ResetRankingState();
    }

    // Starts from an empty list, so the returned count must equal the list's size. The check runs
    // with each call and thus covers the odd texts further down as well.
    std::vector<ZtCandidateInfo> generate(const std::string& text, const ZtInputCondition* condition = nullptr) {
        std::vector<ZtCandidateInfo> list;
        const int count = mode->generateCandidates(list, text, condition);
        EXPECT_EQ(count, static_cast<int>(list.size())) << text;
        return list;
    }
    // The manager's own answer for keys, as the mode asks it.
    std::vector<ZtCandidateInfo> direct(const std::string& keys, bool jumpSearch) {
        // The flag stays on the manager after the call, so it is set anew for each question and
        // does not depend on what was asked before.
        mode->corpusMgr().mJumpSearch = jumpSearch ? 1 : 0;
        std::vector<ZtCandidateInfo> out;
        // The manager works on a local copy, so whatever it does to the text cannot reach the
        // caller's keys.
        std::string typed = keys;
        mode->corpusMgr().GetCandidates(out, typed, 0, nullptr);
        return out;
    }
    // Looks in the manager's loaded user rows and not in a candidate list, so a word that comes
    // only from the dictionary does not count.
    bool isUserRow(const std::string& word) {
        for (const ZtCandidateInfo& row : mode->corpusMgr().mUserCorpus)
            if (row.mWord == word) return true;
        return false;
    }

    // The order of the members matters: the mode is declared last and is therefore destroyed
    // first, while the folders with its files still exist.
    ZeltoTest::TempDir installed;
    ZeltoTest::TempDir userData;
    std::string dictPath;
    SpecialModeConfig config;
    std::unique_ptr<EnSubSeqMode> mode;
};

TEST_F(SubSeqMode, ConstructionOpensItsFilesAndWiresManagerAndStore) {
    ZtCorpusDBHelper& db = mode->corpusDB();
    EXPECT_TRUE(db.isSystemDictOpen());
    EXPECT_EQ(db.mSystemDictPath, dictPath);
    EXPECT_TRUE(db.mUserDB.isOpen);
    EXPECT_TRUE(db.mSyncDB.isOpen);
    EXPECT_EQ(db.mUserDictPath, userData.file("SearchTypingDataENG2.db"));
    EXPECT_EQ(db.mSyncDictPath, userData.file("SearchTypingSyncENG.db"));
    // The 10000 given to the configuration has to arrive here unchanged.
    EXPECT_EQ(db.mExplicitCapacity, 10000);
    EXPECT_EQ(db.mLearnedLimit, 1000);
    // Manager and store refer to each other: the manager keeps the store's address, and the store
    // keeps the address of the manager's pools. Both belong to the mode, so neither may be
    // replaced alone without renewing the other's pointer.
    EXPECT_EQ(mode->corpusMgr().mCorpusDB, &db);
    EXPECT_EQ(db.mPools, &mode->corpusMgr().mPools);

    EXPECT_TRUE(mode->isReady());
    EXPECT_TRUE(mode->isSubSeq());
    EXPECT_FALSE(mode->isAcronym());
    EXPECT_FALSE(mode->preSearch());
    EXPECT_EQ(mode->firstPageSize(), 3);
    EXPECT_EQ(mode->pageSize(), 9);
    EXPECT_EQ(mode->name(), "EnSubSeq");
    EXPECT_EQ(mode->getModeDisplayPrefix(), "Sub Sequence");
    for (const char* keys : {"", "hel", "NYT", "in the wor"}) EXPECT_EQ(mode->KeystrokesRepresentation(keys, keys), "");
    EXPECT_FALSE(mode->isSpeedMode());
    EXPECT_EQ(mode->englishMode(), 0);
}

TEST_F(SubSeqMode, ANewModeLoadsTheWordsLearnedBefore) {
    ASSERT_EQ(mode->selectCandidate("zebra", "zeb"), ZtCorpusDBHelper::kAddInserted);
    // The new mode is built before the assignment destroys the old one. The word must therefore be
    // stored at the moment it is selected, not when the old mode closes.
    mode = std::make_unique<EnSubSeqMode>(config);
    EXPECT_TRUE(isUserRow("zebra"));
    EXPECT_TRUE(holds(words(generate("zeb")), "zebra"));
}

TEST_F(SubSeqMode, AMissingDictionaryLeavesAWorkingModeOfUserWords) {
    SpecialModeConfig missing = config;
    missing.systemDictPath = installed.file("Modules/ZODOVerezud/Missing.db");
    // The capture has to surround the construction, because the complaint about the file is
    // written there and not by a later call.
    testing::internal::CaptureStderr();
    mode = std::make_unique<EnSubSeqMode>(missing);
    const std::string diagnostics = testing::internal::GetCapturedStderr();
    EXPECT_NE(diagnostics.find("Missing.db"), std::string::npos) << diagnostics;
    EXPECT_TRUE(mode->isReady());
    EXPECT_FALSE(mode->corpusDB().isSystemDictOpen());
    EXPECT_TRUE(generate("hel").empty());
    // With no dictionary open the only source is the user's own words, so heli can give helium and
    // nothing else.
    ASSERT_EQ(mode->selectCandidate("helium", "hel"), ZtCorpusDBHelper::kAddInserted);
    EXPECT_EQ(words(generate("heli")), (std::vector<std::string>{"helium"}));
}

TEST_F(SubSeqMode, SelectionLearnsTheWordWithoutItsTrailingMarks) {
    struct Case { const char* text; int code; const char* learned; };
    // The cases share one mode and build on each other. "zebra!!" is stored as zebra, so the plain
    // zebra in the last row finds its row and is an update, not an insertion. The phrase "see
    // you!" keeps its mark, unlike the single word. A text of marks only leaves nothing to learn
    // and answers 0.
    for (const Case& c : {Case{"zebra!!", ZtCorpusDBHelper::kAddInserted, "zebra"},
                          Case{"see you!", ZtCorpusDBHelper::kAddInserted, "see you!"},
                          Case{"!!!", 0, nullptr}, Case{"", 0, nullptr},
                          Case{"zebra", ZtCorpusDBHelper::kAddUpdated, "zebra"}}) {
        // Taken anew for each case, since the cases before it may have added rows. Where nothing
        // is to be learned, the count must stay the same.
        const std::size_t before = mode->corpusMgr().mUserCorpus.size();
        EXPECT_EQ(mode->selectCandidate(c.text, "keys"), c.code) << c.text;
        if (c.learned)
            EXPECT_TRUE(isUserRow(c.learned)) << c.text;
        else
            EXPECT_EQ(mode->corpusMgr().mUserCorpus.size(), before) << c.text;
    }
    EXPECT_FALSE(isUserRow("zebra!!"));
    EXPECT_FALSE(isUserRow("!!!"));
}

TEST_F(SubSeqMode, DeletionAnswersWhetherAUserRowWentAway) {
    ASSERT_EQ(mode->selectCandidate("zebra", "zeb"), ZtCorpusDBHelper::kAddInserted);
    ASSERT_TRUE(holds(words(generate("zeb")), "zebra"));
    EXPECT_TRUE(mode->deleteWordFromDB(std::string("zebra")));
    EXPECT_FALSE(holds(words(generate("zeb")), "zebra"));
    // The second call finds no row any more, so it answers false although the same word was
    // deleted just before.
    EXPECT_FALSE(mode->deleteWordFromDB(std::string("zebra")));
    EXPECT_FALSE(mode->deleteWordFromDB(std::string("hello"))) << "a dictionary word no user row holds";
    // The refused deletion must not hide the dictionary's own word either.
    EXPECT_TRUE(holds(words(generate("hel")), "hello"));
    EXPECT_FALSE(mode->deleteWordFromDB(std::string()));
}

TEST_F(SubSeqMode, SetSystemDictEnKeepsTheOpenDictionaryWhole) {
    const std::vector<std::string> before = words(generate("hel"));
    ASSERT_TRUE(holds(before, "hello"));
    // Each of the two other dictionaries holds a single word, zebu here and zebra in the one
    // below. Whichever turned up in the answer to zeb would tell which file had been loaded by
    // mistake.
    ZeltoTest::TempDir other;
    EnglishDictWriter zoo;
    ASSERT_TRUE(zoo.add({"zebu", "zebu", 0, "", 100, ""}));
    std::string error;
    ASSERT_TRUE(zoo.write(other.file("Other.db"), error)) << error;
    // The configured file is replaced, then removed: the open dictionary is not loaded again, so its words
    // and its phrases keep answering together.
    EnglishDictWriter replaced;
    ASSERT_TRUE(replaced.add({"zebra", "zebra", 0, "", 100, ""}));
    ASSERT_TRUE(replaced.write(dictPath, error)) << error;
    // The phrases are counted beforehand and must not be zero, or the comparison in the loop would
    // also hold for a dictionary without phrases.
    const std::size_t phrases = mode->corpusDB().systemPhrases().size();
    ASSERT_GT(phrases, 0u);
    // The first round runs with the configured file replaced, the second with the file gone, since
    // it is removed at the end of each round.
    for (int step = 0; step < 2; ++step) {
        mode->setSystemDictEn({other.file("Other.db")});
        EXPECT_EQ(mode->corpusDB().mSystemDictPath, dictPath) << step;
        EXPECT_EQ(words(generate("hel")), before) << step;
        const std::vector<std::string> zeb = words(generate("zeb"));
        EXPECT_FALSE(holds(zeb, "zebra")) << step;
        EXPECT_FALSE(holds(zeb, "zebu")) << step;
        EXPECT_EQ(mode->corpusDB().systemPhrases().size(), phrases) << step;
        std::remove(dictPath.c_str());
    }
}

TEST_F(SubSeqMode, SetSystemDictEnOpensTheConfiguredDictionaryWhenNoneIsOpen) {
    // The mode is closed before its file is removed, so the next one starts at a path where there
    // is nothing to open.
    mode.reset();
    std::remove(dictPath.c_str());
    mode = std::make_unique<EnSubSeqMode>(config);
    ASSERT_FALSE(mode->corpusDB().mSystemDB.isOpen);
    EXPECT_FALSE(holds(words(generate("hel")), "hello"));
    EnglishTest::writeSubSeqDictionary(dictPath);
    // The list of paths is empty, and still the dictionary opens: the path comes from the
    // configuration, not from the argument.
    mode->setSystemDictEn({});
    EXPECT_TRUE(mode->corpusDB().mSystemDB.isOpen);
    EXPECT_TRUE(holds(words(generate("hel")), "hello"));
}

TEST_F(SubSeqMode, SpeedModeTogglesWithItsNotices) {
    NoticeService service;
    EXPECT_TRUE(mode->switchSpeedMode(&service));
    EXPECT_TRUE(mode->isSpeedMode());
    EXPECT_TRUE(mode->switchSpeedMode(&service));
    EXPECT_FALSE(mode->isSpeedMode());
    EXPECT_EQ(service.notices, (std::vector<std::string>{"Switch To Speed Mode", "Switch To Normal Mode"}));
    // A null service means only that no notice is sent; the mode still switches.
    EXPECT_TRUE(mode->switchSpeedMode(nullptr));
    EXPECT_TRUE(mode->isSpeedMode());
}

TEST_F(SubSeqMode, SpeedModeChangesWhatTheListsHide) {
    mode->setSpeedMode(true);
    std::vector<ZtCandidateInfo> list = generate("hel");
    ASSERT_TRUE(holds(words(list), "hello"));
    mode->hideCandidateIfSpeedMode("hel", list);
    // Words of up to five letters are gone, hello among them, while helpful with seven and helper
    // with six remain in their order.
    EXPECT_EQ(words(list), (std::vector<std::string>{"helpful", "helper"}));

    // hello alone answers hello: hidden, yet in speed mode the typing goes on.
    const std::vector<ZtCandidateInfo> all = generate("hello");
    // One candidate is picked out by hand because the answer depends on the number: with a second
    // one beside hello, speed mode would answer true.
    const auto hello = std::find_if(all.begin(), all.end(), [](const ZtCandidateInfo& c) { return c.mWord == "hello"; });
    ASSERT_NE(hello, all.end());
    std::vector<ZtCandidateInfo> single{*hello};
    EXPECT_FALSE(mode->hideCandidateWhenMatchedCandidate(single, "hello"));
    EXPECT_TRUE(single.empty());
    mode->setSpeedMode(false);
    std::vector<ZtCandidateInfo> normal = generate("hello");
    ASSERT_FALSE(normal.empty());
    // Makes sure that the exact word really leads the list before the hiding is judged.
    EXPECT_EQ(normal.front().mKeystroke, "hello");
    EXPECT_TRUE(mode->hideCandidateWhenMatchedCandidate(normal, "hello"));
    EXPECT_TRUE(normal.empty());
}

TEST_F(SubSeqMode, TheDisplayFormConvertsWhatTheListFormGenerates) {
    const std::vector<ZtCandidateInfo> list = generate("hel");
    const std::vector<CandidateInfo> shown = mode->generateCandidates(std::string("hel"));
    ASSERT_EQ(shown.size(), list.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
        EXPECT_EQ(shown[i].value, list[i].mWord);
        EXPECT_EQ(shown[i].keystroke, "hel");
    }
    // A copy is changed here, since shown is needed once more for the speed mode step at the end.
    std::vector<CandidateInfo> highlighted = shown;
    mode->updateCandidatesHighlight(highlighted);
    // The expected points are worked out from the display text and the typed keys, so what the
    // conversion had put there before does not matter.
    for (const CandidateInfo& c : highlighted)
        EXPECT_EQ(c.highlightPoints, EnCandidateRules::generateCandidateHightlightPos(c.displayText, "hel"));
    std::vector<CandidateInfo> exact = mode->generateCandidates(std::string("hello"));
    EXPECT_TRUE(mode->hideCandidateWhenMatchedCandidate(exact));
    std::vector<CandidateInfo> speed = shown;
    mode->setSpeedMode(true);
    mode->hideCandidateIfSpeedMode("hel", speed);
    for (const CandidateInfo& c : speed) EXPECT_GT(c.value.size(), 5u);
}

TEST_F(SubSeqMode, AnEmptyTextLeavesTheListAlone) {
    // The list is filled beforehand to show that an empty text neither clears it nor adds to it;
    // the returned 0 is the only answer.
    std::vector<ZtCandidateInfo> list{ZtCandidateInfo("kept", "kept")};
    EXPECT_EQ(mode->generateCandidates(list, "", nullptr), 0);
    EXPECT_EQ(words(list), (std::vector<std::string>{"kept"}));
}

TEST_F(SubSeqMode, ABlankAloneAsksForPredictionsWithALeadingBlank) {
    // The text of the condition is what stands before the typed blank, and the predictions
    // continue from it.
    ZtInputCondition condition;
    condition.setText("we saw the");
    const std::vector<ZtCandidateInfo> predicted = direct(" ", true);
    const std::vector<ZtCandidateInfo> list = generate(" ", &condition);
    ASSERT_FALSE(list.empty());
    // Exactly one blank belongs in front: the first character must be one and the second must not,
    // which would catch a prediction that got its blank twice. The size is asserted first so that
    // both characters exist.
    for (const ZtCandidateInfo& c : list) {
        ASSERT_GE(c.mWord.size(), 2u);
        EXPECT_EQ(c.mWord[0], ' ') << c.mWord;
        EXPECT_NE(c.mWord[1], ' ') << c.mWord;
        EXPECT_EQ(c.mMatchCode, " ");
    }
    EXPECT_TRUE(generate(" ").empty()) << "no condition text, nothing to predict from";
}

TEST_F(SubSeqMode, APhraseIsRetriedWithoutItsFirstWordsUntilAHitOrOneWord) {
    // qqq and xzq block every phrase match; the last word is completed alone.
    const std::vector<ZtCandidateInfo> hel = generate("qqq xzq hel");
    ASSERT_FALSE(hel.empty());
    // After the retries the result has to equal that of hel alone, both in words and in order. The
    // match code is hel too, without the words that were dropped on the way.
    EXPECT_EQ(words(hel), words(generate("hel")));
    for (const ZtCandidateInfo& c : hel) EXPECT_EQ(c.mMatchCode, "hel");
    // Ending in a blank leaves an empty word: the query for the empty text predicts nothing here.
    EXPECT_TRUE(generate("qqq xzq ").empty());
    // A hit after one retry: "in the wor" answers, and its short words let wor be completed too.
    const std::vector<std::string> retried = words(generate("qqq in the wor"));
    EXPECT_EQ(retried, words(generate("in the wor")));
}

TEST_F(SubSeqMode, ShortWordsBeforeAWordMergeThePhraseHitsWithTheWordsCompletions) {
    // The two halves are asked in different ways: the phrase with jump search off, the single word
    // with it on. Both must give something, or the alternation below would prove nothing.
    std::vector<ZtCandidateInfo> phrases = direct("in the wor", false);
    ASSERT_FALSE(phrases.empty());
    std::vector<ZtCandidateInfo> completions = direct("wor", true);
    ASSERT_FALSE(completions.empty());
    std::vector<std::string> expected;
    // Works out the order independently: one phrase, one completion, and so on with the phrases
    // first, until both are used up. With three phrases and one completion that is phrase,
    // completion, phrase, phrase.
    for (std::size_t i = 0; i < phrases.size() || i < completions.size(); ++i) {
        if (i < phrases.size()) expected.push_back(phrases[i].mWord);
        if (i < completions.size()) expected.push_back(completions[i].mWord);
    }
    const std::vector<ZtCandidateInfo> list = generate("in the wor");
    EXPECT_EQ(words(list), expected);
    // The first two rows show the two sources: a phrase with a blank in it, then a completion
    // whose match code is only the last word.
    EXPECT_NE(list[0].mWord.find(' '), std::string::npos);
    EXPECT_EQ(list[1].mMatchCode, "wor");

    // A long word before the typed one keeps the phrase hits alone.
    const std::vector<ZtCandidateInfo> longHead = generate("see you lat");
    for (const ZtCandidateInfo& c : longHead) EXPECT_NE(c.mWord.find(' '), std::string::npos) << c.mWord;
}

TEST_F(SubSeqMode, CapitalsAskForTheWordsTheyBegin) {
    struct Case { const char* typed; const char* query; const char* matched; };
    // The query is what the manager is asked, the match code what the candidates show. NYT is
    // searched as "n y t" but still shows NYT, while the at sign is missing from both.
    for (const Case& c : {Case{"NYT", "n y t", "NYT"}, Case{"NBA", "n b a", "NBA"},
                          Case{"NewYork", "new york", "NewYork"},
                          Case{"@hello", "hello", "hello"}}) {
        const std::vector<ZtCandidateInfo> expected = direct(c.query, true);
        // Guards against two empty lists passing as equal.
        ASSERT_FALSE(expected.empty()) << c.query;
        const std::vector<ZtCandidateInfo> list = generate(c.typed);
        EXPECT_EQ(words(list), words(expected)) << c.typed;
        for (const ZtCandidateInfo& candidate : list) EXPECT_EQ(candidate.mMatchCode, c.matched) << c.typed;
    }
    EXPECT_TRUE(holds(words(generate("NYT")), "new york times"));
    EXPECT_TRUE(holds(words(generate("NBA")), "national basketball association"));
    EXPECT_TRUE(generate("@h").empty()) << "a query of one letter gives nothing";
}

TEST_F(SubSeqMode, EnglishModesChangeTheCapitalQuery) {
    // In mode 2 small letters are spelled out as well, so nyt asks the same as NYT does in mode 0.
    // A single n would be a query of one letter and gives nothing.
    mode->setEnglishMode(2);
    EXPECT_EQ(words(generate("nyt")), words(direct("n y t", true)));
    EXPECT_TRUE(generate("n").empty());
    // Mode 1 does not spell out capitals, so the three letters do not lead to the phrase of three
    // words.
    mode->setEnglishMode(1);
    const std::vector<ZtCandidateInfo> plain = generate("NYT");
    EXPECT_FALSE(holds(words(plain), "new york times"));
    EXPECT_TRUE(generate("qqq in the world").empty()) << "no retries in mode 1";
}

TEST_F(SubSeqMode, AFinalCapitalKeepsOnlyWordsEndingInIt) {
    // Shows first that colours is a candidate without the final capital, so the filter below has
    // something to remove.
    const std::vector<std::string> all = words(generate("colou"));
    ASSERT_TRUE(holds(all, "colours"));
    const std::vector<std::string> pinned = words(generate("colouR"));
    ASSERT_FALSE(pinned.empty());
    // The capital picks the ending but is not carried into it: the kept words end in a small r.
    for (const std::string& w : pinned) EXPECT_EQ(w.back(), 'r') << w;
    EXPECT_TRUE(holds(pinned, "colour"));
}

TEST_F(SubSeqMode, ALoneCapitalThatIsAWordComesFirst) {
    for (const char* typed : {"I", "A"}) {
        // These texts are capitals of one letter, so the filter on the final letter applies here
        // too; the word that is the letter itself must lead whatever its rank was.
        const std::vector<std::string> list = words(generate(typed));
        ASSERT_FALSE(list.empty()) << typed;
        EXPECT_EQ(list[0], typed);
    }
}

TEST_F(SubSeqMode, ATypedCapitalFirstLetterShowsInTheCandidates) {
    const std::vector<ZtCandidateInfo> list = generate("Hel");
    ASSERT_FALSE(list.empty());
    // The capital H is carried over to the word, although the dictionary's own hello is found by
    // the same letters.
    EXPECT_TRUE(holds(words(list), "Hello"));
}

TEST_F(SubSeqMode, InnerPunctuationCompletesTheCoreBehindThePlainCandidates) {
    struct Case { const char* typed; const char* core; const char* head; const char* tail; };
    // Each text falls into head, core and tail. For "(hel)" the core hel finds hello, and with
    // both marks put back the candidate reads "(hello)".
    for (const Case& c : {Case{"hello.wor", "wor", "hello.", ""}, Case{"(hel)", "hel", "(", ")"},
                          Case{"hel)", "hel", "", ")"}}) {
        // This is the list for the whole text in small letters, marks included. It is asked
        // separately because the mode puts these candidates before those of the core.
        const std::vector<ZtCandidateInfo> plain = direct(EnglishCharClass::toLower(c.typed), true);
        const std::vector<ZtCandidateInfo> cores = direct(c.core, true);
        ASSERT_FALSE(cores.empty()) << c.core;
        const std::vector<ZtCandidateInfo> list = generate(c.typed);
        // The sizes must add up before the loop below may index behind the plain candidates.
        ASSERT_EQ(list.size(), plain.size() + cores.size()) << c.typed;
        for (std::size_t i = 0; i < cores.size(); ++i) {
            // The wrapped candidates begin right after the plain ones and keep the order in which
            // the core query gave them.
            const ZtCandidateInfo& wrapped = list[plain.size() + i];
            EXPECT_EQ(wrapped.mWord, c.head + cores[i].mWord + c.tail) << c.typed;
            EXPECT_EQ(wrapped.mMatchCode, c.typed);
        }
    }
    EXPECT_TRUE(holds(words(generate("hello.wor")), "hello.world"));
    EXPECT_TRUE(holds(words(generate("(hel)")), "(hello)"));
    EXPECT_FALSE(holds(words(generate("o'hel")), "o'hello")) << "an apostrophe does not split a word";
    EXPECT_FALSE(holds(words(generate("@x.hel")), "@x.hello")) << "no core query behind an at sign";
}

TEST_F(SubSeqMode, HighlightsStayWithinSixtyFourPositions) {
    // Seventy marks alone are more than the 64 positions a candidate can hold, so the limit is
    // reached before the word itself is counted.
    const std::string parens(70, '(');
    for (const std::string& typed :
         {parens + "hel", parens + "hel)", parens + "in the wor", "hello" + parens + "wor"}) {
        const std::vector<ZtCandidateInfo> list = generate(typed);
        for (const ZtCandidateInfo& c : list) {
            ASSERT_LE(c.mHighlight.mCount, ZudoveDudava::HighlightArray::kCapacity) << typed;
            // Each position must also lie inside the word: it points at a character to be
            // highlighted, and one at or past the size would point at nothing.
            for (std::uint64_t i = 0; i < c.mHighlight.mCount; ++i)
                EXPECT_LT(c.mHighlight.mPositions[i], c.mWord.size()) << typed << " -> " << c.mWord;
        }
    }
    // The loops above would also pass on empty lists, so this makes sure that one of the long
    // texts does produce a wrapped word.
    EXPECT_TRUE(holds(words(generate(parens + "hel")), parens + "hello"));
}

TEST_F(SubSeqMode, OddTextsGiveConsistentListsInEveryEnglishMode) {
    const std::string many = "a b c d e f g h i j k l m n o p";
    // Marks alone, blanks alone, bytes that are not valid UTF-8, one very long word and sixteen
    // short ones. The literal with the byte 0xFF is split in two because the b after it would
    // otherwise be read as another hexadecimal digit.
    const std::vector<std::string> texts{"@", "@@", "'''", "   ", ".", "a.", ".a", "@.", "(@", "\xff\xfe",
                                         "a\xff" "b c", std::string(500, 'x'), many, "!!! ???", " x", "x ", "  ",
                                         "A", "@A", "hel@lo", "/hel", "in the (wor", "\xc3\xa9t\xc3\xa9 hel"};
    for (int englishMode : {0, 1, 2}) {
        // The modes build their queries differently, so the same texts run through each. Nothing
        // is said about what is found, only that positions and counts fit together.
        mode->setEnglishMode(englishMode);
        for (const std::string& text : texts) {
            for (const ZtCandidateInfo& c : generate(text)) {
                ASSERT_LE(c.mHighlight.mCount, ZudoveDudava::HighlightArray::kCapacity) << text;
                for (std::uint64_t i = 0; i < c.mHighlight.mCount; ++i)
                    EXPECT_LT(c.mHighlight.mPositions[i], c.mWord.size()) << text << " -> " << c.mWord;
            }
        }
    }
}

// A spelling dictionary of the test's own is loaded into the process's bridge for one test.
class SpellingSuggestions : public SubSeqMode {
protected:
    void SetUp() override {
        SubSeqMode::SetUp();
        ASSERT_TRUE(ZeltoTest::writeFile(spelling.file("t.aff"), "SET UTF-8\nTRY esianrtolcdugmphbyfvkwz\n"));
        // The first line of a Hunspell word list is the number of entries, five here, and has to
        // be kept in step when a word is added.
        ASSERT_TRUE(ZeltoTest::writeFile(spelling.file("t.dic"), "5\nhello\nhelp\nyellow\nshell\nworld\n"));
        ASSERT_TRUE(HunspellBridge::getInstance()->Init(spelling.file("t.aff"), spelling.file("t.dic")));
    }
    void TearDown() override {
        // The bridge is one shared instance and outlives the fixture, so it is initialised again
        // before the folder with the test's files goes away.
        HunspellBridge::getInstance()->Init("", "");
        SubSeqMode::TearDown();
    }
    ZeltoTest::TempDir spelling;
};

TEST_F(SpellingSuggestions, AWordNoCandidateHoldsGetsSuggestions) {
    // Suggestions are for words the manager cannot find, so this first makes sure that yelow has
    // no candidates of its own.
    ASSERT_TRUE(direct("yelow", true).empty());
    const std::vector<ZtCandidateInfo> list = generate("yelow");
    ASSERT_FALSE(list.empty());
    EXPECT_EQ(list[0].mWord, "yellow");
    EXPECT_EQ(list[0].mType, kZtTypeSpelling);
    EXPECT_EQ(list[0].mAuxValue, 1);
    // Keystroke and match code both keep the misspelled text as typed; only the word itself is the
    // corrected form.
    EXPECT_EQ(list[0].mKeystroke, "yelow");
    EXPECT_EQ(list[0].mMatchCode, "yelow");
    // The suggestion replaces the last word of a longer text.
    const std::vector<ZtCandidateInfo> inText = generate("qqq yelow");
    ASSERT_FALSE(inText.empty());
    EXPECT_EQ(inText[0].mWord, "qqq yellow");
}

TEST_F(SpellingSuggestions, AWordACandidateHoldsAtItsPlaceGetsNone) {
    const std::vector<ZtCandidateInfo> list = generate("hell");
    ASSERT_TRUE(holds(words(list), "hell"));
    for (const ZtCandidateInfo& c : list) EXPECT_EQ(c.mType & kZtTypeSpelling, 0u) << c.mWord;
    for (const ZtCandidateInfo& c : generate("hel")) EXPECT_EQ(c.mType & kZtTypeSpelling, 0u) << "three letters";
    // With the options untouched yelow does get suggestions, as the test above shows, so their
    // absence here comes from these bytes and not from the word.
    mode->setOptionBytes(0, 0, 0, 0);
    for (const ZtCandidateInfo& c : generate("yelow")) EXPECT_EQ(c.mType & kZtTypeSpelling, 0u) << "spell check off";
}

TEST_F(SubSeqMode, TheTypedTextGoesInFrontWhenAUserKeyInOptionIsOn) {
    // The typed text is no candidate by default, so the entry in front below can come only from
    // the option bytes.
    EXPECT_FALSE(holds(words(generate("hel")), "hel"));
    mode->setOptionBytes(0, 1, 0, 1);
    const std::vector<ZtCandidateInfo> list = generate("Hel");
    ASSERT_FALSE(list.empty());
    EXPECT_EQ(list[0].mWord, "Hel");
    // The entry shows the text as it was typed, with its capital, but its keystroke is in small
    // letters.
    EXPECT_EQ(list[0].mKeystroke, "hel");
    EXPECT_EQ(list[0].mType, EnSubSeqMode::kTypeTypedText);
    EXPECT_EQ(list[0].mAuxValue, 0);
    ZtInputCondition condition;
    condition.setText("we saw the");
    // A blank alone asks for predictions, and there the typed text must stay out even with the
    // option on.
    for (const ZtCandidateInfo& c : generate(" ", &condition)) EXPECT_NE(c.mType, EnSubSeqMode::kTypeTypedText);
}

}  // namespace
