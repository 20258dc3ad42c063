// Syllable selection under the table's counts, and the choice of one character per syllable.
#include "SpeechTableBuilder.h"

#include "common/PinyinToZhuyin.h"
#include "common/Big5Filter.h"
#include "common/Syllable.h"

#include <algorithm>
#include <functional>
#include <cstdint>
#include <set>
#include <sstream>
#include <tuple>
#include <utf8.h>

namespace SpeechTable {
namespace {

// Unihan's reading fields, best attested for Taiwan use first.
const char* const kReadingFields[] = {"kMandarin", "kTGHZ2013", "kXHC1983", "kHanyuPinyin"};

// Rows the table must hold whatever the sources say.
const std::pair<const char*, const char*> kFixedRows[] = {
    {"ㄇㄚ", "媽"}, {"ㄇㄚˊ", "麻"}, {"ㄇㄚˇ", "馬"}, {"ㄇㄚˋ", "罵"}, {"ㄇㄚ˙", "嗎"}, {"ㄉㄜ˙", "的"},
    {"ㄉㄜˊ", "德"}, {"ㄕˋ", "是"}, {"ㄏㄠˇ", "好"}, {"ㄧ", "依"}, {"ㄧˊ", "怡"}, {"ㄧˇ", "乙"},
    {"ㄧˋ", "亦"}, {"ㄨ", "屋"}, {"ㄩ", "淤"}, {"ㄦˊ", "而"}, {"ㄖㄥ", "扔"}, {"ㄖㄥˇ", "扔"},
    {"ㄖㄥˋ", "扔"}, {"ㄙㄢ", "３"}, {"ㄌㄧㄡˋ", "６"}, {"ㄌㄧㄥˊ", "０"},
};
// Letters whose one-letter key reads as the letter itself.
const char* const kSelfLetters = "ㄅㄆㄇㄈㄉㄊㄋㄌㄍㄎㄏㄐㄑㄒㄖㄘㄚㄛㄜㄟㄠㄤㄦ";
// The one letter without a key of its own.
const char* const kNoKeyLetter = "ㄝ";

// Invalid UTF-8 gives an empty list instead of an exception, so callers see a length of 0 and drop
// the text through their own size tests.
std::vector<std::uint32_t> codePoints(const std::string& s) {
    std::vector<std::uint32_t> out;
    if (!utf8::is_valid(s.begin(), s.end())) return out;
    for (auto it = s.begin(); it != s.end();) out.push_back(utf8::next(it, s.end()));
    return out;
}

std::string fromCodePoint(std::uint32_t cp) {
    std::string s;
    utf8::append(static_cast<char32_t>(cp), std::back_inserter(s));
    return s;
}

// The range runs from ㄅ to ㄩ and leaves out the tone marks, which lie in another block.
bool isBopomofoLetter(std::uint32_t cp) { return cp >= 0x3105 && cp <= 0x3129; }
bool isUnifiedIdeograph(std::uint32_t cp) { return cp >= 0x4E00 && cp <= 0x9FFF; }

// The tone mark counts as well: "ㄇㄚ" has length 2 and "ㄇㄚˊ" has length 3. The length quotas in
// tableShape are meant in this sense.
int keyLength(const std::string& key) { return static_cast<int>(codePoints(key).size()); }

// Returns -1 for a key that does not parse as a syllable, which is how wellFormed in buildTable
// turns such keys away.
int keyTone(const std::string& key) {
    DataBuild::SyllableParts parts;
    return DataBuild::parseSyllable(key, parts) ? parts.tone : -1;
}

// A code point written in 4 to 6 hex digits.
bool parseHex(const std::string& digits, std::uint32_t& cp) {
    // Six hex digits need 24 bits at most, so the sum below cannot overflow; the last test then
    // refuses values beyond the Unicode range, such as 110000.
    if (digits.size() < 4 || digits.size() > 6) return false;
    cp = 0;
    for (char c : digits) {
        const int d = c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'F' ? c - 'A' + 10 : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
        if (d < 0) return false;
        cp = cp * 16 + static_cast<std::uint32_t>(d);
    }
    return cp <= 0x10FFFF;
}

// Each line "U+XXXX<TAB>field<TAB>value"; calls f(code point, field, value); other lines are skipped.
template <typename F>
void forEachUnihanLine(const std::string& text, F f) {
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("U+", 0) != 0) continue;
        const auto tab1 = line.find('\t');
        // A missing first tab is carried over as npos, so the single test on tab2 covers both
        // tabs.
        const auto tab2 = tab1 == std::string::npos ? tab1 : line.find('\t', tab1 + 1);
        if (tab2 == std::string::npos) continue;
        std::uint32_t cp = 0;
        // In "U+4E00<TAB>..." tab1 is 6, so the four characters from position 2 are the digits.
        if (!parseHex(line.substr(2, tab1 - 2), cp)) continue;
        f(cp, line.substr(tab1 + 1, tab2 - tab1 - 1), line.substr(tab2 + 1));
    }
}

