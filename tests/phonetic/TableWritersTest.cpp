// Tests of the engine table writers: exact bytes of each format, and refusal of models that break a format limit.
#include <gtest/gtest.h>

#include <functional>

#include "PhoneticFixture.h"
#include "phonetic/EngineTableWriters.h"
#include "phonetic/PhoneticCode.h"
#include "support/TestSupport.h"

using PhoneticTest::b5char;
using PhoneticTest::code;

namespace {

// Checks the writers of the engine tables against hand-written bytes and against models that each
// break one limit. TinyTables is the common starting point: its models agree with one another, so
// they can be written as they stand, and a refusal case changes one detail of a new copy. A writer
// returns false with a message for a model it cannot store, and must then leave neither the target
// nor its ".tmp" file with content. The last cases cover a folder that does not exist and the
// order of the same-phonetic entries.
std::string bytes(std::initializer_list<int> values) {
    std::string out;
    // Taking int lets the lists hold values such as 0xFF without narrowing errors, and zero bytes
    // are kept, which a C string literal would cut off.
    for (int v : values) out.push_back(static_cast<char>(v));
    return out;
}

// The smallest consistent set: two entries, two words, two-node trees and one rule section.
struct TinyTables {
    SamePhoneticModel p2b;
    MainDictionaryModel zelto;
    SemanticTreeModel camn;
    EnvironmentTreeModel env;
    PhraseTreeModel phrase;
    GeneralRuleModel gnrule;

    TinyTables() {
        p2b.stamp = 0x01020304;
        // Given in descending code order, so the expected bytes also prove that the writer sorts.
        // Characters have their lead byte in the low half: 八 is A4 4B in Big5 and 0x4BA4 here.
        p2b.entries = {SamePhoneticEntry{0x2E2C, {{0x41A1, false}}}, SamePhoneticEntry{0x0208, {{0x4BA4, true}}}};
        MainDictionaryWord one;
        one.codes = {0x0208};
        one.chars = {0x4BA4};
        MainDictionaryWord two;
        two.codes = {0x0208, 0x2E2C};
        two.chars = {0x4BA4, 0x41A1};
        two.scoreA = 7;
        two.scoreB = 9;
        two.classes = {5};
        // The longer word is put first although the file stores words by length. The refusal cases
        // that change words[0] therefore work on the two-syllable word.
        zelto.words = {two, one};
        camn.stamp = 7;
        camn.categoryCount = 1;
        // A node's number is its place counted from 1 and its first field is the parent, with 0
        // for none, so "bc" lies under "a".
        camn.nodes = {{0, "a"}, {1, "bc"}};
        camn.specialClasses = {1, 2, 3, 4, 5, 6, 7, 8, 9};
        env.stamp = 8;
        env.kept = {1, 2, 3, 4, 5, 6, 7, 8};
        env.nodes = {{0, "ab", "X"}};
        phrase.stamp = 9;
        phrase.nodes = {{0, "n"}};
        gnrule.stamp = 0x10;
        gnrule.ruleArea = {0x04, 0x00};
        // A list is an offset into the rule area and a number of sections. The section table, the
        // phrase rule and class 0 share the single section at offset 0.
        gnrule.sectionTable = {GnRuleList{0, 1}};
        gnrule.phraseRules = {GnPhraseRule{GnRuleList{0, 1}, 1, 2}};
        gnrule.classRules = {{GnRuleList{0, 1}, GnRuleList{}, GnRuleList{}}};
    }
};

class TableWritersTest : public ::testing::Test {
protected:
    // Runs one writer and returns the bytes of its file. The path is the same for each format, so
    // a later call replaces the earlier file.
    std::string written(const std::function<bool(const std::string&, std::string&)>& write) {
        std::string error;
        std::string path = dir.file("out.tab");
        EXPECT_TRUE(write(path, error)) << error;
        return ZeltoTest::readFile(path);
    }

