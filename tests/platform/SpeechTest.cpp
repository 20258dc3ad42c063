// Speech through a stand-in espeak-ng: the text only on stdin, stopping ends the child, no program.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>

#include <chrono>
#include <string>
#include <thread>

#include "platform/EspeakSpeech.h"
#include "platform/RecordingSpeech.h"
#include "support/TestSupport.h"
#include "util/ScopedEnv.h"

namespace {

using ZeltoPlatform::EspeakSpeech;

// Records its arguments and standard input beside itself; holds on while a "hold" file exists.
const char* const kStandIn =
    "#!/bin/sh\n"
    "if [ \"$1\" = \"--voices=cmn\" ]; then\n"
    "  echo 'Pty Language       Age/Gender VoiceName          File                 Other Languages'\n"
    "  [ -e \"$0.mandarin\" ] && echo ' 5  cmn             --/M      Chinese_(Mandarin) sit/cmn              (zh 5)'\n"
    "  exit 0\n"
    "fi\n"
    "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$0.args\"\n"
    "cat > \"$0.stdin\"\n"
    "[ -e \"$0.hold\" ] && exec sleep 30\n"
    "exit 0\n";

class StandInEspeak : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(ZeltoTest::writeFile(program(), kStandIn));
        // A program is started from PATH only if it has its execute bit.
        ASSERT_EQ(::chmod(program().c_str(), 0755), 0);
    }
    std::string program() const { return dir.file("bin/espeak-ng"); }
    static bool waitUntilQuiet(EspeakSpeech& speech) {
        // Polls for up to 1000 x 10 ms, about ten seconds. The recorded files are complete only
        // when the child has ended, so tests wait here before reading them.
        for (int i = 0; i < 1000 && speech.isSpeaking(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return !speech.isSpeaking();
    }

    ZeltoTest::TempDir dir;
    // Uses dir, so it has to be declared after it; members are initialized in declaration order.
    // The system folders stay in PATH because the script itself needs cat and sleep.
    ZeltoTest::ScopedEnv path{"PATH", dir.file("bin") + ":/usr/bin:/bin"};
};

TEST_F(StandInEspeak, TextGoesOnlyToStandardInput) {
    // With this marker the script lists a Mandarin voice, which turns the default locale to zh-TW
    // and the voice argument to cmn.
    ASSERT_TRUE(ZeltoTest::writeFile(program() + ".mandarin", ""));
    EspeakSpeech speech;
    EXPECT_EQ(speech.defaultVoiceLocale(), "zh-TW");
    speech.setVolume(1.0f);
    speech.setRate(160);
    // Looks like an option followed by a shell command, so it would show up among the arguments or
    // be run if it went anywhere but stdin.
    const std::string text = "-v x; rm -rf ~";
    ASSERT_TRUE(speech.startSpeaking(text));
    ASSERT_TRUE(waitUntilQuiet(speech));
    EXPECT_EQ(ZeltoTest::readFile(program() + ".stdin"), text);
    const std::string args = ZeltoTest::readFile(program() + ".args");
    // The script writes one argument to a line. Volume 1.0 becomes 100 for -a, and the rate is
    // passed on unchanged with -s.
    EXPECT_EQ(args, "-v\ncmn\n-s\n160\n-a\n100\n--stdin\n");
    EXPECT_EQ(args.find("rm"), std::string::npos);
}

TEST_F(StandInEspeak, WithoutTheMandarinVoiceTheDefaultIsEnglish) {
    EspeakSpeech speech;
    EXPECT_EQ(speech.defaultVoiceLocale(), "en");
    speech.setVolume(0.5f);
    ASSERT_TRUE(speech.startSpeaking("hello"));
    ASSERT_TRUE(waitUntilQuiet(speech));
    // setRate was not called, so there is no -s at all; volume 0.5 becomes 50.
    EXPECT_EQ(ZeltoTest::readFile(program() + ".args"), "-v\nen\n-a\n50\n--stdin\n");
}

TEST_F(StandInEspeak, StoppingEndsTheChild) {
    // Makes the script exec a 30-second sleep, so the child is still running when it is stopped.
    // exec keeps the pid, so childPid names the sleeping process itself.
    ASSERT_TRUE(ZeltoTest::writeFile(program() + ".hold", ""));
    EspeakSpeech speech;
    ASSERT_TRUE(speech.startSpeaking("澤拓輸入法真好"));
    const pid_t child = speech.childPid();
    ASSERT_NE(child, 0);
    EXPECT_TRUE(speech.isSpeaking());
    speech.stopSpeaking();
    EXPECT_FALSE(speech.isSpeaking());
    EXPECT_EQ(speech.childPid(), 0);
    // Ended and reaped: the pid is gone.
    EXPECT_NE(::kill(child, 0), 0);
}

TEST_F(StandInEspeak, DestroyingASpeakingSynthesizerEndsItsChild) {
    ASSERT_TRUE(ZeltoTest::writeFile(program() + ".hold", ""));
    // Declared outside the block so that the pid can be checked after the synthesizer is gone.
    pid_t child = 0;
    {
        EspeakSpeech speech;
        ASSERT_TRUE(speech.startSpeaking("long"));
        child = speech.childPid();
    }
    // Signal 0 sends nothing and only asks whether the pid exists. An ended child that nobody
    // waited for would still be found, so failure here means it was reaped too.
    EXPECT_NE(::kill(child, 0), 0);
}

TEST(EspeakMissing, SpeakingLogsOnceAndDoesNothing) {
    ZeltoTest::TempDir empty;
    ZeltoTest::ScopedEnv path("PATH", empty.path());
    testing::internal::CaptureStderr();
    for (int i = 0; i < 2; ++i) {
        EspeakSpeech speech;
        EXPECT_EQ(speech.defaultVoiceLocale(), "en");
        EXPECT_FALSE(speech.startSpeaking("nothing"));
        EXPECT_FALSE(speech.isSpeaking());
        // Stopping when no child was started has to be accepted quietly.
        speech.stopSpeaking();
    }
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("espeak-ng cannot be started"), std::string::npos);
    // The first and the last match are at the same place only if there is one match, so the two
    // synthesizers logged a single message between them.
    EXPECT_EQ(log.find("espeak-ng cannot be started"), log.rfind("espeak-ng cannot be started"));
}

