// Tests of the learning analysis: chunks, bound morphemes and the compound rules.
#include "tables/Morphologist.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TableTestTokens.h"

namespace {

using TablesTest::appendWord;
using TablesTest::single;
using TablesTest::TokenSpec;

// Keeps only the text of each chunk, in list order, so a whole split can be compared as one list
// of strings.
std::vector<std::string> wordsOf(const std::list<Chunk>& chunks)
{
    std::vector<std::string> out;
    for (const Chunk& c : chunks) out.push_back(c.words());
    return out;
}

// Keeps keystrokes and pattern and drops the other profile fields, so the rule tests say nothing
// about hits or the custom flag. The order is kept, which makes the order of a rule's results part
// of what is checked.
std::vector<std::pair<std::string, std::string>> pairsOf(const std::vector<Profile>& profiles)
{
    std::vector<std::pair<std::string, std::string>> out;
    for (const Profile& p : profiles) out.emplace_back(p.keystrokes, p.pattern);
    return out;
}

// Works on its own copy, so a token can be marked inside a braced case list. In the cases below
// the mark means that the engine's word goes on after this token.
TokenSpec z8(TokenSpec t)
{
    t.z8 = true;
    return t;
}

// Each inner list of words is one user word and goes through one appendWord call; chunks holds the
// expected text of each chunk in order.
struct PlotCase {
    const char* name;
    std::vector<std::vector<TokenSpec>> words;
    std::vector<std::string> chunks;
};

// A chunk closes only after a token that ends its user word and does not carry z8. In {甲, 乙 with
// z8}, {丙}, 甲 is not the end of its user word, 乙 ends it but is still open for the engine, and 丙
// closes both, which gives the single chunk 甲乙丙.
TEST(MorphologistPlot, CutsAtTheEndOfBothTheUserWordAndTheEngineWord)
{
    const PlotCase cases[] = {
        {"empty sentence", {}, {}},
        {"single tokens", {{single("你", "ㄋㄧˇ")}, {single("好", "ㄏㄠˇ")}}, {"你", "好"}},
        {"user word of two", {{single("P", "p")}, {single("Q", "q"), single("R", "r")}}, {"P", "QR"}},
        {"user word of three", {{single("甲", "a"), single("乙", "b"), single("丙", "c")}}, {"甲乙丙"}},
        {"engine joins two user words", {{z8(single("今", "j"))}, {single("天", "t")}, {single("好", "h")}},
         {"今天", "好"}},
        {"engine join inside an open word", {{single("甲", "a"), z8(single("乙", "b"))}, {single("丙", "c")}},
         {"甲乙丙"}},
        // A word still open when the sentence ends is learned as a word too.
        {"open at the end", {{single("我", "w")}, {z8(single("們", "m"))}}, {"我", "們"}},
        {"every token open", {{z8(single("一", "1"))}, {z8(single("二", "2"))}}, {"一二"}},
    };
    for (const PlotCase& c : cases) {
        ZELTO::TokenVector v;
        for (const auto& w : c.words) appendWord(v, w);
        EXPECT_EQ(wordsOf(Morphologist(v).plot()), c.chunks) << c.name;
    }
}

TEST(MorphologistPlot, ChunksSummariseTheirTokensWithoutChangingThem)
{
    ZELTO::TokenVector v;
    TokenSpec a = single("天", "ㄊㄧㄢ");
    TokenSpec b = single("氣", "");  // no code: contributes an empty code
    b.selected = true;
    TokenSpec c = single("，", "，");
    c.symbol = true;
    appendWord(v, {a, b});
    appendWord(v, {c});
    std::vector<std::string> wordsBefore;
    for (const auto& t : v) wordsBefore.push_back(t->word);

    const std::list<Chunk> chunks = Morphologist(v).plot();
    ASSERT_EQ(chunks.size(), 2u);
    const Chunk& first = chunks.front();
    // The empty code of 氣 still gets its separator, so the joined code keeps one place for each
    // token.
    EXPECT_EQ(first.fullCode(), "ㄊㄧㄢ-");
    EXPECT_EQ(first.words(), "天氣");
    EXPECT_EQ(first.length(), 2u);
    // Only 氣 was marked as selected: one picked token is enough to make the whole chunk selected.
    EXPECT_TRUE(first.isSelected());
    EXPECT_FALSE(first.hasSymbol());
    EXPECT_FALSE(first.isBound());
    EXPECT_TRUE(chunks.back().hasSymbol());
    EXPECT_FALSE(chunks.back().isSelected());

    // The vector holds its tokens by pointer, so a chunk that took over or edited a token would
    // show up here as a changed owner or word.
    for (std::size_t i = 0; i < v.size(); ++i) {
        EXPECT_EQ(v[i]->owner, &v) << "token " << i;
        EXPECT_EQ(v[i]->word, wordsBefore[i]);
    }
}

// Function words must match as a whole, so 的的 and 是非 are free. For letters and digits the first
// character decides: zoo and 9號 are bound, while a leading space or minus sign makes the text
// unbound. Empty text is unbound.
TEST(MorphologistBound, FunctionWordsLettersAndDigitsAreBound)
{
    const struct {
        const char* text;
        bool bound;
    } cases[] = {
        {"的", true}, {"是", true}, {"A", true}, {"zoo", true}, {"9號", true}, {"0", true},
        {"的的", false}, {"", false}, {"我", false}, {" a", false}, {"-1", false}, {"是非", false},
    };
    // An empty sentence will do here, because the answer depends on the text passed in and not on
    // the tokens.
    ZELTO::TokenVector none;
    Morphologist m(none);
    for (const auto& c : cases) EXPECT_EQ(m.isBoundMorpheme(c.text), c.bound) << "'" << c.text << "'";

    ZELTO::TokenVector v;
    appendWord(v, {single("我", "w")});
    appendWord(v, {single("的", "d")});
    appendWord(v, {single("B", "b")});
    Morphologist tagger(v);
    std::list<Chunk> chunks = tagger.plot();
    tagger.tagBoundMorpheme(chunks);
    std::vector<bool> bound;
    for (const Chunk& c : chunks) bound.push_back(c.isBound());
    EXPECT_EQ(bound, (std::vector<bool>{false, true, true}));
}

// Runs the four rules over tagged chunks.
struct Rules {
    // One list for each rule. runRules fills them by position, so their order here must match the
    // order of its calls.
    std::vector<std::pair<std::string, std::string>> both, left, right, remembered, chars;
};

// Tagging has to come between plot and the rules: they read the bound mark of the neighbours, and
// it is tagBoundMorpheme that sets it in the list.
Rules runRules(const ZELTO::TokenVector& v)
{
    Morphologist m(v);
    std::list<Chunk> chunks = m.plot();
    m.tagBoundMorpheme(chunks);
    return {pairsOf(m.compoundLeftAndRightWords(chunks)), pairsOf(m.compoundLeftWord(chunks)),
            pairsOf(m.compoundRightWord(chunks)), pairsOf(m.rememberSelectedWord(chunks)),
            pairsOf(m.compoundLeftAndRightChars(chunks))};
}

using Pairs = std::vector<std::pair<std::string, std::string>>;

TEST(MorphologistRules, SelectedChunksCompoundWithUnboundNeighbours)
{
    // [X][的][Y] with X picked: "的" is a bound neighbour, so X joins nothing.
    {
        ZELTO::TokenVector v;
        appendWord(v, {single("美", "m", true)});
        appendWord(v, {single("的", "d")});
        appendWord(v, {single("花", "h")});
        const Rules r = runRules(v);
        EXPECT_TRUE(r.both.empty());
        EXPECT_TRUE(r.left.empty());
        EXPECT_TRUE(r.right.empty());
        EXPECT_TRUE(r.remembered.empty());
    }
    // With "的" picked its own boundness is not tested.
    {
        ZELTO::TokenVector v;
        appendWord(v, {single("美", "m")});
        appendWord(v, {single("的", "d", true)});
        appendWord(v, {single("花", "h")});
        const Rules r = runRules(v);
        // 美 and 花 are both unbound, so the picked 的 joins to the left, to the right and to both
        // sides. The rule for single characters gives the same triple, as all three chunks have
        // one token.
        EXPECT_EQ(r.both, (Pairs{{"m-d-h", "美的花"}}));
        EXPECT_EQ(r.left, (Pairs{{"m-d", "美的"}}));
        EXPECT_EQ(r.right, (Pairs{{"d-h", "的花"}}));
        EXPECT_EQ(r.chars, (Pairs{{"m-d-h", "美的花"}}));
        EXPECT_TRUE(r.remembered.empty());  // one token
    }
}

TEST(MorphologistRules, CodesOfChunksJoinWithTheSameSeparator)
{
    ZELTO::TokenVector v;
    appendWord(v, {single("電", "P"), single("腦", "Q")});
    TokenSpec picked = single("好", "R", true);
    appendWord(v, {picked});
    const Rules r = runRules(v);
    // The separator between two chunks is the one used inside a chunk: P-Q and R become P-Q-R,
    // with no trace of where the chunks met.
    EXPECT_EQ(r.left, (Pairs{{"P-Q-R", "電腦好"}}));
    EXPECT_TRUE(r.right.empty());  // the last chunk has no right neighbour
    EXPECT_TRUE(r.both.empty());
    EXPECT_TRUE(r.chars.empty());
}

TEST(MorphologistRules, LeftCompoundsWalkFromTheEnd)
{
    ZELTO::TokenVector v;
    appendWord(v, {single("一", "1")});
    appendWord(v, {single("二", "2", true)});
    appendWord(v, {single("三", "3", true)});
    const Rules r = runRules(v);
    // 三 is handled first and joins 二, then 二 joins 一, so the later pair comes first. To the right
    // only 二 has a neighbour, and it is also the only chunk with one on each side.
    EXPECT_EQ(r.left, (Pairs{{"2-3", "二三"}, {"1-2", "一二"}}));
    EXPECT_EQ(r.right, (Pairs{{"2-3", "二三"}}));
    EXPECT_EQ(r.both, (Pairs{{"1-2-3", "一二三"}}));
}

// Only the first of the two tokens is marked as a symbol, and that rules out the whole chunk. Its
// neighbours are unbound, so nothing but the symbol stops a compound such as q-「-」. The rule for
// remembered words does not look at symbols.
TEST(MorphologistRules, SymbolChunksNeverCompoundButArePickedAlone)
{
    ZELTO::TokenVector v;
    appendWord(v, {single("前", "q")});
    TokenSpec s1 = single("「", "「", true);
    s1.symbol = true;
    TokenSpec s2 = single("」", "」", true);
    appendWord(v, {s1, s2});
    appendWord(v, {single("後", "h")});
    const Rules r = runRules(v);
    EXPECT_TRUE(r.both.empty());
    EXPECT_TRUE(r.left.empty());
    EXPECT_TRUE(r.right.empty());
    EXPECT_EQ(r.remembered, (Pairs{{"「-」", "「」"}}));
}

TEST(MorphologistRules, PickedMultiTokenWordIsRememberedAndCharsRuleNeedsSingles)
{
    ZELTO::TokenVector v;
    appendWord(v, {single("我", "w")});
    TokenSpec a = single("喜", "x", true);
    TokenSpec b = single("歡", "h", true);
    appendWord(v, {a, b});
    appendWord(v, {single("你", "n")});
    const Rules r = runRules(v);
    EXPECT_EQ(r.remembered, (Pairs{{"x-h", "喜歡"}}));
    // The rule for both sides takes chunks of any length, so the two-token 喜歡 joins its neighbours
    // into a pattern of four tokens. The rule for single characters refuses it.
    EXPECT_EQ(r.both, (Pairs{{"w-x-h-n", "我喜歡你"}}));
    EXPECT_TRUE(r.chars.empty());
}

// None of these chunks holds a bound word or a symbol, so the missing selection alone keeps the
// rules silent.
TEST(MorphologistRules, NothingPickedTeachesNothing)
{
    ZELTO::TokenVector v;
    appendWord(v, {single("甲", "a")});
    appendWord(v, {single("乙", "b"), single("丙", "c")});
    appendWord(v, {single("丁", "d")});
    const Rules r = runRules(v);
    EXPECT_TRUE(r.both.empty() && r.left.empty() && r.right.empty() && r.remembered.empty() && r.chars.empty());

    // With no tokens plot gives an empty list, and the rules have to accept a list without a first
    // or last chunk.
    ZELTO::TokenVector empty;
    const Rules e = runRules(empty);
    EXPECT_TRUE(e.both.empty() && e.left.empty() && e.right.empty() && e.remembered.empty());
}

}  // namespace
