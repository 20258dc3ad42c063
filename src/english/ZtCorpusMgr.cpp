// The English corpus manager's construction, caches and word search.
#include "english/ZtCorpusMgr.h"

#include "english/ZtCandidateRanking.h"
#include "util/SortByPosition.h"

namespace {

// Collects word candidates for typed keys from the in-memory user corpus, the prediction list and
// the store's system dictionary, in that order, into one list that is then sorted and reduced to
// one entry per word. User rows first pass a cheap signature test, and only the survivors reach
// the search engine. That engine is shared state: its rules are set before each group of matches
// and carry over to the next. The store may be null, in which case the steps that need it are
// skipped.
bool isSlash(char c) { return c == '/' || c == '\\'; }

bool holdsSlash(const std::string& text) {
    for (char c : text)
        if (isSlash(c)) return true;
    return false;
}

bool endsWith(const std::string& text, const char* ending) {
    const std::string e(ending);
    return text.size() >= e.size() && text.compare(text.size() - e.size(), e.size(), e) == 0;
}

std::string lowered(const std::string& text) {
    std::string out = text;
    ZtCorpusDBHelper::toLowerString(out);
    return out;
}

}  // namespace

// Longer endings are tried first, and each length floor leaves at least one key: "making" gives
// "mak", "cars" gives "car" with plainEnding true, and "es" is too short for the two-letter list,
// so it loses only its "s". The cut is made on spelling alone, so a word that merely ends this way
// is shortened too.
std::string ZtCorpusMgr::withoutTypedEnding(const std::string& keys, bool& plainEnding) {
    plainEnding = false;
    const std::size_t n = keys.size();
    if (n >= 4) {
        for (const char* three : {"ies", "ing", "ied"})
            if (endsWith(keys, three)) return keys.substr(0, n - 3);
    }
    if (n >= 3) {
        for (const char* two : {"ie", "es", "is", "in", "ng", "ig", "ed", "id"})
            if (endsWith(keys, two)) return keys.substr(0, n - 2);
    }
    if (n >= 2) {
        const char last = keys[n - 1];
        if (last == 'd' || last == 'g' || last == 's') {
            plainEnding = true;
            return keys.substr(0, n - 1);
        }
        if (last == 'e' || last == 'i' || last == 'n') return keys.substr(0, n - 1);
    }
    return keys;
}

ZtCorpusMgr::ZtCorpusMgr() { mSearchEngine.mLimits.mExaminedLimit = 99999999; }

ZtCorpusMgr::~ZtCorpusMgr() { cleanCorpusCache(); }

void ZtCorpusMgr::Release() { cleanCorpusCache(); }

void ZtCorpusMgr::cleanCorpusCache() {
    for (ZtCandidateInfo& row : mUserCorpus) {
        delete row.mChildren;
        row.mChildren = nullptr;
    }
    mUserCorpus.clear();
    mPredictCache.Clean();
    // The pools go last because the rows cleared above refer to syllable records held in them.
    mPools.clean();
}

