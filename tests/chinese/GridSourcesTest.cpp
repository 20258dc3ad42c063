// The grid sources: near sounds, radicals and strokes, idioms and website lookup; what each shows
// and what choosing a cell does to the sentence.
#include "ChineseFixture.h"
#include "GridTestSupport.h"
#include "PredictorDouble.h"

#include "chinese/IdiomCandidateData2D.h"
#include "chinese/NearHomophoneSource.h"
#include "chinese/RadStrokeCandidateData2D.h"
#include "chinese/SearchEngineCandidateData2D.h"
#include "framework/OVService.h"
#include "support/TestSupport.h"
#include "tables/FakeTable.h"
#include "util/RegistryStorage.h"
#include "util/ScopedEnv.h"

#include <gtest/gtest.h>

using namespace ChineseTest;

namespace {

// ---- Near sounds -----------------------------------------------------------------------------

/// A table whose near sounds are two syllables of two characters each, whatever is asked.
class NearSoundTable : public TablesTest::FakeTable {
public:
    // Logs the first code and the index as one string, so code "c1" with index 1 becomes "c1@1"
    // and an empty code list gives "@1". The two lists returned run in parallel: row 0 is titled
    // ㄏㄠˇ and holds 好 and 郝, row 1 is titled ㄏㄠˋ and holds 號 and 浩.
    AVTwoDCandidateData getSimilarCandidates(const std::vector<std::string>& codes, std::size_t index) override
    {
        asked.push_back((codes.empty() ? std::string() : codes[0]) + "@" + std::to_string(index));
        return AVTwoDCandidateData({"ㄏㄠˇ", "ㄏㄠˋ"}, {{"好", "郝"}, {"號", "浩"}});
    }
    // One entry per query, so its size also tells whether the source asked again or answered from
    // what it kept.
    std::vector<std::string> asked;
};

// The order of the members matters: source is built with the address of table, and tokens refers
// to the sentence inside predictor, so each must come after what it points to.
class NearHomophone : public ::testing::Test {
protected:
    NearSoundTable table;
    NearHomophoneSource source{&table};
    PredictorDouble predictor;
    ZELTO::TokenVector& tokens = predictor.tokenVector;
};

// The caret is on token 1, whose code makeSentence sets to "c1"; that is the code expected in the
// query.
TEST_F(NearHomophone, AsksTheTableForTheCaretToken) {
    makeSentence(tokens, {"你", "好", "嗎"}, "[0-1][2]", 1);
    const AVTwoDCandidateData grid = source.getCandidateData(tokens);
    EXPECT_EQ(table.asked, std::vector<std::string>{"c1@1"});
    EXPECT_EQ(grid.titles, (std::vector<std::string>{"ㄏㄠˇ", "ㄏㄠˋ"}));
    EXPECT_EQ(grid.cells[1], (std::vector<std::string>{"號", "浩"}));
    EXPECT_EQ(source.identifier(), "NearHomophone");
    EXPECT_EQ(source.title(), "近音表");
}

// The first call fills the source. Once the caret token has no codes, the second call still shows
// two rows while the query count stays at 1, so the rows come from the earlier answer.
TEST_F(NearHomophone, ATokenWithoutCharacterStringsShowsTheLastGrid) {
    makeSentence(tokens, {"你", "好"}, "[0][1]", 1);
    source.getCandidateData(tokens);
    tokens[1]->charStrVec.clear();
    EXPECT_EQ(source.getCandidateData(tokens).titles.size(), 2u);
    EXPECT_EQ(table.asked.size(), 1u);
}

// The query before the clear gives the source a grid to remember. Without it the test could not
// tell an empty sentence from a source that was never used, and cell 1,1 would not be a filled
// cell of the remembered grid.
TEST_F(NearHomophone, AnEmptySentenceShowsAndChangesNothingEvenAfterAQuery) {
    makeSentence(tokens, {"你", "好"}, "[0][1]", 1);
    source.getCandidateData(tokens);
    tokens.clear();
    EXPECT_TRUE(source.getCandidateData(tokens).titles.empty());
    source.updateTokenVector(predictor, tokens, 1, 1);
    EXPECT_TRUE(tokens.empty());
    EXPECT_EQ(predictor.predictions, 0);
}

// Columns count from 1, so cell 0,1 is 好, the character already at the caret. In "..F..." each
// token has two places: token 1 is fixed but not selected, and its neighbours are untouched.
TEST_F(NearHomophone, TheTokensOwnCharacterOnlyFixesIt) {
    makeSentence(tokens, {"你", "好", "嗎"}, "[0-1-2]", 1);
    source.getCandidateData(tokens);
    source.updateTokenVector(predictor, tokens, 0, 1);
    EXPECT_EQ(fixedSelected(tokens), "..F...");
    EXPECT_EQ(linksOf(tokens), "[0-1-2]");
    EXPECT_EQ(predictor.predictions, 0);
}

// Cell 1,1 is 號, and its row title ㄏㄠˋ becomes the token's only code. "F.FS...." reads as token 0
// fixed, token 1 fixed and selected, tokens 2 and 3 left open.
TEST_F(NearHomophone, AnotherCharacterIsCutFromItsWordAndTheRestPredicted) {
    makeSentence(tokens, {"你", "好", "嗎", "啊"}, "[0-1-2-3]", 1);
    source.getCandidateData(tokens);
    source.updateTokenVector(predictor, tokens, 1, 1);
    EXPECT_EQ(wordsOf(tokens), (std::vector<std::string>{"你", "號", "嗎", "啊"}));
    EXPECT_EQ(tokens[1]->charStrVec, std::vector<std::string>{"ㄏㄠˋ"});
    EXPECT_EQ(fixedSelected(tokens), "F.FS....");
    // The word is split on both sides, and what followed inside it falls apart.
    EXPECT_EQ(linksOf(tokens), "[0][1][2][3]");
    // The cut clears the live link but leaves a trace of the old word: token 0 remembers that it
    // was joined to the right, token 2 that it was joined to the left.
    EXPECT_FALSE(tokens[0]->withSuffixInZelto8);
    EXPECT_TRUE(tokens[0]->previousWithSuffix);
    EXPECT_TRUE(tokens[2]->previousWithPrefix);
    EXPECT_EQ(predictor.predictions, 1);
}

// Valid cells are rows 0 to 1 and columns 1 to 2. The three tried are the title column, one column
// past the end and one row past the end.
TEST_F(NearHomophone, ACellOutsideTheGridChangesNothing) {
    makeSentence(tokens, {"你", "好"}, "[0-1]", 1);
    source.getCandidateData(tokens);
    for (auto cell : {std::pair<std::size_t, std::size_t>{0, 0}, {0, 3}, {2, 1}}) {
        source.updateTokenVector(predictor, tokens, cell.first, cell.second);
    }
    EXPECT_EQ(wordsOf(tokens), (std::vector<std::string>{"你", "好"}));
    EXPECT_EQ(fixedSelected(tokens), "....");
}

// ---- Radicals and strokes --------------------------------------------------------------------

// The fixture's standard table with the radical 丨 over five stroke values, as installed.
class RadStroke : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(f.predictor);
        // Each entry is radical, stroke value, character. Value 3 occurs twice and 5 not at all,
        // so the tests can see both a shared row and a gap.
        const std::vector<std::tuple<const char*, int, const char*>> rows = {
            {"丨", 2, "丫"}, {"丨", 3, "中"}, {"丨", 3, "丰"}, {"丨", 4, "丹"}, {"丨", 6, "串"}, {"丨", 7, "丳"},
            {"文", 0, "文"},
        };
        for (const auto& r : rows) {
            TablesTest::TableDbFixture::run(f.db.imtables(), "INSERT INTO radical VALUES (?1, ?3, ?2)",
                                            {std::get<0>(r), std::get<2>(r)}, std::get<1>(r));
        }
    }
    PredictorFixture f;
};

