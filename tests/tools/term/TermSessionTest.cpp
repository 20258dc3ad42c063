// The session drives a server's controllers as a system would: keys, focus changes, commits, records.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/InputMethodServer.h"
#include "platform/RunLoop.h"
#include "platform/SystemServices.h"
#include "term/TermScript.h"
#include "term/TermSession.h"
#include "tools/term/ComposingController.h"

using namespace ZeltoPlatform;
using ZeltoTerm::TermSession;
using ZeltoTermTest::ComposingController;

namespace {

class TermSessionTest : public testing::Test {
protected:
    TermSessionTest() : loop(clock)
    {
        server = InputMethodServer::create("TermSessionTest_Connection", "org.example.test");
        server->setControllerFactory(
            [](InputMethodServer&, Client& client) { return std::make_unique<ComposingController>(client); });
        HardwareState::setCurrentModifierFlags(0);
    }

    std::vector<ZeltoTerm::StepRecord> play(TermSession& session, const std::string& script)
    {
        std::vector<ZeltoTerm::TermToken> tokens;
        std::string error;
        EXPECT_TRUE(ZeltoTerm::parseTermScript(script, tokens, error)) << error;
        std::vector<ZeltoTerm::StepRecord> records;
        for (const auto& token : tokens) records.push_back(session.run(token, static_cast<int>(records.size()) + 1));
        return records;
    }

    ManualClock clock;
    RunLoop loop;
    std::unique_ptr<InputMethodServer> server;
};

TEST_F(TermSessionTest, RecordsMarkedTextThenTheInsertedText)
{
    TermSession session(*server, loop, 1);
    ASSERT_TRUE(session.start());
    const auto records = play(session, "\"ab\" Return \"X\"");
    ASSERT_EQ(records.size(), 3u);
    EXPECT_TRUE(records[0].consumed);
    EXPECT_EQ(records[0].marked, "ab");
    EXPECT_EQ(records[0].selectionLocation, 2u);
    ASSERT_EQ(records[0].clauses.size(), 1u);
    EXPECT_EQ(records[0].clauses[0].length, 2u);
    EXPECT_EQ(records[1].inserted, "ab");
    EXPECT_EQ(records[1].committed, "ab");
    EXPECT_TRUE(records[1].marked.empty());
    // A key the controller passes on is typed by the field itself.
    EXPECT_FALSE(records[2].consumed);
    EXPECT_EQ(records[2].committed, "abX");
    EXPECT_EQ(records[2].inserted, "");
}

TEST_F(TermSessionTest, FocusCommitsIntoTheFieldItLeaves)
{
    TermSession session(*server, loop, 2);
    ASSERT_TRUE(session.start());
    const auto records = play(session, "\"ab\" focus:2 \"cd\" commit focus:1");
    ASSERT_EQ(records.size(), 5u);
    EXPECT_EQ(records[1].field, 2);
    EXPECT_EQ(records[1].inserted, "ab");
    EXPECT_EQ(session.field(1).text(), "ab");
    EXPECT_EQ(records[2].marked, "cd");
    EXPECT_EQ(records[3].committed, "cd");
    EXPECT_EQ(records[4].field, 1);
    EXPECT_EQ(records[4].committed, "ab");
}

TEST_F(TermSessionTest, FinishCommitsTheComposition)
{
    TermSession session(*server, loop, 1);
    ASSERT_TRUE(session.start());
    play(session, "\"xy\"");
    session.finish();
    EXPECT_EQ(session.field(1).text(), "xy");
    EXPECT_TRUE(session.field(1).markedText().utf8String().empty());
}

TEST_F(TermSessionTest, CountsBeepsOfTheirStepAndKeepsKeyTimesPerReturn)
{
    TermSession session(*server, loop, 1);
    ASSERT_TRUE(session.start());
    const auto records = play(session, "S-1 \"ab\" Return \"c\" Return");
    EXPECT_EQ(records[0].beeps, 1);
    EXPECT_EQ(records[1].beeps, 0);
    ASSERT_EQ(session.timeLines().size(), 2u);
    // One figure per key down before each Return: S-1, a and b; then c.
    auto words = [](const std::string& line) {
        return static_cast<int>(std::count(line.begin(), line.end(), ' ')) + 1;
    };
    EXPECT_EQ(words(session.timeLines()[0]), 3);
    EXPECT_EQ(words(session.timeLines()[1]), 1);
}

TEST_F(TermSessionTest, WaitMovesTheScriptClockAndFiresDueTimers)
{
    TermSession session(*server, loop, 1);
    ASSERT_TRUE(session.start());
    bool fired = false;
    loop.scheduleTimer(1.5, [&](Timer&) { fired = true; });
    play(session, "wait:1");
    EXPECT_FALSE(fired);
    play(session, "wait:0.5");
    EXPECT_TRUE(fired);
}

TEST_F(TermSessionTest, AClickWithNoCandidateWindowIsNotConsumed)
{
    TermSession session(*server, loop, 1);
    ASSERT_TRUE(session.start());
    const auto records = play(session, "click:1 hover:2 menu:Nothing");
    for (const auto& r : records) EXPECT_FALSE(r.consumed) << r.token;
}

}  // namespace
