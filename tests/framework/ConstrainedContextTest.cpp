// The constrained context base: when the buffer model's XML reaches the host, and the page model.
#include "EngineDoubles.h"

#include "framework/OVConstrainedInputMethodContextBase.h"
#include "util/AVBufferModel.h"
#include "util/AVUtf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using FrameworkTest::RecordingBuffer;

namespace {

// A context that types its keys into its own buffer model.
class TypingContext : public OVConstrainedInputMethodContextBase {
public:
    // The base class works on whatever m_bufferModel points to, so tying it to the member here
    // lets a test seed or read the same model the base sends from.
    TypingContext() { m_bufferModel = &model; }

    void startImpl(OVBuffer*, OVCandidate*, OVService*) override { hooks.push_back("start"); }
    void clearImpl(OVConstrainedBuffer*) override { hooks.push_back("clear"); }
    void endImpl(OVConstrainedBuffer*) override
    {
        hooks.push_back("end");
        // Emptying the model inside the hook is what makes the snapshot sent by end() an empty
        // one, since the base sends after this hook has run.
        model.end();
    }
    bool keyEventImpl(OVInputCommand*, OVCandidate*, OVService*) override
    {
        hooks.push_back("key");
        // An empty typed leaves the model and its dirty flag alone, which is how a test plays a
        // key that changes nothing. The cursor moves by one whatever the length of typed, so the
        // tests type one character per key.
        if (!typed.empty()) {
            model.displayString += typed;
            model.cursorPos += 1;
            model.dirty = true;
        }
        return handles;
    }
    void generateCandidateListImpl(AV1DPageModel* pages, bool flag) override
    {
        hooks.push_back(flag ? "candidates(true)" : "candidates(false)");
        // Filling the page model starts it, and a started page model is what stops a second
        // generateCandidateList from calling this hook again. The dirty flag is set as well,
        // because otherwise the base would have nothing to send.
        pages->setCandidatesAndStart(std::vector<std::string>{"x", "y"});
        model.isAutoCandidateOn = 0;
        model.dirty = true;
    }
    void showcandi(OVCandidate*) override { hooks.push_back("show"); }

    AV1DPageModel& pages() { return m_pageModel; }

