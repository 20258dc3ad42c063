// Tests of the typing-statistics log.
#include "util/MessageLogProcessor.h"

#include "util/AVSystemUtility.h"
#include "util/EnvironmentVariableStorage.h"
#include "util/Event.h"
#include "util/Function.h"

#include "ScopedEnv.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <ctime>
#include <memory>
#include <string>
#include <vector>

namespace {

using ZeltoTest::ScopedEnv;
using ZeltoTest::TempDir;

const std::string kZhong = "\xE4\xB8\xAD";  // 中

// The time comes in whole seconds, which is also the resolution of the times the tests pass in.
AVDateTime nowTime() { return AVDateTime(static_cast<double>(std::time(nullptr))); }

// Every test starts as a fresh process would: logging off and not yet asked for.
class MessageLogProcessorTest : public testing::Test {
protected:
    // Both switches are static and outlive each processor, so they are reset before and after
    // every test. Otherwise a test that turned logging on would leave it on for the next one.
    MessageLogProcessorTest() { resetSwitch(); }
    ~MessageLogProcessorTest() override { resetSwitch(); }

    static void resetSwitch() {
        MessageLogProcessor::isFirstTime = true;
        MessageLogProcessor::m_isAbleLog = false;
    }
    std::string logFolder() const { return m_dir.file("ZeltoLog"); }
    // There is one file per module and day: folder, module name, date, then ".txt".
    std::string dayFile(const AVDateTime& t, const std::string& module = "ZIROZozeziz") const {
        return logFolder() + "/" + module + t.getDate() + ".txt";
    }
    // The processor gets a storage that reads the real environment, so a test turns logging on by
    // setting ZELTO9_LOG before it calls this.
    std::unique_ptr<MessageLogProcessor> make(const std::string& module = "ZIROZozeziz") const {
        return std::make_unique<MessageLogProcessor>(module, nullptr, AVPath(logFolder()),
                                                     std::make_shared<EnvironmentVariableStorage>());
    }
    // Only text closed by a line feed counts as a line: "a\nb" gives just "a". A record written
    // without its line end would therefore be missing from the result.
    std::vector<std::string> lines(const std::string& path) const {
        std::vector<std::string> out;
        std::string text = ZeltoTest::readFile(path);
        std::string::size_type start = 0, nl;
        while ((nl = text.find('\n', start)) != std::string::npos) {
            out.push_back(text.substr(start, nl - start));
            start = nl + 1;
        }
        return out;
    }

    TempDir m_dir;
};

// Counting does not depend on the switch, but writing does: after one call of each kind not even
// the log folder exists. The first-time flag also stays set while the variable is unset, which is
// what lets a later processor ask again.
TEST_F(MessageLogProcessorTest, SilentWithoutTheVariableButStillCounting) {
    ScopedEnv unset("ZELTO9_LOG");
    auto log = make();
    EXPECT_FALSE(MessageLogProcessor::m_isAbleLog);
    log->addKeystroke(nowTime());
    log->addKeystroke(nowTime());
    log->addDeleteWordsNotInBuffer();
    EXPECT_EQ(log->keystrokeCount, 2);
    EXPECT_EQ(log->deleteWordsNotInBufferCount, 1);
    log->logCommit(kZhong);
    log->sentenceCompleted(1, 0);
    log->candidateStart1D("x");
    log->messageLogReceiver(CandidateSelectedEventArgs("w", 0, {"a"}, std::time(nullptr)));
    log.reset();
    EXPECT_FALSE(AVSystemUtility::fileExists(AVPath(logFolder())));
    EXPECT_TRUE(MessageLogProcessor::isFirstTime);

    // An empty value counts as unset; the next processor reads the variable again.
    ScopedEnv empty("ZELTO9_LOG", "");
    // The processor made here is dropped at once, since only the static switches it leaves behind
    // matter. Once it has found a value, the first-time flag is cleared.
    make();
    EXPECT_FALSE(MessageLogProcessor::m_isAbleLog);
    ScopedEnv set("ZELTO9_LOG", "1");
    make();
    EXPECT_TRUE(MessageLogProcessor::m_isAbleLog);
    EXPECT_FALSE(MessageLogProcessor::isFirstTime);
}

TEST_F(MessageLogProcessorTest, WritesTheDayFileWithPrivateMode) {
    ScopedEnv set("ZELTO9_LOG", "1");
    auto log = make();
    EXPECT_TRUE(AVSystemUtility::folderExists(AVPath(logFolder())));
    const AVDateTime start = nowTime();
    log->addKeystroke(start);
    // The text is four bytes long but two characters, and the record below must say charCount='2'.
    // The single keystroke gives both the start time and the keystroke count.
    log->logCommit(kZhong + "a", start);
    std::vector<std::string> got = lines(dayFile(start));
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0], "<commitLog startTime='" + start.timestamp() + "'  endTime='" + start.timestamp() +
                          "'  keystrokeCount='1'  charCount='2'  controlKeyCount='0'  candidateShowCount='0'  "
                          "candidateSelectCount='0' />");
    struct stat st {};
    ASSERT_EQ(::stat(dayFile(start).c_str(), &st), 0);
    // The file may be read and written by its owner only, because the mask 0777 leaves just the
    // permission bits to compare with 0600.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    // Writing the record starts the counters again from zero.
    EXPECT_EQ(log->keystrokeCount, 0);
    // Empty text and an empty sentence write nothing.
    log->logCommit("", start);
    EXPECT_EQ(lines(dayFile(start)).size(), 1u);
    // Existing records stay when another processor appends.
    log.reset();
    auto again = make();
    // The empty commit alone added nothing above, so the one new line must be owed to the words
    // received here.
    again->sentWordsReceiver("x");
    again->logCommit("", start);
    EXPECT_EQ(lines(dayFile(start)).size(), 2u);
}

