// Comparators over the sorted orders of a packed group.
#include "english/ZtCorpusComparators.h"

#include <cstring>

#include "english/ZtCorpusCache.h"

namespace {

// Comparators in the bsearch and qsort style for the index arrays of a packed group. They take no
// context argument, so the group is passed through this pointer, which must be set with
// ZtSetSearchGroup before a search or sort. Without a group, key searches get -1 and so find
// nothing, and sorts see equal elements.
const ZtCorpusCache* gSearchGroup = nullptr;

std::uint64_t indexAt(const void* entry) { return *static_cast<const std::uint64_t*>(entry); }
const char* keystrokeOf(const void* entry) { return gSearchGroup->string(gSearchGroup->text(indexAt(entry)).keystroke); }
const char* syllableTextOf(const void* entry) {
    return gSearchGroup->string(gSearchGroup->syllableText(indexAt(entry)).offset);
}
// strcmp's sign, so the orders built with strcmp agree with every comparator here.
int sign(int value) { return (value > 0) - (value < 0); }

}  // namespace

void ZtSetSearchGroup(const ZtCorpusCache* group) { gSearchGroup = group; }

int CmpKeystrokePrefix(const void* key, const void* entry) {
    if (!gSearchGroup) return -1;
    const char* k = static_cast<const char*>(key);
    // Only the key's length is compared, so ap equals apple and a search may land anywhere in the
    // run of matches.
    return sign(std::strncmp(k, keystrokeOf(entry), std::strlen(k)));
}

int CmpSystemKeystrokePrefix(const void* key, const void* entry) {
    if (!gSearchGroup) return -1;
    const char* k = static_cast<const char*>(key);
    return sign(std::strncmp(k, syllableTextOf(entry), std::strlen(k)));
}

int CmpKeystroke4bSearch(const void* key, const void* entry) {
    if (!gSearchGroup) return -1;
    // Here the whole string counts: ap sorts before apple.
    return sign(std::strcmp(static_cast<const char*>(key), keystrokeOf(entry)));
}

int CmpKeystroke(const void* a, const void* b) {
    if (!gSearchGroup) return 0;
    return sign(std::strcmp(keystrokeOf(a), keystrokeOf(b)));
}

int CmpCorpusSyllable(const void* a, const void* b) {
    if (!gSearchGroup) return 0;
    const int byText = sign(std::strcmp(syllableTextOf(a), syllableTextOf(b)));
    if (byText != 0) return byText;
    const std::uint32_t fa = gSearchGroup->entry(gSearchGroup->textOfSyllableText(indexAt(a)).owner).freq;
    const std::uint32_t fb = gSearchGroup->entry(gSearchGroup->textOfSyllableText(indexAt(b)).owner).freq;
    // The higher frequency comes first: 50 against 20 gives 0 - 1 = -1.
    return (fa < fb) - (fa > fb);
}

int cmpint(const void*, const void*) { return 0; }