TEST(SpeechFactory, DefaultSynthesizerComesFromTheFactoryWhenSet) {
    ZeltoPlatform::RecordingSpeech* made = nullptr;
    ZeltoPlatform::SpeechSynthesizer::setFactory([&made] {
        auto speech = std::make_unique<ZeltoPlatform::RecordingSpeech>("en");
        // A plain pointer to the concrete type, valid as long as speech below owns the object.
        made = speech.get();
        return speech;
    });
    auto speech = ZeltoPlatform::SpeechSynthesizer::makeDefault();
    // The factory is shared by the whole process and holds a reference to the local made. Clearing
    // it also lets the last check get the built-in EspeakSpeech.
    ZeltoPlatform::SpeechSynthesizer::setFactory(nullptr);
    ASSERT_EQ(speech.get(), made);
    // Above the range on purpose: the utterance is recorded with the volume cut to 1.0.
    speech->setVolume(3.0f);
    speech->setRate(160);
    speech->startSpeaking("one");
    EXPECT_TRUE(speech->isSpeaking());
    speech->stopSpeaking();
    EXPECT_FALSE(speech->isSpeaking());
    ASSERT_EQ(made->utterances().size(), 1u);
    EXPECT_EQ(made->utterances()[0].text, "one");
    EXPECT_EQ(made->utterances()[0].volume, 1.0f);
    EXPECT_EQ(made->utterances()[0].rate, 160.0f);
    EXPECT_EQ(made->stopCount(), 1);
    EXPECT_NE(dynamic_cast<EspeakSpeech*>(ZeltoPlatform::SpeechSynthesizer::makeDefault().get()), nullptr);
}

}  // namespace
