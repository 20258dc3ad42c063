// Expanding stored rules into normal sections: references, compact forms, modes, the class and phrase indexes, damaged rules.
#include <gtest/gtest.h>

#include <random>

#include "RuleTestLine.h"
#include "phonetic/RuleDataSize.h"

using namespace RuleTest;

namespace {

// A rule area laid out from sections, with the offset of each.
struct Area {
    Bytes bytes;
    // offsets[i] is where section i begins in bytes. The tables below refer to sections by these
    // offsets, together with a count of sections that follow one another.
    std::vector<std::uint16_t> offsets;
    std::uint16_t add(const Bytes& b) {
        // The offset has to be taken before the insert, while the size is still the start of the
        // new section.
        offsets.push_back(static_cast<std::uint16_t>(bytes.size()));
        bytes.insert(bytes.end(), b.begin(), b.end());
        return offsets.back();
    }
};

// A section without sets or phrase definitions takes two bytes, which the size checks below rely
// on.
Bytes pointsSection(int points) {
    Section s;
    s.points = points;
    return section(s);
}

// Differs from pointsSection by one phrase definition, so the two together show what a mode does
// with definitions.
Bytes phraseSection(int points) {
    Section s;
    s.points = points;
    PhraseDef d;
    d.kind = kNP;
    s.phrases = {d};
    return section(s);
}

Bytes normalized(gnRuleManagerForRead& tables, const Bytes& stored, short mode) {
    Bytes out(ruleClusterForRead::kBufferSize);
    const std::size_t n = ruleClusterForRead::normalize(tables, out.data(), out.size(), stored.data(),
                                                        stored.data() + stored.size(), mode);
    // The buffer starts at full size and is cut to the length in use, so a comparison with an
    // expected cluster also checks that length.
    out.resize(n);
    return out;
}

// Points (header bits 1-3) of each section of a normalised cluster.
std::vector<int> sectionPoints(const Bytes& cluster) {
    std::vector<int> points;
    // Byte 0 is the cluster's own: its upper six bits count the sections, so 16 means 4. The first
    // section starts at 1.
    std::size_t at = 1;
    for (int i = 0; i < (cluster[0] >> 2); ++i) {
        points.push_back((cluster[at] >> 1) & 7);
        const std::size_t size = ruleSectionSize(cluster.data() + at, cluster.size() - at);
        // Size 0 means that no section can be measured here. Going on would read the same bytes
        // again; stopping leaves the position short, and the check after the loop reports it.
        if (size == 0) break;
        at += size;
    }
    EXPECT_EQ(cluster.size(), at) << "the cluster holds exactly its sections";
    return points;
}

TEST(RuleExpansionTest, ReferencesFollowTheSectionTableAndCompactSetsBecomeNormal) {
    Area area;
    area.add(pointsSection(1));
    area.add(pointsSection(2));
    GeneralRuleModel model;
    model.ruleArea = area.bytes;
    // Entry 0 covers two sections starting at the first offset, entry 1 just the second of them.
    // The same stored section can thus be reached through both.
    model.sectionTable = {GnRuleList{area.offsets[0], 2}, GnRuleList{area.offsets[1], 1}};
    RuleTables trees(model);
    Set compact;
    compact.alternatives = {charUnit(PhoneticTest::b5char("八"))};
    compact.optional = true;
    Section withCompact;
    withCompact.points = 3;
    withCompact.left = {compactSet(compact)};
    // The three stored items grow to four sections: two from entry 0, the section itself, and one
    // from entry 1. Their order must be kept, since a veto stops the sections behind it.
    const Bytes stored = cluster({sectionRef(0), section(withCompact), sectionRef(1)});
    Section expected = withCompact;
    // Everything but the form of the set has to survive, the optional flag included.
    expected.left = {normalSet(compact)};
    const Bytes want = join({Bytes{4 << 2}, pointsSection(1), pointsSection(2), section(expected), pointsSection(2)});
    EXPECT_EQ(want, normalized(trees.tables(), stored, 0));
    // A simple cluster: joinAttr[2] = 4 gives one left set, no environment.
    const Bytes simple = simpleCluster(5, 2, {}, {compactSet(compact)});
    Section simpleWant;
    simpleWant.points = 5;
    simpleWant.left = {normalSet(compact)};
    EXPECT_EQ(cluster({section(simpleWant)}), normalized(trees.tables(), simple, 0));
    // A reference cluster expands the entry it names.
    EXPECT_EQ(cluster({pointsSection(1), pointsSection(2)}), normalized(trees.tables(), clusterRef(0), 0));
}

TEST(RuleExpansionTest, ModesDropOrKeepPhraseDefinitions) {
    RuleTables trees;
    const Bytes stored = cluster({pointsSection(1), phraseSection(2)});
    // Mode 0 changes nothing in a cluster that is already in normal form, so the output equals the
    // input byte for byte.
    EXPECT_EQ(stored, normalized(trees.tables(), stored, 0));
    // Both sections stay and keep their points; the second shrinks to the plain form.
    EXPECT_EQ(cluster({pointsSection(1), pointsSection(2)}), normalized(trees.tables(), stored, kExpandScoring))
        << "scoring drops the definitions and clears their header bit";
    // The count in the first byte falls from 2 to 1 along with the dropped section.
    EXPECT_EQ(cluster({phraseSection(2)}), normalized(trees.tables(), stored, kExpandPhrasing))
        << "phrase building keeps only sections that define phrases";
}

TEST(RuleExpansionTest, ClassRulesWalkTheAncestorsButNotTheRoot) {
    Area area;
    // The section at offsets[p - 1] is worth p points, so the points in an expansion tell which
    // rule each section came from.
    for (int p = 1; p <= 7; ++p) area.add(pointsSection(p));
    GeneralRuleModel model;
    model.ruleArea = area.bytes;
    // kGiven is 6, the highest class used here, so the index needs seven entries.
    model.classRules.resize(7);
    // List 0 of given (6) -> 1 point, of person (3) -> 2, of Thing (1) -> 3, of the root -> 4; list 2 of given -> 5.
    model.classRules[kGiven][0] = GnRuleList{area.offsets[0], 1};
    model.classRules[kPerson][0] = GnRuleList{area.offsets[1], 1};
    model.classRules[kThing][0] = GnRuleList{area.offsets[2], 1};
    // The root does have a rule, so a 4 in a result would show that the walk went one step too
    // far.
    model.classRules[0][0] = GnRuleList{area.offsets[3], 1};
    model.classRules[kGiven][2] = GnRuleList{area.offsets[4], 1};
    // Phrase rules: (NAME, given) 6, (NP, 0) 7.
    model.phraseRules = {GnPhraseRule{GnRuleList{area.offsets[5], 1}, kNAME, kGiven},
                         GnPhraseRule{GnRuleList{area.offsets[6], 1}, kNP, 0}};
    RuleTables trees(model);
    Bytes out(ruleClusterForRead::kBufferSize);
    ruleOutput o{out.data(), out.data() + out.size()};
    // The walk from given passes person and Thing and stops before the root, which makes three
    // sections.
    EXPECT_EQ(3, ruleClusterForRead::expandFromSemn(trees.tables(), o, kGiven, 0, 0));
    EXPECT_EQ(0, ruleClusterForRead::expandFromSemn(trees.tables(), o, 0, 0, 0)) << "class 0 expands nothing";
    out[0] = 0;
    // getApplyRule's shape: a cluster followed by the class's general rules.
    const Bytes word = cluster({pointsSection(7)});
    Bytes buffer(ruleClusterForRead::kBufferSize);
    // The word's own rules are written first, and the number of bytes in use tells appendFromSemn
    // where to go on. The append also has to raise the count byte, since sectionPoints goes by it.
    std::size_t used = ruleClusterForRead::normalize(trees.tables(), buffer.data(), buffer.size(), word.data(),
                                                     word.data() + word.size(), 0);
    used = ruleClusterForRead::appendFromSemn(trees.tables(), buffer.data(), used, buffer.size(), kGiven, 0, 0);
    buffer.resize(used);
    // The 7 of the word comes first, then the class rules from the most special class to the most
    // general.
    EXPECT_EQ((std::vector<int>{7, 1, 2, 3}), sectionPoints(buffer));
    // Phrase rules: kind and its ancestors (not the root) crossed with the class and its ancestors down to 0,
    // then list 2 of the class.
    Bytes phrase(ruleClusterForRead::kBufferSize);
    phrase.resize(ruleClusterForRead::expandFromPhrase(trees.tables(), phrase.data(), phrase.size(), kNAME, kGiven, 0));
    // (NAME, given) gives 6. Climbing to NP and to class 0 gives 7, so here the class walk does
    // include 0, unlike in the class rules. The 5 is list 2 of given; its list 0 is not used.
    EXPECT_EQ((std::vector<int>{6, 7, 5}), sectionPoints(phrase));
    Bytes noKind(ruleClusterForRead::kBufferSize);
    noKind.resize(ruleClusterForRead::expandFromPhrase(trees.tables(), noKind.data(), noKind.size(), 0, kGiven, 0));
    EXPECT_EQ((std::vector<int>{5}), sectionPoints(noKind)) << "kind 0 expands no phrase rules";
}

TEST(RuleExpansionTest, SelfReferenceAndTruncatedRulesEndTheExpansion) {
    Area area;
    area.add(sectionRef(0));  // entry 0 names itself
    area.add(pointsSection(3));
    GeneralRuleModel model;
    model.ruleArea = area.bytes;
    model.sectionTable = {GnRuleList{area.offsets[0], 1}};
    RuleTables trees(model);
    // A reference that leads back to itself contributes no section, and what is left is the lone
    // count byte 0.
    EXPECT_EQ(Bytes{0}, normalized(trees.tables(), cluster({sectionRef(0)}), 0));
    Bytes truncated = cluster({pointsSection(1), phraseSection(2)});
    // The cut falls in the second section. The first is still whole, but the cluster is refused
    // entirely and not expanded up to the damage.
    truncated.resize(truncated.size() - 3);
    EXPECT_EQ(Bytes{0}, normalized(trees.tables(), truncated, 0)) << "a cluster that does not fit is refused";
    // A section naming an entry beyond the table adds nothing.
    EXPECT_EQ(cluster({pointsSection(1)}), normalized(trees.tables(), cluster({sectionRef(40), pointsSection(1)}), 0));
}

TEST(RuleExpansionTest, OutputStaysInsideItsBufferAndItsCountByte) {
    Area area;
    for (int i = 0; i < 200; ++i) area.add(pointsSection(1));
    GeneralRuleModel model;
    model.ruleArea = area.bytes;
    // One entry names 200 sections, so a reference of a few bytes asks for far more output than
    // either limit below allows.
    model.sectionTable = {GnRuleList{0, 200}};
    RuleTables trees(model);
    // After the count byte, 40 bytes have room for at most 19 sections of two bytes, 39 bytes in
    // all.
    Bytes small(40);
    const std::size_t n = ruleClusterForRead::normalize(trees.tables(), small.data(), small.size(), clusterRef(0).data(),
                                                        clusterRef(0).data() + 1, 0);
    EXPECT_LE(n, small.size());
    // The returned length must agree with the count byte, which rules out a section that is
    // counted but cut off at the end of the buffer.
    EXPECT_EQ(static_cast<std::size_t>(1 + 2 * (small[0] >> 2)), n);
    const Bytes big = normalized(trees.tables(), clusterRef(0), 0);
    // The count shares its byte with two low bits, so it could not go beyond 63. The expansion
    // stops at kMaxSections, before the shift would lose bits.
    EXPECT_EQ(ruleClusterForRead::kMaxSections << 2, big[0]);
    EXPECT_EQ(static_cast<std::size_t>(1 + 2 * ruleClusterForRead::kMaxSections), big.size());
}

TEST(RuleExpansionTest, RandomBytesNeverReadOutsideTheirRules) {
    Area area;
    area.add(pointsSection(1));
    GeneralRuleModel model;
    model.ruleArea = area.bytes;
    model.sectionTable = {GnRuleList{0, 1}};
    RuleTables trees(model);
    TestLine line(trees.tables());
    // Every unit has a tagged word, so that random character and class units have something to
    // match.
    for (int i = 0; i < 4; ++i) line.addWord(line.addSyllable({static_cast<short>(i)}), {PhoneticTest::b5char("八")}, {kGiven});
    line.end();
    // A fixed seed makes the same inputs come up in each run, so a failing round can be repeated.
    std::mt19937 random(9);
    for (int round = 0; round < 3000; ++round) {
        // Lengths run from 1 to 40. There is always a first byte, since a cluster begins with its
        // count.
        Bytes stored(1 + random() % 40);
        for (std::uint8_t& b : stored) b = static_cast<std::uint8_t>(random());
        // Exactly sized, so the sanitizers see any read past the end.
        std::vector<std::uint8_t> exact(stored.begin(), stored.end());
        Bytes out(ruleClusterForRead::kBufferSize);
        // round % 3 takes the modes 0, 1 and 2 in turn, 1000 rounds each.
        const std::size_t n = ruleClusterForRead::normalize(trees.tables(), out.data(), out.size(), exact.data(),
                                                            exact.data() + exact.size(), round % 3);
        // Whatever the input, at least the count byte is written, so the result can be handed to
        // run() as a cluster.
        ASSERT_GE(n, 1u);
        ASSERT_LE(n, out.size());
        // The result is not compared: what matters is that the engine gets through any cluster the
        // expansion lets pass.
        line.runCluster(Bytes(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(n)), kGiven, 0, 1, 2, 4);
    }
}

}  // namespace
