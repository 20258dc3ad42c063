// The data build's printed report.
#include "common/BuildReport.h"

#include <set>

namespace DataBuild {
namespace {

// Prints the build's counts as indented text on a stream the caller supplies. The four printers
// share no state and can be called in any order; each takes const count structures and writes them
// straight out. Totals that those structures do not hold, such as distinct characters and readings
// per lexicon, are worked out here just before they are printed. Nothing is judged or returned: a
// limit that is passed shows only as a word in the text.
std::size_t distinctCharacters(const ShapeCodes& codes) {
    // The set counts a character once however many codes list it: codes a with X and Y, and b with
    // Y, give 2.
    std::set<std::string> chars;
    for (const auto& c : codes) chars.insert(c.second.begin(), c.second.end());
    return chars.size();
}

}  // namespace

void printReport(std::ostream& out, const Lexicon& lex, const FitReport& fit) {
    const LexiconCounts& c = lex.counts;
    out << "sources:\n";
    for (const SourceInfo& s : lex.sources)
        out << "  " << s.package << "  " << s.path << "  " << s.count << "  " << s.what << "\n";

    // A reading is one character under one syllable, so a character with two readings, one of them
    // principal, adds 2 to readings and 1 to principal.
    std::size_t readings = 0, principal = 0;
    for (const SyllableEntry& s : lex.syllables) {
        readings += s.characters.size();
        for (const SyllableCharacter& ch : s.characters) principal += ch.principal ? 1 : 0;
    }
    // The lexicon's word list has an entry per reading, so the texts go through a set: one text
    // with two readings prints as 1 word with 2 readings. The Big5 number counts entries, and so
    // compares with the readings, not with the distinct texts.
    std::set<std::string> wordTexts;
    std::size_t big5Words = 0;
    for (const Word& w : lex.words) {
        wordTexts.insert(w.text);
        big5Words += w.big5 ? 1 : 0;
    }
    out << "lexicon:\n";
    out << "  phrase readings read: " << c.phrasesRead << " (tone mark only: " << c.droppedNoLetter
        << ", listed twice: " << c.duplicateReadings << ")\n";
    out << "  syllables: " << lex.syllables.size() << " (with Big5 characters: " << fit.engineSyllables << ")\n";
    out << "  character readings: " << readings << " (Big5: " << fit.engineCharacters << ", only from words: "
        << c.charactersFromWords << ")\n";
    out << "  characters: " << principal << " (each with one principal reading)\n";
    out << "  words: " << wordTexts.size() << " with " << lex.words.size() << " readings (Big5: " << big5Words
        << ", citation tones of 一/不 added: " << c.toneVariants << ", raised: " << c.citationReadings << ")\n";
    out << "  word frequencies: corpus " << c.wordsWithCorpusCount << ", phrase source " << c.wordsFromSourceCount << "\n";
    out << "  Taiwan forms of mainland phrases added as words: " << c.taiwanWordsAdded
        << " (left out for a character of several readings: " << c.taiwanWithoutReading << ")\n";
    out << "  moved up to the divisor: " << c.fitPromotions << "\n";

    out << "engine limits (" << fit.entries << " entries with the symbol entries, record divisor " << fit.divisor << "):\n";
    // OVER is only a mark for the reader. A caller that must stop on a passed limit has to ask the
    // fit itself.
    out << "  entries: " << fit.entries << " of " << FitReport::kMaxEntries << (fit.withinEntryLimit() ? "" : "  OVER")
        << " (syllables with Big5 characters: " << fit.engineSyllables << ")\n";
    out << "  characters: " << fit.engineCharacters << " of " << FitReport::kMaxCharacters
        << (fit.withinCharacterLimit() ? "" : "  OVER") << "\n";
    // The index into kept is the number printed before it, so the array must reach index 4.
    out << "  kept words: " << fit.count(WordFit::Kept) << " (2: " << fit.kept[2] << ", 3: " << fit.kept[3]
        << ", 4: " << fit.kept[4] << ")\n";
    out << "  dropped to the phrase database: " << fit.dropped() << " (longer than 4: " << fit.count(WordFit::LongerThanFour)
        << ", not Big5: " << fit.count(WordFit::NotBig5) << ", character not listed: " << fit.count(WordFit::MissingCharacter)
        << ", past the divisor: " << fit.count(WordFit::BeyondDivisor) << ", first past 512: "
        << fit.count(WordFit::FirstBeyondLimit) << ", over 65535: " << fit.count(WordFit::OverRecordLimit) << ")\n";

    out << "pinyin_map: " << lex.pinyin.size() << " syllables (no spelling: " << c.pinyinUnspelled
        << ", shared spelling: " << c.pinyinClashes << ")\n";
    // The first number counts codes and the second distinct characters. They differ because one
    // code can list several characters and one character can stand under several codes.
    out << "cangjie 3: " << lex.cangjie3.size() << " codes, " << distinctCharacters(lex.cangjie3) << " characters\n";
    out << "cangjie 5: " << lex.cangjie5.size() << " codes, " << distinctCharacters(lex.cangjie5) << " characters\n";
    out << "simplex: " << lex.simplex.size() << " codes, " << distinctCharacters(lex.simplex) << " characters\n";
    out << "radicals: " << lex.radicals.size() << " characters (Big5 characters without a radical: " << c.radicalsMissing << ")\n";
}

}  // namespace DataBuild