    AVBufferModel model;
    std::string typed;
    bool handles = true;
    std::vector<std::string> hooks;
};

// Turns one recorded XML snapshot back into a model and returns its text. The index counts
// snapshots, not calls, and at() throws when fewer were sent, so a missing send fails the test
// instead of reading past the end.
std::string sentDisplay(const RecordingBuffer& buffer, std::size_t index)
{
    return AVBufferModel::deserializeFromXML(U16ToU8(buffer.sent.at(index))).displayString;
}

TEST(ConstrainedContext, StartSendsADirtyModelOnly)
{
    RecordingBuffer buffer;
    TypingContext clean;
    clean.start(&buffer, nullptr, nullptr);
    EXPECT_TRUE(buffer.calls.empty());

    TypingContext dirty;
    dirty.model.displayString = "ab";
    dirty.model.dirty = true;
    dirty.start(&buffer, nullptr, nullptr);
    // The host buffer is cleared before the XML goes in, and the order of the two entries is part
    // of what is checked.
    EXPECT_EQ(buffer.calls, (std::vector<std::string>{"clear", "xml"}));
    EXPECT_EQ(sentDisplay(buffer, 0), "ab");
    EXPECT_FALSE(dirty.model.dirty);
}

TEST(ConstrainedContext, HandledKeySendsTheSnapshotToTheStartedBuffer)
{
    RecordingBuffer first;
    RecordingBuffer second;
    RecordingBuffer passedWithKey;
    TypingContext context;
    context.start(&first, nullptr, nullptr);
    // A second start without an end swaps the buffer but does not run the start hook again, hence
    // the single "start" in hooks.
    context.start(&second, nullptr, nullptr);
    EXPECT_EQ(context.hooks, (std::vector<std::string>{"start"}));

    context.typed = "a";
    // The buffer passed with the key is a different one from the started buffer, to show that the
    // snapshot follows start() and not the argument of keyEvent().
    EXPECT_TRUE(context.keyEvent(nullptr, &passedWithKey, nullptr, nullptr));
    EXPECT_TRUE(first.calls.empty());
    EXPECT_TRUE(passedWithKey.calls.empty());
    EXPECT_EQ(second.calls, (std::vector<std::string>{"clear", "xml"}));
    EXPECT_EQ(sentDisplay(second, 0), "a");
    EXPECT_FALSE(context.model.dirty);
    EXPECT_EQ(context.hooks, (std::vector<std::string>{"start", "key", "show"}));

    // With nothing typed the key hook leaves the model clean, so the count of snapshots stays at
    // the one sent for "a".
    context.typed.clear();
    context.keyEvent(nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(second.sent.size(), 1u) << "a clean model is not sent again";
}

TEST(ConstrainedContext, UnhandledKeySendsNothingButClearsDirtAndShowsCandidates)
{
    RecordingBuffer buffer;
    TypingContext context;
    context.start(&buffer, nullptr, nullptr);
    context.typed = "a";
    context.handles = false;
    EXPECT_FALSE(context.keyEvent(nullptr, &buffer, nullptr, nullptr));
    EXPECT_TRUE(buffer.calls.empty());
    // The flag is dropped although nothing was sent, so the "a" stays in the model without being
    // marked for sending.
    EXPECT_FALSE(context.model.dirty);
    EXPECT_EQ(context.hooks.back(), "show");

    // The next send is a full snapshot, so the skipped text shows up with it.
    context.handles = true;
    // displayString still holds "a" from the unhandled key. Appending "b" gives "ab" and sets the
    // flag again, and the single snapshot carries both.
    context.typed = "b";
    context.keyEvent(nullptr, &buffer, nullptr, nullptr);
    ASSERT_EQ(buffer.sent.size(), 1u);
    EXPECT_EQ(sentDisplay(buffer, 0), "ab");
}

TEST(ConstrainedContext, KeyBeforeAnyStartHasNowhereToGo)
{
    RecordingBuffer buffer;
    TypingContext context;
    context.typed = "a";
    // The key hook still runs and its answer is returned, but without a started buffer there is no
    // target. The buffer in the argument is not used as a fallback, and the dirty flag is cleared
    // all the same.
    EXPECT_TRUE(context.keyEvent(nullptr, &buffer, nullptr, nullptr));
    EXPECT_TRUE(buffer.calls.empty());
    EXPECT_FALSE(context.model.dirty);
}

TEST(ConstrainedContext, CandidateListIsMadeOnlyWhenThePageModelIsEmpty)
{
    RecordingBuffer buffer;
    TypingContext context;
    context.start(&buffer, nullptr, nullptr);
    context.generateCandidateList(nullptr);
    EXPECT_EQ(context.hooks, (std::vector<std::string>{"start", "candidates(true)", "show"}));
    EXPECT_TRUE(context.pages().isStarted());
    EXPECT_EQ(buffer.calls, (std::vector<std::string>{"clear", "xml"}));

    context.generateCandidateList(nullptr);
    // The three hooks are those of the first call: start, candidates(true) and show. The second
    // call finds the page model started and adds neither a hook nor a snapshot.
    EXPECT_EQ(context.hooks.size(), 3u) << "hooks are not called while candidates are held";
    EXPECT_EQ(buffer.sent.size(), 1u);
}

TEST(ConstrainedContext, PageModelForcesVerticalDisplay)
{
    TypingContext context;
    context.pages().setCandidatesAndStart(std::vector<std::string>{"x"});
    EXPECT_NE(context.pages().serializeCurrentPage(true, false).find(
                  "<ForceVertical>true</ForceVertical>"),
              std::string::npos);
}

TEST(ConstrainedContext, EndSendsTheEmptiedModelOnlyWhenStarted)
{
    RecordingBuffer buffer;
    TypingContext context;
    // Ending a context that was never started must not reach the end hook, so hooks is still empty
    // here.
    context.end();
    EXPECT_TRUE(context.hooks.empty());

    context.start(&buffer, nullptr, nullptr);
    context.typed = "a";
    context.keyEvent(nullptr, &buffer, nullptr, nullptr);
    context.end();
    EXPECT_FALSE(context.isStarted());
    EXPECT_EQ(context.hooks.back(), "end");
    // Snapshot 0 is the "a" sent for the key and snapshot 1 comes from end(), after the end hook
    // has emptied the model.
    ASSERT_EQ(buffer.sent.size(), 2u);
    EXPECT_EQ(sentDisplay(buffer, 1), "") << "end sends the cleared model";
    EXPECT_FALSE(context.model.dirty);

    context.clear();
    EXPECT_EQ(context.hooks.back(), "clear");
    EXPECT_EQ(buffer.sent.size(), 2u) << "clear sends nothing itself";
}

}  // namespace
