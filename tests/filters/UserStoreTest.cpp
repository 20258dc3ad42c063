// The user word store: its file, its answers and its free list.
#include "S2PFixture.h"

#include "filters/WNDbase4s2p.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <random>

using namespace FiltersTest;
using S2P::vocaIndexInfo;

namespace {

S2PFixture readings() {
    S2PFixture f;
    f.setReadings("行", {"ㄒㄧㄥˊ", "ㄏㄤˊ", "ㄒㄧㄥˋ"});
    f.setReadings("銀", {"ㄧㄣˊ"});
    f.setReadings("中", {"ㄓㄨㄥ", "ㄓㄨㄥˋ"});
    f.setReadings("文", {"ㄨㄣˊ"});
    f.setReadings("人", {"ㄖㄣˊ"});
    f.addChar("中", 0);
    return f;
}

// The folder is declared before the base, so it is destroyed after it. The constructor and
// loadLines use EXPECT because ASSERT contains a plain return, which compiles only in functions
// returning void.
struct Store {
    ZeltoTest::TempDir dir;
    S2P::WNDbase4s2p base;
    explicit Store(long capacity = 6000) { EXPECT_EQ(loadInto(base, readings().write(dir.path()), capacity), 0); }

    short loadLines(const std::string& utf8Lines) {
        EXPECT_TRUE(ZeltoTest::writeFile(dir.file("USER.DIC"), b5(utf8Lines)));
        return base.loadCustomBase(dir.file("USER.DIC"));
    }
};

std::vector<short> codesOf(const std::vector<std::string>& syllables) {
    std::vector<short> out;
    for (const std::string& s : syllables) out.push_back(static_cast<short>(code(s)));
    return out;
}

}  // namespace

TEST(UserStoreTest, FileLinesAddDeleteAndMarkReadings) {
    Store s;
    // A plain line adds a word, "-" deletes one and "%" marks a reading. The deletion finds
    // nothing to delete, so the other three lines make the count of 3. Leading blanks, empty lines
    // and \r\n endings are accepted.
    ASSERT_EQ(s.loadLines("行人 ㄏㄤˊㄖㄣˊ\n-文中 ㄨㄣˊㄓㄨㄥ\n  %行 ㄒㄧㄥˊ\n\n銀 ㄧㄣˊ\r\n"), 1);
    EXPECT_EQ(s.base.custWordCount(), 3);
    vocaIndexInfo out[S2P::kMaxVocaAnswers];
    // The "%" line marks ㄒㄧㄥˊ: the default answer of 行 (no dictionary record) skips it.
    ASSERT_EQ(s.base.getChrIndices(out, b5char("行")), 1);
    // ㄒㄧㄥˊ is the first reading of 行 in the fixture and would be the answer without the mark; the
    // next unmarked one takes its place.
    EXPECT_EQ(zhuyin(out[0].codes[0]), "ㄏㄤˊ");
    EXPECT_EQ(out[0].first, 8);
    // A flag-0 user character is answered as such.
    ASSERT_EQ(s.base.getChrIndices(out, b5char("銀")), 1);
    EXPECT_EQ(out[0].first, 9);
    EXPECT_TRUE(out[0].fromUser());
    const std::string word = b5("行人");
    // The length counts characters, not bytes: two characters here, four bytes in word.
    ASSERT_EQ(s.base.getVocIndices(out, word.data(), 2), 1);
    EXPECT_EQ(out[0].first, 19);
    EXPECT_EQ(out[0].second, 20);
    EXPECT_EQ(zhuyin(out[0].codes[0]), "ㄏㄤˊ");
    EXPECT_EQ(out[0].length(), 2);
}

