// Tests of loading all sources from package-like files, and of building a lexicon from them.
#include "common/SourceLoader.h"

#include "common/RecordFit.h"
#include "support/TestSupport.h"
#include "tools/ChewingFixture.h"
#include "tools/FakeConverter.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <utime.h>

#include <cmath>
#include <cstdlib>

using namespace DataBuild;

namespace {

// A tiny copy of every installed package's files.
SourcePaths writeSources(const ZeltoTest::TempDir& dir) {
    SourcePaths p;
    p.chewingIndex = dir.file("libchewing/index_tree.dat");
    p.chewingDictionary = dir.file("libchewing/dictionary.dat");
    p.essay = dir.file("rime-data/essay.txt");
    p.cangjie = dir.file("libcangjie/cangjie.db");
    p.unihan = dir.file("unicode/Unihan_IRGSources.txt");
    p.radicals = dir.file("unicode/CJKRadicals.txt");
    p.readings = dir.file("unicode/Unihan_Readings.txt");
    p.taiwanPhrases = dir.file("opencc/TWPhrases.ocd2");
    // 著 is listed with two readings, and the phrase 著想 uses the second. These five entries are the
    // count expected for libchewing.
    auto chewing = DataBuildTest::writeChewing({{"著", {"ㄓㄜ˙"}, 0}, {"著", {"ㄓㄨˋ"}, 0}, {"想", {"ㄒㄧㄤˇ"}, 0},
                                                {"著想", {"ㄓㄨˋ", "ㄒㄧㄤˇ"}, 12}, {"的", {"ㄉㄜ˙"}, 0}});
    EXPECT_TRUE(ZeltoTest::writeFile(p.chewingIndex, chewing.index));
    EXPECT_TRUE(ZeltoTest::writeFile(p.chewingDictionary, chewing.dictionary));
    // Holds both 着 and 著, so that the test can see their counts merge once the text is in Taiwan
    // forms. 的想 is here for the phrase dictionary below to turn round.
    EXPECT_TRUE(ZeltoTest::writeFile(p.essay, "着\t30\n著\t10\n着想\t4\n的\t100\n想\t20\n的想\t6\n"));
    // OpenCC's compiled form, made by its own tool from the text form.
    const std::string phrases = dir.file("opencc/TWPhrases.txt");
    // 想的 is in neither the libchewing data nor the essay, so it can reach the lexicon only through
    // this entry.
    EXPECT_TRUE(ZeltoTest::writeFile(phrases, "的想\t想的\n"));
    // The exit status is checked and nothing is skipped, so the tests that call this function need
    // opencc_dict installed.
    EXPECT_EQ(std::system(("opencc_dict -i '" + phrases + "' -o '" + p.taiwanPhrases + "' -f text -t ocd2").c_str()), 0);
    sqlite3* db = nullptr;
    // SQLite takes a zero-length file as a new, empty database, so the tables can be created in
    // it.
    EXPECT_TRUE(ZeltoTest::writeFile(p.cangjie, ""));
    EXPECT_EQ(sqlite3_open(p.cangjie.c_str(), &db), SQLITE_OK);
    // 的 has the same code under versions 3 and 5, yet the lexicon must list it only once under
    // hapi.
    EXPECT_EQ(sqlite3_exec(db,
                           "CREATE TABLE chars(char_index INTEGER PRIMARY KEY, chchar TEXT, big5 INTEGER);"
                           "CREATE TABLE codes(char_index INTEGER, version INTEGER, code TEXT, frequency INTEGER);"
                           "INSERT INTO chars VALUES (1, '的', 1), (2, '想', 1);"
                           "INSERT INTO codes VALUES (1, 3, 'hapi', 9), (1, 5, 'hapi', 9), (2, 3, 'dup', 5);",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    // The number before the dot is the radical and the one after it the remaining strokes: 的 is
    // radical 106 with 3 more. 想 has no total stroke count, and still two radical rows are
    // expected in the lexicon.
    EXPECT_TRUE(ZeltoTest::writeFile(p.unihan, "U+7684\tkRSUnicode\t106.3\nU+7684\tkTotalStrokes\t8\nU+60F3\tkRSUnicode\t61.9\n"));
    // The leading numbers 61 and 106 match the radical numbers used in the file above.
    EXPECT_TRUE(ZeltoTest::writeFile(p.radicals, "61; 2F3C; 5FC3\n106; 2F69; 767D\n"));
    // The Cantonese line must be passed over, which leaves two readings. 的 has two Mandarin
    // values, to show which one is taken.
    EXPECT_TRUE(ZeltoTest::writeFile(p.readings, "U+60F3\tkMandarin\txiǎng\nU+60F3\tkCantonese\tsoeng2\nU+7684\tkMandarin\tde dí\n"));
    return p;
}

}  // namespace

TEST(SourceLoaderTest, ReadsEveryPackageAndBuildsALexiconFromThem) {
    ZeltoTest::TempDir dir;
    const SourcePaths paths = writeSources(dir);
    // The fake converter needs only this one pair, and the conversion step then runs without the
    // opencc command.
    DataBuildTest::FakeConverter conv(DataBuildTest::FakeConverter::Table{{"着", "著"}});
    // The files' dates, from which the tables take theirs.
    const std::pair<std::string, long> dates[] = {{paths.chewingIndex, 1600000000}, {paths.chewingDictionary, 1600000500},
                                                  {paths.essay, 1650000000},       {paths.cangjie, 1500000000},
                                                  {paths.unihan, 1640000000},      {paths.radicals, 1640000000},
                                                  {paths.readings, 1640000000},    {paths.taiwanPhrases, 1630000000}};
    // The dates are set after all files are written, since a later write would move the
    // modification time to the present.
    for (const auto& d : dates) {
        const struct utimbuf when = {static_cast<time_t>(d.second), static_cast<time_t>(d.second)};
        ASSERT_EQ(::utime(d.first.c_str(), &when), 0) << d.first;
    }
    LexiconSources sources;
    std::vector<SourceInfo> info;
    ASSERT_TRUE(SourceLoader::load(paths, conv, sources, info).ok());
    ASSERT_EQ(info.size(), 7u);
    EXPECT_EQ(info[0].modified, 1600000500);  // the newer of the two libchewing files
    EXPECT_EQ(info[4].modified, 1640000000);
    EXPECT_EQ(info[0].package, "libchewing3-data");
    EXPECT_EQ(info[0].count, 5u);
    EXPECT_EQ(info[1].package, "rime-essay");
    EXPECT_EQ(info[1].count, 6u);
    EXPECT_EQ(info[2].package, "libopencc-data");
    EXPECT_EQ(info[2].count, 1u);
    EXPECT_EQ(info[2].modified, 1630000000);
    EXPECT_EQ(info[3].count, 3u);
    EXPECT_EQ(info[4].count, 2u);
    EXPECT_EQ(info[5].count, 2u);
    EXPECT_EQ(info[6].package, "unicode-data");
    EXPECT_EQ(info[6].count, 2u);
    EXPECT_EQ(sources.mandarin.at(0x60F3), "ㄒㄧㄤˇ");
    EXPECT_EQ(sources.mandarin.at(0x7684), "ㄉㄜ˙");  // the first value
    // The corpus is in Taiwan forms, merged.
    EXPECT_EQ(sources.corpus.at("著"), 40u);
    EXPECT_EQ(sources.corpus.at("著想"), 4u);
    EXPECT_EQ(sources.corpus.count("着"), 0u);
    // The Taiwan form takes the mainland phrase's count, which keeps its own.
    EXPECT_EQ(sources.corpus.at("想的"), 6u);
    EXPECT_EQ(sources.corpus.at("的想"), 6u);

    Lexicon lex;
    ASSERT_TRUE(LexiconBuilder().build(sources, lex).ok());
    EXPECT_EQ(lex.sourceDate(), 1u);  // no source tells
    lex.sources = info;
    // The newest of the sources' dates wins, here that of the essay.
    EXPECT_EQ(lex.sourceDate(), 1650000000u);
    // The four are ㄓㄜ˙, ㄓㄨˋ, ㄒㄧㄤˇ and ㄉㄜ˙; the two readings of 著 count separately.
    EXPECT_EQ(lex.syllables.size(), 4u);
    // Only 著想 and 想的 become words. The single characters do not, nor does 的想, though the corpus
    // has a count for it.
    ASSERT_EQ(lex.words.size(), 2u);
    for (const Word& w : lex.words) {
        // The total is 40 for 著, 4 for 著想, 100 for 的, 20 for 想, and 6 each for 的想 and 想的, which
        // makes 176.
        if (w.text == "著想") EXPECT_NEAR(w.log10Frequency, std::log10(4.0 / 176.0), 1e-12);
        else EXPECT_EQ(w.syllables, (std::vector<std::string>{"ㄒㄧㄤˇ", "ㄉㄜ˙"})) << w.text;  // 想的, which libchewing lacks
    }
    EXPECT_EQ(lex.radicals.size(), 2u);
    EXPECT_EQ(lex.cangjie3.at("hapi"), std::vector<std::string>{"的"});
    // Four entries give the capped divisor of 512, so position keeps neither word out.
    EXPECT_EQ(RecordFit::check(lex, 4).count(WordFit::Kept), 2u);
}

TEST(SourceLoaderTest, StopsAtTheFirstSourceThatFails) {
    struct Case {
        const char* name;
        // A plain function pointer is enough, because the lambdas in the table capture nothing and
        // get the paths and the directory as arguments.
        void (*breakIt)(SourcePaths&, const ZeltoTest::TempDir&);
        DataStatus status;
        const char* expect;
    } cases[] = {
        {"no chewing", [](SourcePaths& p, const ZeltoTest::TempDir& d) { p.chewingIndex = d.file("none"); }, DataStatus::Unreadable, "none"},
        {"damaged essay", [](SourcePaths& p, const ZeltoTest::TempDir&) { ZeltoTest::writeFile(p.essay, "的 1\n"); }, DataStatus::Damaged, "essay.txt:1"},
        {"no cangjie", [](SourcePaths& p, const ZeltoTest::TempDir& d) { p.cangjie = d.file("none.db"); }, DataStatus::Unreadable, "none.db"},
        {"no radicals", [](SourcePaths& p, const ZeltoTest::TempDir& d) { p.radicals = d.file("none.txt"); }, DataStatus::Unreadable, "none.txt"},
        {"no Taiwan phrases", [](SourcePaths& p, const ZeltoTest::TempDir& d) { p.taiwanPhrases = d.file("none.ocd2"); }, DataStatus::Unreadable, "none.ocd2"},
        {"no opencc_dict", [](SourcePaths& p, const ZeltoTest::TempDir&) { p.openccDict = "zelto-no-such-program"; }, DataStatus::ToolFailed, "zelto-no-such-program"},
    };
    for (const Case& c : cases) {
        // A fresh directory for each case keeps one broken source from showing up in the next.
        ZeltoTest::TempDir dir;
        SourcePaths paths = writeSources(dir);
        // Runs after a complete set has been written, so the broken source is the only thing that
        // can fail. The missing opencc_dict is also set only here, after the real one has compiled
        // the phrases.
        c.breakIt(paths, dir);
        DataBuildTest::FakeConverter conv;
        LexiconSources sources;
        std::vector<SourceInfo> info;
        DataResult r = SourceLoader::load(paths, conv, sources, info);
        EXPECT_EQ(r.status, c.status) << c.name;
        // The message has to name the file or program at fault, and for the damaged essay the line
        // as well.
        EXPECT_NE(r.message.find(c.expect), std::string::npos) << c.name << ": " << r.message;
    }
    ZeltoTest::TempDir dir;
    SourcePaths paths = writeSources(dir);
    DataBuildTest::FakeConverter failing;
    const std::string why = "opencc missing";
    // The converter is given the address of the text, so the string must outlive the load call.
    failing.failWith = &why;
    LexiconSources sources;
    std::vector<SourceInfo> info;
    // All the files are good this time, so the failure can come only from the converter, and load
    // must pass its status on.
    EXPECT_EQ(SourceLoader::load(paths, failing, sources, info).status, DataStatus::ToolFailed);
}
