// Tests of the main dictionary fit: the record divisor, the reasons words stay out, the record limit.
#include "common/RecordFit.h"

#include "common/Big5Filter.h"

#include <gtest/gtest.h>
#include <utf8.h>

using namespace DataBuild;

namespace {

// The first n Big5 characters from U+4E00 on.
std::vector<std::string> big5Characters(std::size_t n) {
    // The loop ends only when n characters are found, so n must not exceed what Big5 encodes from
    // U+4E00 on. Code points that Big5 lacks are passed over, which keeps the result in code point
    // order.
    Big5Filter f;
    std::vector<std::string> out;
    for (std::uint32_t cp = 0x4E00; out.size() < n; ++cp) {
        if (!f.encodesCodePoint(cp)) continue;
        std::string s;
        utf8::append(static_cast<char32_t>(cp), std::back_inserter(s));
        out.push_back(s);
    }
    return out;
}

// The caller states the Big5 flag; it is not worked out from the characters. The order of chars
// gives the positions that the fit tests count on.
SyllableEntry syllable(const std::string& zhuyin, const std::vector<std::string>& chars, bool big5 = true) {
    SyllableEntry e{zhuyin, {}};
    for (const std::string& c : chars) {
        SyllableCharacter sc;
        sc.character = c;
        sc.big5 = big5;
        e.characters.push_back(sc);
    }
    return e;
}

// The Big5 flag is taken on trust here too, so a word with a character outside Big5 must be passed
// false.
Word word(const std::string& text, std::vector<std::string> syllables, double logFreq = -5, bool big5 = true) {
    Word w;
    w.text = text;
    w.syllables = std::move(syllables);
    w.log10Frequency = logFreq;
    w.big5 = big5;
    return w;
}

}  // namespace

TEST(RecordFitTest, DivisorIsEntriesIntoSixtyFiveThousandAtMost512) {
    struct Case {
        std::size_t entries;
        int divisor;
    } cases[] = {{1501, 43}, {1400, 46}, {1, 512}, {128, 512}, {129, 508}, {65536, 1}, {65537, 0}, {0, 0}};
    // The quotient is rounded down and capped: 65536 / 1501 is 43.66, giving 43, while 65536 / 1
    // is held to 512. From 65537 entries on it falls to 0, and 0 entries also give 0 instead of a
    // division by zero.
    for (const Case& c : cases) EXPECT_EQ(RecordFit::divisorFor(c.entries), c.divisor) << c.entries;
}

TEST(RecordFitTest, TellsWhyEachWordStaysOutOfTheMainDictionary) {
    const std::vector<std::string> many = big5Characters(600);
    Lexicon lex;
    lex.syllables.push_back(syllable("ㄅㄚ", std::vector<std::string>(many.begin(), many.begin() + 50)));
    // This syllable gets the other 550 characters, enough to have positions past both the divisor
    // of 43 and the first-character limit of 512.
    lex.syllables.push_back(syllable("ㄇㄚ", std::vector<std::string>(many.begin() + 50, many.end())));
    lex.syllables.push_back(syllable("ㄈㄚ", {"𠮷"}, false));
    lex.reindex();
    const std::string& a0 = many[0];     // ㄅㄚ position 0
    const std::string& a49 = many[49];   // ㄅㄚ position 49
    const std::string& b0 = many[50];    // ㄇㄚ position 0
    const std::string& b42 = many[92];   // ㄇㄚ position 42
    const std::string& b43 = many[93];   // ㄇㄚ position 43
    const std::string& b520 = many[570]; // ㄇㄚ position 520
    lex.words = {
        word(a0 + b42, {"ㄅㄚ", "ㄇㄚ"}),                              // last place inside the divisor
        word(a49 + b0 + a0 + b0, {"ㄅㄚ", "ㄇㄚ", "ㄅㄚ", "ㄇㄚ"}),       // a first character may sit past it
        word(a0 + b43, {"ㄅㄚ", "ㄇㄚ"}),                              // first place past it
        word(b520 + a0, {"ㄇㄚ", "ㄅㄚ"}),                             // first character past 512
        word(a0 + b0 + a0 + b0 + a0, {"ㄅㄚ", "ㄇㄚ", "ㄅㄚ", "ㄇㄚ", "ㄅㄚ"}),
        word(a0 + "𠮷", {"ㄅㄚ", "ㄈㄚ"}, -5, false),
        word(a0 + b0, {"ㄅㄚ", "ㄅㄚ"}),                               // not listed under that syllable
        word(a0 + b0, {"ㄅㄚ", "ㄉㄚ"}),                               // unknown syllable
    };
    std::vector<WordFit> fits;
    // With 1501 entries the divisor is 43, so positions 0 to 42 are open to the characters after
    // the first. The first character is held to the limit of 512 instead, which is why position 49
    // passes there and 520 does not.
    FitReport r = RecordFit::check(lex, 1501, &fits);
    EXPECT_EQ(fits, (std::vector<WordFit>{WordFit::Kept, WordFit::Kept, WordFit::BeyondDivisor, WordFit::FirstBeyondLimit,
                                          WordFit::LongerThanFour, WordFit::NotBig5, WordFit::MissingCharacter,
                                          WordFit::MissingCharacter}));
    EXPECT_EQ(r.divisor, 43);
    EXPECT_EQ(r.kept[2], 1u);
    EXPECT_EQ(r.kept[4], 1u);
    EXPECT_EQ(r.dropped(), 6u);
    EXPECT_EQ(r.engineSyllables, 2u);
    // These are the 50 and 550 Big5 characters. The third syllable has none, so it counts in
    // neither total.
    EXPECT_EQ(r.engineCharacters, 600u);
    EXPECT_TRUE(r.withinEntryLimit());
    // 1501 entries is the highest number within the limit; one more breaks it.
    EXPECT_FALSE(RecordFit::check(lex, 1502).withinEntryLimit());
}

TEST(RecordFitTest, KeepsTheMostFrequentWordsWhenALengthHasTooMany) {
    const std::vector<std::string> chars = big5Characters(2);
    Lexicon lex;
    lex.syllables.push_back(syllable("ㄅㄚ", chars));
    lex.reindex();
    const std::size_t n = FitReport::kMaxRecordsPerLength + 2;
    // The frequencies cycle from -1.00 down to -10.99, so the -20 and -19 set below are the lowest
    // without a tie, and it is certain which two words must go.
    for (std::size_t i = 0; i < n; ++i) lex.words.push_back(word(chars[0] + chars[1], {"ㄅㄚ", "ㄅㄚ"}, -1.0 - static_cast<double>(i % 1000) / 100));
    lex.words[10].log10Frequency = -20;  // the two rarest
    lex.words[20].log10Frequency = -19;
    std::vector<WordFit> fits;
    FitReport r = RecordFit::check(lex, 1501, &fits);
    EXPECT_EQ(r.kept[2], FitReport::kMaxRecordsPerLength);
    EXPECT_EQ(r.count(WordFit::OverRecordLimit), 2u);
    EXPECT_EQ(fits[10], WordFit::OverRecordLimit);
    EXPECT_EQ(fits[20], WordFit::OverRecordLimit);
    EXPECT_EQ(fits[11], WordFit::Kept);
}
