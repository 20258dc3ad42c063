// Turns what the readers read into the lexicon.
#include "common/LexiconBuilder.h"

#include "common/Characters.h"
#include "common/PinyinRules.h"
#include "common/Syllable.h"

#include <utf8.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <cstdlib>
#include <limits>
#include <set>
#include <tuple>

namespace DataBuild {
namespace {

const char* const kYi = "一";
const char* const kBu = "不";

std::uint32_t firstCodePoint(const std::string& text) {
    auto it = text.begin();
    return text.empty() ? 0 : utf8::next(it, text.end());
}

// Whether the reading holds 一 as ㄧ or 不 as ㄅㄨˋ, and no changed tone of either.
bool hasCitationTone(const std::vector<std::string>& chars, const std::vector<std::string>& syllables) {
    if (chars.size() != syllables.size()) return false;
    bool citation = false;
    for (std::size_t i = 0; i < chars.size(); ++i) {
        if (chars[i] == kYi) {
            if (syllables[i] != "ㄧ") return false;
            citation = true;
        } else if (chars[i] == kBu) {
            if (syllables[i] != "ㄅㄨˋ") return false;
            citation = true;
        }
    }
    return citation;
}

bool isToneMarkOnly(const std::string& s) { return s == "ˊ" || s == "ˇ" || s == "ˋ" || s == "˙" || s == "ˉ"; }

// Working state of one syllable while the lexicon is built.
struct SyllableWork {
    std::map<std::string, std::size_t> position;  // character -> index in the entry's list
};

// The reading of a word from its parts: words of the phrase source in their most frequent reading
// and characters that have one reading only, as few parts as can cover it; empty when no such
// cover exists.
std::vector<std::string> readingFromParts(const std::string& text, const std::map<std::string, std::set<std::string>>& readingsOf,
                                          const std::map<std::string, std::map<std::vector<std::string>, std::uint32_t>>& words) {
    const std::vector<std::string> chars = splitCharacters(text);
    const std::size_t n = chars.size();
    if (n < 2) return {};
    // parts[i]: the fewest parts that read the first i characters; reading[i]: their reading.
    const std::size_t none = std::numeric_limits<std::size_t>::max();
    std::vector<std::size_t> parts(n + 1, none);
    std::vector<std::vector<std::string>> reading(n + 1);
    parts[0] = 0;
    for (std::size_t i = 0; i < n; ++i) {
        if (parts[i] == none) continue;
        auto offer = [&](std::size_t end, const std::vector<std::string>& syllables) {
            if (parts[i] + 1 >= parts[end]) return;
            parts[end] = parts[i] + 1;
            reading[end] = reading[i];
            reading[end].insert(reading[end].end(), syllables.begin(), syllables.end());
        };
        auto single = readingsOf.find(chars[i]);
        if (single != readingsOf.end() && single->second.size() == 1) offer(i + 1, {*single->second.begin()});
        std::string piece = chars[i];
        for (std::size_t j = i + 1; j < n; ++j) {
            piece += chars[j];
            if (j + 1 - i == n) break;  // the word itself is what is missing
            auto w = words.find(piece);
            if (w == words.end() || w->second.empty()) continue;
            auto most = w->second.begin();
            for (auto r = w->second.begin(); r != w->second.end(); ++r)
                if (r->second > most->second) most = r;
            offer(j + 1, most->first);
        }
    }
    return parts[n] == none ? std::vector<std::string>() : reading[n];
}

}  // namespace

LexiconBuilder::LexiconBuilder(BuildOptions options) : m_options(options) {}

std::vector<std::string> LexiconBuilder::citationTones(const std::string& text, const std::vector<std::string>& syllables) {
    std::vector<std::string> chars = splitCharacters(text);
    std::vector<std::string> out = syllables;
    if (chars.size() != syllables.size()) return out;
    for (std::size_t i = 0; i < chars.size(); ++i) {
        SyllableParts p;
        if (!parseSyllable(syllables[i], p)) continue;
        // 一 is ㄧ, changed to ㄧˊ/ㄧˋ (and neutral) before other syllables; 不 is ㄅㄨˋ, changed to ㄅㄨˊ (and neutral).
        if (chars[i] == kYi && p.initial == 0 && p.medial == 1 && p.final == 0 && p.tone != 0) {
            out[i] = "ㄧ";
        } else if (chars[i] == kBu && p.initial == 1 && p.medial == 2 && p.final == 0 && (p.tone == 1 || p.tone == 4)) {
            out[i] = "ㄅㄨˋ";
        }
    }
    return out;
}

DataResult LexiconBuilder::build(const LexiconSources& sources, Lexicon& lexicon) {
    lexicon = Lexicon();
    DataResult r = buildSyllablesAndWords(sources, lexicon);
    if (!r.ok()) return r;
    orderCharacters(lexicon);
    fitDivisor(lexicon, m_options.recordDivisor);
    buildPinyin(lexicon);
    buildShapes(sources, lexicon);
    buildRadicals(sources, lexicon);
    for (const auto& m : sources.mandarin) {
        std::string ch;
        utf8::append(static_cast<char32_t>(m.first), std::back_inserter(ch));
        if (m_big5.encodes(ch)) lexicon.mandarin.emplace(ch, m.second);
    }
    lexicon.reindex();
    return DataResult::success();
}

DataResult LexiconBuilder::buildSyllablesAndWords(const LexiconSources& sources, Lexicon& lexicon) {
    LexiconCounts& counts = lexicon.counts;
    double total = 0;
    for (const auto& kv : sources.corpus) total += static_cast<double>(kv.second);
    if (total <= 0) return DataResult::failure(DataStatus::Invalid, "the word corpus counts nothing");

    std::map<std::string, std::size_t> syllableIndex;
    std::vector<SyllableWork> work;
    auto syllableFor = [&](const std::string& zhuyin) -> std::size_t {
        auto it = syllableIndex.find(zhuyin);
        if (it != syllableIndex.end()) return it->second;
        syllableIndex.emplace(zhuyin, lexicon.syllables.size());
        lexicon.syllables.push_back(SyllableEntry{zhuyin, {}});
        work.emplace_back();
        return lexicon.syllables.size() - 1;
    };
    // Adds the character under the syllable after those already there; false when it was there.
    auto addCharacter = [&](const std::string& zhuyin, const std::string& ch) -> bool {
        std::size_t s = syllableFor(zhuyin);
        auto& list = lexicon.syllables[s].characters;
        if (!work[s].position.emplace(ch, list.size()).second) return false;
        SyllableCharacter c;
        c.character = ch;
        c.big5 = m_big5.encodes(ch);
        c.sourceRank = list.size();
        list.push_back(c);
        return true;
    };

    std::vector<const ChewingPhrase*> ordered;
    for (const ChewingPhrase& p : sources.phrases) ordered.push_back(&p);
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const ChewingPhrase* a, const ChewingPhrase* b) { return a->order < b->order; });

    // word -> reading -> source frequency
    std::map<std::string, std::map<std::vector<std::string>, std::uint32_t>> wordReadings;
    for (const ChewingPhrase* p : ordered) {
        ++counts.phrasesRead;
        std::vector<std::string> chars = splitCharacters(p->text);
        if (chars.empty() || chars.size() != p->syllables.size())
            return DataResult::failure(DataStatus::Invalid, "phrase \"" + p->text + "\" does not have one syllable per character");
        bool letterless = false;
        std::vector<std::string> syllables;  // in the one spelling composeSyllable gives ("ㄅㄚˉ" is "ㄅㄚ")
        for (const std::string& s : p->syllables) {
            SyllableParts parts;
            if (isToneMarkOnly(s)) letterless = true;
            else if (!parseSyllable(s, parts))
                return DataResult::failure(DataStatus::Invalid, "phrase \"" + p->text + "\": \"" + s + "\" is no Zhuyin syllable");
            syllables.push_back(composeSyllable(parts));
        }
        if (letterless) {
            ++counts.droppedNoLetter;
            continue;
        }
        if (chars.size() == 1) {
            if (!addCharacter(syllables[0], chars[0])) ++counts.duplicateReadings;
            continue;
        }
        auto& readings = wordReadings[p->text];
        auto ins = readings.emplace(syllables, p->frequency);
        if (!ins.second) {
            ++counts.duplicateReadings;
            ins.first->second = std::max(ins.first->second, p->frequency);
        }
    }
    if (lexicon.syllables.empty()) return DataResult::failure(DataStatus::Invalid, "the phrase source lists no single characters");

    // Words the corpus does not count get the phrase source's frequency, scaled to the corpus by the
    // median ratio of the words that both count.
    double sourceTotal = 0;
    for (const auto& w : wordReadings)
        for (const auto& r : w.second) sourceTotal += static_cast<double>(r.second) + 1;
    std::vector<double> ratios;
    for (const auto& w : wordReadings) {
        auto c = sources.corpus.find(w.first);
        if (c == sources.corpus.end() || c->second == 0) continue;
        double src = 0;
        for (const auto& r : w.second) src += static_cast<double>(r.second) + 1;
        ratios.push_back((static_cast<double>(c->second) / total) / (src / sourceTotal));
    }
    double scale = 1;
    if (!ratios.empty()) {
        std::sort(ratios.begin(), ratios.end());
        scale = ratios[(ratios.size() - 1) / 2];
    }

    // Taiwan forms the phrase source lacks enter with the reading their characters give.
    std::set<std::string> taiwanAdded;
    {
        std::map<std::string, std::set<std::string>> readingsOf;  // character -> its syllables as a single character
        for (const SyllableEntry& se : lexicon.syllables)
            for (const SyllableCharacter& ch : se.characters) readingsOf[ch.character].insert(se.zhuyin);
        std::set<std::string> tried;
        for (const TaiwanPhrase& tp : sources.taiwanPhrases) {
            if (wordReadings.count(tp.taiwan) || !tried.insert(tp.taiwan).second) continue;
            auto c = sources.corpus.find(tp.taiwan);
            if (c == sources.corpus.end() || c->second == 0) continue;
            std::vector<std::string> reading = readingFromParts(tp.taiwan, readingsOf, wordReadings);
            if (reading.empty()) {
                ++counts.taiwanWithoutReading;
                continue;
            }
            wordReadings[tp.taiwan].emplace(reading, 0);
            taiwanAdded.insert(tp.taiwan);
            ++counts.taiwanWordsAdded;
        }
    }

    for (const auto& w : wordReadings) {
        const std::string& text = w.first;
        std::vector<std::string> chars = splitCharacters(text);
        auto c = sources.corpus.find(text);
        double pWord = 0;
        std::uint32_t maxFreq = 0;
        double src = 0;
        for (const auto& r : w.second) {
            maxFreq = std::max(maxFreq, r.second);
            src += static_cast<double>(r.second) + 1;
        }
        if (taiwanAdded.count(text)) {
            // A Taiwan form the phrase source lacks has the corpus count alone.
            pWord = static_cast<double>(c->second) / total;
            ++counts.wordsWithCorpusCount;
        } else if (c != sources.corpus.end() && c->second > 0) {
            // The corpus counts and the phrase source's frequencies blended in log space.
            const double w = std::clamp(m_options.phraseSourceWeight, 0.0, 1.0);
            pWord = std::pow(static_cast<double>(c->second) / total, 1 - w) * std::pow(scale * src / sourceTotal, w);
            ++counts.wordsWithCorpusCount;
        } else {
            pWord = scale * src / sourceTotal;
            ++counts.wordsFromSourceCount;
        }
        // Each reading relative to the word's most frequent one, so the usual reading keeps the word's frequency.
        std::map<std::vector<std::string>, std::pair<double, bool>> out;  // reading -> (frequency, variant)
        for (const auto& r : w.second)
            out[r.first] = {pWord * (static_cast<double>(r.second) + 1) / (static_cast<double>(maxFreq) + 1), false};
        for (const auto& r : w.second) {
            std::vector<std::string> v = citationTones(text, r.first);
            if (v == r.first) continue;
            const double p = out[r.first].first;
            auto ins = out.emplace(v, std::make_pair(p, true));
            if (!ins.second && ins.first->second.second) ins.first->second.first = std::max(ins.first->second.first, p);
        }
        const bool big5 = m_big5.encodes(text);
        for (const auto& o : out) {
            Word word;
            word.text = text;
            word.syllables = o.first;
            word.log10Frequency = std::log10(o.second.first);
            // A reading with 一 or 不 in its citation tone is what users type, however rarely the
            // source lists it; its use of the characters stays what the source says.
            if (!o.second.second && o.second.first < pWord && hasCitationTone(chars, o.first)) {
                word.log10Frequency = std::log10(pWord);
                ++counts.citationReadings;
            }
            word.big5 = big5;
            word.toneVariant = o.second.second;
            if (word.toneVariant) ++counts.toneVariants;
            lexicon.words.push_back(std::move(word));
            if (o.second.second) continue;
            // In-word use counts for the readings the source gives.
            for (std::size_t i = 0; i < chars.size(); ++i) {
                if (addCharacter(o.first[i], chars[i])) ++counts.charactersFromWords;
                std::size_t s = syllableIndex.at(o.first[i]);
                lexicon.syllables[s].characters[work[s].position.at(chars[i])].wordUse += o.second.first;
            }
        }
    }

    // Use alone: the corpus count of the character, shared among its readings half by how the words
    // read it and half by its place in the source's candidate lists (first place weighs most); a
    // character no word uses is shared by place alone.
    std::map<std::string, std::pair<double, double>> totals;  // character -> (rank weight, word use)
    auto rankWeightOf = [](const SyllableCharacter& ch) { return 1.0 / (1.0 + static_cast<double>(ch.sourceRank)); };
    for (const SyllableEntry& s : lexicon.syllables) {
        for (const SyllableCharacter& ch : s.characters) {
            auto& t = totals[ch.character];
            t.first += rankWeightOf(ch);
            t.second += ch.wordUse;
        }
    }
    const double fromWords = std::clamp(m_options.aloneShareFromWords, 0.0, 1.0);
    for (SyllableEntry& s : lexicon.syllables) {
        for (SyllableCharacter& ch : s.characters) {
            auto cnt = sources.corpus.find(ch.character);
            if (cnt == sources.corpus.end() || cnt->second == 0) continue;
            const auto& t = totals[ch.character];
            double share = rankWeightOf(ch) / t.first;
            if (t.second > 0) share = fromWords * (ch.wordUse / t.second) + (1 - fromWords) * share;
            ch.aloneUse = static_cast<double>(cnt->second) / total * share;
        }
    }

    std::sort(lexicon.syllables.begin(), lexicon.syllables.end(), [](const SyllableEntry& a, const SyllableEntry& b) {
        return std::make_pair(syllableSortKey(a.zhuyin), a.zhuyin) < std::make_pair(syllableSortKey(b.zhuyin), b.zhuyin);
    });
    std::sort(lexicon.words.begin(), lexicon.words.end(), [](const Word& a, const Word& b) {
        if (a.syllables.size() != b.syllables.size()) return a.syllables.size() < b.syllables.size();
        for (std::size_t i = 0; i < a.syllables.size(); ++i) {
            std::uint32_t ka = syllableSortKey(a.syllables[i]), kb = syllableSortKey(b.syllables[i]);
            if (ka != kb) return ka < kb;
            if (a.syllables[i] != b.syllables[i]) return a.syllables[i] < b.syllables[i];
        }
        return a.text < b.text;
    });
    return DataResult::success();
}

