// Typing-statistics log: per-sentence counts and candidate-window events, one file per module and local day.
#include "util/MessageLogProcessor.h"

#include "util/AVStringToolKit.h"
#include "util/AVSystemUtility.h"
#include "util/AVUtf8.h"

#include <fcntl.h>
#include <unistd.h>

#include <ctime>
#include <ostream>

namespace {

AVDateTime now() { return AVDateTime(static_cast<double>(std::time(nullptr))); }

// The log holds what the user typed: only its owner may read it.
void createPrivateFile(const std::string& path) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd >= 0) ::close(fd);
}

// One attribute of a record, written " name='value' " as every record of the log writes them.
template <typename T>
struct Attribute {
    const char* name;
    const T& value;
};

template <typename T>
Attribute<T> attribute(const char* name, const T& value) {
    return Attribute<T>{name, value};
}

template <typename T>
std::ostream& operator<<(std::ostream& out, const Attribute<T>& a) {
    return out << " " << a.name << "='" << a.value << "' ";
}

}  // namespace

bool MessageLogProcessor::isFirstTime = true;
bool MessageLogProcessor::m_isAbleLog = false;

MessageLogProcessor::MessageLogProcessor(const std::string& moduleName, OVService* service, const AVPath& logFolder,
                                         std::shared_ptr<IKeyValueStorage> storage)
    : keystrokeCount(0),
      controlKeyCount(0),
      candidateShowCount(0),
      candidateSelectCount(0),
      cancelSpecialModeCount(0),
      deleteWordsInBufferCount(0),
      deleteWordsNotInBufferCount(0),
      illegalKeystrokesCount(0),
      m_logPath(logFolder),
      m_moduleName(moduleName),
      m_fileDate(now()),
      m_sentenceStartTime(now()) {
    logNotification(service, storage);
    if (m_isAbleLog && !AVSystemUtility::folderExists(m_logPath)) AVSystemUtility::createFolder(m_logPath);
}

MessageLogProcessor::~MessageLogProcessor() {
    if (is_open()) close();
}

void MessageLogProcessor::logNotification(OVService* /*service*/, std::shared_ptr<IKeyValueStorage> storage) {
    if (!isFirstTime || !storage) return;
    std::wstring value = storage->get(L"", B5ToU16("ZELTO9_LOG"));
    if (value.empty()) return;
    m_isAbleLog = true;
    isFirstTime = false;
}

void MessageLogProcessor::makeSureFileOpenOnDate(const AVDateTime& time) {
    if (is_open() && !time.isDiffDate(m_fileDate)) return;
    if (is_open()) close();
    m_fileDate = time;
    if (m_logPath.endWith(".txt")) m_logPath = m_logPath.removeLastPart();
    m_logPath = m_logPath.addSubPath(m_moduleName + m_fileDate.getDate() + ".txt");
    const std::string path = m_logPath.toU8();
    createPrivateFile(path);
    open(path, std::ios_base::out | std::ios_base::app);
}

void MessageLogProcessor::endRecord() {
    *this << '\n';
    flush();
}

void MessageLogProcessor::resetSentence() {
    m_sentenceText.clear();
    keystrokeCount = 0;
    controlKeyCount = 0;
    candidateShowCount = 0;
    candidateSelectCount = 0;
}

void MessageLogProcessor::addKeystroke(const AVDateTime& time) {
    if (keystrokeCount == 0) m_sentenceStartTime = time;
    ++keystrokeCount;
}

void MessageLogProcessor::addDeleteWordsNotInBuffer() {
    if (deleteWordsNotInBufferCount == 0) m_firstDeletionTime = now().timestamp();
    ++deleteWordsNotInBufferCount;
}

void MessageLogProcessor::logDeleteWordsNotInBuffer() {
    if (!m_isAbleLog || deleteWordsNotInBufferCount == 0) return;
    makeSureFileOpenOnDate(now());
    *this << "<deleteWordsNotInBufferLog" << attribute("deleteTime", m_firstDeletionTime)
          << attribute("deleteWordsNotInBufferCount", deleteWordsNotInBufferCount) << "/>";
    endRecord();
    deleteWordsNotInBufferCount = 0;
    m_firstDeletionTime.clear();
    m_sentenceStartTime.renewTime(::time);
}

