// Which words fit the engine's main dictionary records.
#include "common/RecordFit.h"

#include <utf8.h>

#include <algorithm>
#include <string>

namespace DataBuild {

std::size_t FitReport::dropped() const {
    std::size_t n = 0;
    for (std::size_t i = 0; i < byFit.size(); ++i)
        if (i != static_cast<std::size_t>(WordFit::Kept)) n += byFit[i];
    return n;
}

int RecordFit::divisorFor(std::size_t entries) {
    if (entries == 0) return 0;
    // 1400 entries give 46, so the largest stored value is 1399 × 46 + 45 = 64399, within 16 bits.
    // 100 entries would give 655 and are held at 512.
    return static_cast<int>(std::min<std::size_t>(65536 / entries, 512));
}

FitReport RecordFit::check(const Lexicon& lexicon, std::size_t entries, std::vector<WordFit>* perWord) {
    FitReport report;
    report.entries = entries;
    report.divisor = divisorFor(entries);
    report.engineSyllables = lexicon.big5SyllableCount();
    report.engineCharacters = lexicon.big5CharacterCount();
    std::vector<WordFit> fit(lexicon.words.size(), WordFit::Kept);
    // Indexed by syllable count; longer words are rejected before they could index past 4.
    std::array<std::vector<std::size_t>, 5> fitting;  // indices of words that fit, by length
    for (std::size_t wi = 0; wi < lexicon.words.size(); ++wi) {
        const Word& w = lexicon.words[wi];
        WordFit f = WordFit::Kept;
        if (w.syllables.size() > 4) f = WordFit::LongerThanFour;
        else if (!w.big5) f = WordFit::NotBig5;
        else {
            std::size_t i = 0;
            // Characters and syllables advance in step, and the walk ends with the shorter of the
            // two.
            for (auto it = w.text.begin(); it != w.text.end() && i < w.syllables.size(); ++i) {
                auto start = it;
                utf8::next(it, w.text.end());
                const int pos = lexicon.big5Position(w.syllables[i], std::string(start, it));
                if (pos < 0) {
                    // A missing character overrides a position reason found earlier in the word
                    // and ends the walk.
                    f = WordFit::MissingCharacter;
                    break;
                }
                if (i == 0 && pos >= FitReport::kFirstPositionLimit) f = WordFit::FirstBeyondLimit;
                // The first position reason stands: a word already marked FirstBeyondLimit is not
                // counted again as BeyondDivisor.
                if (i > 0 && pos >= report.divisor) f = f == WordFit::Kept ? WordFit::BeyondDivisor : f;
            }
        }
        fit[wi] = f;
        if (f == WordFit::Kept) fitting[w.syllables.size()].push_back(wi);
    }
    // Single-character words are left out here: they stay Kept in byFit but do not appear in kept.
    for (std::size_t len = 2; len <= 4; ++len) {
        auto& list = fitting[len];
        if (list.size() > FitReport::kMaxRecordsPerLength) {
            // Most frequent first, so the cut below drops the rarest. The stable sort keeps ties
            // in lexicon order, so the same lexicon always loses the same words.
            std::stable_sort(list.begin(), list.end(), [&](std::size_t a, std::size_t b) {
                return lexicon.words[a].log10Frequency > lexicon.words[b].log10Frequency;
            });
            for (std::size_t i = FitReport::kMaxRecordsPerLength; i < list.size(); ++i) fit[list[i]] = WordFit::OverRecordLimit;
            list.resize(FitReport::kMaxRecordsPerLength);
        }
        report.kept[len] = list.size();
    }
    // Counted only after the record limit has been applied, so each reading is counted once, under
    // its final value.
    for (WordFit f : fit) ++report.byFit[static_cast<std::size_t>(f)];
    // The swap empties the local list into the caller's and discards what that held, so it comes
    // last.
    if (perWord) perWord->swap(fit);
    return report;
}

}  // namespace DataBuild