void LexiconBuilder::orderCharacters(Lexicon& lexicon) {
    const double wordWeight = m_options.wordUseWeight;
    for (SyllableEntry& s : lexicon.syllables) {
        // Big5 characters first: the engine's list is that prefix.
        std::stable_sort(s.characters.begin(), s.characters.end(), [wordWeight](const SyllableCharacter& a, const SyllableCharacter& b) {
            if (a.big5 != b.big5) return a.big5;
            const double ua = a.aloneUse + wordWeight * a.wordUse, ub = b.aloneUse + wordWeight * b.wordUse;
            if (ua != ub) return ua > ub;
            if (a.sourceRank != b.sourceRank) return a.sourceRank < b.sourceRank;
            return a.character < b.character;
        });
    }
    // The principal reading is the one under which the character is used most.
    struct Best {
        double use;
        std::size_t rank;
        std::size_t syllable;
        std::size_t index;
    };
    std::map<std::string, Best> best;
    for (std::size_t si = 0; si < lexicon.syllables.size(); ++si) {
        auto& list = lexicon.syllables[si].characters;
        for (std::size_t ci = 0; ci < list.size(); ++ci) {
            const SyllableCharacter& c = list[ci];
            const double use = c.aloneUse + wordWeight * c.wordUse;
            auto it = best.find(c.character);
            // Syllables are visited in sort order, so on a full tie the first syllable wins.
            if (it == best.end()) best.emplace(c.character, Best{use, c.sourceRank, si, ci});
            else if (use > it->second.use || (use == it->second.use && c.sourceRank < it->second.rank))
                it->second = Best{use, c.sourceRank, si, ci};
        }
    }
    for (const auto& b : best) lexicon.syllables[b.second.syllable].characters[b.second.index].principal = true;
}