void ZtCorpusMgr::getWordCandidates(std::vector<ZtCandidateInfo>& out, std::string& typedKeys,
                                    ZudoveDudava::SearchTokens<std::string>& tokens) {
    // Works on a copy, so the caller's typedKeys keep their "@" while the caller's tokens are
    // changed below. For "@cat" both the copy and the first token become "cat"; for "@" alone the
    // emptied token is removed.
    std::string keys = typedKeys;
    const bool userOnly = !keys.empty() && keys[0] == '@';
    if (userOnly) {
        keys.erase(0, 1);
        // The tokens were cut from the typed keys; their first one carries the "@" too.
        const std::size_t first = static_cast<std::size_t>(tokens.mStartIndex);
        if (first < tokens.mTokens.size() && !tokens.mTokens[first].empty() && tokens.mTokens[first][0] == '@') {
            tokens.mTokens[first].erase(0, 1);
            if (tokens.mTokens[first].empty()) tokens.mTokens.erase(tokens.mTokens.begin() + tokens.mStartIndex);
        }
    }

    mSearchEngine.setSeparators(std::string(1, mSeparator).c_str());
    mSearchEngine.mLimits.mConsecutiveMissLimit = -1;
    mSearchEngine.mLimits.mSkipLimit = -1;
    mSearchEngine.mLimits.mMissLimit = -1;

    // Signatures are of lower-case keys, as every stored keystroke is.
    const std::string lower = lowered(keys);
    const std::uint32_t signature = mHashCodeUtil.GenerateWordHashCode(lower);
    bool plainEnding = false;
    // Rows with a pattern are tested by the stem's signature, since the typed ending need not
    // occur in the base: "making" is hashed as "mak", which the row "make" can satisfy.
    const std::uint32_t stemSignature = mHashCodeUtil.GenerateWordHashCode(withoutTypedEnding(lower, plainEnding));
    const bool slash = holdsSlash(keys);
    // An opening digit, sign or empty key text switches the engine's first-letter rule off for the
    // user rows.
    const bool letterFirst = !keys.empty() && ((keys[0] >= 'a' && keys[0] <= 'z') || (keys[0] >= 'A' && keys[0] <= 'Z'));

    ZudoveDudava::HighlightArray highlights;
    for (const ZtCandidateInfo& e : mUserCorpus) {
        // With mMinUserFreq at 1 every word row is considered. With it at 3, a five-byte word of
        // frequency 2 is skipped, while a six-byte word passes whatever its frequency.
        const bool considered = ((e.mType & kZtTypeWord) && mMinUserFreq == 1) || e.mWord.size() > 5 ||
                                e.mFreq >= mMinUserFreq;
        if (!considered) continue;
        const std::uint32_t test = (e.mType & kZtTypePattern) ? stemSignature : signature;
        // The row must have every bit of the keys' signature: for 0110 a row with 1110 goes on and
        // one with 0100 is dropped. Passing proves nothing yet; the engine decides.
        if ((e.mCode & test) != test) continue;

        if (!holdsSlash(e.mKeystroke)) {
            // Set again for each row, because the slash branch below leaves the rule on even when
            // the keys do not start with a letter.
            mSearchEngine.mFirstLetterRule = letterFirst;
            mSearchEngine.mWholeListMatch = true;
            if (mSearchEngine.IsMatch(tokens, e.mKeystroke.c_str(), highlights)) {
                out.push_back(e);
                out.back().mHighlight = highlights;
            } else if ((e.mType & kZtTypePattern) && !e.mTag.empty() && mCorpusDB) {
                // Reached only when the base itself did not match. The copy drops mChildren so
                // that it does not share the forms the corpus row owns and cleanCorpusCache
                // deletes.
                ZtCandidateInfo base(e);
                base.mChildren = nullptr;
                std::vector<ZtCandidateInfo> forms;
                mCorpusDB->recoverTenseWord(forms, std::string(), base, e.mFreq, plainEnding, nullptr, nullptr, true);
                for (ZtCandidateInfo& form : forms) {
                    // Each recovered form is matched on its own, as the stem's signature only
                    // showed that some form might fit.
                    if (!mSearchEngine.IsMatch(tokens, form.mKeystroke.c_str(), highlights)) continue;
                    form.mHighlight = highlights;
                    form.mType |= 512;
                    out.push_back(form);
                }
            }
        } else if (slash) {
            // Keystrokes holding a slash are searched only when the keys hold one too, and then a
            // match need not follow the first-letter rule.
            mSearchEngine.mFirstLetterRule = false;
            const bool matched = mSearchEngine.IsMatch(tokens, e.mKeystroke.c_str(), highlights);
            mSearchEngine.mFirstLetterRule = true;
            if (matched) {
                out.push_back(e);
                out.back().mHighlight = highlights;
            }
        }
    }

    mSearchEngine.mFirstLetterRule = true;
    mSearchEngine.mWholeListMatch = true;
    for (ZtCandidateInfo& r : mPredictList) {
        if (!mSearchEngine.IsMatch(tokens, r.mKeystroke.c_str(), highlights)) continue;
        // Written into mPredictList itself, so the stored prediction keeps this query's highlight;
        // the type below is changed only in the copy.
        r.mHighlight = highlights;
        out.push_back(r);
        out.back().mType = kZtTypeNGram | kZtTypeWord;
    }

    if (!userOnly && mCorpusDB) {
        // GetSystemCorpus is given no tokens, so they must be placed in the engine before the
        // call.
        mSearchEngine.SetMatchToken(tokens);
        mCorpusDB->GetSystemCorpus(out, mSearchEngine, keys);
    }

    if (out.empty()) return;
    // A form found through its base's pattern and through a row of its own is kept once: with the higher
    // frequency, the row's, not the one the pattern writes for its forms.
    sortByPosition(out, [](const ZtCandidateInfo& a, const ZtCandidateInfo& b) {
        // Different answers for the two argument orders mean that CmpWordType tells the entries
        // apart. Otherwise frequency decides: of two equal words with 5 and 90, the one with 90
        // comes first and is the one kept below.
        if (CmpWordType(a, b) != CmpWordType(b, a)) return CmpWordType(a, b);
        return a.mFreq > b.mFreq;
    });
    std::vector<ZtCandidateInfo> kept;
    kept.reserve(out.size());
    // Only neighbours are compared, so dropping duplicates depends on the sort having brought
    // equal words together.
    for (ZtCandidateInfo& c : out)
        if (kept.empty() || kept.back().mWord != c.mWord) kept.push_back(std::move(c));
    out.swap(kept);
}

// The arguments are not interchangeable: (2, 4) passes and (4, 2) does not. A typed length of 0
// never passes.
bool ZtCorpusMgr::inCorrectLength(std::size_t a, std::size_t b) {
    if (a == 2) return b == 4 || b == 5;
    if (a == 1) return b >= 3 && b <= 5;
    if (a >= 3) return b > 5;
    return false;
}

const std::vector<ZtPhraseCorpus>* ZtCorpusMgr::systemPhrases() const {
    return mCorpusDB ? &mCorpusDB->systemPhrases() : nullptr;
}

const ZtDetailListOfMaster* ZtCorpusMgr::nextWordList(const std::string& word) const {
    return mCorpusDB ? mCorpusDB->GetSysBigram().find(word) : nullptr;
}

bool ZtCorpusMgr::isInMemoryUserWord(const std::string& word) const {
    for (const ZtCandidateInfo& row : mUserCorpus) {
        if (!(row.mType & kZtTypeWord)) continue;
        if (row.mWord == word) return true;
        // Forms are looked up only where the row already holds them; no pattern is expanded here.
        // The comparison is exact, including case.
        if (!row.mChildren) continue;
        for (unsigned long i = 0; i < row.mChildren->count; ++i)
            if (row.mChildren->data[i].mWord == word) return true;
    }
    return false;
}
