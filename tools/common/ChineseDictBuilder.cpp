// The dictionary's rows come from the tables themselves, so every keystroke is one the user can type.
#include "common/ChineseDictBuilder.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <set>
#include <sys/stat.h>

#include "common/InstalledFiles.h"
#include "common/ScratchFolder.h"
#include "search_typing/ChineseDB.h"
#include "search_typing/FindSequence.h"
#include "tables/DAOFactory.h"
#include "tables/DAOIMTable.h"
#include "util/AVUtf8.h"

#include <cstdio>

namespace DataBuild {
namespace {

// Builds the rows of DictZH.db: long words from the lexicon, each with the keys that type it in
// each input table, and an index from short key sequences to the best texts. The writing step
// opens the tables, has the texts chosen, builds all rows in memory and only then writes the file.
// While building, a text is known by its position in the list, which the keystrokes and index
// entries share, so the list must not change meanwhile. Keys found for a character are remembered
// for one table at a time.
std::vector<std::string> codePoints(const std::string& text) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < text.size();) {
        std::uint32_t cp = 0;
        std::size_t n = 0;
        AVUtf8Detail::decodeNext(text.data() + i, text.data() + text.size(), cp, n);
        // When the decoder reports no length the step is still one byte, so the loop always moves
        // on and the byte becomes an item of its own.
        if (n == 0) n = 1;
        out.push_back(text.substr(i, n));
        i += n;
    }
    return out;
}

// The keys of one character: for a phonetic table those of its reading that the table types back to
// that reading; for a shape table its first code.
std::string characterKeys(DAOIMTable& table, const std::string& character, const std::string& syllable) {
    std::string keys;
    if (table.isPhoneticBased()) {
        keys = table.bpmfs2Keystrokes(syllable);
        if (keys.empty()) return keys;
        // The round trip must give exactly one package, with the same syllable and with all the
        // keys used. Keys that split in two or lead to another reading are refused, and the
        // character counts as untypable.
        const std::vector<SequencePackage> packages = table.getSequencePackages(keys);
        if (packages.size() != 1 || packages[0].code != syllable || packages[0].legalKeystrokes != keys)
            return std::string();
    } else {
        const std::vector<std::string> codes = table.getKeystrokesOfTheWord(avu8string(character));
        if (codes.empty()) return std::string();
        keys = codes.front();
    }
    // A group holds no blank: blanks separate the groups.
    if (keys.find_first_of(" \t\n\r") != std::string::npos) return std::string();
    return keys;
}

// Holds a position instead of a copy, as one text is entered under many keys.
struct IndexEntry {
    std::int64_t freq;
    double log10Frequency;
    std::size_t text;  // position in the texts
};

}  // namespace

// Takes Big5 words of four or more syllables with one code point for each, and keeps a single
// reading of each text. The map yields them sorted by the bytes of the text, so the same lexicon
// gives the same list.
std::vector<DictText> ChineseDictBuilder::textsOf(const Lexicon& lexicon) {
    std::map<std::string, DictText> best;
    for (const Word& w : lexicon.words) {
        if (!w.big5 || w.syllables.size() < 4 || codePoints(w.text).size() != w.syllables.size()) continue;
        auto it = best.find(w.text);
        // Only a higher frequency replaces the reading held; on a tie the one earlier in the
        // lexicon stays.
        if (it == best.end() || w.log10Frequency > it->second.log10Frequency)
            best[w.text] = DictText{w.text, w.syllables, w.log10Frequency};
    }
    std::vector<DictText> out;
    out.reserve(best.size());
    for (auto& entry : best) out.push_back(std::move(entry.second));
    return out;
}

// Maps the range evenly onto 1 to 9. With least -6 and most -2, the value -4 gives 1 + 8 * 2 / 4 =
// 5. Rounding down leaves 9 to the top value, and values outside the range are clamped.
std::int64_t ChineseDictBuilder::frequencyOf(double value, double least, double most) {
    // With one text, or all equally frequent, there is no range to divide by.
    if (!(most > least)) return 1;
    const double scaled = 1.0 + 8.0 * (value - least) / (most - least);
    return std::max<std::int64_t>(1, std::min<std::int64_t>(9, static_cast<std::int64_t>(std::floor(scaled))));
}

