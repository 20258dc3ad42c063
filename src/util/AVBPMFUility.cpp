// Tone marks of one Bopomofo syllable: removing them, numbering them, and ordering syllables by them.
#include "util/AVBPMFUility.h"

#include "util/AVStringToolKit.h"
#include "util/AVUtf8.h"

namespace {

struct ToneMark {
    std::string mark;  // UTF-8, two bytes
    const char* digit;
};

// In the order they are tested; the first-tone mark (Big5 A3BC) is deliberately absent.
const ToneMark* toneMarks() {
    static const ToneMark marks[4] = {
        {B5ToU8("\xA3\xBD"), "2"},  // ˊ second
        {B5ToU8("\xA3\xBE"), "3"},  // ˇ third
        {B5ToU8("\xA3\xBF"), "4"},  // ˋ fourth
        {B5ToU8("\xA3\xBB"), "5"},  // ˙ neutral
    };
    return marks;
}

// The mark the syllable ends with, or null.
const ToneMark* endingMark(const std::string& syllable) {
    if (syllable.size() < 2) return nullptr;
    std::string tail = syllable.substr(syllable.size() - 2);
    const ToneMark* marks = toneMarks();
    for (int i = 0; i < 4; ++i)
        if (!marks[i].mark.empty() && marks[i].mark == tail) return &marks[i];
    return nullptr;
}

}  // namespace

std::string AVBPMFUility::removeToneOfBpmfs(const std::string& syllable) {
    const ToneMark* m = endingMark(syllable);
    if (m == nullptr) return syllable;
    std::string copy = syllable;
    return AVStringToolKit::replace(copy, m->mark, "");
}

std::string AVBPMFUility::replaceToneWithNumber(const std::string& syllable) {
    if (syllable.empty()) return syllable;
    const ToneMark* m = endingMark(syllable);
    if (m == nullptr) return syllable + "1";
    std::string copy = syllable;
    return AVStringToolKit::replace(copy, m->mark, m->digit);
}

bool AVBPMFUility::compareBPMF(const std::string& a, const std::string& b) {
    return replaceToneWithNumber(a) < replaceToneWithNumber(b);
}
