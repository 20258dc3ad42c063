// zelto10-term at a pseudo-terminal: typed keys reach the screen, the typed text reaches standard
// output at exit, and the terminal's modes are given back after Ctrl-Q and after SIGTERM.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "platform/Bundle.h"
#include "support/TestSupport.h"
#include "tools/term/InstalledTerm.h"

namespace {

// Plays the person at a pseudo-terminal whose other end belongs to the real client in a child
// process. SetUp opens the pair and saves its modes, start() forks the client onto the slave,
// type() sends bytes, waitFor() gathers output until a text shows up, and finish() collects the
// exit status. Standard output goes to a file, which keeps the drawn screen apart from the text
// handed over at exit. Each test waits for the first prompt before it types. The helper here
// compares mode flags and control characters and leaves line speeds out.
bool sameModes(const termios& a, const termios& b)
{
    return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag && a.c_lflag == b.c_lflag &&
           std::equal(std::begin(a.c_cc), std::end(a.c_cc), std::begin(b.c_cc));
}

class TermPtyTest : public testing::Test {
protected:
    void SetUp() override
    {
        const std::string why = ZeltoTermTest::whyNotRunnable(program);
        if (!why.empty()) GTEST_SKIP() << why;
        // A fixed size, so the layout does not depend on where the tests are run.
        winsize size{};
        size.ws_col = 80;
        size.ws_row = 24;
        ASSERT_EQ(::openpty(&master, &slave, nullptr, nullptr, &size), 0);
        ASSERT_EQ(::tcgetattr(slave, &before), 0);
    }
    void TearDown() override
    {
        // Still set only if a test ended before finish(), for example at a failed assertion; the
        // client is then killed so that it does not outlive the test.
        if (child > 0) {
            ::kill(child, SIGKILL);
            ::waitpid(child, nullptr, 0);
        }
        if (master >= 0) ::close(master);
        if (slave >= 0) ::close(slave);
    }