std::vector<std::string> split(const std::string& s, char separator) {
    std::vector<std::string> out;
    std::string piece;
    std::istringstream in(s);
    while (std::getline(in, piece, separator))
        if (!piece.empty()) out.push_back(piece);
    return out;
}

// Characters that are only simplified forms: their traditional variants do not include themselves.
std::set<std::uint32_t> simplifiedOnly(const std::string& variants) {
    // A character may list itself among its traditional variants: a value "U+540E U+5F8C" on the
    // line of U+540E keeps it out of the set, while "U+5F8C" alone would put it in.
    std::set<std::uint32_t> out;
    forEachUnihanLine(variants, [&](std::uint32_t cp, const std::string& field, const std::string& value) {
        if (field != "kTraditionalVariant") return;
        bool self = false;
        for (const std::string& v : split(value, ' ')) {
            std::uint32_t variant = 0;
            if (v.rfind("U+", 0) == 0 && parseHex(v.substr(2), variant) && variant == cp) self = true;
        }
        if (!self) out.insert(cp);
    });
    return out;
}

// Toned syllable -> field -> characters read so.
using Readings = std::map<std::string, std::map<std::string, std::set<std::uint32_t>>>;

Readings unihanReadings(const std::string& text, const std::set<std::uint32_t>& simplified) {
    Readings out;
    forEachUnihanLine(text, [&](std::uint32_t cp, const std::string& field, const std::string& value) {
        if (std::find(std::begin(kReadingFields), std::end(kReadingFields), field) == std::end(kReadingFields)) return;
        // Simplified and non-ideograph characters are dropped here already, so valuesOf need not
        // test the Unihan characters again.
        if (!isUnifiedIdeograph(cp) || simplified.count(cp)) return;
        for (const std::string& entry : split(value, ' ')) {
            // "mā", or "21070.120:mā,ma" with a dictionary position in front.
            const auto colon = entry.rfind(':');
            // Without a colon the whole entry is pinyin. "21070.120:mā,ma" gives "mā" and "ma",
            // and each is filed under its own toned key; a spelling that cannot be converted comes
            // back empty and is passed over.
            for (const std::string& pinyin : split(colon == std::string::npos ? entry : entry.substr(colon + 1), ',')) {
                const std::string key = DataBuild::pinyinToZhuyin(pinyin);
                if (!key.empty()) out[key][field].insert(cp);
            }
        }
    });
    return out;
}

