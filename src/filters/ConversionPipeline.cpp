// Sentences cut from the text, their preparation and analysis, and the reading written out.
#include "filters/ConversionPipeline.h"

#include "filters/BrailleReading.h"
#include "filters/NumberReading.h"
#include "filters/NumberRewrite.h"
#include "filters/S2PCode.h"
#include "filters/S2PSettings.h"
#include "filters/analysisIntegrator.h"
#include "filters/b5EFakeB5.h"
#include "phonetic/PhoneticCode.h"
#include "util/AVUtf8.h"

#include <cstring>
#include <string>
#include <vector>

namespace S2P {

// Turns Big5 text into its phonetic reading, sentence by sentence. convert2Ph has scanSentence cut
// the next sentence, then parseSentence rewrites its numbers, has getSentencePhon analyse it in
// windows, applies the forced readings and lets combineVoc1 link what stayed single. The resulting
// codes are written as items, and what a rewrite left over goes round again with the same
// RewriteState. The analysis and the rare-character table come from g_engine, so
// setConversionEngine has to run first. segmentString stands apart: it copies a text together with
// class marks and needs no engine.
const char gsz_Ph32[] = "";

namespace {

// Shared by the functions below and not owned here: the objects behind its pointers have to
// outlive every conversion that uses them.
ConversionEngine g_engine;

constexpr std::size_t kSentenceBuffer = 4096;
constexpr int kMaxCodes = 256;

// The Big5 forms of the characters the code compares with, converted from the UTF-8 literals once,
// when marks() is first called.
struct Marks {
    std::string period = U8ToB5("。");
    std::string dot = U8ToB5("．");
    std::string middleDot = U8ToB5("‧");
    std::string question = U8ToB5("？");
    std::string smallQuestion = U8ToB5("﹖");
    std::string ellipsis = U8ToB5("…");
    std::uint16_t gong = 0, fen = 0, zi = 0, zhang = 0, dian = 0, zhuan = 0, xi = 0;
    std::string pairs[7];
    std::string romans = U8ToB5("ⅠⅡⅢⅣⅤⅥⅦⅧⅨ");
    std::string wide = U8ToB5("，；（：）！﹖〔〕｛｝＋－×＝，；、：—‧※◎");
    Marks() {
        const char* const last[] = {"公", "分", "自", "帳", "電", "轉", "西"};
        std::uint16_t* slots[] = {&gong, &fen, &zi, &zhang, &dian, &zhuan, &xi};
        for (int i = 0; i < 7; ++i) *slots[i] = big5Word(U8ToB5(last[i]).c_str());
        const char* const p[] = {"電話", "分機", "帳號", "請恰", "請電", "西元", "公元"};
        for (int i = 0; i < 7; ++i) pairs[i] = U8ToB5(p[i]);
    }
};
const Marks& marks() {
    static const Marks m;
    return m;
}

// Reads two bytes at p, so the caller makes sure that both exist.
bool endsSentence(const char* p) {
    return cmpPhCode(gsz_Ph32, p) >= 0 || std::memcmp(p, marks().ellipsis.data(), 2) == 0;
}

// Where the last character of a sentence of n bytes starts: a trail byte such as A1 is no start.
std::size_t lastCharacterAt(const char* sentence, std::size_t n) {
    std::size_t i = 0, last = 0;
    while (i < n) {
        last = i;
        i += static_cast<unsigned char>(sentence[i]) >= 0x80 && i + 1 < n ? 2 : 1;
    }
    return last;
}

// Appends an item to out if it fits with the terminator; false when it does not.
bool putItem(char* out, long capacity, long& used, const std::string& item) {
    // The + 1 is the terminator. With capacity 10 and 5 bytes used, an item of 4 bytes still fits
    // and one of 5 is refused, leaving out as it was.
    if (used + static_cast<long>(item.size()) + 1 > capacity) return false;
    std::memcpy(out + used, item.data(), item.size());
    used += static_cast<long>(item.size());
    out[used] = '\0';
    return true;
}

}  // namespace

void setConversionEngine(const ConversionEngine& engine) { g_engine = engine; }

// Keeps its value until it is written again; a conversion that succeeds does not reset it.
int& engineErrorCode() {
    static int code = 0;
    return code;
}

// Walks from the start, because only that tells lead bytes from trail bytes, and stops at the
// first announcing word near enough to the end. The result counts the bytes from that word to the
// end, so the caller can move them into the next sentence.
int AdjustSentence(const char* sentence) {
    const int L = static_cast<int>(std::strlen(sentence));
    if (L == 0) return 0;
    const Marks& m = marks();
    for (int i = 0; i < L;) {
        const unsigned char c = static_cast<unsigned char>(sentence[i]);
        if (c < 0x80) {
            auto upper = [](char x) { return x >= 'a' && x <= 'z' ? static_cast<char>(x - 32) : x; };
            const bool tel = i + 2 < L && upper(sentence[i]) == 'T' && upper(sentence[i + 1]) == 'E' && upper(sentence[i + 2]) == 'L';
            // Only the last 29 bytes count. With L = 113, a '$' reached at i = 100 gives 13 bytes
            // to move, while one at i = 80 is passed over.
            if ((sentence[i] == '$' || tel) && i > L - 30) return L - i;
            if (i + 4 < L && std::strncmp(sentence + i, "/CP=", 4) == 0 &&
                static_cast<unsigned char>(sentence[i + 4]) == 0xA3 && i > L - 50)
                return L - i;
            ++i;
            continue;
        }
        if (i + 2 >= L) {
            // The last character: these begin the words that announce a number.
            const std::uint16_t w = i + 1 < L ? big5Word(sentence + i) : 0;
            for (std::uint16_t k : {m.gong, m.fen, m.zi, m.zhang, m.dian, m.zhuan, m.xi})
                if (w == k) return 2;
            return 0;
        }
        if (static_cast<unsigned char>(sentence[i + 2]) >= 0x80) {
            // Near the end, two neighbouring two-byte characters are compared as one four-byte
            // word; the distance is measured from the second of them.
            if (i + 2 > L - 50)
                for (const std::string& p : m.pairs)
                    if (std::memcmp(sentence + i, p.data(), 4) == 0) return L - i;
            i += 2;
            continue;
        }
        if (big5Word(sentence + i) == m.zi && std::strncmp(sentence + i + 2, "/CT=x", 5) == 0 && i + 2 > L - 50) return L - i;
        i += 3;
    }
    return 0;
}

namespace {

bool isPause(std::uint16_t w) {
    static const std::uint16_t comma = big5Word(U8ToB5("、").c_str());
    return isBreakBig5(w) || w == comma;
}

}  // namespace

// Works in elements as analysisIntegrator::elementEnd delimits them, not in bytes. Each pass of
// the outer loop translates one window, keeps the units of the elements from keepFrom to keepTo
// and goes on at keepTo. The unit numbers in flags and the positions in unitBytes are shifted from
// the window to the whole sentence.
int getSentencePhon(const char* sentence, unsigned char* flags, voiceUnit* units, short max, std::uint16_t* unitBytes) {
    if (!g_engine.analysis || max <= 0) return kAnalysisRefused;
    const std::size_t length = std::strlen(sentence);
    std::vector<std::size_t> starts;  // where each element starts, then the end
    for (std::size_t i = 0; i < length; i = analysisIntegrator::elementEnd(sentence, length, i)) starts.push_back(i);
    const std::size_t elements = starts.size();
    // The extra entry lets starts[e + 1] give the end of the last element too.
    starts.push_back(length);
    if (flags) std::memset(flags, 0, length);

    // A sentence longer than the analysis takes is read in windows of its limit, cut after the last
    // pause in a window; without one, a window keeps what lies a few elements before its end and
    // the next begins as many elements before that, so that words at the cut see their neighbours.
    // A window still refused (its numbers fill the voice area) is halved, down to the one element
    // that cannot be read.
    const std::size_t limit = static_cast<std::size_t>(g_engine.analysis->maxChars());
    std::vector<voiceUnit> local(static_cast<std::size_t>(max));
    std::vector<std::uint16_t> localBytes(static_cast<std::size_t>(max));
    std::vector<unsigned char> localFlags(length + 1);
    int total = 0;
    std::size_t keepFrom = 0;
    bool clean = true;  // the last cut was at a pause: no context needed before it
    while (keepFrom < elements && total < max) {
        std::size_t window = limit;
        for (;;) {
            // Windows below 32 elements get no context, since it would take up too much of them.
            const std::size_t context = window >= 32 ? 8 : 0;
            // With a limit of 100 and no pause, the first window covers elements 0 to 99 and keeps
            // 0 to 91; the second starts at 84, so 84 to 91 are translated again only as context
            // for 92.
            const std::size_t from = clean || keepFrom < context ? (clean ? keepFrom : 0) : keepFrom - context;
            const std::size_t to = from + window < elements ? from + window : elements;
            std::size_t keepTo = to;
            bool cutAtPause = true;
            if (to < elements) {
                keepTo = keepFrom;
                // Starts at keepFrom, not at from: a pause inside the context belongs to the part
                // already kept. The last pause found wins and stays with the text before it.
                for (std::size_t e = keepFrom; e < to; ++e)
                    if (starts[e + 1] - starts[e] == 2 && isPause(big5Word(sentence + starts[e]))) keepTo = e + 1;
                if (keepTo == keepFrom) {
                    cutAtPause = false;
                    // At least one element is kept, or the outer loop would not move on.
                    keepTo = to - context > keepFrom ? to - context : keepFrom + 1;
                }
            }
            const std::string piece(sentence + starts[from], starts[to] - starts[from]);
            const short got = g_engine.analysis->translate(piece.c_str(), localFlags.data(), local.data(), max,
                                                           localBytes.data());
            // A refused window of 100 is retried with 50, 25, 12 and so on. At one element the
            // refusal is accepted: no unit is stored, and keepFrom still moves past it.
            if (got < 0 && window > 1) {
                window /= 2;
                continue;
            }
            // The units of the kept elements, their bytes and the byte map moved to the sentence.
            const std::size_t lo = starts[keepFrom] - starts[from], hi = starts[keepTo] - starts[from];
            int dropped = 0, kept = 0;
            for (short k = 0; k < got && total + kept < max; ++k) {
                const std::size_t b = localBytes[static_cast<std::size_t>(k)];
                // Units before lo were stored by the previous window. Units at hi or later are
                // neither stored nor counted, as the next window reads them again.
                if (b < lo) {
                    ++dropped;
                } else if (b < hi) {
                    units[total + kept] = local[static_cast<std::size_t>(k)];
                    if (unitBytes) unitBytes[total + kept] = static_cast<std::uint16_t>(b + starts[from]);
                    ++kept;
                }
            }
            // A 0 marks a byte without a unit and stays 0. Other numbers lose the dropped units
            // and gain those stored before: 7 with 5 dropped and 40 stored becomes 42. An entry is
            // one byte, so larger numbers stop at 255.
            if (flags && got > 0)
                for (std::size_t b = lo; b < hi; ++b)
                    if (localFlags[b]) {
                        const int index = localFlags[b] - dropped + total;
                        flags[b + starts[from]] = static_cast<unsigned char>(index > 255 ? 255 : index);
                    }
            total += kept;
            keepFrom = keepTo;
            clean = cutAtPause;
            break;
        }
    }
    return total;
}

// Collects neighbouring syllables whose link is still Alone. Two or more go to readTogether as one
// run. A single one is marked Last when a symbol or the end follows, but stays Alone before a
// syllable that is already linked.
void combineVoc1(voiceUnit* units, short count) {
    short run = 0;
    // Runs one step past the last unit, so that a run reaching the end is closed as well;
    // units[count] itself is not read.
    for (short i = 0; i <= count; ++i) {
        const bool end = i == count;
        const std::uint16_t code = end ? 0 : units[i].pcode();
        // 0x2DFF is the highest value with 22 in the initial's place: 22 << 9 is 0x2C00, and the
        // nine bits below add 0x1FF.
        const bool syllable = !end && code >= 1 && code <= 0x2DFF;
        if (!end && syllable && units[i].link() == Link::Alone) {
            ++run;
            continue;
        }
        if (run >= 2) readTogether(units + i - run, run);
        else if (run == 1 && (end || !syllable)) units[i - 1].setLink(Link::Last);
        run = 0;
    }
}

// The order matters: the number rewrite changes the sentence and fills forced, the analysis then
// supplies the units and the byte map that forced.work needs, and the linking comes last, over the
// units as the forced readings left them.
short zeltoParsing(char* sentence, voiceUnit* units, short max) {
    setPhObj forced;
    analysisNumInSentence(sentence, kSentenceBuffer, &forced);
    unsigned char flags[kSentenceBuffer] = {};
    const int u = getSentencePhon(sentence, flags, units, max);
    // Covers both a refused analysis, which is negative, and a sentence without units.
    if (u < 1) return -1;
    forced.work(sentence, flags, units, static_cast<short>(u));
    combineVoc1(units, static_cast<short>(u));
    return static_cast<short>(u);
}

namespace {

// Where the codes of one sentence come from.
struct SentenceMap {
    std::vector<int> rewrittenAt;           // per byte of the sentence as given (the rewrite's map)
    std::uint16_t unitBytes[kMaxCodes] = {};  // per code, the byte of the rewritten sentence it reads
};

// Follows the steps of the unit version of zeltoParsing, then turns the units into codes: a
// positive one is a phonetic code, 0 a symbol that is written as a blank, and a negative one an
// ASCII character with its sign changed, so 'A' becomes -65. With a map it also records how bytes
// and codes correspond, which mapPiece needs.
short parseSentence(char* sentence, int* codes, bool asciiAsText, std::size_t* consumed, RewriteState* state,
                    SentenceMap* map) {
    setPhObj forced;
    const std::size_t taken =
        analysisNumInSentence(sentence, kSentenceBuffer, &forced, state, map ? &map->rewrittenAt : nullptr);
    if (consumed) *consumed = taken;
    unsigned char flags[kSentenceBuffer] = {};  // one entry per byte of the prepared sentence
    voiceUnit units[kMaxCodes];
    const int u = getSentencePhon(sentence, flags, units, kMaxCodes, map ? map->unitBytes : nullptr);
    if (u < 1) return -1;
    forced.work(sentence, flags, units, static_cast<short>(u));
    combineVoc1(units, static_cast<short>(u));
    const short n = static_cast<short>(u < kMaxCodes ? u : kMaxCodes);
    const std::size_t length = std::strlen(sentence);
    std::size_t j = 0;
    for (short i = 0; i < n; ++i) {
        // j follows the units through the prepared sentence, one byte for an ASCII character and
        // two for any other.
        if (asciiAsText && j < length && static_cast<unsigned char>(sentence[j]) < 0x80) {
            codes[i] = -static_cast<unsigned char>(sentence[j]);
            ++j;
            continue;
        }
        const std::uint16_t c = units[i].pcode();
        codes[i] = !asciiAsText && isSymbolPcode(c) ? 0 : c;
        j += 2;
    }
    return n;
}

// Records, for the bytes [0, consumed) of a piece that starts at sentence byte done, the groups of
// the text they stand for; and, for each code, the text byte of the group it reads.
void mapPiece(const SentenceMap& map, std::size_t consumed, std::size_t done, const std::size_t* sourceOf, short codes,
              ReadingSources& sources, std::vector<std::size_t>& owners) {
    // Neighbouring bytes rewritten at the same place form a group named after its first byte. If
    // rewrittenAt is {0, 0, 6, 6}, first becomes {0, 0, 2, 2}. A byte without a place in the map
    // is a group of its own.
    std::vector<std::size_t> first(consumed);  // each byte's group, as a byte of the piece
    for (std::size_t j = 0; j < consumed; ++j) {
        const int at = j < map.rewrittenAt.size() ? map.rewrittenAt[j] : -1;
        first[j] = j > 0 && at >= 0 && map.rewrittenAt[j - 1] == at ? first[j - 1] : j;
        const std::size_t source = sourceOf[done + j];
        // Goes through sourceOf because a sentence byte need not sit at the same offset in the
        // text: a line break of one byte became a two-byte mark, and control characters were left
        // out.
        if (source < sources.group.size()) sources.group[source] = sourceOf[done + first[j]];
    }
    // codes is -1 when the piece gave no unit; the list is then empty.
    owners.assign(static_cast<std::size_t>(codes > 0 ? codes : 0), ReadingSources::kNone);
    for (short i = 0; i < codes; ++i) {
        // The last byte whose rewriting begins at or before the code's element.
        std::size_t owner = ReadingSources::kNone;
        // With rewrittenAt {0, 0, 6, 6}, a code read at byte 2 has j = 1 as its last match and so
        // belongs to the group of byte 0; one read at byte 6 ends at j = 3, the group of byte 2.
        for (std::size_t j = 0; j < consumed && j < map.rewrittenAt.size(); ++j)
            if (map.rewrittenAt[j] >= 0 && map.rewrittenAt[j] <= map.unitBytes[i]) owner = j;
        if (owner != ReadingSources::kNone) owners[static_cast<std::size_t>(i)] = sourceOf[done + first[owner]];
    }
}

}  // namespace

short zeltoParsing(char* sentence, int* codes, bool asciiAsText, std::size_t* consumed, RewriteState* state) {
    return parseSentence(sentence, codes, asciiAsText, consumed, state, nullptr);
}

// Copies bytes until a sentence end, the cut or the end of the text, and moves t along. No
// terminator is written: the caller's zeroed buffer supplies it. The tests run from line breaks
// through control characters and end marks to plain characters, and the first that matches
// decides.
std::size_t scanSentence(const char* text, std::size_t length, std::size_t& t, char* sentence, const SentenceRules& rules,
                         std::size_t* sourceOf) {
    const Marks& m = marks();
    std::size_t n = 0;
    // Where the next count bytes of the sentence come from.
    auto from = [&](std::size_t at, std::size_t count) {
        if (sourceOf)
            for (std::size_t k = 0; k < count; ++k) sourceOf[n + k] = at;
    };
    while (t < length) {
        // Tested before a character is copied, so a two-byte one that starts at byte 112 is still
        // completed, and the sentence has 114 bytes.
        if (n >= rules.cut) {
            std::size_t i = 0;
            while (i < n) i += static_cast<unsigned char>(sentence[i]) >= 0x80 ? 2 : 1;
            if (i > n && t < length) {  // the walk ends on a lead byte without its trail
                sentence[--n] = '\0';
                --t;
            }
            const int k = AdjustSentence(sentence);
            // A k that covers the whole sentence is ignored: giving everything back would leave an
            // empty sentence and the same text to scan again, and convert2Ph would never get past
            // it.
            if (k > 0 && static_cast<std::size_t>(k) < n) {
                n -= static_cast<std::size_t>(k);
                t -= static_cast<std::size_t>(k);
                std::memset(sentence + n, 0, static_cast<std::size_t>(k));
            }
            break;
        }
        const char c = text[t];
        const char next = t + 1 < length ? text[t + 1] : '\0';
        // Either order of the pair counts as one line break. Line breaks before the first
        // character of a sentence are skipped, so blank lines yield no sentences.
        if ((c == '\n' && next == '\r') || (c == '\r' && next == '\n')) {
            t += 2;
            if (n == 0) continue;
            from(t - 2, 2);
            std::memcpy(sentence + n, m.period.data(), 2);
            n += 2;
            break;
        }
        if (c == '\n') {
            ++t;
            if (n == 0) continue;
            // Both bytes of the added mark point to the one line-break byte.
            from(t - 1, 2);
            std::memcpy(sentence + n, m.period.data(), 2);
            n += 2;
            break;
        }
        // Also drops tabs and a lone '\r', which therefore do not end a sentence.
        if (static_cast<unsigned char>(c) < 0x20) {
            ++t;
            continue;
        }
        if (t + 1 < length && (std::memcmp(text + t, m.dot.data(), 2) == 0 || std::memcmp(text + t, m.question.data(), 2) == 0)) {
            const std::string& with = std::memcmp(text + t, m.dot.data(), 2) == 0 ? m.middleDot : m.smallQuestion;
            from(t, 2);
            std::memcpy(sentence + n, with.data(), 2);
            n += 2;
            t += 2;
            break;
        }
        if (t + 1 < length && (endsSentence(text + t) || (*rules.extraEnds && cmpPhCode(rules.extraEnds, text + t) >= 0))) {
            from(t, 2);
            std::memcpy(sentence + n, text + t, 2);
            n += 2;
            t += 2;
            break;
        }
        if (c == '!' || c == ';' || c == '?') {
            from(t, 1);
            sentence[n++] = c;
            ++t;
            break;
        }
        if (static_cast<unsigned char>(c) >= 0x81 && t + 1 < length) {
            std::uint16_t w = big5Word(text + t);
            // A rare character is replaced by one the table gives for the same sound. It stays two
            // bytes long, so the positions in sourceOf keep their step.
            if (g_engine.rare && b5EFakeB5::isRareArea(big5Order(w))) w = g_engine.rare->getSameVoiceB5(w);
            from(t, 2);
            // The word holds the lead byte in its low half: A4 40 is 0x40A4 and goes back as A4,
            // then 40.
            sentence[n++] = static_cast<char>(w & 0xFF);
            sentence[n++] = static_cast<char>(w >> 8);
            t += 2;
            continue;
        }
        from(t, 1);
        sentence[n++] = c;
        ++t;
    }
    return n;
}

// The outer loop takes one sentence per pass, the inner one the pieces into which the number
// rewrite divides it. Both stop at the first item that does not fit, so out ends with a whole
// item. The result counts items, not bytes.
long convert2Ph(const char* text, char* out, long capacity, bool, bool asciiAsText, ReadingSources* sources) {
    if (!out) {
        engineErrorCode() = -51;
        return -51;
    }
    if (capacity < 1) return 0;
    out[0] = '\0';
    long used = 0, items = 0;
    if (!text) return 0;
    std::vector<int> codes(2 * std::strlen(text) + kMaxCodes);
    const std::size_t length = std::strlen(text);
    if (sources) {
        sources->item.clear();
        sources->group.resize(length);
        // At the start each byte is a group of its own; mapPiece later joins those that were
        // rewritten together.
        for (std::size_t k = 0; k < length; ++k) sources->group[k] = k;
    }
    std::vector<std::size_t> sourceOf(kSentenceBuffer), owners;
    SentenceMap map;
    std::size_t t = 0;
    bool full = false;
    while (t < length && !full) {
        // Has to be new and zeroed for each sentence, as scanSentence relies on the zeros for its
        // terminator.
        char sentence[kSentenceBuffer] = {};
        std::size_t n = scanSentence(text, length, t, sentence, SentenceRules(), sourceOf.data());
        // Happens only when the rest of the text was skipped; t is then at the end and the loop
        // stops.
        if (n == 0) continue;
        std::string tail;
        std::size_t tailSource = ReadingSources::kNone;
        // The end mark is taken off before the analysis and written after the readings as itself.
        // The check with lastCharacterAt makes sure that the last two bytes are one character and
        // not a trail byte with its neighbour.
        if (n >= 2 && lastCharacterAt(sentence, n) == n - 2 && endsSentence(sentence + n - 2)) {
            tailSource = sourceOf[n - 2];
            tail.assign(sentence + n - 2, 2);
            n -= 2;
            sentence[n] = '\0';
        }
        // A rewrite that stops short leaves the rest of the sentence: it is read as one of its own.
        std::string pending(sentence, n);
        RewriteState state;  // the rest reads on in the modes where the rewrite stopped
        std::size_t done = 0;
        while (!pending.empty() && !full) {
            char work[kSentenceBuffer] = {};
            std::memcpy(work, pending.data(), pending.size());
            std::size_t consumed = pending.size();
            const short got = parseSentence(work, codes.data(), asciiAsText, &consumed, &state, sources ? &map : nullptr);
            if (sources) mapPiece(map, consumed < pending.size() ? consumed : pending.size(), done, sourceOf.data(), got,
                                  *sources, owners);
            for (short i = 0; i < got && !full; ++i) {
                std::string item;
                if (codes[i] > 0) {
                    char zhuyin[kPcodeStrSize];
                    item = pcode2str14(static_cast<std::uint16_t>(codes[i]), zhuyin);
                } else if (codes[i] < 0) {
                    item.assign(1, static_cast<char>(-codes[i]));
                }
                // A code of 0 adds nothing before this, so its item is a single space.
                item += ' ';
                if (putItem(out, capacity, used, item)) {
                    ++items;
                    // Added only once the item is written, which keeps sources->item in step with
                    // the items in out.
                    if (sources) sources->item.push_back(owners[static_cast<std::size_t>(i)]);
                } else {
                    full = true;
                }
            }
            // A rewrite that took nothing would be given the same text again without end.
            if (consumed == 0 || consumed >= pending.size()) break;
            pending.erase(0, consumed);
            // Keeps the index into sourceOf right for the next piece, whose byte 0 is byte done of
            // the sentence.
            done += consumed;
        }
        if (!tail.empty() && !full) {
            if (putItem(out, capacity, used, tail + " ")) {
                ++items;
                if (sources) sources->item.push_back(tailSource);
            } else {
                full = true;
            }
        }
    }
    return items;
}

// Overwrites the blanks with terminators, so out is a valid string of the new length at once.
std::size_t trimBlanks(char* out, std::size_t len) {
    while (len > 0 && out[len - 1] == ' ') out[--len] = '\0';
    return len;
}

int searchChiList(const unsigned char* list, const char* character) {
    return cmpPhCode(reinterpret_cast<const char*>(list), character);
}

// Copies the text item by item through put, which stores one mark for each: '1' for a two-byte
// character, '2' for punctuation, '9' for a number and '0' for other single bytes. The item after
// a punctuation mark gets '8' instead. When either buffer is full the copy stops, and both are
// still terminated.
void segmentString(const char* text, char* out, std::size_t outSize, char* marksOut, std::size_t marksSize) {
    if (outSize == 0 || marksSize == 0) return;
    const Marks& m = marks();
    std::size_t o = 0, k = 0;
    char nextMark = 0;
    auto put = [&](const char* bytes, std::size_t n, char mark) {
        // Both buffers are checked before either is written, each with room for its terminator, so
        // no item is left without its mark.
        if (o + n + 1 > outSize || k + 2 > marksSize) return false;
        std::memcpy(out + o, bytes, n);
        o += n;
        marksOut[k++] = nextMark ? nextMark : mark;
        nextMark = 0;
        return true;
    };
    const std::size_t length = std::strlen(text);
    for (std::size_t i = 0; i < length;) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 0x80 && i + 1 < length) {
            const int roman = cmpPhCode(m.romans.c_str(), text + i);
            const int punct = cmpPhCode(m.wide.c_str(), text + i);
            if (roman >= 0) {
                // Position 0 in the list gives '1' and position 3 gives '4'.
                const char digit = static_cast<char>('1' + roman);
                if (!put(&digit, 1, '9')) break;
            } else if (punct >= 0) {
                o = trimBlanks(out, o);
                if (!put(text + i, 2, '2')) break;
                nextMark = '8';
            } else if (!put(text + i, 2, '1')) {
                break;
            }
            i += 2;
            continue;
        }
        if (isDigit(static_cast<char>(c))) {
            std::size_t j = i;
            while (j < length && isDigit(text[j])) ++j;
            // A run of digits is one item: 2024 becomes #2024 with a single '9'.
            std::string run = "#" + std::string(text + i, j - i);
            if (!put(run.data(), run.size(), '9')) break;
            i = j;
            continue;
        }
        // strchr also finds the terminator of its list, hence the test that c is not 0.
        if (std::strchr(",;(:)!?[]{}+-*=", static_cast<char>(c)) && c) {
            o = trimBlanks(out, o);
            if (!put(text + i, 1, '2')) break;
            nextMark = '8';
            ++i;
            continue;
        }
        // A blank after punctuation uses up the '8': in ",A" the letter is marked '8', in ", A"
        // both the blank and the letter get '0'.
        if (c == ' ') nextMark = nextMark == '8' ? '0' : nextMark;
        if (!put(text + i, 1, '0')) break;
        ++i;
    }
    out[o] = '\0';
    marksOut[k] = '\0';
}

}  // namespace S2P
