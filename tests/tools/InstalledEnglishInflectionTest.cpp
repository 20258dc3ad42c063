// Everyday inflected forms typed in full over the installed dictionary that zelto-data wrote: doubled consonants
// (stopped, running), comparatives, plurals and past forms each come among the first three candidates.
#include <gtest/gtest.h>

#include <filesystem>

#include "InstalledEnglishDictionary.h"
#include "common/EnglishCompleter.h"
#include "platform/Bundle.h"
#include "support/TestSupport.h"

namespace {

// Each listed word becomes its own test run: gtest builds a fresh fixture, the inherited SetUp
// opens the installed dictionary with a temporary cache folder, and the body then asks the
// completer for candidates. A failed assertion in SetUp skips the body, so the test never queries
// an unopened completer.
class InstalledInflectedForm : public InstalledEnglishDictionary<testing::TestWithParam<const char*>> {};

TEST_P(InstalledInflectedForm, TypedInFullComesAmongTheFirstThree) {
    const std::string word = GetParam();
    const std::vector<ZtCandidateInfo> list = completer.complete(word);
    std::string firstThree;
    bool hit = false;
    // The size check lets a short or empty list end the loop early, leaving hit false. The
    // comparison is exact, so a candidate differing in case does not count.
    for (std::size_t i = 0; i < list.size() && i < 3; ++i) {
        firstThree += (i ? ", " : "") + list[i].mWord;
        hit = hit || list[i].mWord == word;
    }
    EXPECT_TRUE(hit) << word << " is not among the first three: " << firstThree;
}

// The generator uses the word itself as the test name, so each entry must be unique and made only
// of characters gtest accepts in names; a hyphen or apostrophe would be refused.
INSTANTIATE_TEST_SUITE_P(Everyday, InstalledInflectedForm,
                         testing::Values("stopped", "planned", "controlled", "occurred", "dropped", "preferred",
                                         "admitted", "shipping", "running", "getting", "sitting", "swimming",
                                         "bigger", "biggest", "hotter", "happier", "easier", "thinner", "cities",
                                         "studies", "babies", "countries", "families", "tried", "carried", "making",
                                         "taking", "writing", "walked", "played", "goes", "watches", "boxes",
                                         "wanted"),
                         [](const testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace
