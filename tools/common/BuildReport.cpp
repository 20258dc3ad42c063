// The data build's printed report.
#include "common/BuildReport.h"

#include <set>

namespace DataBuild {
namespace {

std::size_t distinctCharacters(const ShapeCodes& codes) {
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

    std::size_t readings = 0, principal = 0;
    for (const SyllableEntry& s : lex.syllables) {
        readings += s.characters.size();
        for (const SyllableCharacter& ch : s.characters) principal += ch.principal ? 1 : 0;
    }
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
        << ", citation tones of 一/不 added: " << c.toneVariants << ")\n";
    out << "  word frequencies: corpus " << c.wordsWithCorpusCount << ", phrase source " << c.wordsFromSourceCount << "\n";
    out << "  moved up to the divisor: " << c.fitPromotions << "\n";

    out << "engine limits (" << fit.entries << " entries, record divisor " << fit.divisor << "):\n";
    out << "  syllable entries: " << fit.engineSyllables << " of " << FitReport::kMaxEntries
        << (fit.engineSyllables <= FitReport::kMaxEntries && fit.withinEntryLimit() ? "" : "  OVER")
        << " (the divisor counts " << fit.entries << " with the symbol entries)\n";
    out << "  characters: " << fit.engineCharacters << " of " << FitReport::kMaxCharacters
        << (fit.withinCharacterLimit() ? "" : "  OVER") << "\n";
    out << "  kept words: " << fit.count(WordFit::Kept) << " (2: " << fit.kept[2] << ", 3: " << fit.kept[3]
        << ", 4: " << fit.kept[4] << ")\n";
    out << "  dropped to the phrase database: " << fit.dropped() << " (longer than 4: " << fit.count(WordFit::LongerThanFour)
        << ", not Big5: " << fit.count(WordFit::NotBig5) << ", character not listed: " << fit.count(WordFit::MissingCharacter)
        << ", past the divisor: " << fit.count(WordFit::BeyondDivisor) << ", first past 512: "
        << fit.count(WordFit::FirstBeyondLimit) << ", over 65535: " << fit.count(WordFit::OverRecordLimit) << ")\n";

    out << "pinyin_map: " << lex.pinyin.size() << " syllables (no spelling: " << c.pinyinUnspelled
        << ", shared spelling: " << c.pinyinClashes << ")\n";
    out << "cangjie 3: " << lex.cangjie3.size() << " codes, " << distinctCharacters(lex.cangjie3) << " characters\n";
    out << "cangjie 5: " << lex.cangjie5.size() << " codes, " << distinctCharacters(lex.cangjie5) << " characters\n";
    out << "simplex: " << lex.simplex.size() << " codes, " << distinctCharacters(lex.simplex) << " characters\n";
    out << "radicals: " << lex.radicals.size() << " characters (Big5 characters without a radical: " << c.radicalsMissing << ")\n";
}

}  // namespace DataBuild
