// The number mode, the literal flag and the kept digits, walking a sentence once.
#include "filters/NumberRewrite.h"

#include "filters/ChineseSYS.h"
#include "filters/NumberReading.h"
#include "filters/S2PCode.h"
#include "filters/S2PSettings.h"
#include "util/AVUtf8.h"

#include <cstring>
#include <string>

namespace S2P {

namespace {

// The trigger words in Big5, converted once so that they can be compared directly with the bytes
// of a sentence.
struct Words {
    std::string announcing[6];  // 電話 請電 分機 帳號 西元 公元
    std::uint16_t zhuan, zi, yuan;
    Words() {
        const char* const w[] = {"電話", "請電", "分機", "帳號", "西元", "公元"};
        for (int i = 0; i < 6; ++i) announcing[i] = U8ToB5(w[i]);
        zhuan = big5Word(U8ToB5("轉").c_str());
        zi = big5Word(U8ToB5("自").c_str());
        yuan = big5Word(U8ToB5("元").c_str());
    }
};
const Words& words() {
    static const Words w;
    return w;
}

bool isLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// Only the text is raised to capitals, so word itself must be given in capitals.
bool sameIgnoringCase(const std::string& s, std::size_t at, const char* word) {
    const std::size_t n = std::strlen(word);
    if (at + n > s.size()) return false;
    for (std::size_t k = 0; k < n; ++k)
        if (upper(s[at + k]) != word[k]) return false;
    return true;
}

// Whether 元 occurs at a character boundary from at on.
bool yuanFollows(const std::string& s, std::size_t at) {
    // Steps two bytes over a Big5 character, since a trail byte taken for a lead byte could give a
    // false match. The search runs to the end of the sentence, so 元 need not stand next to the
    // number.
    for (std::size_t i = at; i + 1 < s.size();) {
        if (static_cast<unsigned char>(s[i]) >= 0x80) {
            if (big5Word(s.data() + i) == words().yuan) return true;
            i += 2;
        } else {
            ++i;
        }
    }
    return false;
}

// Commas are not counted but leading zeros are, so the result is an upper bound for the digits
// getChiNum groups.
std::size_t integerDigits(const std::string& run) {
    std::size_t n = 0;
    for (char c : run) {
        if (c == '.') break;
        if (isDigit(c)) ++n;
    }
    return n;
}

}  // namespace

// Walks a copy of the sentence and collects the new text in out. Two modes steer the digits:
// number lasts until something changes it, while literal is used up by the next digit run. When an
// element does not fit, the loop stops with p still on it, and that position is the result.
std::size_t analysisNumInSentence(char* sentence, std::size_t capacity, setPhObj* forced, RewriteState* state,
                                  std::vector<int>* rewrittenAt) {
    if (!sentence || capacity == 0) return 0;
    // The copy is needed because the result goes back into the same buffer and may be longer than
    // the input. The walk also alters the copy at one point.
    std::string in(sentence, strnlen(sentence, capacity));
    if (rewrittenAt) rewrittenAt->assign(in.size(), -1);
    // Bytes [from, from + count) of the sentence became what is written from here on.
    auto mapTo = [&](std::size_t from, std::size_t count, std::size_t at) {
        if (!rewrittenAt) return;
        for (std::size_t k = from; k < from + count && k < rewrittenAt->size(); ++k) (*rewrittenAt)[k] = static_cast<int>(at);
    };
    // One byte of the buffer is held back for the closing NUL.
    const std::size_t limit = capacity - 1 < kRewriteLimit ? capacity - 1 : kRewriteLimit;
    std::string out;
    int units = 0;
    bool number = state && state->set ? state->number : settings().digitReading != 0;
    bool literal = state && state->set && state->literal;
    int kept = state && state->set ? state->kept : 0;
    auto fits = [&](std::size_t bytes) { return out.size() + bytes <= limit; };
    auto putWord = [&](std::uint16_t w) {
        out.push_back(static_cast<char>(w & 0xFF));
        out.push_back(static_cast<char>(w >> 8));
        ++units;
    };

    std::size_t p = 0;
    const std::size_t n = in.size();
    while (p < n) {
        const char c = in[p];
        if (static_cast<unsigned char>(c) >= 0x80) {
            if (p + 1 >= n) {  // a lead byte without its trail byte
                ++p;
                continue;
            }
            if (!fits(2)) break;
            // After 電話 and the like the digits are read one by one. kept is cleared as well,
            // because otherwise digits before the word, as in 12電話34, would switch number on again
            // a few lines below and cancel literal.
            for (const std::string& w : words().announcing) {
                if (in.compare(p, w.size(), w) == 0) {
                    literal = true;
                    number = false;
                    kept = 0;
                }
            }
            const std::uint16_t w = big5Word(in.data() + p);
            mapTo(p, 2, out.size());
            putWord(w);
            // A character right after digits kept as digits switches number reading on: in 3個15,
            // the 3 stays a digit, 個 sets number, and 15 becomes 十五. 轉 is the exception, so an
            // extension after a telephone number is still read digit by digit.
            if (kept > 0) {
                if (w == words().zhuan) {
                    literal = true;
                    number = false;
                } else {
                    number = true;
                }
            }
            if (number) literal = false;
            kept = 0;
            p += 2;
            continue;
        }
        // The reading belongs to the character before the tag, so a tag with nothing written
        // before it is not treated as one.
        if (in.compare(p, 4, "/CP=") == 0 && !out.empty() && p + 4 < n) {
            const std::size_t slash = in.find('/', p + 4);
            if (slash == std::string::npos) {  // not a tag: what follows reads as if it were not there
                p += 4;
                continue;
            }
            if (forced) {
                const std::string zhuyin = in.substr(p + 4, slash - p - 4);
                std::uint16_t codes[8] = {};
                ChineseSYS::getPcode(reinterpret_cast<const unsigned char*>(zhuyin.c_str()), codes, 8);
                forced->add(static_cast<std::uint8_t>(out.size() / 2 - 1), codes[0]);
            }
            p = slash;  // the closing "/" is read as itself
            continue;
        }
        // This tag counts only directly after 自. Its text, from the x up to the next slash or the
        // end of the sentence, is recorded for that character and left out of the result.
        if (in.compare(p, 5, "/CT=x") == 0 && out.size() >= 2 && big5Word(out.data() + out.size() - 2) == words().zi) {
            const std::size_t slash = in.find('/', p + 4);
            const std::size_t end = slash == std::string::npos ? n : slash;
            if (forced && units > 0) {
                const std::string text = in.substr(p + 4, end - p - 4);
                forced->add(static_cast<std::uint8_t>(units - 1), 0, text.c_str(), text.size());
            }
            p = end;
            continue;
        }
        if (c == '$') {
            number = true;
            literal = false;
        }
        // Matches a bracket holding two or three characters that begin with a digit, such as (02)
        // or (049). Because number goes off too, the digits after the bracket also stay digits,
        // although literal ends with the first run.
        const bool areaCode = c == '(' && p + 1 < n && isDigit(in[p + 1]) &&
                              ((p + 3 < n && in[p + 3] == ')') || (p + 4 < n && in[p + 4] == ')'));
        if (sameIgnoringCase(in, p, "TEL") || areaCode) {
            literal = true;
            number = false;
            kept = 0;
        }
        const bool runStarts = isDigit(c) || ((c == '.' || c == ',') && p + 1 < n && isDigit(in[p + 1]));
        if (runStarts) {
            std::size_t q = p;
            while (q < n && (isDigit(in[q]) || in[q] == '.' || in[q] == ',')) ++q;
            std::string run = in.substr(p, q - p);
            if (q < n && isLetter(in[q])) literal = true;
            // A point at the end of a run closes the sentence rather than starting decimals. For
            // "12." the run becomes 12 and the point in the copy becomes a colon, which the next
            // round writes in full width.
            if (run.size() >= 2 && run.back() == '.') {
                run.pop_back();
                in[p + run.size()] = ':';  // read again as the next character
                if (run.size() >= 2 && run.back() == ',') run.pop_back();
            } else if (run.size() >= 2 && run.back() == ',') {
                run.pop_back();
            }
            if (yuanFollows(in, p + run.size())) number = true;
            // A single digit stays as it is, and literal wins over number. The limit of 28 digits
            // is seven groups of four, the most getChiNum can name with its six group units.
            bool asDigits = run.size() == 1 || literal || !number || run.size() > 63 || integerDigits(run) > 28;
            std::string numerals;
            if (!asDigits) {
                numerals = getChiNum(run);
                if (settings().numberTwo == 2) AdjustChiNum2(numerals);
                // With text already written, the walk stops here and the number opens the next
                // piece whole, rather than being split.
                if (!fits(numerals.size())) {
                    if (!out.empty()) break;
                    asDigits = true;  // a number that alone would pass the limit is read digit by digit
                }
            }
            if (asDigits) {
                std::size_t take = run.size();
                if (!fits(take)) {
                    if (!out.empty()) break;
                    // A digit run longer than the limit is cut, and the remaining digits are left
                    // for the next call.
                    take = limit;
                }
                mapTo(p, take, out.size());
                out.append(run, 0, take);
                units += static_cast<int>(take);
                // Lets the next Chinese character know that digits came before it.
                ++kept;
                p += take;
            } else {
                mapTo(p, run.size(), out.size());
                out += numerals;
                units += static_cast<int>(numerals.size() / 2);
                p += run.size();
            }
            // literal covers one run only; later digits follow number unless something sets it
            // again.
            literal = false;
            continue;
        }
        // Digits after a letter are read one by one, as in A4.
        if (isLetter(c)) literal = true;
        // In literal mode each listed character is written, letters as capitals. Otherwise only
        // punctuation is, and of a row of equal marks just the last one, so "!!!" gives one ！.
        // Characters without a full-width form, such as the blank, are dropped.
        std::uint16_t wide = 0;
        if (literal) wide = fullWidthOf(upper(c), false);
        else if (!(p + 1 < n && in[p + 1] == c)) wide = fullWidthOf(c, true);
        if (wide) {
            if (!fits(2)) break;
            mapTo(p, 1, out.size());
            putWord(wide);
        }
        ++p;
    }
    // If nothing was written, the buffer keeps its old text although the returned count covers
    // what was walked over.
    if (!out.empty()) {
        std::memcpy(sentence, out.data(), out.size());
        sentence[out.size()] = '\0';
    }
    if (state) *state = RewriteState{true, number, literal, kept};
    return p;
}

}  // namespace S2P
