// The English input method driven as the host drives it: keys through the constrained base into MVBuffer over a
// real text buffer, the candidate list through MVCandidate, notices through MVService; the module's name and
// contexts; and what a destroyed context leaves behind in the engine and the settings.
#include "english/ZODOVerezudContext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "EnglishBundle.h"
#include "HostDoubles.h"
#include "english/SearchTypingDLLEng.h"
#include "english/ZODOVerezud.h"
#include "framework/KeyCodes.h"
#include "framework/MVBuffer.h"
#include "framework/MVCandidate.h"
#include "framework/MVService.h"
#include "framework/VovuDezezev/OVTextBufferImpl.h"
#include "util/AVBufferModel.h"
#include "util/AVDictionary.h"
#include "util/AVInputCommand.h"
#include "util/AVUtf8.h"
#include "util/SinglePageModelOnlyForOS.h"

namespace {

using namespace KeyCodes;

// The client's composing text, with every commit kept apart.
class CommitRecordingBuffer : public VovuDezezev::OVTextBufferImpl {
public:
    // The piece is recorded before the base handles it, so commits keeps the pieces apart and in
    // order while the base goes on building its text. An override hides the base's other overloads
    // of commit, hence the using-declaration below.
    void commit(const std::string& text) override {
        commits.push_back(text);
        OVTextBufferImpl::commit(text);
    }
    using OVTextBufferImpl::commit;
    std::vector<std::string> commits;
};

// MVBuffer that keeps every buffer document it is given.
class XmlRecordingBuffer : public MVBuffer {
public:
    // Each call adds one parsed document, recorded before the base sees it; the base still gets
    // the untouched wide text and its return value is passed on.
    MVBuffer* updateWithSerializedData(const std::wstring& xml) override {
        sent.push_back(AVBufferModel::deserializeFromXML(U16ToU8(xml)));
        return MVBuffer::updateWithSerializedData(xml);
    }
    std::vector<AVBufferModel> sent;
};

using ContextPtr = std::unique_ptr<ZODOVerezudContext>;

// Members are destroyed in reverse order, so context goes before module, and both go before the
// buffers, the service and the store they point into. Keep that order when adding a member; bundle
// stays first because store builds its path from it.
class EnglishContext : public testing::Test {
protected:
    // The module takes the service's address and the context comes from the module, so context is
    // made last, once the doubles are wired. The buffer and the candidate list share one panels
    // object, which is where shownPage looks for the page.
    void SetUp() override {
        settings = store.getDict("ZODOVerezud");
        module = std::make_unique<ZODOVerezud>(settings, &service, "");
        buffer.composingBuffer = &composing;
        buffer.candidateService = &panels;
        candidate.candidateService = &panels;
        candidate.loaderService = &loader;
        service.loaderService = &loader;
        service.readingBuffer = &reading;
        context = newContext();
    }

    // The unique_ptr takes over the raw pointer the module returns. A context of another type
    // would become null here.
    ContextPtr newContext() { return ContextPtr(dynamic_cast<ZODOVerezudContext*>(module->newContext())); }

