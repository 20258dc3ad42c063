// Numerals, their readings and how the units of a number are grouped into words.
#include "filters/NumberReading.h"

#include "filters/S2PCode.h"
#include "filters/S2PSettings.h"
#include "phonetic/PhoneticCode.h"
#include "util/AVUtf8.h"

#include <cstring>

namespace S2P {

namespace {

// Fills a zero-terminated list with the character words of UTF-8 text.
template <std::size_t N>
void fill(std::uint16_t (&list)[N], const char* utf8) {
    // U8ToB5 yields two bytes for each character of these lists, so the loop steps by two. It
    // stops at N - 1 entries to leave room for the closing 0 that listIndex relies on. A list that
    // outgrows its array is cut without notice, so the array size in the header has to grow with
    // the text.
    const std::string b = U8ToB5(utf8);
    std::size_t n = 0;
    for (std::size_t i = 0; i + 1 < b.size() && n + 1 < N; i += 2) list[n++] = big5Word(b.data() + i);
    list[n] = 0;
}

// The code of one Zhuyin syllable, spelled in UTF-8 here and converted because str2pcode14 is
// given Big5.
std::uint16_t codeOf(const char* zhuyin) { return str2pcode14(U8ToB5(zhuyin).c_str()); }

// Builds the tables once for numberTables. Several lists are used by position rather than
// searched, so their order is part of the contract.
NumberTables makeTables() {
    NumberTables t{};
    // Positions matter here: 0 to 9 are the digits, 10 to 12 are 十 百 千, 19 is 點, 20 to 29 are the
    // full-width digits and 32 is ．. getChiNum, makeVoiceOfNumber and isDigitEx use these numbers
    // directly, so a new character may only go at the end.
    fill(t.chNum, "零一二三四五六七八九十百千萬億兆京垓紫點０１２３４５６７８９兩‧．壹貳參肆伍陸柒捌玖拾佰仟○");
    fill(t.chUnit, "萬億兆京垓紫點‧．千仟");
    // Ordered by size, because getChiNum picks the unit by the number of four-digit groups that
    // still follow.
    fill(t.chUnit2, "萬億兆京垓紫");
    fill(t.cu9999, "百佰十拾");
    // Runs parallel to phnLst: the character at position i has the reading at position i, so both
    // lists change together.
    fill(t.adjLst, "參陸‧．○");
    const char* const adjReadings[] = {"ㄙㄢ", "ㄌㄧㄡˋ", "ㄉㄧㄢˇ", "ㄉㄧㄢˇ", "ㄌㄧㄥˊ"};
    for (int i = 0; i < 5; ++i) t.phnLst[i] = codeOf(adjReadings[i]);
    fill(t.EngChar, "ＡＢＣＤＥＦＧＨＩＪＫＬＭＮＯＰＱＲＳＴＵＶＷＸＹＺ");
    fill(t.dbUnit, "兞兣兙兡兛糎嗧瓩");
    const char* const unitReadings[8][2] = {{"ㄍㄨㄥ", "ㄙ"},        {"ㄍㄨㄥ", "ㄌㄧˊ"}, {"ㄍㄨㄥ", "ㄑㄧㄢˊ"},
                                            {"ㄍㄨㄥ", "ㄌㄧㄤˇ"}, {"ㄍㄨㄥ", "ㄐㄧㄣ"}, {"ㄍㄨㄥ", "ㄈㄣ"},
                                            {"ㄐㄧㄚ", "ㄌㄨㄣˊ"}, {"ㄑㄧㄢ", "ㄨㄚˇ"}};
    for (int i = 0; i < 8; ++i)
        for (int k = 0; k < 2; ++k) t.dbPhnLst[i][k] = codeOf(unitReadings[i][k]);
    // Each character has its full-width form at the same position in the next list. The 26 letters
    // come first, which is what lets fullWidthOf tell punctuation by the index. Lower-case
    // letters, digits and the blank are absent and yield 0 there.
    t.ascii = "ABCDEFGHIJKLMNOPQRSTUVWXYZ!@#$%^&*()_+-=[]{}|:\";'<>?,./";
    fill(t.fullWidth, "ＡＢＣＤＥＦＧＨＩＪＫＬＭＮＯＰＱＲＳＴＵＶＷＸＹＺ！＠＃＄％︿＆＊（）＿＋－＝〔〕｛｝｜：”；’＜＞？，．／");
    return t;
}

// True for the three forms of one whose tone depends on the following syllable. The statics
// convert the characters on the first call only.
bool isOne(std::uint16_t c) {
    static const std::uint16_t one = big5Word(U8ToB5("一").c_str());
    static const std::uint16_t formal = big5Word(U8ToB5("壹").c_str());
    static const std::uint16_t wide = big5Word(U8ToB5("１").c_str());
    return c == one || c == formal || c == wide;
}

}  // namespace

// The tables are built on the first call and live until the program ends, so references to them
// may be kept.
const NumberTables& numberTables() {
    static const NumberTables t = makeTables();
    return t;
}

// The search ends at the 0 terminator before comparing it, so looking up 0 gives -1. Callers can
// therefore pass 0 for "no character".
int listIndex(const std::uint16_t* list, std::uint16_t c) {
    for (int i = 0; list[i]; ++i)
        if (list[i] == c) return i;
    return -1;
}

std::uint16_t fullWidthOf(char c, bool shortOnly) {
    const NumberTables& t = numberTables();
    // strchr would find the string's own terminator for NUL, hence the test of c first.
    const char* at = c ? std::strchr(t.ascii, c) : nullptr;
    if (!at) return 0;
    const int i = static_cast<int>(at - t.ascii);
    if (shortOnly && i < 26) return 0;
    return t.fullWidth[i];
}

// Splits the integer part into groups of four digits, writes each with 千 百 十 and puts the group
// unit after it. 10005 splits into 1 and 0005 and gives 一萬零五. The integer part may have at most 28
// digits after leading zeros, because chUnit2 names only six units above the lowest group.
std::string getChiNum(const std::string& digits) {
    const NumberTables& t = numberTables();
    std::string out;
    auto put = [&out](std::uint16_t w) {
        out.push_back(static_cast<char>(w & 0xFF));
        out.push_back(static_cast<char>(w >> 8));
    };
    std::size_t i = 0;
    if (i < digits.size() && (digits[i] == '-' || digits[i] == '+')) {
        put(big5Word(U8ToB5(digits[i] == '-' ? "負" : "正").c_str()));
        ++i;
    }
    std::string integer;
    for (; i < digits.size() && digits[i] != '.'; ++i)
        if (isDigit(digits[i])) integer.push_back(digits[i]);
    // Leading zeros go first, since the group count is taken from the length. If nothing is left,
    // as for "000" or ".5", a single 零 stands for the integer part.
    const std::size_t firstNonZero = integer.find_first_not_of('0');
    integer = firstNonZero == std::string::npos ? std::string() : integer.substr(firstNonZero);
    if (integer.empty()) {
        put(t.chNum[0]);
    } else {
        // Only the first group may be short: 123456 has six digits, so there are two groups and a
        // head of 2, giving 12 and 3456.
        const std::size_t groups = (integer.size() + 3) / 4;
        const std::size_t head = integer.size() - 4 * (groups - 1);
        for (std::size_t g = 0; g < groups; ++g) {
            const std::string group = g == 0 ? integer.substr(0, head) : integer.substr(head + 4 * (g - 1), 4);
            const bool allZero = group.find_first_not_of('0') == std::string::npos;
            std::string part;
            auto putPart = [&part](std::uint16_t w) {
                part.push_back(static_cast<char>(w & 0xFF));
                part.push_back(static_cast<char>(w >> 8));
            };
            // A later group that starts with 0 gets one 零 for all its leading zeros. A group of
            // four zeros writes nothing, so 100000005 becomes 一億零五 with no 萬.
            if (g > 0 && group[0] == '0' && !allZero) putPart(t.chNum[0]);
            bool zeros = false, wrote = false;
            for (std::size_t k = 0; k < group.size(); ++k) {
                const int d = group[k] - '0';
                const std::size_t place = group.size() - 1 - k;  // 3 thousands .. 0 ones
                if (d == 0) {
                    // Zeros are only remembered here and written when a later digit of the group
                    // is not 0. So 1005 gives 一千零五 with one 零, and 1500 ends without any. Leading
                    // zeros of the group do not count, as line by line they were settled before
                    // the loop.
                    zeros = wrote;
                    continue;
                }
                if (zeros) putPart(t.chNum[0]);
                zeros = false;
                putPart(t.chNum[d]);
                if (place > 0) putPart(t.chNum[9 + place]);  // 十 百 千
                wrote = true;
            }
            // 一十五 is read 十五 at the head of the number.
            if (g == 0 && part.size() >= 4 && big5Word(part.data()) == t.chNum[1] && big5Word(part.data() + 2) == t.chNum[10])
                part.erase(0, 2);
            out += part;
            // The index is the number of groups still to come, less one. With three groups the
            // first takes 億 (index 1) and the second 萬 (index 0); the last has no unit.
            if (wrote && g + 1 < groups) put(t.chUnit2[groups - 2 - g]);
        }
    }
    if (i < digits.size() && digits[i] == '.') {
        put(t.chNum[19]);  // 點
        // Decimals are read digit by digit with their zeros kept, so 3.05 gives 三點零五. A further
        // point is skipped.
        for (++i; i < digits.size(); ++i)
            if (isDigit(digits[i])) put(t.chNum[digits[i] - '0']);
    }
    return out;
}

// Works in place and swaps one two-byte character for another, so the length stays the same. 二百二十二
// becomes 兩百二十二, and 二萬 becomes 兩萬, while 十二萬 keeps its 二 because it is not at the head.
void AdjustChiNum2(std::string& numerals) {
    const NumberTables& t = numberTables();
    const std::uint16_t two = t.chNum[2];
    const std::uint16_t formalTwo = big5Word(U8ToB5("貳").c_str());
    const std::uint16_t liang = big5Word(U8ToB5("兩").c_str());
    const std::uint16_t before[] = {t.chNum[12], big5Word(U8ToB5("仟").c_str()), t.chNum[11],
                                    big5Word(U8ToB5("佰").c_str()), 0};
    const std::size_t n = numerals.size() / 2;
    for (std::size_t k = 0; k < n; ++k) {
        const std::uint16_t c = big5Word(numerals.data() + 2 * k);
        if (c != two && c != formalTwo) continue;
        const std::uint16_t next = k + 1 < n ? big5Word(numerals.data() + 2 * k + 2) : 0;
        const bool place = next && listIndex(before, next) >= 0;
        const bool headUnit = k == 0 && next && listIndex(t.chUnit2, next) >= 0;
        if (place || headUnit) {
            numerals[2 * k] = static_cast<char>(liang & 0xFF);
            numerals[2 * k + 1] = static_cast<char>(liang >> 8);
        }
    }
}

void getSubStr(char* out, const char* text, short& pos, const char* stops, short outSize) {
    if (outSize < 1) return;
    short n = 0;
    // pos moves over the whole field even when out is already full, so a field that is cut short
    // does not spill into the next. It stops on the delimiter itself, which the caller has to step
    // over.
    while (text[pos] && text[pos] != '\n' && text[pos] != '\r' && !std::strchr(stops, text[pos])) {
        if (n + 1 < outSize) out[n++] = text[pos];
        ++pos;
    }
    while (n > 0 && (out[n - 1] == ' ' || out[n - 1] == '\t')) --n;
    out[n] = '\0';
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// p[1] is read only when p[0] is not NUL, so a pointer to the end of a string is allowed.
bool isDigitEx(const char* p) {
    if (isDigit(p[0])) return true;
    if (!p[0] || !p[1]) return false;
    const NumberTables& t = numberTables();
    const int i = listIndex(t.chNum, big5Word(p));
    return i >= 20 && i <= 29;  // ０..９
}

// The low three bits of a code hold the tone, where 2 stands for the third tone and 1 for the
// second. Links are set whatever the settings say; only the tone change depends on them.
void readTogether(voiceUnit* units, short n) {
    if (n < 1) return;
    if (n == 1) {
        units[0].setLink(Link::Alone);
        return;
    }
    units[0].setLink(Link::First);
    for (short k = 1; k + 1 < n; ++k) units[k].setLink(Link::Inside);
    units[n - 1].setLink(Link::Last);
    if (!settings().toneChangeOn()) return;
    // Goes from the end in pairs: three third tones, as in 五五五, become third, second, third. The
    // changed unit can no longer trigger a change in the one before it, so the extra step back
    // skips that comparison.
    for (short k = static_cast<short>(n - 1); k > 0; --k) {
        if (pcodeTone(units[k].pcode()) == 2 && pcodeTone(units[k - 1].pcode()) == 2) {
            units[k - 1].setPcode(static_cast<std::uint16_t>((units[k - 1].pcode() & ~7u) | 1));
            --k;
        }
    }
}

// Only the three tone bits of code are replaced. The value 3 is the fourth tone, so 一 before 萬
// gets the second tone and before 千 the fourth.
void setFreqDependOnNext(std::uint16_t& code, std::uint16_t next) {
    const std::uint16_t tone = pcodeTone(next & 0x3FFF) == 3 ? 1 : 3;
    code = static_cast<std::uint16_t>((code & ~7u) | tone);
}

void readNumberTogether(std::uint16_t first, voiceUnit* units, short n, std::uint16_t second) {
    // 一 keeps its tone before 十 (一十): the rule for 一 says so, and numbers read it so.
    static const std::uint16_t ten = big5Word(U8ToB5("十").c_str());
    static const std::uint16_t formalTen = big5Word(U8ToB5("拾").c_str());
    // The tone of 一 is set before linking and needs a second unit to look at. It ends as second or
    // fourth, so the third-tone rule in readTogether leaves it alone.
    if (n >= 2 && isOne(first) && second != ten && second != formalTen) {
        std::uint16_t c = units[0].pcode();
        setFreqDependOnNext(c, units[1].pcode());
        units[0].setPcode(c);
    }
    readTogether(units, n);
}

// Reads a stretch without group units in two steps: up to the first 百 or 十 as one word, then the
// remainder. 二百三十五 becomes 二百 and 三十五. A stretch with no such place word, like the digits of a
// telephone number, is all remainder.
void readNumUnder9999(const std::uint16_t* chars, voiceUnit* units, short n) {
    if (n <= 0) return;
    const NumberTables& t = numberTables();
    short head = 0;
    for (short k = 0; k < n; ++k)
        if (listIndex(t.cu9999, chars[k]) >= 0) {
            head = static_cast<short>(k + 1);
            break;
        }
    if (head > 0) readNumberTogether(chars[0], units, head, head > 1 ? chars[1] : 0);
    chars += head;
    units += head;
    short rest = static_cast<short>(n - head);
    if (rest <= 0) return;
    if (rest <= 3) {
        readTogether(units, rest);
    } else if (rest == 4) {
        readTogether(units, 2);
        readTogether(units + 2, 2);
    } else if (rest == 5) {
        readTogether(units, 2);
        readTogether(units + 2, 3);
    } else {
        // Groups of four counted from the end; the first takes what is left over.
        short lead = static_cast<short>(rest % 4);
        // Ten numerals become words of 2, 4 and 4, seven become 3 and 4, and eight have no lead.
        if (lead) readTogether(units, lead);
        for (short k = lead; k < rest; k = static_cast<short>(k + 4)) readTogether(units + k, 4);
    }
}

// Cuts the run at each group unit, point or 千. In 一萬二千三百 the words are 一萬, 二千 and, from the tail
// after the last unit, 三百.
void readNumberString(const std::uint16_t* chars, voiceUnit* units, short n) {
    const NumberTables& t = numberTables();
    // The fixed readings go in before any linking, because the tone rules for 一 and for third
    // tones look at the codes of the neighbours.
    for (short k = 0; k < n; ++k) {
        const int fixed = listIndex(t.adjLst, chars[k]);
        if (fixed >= 0) units[k].setPcode(t.phnLst[fixed]);
    }
    short start = 0;
    for (short i = 0; i < n; ++i) {
        if (listIndex(t.chUnit, chars[i]) < 0) continue;
        const short part = static_cast<short>(i - start);
        if (part <= 1 && i > 0) {
            // One numeral and its group unit read together (一萬, 三點).
            const short from = static_cast<short>(part == 1 ? start : i - 1);
            readNumberTogether(chars[from], units + from, static_cast<short>(i - from + 1), chars[from + 1]);
        } else {
            // A longer part is read on its own and its unit stands alone: 二十三萬 gives 二十三 and 萬. A
            // unit that opens the run has an empty part, which readNumUnder9999 ignores.
            readNumUnder9999(chars + start, units + start, part);
            units[i].setLink(Link::Alone);
        }
        start = static_cast<short>(i + 1);
    }
    readNumUnder9999(chars + start, units + start, static_cast<short>(n - start));
}

// Turns the digits into numerals and hands each comma-separated group to readNumberString, so
// 1,234 links as 1 and 234. A point at the very end is dropped, and other characters are skipped.
// On failure, units may already be partly filled.
short makeVoiceOfNumber(const multiPcodeBase* tables, const char* digits, voiceUnit* units, short max) {
    const NumberTables& t = numberTables();
    std::uint16_t chars[64];
    short n = 0, groupStart = 0;
    auto endGroup = [&]() -> bool {
        // An empty group, as left by two commas in a row, passes through harmlessly.
        if (n - groupStart >= 50) return false;
        readNumberString(chars + groupStart, units + groupStart, static_cast<short>(n - groupStart));
        groupStart = n;
        return true;
    };
    for (const char* p = digits; *p; ++p) {
        std::uint16_t c = 0;
        if (isDigit(*p)) c = t.chNum[*p - '0'];
        else if (*p == '.' && p[1] != '\0') c = t.chNum[32];  // ．
        else if (*p == ',') {
            if (!endGroup()) return static_cast<short>(max + 1);
            continue;
        } else continue;
        if (n >= max || n >= 64) return static_cast<short>(max + 1);
        units[n] = voiceUnit();
        // Without tables the units keep code 0. The point still gets its reading later, from the
        // fixed list.
        units[n].setPcode(static_cast<std::uint16_t>(tables ? tables->b52pcode(c) : 0));
        chars[n++] = c;
    }
    if (!endGroup()) return static_cast<short>(max + 1);
    return n;
}

short makeVoiceOfForeign(const multiPcodeBase* tables, const char* letters, voiceUnit* units, short max) {
    const NumberTables& t = numberTables();
    short n = 0, wordStart = 0;
    // The loop has no end condition, so the closing NUL goes through the branch for non-letters
    // and links the last word before the break. Several blanks in a row only make empty words,
    // which readTogether ignores.
    for (const char* p = letters;; ++p) {
        const char c = *p;
        const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        if (!letter) {
            readTogether(units + wordStart, static_cast<short>(n - wordStart));
            wordStart = n;
            if (!c) break;
            continue;
        }
        if (n >= max || n - wordStart >= 49) return static_cast<short>(max + 1);
        // Clearing bit 0x20 turns an ASCII lower-case letter into its capital, and the capital's
        // distance from A is the position in EngChar.
        const std::uint16_t wide = t.EngChar[(c & ~0x20) - 'A'];
        units[n] = voiceUnit();
        units[n].setPcode(static_cast<std::uint16_t>(tables ? tables->b52pcode(wide) : 0));
        ++n;
    }
    return n;
}

short makeVoiceOfPhrase(std::uint16_t symbol, voiceUnit* units, short max) {
    const NumberTables& t = numberTables();
    const int i = listIndex(t.dbUnit, symbol);
    if (i < 0) return 0;
    // The return value is the number of units needed, so a caller must compare it with max before
    // using the units.
    if (max < 2) return 2;
    units[0] = voiceUnit();
    units[1] = voiceUnit();
    units[0].setPcode(t.dbPhnLst[i][0]);
    units[1].setPcode(t.dbPhnLst[i][1]);
    readTogether(units, 2);
    return 2;
}

void readForeignString(voiceUnit* units, short n) {
    short start = 0;
    for (short k = 0; k <= n; ++k) {
        // k == n is tested first, so the unit past the end is not read. That last round closes the
        // final word.
        if (k == n || units[k].pcode() == 0) {
            readTogether(units + start, static_cast<short>(k - start));
            start = static_cast<short>(k + 1);
        }
    }
}

}  // namespace S2P
