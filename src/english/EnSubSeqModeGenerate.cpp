// English candidate generation: the phrase step with its retries, the capital-letter and plain-word steps,
// spelling suggestions and the typed text itself.
#include "english/EnSubSeqMode.h"

#include "english/EnglishCharClass.h"
#include "english/HunspellBridge.h"
#include "util/AVStringToolKit.h"

using namespace EnglishCharClass;

// Turns typed text into ranked English candidates. Text with a space inside goes to phraseStep
// first, which either gives the final answer or leaves a last word in s, with phrase hits kept in
// side, for wordStep. That step may try a capital-letter query, then falls to plainWordStep, which
// completes the word, handles its punctuation and capitals, and adds suggestions or the saved
// phrases. Corpus lookups all pass through query, which sets the manager's jump flag each time, so
// no setting carries over from an earlier search.
void EnSubSeqMode::query(std::vector<ZtCandidateInfo>& out, const std::string& keys, bool jumpSearch,
                         const ZtInputCondition* condition) {
    m_corpusMgr.mJumpSearch = jumpSearch ? 1 : 0;
    // The manager works on a copy, so the caller's keys cannot change during the search.
    std::string typed = keys;
    m_corpusMgr.GetCandidates(out, typed, 0, condition);
}

int EnSubSeqMode::generateCandidates(std::vector<ZtCandidateInfo>& list, const std::string& text,
                                     const ZtInputCondition* condition) {
    if (text.empty()) return 0;
    list.clear();
    std::string s = text;
    std::vector<ZtCandidateInfo> side;
    // A lone space skips the phrase step, because plainWordStep treats it as a request for
    // predicted words.
    if (s != " " && s.find(' ') != std::string::npos && phraseStep(list, s, side, text, condition))
        return static_cast<int>(list.size());
    return wordStep(list, s, side, text, condition);
}

bool EnSubSeqMode::phraseStep(std::vector<ZtCandidateInfo>& list, std::string& s, std::vector<ZtCandidateInfo>& side,
                              const std::string& text, const ZtInputCondition* condition) {
    std::size_t retry = 0;
    std::vector<ZtCandidateInfo> hits;
    for (;;) {
        std::string prefix, suffix;
        const bool wrapped = trimPhraseText(s, prefix, suffix);
        std::vector<ZtCandidateInfo> results;
        query(results, s, false, condition);
        for (ZtCandidateInfo& result : results) {
            updateMatchCode(result, s);
            updateDisaplyUpperCase(result);
            if (wrapped) wrapPhraseCandidate(result, prefix, suffix);
            hits.push_back(std::move(result));
        }
        // Only mode 0 retries. With no hits, "teh big cat" is searched whole, then as "big cat";
        // the remaining "cat" has no space, so the loop ends and the word step takes it.
        if (!hits.empty() || m_englishMode != 0) break;
        // A first word that blocks every match is dropped, one word a time.
        const std::size_t space = text.find(' ', retry);
        if (space == std::string::npos) break;
        retry = space + 1;
        // Each retry is cut from the full text, not from s, so retry must stay an index into text.
        s = text.substr(retry);
        if (s.find(' ') == std::string::npos) break;
    }
    if (hits.empty()) {
        // In mode 0 no hits means the word step goes on with what is left in s; in the other modes
        // the empty list is the final answer.
        if (m_englishMode == 0) return false;
        list.clear();
        return true;
    }
    list = std::move(hits);
    const std::size_t lastSpace = s.rfind(' ');
    const std::string head = lastSpace == std::string::npos ? std::string() : s.substr(0, lastSpace);
    const std::string lastWord = lastSpace == std::string::npos ? s : s.substr(lastSpace + 1);
    std::vector<std::string> pieces;
    for (const std::string& piece : AVStringToolKit::splitString(head, ' '))
        if (piece.size() >= 2) pieces.push_back(piece);
    // One-letter pieces were not collected, so a head such as "a" leaves no pieces and counts as
    // not short. For "to be ha" the pieces are "to" and "be"; if both are short dictionary words,
    // "ha" is completed too.
    bool allShort = !pieces.empty();
    for (const std::string& piece : pieces) allShort = allShort && m_corpusDB.IsShortWordInSystemDB(piece);
    // An empty last word means s ends in a space: no word is being typed, so the phrases stand
    // alone.
    if (lastWord.empty() || !allShort) {
        if (m_userKeyinB) addUserKeyinToCandidate(list, text);
        return true;
    }
    // Short words before a word being typed: complete the word too and offer both.
    side = std::move(list);
    list.clear();
    s = lastWord;
    return false;
}