    // One key as the host's context wrapper hands it over, with the candidate list it then asks for.
    bool key(int code, AVKeyModifiers modifiers = 0, int source = 0) {
        AVInputCommand command(static_cast<unsigned>(code), modifiers, AVInputCommand::NormalKey);
        // The click tests pass 1 as the source, with the column's digit as the code; typed keys
        // keep 0.
        command.m_sourceType = source;
        return run(*context, command);
    }
    // The request flag is cleared first, or one left by an earlier key would build a list for this
    // one. Starting is lazy: the first command starts the target, and a command after its end
    // would start it again. The list is generated only after keyEvent, from the state that the key
    // left.
    bool run(ZODOVerezudContext& target, AVInputCommand& command) {
        buffer.candidateRequested = false;
        if (!target.isStarted()) target.start(&buffer, &candidate, &service);
        const bool handled = target.keyEvent(&command, &buffer, &candidate, &service);
        if (buffer.candidateRequested) target.generateCandidateList(&candidate);
        return handled;
    }
    void type(const std::string& keys) {
        for (const char c : keys) key(c);
    }
    // The target shares this fixture's buffer, candidate list and service with the main context;
    // only its own typing state is separate.
    void typeInto(ZODOVerezudContext& target, const std::string& keys) {
        for (const char c : keys) {
            AVInputCommand command(static_cast<unsigned char>(c), AVInputCommand::NormalKey);
            run(target, command);
        }
    }
    std::string buffered() { return context->front().getDisplayText(); }
    bool listOpen() { return context->pageModel().isStarted(); }
    std::vector<std::string> listed() { return context->pageModel().getAllCandidateString(); }
    // ASSERT macros work only in functions returning void, so the missing page is reported with
    // EXPECT and an empty model is returned, which keeps back() off an empty vector.
    SinglePageModelOnlyForOS shownPage() {
        EXPECT_FALSE(panels.vertical.displayed.empty()) << "no page reached the vertical panel";
        if (panels.vertical.displayed.empty()) return SinglePageModelOnlyForOS();
        return SinglePageModelOnlyForOS::deserializeFromXML(panels.vertical.displayed.back());
    }

