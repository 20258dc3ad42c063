// The loader service: the keys it makes from codes, texts and command types; speech, beep and locale.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "host/OVLoaderServiceImpl.h"
#include "platform/RecordingSpeech.h"
#include "platform/SpeechSynthesizer.h"
#include "platform/SystemServices.h"

namespace {

using VovuDezezev::OVKey;
using VovuDezezev::OVKeyInterface;
using VovuDezezev::OVLoaderServiceImpl;

// Drives the loader service through its two makeOVKey forms for typed keys, the one for command
// types, and its speech, beep and locale calls. The flags are gathered in a struct with named
// fields, so a test sets one by name while the helpers code and text spread them over the long
// argument lists. A factory installed before the service is built hands it a recording
// synthesizer, which the fixture keeps a pointer to and the speech test inspects.
struct Flags {
    bool alt = false, opt = false, ctrl = false, shift = false, command = false;
    bool capsLock = false, numLock = false, fullWidth = false, alphanumeric = false;
};

// Hands out RecordingSpeech objects for the test and keeps the last one made.
class LoaderServiceTest : public testing::Test {
protected:
    // The factory has to be in place before the service is constructed, because the service gets
    // its synthesizer from it at that point; the speech test relies on made being set by then.
    void SetUp() override {
        ZeltoPlatform::SpeechSynthesizer::setFactory([this] {
            auto speech = std::make_unique<ZeltoPlatform::RecordingSpeech>();
            speech->setVolume(0.25f);  // the service must set its own volume
            // A plain pointer is kept because ownership leaves with the return. It is valid for as
            // long as the synthesizer's owner keeps the object.
            made = speech.get();
            return speech;
        });
        // The lambda reads the member at each call, so a test can change currentLocale after the
        // service exists.
        service = std::make_unique<OVLoaderServiceImpl>([this] { return currentLocale; });
    }
    // The factory is global and its lambda holds this fixture, so it must not outlast the test.
    void TearDown() override { ZeltoPlatform::SpeechSynthesizer::setFactory(nullptr); }

    OVKey code(int keyCode, Flags f = Flags()) {
        return service->makeOVKey(keyCode, f.alt, f.opt, f.ctrl, f.shift, f.command, f.capsLock, f.numLock, f.fullWidth,
                                 f.alphanumeric);
    }
    OVKey text(const std::string& received, Flags f = Flags()) {
        return service->makeOVKey(received, f.alt, f.opt, f.ctrl, f.shift, f.command, f.capsLock, f.numLock,
                                 f.fullWidth, f.alphanumeric);
    }

    ZeltoPlatform::RecordingSpeech* made = nullptr;
    std::string currentLocale = "zh_TW";
    std::unique_ptr<OVLoaderServiceImpl> service;
};

TEST_F(LoaderServiceTest, KeysFromCodesTextsAndCommandTypes) {
    Flags opt;
    opt.opt = true;
    struct Case {
        const char* name;
        OVKey key;
        int code;
        std::string text;
        bool alt;
        OVKeyInterface::CommandType type;
    };
    // The code and the text are derived from each other only within ASCII: 97 gives "a" and "a"
    // gives 97, while 0xE9 keeps its code with no text and a Chinese text gets code 0.
    const std::vector<Case> cases = {
        {"Return has no text", code(13), 13, "", false, OVKeyInterface::Ordinary},
        {"a letter code is its own text", code(97), 97, "a", false, OVKeyInterface::Ordinary},
        {"a code above ASCII has no text", code(0xE9), 0xE9, "", false, OVKeyInterface::Ordinary},
        {"Chinese text has code 0", text("\xE6\xB3\xA8"), 0, "\xE6\xB3\xA8", false, OVKeyInterface::Ordinary},
        {"an ASCII text gives its code", text("a"), 97, "a", false, OVKeyInterface::Ordinary},
        {"Option alone answers Alt", code(97, opt), 97, "a", true, OVKeyInterface::Ordinary},
        {"Option alone answers Alt for a text", text("\xE6\xB3\xA8", opt), 0, "\xE6\xB3\xA8", true,
         OVKeyInterface::Ordinary},
        {"the mode switch has nothing else", service->makeOVKey(OVKeyInterface::AlphanumericModeSwitch), 0, "", false,
         OVKeyInterface::AlphanumericModeSwitch},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.key.keyCode(), c.code);
        EXPECT_EQ(c.key.receivedString(), c.text);
        EXPECT_EQ(c.key.commandType(), c.type);
        EXPECT_EQ(c.key.isAltPressed(), c.alt);
        // Compared with c.alt on purpose: the Alt and Option queries must agree, so Option alone
        // makes both true.
        EXPECT_EQ(c.key.isOptPressed(), c.alt);
        EXPECT_FALSE(c.key.isCtrlPressed());
        EXPECT_FALSE(c.key.isShiftPressed());
        EXPECT_FALSE(c.key.isCommandPressed());
        EXPECT_FALSE(c.key.isCapsLockOn());
        EXPECT_FALSE(c.key.isNumLockOn());
        EXPECT_FALSE(c.key.isFullWidthMode());
        EXPECT_FALSE(c.key.isAlphanumericMode());
    }
}

