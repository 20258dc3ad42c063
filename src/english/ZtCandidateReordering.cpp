// The reorderings of an English word list: capitalised duplicates, the prefix order and the same-base tuning.
#include <map>
#include <set>

#include "english/ArrayHelper.h"
#include "english/ZtCandidateRanking.h"
#include "util/SortByPosition.h"

namespace {

// Three passes rewrite a list of candidate pointers in place. One drops capitalised user rows that
// have a lower-case twin, one sorts by prefix match and frequency tier, and one pulls a single
// head forward for words sharing a highlighted base. The number of typed keys decides how far the
// last two go. Pointers are moved, not records, but the base pass also writes mAuxText and
// mKeyLength into the records.
constexpr std::uint32_t kPlacedMark = 99999999;
constexpr std::size_t kGroupedCandidates = 30;
constexpr std::size_t kSecondSortCandidates = 20;

bool isUserRow(const ZtCandidateInfo* c) { return c->mType & kZtTypeUserRow; }
bool isCapital(char c) { return c >= 'A' && c <= 'Z'; }

bool byCmpAll4qsort(const ZtCandidateInfo* a, const ZtCandidateInfo* b) { return CmpAll4qsort(a, b) < 0; }

// The flag comes in by reference, so the global itself is up while the comparator runs and down
// again before the next sort.
void sortGroup(ArrayHelper<ZtCandidateInfo*>& group, bool& flag) {
    flag = true;
    sortByPosition(group.begin(), group.end(), byCmpAll4qsort);
    flag = false;
}

// The last highlight position when the candidate takes part in the same-base tuning.
bool groupableAt(const ZtCandidateInfo* c, std::uint64_t& last) {
    // Without a highlight, last keeps its old value, so callers may use it only after a true
    // result.
    if (c->mHighlight.mCount == 0) return false;
    last = c->mHighlight.mPositions[c->mHighlight.mCount - 1];
    // With last 3, a word of 7 bytes passes and one of 8 does not; from last 6 on, length no
    // longer matters.
    return last > 5 || c->mWord.size() <= last + 4;
}

// The first member of a group's arrangement: its members in length order, where the places of the close
// members that are no user rows are refilled by falling frequency and user rows keep theirs.
ZtCandidateInfo* groupHead(std::vector<ZtCandidateInfo*>& members, const std::string& base) {
    // This reorders the caller's vector, which must not be empty. The loop below relies on the
    // length order to stop at the first word that is too long.
    sortByPosition(members, [](const ZtCandidateInfo* a, const ZtCandidateInfo* b) { return CmpWordLength(*a, *b); });
    std::size_t close = 0;
    while (close < members.size() && members[close]->mWord.size() <= base.size() + 4) ++close;
    std::vector<ZtCandidateInfo*> byFrequency(members.begin(), members.begin() + close);
    sortByPosition(byFrequency, [](const ZtCandidateInfo* a, const ZtCandidateInfo* b) { return CmpWordTypeFreq(*a, *b); });
    std::vector<ZtCandidateInfo*> arranged = members;
    std::size_t next = 0;
    // If the shortest member is a user row, it is the head. Otherwise the head is the first of
    // byFrequency, or the shortest member when none is close.
    for (std::size_t i = 0; i < close; ++i)
        if (!isUserRow(arranged[i])) arranged[i] = byFrequency[next++];
    return arranged.front();
}

}  // namespace

void showLowerCaseCandidateFirst(ZtCandidateRefs& list) {
    bool capitalUserRow = false;
    for (const ZtCandidateInfo* c : list)
        if (isUserRow(c) && !c->mWord.empty() && isCapital(c->mWord[0])) capitalUserRow = true;
    if (!capitalUserRow) return;
    std::set<std::string> lowerWords;
    for (const ZtCandidateInfo* c : list)
        if (!c->mWord.empty() && c->mWord[0] >= 'a' && c->mWord[0] <= 'z') lowerWords.insert(c->mWord);
    ZtCandidateRefs kept;
    kept.reserve(list.size());
    for (ZtCandidateInfo* c : list) {
        if (isUserRow(c) && !c->mWord.empty() && isCapital(c->mWord[0])) {
            std::string lowered = c->mWord;
            // Only the first letter is lowered: Apple is dropped when apple is listed, but USA
            // would need uSA.
            lowered[0] = static_cast<char>(lowered[0] - 'A' + 'a');
            if (lowerWords.count(lowered)) continue;
        }
        kept.push_back(c);
    }
    list.swap(kept);
}