    void start()
    {
        const std::string out = dir.file("out.txt"), home = dir.path() + "/home";
        child = ::fork();
        ASSERT_GE(child, 0);
        // setsid gives the child a session without a controlling terminal, which it needs before
        // TIOCSCTTY can make the slave its own. If the program cannot be started, _exit ends the
        // child without running the test process's exit handlers.
        if (child == 0) {
            ::setsid();
            ::ioctl(slave, TIOCSCTTY, 0);
            // Takes both standard output and standard error, so messages from the client turn up
            // in the same text that the tests read back.
            const int file = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            ::dup2(slave, 0);
            ::dup2(file, 1);
            ::dup2(file, 2);
            ::close(master);
            ::setenv("LANG", "C.UTF-8", 1);
            ::setenv("LANGUAGE", "en", 1);
            ::execl(program.c_str(), program.c_str(), "--home", home.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
    }

    // Reads the screen until it holds the text; false after a few seconds without it.
    bool waitFor(const std::string& text)
    {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        // Searches all that was gathered so far, so a text seen earlier matches at once; tests
        // clear screen where only new output may count. Appending each read also joins a character
        // whose bytes came in two pieces.
        while (screen.find(text) == std::string::npos) {
            if (std::chrono::steady_clock::now() > until) return false;
            pollfd p{master, POLLIN, 0};
            // A short wait, so the deadline is checked about ten times a second even when the
            // client is silent.
            if (::poll(&p, 1, 100) > 0) {
                char buffer[4096];
                const ssize_t n = ::read(master, buffer, sizeof buffer);
                if (n <= 0) return false;
                screen.append(buffer, static_cast<std::size_t>(n));
            }
        }
        return true;
    }
    void type(const std::string& bytes) { ASSERT_EQ(::write(master, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size())); }
    int finish()
    {
        int status = 0;
        ::waitpid(child, &status, 0);
        // The process is gone and its number may be used again, so TearDown must not signal it.
        child = -1;
        return status;
    }

    const std::string program = ZeltoTermTest::termProgram();
    ZeltoTest::TempDir dir;
    // -1 means not open. TearDown also runs after SetUp has skipped the test, when neither end
    // exists.
    int master = -1, slave = -1;
    pid_t child = -1;
    termios before{};
    std::string screen;
};

TEST_F(TermPtyTest, TypingShowsTheTextAndQuitGivesItBack)
{
    start();
    ASSERT_TRUE(waitFor("1>")) << screen;
    // The keys spell ㄓㄨㄥ, and the space gives the first tone and completes the syllable.
    type("5j/ ");
    ASSERT_TRUE(waitFor("中")) << screen;
    type("jp6\r");
    ASSERT_TRUE(waitFor("文")) << screen;
    // Ctrl-Q, which quits the client.
    type("\x11");
    // Waiting comes before reading the file, because the typed text is written only as the client
    // exits.
    const int status = finish();
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    const std::string out = ZeltoTest::readFile(dir.file("out.txt"));
    EXPECT_NE(out.find("中文\n"), std::string::npos) << out;
    termios after{};
    // The test keeps its own slave descriptor open, so the modes can still be read after the
    // client has ended.
    ASSERT_EQ(::tcgetattr(slave, &after), 0);
    EXPECT_TRUE(sameModes(before, after));
}

TEST_F(TermPtyTest, F10ListsTheMenuAndItsKeysChooseFilterAndMethod)
{
    start();
    ASSERT_TRUE(waitFor("1>")) << screen;
    type("\x1b[21~");  // F10
    ASSERT_TRUE(waitFor("Use Full-Width Characters  ⇧Space")) << screen;
    ASSERT_TRUE(waitFor("Traditional Chinese to Simplified Chinese  ⌃⌘g")) << screen;
    type("a");  // the tenth item: the first Zhuyin filter after the nine methods and the first filter
    ASSERT_TRUE(waitFor("OVOFBpmfCode")) << screen;
    // The same keys as for 中文, but with the filter on the committed text comes out as its Zhuyin
    // readings.
    type("5j/ jp6\r");
    ASSERT_TRUE(waitFor("ㄨㄣˊ")) << screen;
    type("\x1b[21~");
    ASSERT_TRUE(waitFor(" 2   Method - Hsu")) << screen;
    type("2");
    ASSERT_TRUE(waitFor(" Hsu")) << screen;
    type("\x11");
    const int status = finish();
    ASSERT_TRUE(WIFEXITED(status));
    const std::string out = ZeltoTest::readFile(dir.file("out.txt"));
    // Text committed earlier keeps its readings, although the method was changed after it.
    EXPECT_NE(out.find("ㄓㄨㄥ ㄨㄣˊ \n"), std::string::npos) << out;
}

TEST_F(TermPtyTest, SigtermGivesTheModesBack)
{
    start();
    ASSERT_TRUE(waitFor("1>")) << screen;
    termios raw{};
    ASSERT_EQ(::tcgetattr(slave, &raw), 0);
    // Shows that the client did change the modes; without this, the comparison at the end would
    // also pass if it had left them alone.
    EXPECT_FALSE(sameModes(before, raw));
    ::kill(child, SIGTERM);
    const int status = finish();
    // This holds only if the signal itself ended the process, not an ordinary exit, so the modes
    // have to be restored before the client dies of it.
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM);
    termios after{};
    ASSERT_EQ(::tcgetattr(slave, &after), 0);
    EXPECT_TRUE(sameModes(before, after));
}

TEST_F(TermPtyTest, ThePreferencesWindowIsAListOfControlsThatF8ActsOn)
{
    start();
    ASSERT_TRUE(waitFor("1>")) << screen;
    type("\x1b[20~");  // F9: the preferences
    ASSERT_TRUE(waitFor("General Settings (F8 acts on a control)")) << screen;
    // The star marks the cell now chosen, here the one numbered 2.
    ASSERT_TRUE(waitFor("_fieldSpaceKeyFunc = 0 Opens the candidates; 1 Types a space; *2")) << screen;
    type("\x1b[19~");  // F8, then the space key's radio group and its second cell
    ASSERT_TRUE(waitFor("which control?")) << screen;
    type("4\r");
    ASSERT_TRUE(waitFor("which one?")) << screen;
    screen.clear();
    // The question counts from 1 while the cells carry their own numbers from 0, so answer 2 picks
    // cell 1, and 1 is the value stored below.
    type("2\r");
    ASSERT_TRUE(waitFor("*1 Types a space")) << screen;
    type("\x11");
    const int status = finish();
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // Stored below the folder given with --home, and read only after the client has ended.
    const std::string config =
        ZeltoTest::readFile(dir.path() + "/home/Library/Application Support/ZELTO10/UserData/Zelto10/config.xml");
    EXPECT_NE(config.find("<key name=\"spaceBehavior\" value=\"1\" />"), std::string::npos) << config;
}

// F8 on a field of the editor's sheet types into it as into any field: the Chinese input method
// composes there, its Return commits, the next Return ends the typing and the word is the field's.
TEST_F(TermPtyTest, F8TypesIntoTheNewWordSheetThroughTheInputMethod)
{
    start();
    ASSERT_TRUE(waitFor("1>")) << screen;
    type("\x1b[21~");  // F10: the input menu, then the editor
    ASSERT_TRUE(waitFor("User Dictionary Editor")) << screen;
    type("h");
    ASSERT_TRUE(waitFor("User Dictionary Editor (F8 acts on a control)")) << screen;
    type("\x1b[19~");  // F8: Add
    ASSERT_TRUE(waitFor("which control?")) << screen;
    type("3\r");
    ASSERT_TRUE(waitFor("Word (F8 acts on a control)")) << screen;
    type("\x1b[19~");  // F8: the word field
    ASSERT_TRUE(waitFor("1 Word =")) << screen;
    // Cleared so that the prompt awaited next must come from output drawn after the field was
    // chosen.
    screen.clear();
    type("1\r");
    ASSERT_TRUE(waitFor("E>")) << screen;
    // Two syllables, ㄗㄜˊ from yk6 and ㄊㄨㄛˋ from wji4; the digits are the tone keys.
    type("yk6wji4");
    ASSERT_TRUE(waitFor("則拓")) << "composed in the sheet's field: " << screen;
    // The word is already on the gathered screen, so it is cleared to let only the finished field
    // match.
    screen.clear();
    type("\r\r");
    ASSERT_TRUE(waitFor("Word = 則拓")) << screen;
    type("\x11");
    const int status = finish();
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    const std::string out = ZeltoTest::readFile(dir.file("out.txt"));
    EXPECT_EQ(out.find("則拓"), std::string::npos) << "nothing reached the client's field: " << out;
}

}  // namespace
