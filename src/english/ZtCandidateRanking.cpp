// The comparators and scores of the English candidate ranking.
#include "english/ZtCandidateRanking.h"

#include "util/SortByPosition.h"

// Decides the order of English candidates by comparing two records against ranking state that must
// be set before the sort: the typed keys, the predicted and related words, the time and the
// sorting switches. CmpAll tries its rules from strongest to weakest, and the first that separates
// the pair gives the answer. The prefix and syllable scores feed it from the highlighted letters.
// Sorting moves pointers, so the records stay where they are. The smaller comparators look at the
// records alone and use none of that state.
MasterDetailValue<char, std::string, int> g_consonantMDV;

namespace {

bool isUserRow(const ZtCandidateInfo& c) { return c.mType & kZtTypeUserRow; }
bool isWord(const ZtCandidateInfo& c) { return c.mType & kZtTypeWord; }
bool isLearned(const ZtCandidateInfo& c) { return c.mType & kZtTypeLearned; }
bool isExactKeystroke(const ZtCandidateInfo& c) { return c.mType & kZtTypeExactOnly; }
bool isGenerated(const ZtCandidateInfo& c) { return c.mType & kZtTypeNGram; }
bool hasBoth(const ZtCandidateInfo& c, std::uint32_t bits) { return (c.mType & bits) == bits; }

// Both limits are exclusive: 15000 is still tier 1 and 12000 is still tier 0.
int frequencyTier(const ZtCandidateInfo& c) {
    if (c.mFreq > 15000) return 2;
    if (c.mFreq > 12000) return 1;
    return 0;
}

// The word lengths (bytes) that suit one, two or three typed keys.
bool lengthSuitsKeys(const ZtCandidateInfo& c, std::size_t keyLength) {
    // The key count indexes these tables directly, so callers must keep it from 0 to 3. Two keys,
    // for example, suit words of 3 to 6 bytes.
    static const std::size_t low[] = {0, 3, 3, 4}, high[] = {0, 5, 6, 10};
    const std::size_t n = c.mWord.size();
    return n >= low[keyLength] && n <= high[keyLength];
}

// The first rule of CmpAll that tells a and b apart: -1 a first, 1 b first, 0 none.
int decide(bool aFirst, bool bFirst) { return aFirst == bFirst ? 0 : (aFirst ? -1 : 1); }
template <typename T>
int higherFirst(T a, T b) { return a == b ? 0 : (a > b ? -1 : 1); }

void loadConsonantClusters() {
    static const char* const kClusters[] = {
        "bl", "br", "ce", "ch", "cl", "cr", "dj", "dr", "fl", "fr", "ge", "gn", "gr", "kn", "ph", "pl", "pr", "ps", "pt", "rh",
        "sc", "scr", "sh", "sk", "sl", "sm", "sn", "sp", "sp", "spl", "spr", "st", "str", "sw", "th", "thr", "tr", "tw", "wh"};
    for (const char* cluster : kClusters) g_consonantMDV.Insert(cluster[0], cluster, 1, false);
}

// Whether a cluster that begins at q of the word counts: two letters when twoLetter holds, three when
// threeLetter holds.
bool clusterAt(const std::string& w, std::size_t q, bool twoLetter, bool threeLetter) {
    const auto* clusters = g_consonantMDV.find(w[q]);
    if (!clusters) return false;
    if (twoLetter && clusters->count(w.substr(q, 2))) return true;
    return threeLetter && q + 2 < w.size() && clusters->count(w.substr(q, 3));
}

}  // namespace

bool isVowel(char c) { return c == 'a' || c == 'e' || c == 'i' || c == 'o' || c == 'u' || c == 'y'; }

