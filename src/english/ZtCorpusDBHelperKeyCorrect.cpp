// Typo-tolerant key correction of the English corpus store: keyboard neighbours, the banded distance and the
// lists of a candidate set.
#include "english/ZtCorpusDBHelper.h"

#include "english/ZtCorpusComparators.h"
#include "util/AVAlgorithm.h"

#include <algorithm>
#include <cstring>

namespace {

// Each entry starts with its own letter. getKeyCorrectCandidate relies on that: for very short
// keys it takes just the first character, which must be the group of the typed letter itself.
const char* const kNeighbourKeys[26] = {"asqwz",   "bvnghj",    "cxvdfg", "dsfercxz", "ewrsd",    "fdgrtvcx", "gfhtybvc",
                                        "hgjtyunbv", "iuojk",   "jhkuimnb", "kjliomn", "lkmop",  "mnjkl",    "nbmhjk",
                                        "oipkl",   "pol",       "qwa",    "retdf",    "sadwexz",  "tryfg",    "uyihj",
                                        "vcbfgh",  "wqeas",     "xzcsdf", "ytugh",    "zxasd"};
// One digit per character of the matching kNeighbourKeys string, so the two tables must be edited
// together and keep equal lengths. 0 marks the letter itself, 1 a close key and 2 a farther one:
// for a, s is close while q, w and z are far.
const char* const kNeighbourClasses[26] = {"01222",   "011222",    "011222", "01122222", "01122",    "01122222",
                                           "01122222", "011222222", "01122",  "01122222", "0112222",  "01222",
                                           "01222",   "011222",    "01122",  "012",      "012",      "01122",
                                           "0112222", "01122",     "01122",  "011222",   "01122",    "011222",
                                           "01122",   "01222"};

constexpr int kMissing = 9999;
// Equal to the cost of an unrelated letter, so replacing one wrong letter (40) beats skipping it
// on both sides (80).
constexpr int kSkip = 40;
// Lies above 80, the highest threshold getKeyCorrectCandidate sets, so its threshold tests on the
// packed groups refuse a failed comparison without a separate check.
constexpr int kNoMatch = 99;

bool isLetter(char c) { return c >= 'a' && c <= 'z'; }

}  // namespace

// Fills the neighbour masks and the matrix borders that substitutionCost and bandDistance read, so
// it has to run before any scoring.
void ZtCorpusDBHelper::prepareNormalModedata() {
    for (int letter = 0; letter < kLetters; ++letter) {
        mNeighbourKeys[letter] = kNeighbourKeys[letter];
        mAllKeysMask[letter] = mCloseMask[letter] = mFarMask[letter] = 0;
        for (std::size_t k = 0; kNeighbourKeys[letter][k]; ++k) {
            // Bit 0 stands for a and bit 25 for z. For a, whose close neighbour is s,
            // mCloseMask[0] becomes 1 << 18.
            const std::uint32_t bit = 1u << (kNeighbourKeys[letter][k] - 'a');
            mAllKeysMask[letter] |= bit;
            if (kNeighbourClasses[letter][k] == '1') mCloseMask[letter] |= bit;
            if (kNeighbourClasses[letter][k] == '2') mFarMask[letter] |= bit;
        }
    }
    for (int i = 0; i < kMatrixSize; ++i)
        for (int j = 0; j < kMatrixSize; ++j) mMatrix[i][j] = MatchMatrixProp();
    // Row 0 and column 0 hold the price of skipping everything so far, 40 per letter, so three
    // skipped letters give 120. bandDistance writes from row 1 and column 1 on, which is why the
    // borders can be set once and reused by later calls.
    for (int i = 0; i < kMatrixSize; ++i) {
        mMatrix[i][0] = MatchMatrixProp{40 * i, 0, i, 0};
        mMatrix[0][i] = MatchMatrixProp{40 * i, i, 0, 0};
    }
}

// The masks are looked up by the typed key and tested for the wanted letter. Typing a for s costs
// 10, a for q 20 and a for p 40.
int ZtCorpusDBHelper::substitutionCost(char typed, char letter) const {
    if (typed == letter) return 0;
    // Marks such as '-' or '#' have no mask, and subtracting 'a' from them would index outside the
    // arrays. They match themselves or cost the full 40.
    if (!isLetter(typed) || !isLetter(letter)) return 40;
    const std::uint32_t bit = 1u << (letter - 'a');
    if (mCloseMask[typed - 'a'] & bit) return 10;
    if (mFarMask[typed - 'a'] & bit) return 20;
    return 40;
}