// The typed keys give 中文, and caret 0 puts the lookup on 中. The two characters with value 3 share
// one row and the absent 5 gets none, so a row number is not a stroke value: row 1 is "丨:3".
TEST_F(RadStroke, OneRowForEveryStrokeValuePresent) {
    EXPECT_EQ(f.table->getRadStrokeValuesByComposedString("丨"), (std::vector<int>{2, 3, 4, 6, 7}));
    ASSERT_TRUE(compose(*f.predictor, "5j/ jp6"));
    f.predictor->tokenVector.caret = 0;
    RadStrokeCandidateData2D source(f.table.get());
    const AVTwoDCandidateData grid = source.getCandidateData(f.predictor->tokenVector);
    EXPECT_EQ(grid.titles, (std::vector<std::string>{"丨:2", "丨:3", "丨:4", "丨:6", "丨:7"}));
    EXPECT_EQ(grid.cells[1], (std::vector<std::string>{"中", "丰"}));
}

TEST_F(RadStroke, TheCaretCharacterOnlyFixesIt) {
    ASSERT_TRUE(compose(*f.predictor, "5j/ jp6"));
    ZELTO::TokenVector& tokens = f.predictor->tokenVector;
    tokens.caret = 0;
    RadStrokeCandidateData2D source(f.table.get());
    source.getCandidateData(tokens);
    // Taken before the choice and compared afterwards, so the test holds however the predictor
    // happened to join the two characters.
    const std::string links = linksOf(tokens);
    source.updateTokenVector(*f.predictor, tokens, 1, 1);
    EXPECT_EQ(wordsOf(tokens), (std::vector<std::string>{"中", "文"}));
    EXPECT_EQ(fixedSelected(tokens), "F...");
    EXPECT_EQ(linksOf(tokens), links);
}