void LexiconBuilder::fitToDivisor(Lexicon& lexicon, int divisor) {
    if (divisor <= 0) return;
    fitDivisor(lexicon, divisor);
    lexicon.reindex();
}

void LexiconBuilder::fitDivisor(Lexicon& lexicon, int divisor) {
    if (divisor <= 0) return;
    const std::size_t d = static_cast<std::size_t>(divisor);
    std::map<std::string, std::size_t> index;
    for (std::size_t i = 0; i < lexicon.syllables.size(); ++i) index[lexicon.syllables[i].zhuyin] = i;
    // How much the engine's words need each character past their first.
    std::map<std::pair<std::size_t, std::string>, double> need;
    for (const Word& w : lexicon.words) {
        if (!w.big5 || w.syllables.size() > 4) continue;
        std::vector<std::string> chars = splitCharacters(w.text);
        for (std::size_t i = 1; i < chars.size() && i < w.syllables.size(); ++i) {
            auto s = index.find(w.syllables[i]);
            if (s != index.end()) need[{s->second, chars[i]}] += std::pow(10.0, w.log10Frequency);
        }
    }
    for (std::size_t si = 0; si < lexicon.syllables.size(); ++si) {
        auto& list = lexicon.syllables[si].characters;
        std::size_t big5 = 0;
        while (big5 < list.size() && list[big5].big5) ++big5;
        if (big5 <= d) continue;
        auto needOf = [&](std::size_t i) {
            auto it = need.find({si, list[i].character});
            return it == need.end() ? 0.0 : it->second;
        };
        std::vector<std::size_t> promote;  // needed characters past the boundary, most needed first
        for (std::size_t i = d; i < big5; ++i)
            if (needOf(i) > 0) promote.push_back(i);
        std::stable_sort(promote.begin(), promote.end(), [&](std::size_t a, std::size_t b) { return needOf(a) > needOf(b); });
        std::vector<std::size_t> demote;  // unneeded characters inside, least used first
        for (std::size_t i = d; i-- > 0;)
            if (needOf(i) == 0) demote.push_back(i);
        const std::size_t k = std::min(promote.size(), demote.size());
        if (k == 0) continue;
        std::set<std::size_t> in(promote.begin(), promote.begin() + static_cast<std::ptrdiff_t>(k));
        std::set<std::size_t> out(demote.begin(), demote.begin() + static_cast<std::ptrdiff_t>(k));
        std::vector<SyllableCharacter> inside, outside;
        for (std::size_t i = 0; i < big5; ++i) {
            const bool keepInside = i < d ? out.count(i) == 0 : in.count(i) != 0;
            (keepInside ? inside : outside).push_back(list[i]);
        }
        // Positions in "outside" keep the use order because both parts were walked in list order.
        std::vector<SyllableCharacter> rebuilt;
        rebuilt.reserve(list.size());
        rebuilt.insert(rebuilt.end(), inside.begin(), inside.end());
        rebuilt.insert(rebuilt.end(), outside.begin(), outside.end());
        rebuilt.insert(rebuilt.end(), list.begin() + static_cast<std::ptrdiff_t>(big5), list.end());
        list.swap(rebuilt);
        lexicon.counts.fitPromotions += k;
    }
}