// Edit distance with typed letters as rows and word letters as columns, computed just for columns
// within two of the row number. The target is either word or, when word is null, chars, whose
// elements may stand for a two-letter cluster. The matrix is a member shared by all calls, so two
// comparisons must not overlap.
int ZtCorpusDBHelper::bandDistance(const char* word, const SyllableChar* chars, int m, const char* typed, int n,
                                   bool priorityRows) {
    // Keys or words of 31 letters or more lie outside the matrix.
    if (n <= 0 || m <= 0 || n >= kMatrixSize - 1 || m >= kMatrixSize - 1) return kNoMatch;
    for (int i = 1; i <= n; ++i) {
        const char c = typed[i - 1];
        const MatchMatrixProp* best = nullptr;
        // The band moves with the row: row 5 covers columns 3 to 7, cut at m. Cells outside it
        // keep values from earlier comparisons, so the steps below must not read them.
        for (int j = std::max(1, i - 2); j <= std::min(m, i + 2); ++j) {
            int cost;
            int fromAbove = kSkip;
            bool countTypedSkip = true;
            if (word) {
                cost = substitutionCost(c, word[j - 1]);
            } else {
                // A non-zero mLetter is a plain letter. Otherwise the element is a cluster, which
                // can be typed by its cover letter alone or by both of its letters.
                const SyllableChar& s = chars[j - 1];
                if (s.mLetter != 0) {
                    cost = substitutionCost(c, s.mLetter);
                } else if (c == s.mClusterSecond && i >= 2 && typed[i - 2] == s.mClusterFirst) {
                    // The cluster typed in full: its second letter rides on the first.
                    cost = 0;
                    // Typing both letters costs 5 in total whichever one is the cover. If the
                    // cover is the second letter, the branch below already charged 5 on the row
                    // before, so 0 is added here. If the cover is the first letter, that row cost
                    // 0 and the 5 is added now.
                    fromAbove = s.mCoverLetter == s.mClusterSecond ? 0 : 5;
                    // The extra row belongs to the same cluster, so it is not counted as a
                    // superfluous typed letter.
                    countTypedSkip = false;
                } else if (s.mCoverLetter == s.mClusterSecond && c == s.mClusterFirst && i < n &&
                           typed[i] == s.mClusterSecond) {
                    // Looks one typed letter ahead: the first letter is accepted for the cluster
                    // at this price just when the second follows it.
                    cost = 5;
                } else {
                    cost = substitutionCost(c, s.mCoverLetter);
                }
            }
            // The diagonal step pairs the typed letter with the word letter. It stays on the same
            // diagonal, so it reads a cell of the band or a border.
            MatchMatrixProp cell = mMatrix[i - 1][j - 1];
            cell.score += cost;
            if (cost != 0) ++cell.substitutions;
            if (cell.score >= kMissing) cell = MatchMatrixProp{kMissing, 0, 0, 0};
            // Skipping a word letter reads the cell to the left. At the band's lower edge, j = i -
            // 2, that cell was not computed in this row and is left out.
            if (j - 1 >= i - 2) {
                MatchMatrixProp left = mMatrix[i][j - 1];
                left.score += kSkip;
                ++left.wordSkips;
                // The strict comparison here and below keeps the pairing on a tie and counts one
                // substitution rather than a skip.
                if (left.score < cell.score) cell = left;
            }
            // Skipping a typed letter reads the row above, whose band ends at column i + 1. Column
            // i + 2 would pick up a value from an earlier comparison.
            if (j <= i + 1) {
                MatchMatrixProp above = mMatrix[i - 1][j];
                above.score += fromAbove;
                if (countTypedSkip) ++above.typedSkips;
                if (above.score < cell.score) cell = above;
            }
            mMatrix[i][j] = cell;
            const int value = priorityRows ? cell.getPriorityScore() : cell.score;
            if (!best || value < (priorityRows ? best->getPriorityScore() : best->score)) best = &mMatrix[i][j];
        }
        // Gives up once the best cell of a row exceeds the limit, which spares the remaining rows
        // for most hopeless words. best is null when the band has moved past the end of the word,
        // as in row 6 of a 3-letter word, where the band would start at column 4.
        if (!best || (priorityRows ? best->getPriorityScore() : best->score) > mKeyCorrectThreshold) return kNoMatch;
    }
    // With lengths more than two apart the final cell is outside the band and was not computed by
    // this call.
    if (std::abs(n - m) > 2) return kNoMatch;
    // The priority score is returned in both modes, even if the rows were pruned by plain score.
    // The last cell may also be worse than the best of its row, so callers still have to compare
    // the result with their own limit.
    return mMatrix[n][m].getPriorityScore();
}