    ZeltoTest::TempDir dir;
    TinyTables t;
};

TEST_F(TableWritersTest, WritesEachFormatByteForByte) {
    // The body size is 16: two entries and the sentinel at 4 bytes each, and two characters at 2
    // bytes. 八 has serial 0x01E2, and the principal bit makes it 0x81E2.
    EXPECT_EQ(written([&](auto& p, auto& e) { return writeSamePhoneticTable(t.p2b, p, e); }),
              bytes({4, 3, 2, 1, 16, 0, 2, 0,                  // stamp, body size, count
                     0x08, 0x02, 0, 0, 0x2C, 0x2E, 1, 0, 0, 0, 2, 0,  // entries by code, sentinel
                     0xE2, 0x81, 0x01, 0x00}));                // 八 (principal), ，
    // Both words begin with syllable 0, so the offsets for length 1 and for length 2 are 0, 1, 1:
    // one start for each syllable and an end. Lengths 3 and 4 have no words, hence the twelve zero
    // bytes.
    EXPECT_EQ(written([&](auto& p, auto& e) { return writeMainDictionary(t.zelto, t.p2b, t.gnrule, p, e); }),
              bytes({4, 3, 2, 1, 0x10, 0, 0, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                     0xFF, 0xFF, 0x0F, 0x00, 0, 0,               // 八: no tags
                     0x05, 0xFF, 0x1F, 0x00, 7, 9, 0x00, 0x02,   // 八，: one inline class, ， = syllable 1 * 512
                     0, 0, 1, 0, 1, 0, 0, 0, 1, 0, 1, 0,         // offset arrays of lengths 1 and 2
                     0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    // After the special classes come the parents, one byte each (0, 1), then 16-bit name offsets
    // (0, 2). The second is 2 because "a" and its NUL take two bytes.
    EXPECT_EQ(written([&](auto& p, auto& e) { return writeSemanticTree(t.camn, p, e); }),
              bytes({7, 0, 0, 0, 1, 0, 2, 0, 5, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 1, 0, 0, 2, 0, 'a', 0, 'b', 'c', 0}));
    // A 16-bit value holds the English name's length in its top 4 bits and the name offset in the
    // other 12: length 2 at offset 0 is 0x2000. This is why a name has at most 15 bytes and the
    // names together at most 4095. The closing value 3 is the end of the names.
    EXPECT_EQ(written([&](auto& p, auto& e) { return writeEnvironmentTree(t.env, p, e); }),
              bytes({1, 1, 2, 3, 4, 5, 6, 7, 8, 0, 0, 0, 8, 0, 0, 0, 11, 0, 0, 0,
                     0, 0, 0x00, 0x20, 0, 0, 3, 0, 'a', 'b', 'X'}));
    // Same scheme as the semantic tree without categories and special classes: stamp, node count,
    // size of the names, parent, name offset, name.
    EXPECT_EQ(written([&](auto& p, auto& e) { return writePhraseTree(t.phrase, p, e); }),
              bytes({9, 0, 0, 0, 1, 0, 2, 0, 0, 0, 0, 'n', 0}));
    // The file starts with the stamps of the semantic, phrase and environment trees, before its
    // own stamp 0x10. A class takes three lists of 4 bytes, and there is a row for class 0 besides
    // the tree's two nodes.
    EXPECT_EQ(written([&](auto& p, auto& e) { return writeGeneralRules(t.gnrule, t.camn, t.phrase, t.env, p, e); }),
              bytes({7, 0, 0, 0, 9, 0, 0, 0, 8, 0, 0, 0, 0x10, 0, 0, 0, 1, 0, 1, 0, 2, 0, 0, 0,
                     0, 0, 1, 0, 0, 0, 0, 0,                    // section table, padded to a pair
                     0, 0, 1, 0, 1, 2,                          // phrase rule of kind 1, class 2
                     0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0,        // class 0
                     0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,        // classes 1 and 2, padded
                     0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                     0x04, 0x00}));
}

// A table of distinct syllable codes, each with one character, and one entry of many characters.
SamePhoneticModel manyEntries(int entries, int wideChars) {
    // Codes are made in ascending order, so the place of an entry in this model is also its index
    // in the written table.
    SamePhoneticModel m;
    for (int initial = 1; initial <= 22 && static_cast<int>(m.entries.size()) < entries; ++initial)
        for (int rest = 0; rest < 128 && static_cast<int>(m.entries.size()) < entries; ++rest) {
            auto c = static_cast<std::uint16_t>(initial << 9 | rest);
            // Skips finals above 13 and tones above 4, which leaves 14 * 5 = 70 codes for an
            // initial. The 22 initials thus give enough for the 1502 entries asked for below.
            if ((rest >> 3 & 0xF) > 13 || (rest & 7) > 4 || c == 0x2C00) continue;
            // Entry i gets the character with serial number i, so the first characters of the
            // entries differ.
            m.entries.push_back(SamePhoneticEntry{c, {{DLL_b5Seek(static_cast<int>(m.entries.size())), false}}});
        }
    // The extra characters start at serial 3001, beyond those of the entries' first characters.
    // The remainder keeps the serial below 13000, so a very wide entry repeats characters.
    for (int k = 1; k < wideChars; ++k) m.entries[0].chars.push_back({DLL_b5Seek((3000 + k) % 13000), false});
    return m;
}

using Writer = std::function<bool(const std::string&, std::string&)>;

// One refusal case: a label for failure messages, the call that must return false, and a fragment
// that the error text must contain.
struct Refusal {
    const char* what;
    Writer write;
    const char* says;
};

// Writes an empty model of the writer's kind after change has filled it in.
template <typename Model, typename Change>
Writer modelWith(bool (*write)(const Model&, const std::string&, std::string&), Change change) {
    // The captures are copies because the returned function outlives this call. Model is deduced
    // from the writer's pointer, so change can be a lambda taking auto&.
    return [write, change](const std::string& p, std::string& e) {
        Model m;
        change(m);
        return write(m, p, e);
    };
}

TEST_F(TableWritersTest, RefusesModelsThatBreakAFormatLimit) {
    auto p2bWith = [](std::function<void(SamePhoneticModel&)> change) {
        return [change](const std::string& p, std::string& e) {
            // This local t hides the fixture's member, so a change stays within one call and
            // cannot reach another case.
            TinyTables t;
            change(t.p2b);
            return writeSamePhoneticTable(t.p2b, p, e);
        };
    };
    auto zeltoWith = [](std::function<void(TinyTables&)> change) {
        return [change](const std::string& p, std::string& e) {
            TinyTables t;
            // The change gets the whole set, since the dictionary is checked against the syllables
            // and general rules as well.
            change(t);
            return writeMainDictionary(t.zelto, t.p2b, t.gnrule, p, e);
        };
    };
    // The first word carries one tag whose rules are these bytes alone.
    auto ruleDataOnly = [zeltoWith](std::vector<std::uint8_t> data) {
        // The inline classes are cleared so that the tag can come from the rule bytes alone; data
        // is copied into the inner lambda, which runs later.
        return zeltoWith([data](auto& t) {
            t.zelto.words[0].classes.clear();
            t.zelto.words[0].tagCount = 1;
            t.zelto.words[0].ruleData = data;
        });
    };
    auto rulesWith = [](std::function<void(TinyTables&)> change) {
        return [change](const std::string& p, std::string& e) {
            TinyTables t;
            change(t);
            return writeGeneralRules(t.gnrule, t.camn, t.phrase, t.env, p, e);
        };
    };
    // Word on the last syllable whose second character stands at position pos of the wide entry 0.
    auto followAt = [](int pos) {
        return [pos](const std::string& p, std::string& e) {
            // 1501 entries make the divisor 43, and entry 0 has 44 characters, at positions 0 to
            // 43. A second character is stored as index * divisor + position, so position 43 of
            // entry 0 would give 43, the same as position 0 of entry 1.
            SamePhoneticModel m = manyEntries(1501, 44);
            MainDictionaryModel d;
            MainDictionaryWord w;
            w.codes = {m.entries[5].code, m.entries[0].code};
            w.chars = {m.entries[5].chars[0].big5, m.entries[0].chars[pos].big5};
            d.words = {w};
            GeneralRuleModel r;
            return writeMainDictionary(d, m, r, p, e);
        };
    };
    const std::vector<Refusal> cases = {
        {"no entries", p2bWith([](auto& m) { m.entries.clear(); }), "no entries"},
        {"1502 entries", [](auto& p, auto& e) { return writeSamePhoneticTable(manyEntries(1502, 1), p, e); }, "at most 1501"},
        {"code twice", p2bWith([](auto& m) { m.entries[1].code = 0x2E2C; }), "twice"},
        {"no component", p2bWith([](auto& m) { m.entries[1].code = 0x2C00; }), "no syllable"},
        {"initial 0", p2bWith([](auto& m) { m.entries[1].code = 0x0008; }), "no syllable"},
        {"symbol 0x2F00", p2bWith([](auto& m) { m.entries[0].code = 0x2F2C; }), "no syllable"},
        {"not Big5", p2bWith([](auto& m) { m.entries[0].chars[0].big5 = 0x4180; }), "not Big5"},
        {"body over 65535", [](auto& p, auto& e) { return writeSamePhoneticTable(manyEntries(1, 32765), p, e); }, "at most 65535"},
        {"unknown syllable", zeltoWith([](auto& t) { t.zelto.words[0].codes[1] = 0x0608; }), "not in p2b.tab"},
        {"character not listed", zeltoWith([](auto& t) { t.zelto.words[0].chars[1] = 0x4BA4; }), "not listed"},
        {"five syllables", zeltoWith([](auto& t) {
             // Codes and characters are both set to five, so the length is wrong but the two lists
             // still match.
             t.zelto.words[0].codes.assign(5, 0x0208);
             t.zelto.words[0].chars.assign(5, 0x4BA4);
         }), "1 to 4"},
        {"characters and syllables differ", zeltoWith([](auto& t) { t.zelto.words[0].chars.pop_back(); }), "1 to 4"},
        {"three inline classes", zeltoWith([](auto& t) { t.zelto.words[0].classes = {1, 2, 3}; }), "two inline"},
        {"class 255", zeltoWith([](auto& t) { t.zelto.words[0].classes = {255}; }), "255"},
        {"tags without rule data", zeltoWith([](auto& t) { t.zelto.words[0].tagCount = 1; t.zelto.words[0].classes.clear(); }), "two inline"},
        {"rule data cut", ruleDataOnly({3, 0x04, 0x04, 0x04}), "malformed"},
        {"rule data longer than its tags", ruleDataOnly({3, 0x00, 9}), "more than its tags"},
        {"wide cluster reference", ruleDataOnly({3, 0x04, 254, 0}), "malformed"},
        {"reference past the section table", ruleDataOnly({3, 0x04, 2 | (5 << 2)}), "malformed"},
        {"second character past the divisor", followAt(43), "below 43"},
        {"first character past 511", [](auto& p, auto& e) {
             // 513 characters put the last at position 512, the first value over the limit for a
             // word's first character.
             SamePhoneticModel m = manyEntries(2, 513);
             MainDictionaryModel d;
             MainDictionaryWord w;
             w.codes = {m.entries[0].code};
             w.chars = {m.entries[0].chars[512].big5};
             d.words = {w};
             return writeMainDictionary(d, m, GeneralRuleModel{}, p, e);
         }, "below 512"},
        {"256 semantic nodes", modelWith(&writeSemanticTree, [](auto& m) { m.nodes.assign(256, TreeNode{0, "x"}); }),
         "at most 255"},
        {"semantic parent not lower", modelWith(&writeSemanticTree, [](auto& m) { m.nodes = {{0, "a"}, {2, "b"}}; }),
         "not a lower node"},
        {"more categories than nodes", modelWith(&writeSemanticTree, [](auto& m) { m.categoryCount = 1; }),
         "categories"},
        {"semantic names over 32767 bytes",
         modelWith(&writeSemanticTree, [](auto& m) { m.nodes.assign(200, TreeNode{0, std::string(200, 'n')}); }),
         "32767"},
        {"name with a NUL", modelWith(&writePhraseTree, [](auto& m) { m.nodes = {{0, std::string("a\0b", 3)}}; }),
         "NUL"},
        {"256 phrase nodes", modelWith(&writePhraseTree, [](auto& m) { m.nodes.assign(256, TreeNode{0, "x"}); }),
         "at most 255"},
        {"English name of 16 bytes",
         modelWith(&writeEnvironmentTree, [](auto& m) { m.nodes = {{0, std::string(16, 'e'), ""}}; }),
         "at most 15"},
        {"environment names over 4095 bytes",
         modelWith(&writeEnvironmentTree, [](auto& m) { m.nodes.assign(100, EnvironmentNode{0, "e", std::string(50, 'c')}); }),
         "4095"},
        {"environment parent not lower", modelWith(&writeEnvironmentTree, [](auto& m) { m.nodes = {{1, "e", ""}}; }),
         "not a lower node"},
        {"rules for more classes than the tree", rulesWith([](auto& t) { t.gnrule.classRules.resize(4); }), "classes"},
        {"list past the rule area", rulesWith([](auto& t) { t.gnrule.sectionTable[0].offset = 3; }), "past the rule area"},
        {"list of a broken section", rulesWith([](auto& t) { t.gnrule.phraseRules[0].rules.sectionCount = 2; }), "whole sections"},
        {"section reference past the table", rulesWith([](auto& t) {
             // The byte refers to entry 2 of the section table. With the table and the phrase
             // rules emptied, class 0's list is left as the one that reaches it.
             t.gnrule.ruleArea = {static_cast<std::uint8_t>(1 | (2 << 1))};
             t.gnrule.classRules[0][0] = GnRuleList{0, 1};
             t.gnrule.sectionTable.clear();
             t.gnrule.phraseRules.clear();
         }), "whole sections"},
        {"section-table entry of 256 sections", rulesWith([](auto& t) { t.gnrule.sectionTable[0].sectionCount = 256; }), "255"},
        {"body over 65535 bytes", rulesWith([](auto& t) {
             // 11000 rules of 6 bytes make 66000 bytes, more than a 16-bit size can hold.
             t.gnrule.phraseRules.assign(11000, GnPhraseRule{});
         }), "wrap"},
        {"rule area over 65535 bytes", rulesWith([](auto& t) { t.gnrule.ruleArea.assign(70000, 0); }), "65535"},
    };
    for (const Refusal& c : cases) {
        // The cases share one path, so a file left behind by one would also show up in the next.
        std::string path = dir.file(std::string("refused.tab"));
        std::string error;
        EXPECT_FALSE(c.write(path, error)) << c.what;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.what << ": " << error;
        EXPECT_EQ(ZeltoTest::readFile(path), "") << c.what;
        // The temporary file is checked too, since a refusal may come after writing has begun.
        EXPECT_EQ(ZeltoTest::readFile(path + ".tmp"), "") << c.what;
    }
    std::string error;
    // Position 42 is the highest below the divisor 43 and must be accepted, which shows that the
    // limit is not one too strict.
    EXPECT_TRUE(followAt(42)(dir.file("fits.tab"), error)) << error;
}

TEST_F(TableWritersTest, ReportsAnUnwritableFolder) {
    std::string error;
    EXPECT_FALSE(writeSamePhoneticTable(t.p2b, dir.file("no/such/folder/p2b.tab"), error));
    EXPECT_NE(error.find("cannot create"), std::string::npos) << error;
}

TEST_F(TableWritersTest, OrdersEntriesByTheirSignedCode) {
    std::vector<SamePhoneticEntry> ordered;
    std::string error;
    // The result vector holds its own entries, so the fixture object may end with this statement.
    ASSERT_TRUE(orderSamePhonetic(PhoneticTest::FixtureTables().p2b, ordered, error)) << error;
    // A strict comparison of neighbours also rules out equal codes. Writing i + 1 < size() keeps
    // an empty vector out of the loop, where size() - 1 would wrap round.
    for (std::size_t i = 0; i + 1 < ordered.size(); ++i) EXPECT_TRUE(cmpSamePh(ordered[i], ordered[i + 1])) << i;
    EXPECT_EQ(ordered.front().code, code("ㄅㄚ"));
    EXPECT_EQ(ordered.back().code, code("#P"));
}

}  // namespace
