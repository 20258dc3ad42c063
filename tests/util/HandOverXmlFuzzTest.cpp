// Random damage to the buffer and page XML the models write: the readers never fault and stay within their rules.
#include <gtest/gtest.h>

#include <tinyxml.h>
#include <utf8.h>

#include <random>
#include <string>
#include <vector>

#include "support/TextMutation.h"
#include "util/AV1DPageModel.h"
#include "util/AV2DPageModel.h"
#include "util/AVBufferModel.h"
#include "util/AVUtf8.h"
#include "util/AVXmlReading.h"
#include "util/SinglePageModelOnlyForOS.h"

namespace {

// Each test damages two golden documents, so this count gives 1200 damaged texts per test. It has
// to be high enough for both kinds of outcome to turn up, because the counters checked at the end
// of each test must be above zero.
constexpr int kMutationsPerDocument = 600;
const std::string kZhong = "\xE4\xB8\xAD";  // 中
const std::string kWen = "\xE6\x96\x87";    // 文

// Damage favouring the markup this reader sees.
std::string mutate(const std::string& original, std::mt19937& rng) {
    // The explicit length is needed because the characters contain a NUL. Without it the string
    // would end there and lose the two bytes behind it, which are the start of a three-byte
    // character and so produce broken UTF-8. Being static, the set is built once and shared by all
    // rounds.
    static const ZeltoTest::TextMutation how{std::string("<>/\"'=&#;x- \n\r\0\xE4\xB8", 18), 6, 16, 32};
    return ZeltoTest::mutateText(original, rng, how);
}

// Whether TinyXML finds an element in the text, as the readers parse it.
bool hasElement(const std::string& xml) {
    if (xml.empty()) return false;
    TiXmlDocument doc;
    // The element belongs to the local document and goes away with it, so only the answer whether
    // one was found leaves this function.
    return AVXmlReading::parseRoot(doc, xml) != nullptr;
}

// The search resumes one byte after each hit, so overlapping matches count too. An element with an
// opening and a closing tag counts twice, which is fine for the caller, as it needs only an upper
// bound.
std::size_t occurrences(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// The two buffers cover different writer paths: the first sets boundaries, a marked range, a code
// set and the auto-candidate switch, the second the forced underline. Their texts hold markup
// characters and leading or doubled blanks, so that escaping and blank handling are already in
// play before any damage.
std::vector<std::string> goldenBuffers() {
    std::vector<std::string> out;
    AVBufferModel words;
    words.displayString = kZhong + kWen + "a&b <c>";
    words.wordBoundaries = AVBufferModel::makeWordBoundaries({2, 1, 4});
    words.cursorPos = 3;
    words.markFrom = 1;
    words.markTo = 2;
    words.codeSet = "\xE3\x84\x85\xE3\x84\x9A";  // ㄅㄚ
    words.codeSetStart = 2;
    words.isAutoCandidateOn = 0;
    // The damage is done byte by byte and the reader takes UTF-8, so the wide text of the writer
    // is converted first.
    out.push_back(U16ToU8(words.toSerializeXML()));
    AVBufferModel underlined;
    underlined.displayString = "  two  blanks ";
    underlined.isForceUnderline = true;
    underlined.cursorPos = 5;
    out.push_back(U16ToU8(underlined.toSerializeXML()));
    return out;
}

// One list page and one grid page, so that both page forms reach the same reader. The texts
// include an ampersand, doubled blanks and an empty candidate.
std::vector<std::string> goldenPages() {
    AV1DPageModel list(true);
    list.setCandidatesAndStart(std::vector<std::string>{"a&b", kZhong, "  two  blanks", "c", "d"});
    list.setNormalPageSize(3);
    list.setSelectionKeySets({"asd"});
    // The page is written after a move, not in its starting state. The grid below is moved twice
    // for the same effect.
    list.nextLine();
    AV2DPageModel grid;
    grid.setCandidates("s", avu8string("t"),
                       AVTwoDCandidateData(std::vector<std::vector<std::string>>{{"n0", "a"}, {"n1", kWen}, {"n2", "x", "", "y"}}),
                       0);
    grid.nextLine();
    grid.nextLine();
    return {list.serializeCurrentPage(false, true), grid.serializeCurrentPage()};
}

bool validUtf8(const std::string& s) { return utf8::is_valid(s.begin(), s.end()); }

// Blank-only element text is dropped by the parser, and a raw carriage return is read as a line feed,
// so only texts without those travel unchanged.
bool travelsUnchanged(const std::string& text, bool elementText) {
    if (!validUtf8(text) || text.find('\r') != std::string::npos) return false;
    // Two blanks therefore pass as attribute text but not as element text, while an empty string
    // passes as either.
    return !elementText || text.empty() || text.find_first_not_of(" \t\n") != std::string::npos;
}

// Each damaged text is read once and takes one of three ways: without an element every field must
// hold its default, with text that XML would alter the round stops after the rule checks, and
// otherwise the model is written and read again. The fixed seed restarts the engine at the same
// point on each run, so a failing round can be repeated.
TEST(HandOverXmlFuzz, DamagedBufferXmlGivesASoundModel) {
    std::mt19937 rng(1219);
    int defaults = 0, roundTrips = 0;
    for (const std::string& golden : goldenBuffers()) {
        ASSERT_FALSE(golden.empty());
        for (int round = 0; round < kMutationsPerDocument; ++round) {
            const std::string damaged = mutate(golden, rng);
            SCOPED_TRACE(testing::PrintToString(damaged));
            AVBufferModel m = AVBufferModel::deserializeFromXML(damaged);
            EXPECT_FALSE(m.dirty);
            // A marked range is either absent, with both ends at -1, or ordered and not negative.
            // One end at -1 alone is a failure, even if the damage hit only one of the two
            // numbers.
            EXPECT_TRUE((m.markFrom == -1 && m.markTo == -1) || (m.markFrom >= 0 && m.markFrom <= m.markTo))
                << m.markFrom << ".." << m.markTo;
            // Each word length has to stay between 1 and 9, whatever the damage put among the
            // boundaries.
            for (int length : m.getWordBoundariesVector()) EXPECT_TRUE(length >= 1 && length <= 9);
            if (!hasElement(damaged)) {
                ++defaults;
                EXPECT_EQ(m.displayString, "");
                EXPECT_EQ(m.wordBoundaries, "");
                EXPECT_EQ(m.codeSet, "");
                EXPECT_EQ(m.markFrom, -1);
                EXPECT_EQ(m.cursorPos, 0);
                EXPECT_EQ(m.codeSetStart, -1);
                EXPECT_EQ(m.isAutoCandidateOn, -1);
                EXPECT_FALSE(m.isForceUnderline);
                continue;
            }
            // The display text is written as an attribute and the other two as element text, hence
            // the different flags.
            if (!travelsUnchanged(m.displayString, false) || !travelsUnchanged(m.wordBoundaries, true) ||
                !travelsUnchanged(m.codeSet, true))
                continue;
            // What was read, written again (clamped), reads back the same.
            ++roundTrips;
            // The comparisons below use this copy after it was serialized, not the model first
            // read, so values the writer adjusted in it are the expected ones.
            AVBufferModel written = m;
            AVBufferModel back = AVBufferModel::deserializeFromXML(U16ToU8(written.toSerializeXML()));
            EXPECT_EQ(back.displayString, written.displayString);
            EXPECT_EQ(back.wordBoundaries, written.wordBoundaries);
            EXPECT_EQ(back.codeSet, written.codeSet);
            EXPECT_EQ(back.cursorPos, written.cursorPos);
            EXPECT_EQ(back.markFrom, written.markFrom);
            EXPECT_EQ(back.markTo, written.markTo);
            EXPECT_EQ(back.isForceUnderline, written.isForceUnderline);
            // The auto-candidate value is expected to survive only without a forced underline, and
            // the code set's start only when there is a code set.
            if (!written.isForceUnderline) {
                EXPECT_EQ(back.isAutoCandidateOn, written.isAutoCandidateOn);
            }
            if (!written.codeSet.empty()) {
                EXPECT_EQ(back.codeSetStart, written.codeSetStart);
            }
        }
    }
    // Without these two checks the test could pass although one of the branches was never entered.
    EXPECT_GT(defaults, 0);
    EXPECT_GT(roundTrips, 0);
}

// Here the damaged text itself is the yardstick: a value that differs from the default must have
// its word somewhere in the text. These conditions are necessary ones only, so a word that is
// present without the value being set is no failure.
TEST(HandOverXmlFuzz, DamagedPageXmlGivesASoundPage) {
    std::mt19937 rng(2026);
    int empties = 0, withItems = 0;
    for (const std::string& golden : goldenPages()) {
        ASSERT_FALSE(golden.empty());
        for (int round = 0; round < kMutationsPerDocument; ++round) {
            const std::string damaged = mutate(golden, rng);
            SCOPED_TRACE(testing::Message() << damaged.size() << " bytes: " << testing::PrintToString(damaged));
            SinglePageModelOnlyForOS page = SinglePageModelOnlyForOS::deserializeFromXML(damaged);
            // Every item comes from an Item element of the text.
            EXPECT_LE(page.items.size(), occurrences(damaged, "Item"));
            if (page.is2D) {
                EXPECT_NE(damaged.find("TwoDCurrentPage"), std::string::npos);
            }
            // One "true" anywhere is enough for both flags, since the check does not look at which
            // element it stands in.
            if (page.containsIndexRegion || page.forceVertical) {
                EXPECT_NE(damaged.find("true"), std::string::npos);
            }
            if (!page.keys.empty()) {
                EXPECT_NE(damaged.find("Keys"), std::string::npos);
            }
            if (!page.items.empty()) ++withItems;
            // Text without an element must give the complete default page: no items, zero numbers,
            // flags off and no keys.
            if (!hasElement(damaged)) {
                ++empties;
                EXPECT_TRUE(page.items.empty());
                EXPECT_EQ(page.currentItemIndex, 0);
                EXPECT_EQ(page.pageNumber, 0);
                EXPECT_EQ(page.pageCount, 0);
                EXPECT_FALSE(page.containsIndexRegion);
                EXPECT_FALSE(page.forceVertical);
                EXPECT_FALSE(page.is2D);
                EXPECT_EQ(page.keys, "");
            }
        }
    }
    EXPECT_GT(empties, 0);
    EXPECT_GT(withItems, 0);
}

// A text cut inside a character, with more markup left in its storage past the end: nothing of it is read.
TEST(HandOverXmlFuzz, TextCutInsideACharacterIsNotReadPastItsEnd) {
    const std::string cut = "\xE4\xB8";  // the first two bytes of a three-byte character
    // Each prefix ends inside a character; its text goes on, hidden, where the terminator now is.
    const std::pair<std::string, std::string> cases[] = {
        {"<CurrentPage><Candidates><Category><Item>" + cut,
         "\xAD</Item></Category></Candidates><Keys>LEAK</Keys><ForceVertical>true</ForceVertical></CurrentPage>"},
        {"<Buffer DisplayString=\"" + cut, "\xAD LEAK\"><CursorPos>9</CursorPos></Buffer>"},
    };
    for (const auto& c : cases) {
        const std::string& prefix = c.first;
        SCOPED_TRACE(prefix);
        std::string text = prefix + c.second;
        // Shrinking puts the terminator over the first hidden byte, \xAD, and leaves the rest
        // behind it. The byte \xE4 announces three bytes, so a reader that trusted it would take
        // \xE4 \xB8 and the terminator as one character and carry on into the hidden markup.
        text.resize(prefix.size());  // keeps the storage, and the hidden bytes in it
        SinglePageModelOnlyForOS page = SinglePageModelOnlyForOS::deserializeFromXML(text);
        EXPECT_EQ(page.keys, "");
        EXPECT_FALSE(page.forceVertical);
        // Both readers get both texts. The 9 for the cursor and the word LEAK stand only in the
        // hidden parts, so seeing either means that a reader went past the end.
        AVBufferModel buffer = AVBufferModel::deserializeFromXML(text);
        EXPECT_EQ(buffer.cursorPos, 0);
        EXPECT_EQ(buffer.displayString.find("LEAK"), std::string::npos);
    }
}

}  // namespace
