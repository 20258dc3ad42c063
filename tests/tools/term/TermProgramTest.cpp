// The client's scripted mode end to end over a small host: arguments, script sources, records and errors.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "platform/InputMethodServer.h"
#include "platform/RunLoop.h"
#include "support/TestSupport.h"
#include "term/TermHost.h"
#include "term/TermProgram.h"
#include "tools/term/ComposingController.h"
#include "util/ScopedEnv.h"  // the test helper of tests/util

namespace {

// Runs the client's scripted mode inside the test process, over a host that serves a
// ComposingController in place of a full input method. The fixture's run() puts the home and
// transcript options before a test's own arguments and calls runTermProgram, which starts the
// host, enters its run loop and reports through the exit status and the transcript file. One host
// lasts for a whole test, so its start count and selected filter carry over from one run to the
// next.
class ComposingHost : public ZeltoTerm::TermHost {
public:
    int startUp() override
    {
        // Counted before the failure check, so a start that fails counts too; a count of 0 means
        // that startUp was not called.
        ++starts;
        if (failWith != 0) return failWith;
        // The old server has to go first: a plain assignment would create the second one while the
        // first still held the same connection name.
        m_server.reset();  // a second run in one test starts anew
        m_server = ZeltoPlatform::InputMethodServer::create("TermProgramTest_Connection", "org.example.test");
        m_server->setControllerFactory([](ZeltoPlatform::InputMethodServer&, ZeltoPlatform::Client& client) {
            return std::make_unique<ZeltoTermTest::ComposingController>(client);
        });
        return 0;
    }
    // Usable only once startUp has returned 0, as the pointer is null until then.
    ZeltoPlatform::InputMethodServer& server() override { return *m_server; }
    int run(std::function<void()> loaded) override
    {
        auto& loop = ZeltoPlatform::RunLoop::main();
        // Queued and not called directly, so the callback runs inside the loop and a stop() made
        // from it ends a loop that is already running.
        loop.performAfterDelay(0, std::move(loaded));
        loop.run();
        return 0;
    }
    void stop() override { ZeltoPlatform::RunLoop::main().stop(); }
    bool selectOutputFilter(const std::string& identifier) override
    {
        if (identifier != "KnownFilter") return false;
        selectedFilter = identifier;
        return true;
    }
    std::string statusText() override { return "test"; }

    int starts = 0;
    std::string selectedFilter;
    int failWith = 0;

private:
    std::unique_ptr<ZeltoPlatform::InputMethodServer> m_server;
};

class TermProgramTest : public testing::Test {
protected:
    int run(std::vector<std::string> args)
    {
        // The array only borrows its strings; home, transcript and args all outlive the call.
        std::vector<const char*> argv{"zelto10-term", "--home", home.c_str(), "--transcript", transcript.c_str()};
        for (const std::string& a : args) argv.push_back(a.c_str());
        return ZeltoTerm::runTermProgram(static_cast<int>(argv.size()), argv.data(), host);
    }

    // Members are built in the order written, and the three after this one take their paths from
    // it, so it must stay first.
    ZeltoTest::TempDir dir;
    ZeltoTest::ScopedEnv homeVariable{"HOME", dir.path()};
    std::string home = dir.path() + "/home";
    std::string transcript = dir.path() + "/records.txt";
    ComposingHost host;
};

TEST_F(TermProgramTest, KeysGiveOneRecordATokenAfterTheStartingState)
{
    ASSERT_EQ(run({"--keys", "\"ab\" Return"}), 0);
    // Record 0 is the state before any key. The quoted \"ab\" is one token and gives one record
    // for both letters; the brackets enclose text still being composed, and Return takes them
    // away.
    EXPECT_EQ(ZeltoTest::readFile(transcript), "0 | |\n1 \"ab\" consumed | [ab|]\n2 Return consumed | ab|\n");
    EXPECT_EQ(std::string(std::getenv("HOME")), home);
}

TEST_F(TermProgramTest, ScriptFileAndKeysGiveTheSameRecords)
{
    const std::string script = dir.file("script.keys");
    ASSERT_TRUE(ZeltoTest::writeFile(script, "# two words\n\"ab\" Return\n\"cd\" Return\n"));
    ASSERT_EQ(run({"--format", "jsonl", "--script", script}), 0);
    // Read before the second run, which writes to the same transcript path.
    const std::string fromFile = ZeltoTest::readFile(transcript);
    ASSERT_EQ(run({"--format", "jsonl", "--keys", "\"ab\" Return \"cd\" Return"}), 0);
    EXPECT_EQ(ZeltoTest::readFile(transcript), fromFile);
    // Equal transcripts could both be empty, so this makes sure that text was really inserted.
    EXPECT_NE(fromFile.find("\"inserted\":\"ab\""), std::string::npos) << fromFile;
}

TEST_F(TermProgramTest, EmptyScriptPrintsTheStartingState)
{
    ASSERT_EQ(run({"--keys", "  # nothing\n"}), 0);
    EXPECT_EQ(ZeltoTest::readFile(transcript), "0 | |\n");
}

TEST_F(TermProgramTest, BadInputRunsNothing)
{
    // Retrun is no key name, and the whole script is refused for it: the valid \"ab\" before it
    // does not run either.
    EXPECT_EQ(run({"--keys", "\"ab\"\n Retrun"}), 2);
    EXPECT_EQ(run({"--script", dir.file("missing.keys")}), 2);
    EXPECT_EQ(run({"--fields", "7"}), 2);
    EXPECT_EQ(host.starts, 0);
    EXPECT_EQ(ZeltoTest::readFile(transcript), "");
}

TEST_F(TermProgramTest, AFailedStartUpExitsWithTheHostsStatus)
{
    // A value other than the 2 used for bad input, to show that the host's status is passed on
    // unchanged.
    host.failWith = 255;
    EXPECT_EQ(run({"--keys", "a"}), 255);
}

TEST_F(TermProgramTest, FilterIsSelectedOnceLoadedAndAnUnknownOneRunsNoKeys)
{
    ASSERT_EQ(run({"--filter", "KnownFilter", "--keys", "\"ab\" Return"}), 0);
    EXPECT_EQ(host.selectedFilter, "KnownFilter");
    EXPECT_NE(ZeltoTest::readFile(transcript).find("2 Return"), std::string::npos);

    // Emptied so that the records of the first run cannot be taken for those of the second.
    ASSERT_TRUE(ZeltoTest::writeFile(transcript, ""));
    EXPECT_EQ(run({"--filter", "OVOFNoSuchFilter", "--keys", "\"ab\" Return"}), 2);
    EXPECT_EQ(ZeltoTest::readFile(transcript), "");
}

TEST_F(TermProgramTest, TimesHoldOneLinePerReturn)
{
    const std::string times = dir.file("times.txt");
    ASSERT_EQ(run({"--times", times, "--keys", "\"ab\" Return \"c\" Return"}), 0);
    const std::string text = ZeltoTest::readFile(times);
    // Four tokens, two of them Return, give two lines: the letter tokens add none.
    ASSERT_EQ(std::count(text.begin(), text.end(), '\n'), 2) << text;
    EXPECT_EQ(text.find_first_not_of("0123456789 \n"), std::string::npos) << text;
}

}  // namespace
