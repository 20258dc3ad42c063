// The candidate-set search over the system dictionary and the in-memory user words: shorthands, key-corrected
// keystrokes and syllables, and prefix words and syllables.
#include "english/ZtCorpusMgr.h"

#include <algorithm>
#include <cstring>

namespace {

// Sorts words into four lists: key-corrected words, key-corrected syllables, prefix words and
// prefix syllables. The store adds the system dictionary's entries first; then every in-memory
// word row, and each of its inflected forms, goes through the same examine step. Which tests run
// is settled beforehand from the keys and from the lists the set holds. One entry can land in
// several lists, and mAuxValue records the kind of match.
bool holdsDigit(const std::string& text) {
    for (char c : text)
        if (c >= '0' && c <= '9') return true;
    return false;
}

// A word row, or one inflected form of it as a copy of the row.
ZtCandidateInfo formOf(const ZtCandidateInfo& row, const ZtCorpusChild& child) {
    ZtCandidateInfo form(row);
    form.mChildren = nullptr;
    form.mWord = child.mWord;
    form.mKeystroke = child.mKeystroke;
    form.mUserKeystroke = child.mUserKeystroke;
    form.mShorthand = child.mShorthand;
    form.mSyllables = child.mSyllables;
    form.mSyllableCount = child.mSyllableCount;
    // The form keeps its row's frequency but loses the pattern bit, so it is not taken for a base
    // that can be inflected again.
    form.mType &= ~static_cast<std::uint32_t>(kZtTypePattern);
    return form;
}

}  // namespace

