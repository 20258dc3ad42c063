// The next-word search over stored phrases.
#include "english/ZtNGramSearch.h"

#include <cstring>

#include "util/AVString.h"

namespace {

constexpr std::size_t kMaxTypedWords = 128;
// Tested after a whole suffix has been searched and against everything in out, entries the caller
// put there included, so one suffix can carry the list well past 30.
constexpr std::size_t kEnough = 30;
constexpr std::uint32_t kNGramType = kZtTypeUserRow | kZtTypeWord | kZtTypeLearned | kZtTypeNGram;

std::string lower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

}  // namespace

int ZtNGramSearch::getTokenCount(const std::string& text) {
    int count = 0;
    bool inWord = false;
    for (char c : text) {
        if (c == ' ') inWord = false;
        else if (!inWord) {
            inWord = true;
            ++count;
        }
    }
    return count;
}

bool ZtNGramSearch::EqWord(const ZtCandidateInfo& a, const ZtCandidateInfo& b) { return a.mWord == b.mWord; }

bool ZtNGramSearch::CmpFinal(const ZtCandidateInfo& a, const ZtCandidateInfo& b) {
    if (a.mFreq != b.mFreq) return a.mFreq > b.mFreq;
    return a.mTimestamp > b.mTimestamp;
}

// m_prefix is set first because matchString puts it before each proposed word. With three typed
// words and n = 3, two suffixes are searched: all three words, then the last two. n = 2 adds the
// last word alone, and n = 5 or more leaves none.
void ZtNGramSearch::GetNGramCandidate(std::vector<ZtCandidateInfo>& out, const std::string& prefix,
                                      const std::vector<ZtPhraseCorpus>* systemPhrases,
                                      const std::vector<ZtCandidateInfo>* userEntries, const std::string& typed,
                                      int n) {
    m_prefix = prefix;
    std::vector<std::size_t> starts;
    for (std::size_t i = 0; i < typed.size() && starts.size() < kMaxTypedWords; ++i)
        if (typed[i] != ' ' && (i == 0 || typed[i - 1] == ' ')) starts.push_back(i);
    const long suffixes = static_cast<long>(starts.size()) + 2 - n;
    for (long i = 0; i < suffixes && i < static_cast<long>(starts.size()); ++i) {
        const std::string suffix = typed.substr(starts[static_cast<std::size_t>(i)]);
        // The signature is a quick filter: a phrase is scanned when its code has every bit of k
        // set, and matchString then looks for the actual text, with case as typed.
        const std::uint32_t k = m_hash.GeneratePhraseHashCode(lower(suffix));
        if (systemPhrases) {
            for (const ZtPhraseCorpus& phrase : *systemPhrases)
                if ((phrase.mCode & k) == k)
                    matchString(out, phrase.mWord, phrase.mKeystroke ? phrase.mKeystroke : "", phrase.mFreq, 8,
                                suffix);
        } else if (userEntries) {
            for (const ZtCandidateInfo& entry : *userEntries)
                if ((entry.mCode & k) == k) matchString(out, entry.mWord.c_str(), entry.mKeystroke, entry.mFreq, 10, suffix);
        }
        if (out.size() > kEnough) break;
    }
}

void ZtNGramSearch::matchString(std::vector<ZtCandidateInfo>& out, const char* phrase, const std::string& keystroke,
                                int freq, int flags, const std::string& suffix) {
    if (!phrase) return;
    const std::string text(phrase);
    const std::string pattern = suffix + " ";
    if (text.size() <= pattern.size()) return;
    std::size_t p = 0;
    std::int64_t running = 0;
    while (p < text.size()) {
        std::size_t at = text.find(pattern, p);
        // A position found in the keys is used as a position in the text, so the two have to line
        // up byte for byte.
        if (at == std::string::npos) at = keystroke.find(pattern, p);
        if (at == std::string::npos || at >= text.size()) return;
        // Without kInnerMatch the suffix must open the phrase. Later rounds search from p > 0, so
        // such a phrase gives at most one candidate.
        if (at > 0) {
            if (!(flags & kInnerMatch)) return;
            // The hit has to begin a word: suffix "he" in "the cat" is found at 1, after a 't',
            // and is skipped.
            if (text[at - 1] != ' ') {
                p = at + pattern.size();
                continue;
            }
        }
        const std::size_t wordStart = at + pattern.size();
        std::size_t wordEnd = text.find(' ', wordStart);
        if (wordEnd == std::string::npos) wordEnd = text.size();
        if (wordEnd == wordStart) return;
        AVString proposed(text.data() + wordStart, text.data() + wordEnd - 1);
        proposed.trimLastAllPunct();
        ZtCandidateInfo candidate;
        candidate.mWord = m_prefix + proposed.toStr();
        candidate.mKeystroke = lower(proposed.toStr());
        candidate.mCode = static_cast<std::uint32_t>(getTokenCount(suffix));
        // Candidates of one phrase share its frequency, so CmpFinal orders them by this number,
        // the later word first.
        candidate.mTimestamp = running++;
        candidate.mType = kNGramType;
        candidate.mFreq = freq + 90000;
        out.push_back(candidate);
        // The scan resumes behind the proposed word. With inner matches allowed, suffix "to" in
        // "to be or to go" gives "be" from 3 to 5, then "go" from 12, numbered 0 and 1.
        p = wordEnd;
    }
}