TEST_F(MessageLogProcessorTest, LongCommitRecordFollowsTheDeletionRecord) {
    ScopedEnv set("ZELTO9_LOG", "1");
    auto log = make();
    // A sentence with no characters of either kind writes no record, so the day's file does not
    // even come into being.
    log->sentenceCompleted(0, 0);
    EXPECT_FALSE(AVSystemUtility::fileExists(AVPath(dayFile(nowTime()))));

    // The keystroke is placed an hour back so that its time cannot be mistaken for the current one
    // when the start time is checked.
    const AVDateTime early(static_cast<double>(std::time(nullptr) - 3600));
    log->addKeystroke(early);
    // The counters get different values from 2 to 6, and the sentence adds 7 and 8, so two
    // attributes swapped in the record would show up.
    log->controlKeyCount = 2;
    log->candidateShowCount = 3;
    log->cancelSpecialModeCount = 4;
    log->deleteWordsInBufferCount = 5;
    log->illegalKeystrokesCount = 6;
    log->addDeleteWordsNotInBuffer();
    log->addDeleteWordsNotInBuffer();
    // One call writes two records: first the deletions outside the buffer, then the commit with
    // all other counters.
    log->sentenceCompleted(7, 8);
    std::vector<std::string> got = lines(dayFile(nowTime()));
    ASSERT_EQ(got.size(), 2u);
    // With 0 as its start, rfind can match only at the very beginning, so this is a test for a
    // prefix.
    EXPECT_EQ(got[0].rfind("<deleteWordsNotInBufferLog deleteTime='", 0), 0u) << got[0];
    EXPECT_NE(got[0].find("'  deleteWordsNotInBufferCount='2' />"), std::string::npos) << got[0];
    // The deletion record renewed the start time, so it is no longer the early keystroke.
    EXPECT_EQ(got[1].find("startTime='" + early.timestamp() + "'"), std::string::npos) << got[1];
    EXPECT_NE(got[1].find("'  keystrokeCount='1'  charCountByNomalTyping='7'  charCountByChineseSearchTyping='8'  "
                          "controlKeyCount='2'  candidateShowCount='3'  candidateSelectCount='0'  "
                          "cancelSpecialModeCount='4'  deleteWordsInBufferCount='5'  illegalKeystrokesCount='6' />"),
              std::string::npos)
        << got[1];
    EXPECT_EQ(got[1].rfind("<commitLog startTime='", 0), 0u);
    EXPECT_EQ(log->keystrokeCount, 0);
    EXPECT_EQ(log->illegalKeystrokesCount, 0);
    EXPECT_EQ(log->deleteWordsNotInBufferCount, 0);
}