bool applyPrefixOrder(ZtCandidateRefs& list) {
    if (g_CurrentUserKeyStroke.size() < 3) {
        sortByPosition(list, byCmpAll4qsort);
        return false;
    }
    // Three tiers each of prefix candidates and of the others: user rows and high frequencies, middle, low.
    ArrayHelper<ZtCandidateInfo*> prefix0(list.size()), prefix1(list.size()), prefix2(list.size());
    ArrayHelper<ZtCandidateInfo*> other0(list.size()), other1(list.size()), other2(list.size());
    ArrayHelper<ZtCandidateInfo*>* prefix[] = {&prefix0, &prefix1, &prefix2};
    ArrayHelper<ZtCandidateInfo*>* other[] = {&other0, &other1, &other2};
    bool anyPrefix = false;
    for (ZtCandidateInfo* c : list) {
        // Both limits are exclusive: 15000 falls into tier 1 and 12000 into tier 2.
        const int tier = isUserRow(c) || c->mFreq > 15000 ? 0 : (c->mFreq > 12000 ? 1 : 2);
        const bool isPrefix = GetPrefixScore(*c) >= 3;
        anyPrefix = anyPrefix || isPrefix;
        (isPrefix ? prefix : other)[tier]->push_back(c);
    }
    if (anyPrefix) {
        // Once there is a prefix match, the other candidates keep their incoming order within each
        // tier.
        for (auto* group : prefix) sortGroup(*group, g_enablePrefixSort);
    } else {
        for (auto* group : other) sortByPosition(group->begin(), group->end(), byCmpAll4qsort);
        g_is2ndSort = true;
        sortByPosition(other0.begin(), other0.begin() + std::min(kSecondSortCandidates, other0.size()), byCmpAll4qsort);
        g_is2ndSort = false;
    }
    list.clear();
    for (auto* group : prefix) list.insert(list.end(), group->begin(), group->end());
    for (auto* group : other) list.insert(list.end(), group->begin(), group->end());
    return anyPrefix;
}

void fineTuneSameBaseWord(ZtCandidateRefs& list) {
    std::map<std::string, std::vector<ZtCandidateInfo*>> groups;
    std::uint64_t last = 0;
    for (std::size_t i = 0; i < list.size() && i < kGroupedCandidates; ++i) {
        ZtCandidateInfo* c = list[i];
        if (!groupableAt(c, last)) continue;
        // The base runs through the last highlighted position: with last 2, cats gives cat. The
        // second loop finds the group by this text.
        c->mAuxText = c->mWord.substr(0, last + 1);
        groups[c->mAuxText].push_back(c);
    }
    std::map<std::string, ZtCandidateInfo*> heads;
    for (auto& group : groups) heads[group.first] = groupHead(group.second, group.first);

    // A head is placed once; the local set keeps a mark left on a record by an earlier tuning from hiding it.
    std::set<const ZtCandidateInfo*> placed;
    ZtCandidateRefs placedList, tail;
    // This walk covers the whole list, so a candidate past the first 30 is looked up by the
    // mAuxText it already holds.
    for (ZtCandidateInfo* c : list) {
        if (!groupableAt(c, last)) {
            placedList.push_back(c);
            continue;
        }
        const auto head = heads.find(c->mAuxText);
        if (head == heads.end()) {
            tail.push_back(c);
            continue;
        }
        ZtCandidateInfo* first = head->second;
        // The head takes the place of the first member met. From cats, dog, cat, cater, with cat
        // as head and dog not groupable, come cat, dog, cats, cater.
        if (placed.insert(first).second) {
            first->mKeyLength = kPlacedMark;
            placedList.push_back(first);
        }
        // Comparing words instead of pointers also drops a second record of the head's word.
        if (c->mWord != first->mWord) tail.push_back(c);
    }
    placedList.insert(placedList.end(), tail.begin(), tail.end());

    if (g_CurrentUserKeyStroke.size() == 1 || placedList.size() <= 2) {
        list.swap(placedList);
        return;
    }
    // The first two places are fixed. After them user rows and others alternate, user row first:
    // user rows U, V and others a, b, c give U a V b c.
    ZtCandidateRefs result(placedList.begin(), placedList.begin() + 2);
    std::size_t user = 2, other = 2;
    const auto nextOf = [&](std::size_t& at, bool wantUser) {
        while (at < placedList.size() && isUserRow(placedList[at]) != wantUser) ++at;
        return at < placedList.size() ? placedList[at++] : nullptr;
    };
    for (;;) {
        ZtCandidateInfo* u = nextOf(user, true);
        ZtCandidateInfo* o = nextOf(other, false);
        if (!u && !o) break;
        if (u) result.push_back(u);
        if (o) result.push_back(o);
    }
    list.swap(result);
}