// Whether counts a (taken) plus some of r (still open) can meet the shape exactly: a small max-flow from the
// lengths to the tones, each cell carrying at most its open syllables.
bool feasible(const Shape& shape, const std::map<std::pair<int, int>, std::size_t>& taken,
              const std::map<std::pair<int, int>, std::size_t>& open) {
    std::vector<int> lengths, tones;
    for (const auto& l : shape.byLength) lengths.push_back(l.first);
    for (const auto& t : shape.byTone) tones.push_back(t.first);
    const int L = static_cast<int>(lengths.size()), T = static_cast<int>(tones.size());
    // Nodes are numbered lengths first, then tones, then source and sink. With 4 lengths and 5
    // tones the source is 9, the sink 10 and n is 11.
    const int n = L + T + 2, source = L + T, sink = L + T + 1;
    std::vector<std::vector<long long>> cap(n, std::vector<long long>(n, 0));
    long long needed = 0;
    for (int i = 0; i < L; ++i) {
        // What is still wanted of this length: with a quota of 36 and 10 taken, 26 remain and
        // become the capacity out of the source. A negative rest means the quota is already
        // exceeded.
        long long rest = static_cast<long long>(shape.byLength.at(lengths[i]));
        for (int tone : tones) {
            auto it = taken.find({lengths[i], tone});
            if (it != taken.end()) rest -= static_cast<long long>(it->second);
        }
        if (rest < 0) return false;
        cap[source][i] = rest;
        needed += rest;
    }
    long long toneNeeded = 0;
    for (int j = 0; j < T; ++j) {
        long long rest = static_cast<long long>(shape.byTone.at(tones[j]));
        for (int length : lengths) {
            auto it = taken.find({length, tones[j]});
            if (it != taken.end()) rest -= static_cast<long long>(it->second);
        }
        if (rest < 0) return false;
        cap[L + j][sink] = rest;
        toneNeeded += rest;
    }
    // Each syllable fills one place in a length and one in a tone, so unequal remainders cannot
    // both be met.
    if (needed != toneNeeded) return false;
    for (int i = 0; i < L; ++i)
        for (int j = 0; j < T; ++j) {
            auto it = open.find({lengths[i], tones[j]});
            if (it != open.end()) cap[i][L + j] = static_cast<long long>(it->second);
        }
    long long flow = 0;
    // Each round finds a shortest path with spare capacity by breadth-first search and fills it.
    // The capacity added in the reverse direction lets a later path undo an earlier choice. The
    // capacities are whole numbers, so a push adds at least 1 and the loop ends.
    for (;;) {
        std::vector<int> parent(n, -1);
        parent[source] = source;
        std::vector<int> queue{source};
        for (std::size_t q = 0; q < queue.size() && parent[sink] < 0; ++q)
            for (int v = 0; v < n; ++v)
                if (parent[v] < 0 && cap[queue[q]][v] > 0) {
                    parent[v] = queue[q];
                    queue.push_back(v);
                }
        if (parent[sink] < 0) break;
        long long push = -1;
        for (int v = sink; v != source; v = parent[v])
            push = push < 0 ? cap[parent[v]][v] : std::min(push, cap[parent[v]][v]);
        for (int v = sink; v != source; v = parent[v]) {
            cap[parent[v]][v] -= push;
            cap[v][parent[v]] += push;
        }
        flow += push;
    }
    // A smaller flow means that some length or tone cannot be filled from the open syllables.
    return flow == needed;
}

// A syllable that may enter the table. buildTable keeps pointers to these in chosen, owner and
// other lists, so the candidates vector must not change once selection has begun.
struct Candidate {
    std::string key;
    bool fromChewing = false;
    std::vector<std::uint32_t> values;  // acceptable characters, preferred first
    std::tuple<int, long long, long long, long long, std::string> rank;  // ascending = better
};

}  // namespace

Shape tableShape() {
    Shape s;
    // Lengths and tones both add up to 1424 keys, and feasible refuses a shape where they differ.
    // With 1399 distinct values, 25 of the keys repeat a character that another key holds.
    s.byLength = {{1, 36}, {2, 250}, {3, 739}, {4, 399}};
    s.byTone = {{0, 361}, {1, 287}, {2, 349}, {3, 371}, {4, 56}};
    s.distinctValues = 1399;
    return s;
}