TEST_F(MessageLogProcessorTest, CandidateRecordsEscapeEveryText) {
    ScopedEnv set("ZELTO9_LOG", "1");
    auto log = make();
    // The event is declared after the processor and so is destroyed before it. That order matters
    // because the handler is made from a bare pointer to the processor.
    Event<CandidateSelectedEventArgs const&> selected;
    selected.addHandler(createMemberFun(log.get(), &MessageLogProcessor::messageLogReceiver));
    const std::time_t t = std::time(nullptr);
    // Each selection writes four lines: the opening with the number, the candidates, the word in
    // the buffer and the closing tag.
    selected.trigger(CandidateSelectedEventArgs("w'<", 2, {"a<b", "c&d"}, static_cast<double>(t)));
    selected.trigger(CandidateSelectedEventArgs("", 0, {}, static_cast<double>(t)));
    EXPECT_EQ(log->candidateSelectCount, 2);
    log->candidateStart1D("it's");
    log->candidateSelect1D("<x>");
    log->candidateCancel1D();
    log->candidateStart2D("s");
    log->candidateSelect2D("t");
    log->candidateCancel2D();
    const std::string ts = AVDateTime(static_cast<double>(t)).timestamp();
    std::vector<std::string> got = lines(dayFile(nowTime()));
    // Two selections of four lines each and six records of one line each make 14, so the
    // single-line records start at index 8.
    ASSERT_EQ(got.size(), 14u);
    EXPECT_EQ(got[0], "<CandiateEvent timestamp='" + ts + "'><Number>2</Number>");
    EXPECT_EQ(got[1], "<Candidates><C>a&lt;b</C><C>c&amp;d</C></Candidates>");
    EXPECT_EQ(got[2], "<WordInBuffer>w&apos;&lt;</WordInBuffer>");
    EXPECT_EQ(got[3], "</CandiateEvent>");
    // A selection without candidates still writes the element around the empty list, which keeps
    // the count at four lines.
    EXPECT_EQ(got[5], "<Candidates></Candidates>");
    EXPECT_EQ(got[8].rfind("<CandiateStart1D timestamp='", 0), 0u);
    EXPECT_NE(got[8].find("'  currentWord='it&apos;s' />"), std::string::npos) << got[8];
    EXPECT_NE(got[9].find("<CandiateSelect1D timestamp='"), std::string::npos);
    EXPECT_NE(got[9].find("'  selectedWord='&lt;x&gt;' />"), std::string::npos) << got[9];
    // A cancel record has nothing after its timestamp, so its closing follows the quote directly.
    EXPECT_EQ(got[10].substr(got[10].size() - 4), "' />");
    EXPECT_EQ(got[10].rfind("<CandiateCancel1D timestamp='", 0), 0u);
    EXPECT_NE(got[11].find("<CandiateStart2D timestamp='"), std::string::npos);
    EXPECT_NE(got[12].find("<CandiateSelect2D timestamp='"), std::string::npos);
    EXPECT_NE(got[13].find("<CandiateCancel2D timestamp='"), std::string::npos);
    // The two start records leave the show count at zero.
    EXPECT_EQ(log->candidateShowCount, 0);
}

// The event's own time chooses the file, not the time of writing. The order old, new, old makes
// the processor return to a file it has left: the two old records must add up to 8 lines, so the
// return has to append.
TEST_F(MessageLogProcessorTest, EachRecordGoesToTheFileOfItsDay) {
    ScopedEnv set("ZELTO9_LOG", "1");
    auto log = make();
    const double base = static_cast<double>(std::time(nullptr));
    const AVDateTime today(base);
    const AVDateTime earlier(base - 3 * 86400);
    log->messageLogReceiver(CandidateSelectedEventArgs("a", 0, {}, base - 3 * 86400));
    log->messageLogReceiver(CandidateSelectedEventArgs("b", 0, {}, base));
    log->messageLogReceiver(CandidateSelectedEventArgs("c", 0, {}, base - 3 * 86400));
    EXPECT_EQ(lines(dayFile(earlier)).size(), 8u);
    EXPECT_EQ(lines(dayFile(today)).size(), 4u);
}

TEST_F(MessageLogProcessorTest, FolderNamedLikeATextFileAndMissingFolders) {
    ScopedEnv set("ZELTO9_LOG", "1");
    // A path that ends like a text file is taken as a file name even though a folder exists there,
    // so the record lands beside it, in the parent folder.
    ASSERT_TRUE(AVSystemUtility::createFolder(AVPath(m_dir.file("logs.txt"))));
    MessageLogProcessor log("ZODOVerezud", nullptr, AVPath(m_dir.file("logs.txt")),
                            std::make_shared<EnvironmentVariableStorage>());
    log.candidateCancel1D();
    EXPECT_TRUE(AVSystemUtility::fileExists(AVPath(m_dir.file("ZODOVerezud" + nowTime().getDate() + ".txt"))));

    // A folder that cannot be created loses records without trouble.
    ASSERT_TRUE(ZeltoTest::writeFile(m_dir.file("plain"), "x"));
    // The parent of this path is a plain file, so the folder cannot be made. Both calls below must
    // still return, and the file must keep its content.
    MessageLogProcessor lost("ZIROZozeziz", nullptr, AVPath(m_dir.file("plain/sub")),
                             std::make_shared<EnvironmentVariableStorage>());
    lost.candidateCancel2D();
    lost.logCommit("text");
    EXPECT_EQ(ZeltoTest::readFile(m_dir.file("plain")), "x");
}

}  // namespace
