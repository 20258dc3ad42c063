// Spelling of toneless Zhuyin syllables in Hanyu Pinyin and in Tongyong Pinyin.
#include "common/PinyinRules.h"

#include <array>

namespace DataBuild {
namespace {

// Initials 1..21 (ㄅ..ㄙ).
const std::array<const char*, 21> kHanyuInitials = {"b", "p", "m", "f", "d", "t", "n", "l", "g", "k", "h",
                                                    "j", "q", "x", "zh", "ch", "sh", "r", "z", "c", "s"};
const std::array<const char*, 21> kTongyongInitials = {"b", "p", "m", "f", "d", "t", "n", "l", "g", "k", "h",
                                                       "j", "c", "s", "jh", "ch", "sh", "r", "z", "c", "s"};
// Finals 1..13 without a medial (ㄚ..ㄦ); ㄝ alone is ê, typed "eh".
const std::array<const char*, 13> kRhymes = {"a", "o", "e", "eh", "ai", "ei", "ao", "ou", "an", "en", "ang", "eng", "er"};

enum { kMedialI = 1, kMedialU = 2, kMedialV = 3 };
enum { kFinalA = 1, kFinalO = 2, kFinalE = 3, kFinalEh = 4, kFinalAi = 5, kFinalEi = 6, kFinalAo = 7, kFinalOu = 8,
       kFinalAn = 9, kFinalEn = 10, kFinalAng = 11, kFinalEng = 12, kFinalEr = 13 };

bool isRetroflexOrDental(int initial) { return initial >= 15 && initial <= 21; }  // ㄓ..ㄙ
bool isLabial(int initial) { return initial >= 1 && initial <= 4; }              // ㄅ ㄆ ㄇ ㄈ
bool isPalatal(int initial) { return initial >= 12 && initial <= 14; }            // ㄐ ㄑ ㄒ

// The rhyme after ㄧ, written as when an initial stands before it; nullptr for no such rhyme.
const char* rhymeAfterI(int final) {
    switch (final) {
        case 0: return "i";
        case kFinalA: return "ia";
        case kFinalO: return "io";
        case kFinalEh: return "ie";
        case kFinalAi: return "iai";
        case kFinalAo: return "iao";
        case kFinalOu: return "iou";
        case kFinalAn: return "ian";
        case kFinalEn: return "in";
        case kFinalAng: return "iang";
        case kFinalEng: return "ing";
        default: return nullptr;
    }
}

const char* rhymeAfterU(int final) {
    switch (final) {
        case 0: return "u";
        case kFinalA: return "ua";
        case kFinalO: return "uo";
        case kFinalAi: return "uai";
        case kFinalEi: return "uei";
        case kFinalAn: return "uan";
        case kFinalEn: return "uen";
        case kFinalAng: return "uang";
        case kFinalEng: return "ueng";
        default: return nullptr;
    }
}

// The rhyme after ㄩ without its ü letter: "", "e", "an", "n", "ong".
const char* rhymeAfterV(int final) {
    switch (final) {
        case 0: return "";
        case kFinalEh: return "e";
        case kFinalAn: return "an";
        case kFinalEn: return "n";
        case kFinalEng: return "ong";
        default: return nullptr;
    }
}

bool validParts(const SyllableParts& s) {
    return s.initial >= 0 && s.initial <= 21 && s.medial >= 0 && s.medial <= 3 && s.final >= 0 && s.final <= 13 &&
           s.hasLetter();
}

// Without an initial, y and w stand for the medials (yi, ya, you, wu, wa, wei, yu, yue).
std::string zeroInitialI(const std::string& rhyme) {
    if (rhyme == "i" || rhyme == "in" || rhyme == "ing") return "y" + rhyme;
    if (rhyme == "iou") return "you";
    return "y" + rhyme.substr(1);
}
std::string zeroInitialU(const std::string& rhyme) {
    if (rhyme == "u") return "wu";
    return "w" + rhyme.substr(1);
}

}  // namespace

std::string PinyinRules::hanyu(const SyllableParts& s) {
    if (!validParts(s)) return std::string();
    const std::string ini = s.initial ? kHanyuInitials[s.initial - 1] : "";
    if (s.medial == 0) {
        if (s.final == 0) return isRetroflexOrDental(s.initial) ? ini + "i" : std::string();
        if (s.final == kFinalEr && s.initial) return std::string();
        return ini + kRhymes[s.final - 1];
    }
    if (s.medial == kMedialI) {
        const char* r = rhymeAfterI(s.final);
        if (!r) return std::string();
        std::string rhyme = r;
        if (!s.initial) return zeroInitialI(rhyme);
        if (rhyme == "iou") rhyme = "iu";
        return ini + rhyme;
    }
    if (s.medial == kMedialU) {
        const char* r = rhymeAfterU(s.final);
        if (!r) return std::string();
        std::string rhyme = r;
        if (!s.initial) return zeroInitialU(rhyme);
        if (rhyme == "uei") rhyme = "ui";
        else if (rhyme == "uen") rhyme = "un";
        else if (rhyme == "ueng") rhyme = "ong";
        return ini + rhyme;
    }
    const char* r = rhymeAfterV(s.final);
    if (!r) return std::string();
    const std::string rhyme = r;
    if (!s.initial) return rhyme == "ong" ? "yong" : "yu" + rhyme;
    // After ㄐㄑㄒ the two dots are dropped (ju, quan) and ㄩㄥ is iong; elsewhere ü is typed v.
    if (isPalatal(s.initial)) return ini + (rhyme == "ong" ? "iong" : "u" + rhyme);
    if (rhyme == "ong") return std::string();
    return ini + "v" + rhyme;
}

std::string PinyinRules::tongyong(const SyllableParts& s) {
    if (!validParts(s)) return std::string();
    const std::string ini = s.initial ? kTongyongInitials[s.initial - 1] : "";
    if (s.medial == 0) {
        if (s.final == 0) return isRetroflexOrDental(s.initial) ? ini + "ih" : std::string();
        if (s.final == kFinalEr && s.initial) return std::string();
        // ㄥ after ㄅㄆㄇㄈ is written ong (fong, mong).
        if (s.final == kFinalEng && isLabial(s.initial)) return ini + "ong";
        return ini + kRhymes[s.final - 1];
    }
    if (s.medial == kMedialI) {
        const char* r = rhymeAfterI(s.final);
        if (!r) return std::string();
        const std::string rhyme = r;
        return s.initial ? ini + rhyme : zeroInitialI(rhyme);
    }
    if (s.medial == kMedialU) {
        const char* r = rhymeAfterU(s.final);
        if (!r) return std::string();
        std::string rhyme = r;
        // ㄨㄣ is un (wun alone) and ㄨㄥ is ong (wong alone); ㄨㄟ keeps its e (duei, wei).
        if (rhyme == "uen") rhyme = "un";
        else if (rhyme == "ueng") rhyme = "ong";
        if (s.initial) return ini + rhyme;
        if (rhyme == "un") return "wun";
        if (rhyme == "ong") return "wong";
        return zeroInitialU(rhyme);
    }
    const char* r = rhymeAfterV(s.final);
    if (!r) return std::string();
    const std::string rhyme = r;
    // ㄩ is always yu, also after an initial (jyu, syuan, nyu); ㄩㄥ is yong (jyong).
    return ini + (rhyme == "ong" ? "yong" : "yu" + rhyme);
}

}  // namespace DataBuild
