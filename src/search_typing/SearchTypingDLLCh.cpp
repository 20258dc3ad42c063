// The Chinese search-typing engine: configuration, reports and the operations the special modes call.
#include "search_typing/SearchTypingDLLCh.h"

#include <cstdint>
#include <iostream>

#include "search_typing/SearchTypingLog.h"
#include "util/AVConverter.h"

namespace {

// The one holder that getInstance and resetInstance share. Being a static inside a function, it is
// built on first use, so code that runs during static initialization still finds it ready.
std::unique_ptr<SearchTypingDLLCh>& instance() {
    static std::unique_ptr<SearchTypingDLLCh> engine;
    return engine;
}

// Repeats dropped, the first kept, as the modes expect their lists.
std::vector<std::string> withoutRepeats(const std::vector<std::string>& texts) {
    // These pointers borrow the buffers of texts, which nothing changes or frees before the call
    // below returns.
    std::vector<const char*> pointers;
    pointers.reserve(texts.size());
    for (const std::string& t : texts) pointers.push_back(t.c_str());
    return AVConverter::szArrayToStrVector(static_cast<int>(pointers.size()), pointers.data());
}

}  // namespace

// The holder keeps ownership. A pointer obtained here dangles once resetInstance has run, so
// callers must not keep it across a reset.
SearchTypingDLLCh* SearchTypingDLLCh::getInstance() {
    if (!instance()) instance().reset(new SearchTypingDLLCh);
    return instance().get();
}

void SearchTypingDLLCh::resetInstance() { instance().reset(); }

SearchTypingDLLCh::SearchTypingDLLCh() = default;

SearchTypingDLLCh::~SearchTypingDLLCh() = default;

void SearchTypingDLLCh::freeCaches() { m_finder.freeCaches(); }

void SearchTypingDLLCh::reportOnce(const std::string& key, const std::string& text) {
    // The insert fails for a key already seen, which silences the repeat. Keys join a kind and a
    // path ("dict:", "count:", "store:"), so one path can still be reported once for each kind of
    // failure. The set lives in the engine, so a new engine reports again.
    if (!m_reported.insert(key).second) return;
    std::cerr << text << "\n";
}

// The order matters: limits and log path first, then the dictionary, its record count, and the
// user store last. Each failure clears ready and returns at once, so after a dictionary failure
// this call does not touch the user store.
void SearchTypingDLLCh::initialize(const SpecialModeConfig& config) {
    m_finder.setLearnDBCapacity(static_cast<std::uint32_t>(config.learnDBCapacity));
    m_finder.setCapacity(static_cast<std::uint32_t>(config.capacity));
    m_finder.setDbgPath(config.logPath);
    // Widened as a signed number first, a negative setting wraps to the top of the unsigned range:
    // -1 becomes 18446744073709551615.
    m_finder.setRelaxAcronymLength(static_cast<std::uint64_t>(static_cast<std::int64_t>(config.relaxAcronymLength)));

    const std::string& dict = config.systemDictPath;
    const int r = m_finder.setChineseDictFilePath(dict);
    // Only -1 stops the set-up here; the other nonzero codes are logged below and the engine goes
    // on.
    if (r == -1) {
        reportOnce("dict:" + dict, "系統詞庫出現錯誤, 請重新安裝 " + dict + "\n" + "Please reinstall Chinese DB: " + dict);
        ready = false;
        return;
    }
    // A dictionary that cannot be opened (missing, not a database, damaged) is skipped like a
    // missing one: recall of the user's own sentences needs none.
    if (r != 0) SearchTypingLog::stream() << "Chinese DB skipped (" << r << "): " << dict << "\n";
    // An expected count of 0 turns this check off. The setting is read as unsigned 32-bit before
    // it is widened, so a stored -1 is compared as 4294967295, not as a negative number.
    if (config.dictRecordCount != 0 &&
        m_finder.dictionaryRecordCount() != static_cast<long long>(static_cast<std::uint32_t>(config.dictRecordCount))) {
        reportOnce("count:" + dict, "系統詞庫資料數不正確, 請重新安裝 " + dict + "\n" +
                                        "Chinese DB was corrupt, please reinstall: " + dict);
        ready = false;
        return;
    }
    const std::string& store = config.userDbPath;
    const int r2 = m_finder.setDBFilePath(store, FindSequence::kChineseUserStore);
    // Stricter than for the dictionary: every nonzero code leaves the engine not ready.
    if (r2 != 0) {
        reportOnce("store:" + store,
                   "請更新或移除快打詞庫：" + store + "\n" + "Please update or remove the ST DB: " + store);
        ready = false;
        return;
    }
    ready = true;
}

int SearchTypingDLLCh::setDBPathChinese(const std::string& path) {
    return m_finder.setDBFilePath(path, FindSequence::kChineseUserStore);
}

int SearchTypingDLLCh::writeDBChineseSingle(const std::string& text, const std::string& keystroke,
                                            const std::string& ime) {
    return m_finder.appendCandidatesChinese({text}, keystroke, ime);
}

int SearchTypingDLLCh::removeDBChinese(const std::string& path, const std::string& text, const std::string& ime) {
    m_finder.setDBFilePath(path, FindSequence::kChineseUserStore);
    return m_finder.deleteCandidatesChinese({text}, ime);
}

int SearchTypingDLLCh::readDBChinese(const std::string& path, const std::string& ime) {
    m_finder.setDBFilePath(path, FindSequence::kChineseUserStore);
    // The count is taken before the sentences are restored, so the result covers the learned
    // entries alone.
    const int count = m_finder.restoreCandidatesChinese(ime);
    m_finder.restoreCachedSentencesChinese();
    return count;
}

bool SearchTypingDLLCh::appendTextChinese(const std::string& text, const std::string& keystroke,
                                          const std::string& ime) {
    return m_finder.appendTextChinese(text, keystroke, ime);
}

std::vector<std::string> SearchTypingDLLCh::acronymQuerySequencesChinese(const std::string& keys,
                                                                         const std::string& ime) {
    std::vector<std::string> texts;
    m_finder.queryByAcronymChinese(keys, texts, ime);
    return withoutRepeats(texts);
}

std::vector<std::string> SearchTypingDLLCh::subSeqQuerySequencesChinese(const std::string& keys,
                                                                        const std::string& ime) {
    std::vector<std::string> texts;
    m_finder.queryBySubseqChinese(keys, texts, ime);
    return withoutRepeats(texts);
}

// Unlike the two queries above, this one writes straight into the caller's list and drops no
// repeats.
std::size_t SearchTypingDLLCh::querySequencesChinese(const std::string& keys, std::vector<std::string>& out,
                                                     const std::string& ime) {
    return m_finder.queryChinese(keys, out, ime);
}

std::string SearchTypingDLLCh::resultKeystroke(const std::string& text) const {
    const auto found = m_finder.results().find(text);
    // Returned as a copy, so the caller's string does not depend on the finder's results staying
    // as they are.
    return found == m_finder.results().end() ? std::string() : found->second.keystroke;
}

int SearchTypingDLLCh::setChineseDictPath(const std::string& path) { return m_finder.setChineseDictFilePath(path); }

void SearchTypingDLLCh::appendLogToSearchTyping(const STSegment& segment, const std::string& ime) {
    // The call is virtual, so an override of appendTextChinese sees these segments too. Its result
    // is dropped: a segment with an empty text or keystroke is passed over without notice.
    appendTextChinese(segment.text, segment.keystroke, ime);
}
