// The preferences' settings: defaults written on first read, shared with the Chinese module, and
// two stores over one config.xml keeping each other's changes.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "framework/OVDictionary.h"
#include "host/MVPConfigHandler.h"
#include "platform/PreferenceDomain.h"
#include "platform/UserDefaults.h"
#include "support/TestSupport.h"
#include "util/AVDictionary.h"
#include "util/ScopedEnv.h"

namespace {

// Tests the preferences' settings handler against a config.xml in a temporary home folder. Handler
// calls go in at one side, and stored reads the file back through a new AVDictionary at the other,
// so a value still held in memory does not count as saved. The alphanumeric notice is the
// exception: it lives in the process-wide user defaults, which the fixture therefore reloads at
// the start and cleans up at the end.
class MVPConfigHandlerTest : public testing::Test {
protected:
    MVPConfigHandlerTest() : homeVariable("HOME", home.path()) {
        // HOME already points to the temporary folder here, as the members are initialised before
        // the body runs.
        ZeltoPlatform::UserDefaults::standard().synchronize();
        // Each test starts from a file that exists but is empty, so every default has to come from
        // the handler.
        ZeltoTest::writeFile(config, "");
    }
    ~MVPConfigHandlerTest() override {
        // The user defaults object outlives the fixture, and a value left in it would reach later
        // tests. The body runs before the members are destroyed, so this is still written to the
        // temporary home.
        ZeltoPlatform::UserDefaults::standard().remove("EnableNotifyAlphanumericMode");
        ZeltoPlatform::UserDefaults::standard().synchronize();
    }
    // The value on disk, read through a fresh store; "(missing)" when the key is not there.
    std::string stored(const std::string& key) {
        AVDictionary reader(config);
        OVDictionary* global = reader.getGlobalDict();
        return global->keyExist(key) ? global->getString(key) : "(missing)";
    }

    ZeltoTest::TempDir home;
    ZeltoTest::ScopedEnv homeVariable;
    std::string config = home.file("config.xml");
};

TEST_F(MVPConfigHandlerTest, ReadingAnEmptyFileWritesTheSharedDefaults) {
    {
        MVPConfigHandler handler(config);
        // The getters are called for their side effect: reading a missing setting stores its
        // default. Their results are ignored, except for the selection keys.
        handler.isSwitchingAlphanumericModeByCapsLock();
        handler.spaceBehavior();
        handler.isShowCandidateBeforeCurrentCursor();
        handler.isClearOnError();
        handler.isWarningBeep();
        handler.isSubSeqMode();
        handler.isAcronymMode();
        handler.isAlphanumericModeUsingSearchTyping();
        handler.candidateFontSize();
        handler.isVerticalMode();
        handler.isCandidateUpdownKey();
        // The getter shows the usual keys although the file holds an empty string for them, as the
        // table below expects.
        EXPECT_EQ(handler.candidateSelectKey(), "123456789");
        handler.mappingCodeType();
        handler.isTypeAndSpeak();
        handler.isSpeech();
    }
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"capslockSwitch", "1"},
        {"spaceBehavior", "2"},
        {"isShowCandidateBeforeCurrentCursor", "0"},
        {"clearSequenceOnError", "1"},
        {"warningBeep", "1"},
        {"enableSubSeqMode", "1"},
        {"enableAcronymMode", "1"},
        {"isAlphanumericModeUsingSearchTyping", "0"},
        {"customCandiDisplayFontSize", "16"},
        {"CandidateUseVerticalMode", "1"},
        {"CandidateUpdownByLine", "1"},
        {"customCandidateKeysets", ""},
        {"mapCodeType", "0"},
        {"enableTypingTTS", "0"},
        {"enableSpeech", "0"},
    };
    for (const auto& [key, value] : expected) EXPECT_EQ(stored(key), value) << key;
}

TEST_F(MVPConfigHandlerTest, SelectionKeysAndNotifyAreStoredAsShown) {
    MVPConfigHandler handler(config);
    handler.setCandidateSelectKey("asdfghjkl");
    EXPECT_EQ(stored("customCandidateKeysets"), "asdfghjkl");
    EXPECT_EQ(handler.candidateSelectKey(), "asdfghjkl");
    // Choosing the default keys stores "" rather than the nine digits, so default and custom keys
    // can be told apart in the file.
    handler.setCandidateSelectKey("123456789");
    EXPECT_EQ(stored("customCandidateKeysets"), "");
    EXPECT_EQ(handler.candidateSelectKey(), "123456789");

    EXPECT_EQ(handler.isNotifyAlphanumericMode(), 0);
    handler.setIsNotifyAlphanumericMode(1);
    EXPECT_EQ(handler.isNotifyAlphanumericMode(), 1);
    handler.setIsNotifyAlphanumericMode(2);
    EXPECT_EQ(handler.isNotifyAlphanumericMode(), 0) << "only 1 stores true";
}

TEST_F(MVPConfigHandlerTest, TwoStoresOverOneFileKeepEachOthersKeys) {
    MVPConfigHandler handler(config);
    // Both stores are open before either writes, so each begins with a view that lacks the other's
    // keys.
    AVDictionary manager(config);
    manager.setAutoFlush(true);
    handler.setSpaceBehavior(0);
    manager.getGlobalDict()->setString("CandidateTextFontName", "Noto Sans CJK TC");
    // This second write by the handler comes after the manager's. If it saved the handler's old
    // view whole, the font name would be lost.
    handler.setMappingCodeType(3);
    EXPECT_EQ(stored("spaceBehavior"), "0");
    EXPECT_EQ(stored("mapCodeType"), "3");
    EXPECT_EQ(stored("CandidateTextFontName"), "Noto Sans CJK TC");
}

}  // namespace
