// Random mutations of the fixture tables, fed to every loader and then to the look-ups: no crash, no read out of bounds.
#include <gtest/gtest.h>

#include <random>
#include <set>

#include "PhoneticFixture.h"
#include "UserWordsDouble.h"
#include "phonetic/environment.h"
#include "phonetic/phraseTree.h"
#include "phonetic/semnTable.h"
#include "support/TableMutation.h"
#include "support/TestSupport.h"

namespace {

// Damages the fixture tables one file at a time and checks that loading ends in a known return
// code. Each round writes one mutation, loads the whole set into a new base, runs exercise if the
// load succeeded, and then gives the damaged file to its standalone loader through loadAlone. The
// original is written back before the next file's turn, so the other tables are intact during a
// round. With six files this makes 1800 rounds.
constexpr int kMutationsPerFile = 300;


// Every look-up over whatever was loaded.
void exercise(PhoneticTest::UserWordsDouble& base) {
    vocaIndexInfo out[64];
    ruleInfo tags[8];
    char text[ph2b5Center::kStrSize];
    // Syllables run from -1 through limit, so a table of fewer than 40 is also asked for one past
    // its last. The cap bounds the nested loops at 42 * 42 pairs, with four lengths for each.
    short limit = std::min<short>(base.count(), 40);
    for (std::int16_t s = -1; s <= limit; ++s) {
        base.getChrIndices(out, 64, &s, 1, 7);
        base.pcode2str(s, text);
        std::uint16_t first = base.getBig5(s, 0);
        base.nextSpWord(s, first, 200);
        short phon[32];
        base.getBlockPhon(phon, 32, first);
        short guess[32] = {static_cast<short>(base.pcode14(s))};
        base.phonGuess(guess, 32);
        for (std::int16_t t = -1; t <= limit; ++t) {
            std::int16_t a[] = {s}, b[] = {t};
            pcodeArray readings[] = {{a, 1}, {b, 1}, {b, 1}, {a, 1}};
            for (short length = 1; length <= 4; ++length) {
                short n = base.getMainVocs(out, 64, readings, length);
                for (short i = 0; i < n; ++i) {
                    // A negative tagSource is no offset into the rule data, so there is nothing to
                    // fetch for it.
                    if (out[i].tagSource >= 0) base.getCamnVirtual(tags, out[i].tagCount(), out[i].tagSource);
                    std::uint16_t word[4];
                    // Must follow the same s, t, t, s pattern as readings, so that exist is asked
                    // about the word just found under its own syllables.
                    std::int16_t syllables[4] = {s, t, t, s};
                    for (short k = 0; k < length; ++k) word[k] = out[i].chars[k].big5;
                    base.exist(syllables, word, length);
                }
            }
        }
    }
    std::string name;
    for (short node = -1; node <= base.envCount() + 1; ++node) {
        base.getEnvEngName(name, node);
        base.getEnvChiName(name, node);
        // Qualified because base has a branchTo from environment and another from phraseTree; an
        // unqualified call would be ambiguous.
        base.environment::branchTo(1, node);
    }
    base.str2env("day");
    for (short a = -1; a <= base.semnNodeCount() + 1; ++a)
        for (short b = -1; b <= base.semnNodeCount() + 1; ++b) base.coparent(a, b);
    // Steps of 7 sample nodes from -1 to 293 without asking phraseTree for its size.
    for (short node = -1; node < 300; node += 7) base.phraseTree::branchTo(1, node);
}

// The standalone loaders of the file's format.
void loadAlone(const std::string& which, const std::string& path) {
    // The names gnrule and zelto match no branch, so those two files are tried just as part of the
    // whole set.
    if (which == "p2b") {
        ph2b5Center table;
        // Keeps what the loader prints about damaged tables out of the test's output.
        testing::internal::CaptureStderr();
        table.loadTable(path);
        testing::internal::GetCapturedStderr();
        // The load's result is not looked at: count alone bounds these look-ups, even after a
        // refusal.
        for (short s = 0; s < table.count() && s < 60; ++s) table.getBig5(s, 0);
    } else if (which == "camn") {
        semnTable tree;
        if (tree.loadTable(path, true) == 0) {
            std::string name;
            for (short n = 0; n <= tree.semnNodeCount() + 1; ++n) tree.getSemanticString(name, n);
            tree.getSemnNum("act");
        }
    } else if (which == "env") {
        environment tree;
        // Success is a nonzero result here, while semnTable and phraseTree report it with 0.
        if (tree.loadTable(path)) {
            std::string name;
            for (short n = 0; n <= tree.envCount() + 1; ++n) tree.getEnvChiName(name, n);
        }
    } else if (which == "phrase") {
        phraseTree tree;
        if (tree.loadTable(path) == 0) tree.branchTo(1, tree.phraseCount());
    }
}

TEST(LoaderFuzzTest, MutatedTablesAreRefusedOrReadWithinBounds) {
    ZeltoTest::TempDir dir;
    PhoneticTest::FixtureTables tables;
    EngineTablePaths paths = tables.write(dir.path());
    const std::pair<std::string, std::string> files[] = {{"p2b", paths.p2b},       {"camn", paths.camn},
                                                         {"phrase", paths.phrase}, {"env", paths.env},
                                                         {"gnrule", paths.gnrule}, {"zelto", paths.zelto}};
    // The results a load may give: 0 for success and the listed refusals. A new error code in a
    // loader must be added here.
    const std::set<short> known = {0, -245, -246, -247, -248, -249, -250, -251, -252, -254, -255};
    // One generator serves all files in turn, so changing their order or the number of rounds
    // changes the later mutations.
    std::mt19937 rng(20240101);
    int loaded = 0;
    int refused = 0;
    for (const auto& file : files) {
        const std::string original = ZeltoTest::readFile(file.second);
        ASSERT_FALSE(original.empty());
        for (int round = 0; round < kMutationsPerFile; ++round) {
            // Mutates the original afresh, so damage does not pile up from round to round.
            ASSERT_TRUE(ZeltoTest::writeFile(file.second, ZeltoTest::mutateTable(original, rng)));
            // A new base for each round, so that no table from an earlier load can answer for a
            // refused one.
            PhoneticTest::UserWordsDouble base;
            std::string message;
            short rc = base.loadTable(paths, message);
            ASSERT_TRUE(known.count(rc)) << file.first << " round " << round << ": " << rc;
            if (rc == 0) {
                ++loaded;
                exercise(base);
            } else {
                ++refused;
                // A refused set must not leave a base that can be locked for use.
                EXPECT_FALSE(base.lock());
            }
            // Runs after a refusal too, since the standalone loader makes its own decision about
            // the file.
            loadAlone(file.first, file.second);
        }
        ASSERT_TRUE(ZeltoTest::writeFile(file.second, original));
    }
    // Both outcomes occur, so the mutations reach the look-ups as well as the checks.
    EXPECT_GT(loaded, 0);
    // Without refusals the checks would be untested, and without loads exercise would never run.
    EXPECT_GT(refused, 0);
}

}  // namespace
