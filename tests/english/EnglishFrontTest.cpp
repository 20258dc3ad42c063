// The English typing front under a host of its own (not a context): Space, Return and Backspace on an empty or a
// full buffer, choosing a candidate, preselection, starter words and the end of typing.
#include "english/EnglishSearchTypingBase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "EnglishBundle.h"

namespace {

// Whatever owns the front sees only the texts it is handed.
struct RecordingHost : EnglishSearchTypingHost {
    // Accepts everything and records empty texts too, so a push of nothing (one empty string) can
    // be told from no push at all (an empty vector).
    bool pushText(const std::string& text) override {
        pushed.push_back(text);
        return true;
    }
    std::vector<std::string> pushed;
};

std::vector<std::string> wordsOf(const std::vector<ZtCandidateInfo>& list) {
    std::vector<std::string> words;
    for (const ZtCandidateInfo& c : list) words.push_back(c.mWord);
    return words;
}

// The front holds the host's address, so it is declared last and destroyed first, while the host
// and the bundle are still there.
class Front : public testing::Test {
protected:
    void SetUp() override { front = std::make_unique<EnglishSearchTypingBase>(bundle.config(), &host); }

    void type(const std::string& keys) {
        for (const char c : keys) front->onKey(c);
    }
    std::string buffered() const { return front->inputBuffer().getComposedStringInBuffer(); }
    // Looks at the corpus held in memory, not at the database, so it tells whether a word can be
    // offered now without a reload.
    bool learnedInMemory(const std::string& word) {
        const std::vector<ZtCandidateInfo>& corpus = front->subSeqMode().corpusMgr().mUserCorpus;
        return std::any_of(corpus.begin(), corpus.end(), [&](const ZtCandidateInfo& c) { return c.mWord == word; });
    }

