// Reading Zhuyin symbols one class after another into syllables.
#include "filters/ChineseSYS.h"

namespace ChineseSYS {

// Turns Big5 Zhuyin text into packed syllable codes. getPcode walks the text, has getPhSeq give
// the class and rank of a symbol, and gathers initial, medial and final until a tone, a blank or a
// symbol out of class order closes the syllable.
PhClass getPhSeq(unsigned char lead, unsigned char trail, int& rank) {
    rank = 0;
    if (lead != 0xA3) return PhClass::None;
    if (trail >= 0x74 && trail <= 0x7E) {
        rank = trail - 0x74 + 1;
        return PhClass::Initial;
    }
    if (trail >= 0xA1 && trail <= 0xAA) {
        rank = trail - 0xA1 + 12;
        return PhClass::Initial;
    }
    if (trail >= 0xB8 && trail <= 0xBA) {
        rank = trail - 0xB8 + 1;
        return PhClass::Medial;
    }
    if (trail >= 0xAB && trail <= 0xB7) {
        rank = trail - 0xAB + 1;
        return PhClass::Final;
    }
    if (trail >= 0xBC && trail <= 0xBF) {
        rank = trail - 0xBC;
        return PhClass::Tone;
    }
    if (trail == 0xBB) {
        rank = 4;
        return PhClass::Tone;
    }
    return PhClass::None;
}

std::size_t getPcode(const unsigned char* zhuyin, std::uint16_t* codes, std::size_t capacity) {
    if (capacity == 0) return 0;
    std::size_t stored = 0;
    int initial = 0, medial = 0, final = 0;
    PhClass last = PhClass::None;
    // Stores the gathered syllable, if any, and resets. Bytes A3 76, A3 AB, A3 BE have ranks 3, 1
    // and 2 and give 3 << 9 | 1 << 3 | 2 = 1546.
    auto end = [&](int tone) {
        // The + 1 keeps a slot for the closing 0; syllables beyond the room are dropped.
        if ((initial || medial || final) && stored + 1 < capacity)
            codes[stored++] = static_cast<std::uint16_t>((initial ? initial : 22) << 9 | medial << 7 | final << 3 | tone);
        initial = medial = final = 0;
        last = PhClass::None;
    };
    const unsigned char* p = zhuyin;
    while (*p) {
        if (*p == ' ') {
            end(0);
            ++p;
            continue;
        }
        if (!p[1]) break;
        if (p[0] == 0xA1 && p[1] == 0x40) {  // the full-width space
            end(0);
            p += 2;
            continue;
        }
        int rank = 0;
        const PhClass c = getPhSeq(p[0], p[1], rank);
        p += 2;
        if (c == PhClass::None) continue;
        if (c == PhClass::Tone) {
            end(rank);  // ˉ is tone 0: it ends the syllable too
            continue;
        }
        // Relies on the numeric order of PhClass: an initial after a final, or a second final,
        // starts a new syllable.
        if (last != PhClass::None && static_cast<int>(c) <= static_cast<int>(last)) end(0);
        if (c == PhClass::Initial) initial = rank;
        else if (c == PhClass::Medial) medial = rank;
        else final = rank;
        last = c;
    }
    end(0);
    codes[stored] = 0;
    return stored;
}

}  // namespace ChineseSYS