// Ranks the syllables of both sources, picks those that meet the shape, then gives each pick a
// character so that the number of distinct ones comes out right. On false, reason says why; rows
// may already be filled if it was the final shape check that failed.
bool buildTable(const std::vector<DataBuild::ChewingPhrase>& phrases, const std::string& readingsText,
                const std::string& variantsText, std::vector<Row>& rows, Report& report, std::string& reason) {
    rows.clear();
    report = Report();
    const Shape shape = tableShape();
    DataBuild::Big5Filter big5;

    // libchewing: single characters per syllable in candidate order, and how many phrases hold each syllable.
    std::map<std::string, std::vector<std::uint32_t>> chewingChars;
    std::map<std::string, long long> uses;
    for (const DataBuild::ChewingPhrase& p : phrases) {
        // Counts occurrences over phrases of every length, single characters included, so a phrase
        // with the same syllable twice adds 2.
        for (const std::string& s : p.syllables) ++uses[s];
        if (p.syllables.size() != 1) continue;
        const auto cps = codePoints(p.text);
        const auto key = codePoints(p.syllables[0]);
        // The order of phrases is kept as the order of preference, and both principal and valuesOf
        // rely on it.
        if (cps.size() == 1 && !key.empty() && isBopomofoLetter(key[0])) chewingChars[p.syllables[0]].push_back(cps[0]);
    }
    report.chewingSyllables = chewingChars.size();
    if (chewingChars.empty()) {
        reason = "libchewing's dictionary holds no single characters";
        return false;
    }
    // The dictionary's syllable numbering must be the one read: check a few syllables everyone knows.
    for (const auto& anchor : {std::make_pair("ㄇㄚ", 0x5ABDu), std::make_pair("ㄇㄚˊ", 0x9EBBu),
                               std::make_pair("ㄇㄚˇ", 0x99ACu), std::make_pair("ㄇㄚˋ", 0x7F75u),
                               std::make_pair("ㄇㄚ˙", 0x55CEu)}) {
        // A missing key gets an empty list here, which fails the search below and ends the build,
        // so no empty entry reaches the later steps.
        const auto& chars = chewingChars[anchor.first];
        if (std::find(chars.begin(), chars.end(), anchor.second) == chars.end()) {
            reason = std::string("libchewing's syllable codes are not as expected: ") + anchor.first +
                     " lacks " + fromCodePoint(anchor.second);
            return false;
        }
    }

    // A character's principal reading: the syllable it ranks best under, the commoner syllable on a tie.
    std::map<std::uint32_t, std::tuple<std::size_t, long long, std::string>> principal;
    for (const auto& entry : chewingChars)
        for (std::size_t i = 0; i < entry.second.size(); ++i) {
            // The smallest tuple wins. A character first under one syllable and fourth under
            // another belongs to the first; at equal positions, uses of 50 and 20 compare as -50
            // and -20, so the commoner syllable wins, and the key text settles what is left.
            auto candidate = std::make_tuple(i, -uses[entry.first], entry.first);
            auto it = principal.find(entry.second[i]);
            if (it == principal.end() || candidate < it->second) principal[entry.second[i]] = candidate;
        }
    // A character that libchewing does not list has no entry in principal and passes for any
    // syllable.
    auto isPrincipal = [&](std::uint32_t cp, const std::string& key) {
        auto it = principal.find(cp);
        return it == principal.end() || std::get<2>(it->second) == key;
    };

    const std::set<std::uint32_t> simplified = simplifiedOnly(variantsText);
    const Readings readings = unihanReadings(readingsText, simplified);
    auto acceptable = [&](std::uint32_t cp) { return isUnifiedIdeograph(cp) && !simplified.count(cp); };

    std::map<std::string, std::string> fixed;
    for (const auto& row : kFixedRows) fixed[row.first] = row.second;
    // A letter stands for itself, as in ㄅ with the value "ㄅ". No letter here is also a key in
    // kFixedRows, so nothing is overwritten.
    for (std::uint32_t cp : codePoints(kSelfLetters)) fixed[fromCodePoint(cp)] = fromCodePoint(cp);

    // Candidates: every toned syllable with a usable character, ranked.
    std::vector<Candidate> candidates;
    // Key form: one to three letters (initial, medial, final in that order) and the tone mark.
    auto wellFormed = [](const std::string& key) { return keyTone(key) >= 0; };
    // Collects the characters for a key without duplicates: libchewing's in their order, then
    // Unihan's field by field as kReadingFields ranks them.
    auto valuesOf = [&](const std::string& key) {
        std::vector<std::uint32_t> values;
        auto c = chewingChars.find(key);
        if (c != chewingChars.end())
            for (std::uint32_t cp : c->second)
                if (acceptable(cp) && std::find(values.begin(), values.end(), cp) == values.end()) values.push_back(cp);
        auto r = readings.find(key);
        if (r != readings.end())
            for (const char* field : kReadingFields) {
                auto f = r->second.find(field);
                if (f == r->second.end()) continue;
                for (std::uint32_t cp : f->second)
                    if (std::find(values.begin(), values.end(), cp) == values.end()) values.push_back(cp);
            }
        // Moves characters that Big5 can encode to the front. The partition has to be stable, or
        // the order of preference within both groups would be lost.
        std::stable_partition(values.begin(), values.end(),
                              [&](std::uint32_t cp) { return big5.encodesCodePoint(cp); });
        return values;
    };
    for (const auto& entry : chewingChars) {
        if (entry.first == kNoKeyLetter || !wellFormed(entry.first)) continue;
        Candidate c;
        c.key = entry.first;
        c.fromChewing = true;
        c.values = valuesOf(c.key);
        // A fixed syllable stays even without characters, because its value comes from fixed and
        // not from this list.
        if (c.values.empty() && !fixed.count(c.key)) continue;
        // Fixed syllables get 0 and other libchewing ones 1, then the commoner come first. The
        // zeros only fill places that the Unihan ranks use, and the key at the end rules out ties,
        // so the result does not hang on how the sort treats equals.
        c.rank = std::make_tuple(fixed.count(c.key) ? 0 : 1, -uses[c.key], 0LL, 0LL, c.key);
        candidates.push_back(c);
    }
    for (const auto& entry : readings) {
        // Syllables that libchewing has were made into candidates above, with their Unihan
        // characters merged in by valuesOf.
        if (chewingChars.count(entry.first) || entry.first == kNoKeyLetter || !wellFormed(entry.first)) continue;
        ++report.unihanSyllables;
        Candidate c;
        c.key = entry.first;
        c.values = valuesOf(c.key);
        if (c.values.empty()) continue;
        long long charCount = 0;
        for (const auto& f : entry.second) charCount += static_cast<long long>(f.second.size());
        // The leading 2 puts these behind libchewing's syllables. Among them a first character in
        // Big5 counts most, then the number of fields that attest the syllable, then the number of
        // characters.
        c.rank = std::make_tuple(2, big5.encodesCodePoint(c.values[0]) ? 0LL : 1LL,
                                 -static_cast<long long>(entry.second.size()), -charCount, c.key);
        candidates.push_back(c);
    }
    for (const auto& row : fixed)
        if (std::none_of(candidates.begin(), candidates.end(), [&](const Candidate& c) { return c.key == row.first; })) {
            reason = "the sources lack the syllable " + row.first;
            return false;
        }
    std::sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) { return a.rank < b.rank; });

    // Greedy selection in rank order, each syllable kept only while the counts stay reachable.
    auto cell = [](const std::string& key) { return std::make_pair(keyLength(key), keyTone(key)); };
    std::map<std::pair<int, int>, std::size_t> taken, open;
    for (const Candidate& c : candidates) ++open[cell(c.key)];
    // Checked before anything is taken, since the selection below starts from counts that can be
    // reached and keeps them so.
    if (!feasible(shape, taken, open)) {
        reason = "the sources do not hold enough syllables of each length and tone";
        return false;
    }
    std::vector<const Candidate*> chosen;
    for (const Candidate& c : candidates) {
        const auto at = cell(c.key);
        // The candidate leaves open for good, whether kept or dropped. Dropping it cannot make the
        // counts unreachable: if a solution had needed a syllable of this length and tone, taking
        // this one would have passed.
        --open[at];
        ++taken[at];
        if (feasible(shape, taken, open)) {
            chosen.push_back(&c);
            if (!c.fromChewing) report.addedUnihan.push_back(c.key);
        } else {
            --taken[at];
            if (fixed.count(c.key)) {
                reason = "the fixed syllable " + c.key + " does not fit the counts";
                return false;
            }
            if (c.fromChewing) report.droppedChewing.push_back(c.key);
        }
    }

    // Characters: fixed rows first, then each syllable's own unused character, then shared ones.
    std::map<std::string, std::string> value;
    std::set<std::string> used;                          // the distinct values so far
    std::map<std::string, const Candidate*> owner;       // a character's syllable, fixed rows excluded
    for (const Candidate* c : chosen)
        if (fixed.count(c->key)) {
            value[c->key] = fixed[c->key];
            // A character repeated among the fixed rows counts once: 扔 serves three keys but adds
            // one distinct value.
            used.insert(fixed[c->key]);
        }
    std::vector<const Candidate*> byUse;
    for (const Candidate* c : chosen)
        if (!fixed.count(c->key)) byUse.push_back(c);
    // Common syllables choose their characters first. Equal counts fall back on the key, which
    // keeps the order repeatable.
    std::stable_sort(byUse.begin(), byUse.end(), [&](const Candidate* a, const Candidate* b) {
        return std::make_pair(-uses[a->key], a->key) < std::make_pair(-uses[b->key], b->key);
    });
    std::vector<const Candidate*> withoutOwn;
    for (const Candidate* c : byUse) {
        // Takes the first character that belongs to this syllable by principal reading and is
        // still free. Without the principal test a common syllable could take a character better
        // known under a rarer one.
        auto own = std::find_if(c->values.begin(), c->values.end(), [&](std::uint32_t cp) {
            return isPrincipal(cp, c->key) && !used.count(fromCodePoint(cp));
        });
        if (own == c->values.end()) {
            withoutOwn.push_back(c);
            continue;
        }
        value[c->key] = fromCodePoint(*own);
        used.insert(value[c->key]);
        // Characters of fixed rows are left out of owner, so one that is in used but not in owner
        // is known to be fixed; claim depends on this.
        owner[value[c->key]] = c;
    }
    // A distinct character for c, moving earlier owners on to their next characters where needed
    // (an augmenting path); fixed rows never move. The character new to the table goes into fresh.
    std::string fresh;
    // An owner only ever moves to another character whose principal reading is its syllable.
    std::function<bool(const Candidate*, std::set<std::string>&, bool)> claim =
        [&](const Candidate* c, std::set<std::string>& seen, bool ownOnly) {
        // If c wants X and its holder can move to a free Y, the inner call gives Y to the holder
        // and sets fresh to Y, then c gets X. The set seen stops the search from circling, and a
        // call that fails changes nothing else.
        for (std::uint32_t cp : c->values) {
            if (ownOnly && !isPrincipal(cp, c->key)) continue;
            const std::string ch = fromCodePoint(cp);
            if (seen.count(ch)) continue;
            seen.insert(ch);
            auto held = owner.find(ch);
            if (held == owner.end() && used.count(ch)) continue;  // a fixed row's
            if (held == owner.end()) fresh = ch;
            if (held == owner.end() || claim(held->second, seen, true)) {
                owner[ch] = c;
                value[c->key] = ch;
                return true;
            }
        }
        return false;
    };
    // The table needs an exact number of distinct values: syllables that can share nothing get a new character
    // first claim on the room left; the others, commoner first, get new characters while room remains, else share.
    auto canShare = [&](const Candidate* c) {
        // The answer can turn from false to true as used grows, so mayTakeNew asks again each time
        // instead of keeping the result.
        return std::any_of(c->values.begin(), c->values.end(),
                           [&](std::uint32_t cp) { return used.count(fromCodePoint(cp)) > 0; });
    };
    // First free characters only, then by moving owners; syllables left over share.
    std::set<const Candidate*> undecided(withoutOwn.begin(), withoutOwn.end());
    auto mayTakeNew = [&](const Candidate* c) {
        // A syllable with nothing to share must get a new character whatever the count. For the
        // others, 1390 used and 8 reserved leave room for one more, while 9 reserved make 1399 and
        // the syllable has to wait.
        if (!canShare(c)) return true;
        std::size_t reserved = 0;
        for (const Candidate* other : undecided)
            if (other != c && !canShare(other)) ++reserved;
        return used.size() + reserved < shape.distinctValues;
    };
    // The first round leaves existing owners alone; the second lets claim move them, for syllables
    // whose characters are taken.
    for (bool moving : {false, true})
        for (const Candidate* c : withoutOwn) {
            if (!undecided.count(c) || !mayTakeNew(c)) continue;
            std::set<std::string> seen;
            bool got = false;
            if (moving) {
                got = claim(c, seen, false);
            } else {
                auto free = std::find_if(c->values.begin(), c->values.end(),
                                         [&](std::uint32_t cp) { return !used.count(fromCodePoint(cp)); });
                if (free != c->values.end()) {
                    fresh = fromCodePoint(*free);
                    owner[fresh] = c;
                    value[c->key] = fresh;
                    got = true;
                }
            }
            if (got) {
                // However many owners moved, one success adds just one character to the table, the
                // one in fresh.
                used.insert(fresh);
                undecided.erase(c);
            }
        }
    for (const Candidate* c : withoutOwn) {
        if (!undecided.count(c)) continue;
        if (!canShare(c)) {
            reason = "no character can be found for the syllable " + c->key;
            return false;
        }
        // Shares the most common of its characters already in the table.
        auto shared = std::find_if(c->values.begin(), c->values.end(),
                                   [&](std::uint32_t cp) { return used.count(fromCodePoint(cp)) > 0; });
        // Sharing leaves used and owner alone, so the number of distinct values stays as it was.
        value[c->key] = fromCodePoint(*shared);
    }
    report.distinctValues = used.size();

    for (const Candidate* c : chosen) rows.push_back(Row{c->key, value[c->key]});
    auto order = [](const Row& r) {
        DataBuild::SyllableParts p;
        // The keys passed wellFormed, which uses the same parser, so the parts are filled in and
        // the result needs no test.
        DataBuild::parseSyllable(r.key, p);
        return std::make_tuple(p.initial, p.medial, p.final, p.tone);
    };
    std::sort(rows.begin(), rows.end(), [&](const Row& a, const Row& b) { return order(a) < order(b); });

    // The table's shape, checked whole.
    std::map<int, std::size_t> byLength, byTone;
    for (const Row& r : rows) {
        ++byLength[keyLength(r.key)];
        ++byTone[keyTone(r.key)];
    }
    // The maps are compared whole, so an unexpected length or tone fails as well as a wrong count.
    // The steps above hold back new characters near 1399 but cannot ensure that it is reached, for
    // instance when free characters run out; this test catches that.
    if (byLength != shape.byLength || byTone != shape.byTone || report.distinctValues != shape.distinctValues) {
        std::ostringstream why;
        why << "the table has " << rows.size() << " keys and " << report.distinctValues
            << " distinct values, not the required shape";
        reason = why.str();
        return false;
    }
    return true;
}

}  // namespace SpeechTable