TEST_F(LoaderServiceTest, EachFlagReachesItsOwnQuery) {
    using Query = bool (OVKey::*)() const;
    struct Row {
        const char* name;
        // A pointer to member lets one loop set any of the flags, and the query beside it names
        // the method that must answer.
        bool Flags::*flag;
        Query query;
    };
    // Option has no row, since setting it also makes isAltPressed true and would break the
    // one-to-one check below.
    const Row rows[] = {
        {"alt", &Flags::alt, &OVKey::isAltPressed},          {"ctrl", &Flags::ctrl, &OVKey::isCtrlPressed},
        {"shift", &Flags::shift, &OVKey::isShiftPressed},    {"command", &Flags::command, &OVKey::isCommandPressed},
        {"caps lock", &Flags::capsLock, &OVKey::isCapsLockOn}, {"num lock", &Flags::numLock, &OVKey::isNumLockOn},
        {"full width", &Flags::fullWidth, &OVKey::isFullWidthMode},
        {"alphanumeric", &Flags::alphanumeric, &OVKey::isAlphanumericMode},
    };
    for (const Row& set : rows) {
        Flags f;
        f.*set.flag = true;
        // Both forms of makeOVKey are tried, as each passes the flags on by itself.
        for (const OVKey& key : {code('x', f), text("\xE6\xB3\xA8", f)}) {
            for (const Row& asked : rows) {
                SCOPED_TRACE(std::string(set.name) + " set, " + asked.name + " asked");
                // Comparing the rows' addresses expects true just where the flag set is the flag
                // asked. With 8 rows and 2 keys that makes 128 checks, so two swapped arguments
                // cannot go unnoticed.
                EXPECT_EQ((key.*asked.query)(), &set == &asked);
            }
        }
    }
}

TEST_F(LoaderServiceTest, SpeaksAtFullVolumeBeepsAndAnswersTheLocaleSource) {
    ASSERT_NE(made, nullptr);
    // The factory left the volume at 0.25, so 1.0 can come only from the service.
    EXPECT_EQ(made->volume(), 1.0f);
    service->TTS("\xE4\xB8\xAD\xE6\x96\x87");
    // Speaking goes on after the call returns: the synthesizer was only started.
    EXPECT_TRUE(made->isSpeaking());
    // An assertion that stops the test, because the next lines index the first utterance.
    ASSERT_EQ(made->utterances().size(), 1u);
    EXPECT_EQ(made->utterances()[0].text, "\xE4\xB8\xAD\xE6\x96\x87");
    EXPECT_EQ(made->utterances()[0].volume, 1.0f);

    // The beep count belongs to the process, so beeps of earlier tests are cleared first.
    ZeltoPlatform::resetBeepCount();
    service->beep();
    service->beep();
    EXPECT_EQ(ZeltoPlatform::beepCount(), 2);

    EXPECT_EQ(service->locale(), "zh_TW");
    currentLocale = "en";
    EXPECT_EQ(service->locale(), "en");
    // A service without a locale source answers an empty string instead of calling the null
    // function.
    EXPECT_EQ(OVLoaderServiceImpl(nullptr).locale(), "");
}

}  // namespace