// A negative wordLength asks for the length to be measured. Below six typed letters the lengths
// must be equal, so a missing or extra letter is tolerated from six letters on.
int ZtCorpusDBHelper::getKeyCorrectScore(const char* word, int wordLength, const char* typed, int typedLength) {
    if (!word || !typed) return kNoMatch;
    const int m = wordLength < 0 ? static_cast<int>(std::strlen(word)) : wordLength;
    if (typedLength < 6 && m != typedLength) return kNoMatch;
    return bandDistance(word, nullptr, m, typed, typedLength, false);
}

int ZtCorpusDBHelper::getKeyCorrectScore(const SyllableInfo& syllable, const char* typed, int typedLength) {
    if (!typed || !syllable.mChars) return kNoMatch;
    return bandDistance(nullptr, syllable.mChars, static_cast<int>(syllable.mCharCount), typed, typedLength, true);
}

int ZtCorpusDBHelper::getKeyCorrectScore(std::uint64_t syllableIndex, const char* typed, int typedLength,
                                         const ZtCorpusCache& group) {
    if (!typed || syllableIndex >= group.syllableCount()) return kNoMatch;
    const std::uint64_t info = group.syllable(syllableIndex).info;
    // Bits 32 to 35 hold the number of letters, 15 at most, and the bits from 36 up the index of
    // the first one. A count of 3 with first index 7 selects letters 7, 8 and 9 of the group.
    const std::uint64_t count = (info >> 32) & 0xF, first = info >> 36;
    std::vector<SyllableChar> letters;
    for (std::uint64_t k = 0; k < count; ++k) letters.push_back(group.letter(first + k));
    if (letters.empty()) return kNoMatch;
    return bandDistance(nullptr, letters.data(), static_cast<int>(letters.size()), typed, typedLength, true);
}

// The first distance whose bucket takes the running sum past 32, one lower unless it is 2 or nothing came before.
int ZtCorpusDBHelper::keyCorrectCut(const std::vector<int>& histogram, int threshold) {
    int sum = 0;
    for (int d = 0; d <= threshold && d < static_cast<int>(histogram.size()); ++d) {
        const int bucket = histogram[static_cast<std::size_t>(d)];
        if (sum + bucket > 32) return (d != 2 && sum != 0) ? d - 1 : d;
        sum += bucket;
    }
    return threshold + 1;
}

void ZtCorpusDBHelper::getCandidateSet(ZtCandidateResultSet& set, const std::string& typed) {
    getPrefixCandidate(set, typed);
    getKeyCorrectCandidate(set, typed);
}

namespace {

// Removes entries whose distance is above the cut. mKeyLength carries the distance in these lists,
// not a length. Entries of equal distance stay or go together, so the result can hold more than
// 32.
void keepBest(IndexVector<ZtCandidateInfo>* list, const std::vector<int>& histogram, int threshold) {
    if (!list) return;
    const int cut = ZtCorpusDBHelper::keyCorrectCut(histogram, threshold);
    std::vector<bool> drop(list->size());
    for (std::size_t i = 0; i < list->size(); ++i) drop[i] = static_cast<int>((*list)[i].mKeyLength) > cut;
    list->eraseItem(drop, drop.size());
}

}  // namespace

