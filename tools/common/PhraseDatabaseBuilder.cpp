// Writes the installed phrase database "tsi.db".
#include "common/PhraseDatabaseBuilder.h"

#include "common/BuildDatabase.h"
#include "common/Characters.h"
#include "common/KeyboardLayouts.h"
#include "tables/IMTableSchema.h"

#include <algorithm>

namespace DataBuild {
namespace {

// Writes a lexicon into a database of one word table and several phrase tables, whose rows point
// to words by number. write numbers the distinct texts, stores them, then fills the phonetic table
// from the readings and each shape table from spellings put together out of character codes. The
// helpers build those spellings and create the phrase tables. Index statements are collected along
// the way and run after the last row, and the first failed step ends the work.
std::string joined(const std::vector<std::string>& parts) {
    std::string out;
    for (const std::string& p : parts) out += (out.empty() ? "" : "-") + p;
    return out;
}

// The radical symbols of the keys of a shape code: the code a token of that table carries.
std::string radicals(KeyboardKind kind, const std::string& keys) {
    std::string out;
    for (char k : keys)
        for (const KeyRow& r : keyRows(kind))
            if (r.key == k) {
                // A key without a row in this keyboard's layout adds nothing to the result.
                out += r.symbol;
                break;
            }
    return out;
}

// Spellings of a word in a shape table: one code per character, every combination in the order
// of each character's codes, at most the given number.
std::vector<std::string> shapeSpellings(const std::vector<std::string>& chars,
                                        const std::map<std::string, std::vector<std::string>>& codesOf, std::size_t most) {
    // Starts with one empty spelling, so the first character has something to extend.
    std::vector<std::vector<std::string>> partial = {{}};
    for (const std::string& c : chars) {
        auto it = codesOf.find(c);
        // One character without a code leaves the whole word without a spelling in this table.
        if (it == codesOf.end()) return {};
        std::vector<std::vector<std::string>> next;
        for (const auto& p : partial)
            for (const std::string& code : it->second) {
                // The limit holds after every character, so the partial list cannot explode. With
                // codes a1, a2 and b1, b2 and a limit of 3, the result is a1-b1, a1-b2, a2-b1.
                if (next.size() >= most) break;
                next.push_back(p);
                next.back().push_back(code);
            }
        partial.swap(next);
    }
    std::vector<std::string> out;
    for (const auto& p : partial) out.push_back(joined(p));
    return out;
}

DataResult createPhraseTable(BuildDatabase& db, const std::string& name, std::size_t& insert, std::vector<std::string>& indexes) {
    const std::vector<std::string> sql = IMTableSchema::phraseTableSQL(name);
    if (sql.empty()) return DataResult::failure(DataStatus::Invalid, name + ": unusable phrase-table name");
    // Only the first statement runs now, as the insert prepared below needs its table. The rest
    // wait in the caller's list, since loading rows is cheaper without indexes to maintain.
    indexes.insert(indexes.end(), sql.begin() + 1, sql.end());
    DataResult r = db.exec(sql.front());
    if (r.ok())
        r = db.prepare("INSERT INTO " + IMTableSchema::quotedIdentifier(name + IMTableSchema::PhraseTableSuffix) +
                           " (characters, wordId, logProb, backOff) VALUES (?1, ?2, ?3, 0)",
                       insert);
    return r;
}

}  // namespace

DataResult PhraseDatabaseBuilder::write(const Lexicon& lexicon, const std::string& path, PhraseDatabaseCounts& counts) {
    counts = PhraseDatabaseCounts();
    // Word numbers, and each word's largest frequency over its readings (the shape tables have one entry a word).
    std::map<std::string, long long> idOf;
    // Keeps the order of first appearance, which the map, sorted by text, loses. The pointers lead
    // into lexicon.words, which must not change during the write.
    std::vector<const Word*> firstReading;
    std::map<std::string, double> bestOf;
    for (const Word& w : lexicon.words) {
        // Numbers start at 1 and a repeated text uses none up: A, B, A, C give A 1, B 2, C 3.
        if (idOf.emplace(w.text, static_cast<long long>(idOf.size() + 1)).second) {
            firstReading.push_back(&w);
            bestOf[w.text] = w.log10Frequency;
        } else {
            bestOf[w.text] = std::max(bestOf[w.text], w.log10Frequency);
        }
    }

    BuildDatabase db;
    DataResult r = db.create(path);
    if (r.ok()) r = db.exec(IMTableSchema::WordTableSQL);
    std::size_t wordInsert = 0;
    if (r.ok())
        r = db.prepare("INSERT INTO " + IMTableSchema::quotedIdentifier(IMTableSchema::WordTable) + " (wordId, word) VALUES (?1, ?2)",
                       wordInsert);
    for (const Word* w : firstReading) {
        if (!r.ok()) return r;
        // If the last insert fails, the loop ends without returning, and the guards on the next
        // steps carry the error on.
        r = db.run(wordInsert, {idOf[w->text], w->text});
        ++counts.words;
    }
    std::vector<std::string> indexes;
    // The phrase look-up joins each row to its word by number.
    indexes.push_back("CREATE INDEX " + IMTableSchema::quotedIdentifier(std::string(IMTableSchema::WordTable) + "_index_wordId") +
                      " ON " + IMTableSchema::quotedIdentifier(IMTableSchema::WordTable) + " (wordId);");

    std::size_t phonetic = 0;
    if (r.ok()) r = createPhraseTable(db, IMTableSchema::PhoneticPhraseName, phonetic, indexes);
    for (const Word& w : lexicon.words) {
        if (!r.ok()) return r;
        // The phraseologist would fix a shorter word before the engine weighs it in the sentence.
        if (w.syllables.size() < IMTableSchema::PhraseMinLength) continue;
        // A word with two readings gets two rows here, with the same number but each with its own
        // frequency.
        r = db.run(phonetic, {joined(w.syllables), idOf[w.text], w.log10Frequency});
        ++counts.phrases[IMTableSchema::PhoneticPhraseName];
    }

    for (const InputTableInfo& table : installedInputTables()) {
        if (!r.ok()) return r;
        if (table.phraseName.empty()) continue;
        // Every kind other than Cangjie takes the simplex codes.
        const ShapeCodes& codes = table.kind == KeyboardKind::Cangjie ? lexicon.cangjie3 : lexicon.simplex;
        std::map<std::string, std::vector<std::string>> codesOf;  // character -> radical spellings, most common use first
        std::map<std::string, std::vector<std::pair<std::size_t, std::string>>> ranked;
        // The rank is the character's place in the list under that code. A character third under
        // one code and first under another gets ranks 2 and 0, so the second code is tried first.
        for (const auto& code : codes)
            for (std::size_t i = 0; i < code.second.size(); ++i) ranked[code.second[i]].push_back({i, radicals(table.kind, code.first)});
        for (auto& kv : ranked) {
            // Equal ranks keep the order in which the codes were walked, so the same lexicon gives
            // the same rows.
            std::stable_sort(kv.second.begin(), kv.second.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
            for (const auto& rc : kv.second) codesOf[kv.first].push_back(rc.second);
        }
        std::size_t insert = 0;
        r = createPhraseTable(db, table.phraseName, insert, indexes);
        for (const Word* w : firstReading) {
            if (!r.ok()) return r;
            // No minimum length applies here, unlike in the phonetic table. Going through
            // firstReading keeps a word with several readings from being entered once for each.
            for (const std::string& spelling : shapeSpellings(splitCharacters(w->text), codesOf, kMaxShapeSpellings)) {
                r = db.run(insert, {spelling, idOf[w->text], bestOf[w->text]});
                // Checked inside the loop, because the next insert would overwrite the error.
                if (!r.ok()) return r;
                ++counts.phrases[table.phraseName];
            }
        }
    }
    for (const std::string& sql : indexes) {
        if (!r.ok()) return r;
        r = db.exec(sql);
    }
    if (!r.ok()) return r;
    // Reached only when every step succeeded, and its own result decides whether the write did.
    return db.finish();
}

}  // namespace DataBuild
