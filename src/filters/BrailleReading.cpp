// Zhuyin Braille cells and the romanisation look-up, syllable by syllable.
#include "filters/BrailleReading.h"

#include "filters/PingYin.h"
#include "phonetic/PhoneticCode.h"
#include "util/AVUtf8.h"

#include <cstring>

namespace S2P {

namespace {

// The Big5 forms of the lists below, made once from their UTF-8 spelling.
struct Lists {
    // A symbol's position in symbols, tones, the three after lists or punctuation is the index of
    // its cell in the matching table below, so each list and its table must keep the same order
    // and length.
    std::string symbols = U8ToB5("ㄅㄆㄇㄈㄉㄊㄋㄌㄍㄎㄏㄐㄑㄒㄓㄔㄕㄖㄗㄘㄙㄧㄨㄩㄚㄛㄜㄝㄞㄟㄠㄡㄢㄣㄤㄥㄦ");
    std::string tones = U8ToB5("　ˊˇˋ˙");
    std::string afterI = U8ToB5("ㄚㄛㄝㄞㄠㄡㄢㄣㄤㄥ");
    std::string afterU = U8ToB5("ㄚㄛㄞㄟㄢㄣㄤㄥ");
    std::string afterV = U8ToB5("ㄝㄢㄣㄥ");
    std::string punctuation = U8ToB5("，；、「」『』（：）。！﹖");
    std::string comma = U8ToB5("，");
    std::string light = U8ToB5("˙");
};
const Lists& lists() {
    static const Lists l;
    return l;
}

const char kSymbolCells[] = "opmqdfncklrkjeabighje*/|><!5w0%(vuxz:";
const char kToneCells[] = "'1`\"a";
const char kAfterICells[] = ")0+5{st?.y";
const char kAfterUCells[] = "937$}=_&";
const char kAfterVCells[] = "8~46";
const char* const kPunctuationCells[] = {"2", ";", ",", ";-", "-2", "88", "00", "{", "33", "o", "-", "l", "o"};

// Positions in the symbol list: 0 to 20 are initials, 21 to 23 the medials ㄧㄨㄩ, and 24 onwards the
// finals.
constexpr int kInitials = 21;
constexpr int kMedialFirst = 21;
constexpr int kFinalFirst = 24;

// Position 0 of the tone list is the full-width space, which is no tone mark and writes no cell;
// -1 means the symbol is not in the list.
bool isTone(int t) { return t >= 1 && t <= 4; }

bool sameIgnoringCase(const char* a, const std::string& b) {
    const std::size_t n = std::strlen(a);
    if (n != b.size()) return false;
    for (std::size_t i = 0; i < n; ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

}  // namespace

// The list is walked in pairs so that the trail byte of one symbol and the lead byte of the next
// are never taken for a symbol. Both bytes of symbol are read, so it must have two.
int cmpPhCode(const char* list, const void* symbol) {
    const char* s = static_cast<const char*>(symbol);
    for (int i = 0; list[2 * i] && list[2 * i + 1]; ++i)
        if (list[2 * i] == s[0] && list[2 * i + 1] == s[1]) return i;
    return -1;
}

// Each symbol is looked up together with the one after it, because a following tone or final can
// change what is written. An odd last byte is ignored.
std::string Pho2Brl(const std::string& syllable) {
    const Lists& l = lists();
    std::string out;
    const std::size_t symbols = syllable.size() / 2;
    for (std::size_t k = 0; k < symbols; ++k) {
        const char* s = syllable.data() + 2 * k;
        const char* n = k + 1 < symbols ? syllable.data() + 2 * (k + 1) : nullptr;
        const int i = cmpPhCode(l.symbols.c_str(), s);
        const int nextSymbol = n ? cmpPhCode(l.symbols.c_str(), n) : -1;
        const int nextTone = n ? cmpPhCode(l.tones.c_str(), n) : -1;
        if (i >= 0 && i < kInitials) {
            out += kSymbolCells[i];
            // ㄓˋ shows the effect: ㄓ is at 14 and the next symbol is tone 3, so the cells are 'a',
            // ':' and then the tone's own cell.
            if (i >= 14 && isTone(nextTone)) out += ':';  // the empty rhyme after ㄓ..ㄙ
        } else if (i >= kMedialFirst && i < kFinalFirst) {
            const std::string* row = i == 21 ? &l.afterI : i == 22 ? &l.afterU : &l.afterV;
            const char* cells = i == 21 ? kAfterICells : i == 22 ? kAfterUCells : kAfterVCells;
            // nextSymbol is -1 at the end of the syllable, so n is not null when it is looked up.
            // In ㄨㄢ the final is at 4 in afterU, which gives the single cell '}', and the extra
            // step of k keeps ㄢ from being written again.
            const int joined = nextSymbol >= kFinalFirst ? cmpPhCode(row->c_str(), n) : -1;
            if (joined >= 0) {
                out += cells[joined];
                ++k;
            } else {
                // No Mandarin syllable joins these two: the medial's cell, the final follows on its own.
                out += kSymbolCells[i];
            }
        } else if (i >= kFinalFirst) {
            out += kSymbolCells[i];
        }
        const int t = cmpPhCode(l.tones.c_str(), s);
        if (isTone(t)) out += kToneCells[t];
        const int p = cmpPhCode(l.punctuation.c_str(), s);
        if (p >= 0) {
            out += kPunctuationCells[p];
            // The space keeps the two marks apart: 。 followed by ， would otherwise give "-2", the
            // same cells as 」.
            if ((p == 10 || p == 11 || p == 12) && n && cmpPhCode(l.comma.c_str(), n) == 0) out += ' ';
        }
        const unsigned char first = static_cast<unsigned char>(s[0]);
        if (first >= 1 && first <= 32) out += static_cast<char>(first);
    }
    return out;
}

// The syllable is split into a key without its tone, a tone digit and a tone mark; the key finds
// the table row, and the wanted column is written with the tone in the form that notation uses.
std::string getConvertMapCode(const std::string& syllable, int kind, int type, bool tone) {
    std::string key = syllable;
    std::string digit;
    std::string mark = " ";
    if (kind == 2 || kind == 3) {
        // The mask leaves 0 to 3. A value of 1 to 3 means the last two bytes are a tone mark and
        // gives the digit 2 to 4; the light tone is recognised by its mark and gets 5, and a
        // syllable with neither is tone 1.
        const int t = pcodeTone(str2pcode14(syllable.c_str())) & 3;
        const std::string& light = lists().light;
        if (t >= 1 && syllable.size() >= 2) {
            key = syllable.substr(0, syllable.size() - 2);
            digit = std::string(1, static_cast<char>('1' + t));
            mark = syllable.substr(syllable.size() - 2);
        } else if (syllable.size() >= 2 && syllable.compare(syllable.size() - 2, 2, light) == 0) {
            key = syllable.substr(0, syllable.size() - 2);
            digit = "5";
            mark = light;
        } else {
            digit = "1";
        }
    } else if (!syllable.empty() && syllable.back() >= '0' && syllable.back() <= '8') {
        digit = syllable.substr(syllable.size() - 1);
        key = syllable.substr(0, syllable.size() - 1);
        static const char* const marks[] = {"ˊ", "ˇ", "ˋ", "˙"};
        const int d = digit[0] - '0';
        // Digit 3 picks marks[1], which is ˇ. Digits outside 2 to 5 have no mark and give a space.
        mark = d >= 2 && d <= 5 ? U8ToB5(marks[d - 2]) : " ";
    }
    const PingYinRow* row = nullptr;
    // The first row whose column equals the key wins, so where a spelling occurs twice in a column
    // the order of the table decides.
    for (std::size_t r = 0; r < kPingYinRows && !row; ++r) {
        const PingYinRow& p = PingYin[r];
        const char* column = kind == 2 || kind == 3 ? p.zhuyin : kind == 1 ? p.tongyong : p.hanyu;
        if (sameIgnoringCase(column, key)) row = &p;
    }
    if (!row) return syllable;
    std::string out;
    switch (type) {
        case Notation::Tongyong: out = row->tongyong; break;
        case Notation::Hanyu: out = row->hanyu; break;
        case Notation::Mps2: out = row->mps2; break;
        case Notation::WadeGiles: out = row->wadeGiles; break;
        case Notation::Zhuyin:
            out = row->zhuyin;
            if (tone) out += mark;
            break;
        default: out = row->zhuyin; break;
    }
    // Zhuyin carries its tone as a mark, added above; the other notations get the digit, which is
    // empty when a Pinyin syllable came without one.
    if (type != Notation::Zhuyin && tone) out += digit;
    return out;
}

// Zhuyin symbols collect in pending until an ASCII byte or a two-byte code below 0xA374 ends the
// syllable. Nothing is written out after the loop, so the last syllable needs its closing space
// too.
std::string convt2String(const std::string& reading, long type, bool tone) {
    if (type == Notation::Zhuyin) return reading;
    std::string out;
    std::string pending;
    // For a type that is neither a romanisation nor Braille the syllable is cleared without being
    // written.
    auto flush = [&]() {
        if (pending.empty()) return;
        if (type == Notation::Tongyong || type == Notation::Hanyu || type == Notation::Mps2 ||
            type == Notation::WadeGiles)
            out += getConvertMapCode(pending, 2, static_cast<int>(type), tone);
        else if (type == Notation::Braille)
            out += Pho2Brl(pending);
        pending.clear();
    };
    const std::size_t n = reading.size();
    for (std::size_t i = 0; i < n;) {
        const unsigned char b = static_cast<unsigned char>(reading[i]);
        if (b < 0x80) {
            flush();
            if (b != ' ' || type != Notation::Braille) out += static_cast<char>(b);
            ++i;
            continue;
        }
        if (i + 1 >= n) break;  // a lead byte without its trail byte
        const std::uint16_t order = static_cast<std::uint16_t>(b << 8 | static_cast<unsigned char>(reading[i + 1]));
        // 0xA374 is ㄅ in Big5. Lower codes, such as punctuation, are copied as they are; the other
        // Zhuyin symbols and the tone marks lie above it and join the syllable.
        if (order < 0xA374) {
            flush();
            out.append(reading, i, 2);
            if (type != Notation::Braille) out += ' ';
        } else if (pending.size() < 8) {
            pending.append(reading, i, 2);
        }
        // The step is taken for a dropped fifth symbol as well, so the reading stays aligned on
        // whole symbols.
        i += 2;
    }
    return out;
}

}  // namespace S2P