TEST_F(RadStroke, AnotherCharacterReplacesItCutFromItsWord) {
    ASSERT_TRUE(compose(*f.predictor, "5j/ jp6"));
    ZELTO::TokenVector& tokens = f.predictor->tokenVector;
    // The word has to be joined at the start, or the split links at the end would prove nothing.
    ASSERT_EQ(linksOf(tokens), "[0-1]");
    tokens.caret = 0;
    RadStrokeCandidateData2D source(f.table.get());
    source.getCandidateData(tokens);
    source.updateTokenVector(*f.predictor, tokens, 1, 2);
    EXPECT_EQ(wordsOf(tokens), (std::vector<std::string>{"丰", "文"}));
    // Only the replaced token's pair of flags is compared; what the second token gets is left
    // open.
    EXPECT_EQ(fixedSelected(tokens).substr(0, 2), "FS");
    EXPECT_EQ(linksOf(tokens), "[0][1]");
}

// Both tokens are 中, so the rows look alike for either caret and only the place of the change
// tells them apart. Cell 1,2 is 丰: it must land on token 1, the caret of the second query, and
// leave token 0 as it was.
TEST_F(RadStroke, AnotherCaretRebuildsTheRowsForIt) {
    ASSERT_TRUE(compose(*f.predictor, "5j/ 5j/"));
    ZELTO::TokenVector& tokens = f.predictor->tokenVector;
    RadStrokeCandidateData2D source(f.table.get());
    tokens.caret = 0;
    source.getCandidateData(tokens);
    tokens.caret = 1;
    ASSERT_EQ(tokens[1]->word, "中");
    source.getCandidateData(tokens);
    source.updateTokenVector(*f.predictor, tokens, 1, 2);
    EXPECT_EQ(tokens[0]->word, "中");
    EXPECT_EQ(tokens[1]->word, "丰");
}

// With no sentence, both the query and a choice must leave everything empty. After "su3" there is
// a sentence, yet the grid still has no rows.
TEST_F(RadStroke, NoCaretCharacterOrNoRadicalGivesAnEmptyGrid) {
    RadStrokeCandidateData2D source(f.table.get());
    ZELTO::TokenVector& tokens = f.predictor->tokenVector;
    EXPECT_TRUE(source.getCandidateData(tokens).titles.empty());
    source.updateTokenVector(*f.predictor, tokens, 0, 1);
    EXPECT_TRUE(tokens.empty());
    ASSERT_TRUE(compose(*f.predictor, "su3"));
    EXPECT_TRUE(source.getCandidateData(tokens).titles.empty());
}

// ---- Idioms ----------------------------------------------------------------------------------

