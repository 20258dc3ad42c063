// MPS II and Wade-Giles spellings from the parts of a syllable.
#include "common/RomanisationRules.h"

#include <array>

namespace DataBuild {
namespace {

// These values are the numbers SyllableParts carries for medial and final; 0 means the part is
// absent.
enum { kI = 1, kU = 2, kV = 3 };
enum { kA = 1, kO = 2, kE = 3, kEh = 4, kAi = 5, kEi = 6, kAo = 7, kOu = 8, kAn = 9, kEn = 10, kAng = 11, kEng = 12,
       kEr = 13 };

// Indexed by initial - 1. "j", "ch" and "sh" each appear twice, for ㄐㄑㄒ and for ㄓㄔㄕ; the rhyme
// tells them apart, as in "jia" for ㄐㄧㄚ and "ja" for ㄓㄚ.
const std::array<const char*, 21> kMpsInitials = {"b", "p", "m", "f", "d", "t", "n", "l", "g", "k", "h",
                                                  "j", "ch", "sh", "j", "ch", "sh", "r", "tz", "ts", "s"};
// Complete spellings of an initial standing alone, not prefixes: ㄓ is "jr" and ㄙ is "sz". An empty
// entry means the initial cannot stand alone.
const std::array<const char*, 21> kMpsEmptyRhyme = {"", "", "", "", "", "", "", "", "", "", "",
                                                    "", "", "", "jr", "chr", "shr", "r", "tz", "tsz", "sz"};
// The apostrophe is part of the spelling and the only difference between pairs such as ㄅ "p" and ㄆ
// "p'".
const std::array<const char*, 21> kWgInitials = {"p", "p'", "m", "f", "t", "t'", "n", "l", "k", "k'", "h",
                                                 "ch", "ch'", "hs", "ch", "ch'", "sh", "j", "ts", "ts'", "s"};
// Complete syllables again. They are listed whole because ㄗ, ㄘ and ㄙ change their consonant here:
// ㄙ is "ssu", not "s" with an ending.
const std::array<const char*, 21> kWgEmptyRhyme = {"", "", "", "", "", "", "", "", "", "", "",
                                                   "", "", "", "chih", "ch'ih", "shih", "jih", "tzu", "tz'u", "ssu"};

// Both spellings check this first; the ranges keep every later table index in bounds.
bool valid(const SyllableParts& s) {
    return s.initial >= 0 && s.initial <= 21 && s.medial >= 0 && s.medial <= 3 && s.final >= 0 && s.final <= 13 &&
           s.hasLetter();
}

// Rhymes without medial; nullptr where the final does not stand alone after an initial.
const char* mpsRhyme(int f) {
    static const char* const r[] = {"a", "o", "e", "eh", "ai", "ei", "au", "ou", "an", "en", "ang", "eng", "er"};
    return f >= 1 && f <= 13 ? r[f - 1] : nullptr;
}
const char* mpsAfterI(int f) {
    switch (f) {
        case 0: return "i";
        case kA: return "ia";
        case kO: return "io";
        case kEh: return "ie";
        case kAi: return "iai";
        case kAo: return "iau";
        case kOu: return "iou";
        case kAn: return "ian";
        case kEn: return "in";
        case kAng: return "iang";
        case kEng: return "ing";
        default: return nullptr;
    }
}
// ㄨㄥ is "ung", the form used after an initial (ㄉㄨㄥ is "dung"); mps2 rewrites it when it stands
// alone.
const char* mpsAfterU(int f) {
    switch (f) {
        case 0: return "u";
        case kA: return "ua";
        case kO: return "uo";
        case kAi: return "uai";
        case kEi: return "uei";
        case kAn: return "uan";
        case kEn: return "uen";
        case kAng: return "uang";
        case kEng: return "ung";
        default: return nullptr;
    }
}
// ㄩ is written "iu", which stays distinct from ㄧㄡ "iou": ㄐㄩ is "jiu" and ㄐㄧㄡ is "jiou".
const char* mpsAfterV(int f) {
    switch (f) {
        case 0: return "iu";
        case kEh: return "iue";
        case kAn: return "iuan";
        case kEn: return "iun";
        case kEng: return "iung";
        default: return nullptr;
    }
}

}  // namespace

std::string RomanisationRules::mps2(const SyllableParts& s) {
    if (!valid(s)) return std::string();
    const std::string ini = s.initial ? kMpsInitials[s.initial - 1] : "";
    if (s.medial == 0) {
        if (s.final == 0) return s.initial ? kMpsEmptyRhyme[s.initial - 1] : "";
        // ㄦ is a syllable only by itself.
        if (s.final == kEr && s.initial) return std::string();
        // The final is 1 to 13 here, so mpsRhyme cannot return null, which must not be added to a
        // string.
        return ini + mpsRhyme(s.final);
    }
    // The medial is 1 to 3 at this point, so whatever is neither ㄧ nor ㄨ is ㄩ.
    const char* r = s.medial == kI ? mpsAfterI(s.final) : s.medial == kU ? mpsAfterU(s.final) : mpsAfterV(s.final);
    if (!r) return std::string();
    const std::string rhyme = r;
    if (s.initial) return ini + rhyme;
    // Without an initial, y and w stand for the medials.
    if (s.medial == kI) {
        // These three keep their i after the y; elsewhere y replaces it, so "ian" becomes "yan"
        // and "iou" becomes "you".
        if (rhyme == "i" || rhyme == "in" || rhyme == "ing") return "y" + rhyme;
        return "y" + rhyme.substr(1);
    }
    if (s.medial == kU) {
        if (rhyme == "u") return "wu";
        // Dropping the first letter, as the last line of this block does, would leave "wng".
        if (rhyme == "ung") return "weng";
        if (rhyme == "uen") return "wen";
        if (rhyme == "uei") return "wei";
        return "w" + rhyme.substr(1);
    }
    if (rhyme == "iu") return "yu";
    // y replaces only the i and the u stays: "iuan" becomes "yuan" and "iung" becomes "yung".
    return "y" + rhyme.substr(1);
}

std::string RomanisationRules::wadeGiles(const SyllableParts& s) {
    if (!valid(s)) return std::string();
    const int i = s.initial;
    const std::string ini = i ? kWgInitials[i - 1] : "";
    // The velars take their own forms of ㄜ and ㄨㄛ below.
    const bool velar = i >= 9 && i <= 11;  // ㄍ ㄎ ㄏ
    if (s.medial == 0) {
        if (s.final == 0) return i ? kWgEmptyRhyme[i - 1] : "";
        if (s.final == kEr) return i ? std::string() : "erh";
        if (s.final == kE) {
            if (!i) return "o";
            // ㄏㄜ has two spellings, returned in one string with ", " between them, so a caller
            // cannot treat every result as a single spelling.
            if (i == 11) return "he, ho";
            // ㄍㄜ is "ko" and ㄎㄜ "k'o"; after other initials the circumflex follows its letter, so
            // ㄉㄜ is "te^".
            return velar ? ini + "o" : ini + "e^";
        }
        // The gap at ㄜ keeps the indexes aligned; that final and ㄦ have already returned, so the
        // index ends at 11.
        static const char* const r[] = {"a", "o", "", "eh", "ai", "ei", "ao", "ou", "an", "en", "ang", "eng"};
        return ini + r[s.final - 1];
    }
    if (s.medial == kI) {
        const char* r = nullptr;
        // Unlike MPS II, ㄧㄡ is "iu", ㄧㄢ is "ien" and ㄧㄝ is "ieh".
        switch (s.final) {
            case 0: r = "i"; break;
            case kA: r = "ia"; break;
            case kO: r = "io"; break;
            case kEh: r = "ieh"; break;
            case kAi: r = "iai"; break;
            case kAo: r = "iao"; break;
            case kOu: r = "iu"; break;
            case kAn: r = "ien"; break;
            case kEn: r = "in"; break;
            case kAng: r = "iang"; break;
            case kEng: r = "ing"; break;
            default: return std::string();
        }
        const std::string rhyme = r;
        if (i) return ini + rhyme;
        // ㄧ alone stays "i", while ㄧㄣ and ㄧㄥ below get a y in front.
        if (rhyme == "i") return "i";
        if (rhyme == "iu") return "yu";
        if (rhyme == "in" || rhyme == "ing") return "y" + rhyme;
        return "y" + rhyme.substr(1);
    }
    if (s.medial == kU) {
        std::string rhyme;
        switch (s.final) {
            case 0: rhyme = "u"; break;
            case kA: rhyme = "ua"; break;
            case kO: rhyme = velar || i == 17 ? "uo" : "o"; break;  // kuo, huo, shuo; to, lo, tso
            case kAi: rhyme = "uai"; break;
            // Only ㄍ and ㄎ keep the e: "kuei" and "k'uei", but "hui" and "tui".
            case kEi: rhyme = i == 9 || i == 10 ? "uei" : "ui"; break;
            case kAn: rhyme = "uan"; break;
            case kEn: rhyme = "un"; break;
            case kAng: rhyme = "uang"; break;
            case kEng: rhyme = "ung"; break;
            default: return std::string();
        }
        if (i) return ini + rhyme;
        // The shortened rhymes need their full form when they stand alone: "ui" would otherwise
        // become "wi" and "un" would become "wn". The general rule at the end serves the rest,
        // such as "uan" to "wan".
        if (rhyme == "u") return "wu";
        if (rhyme == "o") return "wo";
        if (rhyme == "ui") return "wei";
        if (rhyme == "un") return "wen";
        if (rhyme == "ung") return "weng";
        return "w" + rhyme.substr(1);
    }
    // ㄩ is written as a plain u, so ㄐㄩ and ㄓㄨ both come out as "chu": a spelling does not identify
    // one syllable.
    std::string rhyme;
    switch (s.final) {
        case 0: rhyme = "u"; break;
        case kEh: rhyme = "ueh"; break;
        case kAn: rhyme = "uan"; break;
        case kEn: rhyme = "un"; break;
        case kEng: rhyme = "iung"; break;
        default: return std::string();
    }
    // "iung" loses its i to the y; the others keep their u, as in "yu" and "yueh".
    if (!i) return rhyme == "iung" ? "yung" : "y" + rhyme;
    // The underscore keeps ㄌㄩ apart from ㄌㄨ, which is "lu". It applies to the bare medial only:
    // ㄌㄩㄝ is "lueh".
    if (i == 8 && rhyme == "u") return "lu_";
    return ini + rhyme;
}

}  // namespace DataBuild
