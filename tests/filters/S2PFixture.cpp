// Fixture tables of the text-to-phonetic engine.
#include "S2PFixture.h"

#include "filters/S2PTableWriters.h"
#include "phonetic/EngineTableWriters.h"
#include "phonetic/PhoneticCode.h"
#include "util/AVUtf8.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace FiltersTest {

// Turns UTF-8 test data into Big5 words and phonetic codes, collects them in the four table models
// and writes those to a folder that loadInto can load. Readings and records only change the
// models; nothing reaches the disk until write or writeTrees runs. A model the writers refuse
// fails the running test, yet the paths are still returned.
std::string b5(const std::string& utf8) { return U8ToB5(utf8); }

std::uint16_t b5char(const std::string& utf8) {
    const std::string b = U8ToB5(utf8);
    if (b.size() < 2) return 0;
    // The lead byte goes low: the bytes A4 40 become 0x40A4.
    return static_cast<std::uint16_t>(static_cast<unsigned char>(b[0]) | static_cast<unsigned char>(b[1]) << 8);
}

std::uint16_t code(const std::string& zhuyinUtf8) { return str2pcode14(U8ToB5(zhuyinUtf8).c_str()); }

std::string zhuyin(std::uint16_t c) {
    char buffer[kPcodeStrSize];
    return B5ToU8(pcode2str14(c, buffer));
}

S2PFixture::S2PFixture() {
    camn.stamp = 0x11111111;
    // Each number is a depth: B and C lie under A, while D starts a new branch at the top.
    camn.nodes = {{0, "A"}, {1, "B"}, {1, "C"}, {0, "D"}};
    env.stamp = 0x22222222;
    b2p.stamp = 0x33333333;
}

void S2PFixture::setReadings(const std::string& character, const std::vector<std::string>& syllables) {
    const int i = b5Diff(b5char(character), b2p.firstCode);
    // A failed ASSERT returns at once, which gtest allows only in void functions, so a negative
    // index never reaches the resize.
    ASSERT_GE(i, 0) << character;
    // Characters skipped over by the growth get empty reading lists.
    if (b2p.readings.size() <= static_cast<std::size_t>(i)) b2p.readings.resize(static_cast<std::size_t>(i) + 1);
    auto& r = b2p.readings[static_cast<std::size_t>(i)];
    r.clear();
    for (const std::string& s : syllables) r.push_back(code(s));
}

S2P::WordRecordModel& S2PFixture::addChar(const std::string& character, std::uint8_t r, std::uint32_t score) {
    S2P::WordRecordModel rec;
    rec.chars = {b5char(character)};
    rec.readings = {r};
    rec.score = score;
    words.records.push_back(rec);
    return words.records.back();
}

S2P::WordRecordModel& S2PFixture::addWord(const std::string& characters, const std::vector<std::uint8_t>& readings,
                                          std::uint8_t first, std::uint8_t second) {
    S2P::WordRecordModel rec;
    const std::string big5 = U8ToB5(characters);
    for (std::size_t k = 0; k + 1 < big5.size(); k += 2)
        rec.chars.push_back(static_cast<std::uint16_t>(static_cast<unsigned char>(big5[k]) |
                                                       static_cast<unsigned char>(big5[k + 1]) << 8));
    rec.readings = readings;
    rec.firstValue = first;
    rec.secondValue = second;
    rec.score = 50;
    words.records.push_back(rec);
    return words.records.back();
}

S2PPaths S2PFixture::write(const std::string& folder) const {
    // The word table writer is given the paths of the three other files, so they have to be
    // written first.
    S2PPaths p = writeTrees(folder);
    std::string error;
    EXPECT_TRUE(S2P::writeWordTable(words, p.camn, p.b2p, p.env, p.s2p, error)) << error;
    return p;
}

S2PPaths S2PFixture::writeTrees(const std::string& folder) const {
    S2PPaths p;
    // Lets callers name a folder that does not exist yet, such as Phtab in the dump test.
    std::filesystem::create_directories(folder);
    p.folder = folder + "/";
    p.camn = p.folder + "CAMN.TAB";
    p.env = p.folder + "ENV.TAB";
    p.b2p = p.folder + "B2P.TAB";
    p.s2p = p.folder + "S2P.TAB";
    std::string error;
    EXPECT_TRUE(writeSemanticTree(camn, p.camn, error)) << error;
    EXPECT_TRUE(writeEnvironmentTree(env, p.env, error)) << error;
    EXPECT_TRUE(S2P::writePolyphoneTable(b2p, p.b2p, error)) << error;
    return p;
}

long loadInto(S2P::WNDbase4s2p& base, const S2PPaths& paths, long capacity) {
    return base.loadTable(paths.b2p, paths.camn, paths.env, paths.s2p, capacity, 0);
}

}  // namespace FiltersTest