int EnSubSeqMode::wordStep(std::vector<ZtCandidateInfo>& list, const std::string& s,
                           const std::vector<ZtCandidateInfo>& side, const std::string& text,
                           const ZtInputCondition* condition) {
    if (m_englishMode != 1) {
        std::string rest;
        const bool capitals = isCapitalAcronym(s, rest);
        // Mode 2 goes in even when isCapitalAcronym answers false, so that call must fill rest
        // either way.
        if (capitals || m_englishMode == 2) {
            const bool atSign = !s.empty() && s[0] == '@';
            const std::string q = capitalQuery(rest, m_englishMode, atSign);
            list.clear();
            // A query under two characters ends the search with an empty list, in mode 0 too; the
            // plain-word step is not tried.
            if (q.size() < 2) return 0;
            query(list, q, true, condition);
            const std::string matched = (m_englishMode != 0 && atSign) ? "@" + rest : rest;
            for (ZtCandidateInfo& candidate : list) candidate.mMatchCode = matched;
            if (!list.empty()) {
                if (m_englishMode != 2 && m_userKeyinB) addUserKeyinToCandidate(list, text);
                return static_cast<int>(list.size());
            }
            // Mode 0 falls through to the plain word when the capitals find nothing, but mode 2
            // stops here.
            if (m_englishMode == 2) return 0;
        }
    }
    return plainWordStep(list, s, side, text, condition);
}

int EnSubSeqMode::plainWordStep(std::vector<ZtCandidateInfo>& list, const std::string& s,
                                const std::vector<ZtCandidateInfo>& side, const std::string& text,
                                const ZtInputCondition* condition) {
    const std::string& w = s;
    const std::string lw = EnglishCharClass::toLower(w);
    list.clear();
    if (lw != "@") {
        spellCheckByThread(w);
        query(list, lw, true, condition);
    }
    if (lw == " ") updatePredictWord(list);
    // The search used the lower-case form, while the match code keeps the word as typed.
    for (ZtCandidateInfo& candidate : list) candidate.mMatchCode = w;

    // Punctuation inside the word: complete the core between it and offer it wrapped.
    const int p = find_last_of_punct(w, 0);
    // A final apostrophe mark is left alone, so "don't" is completed only as a whole. For "(hel)"
    // the last mark is at 4 and the one before at 0, giving head "(", core "hel" and tail ")". For
    // "foo-bar" the core is what follows the mark, "bar", and the tail is empty.
    if (p >= 0 && w[static_cast<std::size_t>(p)] != '\'') {
        std::size_t coreStart, coreEnd;
        if (static_cast<std::size_t>(p) + 1 == w.size()) {
            const int before = find_last_of_punct(w, 1);
            coreStart = before < 0 ? 0 : static_cast<std::size_t>(before) + 1;
            coreEnd = static_cast<std::size_t>(p);
        } else {
            coreStart = static_cast<std::size_t>(p) + 1;
            coreEnd = w.size();
        }
        const std::string head = w.substr(0, coreStart);
        const std::string core = w.substr(coreStart, coreEnd - coreStart);
        const std::string tail = w.substr(coreEnd);
        // Cores of one character, and anything behind an '@', get no second search.
        if (core.size() > 1 && head.find('@') == std::string::npos) {
            std::vector<ZtCandidateInfo> inner;
            query(inner, EnglishCharClass::toLower(core), true, condition);
            for (ZtCandidateInfo& candidate : inner) {
                wrapCoreCandidate(candidate, head, core, tail);
                list.push_back(std::move(candidate));
            }
        }
    }

    for (ZtCandidateInfo& candidate : list) updateWordFirstCharToUpperCase(candidate);
    keepFinalCapital(list, s);
    // s is empty when the retries ran past a trailing space, as with "foo "; then neither
    // suggestions nor the typed text are added.
    if (!s.empty()) {
        if (side.empty()) {
            handleUserKeyinAndSpellCheck(list, text);
        } else {
            mergeByAlternation(list, side);
            if (m_userKeyinB) addUserKeyinToCandidate(list, text);
        }
    }
    return static_cast<int>(list.size());
}