// Without packed groups and with no syllable list requested, words come from the SQL table.
// Otherwise the packed groups of the typed first letter and its neighbours are scanned, which
// allows the first letter itself to be mistyped. A null list in the set is not filled.
void ZtCorpusDBHelper::getKeyCorrectCandidate(ZtCandidateResultSet& set, const std::string& typed) {
    if (typed.empty() || !isLetter(typed[0])) return;
    const int n = static_cast<int>(typed.size());
    const std::string keys = mNeighbourKeys[typed[0] - 'a'];
    if (!mPackedReady && !set.mKeyCorrectedSyllables) {
        if (!set.mKeyCorrectedWords || !mSystemDB.isOpen) return;
        auto rows = mSystemDB.prepare(
            "SELECT Word, Keystroke, type, tag, freq FROM EnglishDict WHERE id >= ? and id <= ? and "
            "length(Keystroke) == ?"_sql);
        if (!rows) return;
        // Up to four typed letters search just the id range of the typed first letter. Longer keys
        // also visit the ranges of its neighbours.
        for (std::size_t k = 0; k < (n > 4 ? keys.size() : 1); ++k) {
            const int letter = keys[k] - 'a';
            // SQLite refuses new bindings on a statement that has been stepped and not reset, so
            // this must come before the three binds.
            rows->reset();
            rows->bind_int(1, mKeyIndex[letter][0]);
            rows->bind_int(2, mKeyIndex[letter][1]);
            rows->bind_int(3, n);
            while (rows->step() == SQLITE_ROW) {
                const char* word = rows->column_text(0);
                const char* keystroke = rows->column_text(1);
                if (!word || !keystroke) continue;
                const int freq = rows->column_int(4);
                const int distance = getKeyCorrectScore(keystroke, -1, typed.c_str(), n);
                // A very small distance is enough by itself. Anything farther must also be a
                // frequent word.
                if (!(distance < 4 || (freq > kNextWordFreq && distance <= mKeyCorrectThreshold))) continue;
                ZtCandidateInfo c;
                c.mWord = word;
                c.mKeystroke = keystroke;
                c.mFreq = freq;
                c.mKeyLength = static_cast<std::uint32_t>(distance);
                c.mAuxValue = ZtCandidateResultSet::kKeyCorrectedWord;
                set.mKeyCorrectedWords->push_back(c);
            }
        }
        return;
    }
    // bandDistance prunes its rows by this member, so it must be set before the scan. Two letters
    // allow one close-key slip (10), three to five letters one unrelated letter (40), longer keys
    // two such errors (80).
    mKeyCorrectThreshold = n <= 2 ? 10 : n < 6 ? 40 : 80;
    // The syllable lists come only from the packed groups, which are not built without a packed dictionary.
    if (!mPackedReady) return;
    const int threshold = static_cast<int>(mKeyCorrectThreshold);
    const std::size_t minLength = n < 3 ? 1 : static_cast<std::size_t>(n - 1);
    std::vector<int> wordHistogram(120), syllableHistogram(120);
    for (std::size_t k = 0; k < (n < 2 ? 1 : keys.size()); ++k) {
        ZtCorpusCache& group = mPackedDict.getGroup(keys[k] - 'a', true);
        for (std::uint64_t t = 0; t < group.textCount(); ++t) {
            const ZtCorpusCache::Text& text = group.text(t);
            const ZtCorpusCache::Entry& entry = group.entry(text.owner);
            const char* keystroke = group.string(text.keystroke);
            const std::size_t length = std::strlen(keystroke);
            const bool exactOnly = (entry.type & kZtTypeExactOnly) != 0;
            // Up to five typed letters need a keystroke of the same length, longer ones may differ
            // by one: seven typed letters accept 6, 7 or 8.
            if (set.mKeyCorrectedWords && length >= minLength && (n != 1 || length == 1) &&
                (n > 5 ? std::abs(static_cast<int>(length) - n) <= 1 : static_cast<int>(length) == n)) {
                const int distance = getKeyCorrectScore(keystroke, static_cast<int>(length), typed.c_str(), n);
                // Exact-only entries must match without any error. Keystrokes shorter than eight
                // letters stop at 70, although the general limit may be 80.
                if (distance <= threshold && (!exactOnly || distance == 0) && (length >= 8 || distance <= 70)) {
                    ZtCandidateInfo c;
                    c.mWord = group.string(text.word);
                    c.mKeystroke = keystroke;
                    c.mFreq = static_cast<std::int32_t>(entry.freq);
                    // The syllable flag is added just for the first text of an entry; its further
                    // texts carry the plain type.
                    c.mType = entry.type | (ZtCorpusCache::firstOf(entry.texts) == t ? static_cast<std::uint32_t>(kZtTypeSyllables) : 0u);
                    c.mAuxValue = ZtCandidateResultSet::kKeyCorrectedWord;
                    c.mKeyLength = static_cast<std::uint32_t>(distance);
                    set.mKeyCorrectedWords->push_back(c);
                    ++wordHistogram[static_cast<std::size_t>(std::min(distance, 119))];
                }
            }
            if (!set.mKeyCorrectedSyllables || exactOnly) continue;
            // Starts above every possible failure value, so a text without syllables ends at 100
            // and is refused by the threshold test.
            int lowest = kNoMatch + 1;
            const std::uint64_t first = ZtCorpusCache::firstOf(text.syllables), count = ZtCorpusCache::countOf(text.syllables);
            // A text gives at most one record here, with the distance of its best syllable
            // spelling.
            for (std::uint64_t s = first; s < first + count; ++s)
                lowest = std::min(lowest, getKeyCorrectScore(s, typed.c_str(), n, group));
            if (lowest > threshold) continue;
            ZtCandidateInfo c;
            c.mWord = group.string(text.word);
            c.mKeystroke = keystroke;
            c.mFreq = static_cast<std::int32_t>(entry.freq);
            c.mType = entry.type;
            c.mAuxValue = ZtCandidateResultSet::kKeyCorrectedSyllable;
            c.mKeyLength = static_cast<std::uint32_t>(lowest);
            set.mKeyCorrectedSyllables->push_back(c);
            ++syllableHistogram[static_cast<std::size_t>(std::min(lowest, 119))];
        }
    }
    // The cut depends on the totals over all scanned groups, so pruning has to wait until the
    // loops are done.
    keepBest(set.mKeyCorrectedWords, wordHistogram, threshold);
    keepBest(set.mKeyCorrectedSyllables, syllableHistogram, threshold);
}

