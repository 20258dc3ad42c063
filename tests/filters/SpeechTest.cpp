// Speech to wave files from a small voice index and recording.
#include "EngineFixture.h"

#include "filters/ConversionPipeline.h"
#include "filters/WaveOutput.h"
#include "filters/ZTVOC.h"
#include "filters/ZTVOCSpeech.h"
#include "filters/txtData.h"
#include "util/AVUtf8.h"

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
    const std::string wav = m_dir.path() + "/out.wav";
    // A failure before is that call's: this one succeeds and says so.
    EXPECT_EQ(ZTVOC_text2Wav(b5("中文").c_str(), (m_dir.path() + "/no/such/folder.wav").c_str()), -18);
    EXPECT_EQ(S2P::engineErrorCode(), -18);
    EXPECT_EQ(ZTVOC_text2Wav(b5("中文").c_str(), wav.c_str()), 0);
    const std::string file = ZeltoTest::readFile(wav);
    ASSERT_EQ(file.size(), S2P::kWavHeaderSize + 8);
    EXPECT_EQ(file.substr(0, S2P::kWavHeaderSize), S2P::wavHeader(8));
    EXPECT_EQ(file.substr(S2P::kWavHeaderSize), std::string("\x32\x3C\x46\x50\x0A\x14\x1E\x28", 8));
    EXPECT_FALSE(std::filesystem::exists(m_dir.path() + "/out-000.wav"));

    const std::string text = m_dir.path() + "/in.txt";
    ASSERT_TRUE(ZeltoTest::writeFile(text, b5("中文\n文")));
    EXPECT_EQ(ZTVOC_file2Wav((m_dir.path() + "/none.txt").c_str(), wav.c_str()), -17);
    EXPECT_EQ(ZTVOC_file2Wav(text.c_str(), wav.c_str()), 0);
}

TEST_F(SpeechTest, WithoutTheVoiceIndexSpeakingStillSucceeds) {
    ASSERT_EQ(install(), -61);  // the installed data holds no OKMAIN.NDX
    const std::string wav = m_dir.path() + "/out.wav";
    EXPECT_EQ(ZTVOC_text2Wav(b5("中文").c_str(), wav.c_str()), 0);
    EXPECT_EQ(ZeltoTest::readFile(wav), S2P::wavHeader(0));
}

namespace {

// A marked text made by the documented rule: each byte shifted, 0xFE, 0xFD and 0 escaped, 0xFE 0xFE.
std::string marked(const std::string& plain) {
    std::string out;
    for (char c : plain) {
        const unsigned char s = static_cast<unsigned char>(static_cast<unsigned char>(c) + S2P::txtData::kMarkShift);
        if (s == 0xFE) out += "\xFD" "1";
        else if (s == 0xFD) out += "\xFD" "2";
        else if (s == 0) out += "\xFD" "3";
        else out.push_back(static_cast<char>(s));
    }
    return out + "\xFE\xFE";
}

}  // namespace

TEST(SpeechTextTest, MarkedTextsDecodeAndOthersStayAsTheyAre) {
    // Bytes whose shifted form is the marker, the escape or a terminator come back through their escapes.
    for (const std::string& plain : {std::string("NREST=20"), std::string("\xD3\xD2\xD5 a", 5), std::string()}) {
        std::string text = marked(plain);
        EXPECT_TRUE(S2P::txtData::decode(text)) << plain;
        EXPECT_EQ(text, plain);
    }
    const std::string notMarked[] = {"plain", std::string("\xFE", 1), std::string("ab\xFE\xFE\xFE", 5),
                                     std::string("ab\xFD\xFE\xFE", 5), std::string("ab\xFD" "9\xFE\xFE", 6)};
    for (const std::string& original : notMarked) {
        std::string text = original;
        EXPECT_FALSE(S2P::txtData::decode(text)) << original;
        EXPECT_EQ(text, original);
    }
}