// The order of the rules is the ranking itself: moving one changes which signal wins. In each, d
// is -1 when a comes first, 1 when b does and 0 when the next rule must decide.
bool CmpAll(const ZtCandidateInfo& a, const ZtCandidateInfo& b) {
    const std::size_t keyLength = g_CurrentUserKeyStroke.size();
    const bool userA = isUserRow(a), userB = isUserRow(b);
    int d = 0;
    // Tiers are compared only between two records that are not user rows, so a frequent dictionary
    // word does not outrank a learned one here.
    if (!userA && !userB && (isWord(a) || isWord(b)) && (d = higherFirst(frequencyTier(a), frequencyTier(b))))
        return d < 0;
    if (g_enablePrefixSort && (d = higherFirst(GetPrefixScore(a), GetPrefixScore(b)))) return d < 0;
    if (g_is2ndSort && keyLength >= 2 && isWord(a) && isWord(b) &&
        (d = higherFirst(GetAEIOUScore(a), GetAEIOUScore(b))))
        return d < 0;
    // This separates the pair only when exactly one of the two was learned with the very keys now
    // typed.
    if (userA && userB && a.mUserKeystroke != b.mUserKeystroke &&
        (d = decide(a.mUserKeystroke == g_CurrentUserKeyStroke, b.mUserKeystroke == g_CurrentUserKeyStroke)))
        return d < 0;
    if (!g_PredictIndexMap.empty()) {
        const auto pa = g_PredictIndexMap.find(a.mWord), pb = g_PredictIndexMap.find(b.mWord);
        const bool inA = pa != g_PredictIndexMap.end(), inB = pb != g_PredictIndexMap.end();
        if ((d = decide(inA, inB))) return d < 0;
        // The smaller prediction index wins, hence the swapped arguments: index 0 comes before
        // index 3.
        if (inA && inB && (d = higherFirst(pb->second, pa->second))) return d < 0;
    }
    if (g_pRelatedWordList) {
        const long ra = g_pRelatedWordList->index(a.mWord.c_str()), rb = g_pRelatedWordList->index(b.mWord.c_str());
        if ((d = decide(ra >= 0, rb >= 0))) return d < 0;
        // Here the larger index wins, the reverse of the prediction rule. When both words are
        // related, no later rule is consulted.
        if (ra >= 0 && rb >= 0) return ra > rb;
    }
    if ((d = decide(isExactKeystroke(a), isExactKeystroke(b)))) return d < 0;
    // Only timestamps later than g_lCurrentTime count. Two older rows are left to the rules below,
    // however far apart they are.
    if (userA && userB &&
        (d = decide(a.mTimestamp > g_lCurrentTime && a.mTimestamp > b.mTimestamp,
                    b.mTimestamp > g_lCurrentTime && b.mTimestamp > a.mTimestamp)))
        return d < 0;
    if (isWord(a) && keyLength >= 1 && keyLength <= 3 &&
        (d = decide(lengthSuitsKeys(a, keyLength), lengthSuitsKeys(b, keyLength))))
        return d < 0;
    if ((d = decide(userA, userB))) return d < 0;
    if ((d = decide(!isLearned(a), !isLearned(b)))) return d < 0;
    // Swapped arguments put the shorter word first. For phrases, fewer words come first and then
    // fewer bytes.
    if (hasBoth(a, kZtTypeUserRow | kZtTypeWord) && (d = higherFirst(b.mWord.size(), a.mWord.size()))) return d < 0;
    if (hasBoth(a, kZtTypeUserRow | kZtTypePhrase) && hasBoth(b, kZtTypeUserRow | kZtTypePhrase)) {
        if ((d = higherFirst(GetTokenSize(b.mWord), GetTokenSize(a.mWord)))) return d < 0;
        if ((d = higherFirst(b.mWord.size(), a.mWord.size()))) return d < 0;
    }
    if ((d = higherFirst(a.mFreq, b.mFreq))) return d < 0;
    return a.mWord > b.mWord;
}

int CmpAll4qsort(const ZtCandidateInfo* a, const ZtCandidateInfo* b) { return CmpAll(*a, *b) ? -1 : 1; }

void SortByCmpAll(ZtCandidateRefs& list) {
    // Only the sign is used. Records that no rule separates compare as 1 both ways, so neither is
    // placed before the other and their original positions decide.
    sortByPosition(list, [](const ZtCandidateInfo* a, const ZtCandidateInfo* b) { return CmpAll4qsort(a, b) < 0; });
}

int GetPrefixScore(const ZtCandidateInfo& c) {
    if (isExactKeystroke(c)) {
        // Counts matching characters from the start: keystroke "abcd" against typed "abx" gives 2.
        int n = 0;
        while (static_cast<std::size_t>(n) < c.mKeystroke.size() &&
               static_cast<std::size_t>(n) < g_CurrentUserKeyStroke.size() && c.mKeystroke[n] == g_CurrentUserKeyStroke[n])
            ++n;
        return n;
    }
    // Highlights 0, 1, 2, 4 give a run of 3 and score 3; highlights 0, 1, 3 give a run of 2 and
    // score 0.
    std::uint64_t n = 0;
    while (n < c.mHighlight.mCount && c.mHighlight.mPositions[n] == n) ++n;
    return n >= 3 ? static_cast<int>(n) : 0;
}