// Builds the readings of the letters after the fourth: one set with single letters, then one more
// for each adjacent pair found in mConsonantClusters. If "th" is such a pair, "backthe" gives t,
// h, e and then th, e. A set joins one pair at a time, so two clusters are not joined together.
void ZtCorpusDBHelper::generateSyllableTokenArray(AVArray<ZudoveDudava::SearchTokens<std::string>>& tokens,
                                                  const std::string& typed) const {
    if (typed.size() <= 4) return;
    const std::string tail = typed.substr(4);
    ZudoveDudava::SearchTokens<std::string> letters;
    for (char c : tail) letters.mTokens.push_back(std::string(1, c));
    tokens.add(letters);
    for (std::size_t i = 0; i + 1 < tail.size(); ++i) {
        if (!mConsonantClusters.count(tail.substr(i, 2))) continue;
        ZudoveDudava::SearchTokens<std::string> set;
        for (std::size_t k = 0; k < tail.size(); ++k) {
            if (k == i) {
                set.mTokens.push_back(tail.substr(i, 2));
                // Steps over the second letter of the pair, which was just added as part of the
                // joined token.
                ++k;
            } else {
                set.mTokens.push_back(std::string(1, tail[k]));
            }
        }
        tokens.add(set);
    }
}

bool ZtCorpusDBHelper::dejavuMatchSyllablePrefixTail(ZudoveDudava::ZudoveDudavaEngine<std::string>& engine,
                                                     ZudoveDudava::HighlightArray& highlight,
                                                     AVArray<ZudoveDudava::SearchTokens<std::string>>& tokens,
                                                     const std::string& syllableText) {
    // substr(4) throws on a shorter string. Exactly four characters pass and leave an empty tail.
    if (syllableText.size() < 4) return false;
    const std::string tail = syllableText.substr(4);
    for (unsigned long i = 0; i < tokens.count; ++i) {
        if (!engine.IsMatch(tokens.data[i], tail.c_str(), highlight)) continue;
        // A match that ends on the letter before an ending mark ("#") reads the ending wrongly.
        const bool endsOnMark = !tail.empty() && tail.back() == '#' && highlight.mCount > 0 &&
                                highlight.mPositions[highlight.mCount - 1] + 3 == tail.size();
        // A refused reading does not end the search, since a later set with another pair joined
        // may still match.
        if (!endsOnMark) return true;
    }
    return false;
}

