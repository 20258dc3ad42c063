// Wave files of the engine's speech: header, pauses, echo, volume, numbered files and merging.
#include "filters/WaveOutput.h"
#include "filters/ZTVOCSpeech.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

using namespace S2P;

TEST(WaveOutputTest, HeaderIsFortySixBytes) {
    // The size after RIFF is 46 - 8 + 1000 = 1038, or 0x040E. The expected text needs its length
    // because it contains zero bytes, and "data" is a separate literal because d and a would
    // otherwise be read as digits of the hex escape before it.
    const std::string h = wavHeader(1000);
    const std::string golden("RIFF\x0E\x04\x00\x00WAVEfmt \x12\x00\x00\x00\x01\x00\x01\x00\x40\x1F\x00\x00\x40\x1F\x00\x00"
                             "\x01\x00\x08\x00\x00\x00" "data\xE8\x03\x00\x00",
                             46);
    EXPECT_EQ(h, golden);
}

TEST(WaveOutputTest, PauseSizesOfPacking) {
    // p is rest × d, where d falls as the frequency rises: 58 at 0, 35 at 50 and 12 at 100. Each
    // full hundred of p gives 176 bytes, so 350 gives 3 × 176 = 528. The fixed pause of 2992 is 17
    // × 176.
    struct Case {
        int rest, frequency;
        bool nextPause;
        std::size_t bytes;
    } cases[] = {
        {0, 50, true, 2992},    // p = 0 within ±99 before a pause
        {0, 50, false, 0},      // p = 0 elsewhere: no pause
        {2, 50, true, 2992},    // p = 70
        {3, 50, true, 176},     // p = 105: past the ±99 rule
        {10, 50, false, 528},   // p = 350 → 3 × 176
        {10, 0, false, 880},    // d = 58, p = 580 → 5 × 176
        {100, 100, false, 2112},  // d = 12, p = 1200 → 12 × 176
    };
    for (const Case& c : cases) EXPECT_EQ(pauseBytes(c.rest, c.frequency, c.nextPause), c.bytes) << c.rest << "/" << c.frequency;
}

TEST(WaveOutputTest, EchoAndVolumeFollowTheirArithmetic) {
    std::uint8_t v[3] = {138, 118, 128};
    // The distance from 128, the silent level of 8-bit samples, is scaled by volume / 10: 138 is
    // 10 above and becomes 128 + 5. Volume 10 therefore changes nothing.
    volumeWavData(v, 3, 5);
    EXPECT_EQ(v[0], 133);
    EXPECT_EQ(v[1], 123);
    EXPECT_EQ(v[2], 128);
    std::uint8_t same[2] = {200, 10};
    volumeWavData(same, 2, 10);
    EXPECT_EQ(same[0], 200);
    // Echo 1: the sample itself (distance 0) at 1/4 beside its half, scaled by 5/4.
    std::uint8_t e[1] = {168};
    echoWavData(e, 1, 1);
    // The sample is 40 above the middle, so half is 20 and a quarter 10. In integers 30 × 5 / 4 is
    // 37, which gives 165.
    EXPECT_EQ(e[0], 128 + (20 + 10) * 5 / 4);
    std::uint8_t none[1] = {168};
    echoWavData(none, 1, 0);
    EXPECT_EQ(none[0], 168);
}

TEST(WaveOutputTest, MergeJoinsNumberedFiles) {
    ZeltoTest::TempDir dir;
    const std::string name = dir.file("out.wav");
    for (int i = 0; i < 3; ++i) {
        wavData2File f;
        ASSERT_TRUE(f.create(numberedWavName(name, i)));
        // The first sample carries the file number, so the merged data also proves the order of
        // joining.
        const std::uint8_t samples[] = {static_cast<std::uint8_t>(i), 7};
        ASSERT_TRUE(f.output(samples, 2));
        ASSERT_TRUE(f.close());
    }
    EXPECT_TRUE(std::filesystem::exists(dir.file("out-001.wav")));
    ASSERT_TRUE(MergeWav(3, name));
    const std::string merged = ZeltoTest::readFile(name);
    ASSERT_EQ(merged.size(), 46u + 6);
    EXPECT_EQ(merged.substr(0, 4), "RIFF");
    // The merged file has one header and 6 sample bytes, so both sizes fit into the lowest byte of
    // their fields: 52 - 8 = 44 here and 6 at offset 42.
    EXPECT_EQ(static_cast<unsigned char>(merged[4]), merged.size() - 8);
    EXPECT_EQ(static_cast<unsigned char>(merged[42]), 6);
    EXPECT_EQ(merged.substr(46), std::string("\x00\x07\x01\x07\x02\x07", 6));
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(std::filesystem::exists(numberedWavName(name, i)));

    wavData2File one;
    ASSERT_TRUE(one.create(numberedWavName(name, 0)));
    ASSERT_TRUE(one.close());
    ASSERT_TRUE(MergeWav(1, name));
    EXPECT_EQ(ZeltoTest::readFile(name), wavHeader(0));
    EXPECT_FALSE(MergeWav(2, dir.file("missing.wav")));
}

TEST(WaveOutputTest, ParametersClampAndFilesFail) {
    ZTVOC_setParam(-5, 130, 50);
    EXPECT_EQ(ZTVOC_speechParameters().rest, 0);
    EXPECT_EQ(ZTVOC_speechParameters().frequency, 100);
    EXPECT_EQ(ZTVOC_speechParameters().echo, 50);
    ZTVOC_setVoiceType('x');
    // An unknown voice type is ignored and the earlier one stays.
    EXPECT_EQ(ZTVOC_speechParameters().voiceType, 'm');
    // The parameters are shared by the whole process, so they are set back for the tests that
    // follow.
    ZTVOC_setParam(0, 50, 0);

    ZeltoTest::TempDir dir;
    EXPECT_EQ(ZTVOC_file2Wav(dir.file("none.txt").c_str(), dir.file("x.wav").c_str()), -17);
    ASSERT_TRUE(ZeltoTest::writeFile(dir.file("in.txt"), "abc"));
    EXPECT_EQ(ZTVOC_file2Wav(dir.file("in.txt").c_str(), dir.file("no/such/folder/x.wav").c_str()), -18);

    const char* home = std::getenv("HOME");
    // The value is copied because the setenv below may invalidate the pointer from getenv.
    const std::string saved = home ? home : "";
    ::setenv("HOME", dir.path().c_str(), 1);
    ZTVOC_setOutputWavName("elsewhere.wav");
    EXPECT_EQ(ZTVOC_outputWavName(), "elsewhere.wav");
    ZTVOC_setOutputWavName("");
    EXPECT_EQ(ZTVOC_outputWavName(), dir.path() + "/Library/Application Support/ZELTO10/UserData/Zelto10/ZtTTS001.Wav");
    // An unset HOME is not the same as an empty one, so each case is restored in its own way.
    if (home) ::setenv("HOME", saved.c_str(), 1);
    else ::unsetenv("HOME");
}
