// Tests of the Bopomofo symbol groups and the normalisation of typed codes.
#include "tables/bpmfReplace.h"

#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <utf8.h>

namespace {

// Comparing numbers instead of bytes makes a mismatch readable. The checked decoder throws on
// malformed UTF-8, so a damaged group fails its test too.
std::vector<std::uint32_t> codePoints(const std::string& s)
{
    std::vector<std::uint32_t> out;
    utf8::utf8to32(s.begin(), s.end(), std::back_inserter(out));
    return out;
}

TEST(BpmfSymbolGroups, HoldTheirCodePointsInStoredOrder)
{
    struct Group {
        const char* name;
        const std::string& text;
        std::vector<std::uint32_t> expected;
    };
    // The expected lists follow the contiguous Unicode ranges: 21 initials, 13 finals and 3
    // medials, 37 letters together. Tones and wildcards are not contiguous and are written out
    // below.
    std::vector<std::uint32_t> initials, finals, medials;
    for (std::uint32_t cp = 0x3105; cp <= 0x3119; ++cp) initials.push_back(cp);
    for (std::uint32_t cp = 0x311A; cp <= 0x3126; ++cp) finals.push_back(cp);
    for (std::uint32_t cp = 0x3127; cp <= 0x3129; ++cp) medials.push_back(cp);
    const Group groups[] = {
        {"initials", bpmfInitials(), initials},
        {"medials", bpmfMedials(), medials},
        {"finals", bpmfFinals(), finals},
        {"tones", bpmfTones(), {0x02CA, 0x02C7, 0x02CB, 0x02D9}},
        {"wildcards", bpmfWildcards(), {0xFF1F, 0xFF0A}},
    };
    for (const Group& g : groups) {
        EXPECT_EQ(codePoints(g.text), g.expected) << g.name;
    }
}

TEST(BpmfSymbolGroups, SeriesLayoutMatchesTheStandardKeys)
{
    const std::string& series = bpmfSeries();
    // Symbols and keys are paired by position, so both counts must agree: 21 initials, 3 medials,
    // 13 finals and 4 tones make 41.
    EXPECT_EQ(codePoints(series).size(), 41u);
    EXPECT_EQ(bpmfStandardKeys().size(), 41u);
    // Letters take the first 111 bytes, the tone marks the last 8.
    EXPECT_EQ(series.size(), 119u);
    // The series puts the medials before the finals, in spelling order, although their code points
    // come after them.
    EXPECT_EQ(series.substr(0, 111), bpmfInitials() + bpmfMedials() + bpmfFinals());
    EXPECT_EQ(series.substr(111), bpmfTones());
}

struct LegalCase {
    const char* input;
    const char* expected;
};

// Four slots are filled: initial, medial, final, tone. A symbol replaces whatever its slot holds,
// wildcard included, and a wildcard takes the slot after the furthest one filled. In ㄅ？ㄧ the
// wildcard lands in the medial slot and ㄧ then overwrites it; once the tone slot is filled, a
// further wildcard is dropped.
TEST(Convert2LegalBPMF, PutsSymbolsIntoLegalOrder)
{
    const LegalCase cases[] = {
        {"", ""},
        {"ㄅㄆ", "ㄆ"},                    // the later initial wins
        {"ㄢㄅㄧ", "ㄅㄧㄢ"},
        {"ㄢㄅㄧˇ", "ㄅㄧㄢˇ"},
        {"ˇㄢㄅㄧ", "ㄅㄧㄢˇ"},
        {"ㄅㄧㄢˇˋ", "ㄅㄧㄢˋ"},          // the later tone wins
        {"ㄓㄨㄥ", "ㄓㄨㄥ"},
        {"ㄅa1ㄚ", "ㄅㄚ"},                // Latin letters and digits are dropped
        {"abc", ""},
        {"？", "？"},                      // initial slot
        {"？？", "？？"},                  // initial and medial slots
        {"？？？？？", "？？？？"},        // the fifth finds the tone slot filled
        {"＊＊＊＊＊＊", "＊＊＊＊"},
        {"ㄅ？ㄢ", "ㄅ？ㄢ"},              // the wildcard took the medial slot
        {"ㄅ？ㄧ", "ㄅㄧ"},                // the medial replaces the wildcard
        {"？ㄅ", "ㄅ"},
        {"ㄢ？", "ㄢ？"},                  // after the final: the tone slot
        {"ㄢˇ？", "ㄢˇ"},
        {"ㄧ？", "ㄧ？"},                  // after the medial: the final slot
        {"ˊ？", "ˊ"},
    };
    for (const LegalCase& c : cases) {
        EXPECT_EQ(convert2LegalBPMF(c.input), c.expected) << "input: " << c.input;
    }
}

// One bad sequence empties the whole result, even where a well-formed ㄅ stands beside it.
TEST(BpmfNormalisation, MalformedUtf8GivesAnEmptyResultInsteadOfThrowing)
{
    // The first row needs its explicit length of 5: three bytes of ㄅ and the first two of a second
    // symbol.
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"cut short", std::string("ㄅ\xE3\x84", 5)},
        {"stray byte before a symbol", "\xFFㄅ"},
        {"lone continuation byte", "ㄅ\x80ㄚ"},
        {"overlong slash", "\xC0\xAFㄅ"},
        {"surrogate half", "\xED\xA0\x80ㄅ"},
    };
    for (const auto& c : cases) {
        // Both results start with a marker, so an empty string afterwards proves that the call
        // returned and assigned it.
        std::string legal = "unset";
        std::string keys = "unset";
        EXPECT_NO_THROW(legal = convert2LegalBPMF(c.text)) << c.name;
        EXPECT_NO_THROW(keys = convertBPMF2StandardKeystrokes(c.text)) << c.name;
        EXPECT_EQ(legal, "") << c.name;
        EXPECT_EQ(keys, "") << c.name;
    }
}

// Symbols are mapped one by one without slots: ㄅㄆㄇㄈ keeps its four keys here, whereas
// convert2LegalBPMF would keep only the last initial.
TEST(ConvertBPMF2StandardKeystrokes, GivesTheDachenKeys)
{
    const LegalCase cases[] = {
        {"ㄓㄨㄥ", "5j/"},
        {"ㄇㄚˇ", "a83"},
        {"ㄅㄆㄇㄈ", "1qaz"},
        {"ㄦ˙", "-7"},
        {"ㄅ？ㄚ", "18"},                  // wildcards have no key
        {"hello 中文", ""},
        {"", ""},
    };
    for (const LegalCase& c : cases) {
        EXPECT_EQ(convertBPMF2StandardKeystrokes(c.input), c.expected) << "input: " << c.input;
    }
}

TEST(ConvertBPMF2StandardKeystrokes, EverySymbolMapsToItsKey)
{
    const std::string& series = bpmfSeries();
    auto it = series.begin();
    for (char key : bpmfStandardKeys()) {
        auto start = it;
        // The iterator moves by one whole symbol, three bytes for a letter and two for a tone
        // mark, keeping step with the one-byte keys. If there were more keys than symbols, this
        // would throw at the end of the series.
        utf8::next(it, series.end());
        EXPECT_EQ(convertBPMF2StandardKeystrokes(std::string(start, it)), std::string(1, key));
    }
}

}  // namespace