/// A service that gives one row of idioms for 好 and records the words it was asked for.
class IdiomService : public OVService {
public:
    void beep() override {}
    void notify(const std::string&) override {}
    void notify(const std::string&, bool) override {}
    void fireWordCompleteEvent(const std::string&, const std::string&) override {}
    void fireWordFocusChangedEvent(const std::string&) override {}
    void addWordFocusChangedListener(std::shared_ptr<Function<void, std::string>>) override {}
    // The word is logged before the test for 好, so queries that yield no rows are recorded too.
    // The first string of the row becomes the grid's title and the other two its cells.
    std::vector<std::vector<std::string>> getIdiom2DCandidateData(const std::wstring& word) override
    {
        asked.push_back(U16ToU8(word));
        if (U16ToU8(word) != "好") return {};
        return {{"好", "好事多磨", "好整以暇"}};
    }
    const char* locale() override { return "zh_TW"; }
    bool isLearningEnabled() override { return true; }
    void featureTextToSpeech(const std::string&) override {}
    std::vector<std::string> asked;
};

// Goes through three states: no service, a service with an empty sentence, and a caret after the
// last token. The log ends with two entries, "" for the empty sentence and 好 for the token before
// caret 2, as the first call had no service to ask.
TEST(Idiom, RowsComeFromTheServiceForTheCaretCharacter) {
    PredictorDouble predictor;
    IdiomService service;
    IdiomCandidateData2D source(nullptr, &predictor);
    ZELTO::TokenVector& tokens = predictor.tokenVector;
    EXPECT_TRUE(source.getCandidateData(tokens).titles.empty());  // no service
    source.setOVService(&service);
    EXPECT_TRUE(source.getCandidateData(tokens).titles.empty());
    makeSentence(tokens, {"你", "好"}, "[0-1]", 2);
    const AVTwoDCandidateData grid = source.getCandidateData(tokens);
    EXPECT_EQ(service.asked, (std::vector<std::string>{"", "好"}));
    EXPECT_EQ(grid.titles, std::vector<std::string>{"好"});
    EXPECT_EQ(grid.cells[0], (std::vector<std::string>{"好事多磨", "好整以暇"}));
    EXPECT_TRUE(source.isCommitBufAfterClose());
}

TEST(Idiom, AChoiceIsInsertedOnlyWithTheCaretAtTheStart) {
    PredictorDouble predictor;
    IdiomService service;
    IdiomCandidateData2D source(nullptr, &predictor);
    source.setOVService(&service);
    ZELTO::TokenVector& tokens = predictor.tokenVector;
    makeSentence(tokens, {"好"}, "[0]", 1);
    source.getCandidateData(tokens);
    source.updateTokenVector(predictor, tokens, 0, 2);
    EXPECT_EQ(wordsOf(tokens), std::vector<std::string>{"好"});
    // The rows are not fetched again after the caret moves; the source chooses from those of the
    // earlier call. Columns 0 and 3 lie outside the two idioms and insert nothing, while column 2
    // puts 好整以暇 in front of 好 as a single token.
    tokens.caret = 0;
    source.updateTokenVector(predictor, tokens, 0, 0);
    source.updateTokenVector(predictor, tokens, 0, 3);
    EXPECT_EQ(wordsOf(tokens), std::vector<std::string>{"好"});
    source.updateTokenVector(predictor, tokens, 0, 2);
    EXPECT_EQ(wordsOf(tokens), (std::vector<std::string>{"好整以暇", "好"}));
}

// ---- Website lookup --------------------------------------------------------------------------

class WebsiteLookup : public ::testing::Test {
protected:
    // The first three members must stay in this order: the directory exists before HOME points to
    // it, and HOME is set before RegistryStorage is created.
    ZeltoTest::TempDir home;
    ZeltoTest::ScopedEnv homeEnv{"HOME", home.path()};
    SearchEngineCandidateData2D source{new RegistryStorage};
    PredictorDouble predictor;
    ZELTO::TokenVector& tokens = predictor.tokenVector;