    EnglishTest::EnglishBundle bundle;
    AVDictionary store{bundle.userDataFolder() + "/config.xml"};
    OVDictionary* settings = nullptr;
    FrameworkTest::RecordingLoaderService loader;
    FrameworkTest::RecordingCandidateService panels;
    CommitRecordingBuffer composing;
    VovuDezezev::OVTextBufferImpl reading;
    XmlRecordingBuffer buffer;
    MVCandidate candidate{store.getDict("ZODOVerezud")};
    MVService service{store.getGlobalDict()};
    std::unique_ptr<ZODOVerezud> module;
    ContextPtr context;
};

TEST_F(EnglishContext, KeysOnAnEmptyBufferReachTheClientAndCommitTheSentence) {
    for (const int code : {kReturn, kLeft, kRight, kUp, kDown, kPageUp, kPageDown, kHome, kEnd}) {
        // The sentence is put back on each round because the key before has emptied the cache;
        // without it the later keys would have nothing to commit and would pass trivially.
        context->front().learning().learnArconym("see you");
        EXPECT_FALSE(key(code)) << code;
        EXPECT_EQ(context->front().learning().sentenceCache(), "") << code;
    }
    EXPECT_FALSE(key(kEscape));
}

TEST_F(EnglishContext, EscapeClosesTheListAndAsksForNoOther) {
    type("hel");
    ASSERT_TRUE(listOpen());

    EXPECT_TRUE(key(kEscape));
    EXPECT_FALSE(listOpen());
    ASSERT_FALSE(buffer.sent.empty());
    // The last document after Escape carries -1 and the unchanged text, so closing the list costs
    // none of the typing.
    EXPECT_EQ(buffer.sent.back().isAutoCandidateOn, -1);
    EXPECT_EQ(buffer.sent.back().displayString, "hel");
    EXPECT_EQ(buffered(), "hel");

    // The count before the key is also the index of the first document that the key sends: with 4
    // held, sent[4] is the fifth. Looking at back() instead could hide a wrong first document
    // behind a later one.
    const std::size_t before = buffer.sent.size();
    key('p');
    ASSERT_GT(buffer.sent.size(), before);
    EXPECT_EQ(buffer.sent[before].isAutoCandidateOn, 300) << "the buffer sent with the key asks for a list again";
    EXPECT_EQ(buffer.sent[before].displayString, "help");
}

// Escape works in two steps: the first closes the list and keeps hel, the second empties the
// buffer. Nothing is committed on either.
TEST_F(EnglishContext, EscapeWithoutAListDropsTheTypedText) {
    type("hel");
    key(kEscape);  // closes the list
    EXPECT_TRUE(key(kEscape));
    EXPECT_EQ(buffered(), "");
    EXPECT_TRUE(composing.commits.empty());
}

TEST_F(EnglishContext, TabOnAListWithNothingHighlightedTakesTheFirstRowAndABlank) {
    type("comp");
    ASSERT_TRUE(listOpen());
    ASSERT_EQ(context->pageModel().currentPageRowIndex(), -1);
    // Copied before the key, since taking a candidate changes the text that the list was made for.
    const std::string first = listed().at(0);

    EXPECT_TRUE(key(kTab));

    EXPECT_EQ(composing.commits, std::vector<std::string>{first});
    // The blank is held in the buffer as pending and is not among the commits, so a following key
    // can still replace it.
    EXPECT_EQ(buffered(), " ");
    EXPECT_TRUE(context->front().inputBuffer().pendingBlank());
}

TEST_F(EnglishContext, ReturnOnAHighlightedRowTakesItWithoutABlank) {
    type("comp");
    // The highlight starts at -1, so the first Down reaches row 0 and the second row 1, which is
    // why at(1) is the expected word.
    key(kDown);
    key(kDown);
    const std::string second = listed().at(1);
    EXPECT_TRUE(key(kReturn));
    EXPECT_EQ(composing.commits, std::vector<std::string>{second});
    EXPECT_EQ(buffered(), "");
}

TEST_F(EnglishContext, ReturnOnARowInsideTheTextShowsWhatFollowedTheCaret) {
    type("hel xy ok");
    // The nine characters end with the caret at 9. Three Lefts bring it to 6, after xy; the comma
    // goes in there and moves it to 7; four more Lefts bring it to 3, the end of hel. Return then
    // replaces hel, commits the text up to the comma as a piece of its own and keeps the rest.
    for (int i = 0; i < 3; ++i) key(kLeft);
    type(",");
    for (int i = 0; i < 4; ++i) key(kLeft);
    ASSERT_EQ(buffered(), "hel xy, ok");
    key(kDown);
    const std::string first = listed().at(0);
    // Emptied so that the last document checked below can only come from Return.
    buffer.sent.clear();
    EXPECT_TRUE(key(kReturn));
    EXPECT_EQ(composing.commits, (std::vector<std::string>{first, " xy,"}));
    EXPECT_EQ(buffered(), " ok");
    ASSERT_FALSE(buffer.sent.empty()) << "the kept text is sent to the client";
    EXPECT_EQ(buffer.sent.back().displayString, " ok");
}

// Return and Tab part ways on the same unhighlighted list: Tab takes the first row, Return commits
// what was typed.
TEST_F(EnglishContext, ReturnOnAListWithNothingHighlightedCommitsTheTypedText) {
    type("comp");
    EXPECT_TRUE(key(kReturn));
    EXPECT_EQ(composing.commits, std::vector<std::string>{"comp"});
}

TEST_F(EnglishContext, AClickSelectsItsColumn) {
    type("comp");
    const std::string second = listed().at(1);
    // Columns count from 1, so '2' means index 1. Unlike Tab, a click leaves no blank behind.
    EXPECT_TRUE(key('2', 0, 1));
    EXPECT_EQ(composing.commits, std::vector<std::string>{second});
    EXPECT_EQ(buffered(), "");
}

TEST_F(EnglishContext, AClickBeforeTheFirstColumnSelectsNothing) {
    type("comp");
    // Counted from '1', this would be index -1, which the front's onCandidateSelection takes as
    // the typed text itself. The empty commits show that the click does not end up as that choice.
    key('0', 0, 1);
    EXPECT_TRUE(composing.commits.empty());
}

TEST_F(EnglishContext, ALetterTypedWhileTheListIsOpenJoinsTheWord) {
    type("hel");
    ASSERT_TRUE(listOpen());
    EXPECT_TRUE(key('p'));
    EXPECT_EQ(buffered(), "help");
    const std::vector<std::string> now = listed();
    // Since hello does not begin with help, finding it would mean that the list still belongs to
    // hel.
    EXPECT_EQ(std::count(now.begin(), now.end(), "hello"), 0) << "the list is the new word's";
}

// The same key toggles, so the second press must bring back the first mode. The notice is read
// from reading because the service was given that buffer, and the empty composing text shows that
// the 5 was not typed.
TEST_F(EnglishContext, ControlFiveSwitchesSpeedModeEvenWithAnEmptyBuffer) {
    EXPECT_TRUE(key('5', AVKeyModifierCtrl));
    EXPECT_EQ(reading.toolTipText(), "Switch To Speed Mode");
    EXPECT_TRUE(key('5', AVKeyModifierCtrl));
    EXPECT_EQ(reading.toolTipText(), "Switch To Normal Mode");
    EXPECT_EQ(buffered(), "");
}

TEST_F(EnglishContext, HomeAndEndInsideAListChangeNothing) {
    type("comp");
    for (const int code : {kHome, kEnd}) {
        EXPECT_TRUE(key(code)) << code;
        EXPECT_TRUE(listOpen()) << code;
        // The caret stays at 4, the length of comp; a Home that reached the text would have put it
        // at 0.
        EXPECT_EQ(context->front().inputBuffer().getCursorPos(), 4) << code;
    }
}

TEST_F(EnglishContext, LeftPastTheStartOfABufferWithABlankCommitsIt) {
    type("is it");
    // Five characters take five Lefts to reach position 0, each handled without a commit. Only the
    // sixth, with nowhere left to go, sends the text.
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(key(kLeft)) << i;
    EXPECT_EQ(context->front().inputBuffer().getCursorPos(), 0);
    EXPECT_TRUE(composing.commits.empty());
    EXPECT_TRUE(key(kLeft));
    EXPECT_EQ(composing.commits, std::vector<std::string>{"is it"});
    EXPECT_EQ(buffered(), "");
}

// With no blank in the buffer a single arrow is enough to commit, where the text of the test above
// lets the caret walk through it first.
TEST_F(EnglishContext, ArrowsOnASingleWordCommitIt) {
    type("zork");
    EXPECT_TRUE(key(kRight));
    EXPECT_EQ(composing.commits, std::vector<std::string>{"zork"});
}

TEST_F(EnglishContext, ThePageIsVerticalWithAShortFirstPage) {
    type("comp");
    const SinglePageModelOnlyForOS first = shownPage();
    EXPECT_TRUE(first.forceVertical);
    EXPECT_EQ(first.items.size(), 3u);
    // This must come before the subtraction below: sizes are unsigned, so fewer than 3 rows would
    // wrap to a huge number.
    ASSERT_GT(listed().size(), 3u);
    EXPECT_FALSE(panels.vertical.displayed.back().find("ForceVertical") == std::string::npos);

    EXPECT_TRUE(key(kPageDown));
    const SinglePageModelOnlyForOS second = shownPage();
    // The first page takes 3 rows and the next at most 9: a list of 8 leaves 5 for the second
    // page, a list of 20 fills it with 9.
    EXPECT_EQ(second.items.size(), std::min<std::size_t>(listed().size() - 3, 9));
    EXPECT_TRUE(panels.vertical.wantVisible);
}

TEST_F(EnglishContext, DeletingAUserWordSaysSoAndListsAgain) {
    // The blank makes the front push the word, which learns it. Backspace then removes the blank,
    // so zebr starts from an empty buffer and is looked up alone.
    type("zebrafish ");
    key(kBackspace);
    type("zebr");
    ASSERT_TRUE(listOpen());
    std::vector<std::string> words = listed();
    ASSERT_NE(std::find(words.begin(), words.end(), "zebrafish"), words.end()) << "learned from the push";
    key(kDown);
    ASSERT_EQ(context->pageModel().currentCandidate(), "zebrafish");

    EXPECT_TRUE(key(kDelete));

    EXPECT_EQ(reading.toolTipText(), "\"zebrafish\" deleted.");
    // Fetched again because the deletion rebuilds the list; the earlier copy would still hold the
    // word.
    words = listed();
    EXPECT_EQ(std::find(words.begin(), words.end(), "zebrafish"), words.end());
}

TEST_F(EnglishContext, ADictionaryWordIsNotDeletedAndTheListStays) {
    type("comp");
    key(kDown);
    const std::string word = context->pageModel().currentCandidate();
    const std::vector<std::string> before = listed();

    EXPECT_TRUE(key(kDelete));

    EXPECT_EQ(reading.toolTipText(), "Sorry, \"" + word + "\" is a system phrase. Can't be deleted.");
    // The whole list is compared, order included, so a refused deletion may neither drop nor move
    // a row.
    EXPECT_EQ(listed(), before);
}

TEST_F(EnglishContext, DeleteWithNothingHighlightedDeletesNothing) {
    type("comp");
    const std::vector<std::string> before = listed();
    // The key is still handled, so the client's own text is not touched by a Delete meant for the
    // list; the empty notice shows that no row was tried.
    EXPECT_TRUE(key(kDelete));
    EXPECT_EQ(reading.toolTipText(), "");
    EXPECT_EQ(listed(), before);
}

TEST_F(EnglishContext, AnEndCommandEndsTheContextAndOtherCommandsAreRefused) {
    type("is");
    AVInputCommand other(0, AVInputCommand::AlphanumericModeSwitch);
    EXPECT_FALSE(run(*context, other));
    EXPECT_EQ(buffered(), "is");

    AVInputCommand end(0, AVInputCommand::EndEnglishTyping);
    // Sent straight to keyEvent, not through run, so that no list is generated for a context that
    // has just ended. Ending commits the text still in the buffer.
    EXPECT_TRUE(context->keyEvent(&end, &buffer, &candidate, &service));
    EXPECT_FALSE(context->isStarted());
    EXPECT_EQ(composing.commits, std::vector<std::string>{"is"});
}

TEST_F(EnglishContext, TypedTextReachesTheClientAndIsLearnedForTheNextContext) {
    type("Hello world. ");
    // The pieces join to the sentence without its last blank, which stays in the buffer.
    EXPECT_EQ(composing.commits, (std::vector<std::string>{"Hello", " ", "world."}));
    EXPECT_EQ(buffered(), " ");

    // A second context has a front of its own and shares no typed text with the first, so the
    // sentence can only be offered if it was stored. The keys hel wor are the beginnings of its
    // two words.
    ContextPtr next = newContext();
    typeInto(*next, "hel wor");
    const std::vector<std::string> offered = next->pageModel().getAllCandidateString();
    EXPECT_NE(std::find(offered.begin(), offered.end(), "Hello world"), offered.end())
        << "the sentence was stored in the user database and read by a front of its own";
}

TEST_F(EnglishContext, NamesAndTestInformation) {
    for (const char* locale : {"zh_TW", "ZH_tw", "en", ""}) EXPECT_EQ(module->localizedName(locale), "English Typing");
    EXPECT_EQ(module->identifier(), "ZODOVerezud");
    EXPECT_FALSE(module->isChineseInputMethod());
    std::vector<std::pair<std::wstring, std::wstring>> info;
    context->dumpUnitTestInfo(info);
    ASSERT_EQ(info.size(), 1u);
    EXPECT_EQ(info[0].first, L"specialModeName");
    EXPECT_EQ(info[0].second, L"EnSubSeq");
}

TEST_F(EnglishContext, ADestroyedContextLeavesNothingBehind) {
    SearchTypingDLLEng* engine = SearchTypingDLLEng::getInstance();
    ContextPtr second = newContext();
    ASSERT_NE(engine->callBack(), nullptr);
    // The engine holds one callback for all contexts, and the newest one's is in place. A context
    // being destroyed may therefore clear only its own registration; clearing blindly would cut
    // off the second, still living context.
    SearchTypingCallBack* secondsCallBack = engine->callBack();

    context.reset();
    EXPECT_EQ(engine->callBack(), secondsCallBack) << "the first context's end leaves the second registered";
    second.reset();
    EXPECT_EQ(engine->callBack(), nullptr);

    // Under the sanitizers a listener left behind would be called on a deleted context here.
    settings->setString("additionDict", "extra1.db;extra2.db");
    settings->setString("additionDict", "");
}

TEST_F(EnglishContext, AnAdditionalDictionarySettingKeepsTheContextTyping) {
    // The setting changes while the context is alive, with a blank before the second name. The
    // test writes neither file, yet the list must still open.
    settings->setString("additionDict", "a.db; b.db");
    type("comp");
    EXPECT_TRUE(listOpen());
}

}  // namespace
