// Speech to wave files from a small voice index and recording.
#include "EngineFixture.h"

#include "filters/ConversionPipeline.h"
#include "filters/WaveOutput.h"
#include "filters/ZTVOC.h"
#include "filters/ZTVOCSpeech.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

using namespace FiltersTest;

namespace {

class SpeechTest : public EngineTest {
protected:
    void writeVoices() {
        // Records sorted by key: voice type "m" and the first four letters of each voice name.
        std::string index;
        auto record = [&index](const char* key, std::uint32_t offset) {
            index.append(key, 5);
            index.push_back('\0');
            for (int i = 0; i < 4; ++i) index.push_back(static_cast<char>(offset >> (8 * i)));
        };
        record("m@mx2", 0);  // ㄨㄣˊ
        record("memz1", 4);  // ㄓㄨㄥ
        ASSERT_TRUE(ZeltoTest::writeFile(phtab() + "/OKMAIN.NDX", index));
        ASSERT_TRUE(ZeltoTest::writeFile(phtab() + "/OKMAIN.WAV", std::string("\x0A\x14\x1E\x28\x32\x3C\x46\x50", 8)));
    }
};

}  // namespace

TEST_F(SpeechTest, VoiceNamesAndTheIndexSearch) {
    S2P::voiceUnit u;
    u.setPcode(code("ㄓㄨㄥ"));
    char name[6];
    ASSERT_TRUE(S2P::getVoiceName(u, name));
    EXPECT_STREQ(name, "emz1f");
    u.setPcode(code("ㄦ˙"));
    ASSERT_TRUE(S2P::getVoiceName(u, name));
    EXPECT_STREQ(name, "@@#0f");
    u.setPcode(0);
    EXPECT_FALSE(S2P::getVoiceName(u, name));
    std::memcpy(u.text, "xabcd", 5);
    ASSERT_TRUE(S2P::getVoiceName(u, name));
    EXPECT_STREQ(name, "xabcd");
    const std::string index = std::string("aaaaa\0\0\0\0\0", 10) + std::string("bbbbb\0\0\0\0\0", 10);
    EXPECT_EQ(S2P::WhereIs(index, "bbbbb"), 1);
    EXPECT_EQ(S2P::WhereIs(index, "ccccc"), -9999);
}

TEST_F(SpeechTest, ATextIsSpokenIntoOneWaveFile) {
    writeVoices();
    ASSERT_EQ(install(), 0);  // the voice index and recordings are there
    ZTVOC_setParam(0, 50, 0);
    S2P::engineErrorCode() = 0;  // it keeps the last failure of any earlier call
    const std::string wav = m_dir.path() + "/out.wav";
    EXPECT_EQ(ZTVOC_text2Wav(b5("中文").c_str(), wav.c_str()), 0);
    const std::string file = ZeltoTest::readFile(wav);
    ASSERT_EQ(file.size(), S2P::kWavHeaderSize + 8);
    EXPECT_EQ(file.substr(0, S2P::kWavHeaderSize), S2P::wavHeader(8));
    EXPECT_EQ(file.substr(S2P::kWavHeaderSize), std::string("\x32\x3C\x46\x50\x0A\x14\x1E\x28", 8));
    EXPECT_FALSE(std::filesystem::exists(m_dir.path() + "/out-000.wav"));
}