TEST(SpeechTextTest, RestFrequencyAndEchoAreReadFromTheirKeys) {
    struct Case {
        const char* text;
        int rest, frequency, echo;
    };
    const Case cases[] = {
        {"xnrest=20 nfreq 70 necho=5", 20, 70, 5},
        {"#NREST=150 NECHO=-3", 100, 50, 0},   // clamped; the missing key keeps its value
        {"nrest=9", 1, 50, 0},                 // the first character is not upper-cased: no key
        {"xNRESTX=9 NFREQ:9", 1, 50, 0},       // no separator
        {"xNREST=", 1, 50, 0},                 // no number
    };
    for (const Case& c : cases) {
        ZTVOC_setParam(1, 50, 0);
        S2P::setFreqRestEcho(c.text);
        const SpeechParameters& p = ZTVOC_speechParameters();
        EXPECT_EQ(p.rest, c.rest) << c.text;
        EXPECT_EQ(p.frequency, c.frequency) << c.text;
        EXPECT_EQ(p.echo, c.echo) << c.text;
    }
}

TEST(SpeechTextTest, PreparationAndFileLines) {
    const std::pair<std::string, std::string> cases[] = {
        {b5("  ，「中文"), b5("中文")},
        {b5("中 文\t"), b5("中,文,")},
        {b5("中\r\n文\n\r漢\r語"), b5("中.文.漢.語")},
        {b5("中文　　"), b5("中文")},
        {b5("　中　文"), b5("中　文")},
    };
    for (const auto& [text, prepared] : cases) EXPECT_EQ(S2P::txtData::preProcess(text), prepared) << B5ToU8(text);

    // A two-byte character across the 250th byte moves to the next piece.
    const std::string line = std::string(249, 'a') + b5("中") + "b";
    const auto lines = S2P::txtData::fileLines(line + "\n" + "c");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], std::string(249, 'a'));
    EXPECT_EQ(lines[1], b5("中") + "b");
    EXPECT_EQ(lines[2], "c");
}

TEST_F(SpeechTest, SentencesGoToNumberedFilesAndAMarkedTextOnlySetsParameters) {
    writeVoices();
    ASSERT_EQ(install(), 0);
    ZTVOC_setParam(0, 50, 0);
    const std::string wav = m_dir.path() + "/out.wav";
    {
        S2P::txtData speech(wav);
        ASSERT_TRUE(speech.parsing(b5("中，文、中文")));
        EXPECT_EQ(speech.count(), 3);
        std::string sixty;
        for (int i = 0; i < 70; ++i) sixty += b5("中");
        ASSERT_TRUE(speech.parsing(sixty));  // 140 bytes: cut at 128
        EXPECT_EQ(speech.count(), 5);
        ASSERT_TRUE(speech.parsing(marked("xnrest=40 nfreq=20")));
        EXPECT_EQ(speech.count(), 5);
        EXPECT_EQ(ZTVOC_speechParameters().rest, 40);
        EXPECT_EQ(ZTVOC_speechParameters().frequency, 20);
        // Once per process.
        ASSERT_TRUE(speech.parsing(marked("xnrest=60")));
        EXPECT_EQ(ZTVOC_speechParameters().rest, 40);
        EXPECT_TRUE(std::filesystem::exists(m_dir.path() + "/out-004.wav"));
    }
    // Not joined: the numbered files go with the speech.
    EXPECT_FALSE(std::filesystem::exists(m_dir.path() + "/out-000.wav"));
    EXPECT_FALSE(std::filesystem::exists(wav));
}

TEST_F(SpeechTest, PackingHandsBatchesOfThirtyEntriesOrToTheEndOfAWord) {
    writeVoices();
    ASSERT_EQ(install(), 0);
    ZTVOC_setParam(0, 50, 0);
    auto batches = [](std::vector<S2P::voiceUnit> units) {
        std::vector<std::size_t> sizes;
        EXPECT_TRUE(S2P::zeltoPlay(units.data(), static_cast<short>(units.size()), [&](const std::uint8_t*, std::size_t n) {
            sizes.push_back(n);
            return true;
        }));
        return sizes;
    };
    S2P::voiceUnit alone;
    alone.setPcode(code("ㄓㄨㄥ"));  // a 4-byte recording
    std::vector<S2P::voiceUnit> units(35, alone);
    // The batch's last syllable gets the 2,992-byte pause; the sentence's last none.
    EXPECT_EQ(batches(units), (std::vector<std::size_t>{30 * 4 + 2992, 5 * 4}));
    units[29].setLink(S2P::Link::First);
    units[30].setLink(S2P::Link::Inside);
    units[31].setLink(S2P::Link::Last);
    EXPECT_EQ(batches(units), (std::vector<std::size_t>{32 * 4 + 2992, 3 * 4}));
    EXPECT_FALSE(S2P::zeltoPlay(units.data(), 35, [](const std::uint8_t*, std::size_t) { return false; }));
}