int GetAEIOUScore(const ZtCandidateInfo& c) {
    if (g_consonantMDV.empty()) loadConsonantClusters();
    const std::string& w = c.mWord;
    const std::uint64_t m = c.mHighlight.mCount;
    const std::uint64_t* h = c.mHighlight.mPositions;
    if (w.empty() || m < 2) return 0;
    const std::size_t last = w.size() - 1;
    int score = 0;
    // The first highlight is never scored. "computer" with highlights 0, 3 and 5 scores 2: 'p' is
    // followed by the vowel 'u' and 't' by 'e'.
    for (std::uint64_t i = 1; i < m; ++i) {
        const std::uint64_t p = h[i];
        if (p < 2 || p > last) continue;  // a highlight past the word matches nothing in it
        if (p == 3 && !isVowel(w[1])) continue;
        if (p == last) return score + 1;
        // For a doubled letter the second one is examined, since what follows it shows whether a
        // syllable begins. A doubled letter that ends the word earns nothing.
        const std::size_t q = w[p + 1] == w[p] ? p + 1 : p;
        if (q == last) return score;
        // The gap runs to the next highlight, or to the word's end after the last one. Below 2 the
        // next letter was typed as well, so this one earns no point.
        const std::int64_t next = i + 1 < m ? static_cast<std::int64_t>(h[i + 1]) : static_cast<std::int64_t>(w.size());
        const std::int64_t gap = next - static_cast<std::int64_t>(q);
        if (gap < 2) continue;
        if (isVowel(w[q + 1])) {
            ++score;
            continue;
        }
        // With no vowel next, a known cluster followed by a vowel counts if its other letters were
        // not typed. In "describe" with highlights 0, 2 and 6, the gap from 's' is 4 and "scr"
        // comes before 'i', so 's' scores.
        const bool twoLetter = gap >= 3 && q + 2 <= last && isVowel(w[q + 2]);
        const bool threeLetter = gap >= 4 && q + 3 <= last && isVowel(w[q + 3]);
        if (!twoLetter && !threeLetter) continue;
        if (clusterAt(w, q, twoLetter, threeLetter)) ++score;
    }
    return score;
}

int GetTokenSize(const std::string& text) {
    // A word is counted where a non-space follows a space or the start, so repeated spaces add
    // nothing: "a  b" gives 2.
    int words = 0;
    bool inWord = false;
    for (char ch : text) {
        if (ch != ' ' && !inWord) ++words;
        inWord = ch != ' ';
    }
    return words > 0 ? words : 1;
}

bool CmpWordLength(const ZtCandidateInfo& a, const ZtCandidateInfo& b) { return a.mWord.size() < b.mWord.size(); }

bool CmpWordTypeFreq(const ZtCandidateInfo& a, const ZtCandidateInfo& b) {
    if (isUserRow(a) == isUserRow(b)) return a.mFreq > b.mFreq;
    return !isUserRow(a);
}

// Comparing the words first brings records of the same word together. Among these a user row
// leads, the more frequent one first, then an exact-keystroke entry, then a generated one.
bool CmpWordType(const ZtCandidateInfo& a, const ZtCandidateInfo& b) {
    if (a.mWord != b.mWord) return a.mWord > b.mWord;
    const bool userA = isUserRow(a), userB = isUserRow(b);
    if (userA && userB) return a.mFreq > b.mFreq;
    if (userA != userB) return userA;
    // Each rule answers for one side only, so that no pair comes first both ways.
    if (isExactKeystroke(a) != isExactKeystroke(b)) return isExactKeystroke(a);
    return isGenerated(a) && !isGenerated(b);
}

int CmpWordType4qsort(const ZtCandidateInfo* a, const ZtCandidateInfo* b) { return CmpWordType(*a, *b) ? -1 : 1; }

bool CmpWord4p(const ZtCandidateInfo& a, const ZtCandidateInfo& b) { return a.mWord == b.mWord; }

bool EqWordAndMatchToken(const ZtCandidateInfo& a, const ZtCandidateInfo& b) {
    return a.mWord == b.mWord && a.mMatchCode == b.mMatchCode && a.mHighlight.mCount == b.mHighlight.mCount;
}

bool CmpWordUserType(const ZtCandidateInfo& a, const ZtCandidateInfo& b) {
    if (a.mWord != b.mWord) return a.mWord > b.mWord;
    return isUserRow(a);
}