void MessageLogProcessor::messageLogReceiver(const CandidateSelectedEventArgs& args) {
    if (!m_isAbleLog) return;
    ++candidateSelectCount;
    makeSureFileOpenOnDate(args.time);
    *this << "<CandiateEvent timestamp='" << args.time.timestamp() << "'>";
    *this << "<Number>" << args.index << "</Number>" << '\n';
    *this << "<Candidates>";
    for (const std::string& c : args.candidates) *this << "<C>" << AVStringToolKit::XMLEscape(c) << "</C>";
    *this << "</Candidates>" << '\n';
    *this << "<WordInBuffer>" << AVStringToolKit::XMLEscape(args.word) << "</WordInBuffer>" << '\n';
    *this << "</CandiateEvent>";
    endRecord();
}

void MessageLogProcessor::sentenceCompleted(std::uint64_t normalCount, std::uint64_t searchCount) {
    if ((normalCount == 0 && searchCount == 0) || !m_isAbleLog) return;
    logDeleteWordsNotInBuffer();
    const AVDateTime end = now();
    makeSureFileOpenOnDate(end);
    *this << "<commitLog" << attribute("startTime", m_sentenceStartTime.timestamp())
          << attribute("endTime", end.timestamp()) << attribute("keystrokeCount", keystrokeCount)
          << attribute("charCountByNomalTyping", normalCount)
          << attribute("charCountByChineseSearchTyping", searchCount)
          << attribute("controlKeyCount", controlKeyCount) << attribute("candidateShowCount", candidateShowCount)
          << attribute("candidateSelectCount", candidateSelectCount)
          << attribute("cancelSpecialModeCount", cancelSpecialModeCount)
          << attribute("deleteWordsInBufferCount", deleteWordsInBufferCount)
          << attribute("illegalKeystrokesCount", illegalKeystrokesCount) << "/>";
    endRecord();
    resetSentence();
    cancelSpecialModeCount = 0;
    deleteWordsInBufferCount = 0;
    illegalKeystrokesCount = 0;
}

void MessageLogProcessor::logCommit(const std::string& text, const AVDateTime& time) {
    if (!m_isAbleLog) return;
    m_sentenceText += text;
    if (m_sentenceText.empty()) return;
    makeSureFileOpenOnDate(time);
    *this << "<commitLog" << attribute("startTime", m_sentenceStartTime.timestamp())
          << attribute("endTime", time.timestamp()) << attribute("keystrokeCount", keystrokeCount)
          << attribute("charCount", avu8string(m_sentenceText).u8distance())
          << attribute("controlKeyCount", controlKeyCount) << attribute("candidateShowCount", candidateShowCount)
          << attribute("candidateSelectCount", candidateSelectCount) << "/>";
    endRecord();
    resetSentence();
}

void MessageLogProcessor::logCommit(const std::string& text) { logCommit(text, now()); }

void MessageLogProcessor::sentWordsReceiver(const std::string& text) { m_sentenceText += text; }

void MessageLogProcessor::writeWindowRecord(const char* tag, const char* wordAttribute, const std::string& word) {
    if (!m_isAbleLog) return;
    makeSureFileOpenOnDate(now());
    *this << "<" << tag << attribute("timestamp", now().timestamp());
    if (wordAttribute != nullptr) *this << attribute(wordAttribute, AVStringToolKit::XMLEscape(word));
    *this << "/>";
    endRecord();
}

void MessageLogProcessor::candidateStart1D(std::string word) { writeWindowRecord("CandiateStart1D", "currentWord", word); }
void MessageLogProcessor::candidateSelect1D(std::string word) {
    writeWindowRecord("CandiateSelect1D", "selectedWord", word);
}
void MessageLogProcessor::candidateCancel1D() { writeWindowRecord("CandiateCancel1D", nullptr, ""); }
void MessageLogProcessor::candidateStart2D(std::string word) { writeWindowRecord("CandiateStart2D", "currentWord", word); }
void MessageLogProcessor::candidateSelect2D(std::string word) {
    writeWindowRecord("CandiateSelect2D", "selectedWord", word);
}
void MessageLogProcessor::candidateCancel2D() { writeWindowRecord("CandiateCancel2D", nullptr, ""); }