namespace DataBuild {

void printEngineReport(std::ostream& out, const EngineTableCounts& c, const ScoreMapping& s) {
    out << "engine tables:\n";
    // Syllable and symbol parts are kept apart in the counts and added only for the printed total:
    // 1300 syllables and 20 symbol entries print as 1320 entries.
    out << "  p2b.tab: " << c.syllableEntries + c.symbolEntries << " entries (" << c.syllableEntries << " syllables, "
        << c.symbolEntries << " symbol entries), " << c.characters + c.symbolCharacters << " characters ("
        << c.symbolCharacters << " under the symbol entries; left out as another's Big5 form: " << c.sharedBig5
        << "), record divisor " << c.divisor << "\n";
    out << "  zelto.tab: records of 1 character " << c.records[1] << " (characters past position 512 without one: "
        << c.charactersWithoutRecord << "), 2: " << c.records[2] << ", 3: " << c.records[3] << ", 4: " << c.records[4] << "\n";
    // Words off place are still among the fit's kept ones, so they are moved from one side to the
    // other here. With 100 kept, 20 dropped and 3 off place the line says 97 and 23, and the sum
    // stays 120.
    out << "  words kept: " << c.fit.count(WordFit::Kept) - c.wordsOffPlace << ", for the phrase database only: "
        << c.fit.dropped() + c.wordsOffPlace << " (longer than 4: " << c.fit.count(WordFit::LongerThanFour)
        << ", not Big5: " << c.fit.count(WordFit::NotBig5) << ", character not listed: " << c.fit.count(WordFit::MissingCharacter)
        << ", past the divisor: " << c.fit.count(WordFit::BeyondDivisor) << ", first past 512: "
        << c.fit.count(WordFit::FirstBeyondLimit) << ", over 65535: " << c.fit.count(WordFit::OverRecordLimit)
        << ", off place: " << c.wordsOffPlace << ")\n";
    out << "  person names: " << c.surnameTags << " surname readings (" << c.surnamesMissing << " listed not found), "
        << c.givenNameTags << " given-name characters\n";
    // The sign is printed as an operator and the number without it: -12 gives "A = B - 12", 12
    // gives "A = B + 12", and 0 gives "A = B + 0".
    out << "  scores: B from " << s.rareScoreB << " (log10 frequency " << s.rareLog10 << " and below) to " << s.commonScoreB
        << " (" << s.commonLog10 << " and above), A = B " << (s.scoreAOverB < 0 ? "- " : "+ ")
        << (s.scoreAOverB < 0 ? -s.scoreAOverB : s.scoreAOverB) << "; words by score B:";
    // The position in the array is the score itself; scores that no word got are left out to keep
    // the line short.
    for (std::size_t b = 0; b < c.scoreB.size(); ++b)
        if (c.scoreB[b]) out << " " << b << ":" << c.scoreB[b];
    out << "\n";
}

void printTableDatabaseReport(std::ostream& out, const TableDatabaseCounts& c) {
    out << "imtables.db:";
    // The list of installed tables leads, not the counted names. A table without counts still gets
    // its line, with 0, while a count under a name outside that list is not printed.
    for (const InputTableInfo& t : installedInputTables()) {
        // The lookups use find because the counts are const and a missing name must not add an
        // entry.
        auto rows = c.codeRows.find(t.name), codes = c.codes.find(t.name), skipped = c.untypable.find(t.name);
        out << "\n  " << t.name << ": " << (rows == c.codeRows.end() ? 0 : rows->second) << " code rows, "
            << (codes == c.codes.end() ? 0 : codes->second) << " codes";
        // This part depends on the entry being present, not on its number, so a stored 0 would be
        // printed too.
        if (skipped != c.untypable.end()) out << " (syllables it cannot type: " << skipped->second << ")";
    }
    // Each table line starts with its line break instead of ending with one, so this text has to
    // close the last of them.
    out << "\n  radical: " << c.radicalRows << " rows, pinyin_map: " << c.pinyinRows << " rows\n";
}

void printPhraseDatabaseReport(std::ostream& out, const PhraseDatabaseCounts& c) {
    out << "tsi.db: word_table " << c.words << " words";
    // The named phrase counts follow on the same line, in the order their container gives them.
    for (const auto& p : c.phrases) out << ", " << p.first << " " << p.second;
    out << "\n";
}

}  // namespace DataBuild