// Joins one group of keys per character with blanks. A single character without keys makes the
// whole result empty, so a partial keystroke is never returned.
std::string ChineseDictBuilder::keystrokeOf(const DictText& text, DAOIMTable& table,
                                            std::unordered_map<std::string, std::string>* cache) {
    const std::vector<std::string> characters = codePoints(text.text);
    if (characters.size() != text.syllables.size()) return std::string();
    std::string keystroke;
    for (std::size_t i = 0; i < characters.size(); ++i) {
        std::string keys;
        if (cache) {
            // The name holds the syllable too, since a character's keys can depend on its reading.
            // It does not hold the table, so a cache must not be used for two tables. Failures are
            // stored as empty strings and not looked up again.
            const std::string name = characters[i] + '\t' + text.syllables[i];
            auto found = cache->find(name);
            if (found == cache->end())
                found = cache->emplace(name, characterKeys(table, characters[i], text.syllables[i])).first;
            keys = found->second;
        } else {
            keys = characterKeys(table, characters[i], text.syllables[i]);
        }
        if (keys.empty()) return std::string();
        if (i) keystroke += ' ';
        keystroke += keys;
    }
    return keystroke;
}

// For "ab cd ef" the joined keys are "abcdef" and the group heads "ace". The sequences are then ab
// and abc from the start, the pairs ac, ae and ce, and the triple ace.
std::vector<std::string> ChineseDictBuilder::indexKeysOf(const std::string& keystroke) {
    // The set merges sequences that come out the same, so a text is entered once under a key.
    std::set<std::string> keys;
    std::string joined, heads;
    bool groupStart = true;
    for (char c : keystroke) {
        if (c == ' ') {
            groupStart = true;
            continue;
        }
        joined += c;
        if (groupStart) heads += c;
        groupStart = false;
    }
    if (joined.size() >= 2) keys.insert(ChineseDB::indexKeyFor(joined.substr(0, 2)));
    if (joined.size() >= 3) keys.insert(ChineseDB::indexKeyFor(joined.substr(0, 3)));
    // Heads are taken in order but may skip groups: four groups give 6 pairs and 4 triples.
    for (std::size_t i = 0; i < heads.size(); ++i)
        for (std::size_t j = i + 1; j < heads.size(); ++j) {
            keys.insert(ChineseDB::indexKeyFor(std::string{heads[i], heads[j]}));
            for (std::size_t k = j + 1; k < heads.size(); ++k)
                keys.insert(ChineseDB::indexKeyFor(std::string{heads[i], heads[j], heads[k]}));
        }
    return std::vector<std::string>(keys.begin(), keys.end());
}

// Tries every text with every table. Only the text and table counts are set here; bytes and
// seconds are left to the writing step.
ChineseDictContent ChineseDictBuilder::build(const std::vector<DictText>& texts, const std::vector<DictTable>& tables,
                                             DictCounts& counts) {
    ChineseDictContent content;
    counts.texts = texts.size();
    counts.tables.clear();
    double least = 0, most = 0;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        // The first text sets both bounds, because logarithms may all be negative and a starting 0
        // would then stay as the highest. The bounds cover all texts, typable or not, so a text
        // has the same frequency in each table.
        if (i == 0 || texts[i].log10Frequency < least) least = texts[i].log10Frequency;
        if (i == 0 || texts[i].log10Frequency > most) most = texts[i].log10Frequency;
    }
    for (const DictTable& t : tables) {
        DictTableCounts tableCounts;
        tableCounts.ime = t.ime;
        std::map<std::string, std::vector<IndexEntry>> index;
        // Runs parallel to the texts. A text the table cannot type keeps an empty entry, which no
        // index entry points to.
        std::vector<std::string> keystrokes(texts.size());
        std::unordered_map<std::string, std::string> cache;
        for (std::size_t i = 0; i < texts.size(); ++i) {
            const std::string keystroke = keystrokeOf(texts[i], *t.table, &cache);
            // A keystroke must also pass the matcher in FindSequence; a text that fails gets
            // neither a row nor index entries.
            if (keystroke.empty() || !FindSequence::isKeyStrokeAndChineseStringMatch(keystroke, texts[i].text)) continue;
            keystrokes[i] = keystroke;
            const std::int64_t freq = frequencyOf(texts[i].log10Frequency, least, most);
            content.rows.push_back(ChineseDictRow{keystroke, texts[i].text, t.ime, freq});
            ++tableCounts.rows;
            for (const std::string& key : indexKeysOf(keystroke))
                index[key].push_back(IndexEntry{freq, texts[i].log10Frequency, i});
        }
        for (auto& entry : index) {
            std::vector<IndexEntry>& list = entry.second;
            // The nine frequency steps leave many ties, so the unrounded value decides next and
            // then the text, which makes the order repeatable.
            std::stable_sort(list.begin(), list.end(), [&](const IndexEntry& a, const IndexEntry& b) {
                if (a.freq != b.freq) return a.freq > b.freq;
                if (a.log10Frequency != b.log10Frequency) return a.log10Frequency > b.log10Frequency;
                return texts[a.text].text < texts[b.text].text;
            });
            // Cut after sorting, so the least frequent texts are the ones lost.
            if (list.size() > kIndexTexts) list.resize(kIndexTexts);
            ChineseIndexRow row{entry.first, t.ime, std::string(), std::string()};
            for (std::size_t n = 0; n < list.size(); ++n) {
                if (n) {
                    row.texts += '\n';
                    row.keystrokes += '\n';
                }
                // Both lists are joined with line breaks in step: line n of the keystrokes types
                // line n of the texts.
                row.texts += texts[list[n].text].text;
                row.keystrokes += keystrokes[list[n].text];
            }
            content.index.push_back(std::move(row));
            ++tableCounts.indexRows;
        }
        counts.tables.push_back(tableCounts);
    }
    return content;
}