    EnglishTest::EnglishBundle bundle;
    RecordingHost host;
    std::unique_ptr<EnglishSearchTypingBase> front;
};

TEST_F(Front, ReturnOnAnEmptyBufferCommitsTheCachedSentenceAndReachesTheClient) {
    front->learning().learnArconym("see you soon");
    // False lets the client have the Return as well. The host still gets one push, of an empty
    // text, and the cached sentence is learned and cleared.
    EXPECT_FALSE(front->onKey(EnglishSearchTypingBase::kReturn));
    EXPECT_EQ(host.pushed, std::vector<std::string>{""});
    EXPECT_EQ(front->learning().sentenceCache(), "");
    EXPECT_EQ(front->learning().lastSentenceMark(), ' ');
    EXPECT_TRUE(learnedInMemory("see you soon"));
}

TEST_F(Front, SpaceOnAnEmptyBufferTypesABlankOnlyAfterAWord) {
    front->learning().learnArconym("hello");
    EXPECT_TRUE(front->onKey(' '));
    EXPECT_EQ(buffered(), " ");

    front->onCancel();
    // After the cancel has dropped the blank, this makes the cached sentence end in one. A Space
    // then has no word before it, so it is left to the client.
    front->learning().learnArconym(" ");
    EXPECT_FALSE(front->onKey(' '));
    EXPECT_EQ(buffered(), "");
}

TEST_F(Front, SpaceAfterATrailingBlankSendsTheWholeBuffer) {
    type("is ");
    ASSERT_TRUE(host.pushed.empty());
    // The first blank stayed in the buffer without a push. The second one sends what is there, and
    // is itself neither added nor kept: the host gets one blank, not two.
    EXPECT_TRUE(front->onKey(' '));
    EXPECT_EQ(host.pushed, std::vector<std::string>{"is "});
    EXPECT_EQ(buffered(), "");
}

TEST_F(Front, ReturnAndTabWithTextCommitItAndAreHandled) {
    for (const char key : {EnglishSearchTypingBase::kReturn, EnglishSearchTypingBase::kTab}) {
        // Both keys run on the same front, so the push of the round before has to go first.
        host.pushed.clear();
        type("is it");
        EXPECT_TRUE(front->onKey(key)) << int(key);
        EXPECT_EQ(host.pushed, std::vector<std::string>{"is it"}) << int(key);
        EXPECT_EQ(buffered(), "");
    }
}

TEST_F(Front, ACandidateChosenWithABlankLeavesItPendingAndAFullStopReplacesIt) {
    type("comp");
    std::vector<ZtCandidateInfo> out;
    front->generateCandidate(out, false);
    ASSERT_FALSE(out.empty());
    const std::string first = out[0].mWord;

    // The second argument asks for a blank after the word. It waits in the buffer while the word
    // alone goes to the host, so the full stop can take its place and the result has no gap before
    // it.
    EXPECT_TRUE(front->onCandidateSelection(0, 1));
    EXPECT_EQ(host.pushed, std::vector<std::string>{first});
    EXPECT_EQ(buffered(), " ");
    EXPECT_TRUE(front->inputBuffer().pendingBlank());
    EXPECT_TRUE(front->justSelected());

    EXPECT_TRUE(front->onKey('.'));
    EXPECT_EQ(buffered(), ".");
    EXPECT_EQ(host.pushed, std::vector<std::string>{first}) << "the blank never reaches the client";
}

TEST_F(Front, ASelectionOutsideTheListChangesNothing) {
    type("comp");
    std::vector<ZtCandidateInfo> out;
    front->generateCandidate(out, false);
    // The list's size is the first index past its end, and -2 is the first refused below it: -1 is
    // valid and stands for the typed text, as the next test shows.
    EXPECT_FALSE(front->onCandidateSelection(static_cast<int>(out.size()), 0));
    EXPECT_FALSE(front->onCandidateSelection(-2, 0));
    EXPECT_EQ(buffered(), "comp");
    EXPECT_TRUE(host.pushed.empty());
}

TEST_F(Front, ChoosingTheTypedTextItselfSendsIt) {
    type("zork");
    EXPECT_TRUE(front->onCandidateSelection(-1, 0));
    EXPECT_EQ(host.pushed, std::vector<std::string>{"zork"});
    EXPECT_EQ(buffered(), "");
}

TEST_F(Front, ASingleResultIsPreselected) {
    type("yor");
    std::vector<ZtCandidateInfo> out;
    front->generateCandidate(out, false);
    ASSERT_EQ(wordsOf(out), std::vector<std::string>{"york"});
    EXPECT_EQ(front->preselectedIndex(), 0);
    // Tested as a bit because mType can carry others beside it.
    EXPECT_TRUE(out[0].mType & EnglishSearchTypingBase::kPreselected);
    EXPECT_EQ(wordsOf(front->currentCandidates()), std::vector<std::string>{"york"});
}

struct StarterCase {
    const char* name;
    const char* pushed;
    std::vector<std::string> words;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name; without it a
// failure would show the struct's raw bytes.
void PrintTo(const StarterCase& c, std::ostream* os) { *os << c.name; }

class StarterWords : public Front, public testing::WithParamInterface<StarterCase> {};

TEST_P(StarterWords, AnEmptyListAtTheStartOfASentenceOffersThem) {
    EnglishSearchTypingConfig config;
    // This flag turns the starter words on; the test further down shows an empty list without
    // them.
    config.flags[4] = 1;
    front->setConfig(config);
    front->learning().learnArconym(GetParam().pushed);
    ASSERT_EQ(front->learning().sentenceCache(), "");

    std::vector<ZtCandidateInfo> out;
    front->generateCandidate(out, false);
    EXPECT_EQ(wordsOf(out), GetParam().words);
    for (const ZtCandidateInfo& c : out) EXPECT_EQ(c.mType, EnglishSearchTypingBase::kStarterType);
    EXPECT_EQ(wordsOf(front->currentCandidates()), GetParam().words);
}

INSTANTIATE_TEST_SUITE_P(Front, StarterWords,
                         testing::Values(StarterCase{"AfterAFullStop", "Hello world.", {"I", "the", "but"}},
                                         StarterCase{"AfterAComma", "Hello world,", {"and", "the", "but"}},
                                         StarterCase{"AtFirst", "", {"I", "the", "a"}}),
                         [](const testing::TestParamInfo<StarterCase>& info) { return std::string(info.param.name); });

TEST_F(Front, WithoutStarterWordsAnEmptyListKeepsTheLastOne) {
    type("comp");
    std::vector<ZtCandidateInfo> out;
    front->generateCandidate(out, false);
    const std::vector<std::string> before = wordsOf(front->currentCandidates());
    ASSERT_FALSE(before.empty());
    // Only the text is cleared, directly and not through a key. The caller's list then comes out
    // empty, while the front's own keeps the rows of comp, so the two must not be taken for the
    // same.
    front->inputBuffer().clear();
    std::vector<ZtCandidateInfo> none;
    front->generateCandidate(none, false);
    EXPECT_TRUE(none.empty());
    EXPECT_EQ(wordsOf(front->currentCandidates()), before);
}

TEST_F(Front, BackspaceOnAnEmptyBufferDropsOneCharacterOfTheSentence) {
    front->learning().learnArconym("see you");
    // False passes the key on, so the client deletes its character while the cache drops the same
    // one, from see you to see yo. With text in the buffer the key is handled and shortens only
    // that.
    EXPECT_FALSE(front->onKey(EnglishSearchTypingBase::kBackspace));
    EXPECT_EQ(front->learning().sentenceCache(), "see yo");
    type("ab");
    EXPECT_TRUE(front->onKey(EnglishSearchTypingBase::kBackspace));
    EXPECT_EQ(buffered(), "a");
}

TEST_F(Front, TheEndOfTypingCommitsTheTextAndTheUnfinishedSentence) {
    // Typing gives no sentence mark, so the sentence is still open when the end comes; the end has
    // to send the text and learn it as it stands.
    type("see yo");
    front->onEnd();
    EXPECT_EQ(host.pushed, std::vector<std::string>{"see yo"});
    EXPECT_EQ(buffered(), "");
    EXPECT_EQ(front->learning().sentenceCache(), "");
    EXPECT_TRUE(learnedInMemory("see yo"));
}

TEST_F(Front, EachEndLearnsTheUnfinishedSentenceOnce) {
    const auto freqOf = [this](const std::string& word) {
        for (const ZtCandidateInfo& c : front->subSeqMode().corpusMgr().mUserCorpus)
            if (c.mWord == word) return c.mFreq;
        // A frequency of -1 means that the word is absent, which the check for more than 0 below
        // rules out.
        return -1;
    };
    type("hel wor");
    front->onEnd();
    const int first = freqOf("hel wor");
    ASSERT_GT(first, 0);
    type("hel wor");
    front->onEnd();
    // Exactly one more: learning both the pushed text and the cached sentence at one end would
    // raise it by 2.
    EXPECT_EQ(freqOf("hel wor"), first + 1);
}

TEST_F(Front, ALonePendingBlankAtTheEndIsNotSent) {
    type("comp");
    std::vector<ZtCandidateInfo> out;
    front->generateCandidate(out, false);
    front->onCandidateSelection(0, 1);
    host.pushed.clear();
    front->onEnd();
    // The push still happens, but with an empty text in place of the blank that followed the
    // chosen word.
    EXPECT_EQ(host.pushed, std::vector<std::string>{""});
    EXPECT_FALSE(front->inputBuffer().pendingBlank());
}

TEST_F(Front, CancelDropsTheTextUnsent) {
    // With nothing typed there is nothing to drop, and the key is reported as not handled.
    EXPECT_FALSE(front->onCancel());
    type("hel");
    EXPECT_TRUE(front->onCancel());
    EXPECT_EQ(buffered(), "");
    EXPECT_TRUE(host.pushed.empty());
}

TEST_F(Front, PushingAtOnceSendsABlankBeforeTheNextWordAfterAChoice) {
    EnglishSearchTypingConfig config;
    config.flags[0] = 1;
    front->setConfig(config);
    type("comp");
    std::vector<ZtCandidateInfo> out;
    front->generateCandidate(out, false);
    // Chosen without a blank, so none is pending. The front remembers the choice in justSelected,
    // and the next letter sends the separating blank ahead of itself, then clears the mark.
    front->onCandidateSelection(0, 0);
    host.pushed.clear();
    EXPECT_TRUE(front->onKey('x'));
    EXPECT_EQ(host.pushed, std::vector<std::string>{" "});
    EXPECT_EQ(buffered(), "x");
    EXPECT_FALSE(front->justSelected());
}

TEST_F(Front, EnglishModeWithBitOneStopsTheAutomaticPushes) {
    // The value 2 has bit one set and bit zero clear. Without it the blank after hello would push
    // the word; here the word and the blank stay in the buffer.
    front->setEnglishMode(2);
    type("hello ");
    EXPECT_TRUE(host.pushed.empty());
    EXPECT_EQ(buffered(), "hello ");
}

TEST_F(Front, ImportedTextIsOfferedAtOnceAndCleaningTheStoreForgetsIt) {
    // With 0 the second argument is the text itself, with 16 it is a path, and a file that cannot
    // be found gives 0. The full stop ends the sentence but is not part of what is learned.
    EXPECT_EQ(front->importToUserDB(0, "Zebrafish swim."), 1);
    EXPECT_TRUE(learnedInMemory("Zebrafish swim")) << "the user corpus is read again after the import";
    EXPECT_EQ(front->cleanUserDB(0), 1);
    EXPECT_FALSE(learnedInMemory("Zebrafish swim"));
    EXPECT_EQ(front->importToUserDB(16, bundle.userDataFolder() + "/no such file"), 0);
}

TEST(FrontWithoutHost, TypesAndCommitsWithNobodyToTell) {
    EnglishTest::EnglishBundle bundle;
    EnglishSearchTypingBase front(bundle.config(), nullptr);
    // The blank after hello and the final Return both lead to a push, so the missing host is met
    // in the middle of typing as well as at the commit, and the buffer must still empty.
    for (const char c : std::string("hello world")) front.onKey(c);
    EXPECT_TRUE(front.onKey(EnglishSearchTypingBase::kReturn));
    EXPECT_EQ(front.getDisplayText(), "");
}

}  // namespace