void LexiconBuilder::buildPinyin(Lexicon& lexicon) {
    struct Candidate {
        std::string zhuyin;
        SyllableParts parts;
        std::size_t characters = 0;
    };
    std::map<std::string, Candidate> toneless;
    for (const SyllableEntry& s : lexicon.syllables) {
        SyllableParts p;
        if (!parseSyllable(s.zhuyin, p)) continue;
        p.tone = 0;
        Candidate& c = toneless[composeSyllable(p)];
        c.zhuyin = composeSyllable(p);
        c.parts = p;
        c.characters += s.characters.size();
    }
    std::vector<Candidate> order;
    for (auto& kv : toneless) order.push_back(kv.second);
    // On a shared spelling the syllable with more characters keeps it.
    std::sort(order.begin(), order.end(), [](const Candidate& a, const Candidate& b) {
        if (a.characters != b.characters) return a.characters > b.characters;
        return syllableSortKey(a.zhuyin) < syllableSortKey(b.zhuyin);
    });
    std::set<std::string> hanyuUsed, tongyongUsed;
    for (const Candidate& c : order) {
        PinyinSyllable row{c.zhuyin, PinyinRules::hanyu(c.parts), PinyinRules::tongyong(c.parts)};
        if (row.hanyu.empty() || row.tongyong.empty()) {
            ++lexicon.counts.pinyinUnspelled;
            continue;
        }
        if (hanyuUsed.count(row.hanyu) || tongyongUsed.count(row.tongyong)) {
            ++lexicon.counts.pinyinClashes;
            continue;
        }
        hanyuUsed.insert(row.hanyu);
        tongyongUsed.insert(row.tongyong);
        lexicon.pinyin.push_back(row);
    }
    std::sort(lexicon.pinyin.begin(), lexicon.pinyin.end(), [](const PinyinSyllable& a, const PinyinSyllable& b) {
        return syllableSortKey(a.zhuyin) < syllableSortKey(b.zhuyin);
    });
}

