// Engine-facing bases: module names, the input method's context cache and type, context lifecycle.
#include "EngineDoubles.h"

#include "framework/InputMethodNames.h"
#include "framework/OVOutputFilter.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

using FrameworkTest::RecordingBuffer;
using FrameworkTest::RecordingContext;
using FrameworkTest::RecordingInputMethod;

namespace {

// Puts the requested locale into the name it returns, so a test can see which locale the base asks
// for when localizedName() is called without one.
class LocaleRecordingFilter : public OVOutputFilter {
public:
    std::string identifier() const override { return "filter"; }
    std::string localizedName(const char* locale) const override
    {
        return std::string("name for ") + locale;
    }
    using OVOutputFilter::localizedName;
    std::string process(const std::string& text) override { return text; }
};

TEST(EngineModule, NamesAndFamilies)
{
    RecordingInputMethod method("ZIROZozeziz-cj", true);
    EXPECT_EQ(method.moduleType(), "OVInputMethod");
    EXPECT_EQ(method.identifier(), "ZIROZozeziz-cj");
    // The test double gives no localized name of its own, so the base answers with the identifier,
    // both for an explicit locale and for the plain form.
    EXPECT_EQ(method.localizedName("en"), "ZIROZozeziz-cj");
    EXPECT_EQ(method.localizedName(), "ZIROZozeziz-cj");

    LocaleRecordingFilter filter;
    EXPECT_EQ(filter.moduleType(), "OVOutputFilter");
    EXPECT_EQ(filter.localizedName(), "name for zh_TW") << "the plain form asks for zh_TW";
}

TEST(EngineModule, TypeFollowsTheIdentifier)
{
    struct Case {
        std::string identifier;
        bool chinese;
        int type;
    };
    // The Chinese flag can decide the type for one and the same identifier: Bpmf_punctuation gives
    // 0 when it is false and 1 when it is true. A Chinese method with an identifier outside the
    // named ones, such as ZIROZozeziz-array30, gives 2, the same as Cangjie.
    const std::vector<Case> cases = {
        {InputMethodNames::ZODOVerezud, false, 0},
        {InputMethodNames::Bpmf_punctuation, false, 0},
        {InputMethodNames::Bpmf_punctuation, true, 1},
        {InputMethodNames::Hsu, true, 1},
        {InputMethodNames::Eten, true, 1},
        {InputMethodNames::Eten26, true, 1},
        {InputMethodNames::Pinyin, true, 3},
        {InputMethodNames::Tongyong, true, 3},
        {InputMethodNames::Cangjie, true, 2},
        {InputMethodNames::Simplex, true, 4},
        {InputMethodNames::BPMFHalf, true, 2},
        {"ZIROZozeziz-array30", true, 2},
        {"", true, 2},
    };
    for (const Case& c : cases) {
        // Adds the identifier to a failure message, since the rows all share one expectation line.
        SCOPED_TRACE(c.identifier);
        RecordingInputMethod method(c.identifier, c.chinese);
        EXPECT_EQ(method.Type(), c.type);
    }
}

TEST(EngineModule, ContextIsMadeOnceAndDeletedWithTheModule)
{
    // The counter is declared outside the block because the cached context adds to it while the
    // module is being destroyed, and it is read after that.
    int destroyed = 0;
    {
        RecordingInputMethod method("ZODOVerezud", false, &destroyed);
        EXPECT_FALSE(method.hasContextCreated());
        OVInputMethodContext* first = method.context();
        ASSERT_NE(first, nullptr);
        EXPECT_TRUE(method.hasContextCreated());
        EXPECT_EQ(method.context(), first);
        // Two calls of context() have made one object. The count also shows that the cache is
        // filled through the virtual newContext().
        EXPECT_EQ(method.newContexts, 1);

        OVInputMethodContext* separate = method.newContext();
        EXPECT_NE(separate, first);
        delete separate;  // a context from newContext belongs to its caller
        EXPECT_EQ(destroyed, 1);
        // Deleting the separate context leaves the cached one in place. The counter then goes from
        // 1 to 2 when the module leaves its block and takes the cached context with it.
        EXPECT_EQ(method.context(), first);
    }
    EXPECT_EQ(destroyed, 2);
}

TEST(EngineContext, IdsFollowTheOrderOfConstruction)
{
    RecordingContext first;
    RecordingContext second;
    RecordingContext third;
    // Ids are compared with one another and not with fixed numbers, because contexts made by
    // earlier tests in the same process have already moved the shared counter g_count.
    EXPECT_EQ(second.contextId(), first.contextId() + 1);
    EXPECT_EQ(third.contextId(), second.contextId() + 1);
    EXPECT_EQ(OVInputMethodContextBase::g_count, third.contextId() + 1);
}

TEST(EngineContextDeathTest, FirstContextOfTheProcessIsNumberedZero)
{
    // A fresh process, so that no earlier test has taken numbers.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The block runs in the child process and reports through its exit status: 0 when the id is
    // zero, 1 otherwise. The parent checks just that status, and the empty pattern accepts
    // whatever the child prints.
    EXPECT_EXIT(
        {
            RecordingContext context;
            std::exit(context.contextId() == 0 ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(EngineContext, StartRunsItsHookOnceAndKeepsTheLatestBuffer)
{
    RecordingContext context;
    RecordingBuffer first;
    RecordingBuffer second;
    EXPECT_FALSE(context.isStarted());
    context.start(&first, nullptr, nullptr);
    EXPECT_TRUE(context.isStarted());
    // The session is already running, so this call replaces the stored buffer without a second
    // start hook.
    context.start(&second, nullptr, nullptr);
    EXPECT_EQ(context.hooks, (std::vector<std::string>{"start"}));

    context.clear();
    context.end();
    EXPECT_FALSE(context.isStarted());
    EXPECT_EQ(context.hooks, (std::vector<std::string>{"start", "clear", "end"}));
    // The start hook saw the first buffer. The clear and end hooks came after the second start()
    // and were given the second buffer, so the list is first, second, second.
    EXPECT_EQ(context.buffers,
              (std::vector<OVConstrainedBuffer*>{&first, &second, &second}));

    // end() has closed the session, so start() runs its hook again. Without that reset the last
    // hook would still be "end".
    context.start(&first, nullptr, nullptr);
    EXPECT_EQ(context.hooks.back(), "start") << "a new session starts again";
}

TEST(EngineContext, EndWithoutStartDoesNothingButClearStillRuns)
{
    RecordingContext context;
    context.end();
    EXPECT_TRUE(context.hooks.empty());
    // Unlike end(), clear() does not ask whether the context was started. The hook runs with a
    // null buffer, so a clearImpl has to cope with null, and the call does not start the context.
    context.clear();
    EXPECT_EQ(context.hooks, (std::vector<std::string>{"clear"}));
    EXPECT_EQ(context.buffers, (std::vector<OVConstrainedBuffer*>{nullptr}));
    EXPECT_FALSE(context.isStarted());
}

TEST(EngineContext, BaseAnswers)
{
    RecordingContext context;
    RecordingBuffer buffer;
    // The double overrides just the start, clear and end hooks, so these answers come from the
    // base: keys are not handled, the debug dumps give nothing, and asking for candidates touches
    // neither the buffer nor the hooks.
    EXPECT_FALSE(context.keyEvent(nullptr, &buffer, nullptr, nullptr));
    EXPECT_FALSE(context.dumpDebugInfo());
    std::vector<std::pair<std::wstring, std::wstring>> info;
    context.dumpUnitTestInfo(info);
    EXPECT_TRUE(info.empty());
    context.generateCandidateList(nullptr);
    EXPECT_TRUE(buffer.calls.empty());
    EXPECT_TRUE(context.hooks.empty());
}

}  // namespace