// The first four letters are found by bisection, and letters beyond them are matched more loosely
// by the engines. With three or four typed letters the prefix alone decides.
void ZtCorpusDBHelper::getPrefixCandidate(ZtCandidateResultSet& set, const std::string& typed) {
    if (!mPackedReady || typed.size() <= 2 || !isLetter(typed[0])) return;
    const std::string prefix = typed.substr(0, 4);
    ZtCorpusCache& group = mPackedDict.getGroup(typed[0] - 'a', true);
    ZudoveDudava::ZudoveDudavaEngine<std::string> wordEngine;
    wordEngine.mFirstLetterRule = false;
    ZudoveDudava::SearchTokens<std::string> tail;
    if (typed.size() > 4) tail.ParseFromString(typed.substr(4));
    AVArray<ZudoveDudava::SearchTokens<std::string>> syllableTokens(64);
    generateSyllableTokenArray(syllableTokens, typed);
    ZudoveDudava::ZudoveDudavaEngine<std::string> syllableEngine;
    ZudoveDudava::HighlightArray highlight;
    // Bisect the sorted orders to the run sharing the prefix; the run is put back in the group's own order so
    // the lists read as a scan of the group would.
    const auto run = [&](const std::uint64_t* order, std::uint64_t count, int (*compare)(const void*, const void*)) {
        // The comparators receive just two pointers, so the group they compare in is handed over
        // beforehand. It stays set until the last bsearchNextValue and is then cleared.
        ZtSetSearchGroup(&group);
        AVAlgorithm<std::uint64_t> search;
        std::vector<std::uint64_t> found;
        for (const std::uint64_t* i = search.bsearch(prefix.c_str(), order, count, compare); i; i = search.bsearchNextValue())
            found.push_back(*i);
        ZtSetSearchGroup(nullptr);
        std::sort(found.begin(), found.end());
        return found;
    };
    if (set.mPrefixWords) {
        for (std::uint64_t t : run(group.keystrokeOrderData(), group.textCount(), CmpKeystrokePrefix)) {
            const ZtCorpusCache::Text& text = group.text(t);
            const char* keystroke = group.string(text.keystroke);
            // The length test comes first so that the tail is matched against at least one
            // remaining letter.
            if (typed.size() > 4 && !(std::strlen(keystroke) > 4 && wordEngine.IsMatch(tail, keystroke + 4, highlight)))
                continue;
            const ZtCorpusCache::Entry& entry = group.entry(text.owner);
            ZtCandidateInfo c;
            c.mWord = group.string(text.word);
            c.mKeystroke = keystroke;
            c.mFreq = static_cast<std::int32_t>(entry.freq);
            c.mType = entry.type;
            c.mAuxValue = ZtCandidateResultSet::kPrefixWord;
            set.mPrefixWords->push_back(c);
        }
    }
    if (!set.mPrefixSyllables) return;
    // Runs over syllable spellings, not texts, so a word with several matching spellings appears
    // once for each. mUserKeystroke tells which spelling matched.
    for (std::uint64_t v : run(group.syllableOrderData(), group.syllableTextCount(), CmpSystemKeystrokePrefix)) {
        const std::string variant = group.string(group.syllableText(v).offset);
        if (typed.size() > 4 && !dejavuMatchSyllablePrefixTail(syllableEngine, highlight, syllableTokens, variant))
            continue;
        const ZtCorpusCache::Text& text = group.textOfSyllableText(v);
        const ZtCorpusCache::Entry& entry = group.entry(text.owner);
        ZtCandidateInfo c;
        c.mWord = group.string(text.word);
        c.mKeystroke = group.string(text.keystroke);
        c.mUserKeystroke = variant;
        c.mFreq = static_cast<std::int32_t>(entry.freq);
        c.mType = entry.type;
        c.mAuxValue = ZtCandidateResultSet::kPrefixSyllable;
        set.mPrefixSyllables->push_back(c);
    }
}