void LexiconBuilder::buildShapes(const LexiconSources& sources, Lexicon& lexicon) {
    // code -> character -> frequency (the largest given)
    std::map<std::string, std::map<std::string, std::int64_t>> cj3, cj5, simplex;
    auto note = [](std::map<std::string, std::map<std::string, std::int64_t>>& m, const std::string& code,
                   const std::string& ch, std::int64_t f) {
        auto ins = m[code].emplace(ch, f);
        if (!ins.second) ins.first->second = std::max(ins.first->second, f);
    };
    for (const CangjieCode& c : sources.cangjie) {
        if ((c.version != 3 && c.version != 5) || c.code.empty() || !m_big5.encodes(c.character)) continue;
        note(c.version == 3 ? cj3 : cj5, c.code, c.character, c.frequency);
        if (c.version == 3) {
            const std::string key = c.code.size() == 1 ? c.code : std::string{c.code.front(), c.code.back()};
            note(simplex, key, c.character, c.frequency);
        }
    }
    // libcangjie's frequency only counts down with the Big5 code: the characters go by the corpus
    // count of each character (the use alone the syllables are ordered by), those the corpus does not
    // count after them in libcangjie's order.
    auto use = [&sources](const std::string& ch) -> std::uint64_t {
        auto it = sources.corpus.find(ch);
        return it == sources.corpus.end() ? 0 : it->second;
    };
    auto finish = [&use](const std::map<std::string, std::map<std::string, std::int64_t>>& m, ShapeCodes& out) {
        for (const auto& code : m) {
            std::vector<std::pair<std::string, std::int64_t>> chars(code.second.begin(), code.second.end());
            std::stable_sort(chars.begin(), chars.end(), [&use](const auto& a, const auto& b) {
                const std::uint64_t ua = use(a.first), ub = use(b.first);
                if (ua != ub) return ua > ub;
                if (a.second != b.second) return a.second > b.second;
                return firstCodePoint(a.first) < firstCodePoint(b.first);
            });
            auto& list = out[code.first];
            for (const auto& ch : chars) list.push_back(ch.first);
        }
    };
    finish(cj3, lexicon.cangjie3);
    finish(cj5, lexicon.cangjie5);
    finish(simplex, lexicon.simplex);
}