    // Runs one whole lookup with the caret after the last word and returns the address built. The
    // sentence is made anew on each call because a choice empties it.
    std::string choose(const std::vector<std::string>& words, std::size_t row, std::size_t col)
    {
        makeSentence(tokens, words, "", static_cast<int>(words.size()));
        source.getCandidateData(tokens);
        source.updateTokenVector(predictor, tokens, row, col);
        return source.lastAddress();
    }
};

// The sentence is empty here, so the list of sites does not depend on any text. The titles are not
// counted among the cells, hence 3, 2 and 4.
TEST_F(WebsiteLookup, ThreeGroupsOfThreeTwoAndFourSites) {
    const AVTwoDCandidateData grid = source.getCandidateData(tokens);
    EXPECT_EQ(grid.titles, (std::vector<std::string>{"搜尋網站", "翻譯網站", "教育網站"}));
    EXPECT_EQ(grid.cells[0], (std::vector<std::string>{"Google搜尋", "Yahoo搜尋", "Bing搜尋"}));
    EXPECT_EQ(grid.cells[1].size(), 2u);
    EXPECT_EQ(grid.cells[2].size(), 4u);
    EXPECT_TRUE(source.isCleanupBufAfterClose());
    EXPECT_FALSE(source.isCommitBufAfterClose());
}

TEST_F(WebsiteLookup, EachSiteGetsTheTextInItsEncoding) {
    EXPECT_EQ(choose({"你", "好"}, 0, 1),
              "https://www.google.com/search?hl=zh-TW&source=hp&ie=utf-8&oe=utf-8&aq=t&q=%E4%BD%A0%E5%A5%BD");
    EXPECT_TRUE(tokens.empty());
    // This site takes Big5. 你 is the bytes A7 41 and 好 is A6 6E; 41 and 6E are the letters A and
    // n, so the result is "%A7A%A6n". 中文 is A4 A4 A4 E5, with no such byte, and is escaped
    // throughout.
    const std::string idioms = "https://dict.idioms.moe.edu.tw/cgi-bin/chengyu/searchResult.cgi?page=0&tf=pho&stype=phrase&select=phrase&Query0=";
    // Big5 trail bytes that are ASCII letters stay as they are.
    EXPECT_EQ(choose({"你", "好"}, 2, 2), idioms + "%A7A%A6n");
    EXPECT_EQ(choose({"中", "文"}, 2, 2), idioms + "%A4%A4%A4%E5");
    EXPECT_EQ(source.lastBrowser(), "iexplore.exe");
}

// Space and tab both become "+", so a real plus sign must be escaped as %2B to stay distinct. With
// the flag true, getEncodeString encodes just the last character, 好 of 你好; the encoding value 7
// gives an empty string, not the plain text.
TEST_F(WebsiteLookup, SpacesLettersDigitsAndPunctuation) {
    EXPECT_EQ(SearchEngineCandidateData2D::urlEncoding("a b\tZ9,.%+"), "a+b+Z9%2C%2E%25%2B");
    EXPECT_EQ(SearchEngineCandidateData2D::urlEncoding(""), "");
    EXPECT_EQ(SearchEngineCandidateData2D::getEncodeString(SearchEngineCandidateData2D::UTF8, true, "你好"), "%E5%A5%BD");
    EXPECT_EQ(SearchEngineCandidateData2D::getEncodeString(static_cast<SearchEngineCandidateData2D::urlEncode>(7), false, "a"), "");
}

// Column 0 is the group's name. Unlike in the near-sound and idiom grids, choosing it is not
// ignored: no address is built, but the sentence is cleared.
TEST_F(WebsiteLookup, AGroupNameBuildsNothingYetClearsTheSentence) {
    EXPECT_EQ(choose({"你", "好"}, 1, 0), "");
    EXPECT_TRUE(tokens.empty());
    // Outside the grid nothing happens at all.
    makeSentence(tokens, {"你"}, "", 1);
    // Row 3 is past the three groups, and column 3 is past the two sites of group 1. The sentence
    // was refilled just before so that there is something to lose.
    source.updateTokenVector(predictor, tokens, 3, 1);
    source.updateTokenVector(predictor, tokens, 1, 3);
    EXPECT_EQ(tokens.size(), 1u);
}

}  // namespace
