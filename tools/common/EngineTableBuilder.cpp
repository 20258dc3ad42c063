// Turns the lexicon into the models of the six engine tables.
#include "common/EngineTableBuilder.h"

#include "common/Big5Text.h"
#include "common/Characters.h"
#include "common/PersonNames.h"
#include "common/Punctuation.h"
#include "phonetic/PhoneticCode.h"
#include "phonetic/ph2b5Center.h"
#include "util/AVUtf8.h"

#include <algorithm>
#include <map>
#include <set>

namespace DataBuild {
namespace {

// A record stores the first character's position in 9 bits.
constexpr std::size_t kFirstPositionLimit = 512;

// Node names go into the tree as Big5, while the literals below are UTF-8.
std::string big5Name(const char* utf8Name) { return U8ToB5(utf8Name); }

SemanticTreeModel semanticTree(std::uint32_t stamp) {
    SemanticTreeModel m;
    m.stamp = stamp;
    m.categoryCount = 3;
    // A node's number is its place in this list, counted from 1, and must match the EngineClass
    // constants: the fourth row is Surname = 4, the eleventh DefaultClass = 11. The first field is
    // the parent's number, 0 for none. Inserting or moving a row renumbers those after it, so the
    // constants have to move too.
    m.nodes = {
        {0, big5Name("人物")},      // 1 category of person names
        {0, big5Name("字串")},      // 2 category of runs
        {0, big5Name("學習")},      // 3 category of the lesson classes
        {EngineClass::PersonCategory, big5Name("姓氏")},
        {EngineClass::PersonCategory, big5Name("名字")},
        {EngineClass::RunCategory, big5Name("字母")},
        {EngineClass::RunCategory, big5Name("數字")},
        {EngineClass::LessonCategory, big5Name("單字學習")},
        {EngineClass::LessonCategory, big5Name("暫定學習")},
        {EngineClass::RunCategory, big5Name("單位")},
        {0, big5Name("一般")},
    };
    // Here the index is the special class number, counted from 0: DigitRun stands at index 4,
    // Surname at 7. The 0 at index 5 holds that place without a class; dropping it would shift the
    // three classes after it.
    m.specialClasses = {EngineClass::SteadyLesson, EngineClass::LetterRun, EngineClass::UnitSymbol,
                        EngineClass::DefaultClass, EngineClass::DigitRun,
                        0, EngineClass::LooseLesson, EngineClass::Surname, EngineClass::GivenName};
    return m;
}

// One entry of the same-phonetic table while it is assembled, with where each character sits.
struct EntryWork {
    SamePhoneticEntry entry;
    std::map<std::uint16_t, std::size_t> position;  // Big5 value -> position in the entry
};

}  // namespace

// Converts to Big5 and back first, so that a character lost or replaced on the way gives 0 instead
// of the code of some other text. The parse must then consume the whole string: a valid syllable
// followed by anything else gives 0, as does a symbol code.
std::uint16_t phoneticCode(const std::string& zhuyin) {
    const std::string b5 = U8ToB5(zhuyin);
    if (b5.empty() || U8ToU16(B5ToU8(b5)) != U8ToU16(zhuyin)) return 0;
    const char* rest = nullptr;
    const std::uint16_t code = str2pcode14(b5.c_str(), &rest);
    return rest && *rest == '\0' && !isSymbolPcode(code) ? code : 0;
}

EngineTableBuilder::EngineTableBuilder(EngineTableOptions options) : m_options(options) {}

std::size_t EngineTableBuilder::entriesFor(const Lexicon& lexicon) {
    return lexicon.big5SyllableCount() + punctuationKeys().size();
}

// Assembles all entries first, because their number sets the divisor and their character positions
// decide which words fit; the records follow from them. After a failure, out holds whatever was
// filled in up to that point.
DataResult EngineTableBuilder::build(const Lexicon& lexicon, EngineTables& out) const {
    out = EngineTables();
    const char* why = nullptr;
    if (!m_options.scores.valid(&why)) return DataResult::failure(DataStatus::Invalid, std::string("score mapping: ") + why);
    EngineTableCounts& counts = out.counts;
    const std::uint32_t stamp = m_options.stamp;

    // Syllable entries: the Big5 prefix of each syllable's list, in the lexicon's order.
    std::vector<EntryWork> entries;
    // Holds indexes into entries. They stay valid because entries are only appended, the symbol
    // entries after the syllables.
    std::map<std::string, std::size_t> entryOf;  // Zhuyin -> entry
    for (const SyllableEntry& s : lexicon.syllables) {
        EntryWork w;
        for (const SyllableCharacter& c : s.characters) {
            if (!c.big5) continue;
            const std::uint16_t v = big5Value(c.character);
            // The first character listed with a Big5 value keeps it; later ones are dropped and
            // the rest close up. With A, B, C where B shares A's value, C sits at position 1
            // instead of 2. Value 0 is dropped and counted the same way.
            if (v == 0 || w.position.count(v)) {
                ++counts.sharedBig5;
                continue;
            }
            w.position.emplace(v, w.entry.chars.size());
            w.entry.chars.push_back(SamePhoneticChar{v, c.principal});
        }
        // A syllable left without characters gets no entry and no code check, so lookups in
        // entryOf miss it.
        if (w.entry.chars.empty()) continue;
        w.entry.code = phoneticCode(s.zhuyin);
        if (w.entry.code == 0)
            return DataResult::failure(DataStatus::Invalid, "syllable \"" + s.zhuyin + "\" is no syllable the engine reads");
        counts.characters += w.entry.chars.size();
        entryOf.emplace(s.zhuyin, entries.size());
        entries.push_back(std::move(w));
    }
    counts.syllableEntries = entries.size();

    // Symbol entries: each punctuation key's symbols, the one it types first. A symbol is the
    // principal reading of the first entry that lists it, unless a syllable already lists it.
    std::set<std::uint16_t> principal;
    // Seeded with principal readings alone: a symbol that a syllable lists as a secondary reading
    // can still get the bit below.
    for (const EntryWork& w : entries)
        for (const SamePhoneticChar& c : w.entry.chars)
            if (c.principal) principal.insert(c.big5);
    for (const PunctuationKey& key : punctuationKeys()) {
        EntryWork w;
        // The cast through unsigned char keeps a negative char from lowering the code below the
        // symbol base.
        w.entry.code = static_cast<std::uint16_t>(kPcodeSymbolBase + static_cast<unsigned char>(key.key));
        const std::vector<std::string> symbols = offeredSymbols(key.key);
        for (const std::string& symbol : symbols) {
            const std::uint16_t v = big5Value(symbol);
            w.position.emplace(v, w.entry.chars.size());
            // insert reports true the first time a value is seen, so a symbol offered by two keys
            // is principal under the earlier one.
            w.entry.chars.push_back(SamePhoneticChar{v, principal.insert(v).second});
        }
        // The first symbol is what the key types, so losing it fails the build instead of letting
        // the next one take its place.
        if (symbols.empty() || symbols.front() != key.symbols.front())
            return DataResult::failure(DataStatus::Invalid,
                                       std::string("punctuation key '") + key.key + "': \"" + key.symbols.front() +
                                           "\" has no Big5 form");
        counts.symbolCharacters += w.entry.chars.size();
        entries.push_back(std::move(w));
    }
    counts.symbolEntries = punctuationKeys().size();

    const std::size_t entryCount = entries.size();
    if (entryCount > static_cast<std::size_t>(ph2b5Center::kMaxEntries))
        return DataResult::failure(DataStatus::Invalid, "p2b.tab: " + std::to_string(entryCount) + " entries, at most 1501");
    if (counts.characters + counts.symbolCharacters > FitReport::kMaxCharacters)
        return DataResult::failure(DataStatus::Invalid, "p2b.tab: " + std::to_string(counts.characters + counts.symbolCharacters) +
                                                            " characters, at most 20501");
    // Taken after the symbol entries are in, since they count too. The fit check and the placing
    // of words below must use this same entry count and divisor.
    counts.divisor = RecordFit::divisorFor(entryCount);

    out.samePhonetic.stamp = stamp;
    for (const EntryWork& w : entries) out.samePhonetic.entries.push_back(w.entry);

    // Person-name classes, set inline on the single characters.
    std::set<std::pair<std::string, std::string>> surnameAt;  // (Zhuyin, character)
    // The reading is part of the key, so a character with several readings is tagged just under
    // its surname one. A surname whose reading or character has no place in the entries is counted
    // and skipped.
    for (const SurnameReading& s : commonSurnames()) {
        auto e = entryOf.find(s.zhuyin);
        const std::uint16_t v = big5Value(s.character);
        if (e == entryOf.end() || v == 0 || !entries[e->second].position.count(v)) {
            ++counts.surnamesMissing;
            continue;
        }
        surnameAt.emplace(s.zhuyin, s.character);
    }
    const std::set<std::string> givenNames(givenNameCharacters().begin(), givenNameCharacters().end());

    // One record per character of each entry, in the entry's order.
    std::map<std::uint16_t, std::string> zhuyinOf;  // code -> Zhuyin, for the name classes
    // Symbol entries are not in entryOf, so their codes find no Zhuyin here and their records get
    // no name class.
    for (const auto& kv : entryOf) zhuyinOf.emplace(entries[kv.second].entry.code, kv.first);
    for (const EntryWork& w : entries) {
        // An entry of 600 characters gives 512 records; the other 88 stay in the same-phonetic
        // table and are counted as without record.
        const std::size_t n = std::min(w.entry.chars.size(), kFirstPositionLimit);
        auto z = zhuyinOf.find(w.entry.code);
        for (std::size_t k = 0; k < n; ++k) {
            const SamePhoneticChar& c = w.entry.chars[k];
            MainDictionaryWord word;
            word.codes = {w.entry.code};
            word.chars = {c.big5};
            if (z != zhuyinOf.end()) {
                const std::string ch = big5Character(c.big5);
                if (surnameAt.count({z->second, ch})) {
                    word.classes.push_back(EngineClass::Surname);
                    ++counts.surnameTags;
                }
                // The given-name list carries no readings, so the principal reading stands in for
                // one. A character can hold both classes, surname first.
                if (c.principal && givenNames.count(ch)) {
                    word.classes.push_back(EngineClass::GivenName);
                    ++counts.givenNameTags;
                }
            }
            out.dictionary.words.push_back(std::move(word));
        }
        counts.records[1] += n;
        counts.charactersWithoutRecord += w.entry.chars.size() - n;
    }

    // Words of 2 to 4 syllables that fit the records, most frequent first so that homophones keep that order.
    std::vector<WordFit> fit;
    counts.fit = RecordFit::check(lexicon, entryCount, &fit);
    std::vector<std::size_t> kept;
    for (std::size_t i = 0; i < lexicon.words.size(); ++i)
        if (fit[i] == WordFit::Kept) kept.push_back(i);
    // Stable, so words of equal frequency keep the lexicon's order and the same input gives the
    // same table.
    std::stable_sort(kept.begin(), kept.end(), [&](std::size_t a, std::size_t b) {
        return lexicon.words[a].log10Frequency > lexicon.words[b].log10Frequency;
    });
    for (std::size_t i : kept) {
        const Word& w = lexicon.words[i];
        const std::vector<std::string> chars = splitCharacters(w.text);
        MainDictionaryWord word;
        bool placed = chars.size() == w.syllables.size();
        for (std::size_t k = 0; placed && k < chars.size(); ++k) {
            auto e = entryOf.find(w.syllables[k]);
            const std::uint16_t v = big5Value(chars[k]);
            placed = e != entryOf.end() && v != 0;
            if (!placed) break;
            auto p = entries[e->second].position.find(v);
            // The first character may stand at positions 0 to 511, the others below the divisor:
            // with a divisor of 30, say, position 29 passes and 30 does not. Positions are those
            // of the assembled entries, which can differ from the lexicon's.
            placed = p != entries[e->second].position.end() &&
                     p->second < (k == 0 ? kFirstPositionLimit : static_cast<std::size_t>(counts.divisor));
            word.codes.push_back(entries[e->second].entry.code);
            word.chars.push_back(v);
        }
        if (!placed) {
            // Only a character whose Big5 form another one shares can move a word off its place.
            ++counts.wordsOffPlace;
            continue;
        }
        word.scoreA = m_options.scores.scoreA(w.log10Frequency);
        word.scoreB = m_options.scores.scoreB(w.log10Frequency);
        ++counts.scoreB[word.scoreB];
        // The array ends at index 4, so this relies on the fit check keeping no word of more than
        // 4 syllables.
        ++counts.records[w.syllables.size()];
        out.dictionary.words.push_back(std::move(word));
    }

    // The models share one stamp because the loader compares them. Environment, phrases and rules
    // get nothing but the stamp and otherwise stay as constructed.
    out.semantic = semanticTree(stamp);
    out.environment.stamp = stamp;
    out.phrase.stamp = stamp;
    out.rules.stamp = stamp;
    return DataResult::success();
}

}  // namespace DataBuild