DataResult ChineseDictBuilder::write(const Lexicon& lexicon, const std::string& outputFolder, DictCounts& counts) {
    const auto started = std::chrono::steady_clock::now();
    const std::string folder = outputFolder + "/" + InstalledFiles::TableFolder;
    const std::string path = folder + "/DictZH.db";
    // Gives the factory's profile database a place outside the output folder. Declared before the
    // factory, it is destroyed after it.
    ScratchFolder scratch(ScratchFolder::inTemp("zelto-dictzh"));
    if (scratch.path().empty())
        return DataResult::failure(DataStatus::WriteFailed, path + ": cannot make a scratch folder");
    try {
        DAOFactory factory{AVPath(folder), AVPath(scratch.path() + "/profile.db")};
        // Owns the tables that the list below only points to, and must live until the build is
        // done. Being declared after the factory, the tables go before it does.
        std::vector<std::unique_ptr<DAOIMTable>> owned;
        std::vector<DictTable> tables;
        for (const ZTInputMethodInfo& info : factory.inputMethodTableNames()) {
            std::unique_ptr<DAOIMTable> table = factory.createIMTable(info.tableName);
            // One table that does not open ends the whole step, so no dictionary is written that
            // lacks a table.
            if (!table)
                return DataResult::failure(DataStatus::Invalid, path + ": the table " + info.tableName + " cannot be opened");
            tables.push_back(DictTable{"ZIROZozeziz-" + info.tableName, table.get()});
            owned.push_back(std::move(table));
        }
        if (tables.empty()) return DataResult::failure(DataStatus::Invalid, path + ": imtables.db lists no table");
        const ChineseDictContent content = build(textsOf(lexicon), tables, counts);
        std::string error;
        if (!ChineseDictWriter::write(path, content, error))
            return DataResult::failure(DataStatus::WriteFailed, path + ": " + error);
    } catch (const DbLoadingFailure& e) {
        return DataResult::failure(DataStatus::Invalid, path + ": " + e.what());
    }
    struct stat st;
    // A size that cannot be read is reported as 0 and does not turn a finished write into a
    // failure.
    counts.bytes = ::stat(path.c_str(), &st) == 0 ? static_cast<std::uint64_t>(st.st_size) : 0;
    counts.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    return DataResult::success();
}

void printChineseDictReport(std::ostream& out, const DictCounts& c) {
    out << "DictZH.db: " << c.texts << " texts";
    for (const DictTableCounts& t : c.tables) {
        // Without texts the share is 0 instead of a division by zero; 3 rows for 8 texts give
        // 37.5.
        const double share = c.texts ? 100.0 * static_cast<double>(t.rows) / static_cast<double>(c.texts) : 0;
        char percent[16];
        std::snprintf(percent, sizeof percent, "%.1f", share);
        out << "\n  " << t.ime << ": " << t.rows << " rows (" << percent << " % of the texts), " << t.indexRows
            << " index rows";
    }
    char seconds[16];
    // Formatted in a buffer, so the caller's stream keeps its own precision settings.
    std::snprintf(seconds, sizeof seconds, "%.1f", c.seconds);
    out << "\n  " << c.bytes << " bytes, written in " << seconds << " s\n";
}

}  // namespace DataBuild