void LexiconBuilder::buildRadicals(const LexiconSources& sources, Lexicon& lexicon) {
    std::set<std::uint32_t> characters;
    for (const SyllableEntry& s : lexicon.syllables)
        for (const SyllableCharacter& c : s.characters)
            if (c.big5) characters.insert(firstCodePoint(c.character));
    for (const ShapeCodes* codes : {&lexicon.cangjie3, &lexicon.cangjie5})
        for (const auto& code : *codes)
            for (const std::string& ch : code.second) characters.insert(firstCodePoint(ch));
    struct Row {
        int number;
        std::size_t primes;
        RadicalEntry entry;
        std::uint32_t cp;
    };
    std::vector<Row> rows;
    for (std::uint32_t cp : characters) {
        auto shape = sources.unihan.shapes.find(cp);
        if (shape == sources.unihan.shapes.end()) {
            ++lexicon.counts.radicalsMissing;
            continue;
        }
        auto radical = sources.unihan.radicals.find(shape->second.radical);
        if (radical == sources.unihan.radicals.end()) {
            ++lexicon.counts.radicalsMissing;
            continue;
        }
        const std::string& num = shape->second.radical;
        const std::size_t primes = static_cast<std::size_t>(std::count(num.begin(), num.end(), '\''));
        Row row{std::atoi(num.c_str()), primes, RadicalEntry{}, cp};
        utf8::append(static_cast<char32_t>(cp), std::back_inserter(row.entry.character));
        row.entry.radical = radical->second;
        // Unihan writes a character one stroke short of its radical (王 under 玉) as -1; the grid counts from 0.
        row.entry.residualStrokes = std::max(0, shape->second.residualStrokes);
        row.entry.totalStrokes = shape->second.totalStrokes;
        rows.push_back(std::move(row));
    }
    std::sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
        return std::tie(a.number, a.primes, a.entry.residualStrokes, a.cp) < std::tie(b.number, b.primes, b.entry.residualStrokes, b.cp);
    });
    for (Row& r : rows) lexicon.radicals.push_back(std::move(r.entry));
}

}  // namespace DataBuild
