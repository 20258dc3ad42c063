// The service adapter: beeps, notices, speech of completed words, the focused-word event, locale.
#include "EngineDoubles.h"
#include "HostDoubles.h"

#include "framework/MVService.h"
#include "framework/VovuDezezev/OVTextBufferImpl.h"
#include "util/Function.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using FrameworkTest::MapDictionary;
using FrameworkTest::RecordingLoaderService;

namespace {

const std::string kMa3 = "\xE3\x84\x87\xE3\x84\x9A\xCB\x87";  // ㄇㄚˇ
const std::string kHorse = "\xE9\xA6\xAC";                    // 馬
const std::string kHorseWord = "\xE9\xA6\xAC\xE8\xBB\x8A";    // 馬車

// Wires the adapter to a recording loader and a real reading buffer through raw pointers. The
// service is declared last, so it is built after the objects it points to and destroyed before
// them.
class ServiceAdapter : public ::testing::Test {
protected:
    void SetUp() override
    {
        service.loaderService = &loader;
        service.readingBuffer = &reading;
    }

    MapDictionary settings;
    RecordingLoaderService loader;
    VovuDezezev::OVTextBufferImpl reading;
    MVService service{&settings};
};

TEST_F(ServiceAdapter, NoticesGoToTheReadingBufferTooltip)
{
    service.notify("\xE5\xB7\xB2\xE5\x8A\xA0\xE5\x85\xA5");
    EXPECT_EQ(reading.toolTipText(), "\xE5\xB7\xB2\xE5\x8A\xA0\xE5\x85\xA5");
    EXPECT_TRUE(reading.shouldUpdate());
    // The one-argument form is silent, so the beeps counted further down come from the
    // two-argument calls and beep() alone.
    EXPECT_EQ(loader.beeps, 0);

    for (bool flag : {false, true}) {
        service.notify("second", flag);
        EXPECT_EQ(reading.toolTipText(), "second");
    }
    EXPECT_EQ(loader.beeps, 2) << "the two-argument form beeps whatever the flag";
    service.beep();
    EXPECT_EQ(loader.beeps, 3);
}

TEST_F(ServiceAdapter, CompletedWordsAreSpokenOnlyWhenTypingSpeechIsOn)
{
    struct Case {
        const char* name;
        const char* setting;  // null: missing
        std::string word;
        std::string reading;
        std::vector<std::string> spoken;
    };
    // Speech needs the setting to be exactly "1"; a missing value, "0" and "2" all stay silent.
    // When a single character is found for the reading, that character is spoken in place of the
    // word: 馬車 with the reading ㄇㄚˇ gives 馬. With "xyz" or an empty reading there is no such
    // character, and the whole word is spoken.
    const std::vector<Case> cases = {
        {"setting missing", nullptr, kHorseWord, kMa3, {}},
        {"setting 0", "0", kHorseWord, kMa3, {}},
        {"setting 2", "2", kHorseWord, kMa3, {}},
        {"syllable with a character", "1", kHorseWord, kMa3, {kHorse}},
        {"no single character for the reading", "1", kHorseWord, "xyz", {kHorseWord}},
        {"empty reading", "1", kHorseWord, "", {kHorseWord}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share the fixture's loader and settings, so both are emptied first; otherwise
        // speech or a setting from one case would count in the next.
        loader.spoken.clear();
        settings.values.clear();
        if (c.setting) {
            settings.values["*enableTypingTTS"] = c.setting;
        }
        service.fireWordCompleteEvent(c.word, c.reading);
        EXPECT_EQ(loader.spoken, c.spoken);
    }
}

TEST_F(ServiceAdapter, LocaleIsACopyOfTheLoaders)
{
    loader.localeName = "zh_TW";
    // This pointer is read only before the next call to locale(). The second call must give the
    // loader's new name, so the copy is refreshed on each call and not kept from the first.
    const char* first = service.locale();
    EXPECT_STREQ(first, "zh_TW");
    loader.localeName = "en_US";
    EXPECT_STREQ(service.locale(), "en_US");
    service.loaderService = nullptr;
    // Without a loader the answer falls back to "en" and not to the last name seen.
    EXPECT_STREQ(service.locale(), "en");
}

// Takes the word by value and alters it after recording it, so a string shared between listeners
// would show up as a wrong word in the second one.
class FocusListener {
public:
    void onFocus(std::string word)
    {
        heard.push_back(word);
        word += "changed";  // the next listener gets its own copy
    }
    std::vector<std::string> heard;
};

TEST_F(ServiceAdapter, FocusedWordReachesEachListenerOnce)
{
    FocusListener first;
    FocusListener second;
    service.addWordFocusChangedListener(createMemberFun(&first, &FocusListener::onFocus));
    // A second registration of the same object and method, made as a separate function object. It
    // must not lead to a second call, so duplicates have to be recognised by their target.
    service.addWordFocusChangedListener(createMemberFun(&first, &FocusListener::onFocus));
    service.addWordFocusChangedListener(createMemberFun(&second, &FocusListener::onFocus));
    service.fireWordFocusChangedEvent(kHorse);
    EXPECT_EQ(first.heard, (std::vector<std::string>{kHorse}));
    EXPECT_EQ(second.heard, (std::vector<std::string>{kHorse}));
}

TEST_F(ServiceAdapter, FixedAnswers)
{
    EXPECT_TRUE(service.isLearningEnabled());
    // The wide literal is the same character as kHorse.
    EXPECT_TRUE(service.getIdiom2DCandidateData(L"\x99AC").empty());
    service.featureTextToSpeech(kHorse);
    EXPECT_TRUE(loader.spoken.empty());
}

TEST(ServiceAdapterDetached, DoesNothingWithoutHostObjects)
{
    MapDictionary settings;
    // Typing speech is switched on so that the word event is not stopped by the setting and really
    // meets the null loader.
    settings.values["*enableTypingTTS"] = "1";
    MVService service(&settings);
    service.beep();
    service.notify("n");
    service.notify("n", true);
    service.fireWordCompleteEvent(kHorse, kMa3);
    service.fireWordFocusChangedEvent(kHorse);
    EXPECT_STREQ(service.locale(), "en");

    RecordingLoaderService loader;
    service.loaderService = &loader;
    service.notify("only a beep", true);
    EXPECT_EQ(loader.beeps, 1) << "no reading buffer: the tooltip is skipped, the beep is not";
}

}  // namespace
