// Questions at the terminal: lines typed key by key, numbered choices, modals put to the person, and
// the arguments a restart runs with.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "term/TermOptions.h"
#include "term/TermPrompt.h"

using namespace ZeltoTerm;
using ZeltoPlatform::ModalKind;
using ZeltoPlatform::ModalRequest;

namespace {

// Keys typed in advance; what was shown, question by question.
struct Person {
    explicit Person(std::deque<std::string> keys) : keys(std::move(keys)) {}
    // Both callbacks capture this, so a Person has to stay where it was built; a copy's prompt
    // would still use the first one's keys and record.
    TermPrompt prompt{[this](const std::vector<std::string>& lines) { shown.push_back(lines); },
                      [this] {
                          // An empty key means that the terminal is gone, so a script that runs
                          // out ends the question instead of waiting for more.
                          if (keys.empty()) return std::string();  // the terminal went away
                          std::string key = keys.front();
                          keys.pop_front();
                          return key;
                      }};
    std::deque<std::string> keys;
    std::vector<std::vector<std::string>> shown;
};

TEST(TermPromptTest, ALineIsTypedKeyByKeyAndTheQuestionGoesOnceAnswered) {
    // From x the line grows to xa, then xa with a space; 漢 is added and taken back, and minus and
    // the quote follow, which gives xa -\" when Return ends it.
    Person person({"a", "Space", "\"漢\"", "BS", "minus", "\"\\\"\"", "C-a", "Return"});
    std::string text = "x";
    ASSERT_TRUE(person.prompt.readLine({"name?"}, text));
    EXPECT_EQ(text, "xa -\"") << "BS takes back the whole character; C-a types nothing";
    ASSERT_GE(person.shown.size(), 2u);
    EXPECT_EQ(person.shown[0][0], "name?");
    // The text passed in is the start of the answer, shown after the prompt sign with _ at the
    // typing position. rfind with position 0 tests only the beginning of the line.
    EXPECT_EQ(person.shown[0][1].rfind("> x_", 0), 0u) << person.shown[0][1];
    // The last call shows no lines, which takes the question off the screen.
    EXPECT_TRUE(person.shown.back().empty());
}

TEST(TermPromptTest, EscapeOrALostTerminalLeavesTheTextAsItWas) {
    for (const char* last : {"Esc", ""}) {
        Person person({"a", "b"});
        // For the empty string nothing is added, so the keys run out after b and the prompt meets
        // a lost terminal.
        if (*last) person.keys.push_back(last);
        std::string text = "kept";
        EXPECT_FALSE(person.prompt.readLine({"name?"}, text)) << last;
        EXPECT_EQ(text, "kept") << last;
        EXPECT_TRUE(person.shown.back().empty()) << last;
    }
}

struct ChoiceCase {
    const char* name;
    std::deque<std::string> keys;
    // An index counted from 0, or -1 when nothing was chosen.
    int chosen;
};

class TermChoiceTest : public testing::TestWithParam<ChoiceCase> {};

TEST_P(TermChoiceTest, NumbersChooseReturnTakesTheFirstOthersAskAgain) {
    Person person(GetParam().keys);
    EXPECT_EQ(person.prompt.choose({"which?"}, {"Ok", "Cancel", "Help"}), GetParam().chosen);
    // The numbers shown start at 1 and the result at 0, so typing 2 returns 1. This first screen
    // is the same for every case, as no key has been taken yet.
    EXPECT_EQ(person.shown[0], (std::vector<std::string>{"which?", " 1 Ok", " 2 Cancel", " 3 Help",
                                                         "> _   (Return accepts, Esc cancels)"}));
}

// With three choices, 4 is out of range and x is no number; both lead to a new question, which the
// next keys answer. In the last case 2 is typed but no Return follows, so it does not count as a
// choice.
INSTANTIATE_TEST_SUITE_P(Keys, TermChoiceTest,
                         testing::Values(ChoiceCase{"second", {"2", "Return"}, 1},
                                         ChoiceCase{"return_alone", {"Return"}, 0},
                                         ChoiceCase{"out_of_range_then_third", {"4", "Return", "3", "Return"}, 2},
                                         ChoiceCase{"word_then_first", {"x", "Return", "1", "Return"}, 0},
                                         ChoiceCase{"escape", {"Esc"}, -1},
                                         ChoiceCase{"terminal_gone", {"2"}, -1}),
                         [](const testing::TestParamInfo<ChoiceCase>& info) { return std::string(info.param.name); });

TEST(TerminalResponderTest, AlertsOfferTheirButtonsAndPanelsAPath) {
    ModalRequest alert;
    alert.kind = ModalKind::AlertSheet;
    alert.message = "TTS Tips";
    alert.informativeText = "A Chinese voice is needed.";
    alert.buttons = {"Ok", "Cancel"};
    // One queue serves both answers below: 2 and Return press the second button, and Esc is left
    // for the second time the alert is put.
    Person pressing({"2", "Return", "Esc"});
    TerminalResponder responder(pressing.prompt);
    EXPECT_EQ(responder.answer(alert).button, 1);
    // The kind and the message share the first line, and the informative text follows on its own.
    EXPECT_EQ(pressing.shown[0][0], "alert sheet: TTS Tips");
    EXPECT_EQ(pressing.shown[0][1], "A Chinese voice is needed.");
    EXPECT_TRUE(responder.answer(alert).isCancelled());

    ModalRequest save;
    save.kind = ModalKind::SavePanel;
    save.message = "Export";
    save.allowedFileTypes = {"zip"};
    save.proposedName = "pack.zip";
    // The proposed name is already in the line, so Return alone accepts it.
    Person accepting({"Return"});
    TerminalResponder saving(accepting.prompt);
    const auto chosen = saving.answer(save);
    EXPECT_FALSE(chosen.isCancelled());
    EXPECT_EQ(chosen.path, "pack.zip");
    EXPECT_EQ(accepting.shown[0][1], "file types: zip");

    // pack.zip has eight characters, so eight BS leave an empty line for Return to accept.
    std::deque<std::string> erase(8, "BS");
    erase.push_back("Return");
    Person emptying(erase);
    TerminalResponder cancelling(emptying.prompt);
    EXPECT_TRUE(cancelling.answer(save).isCancelled()) << "an empty path cancels";
}

TEST(TermRestartTest, RunsWithTheSameArgumentsAndHome) {
    const char* const named[] = {"zelto10-term", "--home", "/h", "--fields", "2"};
    TermOptions withHome;
    std::string error;
    ASSERT_TRUE(parseTermOptions(5, named, withHome, error)) << error;
    // The program name is left out, and the home is not added again because --home is already
    // among the arguments.
    EXPECT_EQ(restartArguments(withHome, "/h"), (std::vector<std::string>{"--home", "/h", "--fields", "2"}));

    const char* const unnamed[] = {"zelto10-term", "--lang", "zh_TW"};
    TermOptions withoutHome;
    ASSERT_TRUE(parseTermOptions(3, unnamed, withoutHome, error)) << error;
    // No --home was given here, so the folder in use is added at the end.
    EXPECT_EQ(restartArguments(withoutHome, "/home/u/.local/share/zelto10"),
              (std::vector<std::string>{"--lang", "zh_TW", "--home", "/home/u/.local/share/zelto10"}))
        << "the default home follows HOME, which the run changed";
}

}  // namespace