TEST(UserStoreTest, MalformedLinesAreSkipped) {
    Store s;
    // Each line breaks one rule: five characters where four are the limit, three characters with
    // two syllables, a tab instead of the blank, no syllables, and a one-byte character. The
    // result stays 1, so a bad line does not end the reading.
    ASSERT_EQ(s.loadLines("行行行行行 ㄏㄤˊㄏㄤˊㄏㄤˊㄏㄤˊㄏㄤˊ\n"
                          "行人銀 ㄏㄤˊㄖㄣˊ\n"
                          "行人\tㄏㄤˊㄖㄣˊ\n"
                          "行人\n"
                          "x行 ㄏㄤˊ\n"),
              1);
    EXPECT_EQ(s.base.custWordCount(), 0);
}

TEST(UserStoreTest, DeletingAWordNotThereChangesNothing) {
    Store s;
    // The first deletion names a word that was not added, the second the right word with another
    // reading. Neither may remove 中文, since a deletion must match the codes as well as the
    // characters.
    ASSERT_EQ(s.loadLines("中文 ㄓㄨㄥㄨㄣˊ\n-行人 ㄏㄤˊㄖㄣˊ\n-中文 ㄓㄨㄥˋㄨㄣˊ\n"), 1);
    EXPECT_EQ(s.base.custWordCount(), 1);
    const std::string w = b5("中文");
    const std::vector<short> c = codesOf({"ㄓㄨㄥ", "ㄨㄣˊ"});
    EXPECT_TRUE(s.base.existCustVoc(c.data(), w.data(), 2, 0));
}

TEST(UserStoreTest, AddTwiceAndDeleteWithOtherCodesAnswerTheirCodes) {
    Store s;
    const std::string w = b5("中文");
    const std::vector<short> c = codesOf({"ㄓㄨㄥ", "ㄨㄣˊ"});
    const std::vector<short> other = codesOf({"ㄓㄨㄥˋ", "ㄨㄣˊ"});
    EXPECT_EQ(s.base._addCustVoc(c.data(), w.data(), 2, 0), 0);
    // Adding looks only at the characters and the flag, so a word cannot be stored a second time
    // with other codes. Deleting also compares the codes, which is why the next call does not find
    // it.
    EXPECT_EQ(s.base._addCustVoc(other.data(), w.data(), 2, 0), S2P::kCustAlreadyThere);
    EXPECT_EQ(s.base._delCustVoc(other.data(), w.data(), 2, 0), S2P::kCustNotThere);
    EXPECT_EQ(s.base._delCustVoc(c.data(), w.data(), 2, 0), 0);
    EXPECT_EQ(s.base.custWordCount(), 0);
    // Word data is taken from the top of the store downwards. When the last word goes, its space
    // returns to the free top, which is back at the capacity, and not to the free list.
    EXPECT_EQ(s.base.custFreeTop(), s.base.custCapacity());
}

TEST(UserStoreTest, AFullStoreStopsReadingTheFile) {
    // The two words use 12 of the 14 units, so the six units of the third do not fit. Reading
    // stops there, yet the load still answers 1.
    Store s(14);  // room for two two-character words: 2 × (2 + 4) units
    ASSERT_EQ(s.loadLines("中文 ㄓㄨㄥㄨㄣˊ\n行人 ㄏㄤˊㄖㄣˊ\n銀行 ㄧㄣˊㄏㄤˊ\n-中文 ㄓㄨㄥㄨㄣˊ\n"), 1);
    EXPECT_EQ(s.base.custWordCount(), 2);
    const std::string w = b5("中文");
    const std::vector<short> c = codesOf({"ㄓㄨㄥ", "ㄨㄣˊ"});
    EXPECT_TRUE(s.base.existCustVoc(c.data(), w.data(), 2, 0));  // the deletion after the full line is not read
}

TEST(UserStoreTest, MissingFileIsAnEmptyStoreAndNothingIsCreated) {
    Store s;
    // The results differ by cause: 1 for a file that was read, 2 for a missing one and 0 for one
    // that cannot be read.
    EXPECT_EQ(s.base.loadCustomBase(s.dir.file("USER.DIC")), 2);
    EXPECT_FALSE(std::filesystem::exists(s.dir.file("USER.DIC")));
    EXPECT_FALSE(std::filesystem::exists("NONAME.DIC"));
    EXPECT_EQ(s.base.custWordCount(), 0);
    // A folder in its place cannot be read: result 0.
    std::filesystem::create_directories(s.dir.file("DIR.DIC"));
    EXPECT_EQ(s.base.loadCustomBase(s.dir.file("DIR.DIC")), 0);
}

TEST(UserStoreTest, RandomAddsAndDeletesMatchAPlainModel) {
    // A four-character word takes 2 + 8 units, so 40 of them fill the 400. The store is small on
    // purpose of reaching the full answer and reusing freed blocks within the 3000 steps.
    Store s(400);
    // The seed is fixed and the standard defines the sequence of mt19937, so a failing step number
    // can be reproduced.
    std::mt19937 rng(37);
    const char* const chars[] = {"行", "銀", "中", "文", "人"};
    const char* const syllables[] = {"ㄒㄧㄥˊ", "ㄧㄣˊ", "ㄓㄨㄥ", "ㄨㄣˊ", "ㄖㄣˊ"};
    std::map<std::pair<std::string, short>, std::vector<short>> model;
    for (int step = 0; step < 3000; ++step) {
        const int n = 1 + static_cast<int>(rng() % 4);
        std::string word;
        std::vector<short> c;
        for (int k = 0; k < n; ++k) {
            // One pick selects both the character and its syllable, so equal words have equal
            // codes. Without that, a deletion could miss a stored word because of its codes and
            // the model would need to know them.
            const int pick = static_cast<int>(rng() % 5);
            word += b5(chars[pick]);
            c.push_back(static_cast<short>(code(syllables[pick])));
        }
        const short flag = static_cast<short>(rng() % 2);
        const auto key = std::make_pair(word, flag);
        if (rng() % 3 == 0) {
            const bool there = model.count(key) != 0;
            EXPECT_EQ(s.base._delCustVoc(c.data(), word.data(), static_cast<short>(n), flag), there ? 0 : S2P::kCustNotThere);
            model.erase(key);
        } else {
            const short r = s.base._addCustVoc(c.data(), word.data(), static_cast<short>(n), flag);
            // A word already stored must be reported as such even when the store is full, so the
            // model is asked before the full answer is accepted.
            if (model.count(key)) {
                EXPECT_EQ(r, S2P::kCustAlreadyThere);
            } else if (r == 0) {
                model[key] = c;
            } else {
                EXPECT_EQ(r, S2P::kCustFull);
            }
        }
        ASSERT_EQ(s.base.custWordCount(), model.size()) << "step " << step;
        // The free list is in address order, its neighbours merged, none touching the free top.
        std::size_t freeUnits = 0;
        std::uint16_t last = 0, lastEnd = 0;
        for (std::uint16_t b = s.base.custFreeHead(); b != 0;) {
            std::uint16_t unit[2];
            // A free block starts with its size and the address of the next block, with 0 ending
            // the list. Two units are enough for this, which is also the space of the smallest
            // word: one character and its code.
            s.base.readCustUnits(unit, b, 2);
            ASSERT_GT(b, last) << "step " << step;
            ASSERT_NE(b, lastEnd) << "unmerged neighbours at step " << step;
            ASSERT_GT(b, s.base.custFreeTop()) << "step " << step;
            freeUnits += unit[0];
            last = b;
            lastEnd = static_cast<std::uint16_t>(b + unit[0]);
            b = unit[1];
        }
        std::size_t used = 0;
        for (const auto& e : model) used += 2 * e.second.size();
        // Everything above the free top is either word data or on the free list, so no unit may be
        // lost. Words of one and three characters, for example, use 2 + 6 units.
        ASSERT_EQ(freeUnits + used, static_cast<std::size_t>(s.base.custCapacity() - s.base.custFreeTop())) << "step " << step;
    }
    for (const auto& e : model)
        EXPECT_TRUE(s.base.existCustVoc(e.second.data(), e.first.first.data(), static_cast<short>(e.second.size()),
                                        e.first.second));
}
