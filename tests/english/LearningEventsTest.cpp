// Learning while English is typed: sentence ends in the cache, the entries of pushed words, chosen candidates and
// sentences, and the condition that goes with a chosen candidate.
#include "english/LearningEventManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "english/WordandKeyArg.h"

namespace {

// A copy of one call to the corpus learner, taken while the call runs so that the tests can look
// at it afterwards. withCondition tells a null condition pointer from a default condition, because
// the condition field holds a default object in both cases.
struct Learned {
    std::string word;
    std::string keystroke;
    std::string userKeystroke;
    std::uint32_t type;
    int freq;
    bool withCondition;
    ZtInputCondition condition;
};

// The condition and withCondition are left out, so comparing two lists says nothing about them. A
// test that cares about the condition has to check it separately.
bool operator==(const Learned& a, const Learned& b) {
    return a.word == b.word && a.keystroke == b.keystroke && a.userKeystroke == b.userKeystroke && a.type == b.type &&
           a.freq == b.freq;
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Learned.
// It prints just the fields that are compared, so a failure message shows the difference.
void PrintTo(const Learned& l, std::ostream* os) {
    *os << "{" << l.word << ", " << l.keystroke << ", " << l.userKeystroke << ", " << l.type << ", " << l.freq << "}";
}

// Builds an expected entry with frequency 1. Keystroke and user keystroke are separate arguments
// because sentences are expected with an empty user keystroke, words with a filled one.
Learned entry(const std::string& word, const std::string& keystroke, const std::string& user, std::uint32_t type) {
    return Learned{word, keystroke, user, type, 1, false, ZtInputCondition()};
}

class LearningEvents : public testing::Test {
protected:
    void SetUp() override {
        // The learner stands in for the database and records each entry in order of arrival. It
        // answers 5, a value other than 0, so that a passed-on answer can be told from the 0 of an
        // entry that was given up.
        manager.setCorpusLearner([this](ZtCandidateInfo& e, const ZtInputCondition* condition) {
            learned.push_back(Learned{e.mWord, e.mKeystroke, e.mUserKeystroke, e.mType, e.mFreq, condition != nullptr,
                                      condition ? *condition : ZtInputCondition()});
            return 5;
        });
    }

    LearningEventManager manager;
    std::vector<Learned> learned;
};

TEST_F(LearningEvents, ASentenceEndCommitsTheSentenceAndKeepsWhatFollows) {
    // The full stop is followed by a blank and so ends the sentence. The mark itself goes neither
    // into the entry nor back into the cache; only the blank after it stays.
    manager.learnArconym("Hello world. ");

    EXPECT_EQ(learned, (std::vector<Learned>{entry("Hello world", "hello world", "", 18)}));
    EXPECT_FALSE(learned[0].withCondition);
    EXPECT_EQ(manager.sentenceCache(), " ");
    EXPECT_EQ(manager.lastSentenceMark(), '.');
}

TEST_F(LearningEvents, AMarkAtTheEndOfAPushCommitsAndTheBlankArrivesLater) {
    manager.learnArconym("Hello world.");
    // The blank must not commit a second time: one entry is expected after both pushes, and the
    // cache ends up as it does when mark and blank come together.
    manager.learnArconym(" ");
    EXPECT_EQ(learned, (std::vector<Learned>{entry("Hello world", "hello world", "", 18)}));
    EXPECT_EQ(manager.sentenceCache(), " ");
}

TEST_F(LearningEvents, AFullStopBeforeADigitEndsNothing) {
    manager.learnArconym("pi is 3.14 ");
    EXPECT_TRUE(learned.empty());
    EXPECT_EQ(manager.sentenceCache(), "pi is 3.14 ");
}

TEST_F(LearningEvents, SeveralSentencesInOnePushAreCommittedInOrder) {
    // The comma ends a piece just as the question mark does. The blank before "how" is trimmed
    // from the entry, while the one before "fine" stays in the cache because no mark has closed
    // that piece yet.
    manager.learnArconym("Good morning, how are you? fine");
    EXPECT_EQ(learned, (std::vector<Learned>{entry("Good morning", "good morning", "", 18),
                                             entry("how are you", "how are you", "", 18)}));
    EXPECT_EQ(manager.sentenceCache(), " fine");
    EXPECT_EQ(manager.lastSentenceMark(), '?');
}

TEST_F(LearningEvents, AMarkAtTheStartOfTheCacheIsDropped) {
    // There is no text before the comma to commit, but the mark must still leave the cache, or it
    // would become part of the next sentence.
    manager.learnArconym(", well");
    EXPECT_TRUE(learned.empty());
    EXPECT_EQ(manager.sentenceCache(), " well");
}

TEST_F(LearningEvents, ShortSentencesAreNotLearned) {
    // The mark is remembered even though the piece before it was too short to learn, so
    // lastSentenceMark does not prove that a commit took place.
    manager.learnArconym("  ok, ");
    EXPECT_TRUE(learned.empty());
    EXPECT_EQ(manager.lastSentenceMark(), ',');
}

TEST_F(LearningEvents, PushedWordsAreLearnedFromFiveLetters) {
    manager.learnSubseq("test");
    EXPECT_TRUE(learned.empty());
    manager.learnSubseq("hello");
    EXPECT_EQ(learned, (std::vector<Learned>{entry("hello", "hello", "hello", 2)}));
    EXPECT_FALSE(learned[0].withCondition);
}

TEST_F(LearningEvents, PushedTextLearnsEachLongPiece) {
    // The text is split at blanks. "to" and "the" are under five letters, and the double blank
    // must not produce an empty piece.
    manager.learnSubseq("hello to the  world ");
    EXPECT_EQ(learned, (std::vector<Learned>{entry("hello", "hello", "hello", 2), entry("world", "world", "world", 2)}));
}

TEST_F(LearningEvents, APreviousWordEndingInPunctuationIsLearnedJoined) {
    // The colon ends nothing, so "see:" stays in the cache as the previous word. Pushing "Hello"
    // then learns the word alone first and the joined form second; the keystroke is lower case,
    // the user keystroke keeps the case as pushed.
    manager.learnArconym("see:");
    manager.learnSubseq("Hello");
    EXPECT_EQ(learned, (std::vector<Learned>{entry("Hello", "hello", "Hello", 2),
                                             entry("see:Hello", "see:hello", "see:Hello", 2)}));
}

TEST_F(LearningEvents, OuterPunctuationIsStrippedFromWordAndKeys) {
    // Word and keys are stripped separately: the user keystroke "hello" comes from the second
    // argument. The answer 5 is the learner's own, handed back.
    EXPECT_EQ(manager.commitSubseq("(Hello!)", "(hello!)", nullptr), 5);
    EXPECT_EQ(learned, (std::vector<Learned>{entry("Hello", "hello", "hello", 2)}));
}

TEST_F(LearningEvents, AShortWordIsGivenUpWithoutAConditionAndMarkedWithOne) {
    // Length is judged after stripping: "test!" has five characters but only four letters. Without
    // a condition the learner is not called and the answer is 0.
    EXPECT_EQ(manager.commitSubseq("test!", "test", nullptr), 0);
    EXPECT_TRUE(learned.empty());

    ZtInputCondition condition;
    // With a condition the same word does reach the learner, but with mNoStore set to 1 in the
    // condition it receives.
    EXPECT_EQ(manager.commitSubseq("test!", "test", &condition), 5);
    ASSERT_EQ(learned.size(), 1u);
    EXPECT_EQ(learned[0].word, "test");
    EXPECT_EQ(learned[0].condition.mNoStore, 1);
}

TEST_F(LearningEvents, AChosenPhraseIsLearnedWithItsKeysAndTheCacheAsCondition) {
    manager.learnArconym("I flew to ");
    // The typed keys "ny" become the user keystroke, while the keystroke is the phrase in lower
    // case. The cached text goes along as the condition, trailing blank included.
    manager.learnBySelectedCandidate(WordandKeyArg("New York", "ny"));

    EXPECT_EQ(learned, (std::vector<Learned>{entry("New York", "new york", "ny", 2)}));
    ASSERT_TRUE(learned[0].withCondition);
    EXPECT_EQ(learned[0].condition.mText, "I flew to ");
    EXPECT_EQ(learned[0].condition.mFlag, 1);
    EXPECT_EQ(learned[0].condition.mNoStore, 0);
}

TEST_F(LearningEvents, AChosenPhraseLosesTrailingPunctuationAndTheBlanksOfItsKeys) {
    // The blank inside "se yo" is removed from the user keystroke, but the blank in the keystroke
    // stays because that is derived from the phrase.
    manager.learnBySelectedCandidate(WordandKeyArg(" see you!", "se yo"));
    EXPECT_EQ(learned, (std::vector<Learned>{entry("see you", "see you", "seyo", 2)}));
}

TEST_F(LearningEvents, AChosenWordIsLearnedFromFiveLetters) {
    manager.learnBySelectedCandidate(WordandKeyArg("word", "wo"));
    EXPECT_TRUE(learned.empty());
    // The leading blank does not count towards the five letters and is not part of the learned
    // word.
    manager.learnBySelectedCandidate(WordandKeyArg(" world", "wo"));
    EXPECT_EQ(learned, (std::vector<Learned>{entry("world", "world", "wo", 2)}));
}

TEST_F(LearningEvents, AChosenWordAfterPunctuationAlsoLearnsThePreviousWordAlone) {
    manager.learnArconym("etc.)");
    // Drops whatever the push itself may have recorded, so the list shows only what the choice
    // learns. The previous word "etc.)" is then stripped to three letters and, being short,
    // arrives with mNoStore set.
    learned.clear();
    manager.learnBySelectedCandidate(WordandKeyArg("world", "wo"));
    EXPECT_EQ(learned, (std::vector<Learned>{entry("world", "world", "wo", 2), entry("etc", "etc", "etc", 2)}));
    EXPECT_EQ(learned[1].condition.mNoStore, 1);
}

TEST_F(LearningEvents, FlashWithEmptyTextCommitsAndForgetsTheCache) {
    manager.learnArconym("see you");
    manager.flashLearnArconym("");
    EXPECT_EQ(learned, (std::vector<Learned>{entry("see you", "see you", "", 18)}));
    EXPECT_EQ(manager.sentenceCache(), "");
}

TEST_F(LearningEvents, FlashWithTextLearnsItAndCommitsTheUnfinishedSentence) {
    manager.learnArconym("see ");
    // The word entry comes before the sentence entry. Unlike a flash with empty text, this one
    // keeps the cache, so the sentence can still grow.
    manager.flashLearnArconym("later");
    EXPECT_EQ(learned, (std::vector<Learned>{entry("later", "later", "later", 2), entry("see later", "see later", "", 18)}));
    EXPECT_EQ(manager.sentenceCache(), "see later");
}

TEST_F(LearningEvents, AnEndRightAfterTheTextWasCommittedLearnsTheSentenceOnce) {
    // Both pieces have three letters, so no word entries get in the way. The first flash commits
    // the sentence and keeps it in the cache; the empty flash must see that it was already
    // committed and only clear the cache.
    manager.flashLearnArconym("hel wor");
    manager.flashLearnArconym("");
    EXPECT_EQ(learned, (std::vector<Learned>{entry("hel wor", "hel wor", "", 18)}));
    EXPECT_EQ(manager.sentenceCache(), "");
    // A sentence that grew, or lost a character, since its commit is learned again as it is now.
    learned.clear();
    manager.flashLearnArconym("see you");
    manager.learnArconym(" lat");
    // Turns "see you lat" into "see you la", which differs from the committed "see you" and is
    // therefore learned when the empty flash arrives.
    manager.removeLastWord();
    manager.flashLearnArconym("");
    EXPECT_EQ(learned, (std::vector<Learned>{entry("see you", "see you", "", 18), entry("see you la", "see you la", "", 18)}));
}

TEST_F(LearningEvents, BackspaceOnAnEmptyBufferDropsOneCharacterOfTheCache) {
    manager.learnArconym("see you");
    manager.removeLastWord();
    EXPECT_EQ(manager.sentenceCache(), "see yo");
    LearningEventManager empty;
    // Removing from an empty cache must do nothing rather than shorten an empty string.
    empty.removeLastWord();
    EXPECT_EQ(empty.sentenceCache(), "");
}

TEST_F(LearningEvents, ThePreviousWordIsTheCacheAfterItsLastBlank) {
    EXPECT_EQ(manager.getPreviousWord(), "");
    manager.learnArconym("see you");
    EXPECT_EQ(manager.getPreviousWord(), "you");
    // A trailing blank closes the word, so the previous word is empty again although the cache
    // still holds "see you ".
    manager.learnArconym(" ");
    EXPECT_EQ(manager.getPreviousWord(), "");
}

TEST_F(LearningEvents, TheCacheKeepsItsLastFiveHundredCharacters) {
    // 120 pushes of 5 characters make 600, more than the capacity. The oldest text has to go,
    // since the newest "word " must still be at the end.
    for (int i = 0; i < 120; ++i) manager.learnArconym("word ");
    EXPECT_LE(manager.sentenceCache().size(), LearningEventManager::kCacheCapacity);
    EXPECT_EQ(manager.sentenceCache().substr(manager.sentenceCache().size() - 5), "word ");
}

TEST(LearningWithoutCorpus, CommitsAnswerZero) {
    LearningEventManager manager;
    // No learner is set here, so both commits must answer 0 instead of calling an empty function.
    // Cutting the cache at a sentence end does not depend on a learner.
    EXPECT_EQ(manager.commitSubseq("hello", "hello", nullptr), 0);
    EXPECT_EQ(manager.commitAcronym("see you", "sy", nullptr), 0);
    manager.learnArconym("Hello world. ");
    EXPECT_EQ(manager.sentenceCache(), " ");
}

}  // namespace