void EnSubSeqMode::handleUserKeyinAndSpellCheck(std::vector<ZtCandidateInfo>& list, const std::string& text) {
    std::string core;
    const int start = removePunctuation(core, text);
    if (start < 0) return;
    // In mode 0 a core of up to three characters gets no spelling suggestions.
    if (m_englishMode == 0 && core.size() < 4) {
        if (m_userKeyinB) addUserKeyinToCandidate(list, text);
        return;
    }
    bool found = false;
    // The core must first occur where it was typed: for "(hell" it is sought at index 1, so
    // "(hello" counts as found.
    for (const ZtCandidateInfo& candidate : list)
        found = found || candidate.mWord.find(core) == static_cast<std::size_t>(start);
    // The asynchronous answers would come from the spell-check worker, which is left out.
    if (m_spellCheck && !m_asyncSpellCheck && !(found && !list.empty())) {
        const bool hadCandidates = !list.empty();
        for (const std::string& suggestion : HunspellBridge::getInstance()->getSpellSuggestions(core)) {
            if (suggestion.find(' ') != std::string::npos || suggestion.size() < core.size()) continue;
            std::string word = text;
            // Only the core is replaced, so punctuation around it survives: "(helo)" with the
            // suggestion "hello" gives "(hello)".
            word.replace(static_cast<std::size_t>(start), core.size(), suggestion);
            ZtCandidateInfo candidate(word.c_str(), text.c_str());
            candidate.mMatchCode = text;
            candidate.mAuxValue = 1;
            candidate.mType = kZtTypeSpelling;
            candidate.mFreq = 1;
            if (!hadCandidates) {
                list.push_back(std::move(candidate));
                continue;
            }
            // One suggestion among found candidates: not where the first two already show it.
            std::size_t same = 0;
            while (same < list.size() && list[same].mWord != candidate.mWord) ++same;
            if (same < 2 && same < list.size()) break;
            if (same < list.size()) list.erase(list.begin() + static_cast<std::ptrdiff_t>(same));
            // A suggestion found further down was erased first, so it shows once. Among five
            // candidates with it at index 4, four remain and it goes in at index 3; with fewer
            // than four left it goes to the end.
            if (list.size() >= 4)
                list.insert(list.begin() + 3, std::move(candidate));
            else
                list.push_back(std::move(candidate));
            break;
        }
    }
    // The typed text comes last so that it does not shift the positions counted above. With only
    // option A on, it is added just for cores of four or more characters.
    if (m_userKeyinB || core.size() >= 4) addUserKeyinToCandidate(list, text);
}

void EnSubSeqMode::addUserKeyinToCandidate(std::vector<ZtCandidateInfo>& list, const std::string& text) {
    if ((!m_userKeyinA && !m_userKeyinB) || text == " ") return;
    ZtCandidateInfo typed;
    typed.mWord = text;
    typed.mMatchCode = text;
    typed.mKeystroke = EnglishCharClass::toLower(text);
    typed.mAuxValue = 0;
    typed.mType = kTypeTypedText;
    list.insert(list.begin(), std::move(typed));
}
