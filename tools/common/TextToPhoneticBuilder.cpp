// Readings of every Big5 character and the records of its words, fitted to the engine's limits.
#include "common/TextToPhoneticBuilder.h"

#include "common/EngineTableBuilder.h"
#include "phonetic/PhoneticCode.h"
#include "util/AVUtf8.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utf8.h>

namespace DataBuild {
namespace {

// Builds the polyphone table and the word records in one pass over the lexicon's data. Readings
// are gathered per character, sorted, and laid out by Big5 index; three limits then trim them in
// turn: readings per character, places on the wide list, and the size of the multi-reading area.
// Records name a reading by its position in the character's list, so they are made only after the
// last trim. Words whose readings did not survive are counted and left out, and each length is
// finally cut to the record limit.
constexpr std::uint16_t kFirstCode = 0x40A4;  // 一, A4 40
// The lead byte sits in the low half of a code, so the bytes F9 FE are held as 0xFEF9.
constexpr std::uint16_t kLastCode = 0xFEF9;   // F9 FE
constexpr std::size_t kMaxReadings = 13;
constexpr std::size_t kWideMax = 32;
constexpr std::size_t kMultiCodes = 4096;
constexpr std::size_t kMaxRecords = 65535;

struct Reading {
    std::uint16_t code = 0;
    bool principal = false;
    double use = 0;
    std::uint32_t order = 0;  // syllable sort key: the tie-break
};

// A reading without use gets a very low finite value, since the logarithm of zero would be minus
// infinity and would spoil the score.
double log10Of(double use) { return use > 0 ? std::log10(use) : -20.0; }

// Principal first, then by use, then by syllable order.
bool before(const Reading& a, const Reading& b) {
    // The principal reading leads even when another is used more. Trimming cuts from the back, so
    // this order also decides which readings are lost first.
    if (a.principal != b.principal) return a.principal;
    if (a.use != b.use) return a.use > b.use;
    return a.order < b.order;
}

double totalUse(const std::vector<Reading>& r) {
    double t = 0;
    for (const Reading& x : r) t += x.use;
    return t;
}

}  // namespace

TextToPhoneticBuilder::TextToPhoneticBuilder(ReadingWeights weights) : m_weights(weights) {}

DataResult TextToPhoneticBuilder::build(const Lexicon& lexicon, std::uint32_t stamp, TextToPhoneticTables& out) const {
    // The weights are checked before out is reset, so on failure the caller's tables are left as
    // they were.
    const char* why = nullptr;
    if (!m_weights.valid(&why)) return DataResult::failure(DataStatus::Invalid, std::string("reading weights: ") + why);
    out = TextToPhoneticTables();
    TextToPhoneticCounts& counts = out.counts;

    std::map<std::string, std::vector<Reading>> byChar;
    for (const SyllableEntry& s : lexicon.syllables) {
        const std::uint16_t code = phoneticCode(s.zhuyin);
        if (code == 0) continue;
        for (const SyllableCharacter& c : s.characters) {
            if (!c.big5) continue;
            std::vector<Reading>& list = byChar[c.character];
            // A character can meet the same code again; the first occurrence is kept, because a
            // repeat would use up a place and could never be found by the word search, which stops
            // at the first match.
            if (std::any_of(list.begin(), list.end(), [code](const Reading& r) { return r.code == code; })) continue;
            list.push_back(Reading{code, c.principal, c.aloneUse + c.wordUse, syllableSortKey(s.zhuyin)});
        }
    }

    // Both end codes belong to the table, hence the added one.
    const int indices = b5Diff(kLastCode, kFirstCode) + 1;
    counts.indices = static_cast<std::size_t>(indices);
    std::vector<std::vector<Reading>> table(static_cast<std::size_t>(indices));
    std::vector<std::string> text(static_cast<std::size_t>(indices));
    for (int i = 0; i < indices; ++i) {
        const std::uint16_t w = b5Seek(kFirstCode, i);
        const std::string bytes{static_cast<char>(w & 0xFF), static_cast<char>(w >> 8)};
        const std::string u8 = B5ToU8(bytes);
        // Codes that are no character, or whose character converts back to other bytes, keep an
        // empty entry. A character that Big5 encodes twice thus gets its readings under one code
        // only.
        if (u8.empty() || U8ToB5(u8) != bytes) continue;
        text[i] = u8;
        auto it = byChar.find(u8);
        std::vector<Reading> r;
        if (it != byChar.end()) {
            r = it->second;
        } else {
            auto m = lexicon.mandarin.find(u8);
            const std::uint16_t code = m == lexicon.mandarin.end() ? 0 : phoneticCode(m->second);
            if (code == 0) continue;
            // The fallback is the sole reading, so it counts as principal and its zero use and
            // sort key compare with nothing.
            r.push_back(Reading{code, true, 0, 0});
            ++counts.fromMandarin;
        }
        std::stable_sort(r.begin(), r.end(), before);
        if (r.size() > kMaxReadings) {
            counts.droppedOverThirteen += r.size() - kMaxReadings;
            r.resize(kMaxReadings);
        }
        table[i] = r;
    }

    // The wide list holds 32 characters of five to eight readings: the most used keep theirs.
    std::vector<int> wide;
    for (int i = 0; i < indices; ++i)
        if (table[i].size() >= 5 && table[i].size() <= 8) wide.push_back(i);
    // The sort is stable, so characters of equal use stay in Big5 order and the result is
    // repeatable.
    std::stable_sort(wide.begin(), wide.end(), [&](int a, int b) { return totalUse(table[a]) > totalUse(table[b]); });
    // Cutting to four readings takes a character out of the five-to-eight group: one with seven
    // readings loses three. Characters with nine or more are not in this group and stay whole.
    for (std::size_t k = kWideMax; k < wide.size(); ++k) {
        counts.droppedWideList += table[wide[k]].size() - 4;
        table[wide[k]].resize(4);
    }
    // First readings must lie below code 4,096 of the multi-reading area: drop the least used
    // further readings until the area fits.
    auto multiCodes = [&]() {
        // Only characters with two or more readings take room in the area, one code for each
        // reading.
        std::size_t n = 0;
        for (const auto& r : table)
            if (r.size() >= 2) n += r.size();
        return n;
    };
    std::size_t multi = multiCodes();
    if (multi > kMultiCodes) {
        struct Extra {
            int index;
            double use;
        };
        std::vector<Extra> extras;
        // The search starts at the second reading, so a character has one entry fewer than it has
        // readings and can never lose its first.
        for (int i = 0; i < indices; ++i)
            for (std::size_t k = 1; k < table[i].size(); ++k) extras.push_back({i, table[i][k].use});
        std::stable_sort(extras.begin(), extras.end(), [](const Extra& a, const Extra& b) { return a.use < b.use; });
        for (const Extra& e : extras) {
            if (multi <= kMultiCodes) break;
            std::vector<Reading>& r = table[e.index];
            if (r.size() < 2) continue;
            // Going from two readings to one takes both codes out of the area, since a single
            // reading needs none. At 4,097 codes, cutting a pair gives 4,095, while cutting a
            // character with three gives 4,096.
            multi -= r.size() == 2 ? 2 : 1;
            r.pop_back();  // the least used of this character, which the sort reaches in use order
            ++counts.droppedMultiArea;
        }
    }

    out.polyphones.stamp = stamp;
    out.polyphones.firstCode = kFirstCode;
    out.polyphones.readings.resize(static_cast<std::size_t>(indices));
    // Indexed by word length, so slot 0 stays empty.
    std::vector<std::vector<S2P::WordRecordModel>> records(5);
    for (int i = 0; i < indices; ++i) {
        const std::vector<Reading>& r = table[i];
        if (r.empty()) continue;
        ++counts.withReadings;
        counts.readings += r.size();
        if (r.size() >= 2) ++counts.polyphones;
        if (r.size() >= 5 && r.size() <= 8) ++counts.wide;
        // Each reading becomes a one-character record, with k as its position in the list written
        // just above.
        for (std::size_t k = 0; k < r.size(); ++k) {
            out.polyphones.readings[i].push_back(r[k].code);
            S2P::WordRecordModel rec;
            rec.chars = {b5Seek(kFirstCode, i)};
            rec.readings = {static_cast<std::uint8_t>(k)};
            rec.score = m_weights.score(log10Of(r[k].use));
            records[1].push_back(rec);
        }
    }
    // Computed again from the final lists, because the cut for the multi-reading area may have
    // taken a character below five readings.
    std::vector<bool> onWide(static_cast<std::size_t>(indices), false);
    for (int i = 0; i < indices; ++i) onWide[i] = table[i].size() >= 5 && table[i].size() <= 8;

    // Runs parallel to records for lengths 2 to 4, so entry k of both belongs to the same word;
    // slot 1 is never filled.
    std::vector<double> frequency[5];
    for (const Word& w : lexicon.words) {
        if (!w.big5 || w.syllables.size() < 2 || w.syllables.size() > 4) continue;
        S2P::WordRecordModel rec;
        bool ok = true;
        auto it = w.text.begin();
        // Characters and syllables advance together, and a text with fewer characters than
        // syllables is dropped. The first failing character ends the word, so a word adds to one
        // of the two counters at most once.
        for (std::size_t k = 0; k < w.syllables.size() && ok; ++k) {
            std::string ch;
            if (it == w.text.end()) {
                ok = false;
                break;
            }
            utf8::append(utf8::next(it, w.text.end()), std::back_inserter(ch));
            const std::uint16_t b5 = U8CharToB5Char(ch);
            // Anything outside Big5 becomes -1, which the range checks below reject before the
            // table is indexed.
            const int i = isBig5(b5) ? b5Diff(b5, kFirstCode) : -1;
            const std::uint16_t code = phoneticCode(w.syllables[k]);
            std::size_t r = 0;
            if (i >= 0 && i < indices)
                while (r < table[i].size() && table[i][r].code != code) ++r;
            if (i < 0 || i >= indices || r == table[i].size()) {
                ++counts.wordsWithoutReading;
                ok = false;
            } else if (k > 0 && r >= 4 && (!onWide[i] || r > 7)) {
                // From the second character on, positions 4 to 7 need a place on the wide list. A
                // character with nine readings is not on it, so its fifth reading (position 4) is
                // refused here, yet the same reading is accepted at the start of a word.
                ++counts.wordsOffWideList;
                ok = false;
            }
            if (!ok) break;
            rec.chars.push_back(b5);
            rec.readings.push_back(static_cast<std::uint8_t>(r));
        }
        if (!ok) continue;
        rec.firstValue = m_weights.weightA(w.log10Frequency);
        rec.secondValue = m_weights.weightB(w.log10Frequency);
        rec.score = m_weights.score(w.log10Frequency);
        const std::size_t n = rec.chars.size();
        records[n].push_back(rec);
        frequency[n].push_back(w.log10Frequency);
    }
    for (std::size_t n = 1; n <= 4; ++n) {
        std::vector<S2P::WordRecordModel>& v = records[n];
        if (v.size() > kMaxRecords) {
            // Keep the most used; the writer orders what is kept.
            std::vector<std::size_t> order(v.size());
            for (std::size_t k = 0; k < v.size(); ++k) order[k] = k;
            // Single characters compare by score because they have no entry in frequency. Ties
            // keep their input order.
            std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
                const double fa = n == 1 ? v[a].score : frequency[n][a];
                const double fb = n == 1 ? v[b].score : frequency[n][b];
                return fa > fb;
            });
            order.resize(kMaxRecords);
            // Sorting the kept positions puts the records back into input order. Of 70,000
            // records, 4,465 are dropped.
            std::sort(order.begin(), order.end());
            std::vector<S2P::WordRecordModel> kept;
            for (std::size_t k : order) kept.push_back(v[k]);
            counts.overLimit[n] = v.size() - kMaxRecords;
            v.swap(kept);
        }
        counts.records[n] = v.size();
        out.words.records.insert(out.words.records.end(), v.begin(), v.end());
    }
    return DataResult::success();
}

}  // namespace DataBuild