// Collects words whose first key is among the possible heads and whose last key is among the
// possible tails of the path held by mSlideMatcher, then lets the matcher judge them. Results are
// appended, and existing ones stay.
void ZtCorpusDBHelper::getSlideCandidate(std::vector<ZtCandidateInfoSlide>& results, bool withSyllables) {
    if (!mPackedReady) return;
    const std::string head = mSlideMatcher.getPossibleHeadCode(), tail = mSlideMatcher.getPossibleTailCode();
    KeyFeature whole;
    mSlideMatcher.getSlidePathDisatnce(whole);
    std::string letters;
    // Non-letters would give an invalid group index, and a repeated letter would scan its group
    // twice and duplicate the results.
    for (char c : head)
        if (c >= 'a' && c <= 'z' && letters.find(c) == std::string::npos) letters += c;
    const auto add = [&](const std::string& word, const std::string& keystroke, const ZtCorpusCache::Entry& entry,
                         const KeyFeature& f, int kind) {
        ZtCandidateInfoSlide c;
        c.mWord = word;
        c.mKeystroke = keystroke;
        c.mFreq = static_cast<std::int32_t>(entry.freq);
        c.mType = entry.type;
        c.mAuxValue = kind;
        c.mFeature = f;
        // Stores how far the candidate's movement in each direction is from that of the whole
        // path, so 0 means equal sums.
        c.mLeftDiff = std::llabs(f.leftSum - whole.leftSum);
        c.mRightDiff = std::llabs(f.rightSum - whole.rightSum);
        c.mUpDiff = std::llabs(f.upSum - whole.upSum);
        c.mDownDiff = std::llabs(f.downSum - whole.downSum);
        results.push_back(c);
    };
    for (char letter : letters) {
        ZtCorpusCache& group = mPackedDict.getGroup(letter - 'a', true);
        for (std::uint64_t t = 0; t < group.textCount(); ++t) {
            const ZtCorpusCache::Text& text = group.text(t);
            const std::string word = group.string(text.word);
            if (word.find('\'') != std::string::npos) continue;
            std::string keys;
            for (const char* k = group.string(text.keystroke); *k; ++k)
                if (*k != '-') keys += *k;
            // A cheap test on the last key that spares the matcher most of the group. It also
            // keeps back() away from an empty string.
            if (keys.empty() || tail.find(keys.back()) == std::string::npos) continue;
            KeyFeature f;
            mSlideMatcher.match(f, keys, false);
            // A negative levelSum is taken as a refusal by the matcher.
            if (f.levelSum >= 0) add(word, keys, group.entry(text.owner), f, ZtCandidateResultSet::kKeyCorrectedWord);
        }
        if (!withSyllables) continue;
        std::string previous;
        int same = 0;
        for (std::uint64_t i = 0; i < group.syllableTextCount(); ++i) {
            const std::uint64_t v = group.syllableOrder(i);
            const ZtCorpusCache::Text& text = group.textOfSyllableText(v);
            const std::string word = group.string(text.word);
            if (std::strlen(group.string(text.keystroke)) < 7 || word.find('\'') != std::string::npos) continue;
            std::string variant;
            for (const char* k = group.string(group.syllableText(v).offset); *k; ++k)
                if (*k != ' ') variant += *k;
            // Counts neighbours in syllable order with the same spelling once spaces are removed.
            // The first goes on, the second and third need a frequency of at least 15000, and
            // later ones are dropped. Refused ones still count, so a rare second word uses up a
            // place.
            same = variant == previous ? same + 1 : 0;
            previous = variant;
            const ZtCorpusCache::Entry& entry = group.entry(text.owner);
            if (same > 2 || (same > 0 && entry.freq < 15000)) continue;
            if (variant.empty() || tail.find(variant.back()) == std::string::npos) continue;
            KeyFeature f;
            mSlideMatcher.match(f, variant, false);
            // The match is made on the syllable spelling, but the record keeps the text's own
            // keystroke.
            if (f.levelSum >= 0) add(word, group.string(text.keystroke), entry, f, ZtCandidateResultSet::kKeyCorrectedSyllable);
        }
    }
}