void ZtCorpusMgr::getCandidateSet(ZtCandidateResultSet& set, const std::string& keys) {
    if (keys.empty()) return;
    const bool keyCorrect = !holdsDigit(keys) && set.mKeyCorrectedWords && set.mKeyCorrectedSyllables;
    const bool prefixSearch = keys.size() >= 3 && set.mPrefixWords && set.mPrefixSyllables;
    // Nothing at all is searched when both modes are off, not even shorthands: "a1" has a digit
    // and is under 3 bytes. "a12" still gets the prefix search if its two lists are present.
    if (!keyCorrect && !prefixSearch) return;
    // At most four bytes must agree exactly and the rest is matched loosely: "hello" splits into
    // the prefix "hell" and the tail "o", while "hel" is all prefix and has no tail.
    const std::string prefix = keys.substr(0, 4);
    const bool withTail = keys.size() >= 5;
    ZudoveDudava::SearchTokens<std::string> tail;
    AVArray<ZudoveDudava::SearchTokens<std::string>> syllableTokens(64);
    if (withTail) {
        tail.ParseFromString(keys.substr(4));
        if (mCorpusDB) mCorpusDB->generateSyllableTokenArray(syllableTokens, keys);
    }

    if (mCorpusDB) mCorpusDB->getCandidateSet(set, keys);
    // A single key is answered from the system dictionary only; the user rows need two bytes or
    // more.
    if (keys.size() < 2 || !mCorpusDB) return;
    const std::int64_t threshold = mCorpusDB->mKeyCorrectThreshold;
    const int n = static_cast<int>(keys.size());

    ZudoveDudava::ZudoveDudavaEngine<std::string> tailEngine;
    // The tail starts at the fifth byte, in the middle of a word, so its first letter says nothing
    // about how the word begins.
    tailEngine.mFirstLetterRule = false;
    ZudoveDudava::ZudoveDudavaEngine<std::string> syllableEngine;
    ZudoveDudava::HighlightArray highlight;

    const auto examine = [&](const ZtCandidateInfo& row, const ZtCandidateInfo& entry, bool isForm) {
        // A shorthand must equal the keys byte for byte. This does not depend on keyCorrect, so a
        // shorthand with a digit is found as long as the prefix search let the call get this far.
        if (!entry.mShorthand.empty() && entry.mShorthand == keys && set.mKeyCorrectedWords) {
            ZtCandidateInfo c(entry);
            c.mAuxValue = ZtCandidateResultSet::kKeyCorrectedWord;
            c.mType = kZtTypeNoCapital;
            // A row of frequency 3 gives 30000. The zero in mKeyLength below stands where
            // corrected entries carry their score, of which lower is better.
            c.mFreq = 1000 * row.mFreq + 27000;
            c.mKeyLength = 0;
            if (isForm) c.mAuxText = row.mWord;
            set.mKeyCorrectedWords->push_back(c);
        }
        if (keyCorrect) {
            const int score =
                mCorpusDB->getKeyCorrectScore(entry.mKeystroke.c_str(), static_cast<int>(entry.mKeystroke.size()),
                                              keys.c_str(), n);
            if (score <= threshold) {
                ZtCandidateInfo c(entry);
                c.mAuxValue = ZtCandidateResultSet::kKeyCorrectedWord;
                c.mKeyLength = static_cast<std::uint32_t>(score);
                set.mKeyCorrectedWords->push_back(c);
            }
        }
        // The size test comes first and also protects substr(4): a tail exists only for 5 keys or
        // more, so the keystroke is then at least 5 bytes long.
        if (prefixSearch && entry.mKeystroke.size() >= keys.size() && entry.mKeystroke.compare(0, prefix.size(), prefix) == 0 &&
            (!withTail || tailEngine.IsMatch(tail, entry.mKeystroke.substr(4).c_str(), highlight))) {
            ZtCandidateInfo c(entry);
            c.mAuxValue = ZtCandidateResultSet::kPrefixWord;
            c.mAuxText = row.mWord;
            set.mPrefixWords->push_back(c);
        }
        // Starting value for the minimum. An entry without syllables, or keys with a digit, leave
        // it unchanged.
        int syllableScore = 999;
        for (std::uint64_t s = 0; s < entry.mSyllableCount && entry.mSyllables; ++s) {
            const SyllableInfo& syllable = entry.mSyllables[s];
            if (keyCorrect) syllableScore = std::min(syllableScore, mCorpusDB->getKeyCorrectScore(syllable, keys.c_str(), n));
        }
        if (prefixSearch) {
            for (std::uint64_t s = 0; s < entry.mSyllableCount && entry.mSyllables; ++s) {
                const SyllableInfo& syllable = entry.mSyllables[s];
                bool produced = false;
                for (std::uint64_t v = 0; v < syllable.mVariantCount && syllable.mVariants; ++v) {
                    const char* variant = syllable.mVariants[v];
                    // A variant shorter than the prefix fails here as well, since compare then
                    // sees fewer bytes.
                    if (!variant || std::string(variant).compare(0, prefix.size(), prefix) != 0) continue;
                    // A form is as long as its variant; a row as its keystroke.
                    const std::size_t length = isForm ? std::strlen(variant) : entry.mKeystroke.size();
                    // For the keys "natio" and the variant "nati", a row with the keystroke
                    // "nation" passes with 6 bytes, while a form is measured by the variant's 4
                    // and is skipped.
                    if (length < keys.size()) continue;
                    if (withTail && !ZtCorpusDBHelper::dejavuMatchSyllablePrefixTail(syllableEngine, highlight,
                                                                                    syllableTokens, variant))
                        continue;
                    ZtCandidateInfo c(entry);
                    c.mAuxValue = ZtCandidateResultSet::kPrefixSyllable;
                    // The copy carries the matching variant in place of the user's keystroke, so
                    // it shows which reading was hit.
                    c.mUserKeystroke = variant;
                    c.mAuxText = row.mWord;
                    set.mPrefixSyllables->push_back(c);
                    produced = true;
                }
                // All matching variants of one syllable record are added, but the records after
                // the first productive one are not searched, which limits repeats of the same
                // word.
                if (produced) break;
            }
        }
        if (keyCorrect && syllableScore <= threshold) {
            ZtCandidateInfo c(entry);
            c.mAuxValue = ZtCandidateResultSet::kKeyCorrectedSyllable;
            // The best score among all the entry's syllables, so the entry is added once however
            // many of them pass.
            c.mKeyLength = static_cast<std::uint32_t>(syllableScore);
            set.mKeyCorrectedSyllables->push_back(c);
        }
    };

    for (const ZtCandidateInfo& row : mUserCorpus) {
        // Phrase rows are left out. A word row is examined before its forms, so within each list
        // the base precedes them.
        if (!(row.mType & kZtTypeWord)) continue;
        examine(row, row, false);
        if (!row.mChildren) continue;
        for (unsigned long i = 0; i < row.mChildren->count; ++i) examine(row, formOf(row, row.mChildren->data[i]), true);
    }
}
