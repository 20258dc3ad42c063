// Random damage to settings files the store wrote: loading never crashes and never loses what the user had.
#include <gtest/gtest.h>
#include <utf8.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "support/TestSupport.h"
#include "support/TextMutation.h"
#include "util/AVDictionary.h"

namespace {

using ZeltoTest::readFile;
using ZeltoTest::TempDir;
using ZeltoTest::writeFile;

constexpr int kMutationsPerDocument = 250;
const std::string kDefault = "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n<VovuDezezev />\n";

// Damage favouring the markup this reader sees.
std::string mutate(const std::string& original, std::mt19937& rng) {
    static const ZeltoTest::TextMutation how{std::string("<>/\"'=&!?-;# \n\r\t\0\xEF\xBB\xBF", 21), 8, 24, 40};
    return ZeltoTest::mutateText(original, rng, how);
}

bool validUtf8(const std::string& s) { return utf8::is_valid(s.begin(), s.end()); }

// Documents as the store writes them, and one edited by hand.
std::vector<std::string> goldenDocuments() {
    TempDir dir;
    const std::string path = dir.file("config.xml");
    {
        AVDictionary store(path);
        store.setAutoFlush(true);
        OVDictionary* global = store.getGlobalDict();
        global->setInteger("capslockSwitch", 1);
        global->setString("quoted", "a\"b'c");
        global->setString("tricky", "<&>\n\x01\xE4\xB8\xAD\xE6\x96\x87");
        OVDictionary* module = store.getDict("ZODOVerezud");
        module->setString("keyboardLayout", "standard");
        module->setInteger("maxCandidates", -42);
        store.getDict("Empty");
        store.getString(store.getModuleNode("Empty"), "missing");
    }
    std::vector<std::string> documents{readFile(path)};
    documents.push_back(
        "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n"
        "<VovuDezezev>\n"
        "    <!-- kept -->\n"
        "    <dict name=\"GlobalSetting\">\n"
        "        <key name=\"k\" value=\"v\" />\n"
        "        <key name=\"amp\" value=\"&amp;&#x4E2D;&#20013;\" />\n"
        "        text between\n"
        "    </dict>\n"
        "    <dict name=\"M\"><key name=\"n\" value=\"\"/><other name=\"o\" value=\"1\"/></dict>\n"
        "</VovuDezezev>\n");
    return documents;
}

class SettingsFileFuzz : public ::testing::Test {
protected:
    std::string path() const { return dir.file("config.xml"); }
    std::string backup() const { return path() + ".bak"; }
    bool hasBackup() const { return std::filesystem::exists(backup()); }

    TempDir dir;
};

// Loads every mutation, sometimes sets a value, lets the store save at its end, then checks the files:
// the damaged text is either still in config.xml, kept in config.xml.bak, or every pair the store read
// is in the rewritten config.xml.
TEST_F(SettingsFileFuzz, DamagedFilesAreReadOrMovedAsideButNeverLost) {
    std::mt19937 rng(20261219);
    int movedAside = 0, readInPlace = 0, rewritten = 0;
    testing::internal::CaptureStderr();
    for (const std::string& golden : goldenDocuments()) {
        ASSERT_FALSE(golden.empty());
        for (int round = 0; round < kMutationsPerDocument; ++round) {
            const std::string damaged = mutate(golden, rng);
            SCOPED_TRACE(testing::Message() << "round " << round << ": " << testing::PrintToString(damaged));
            std::filesystem::remove(backup());
            ASSERT_TRUE(writeFile(path(), damaged));
            const bool setValue = round % 3 == 0;

            std::vector<std::pair<std::string, AVDictionary::Pairs>> read;
            {
                AVDictionary store(path());
                ASSERT_TRUE(store.checkRootValidation()) << "the store always has a settings document";
                read = store.toVectors();
                // Reads of whatever sections were read must not fault.
                for (const auto& section : read) {
                    OVDictionary* view = store.getDict(section.first);
                    for (const auto& pair : section.second) view->getString(pair.first);
                    view->getIntegerWithDefault("absent", 7);
                }
                if (setValue) store.getGlobalDict()->setString("fuzzMark", "1");
            }

            const std::string now = readFile(path());
            AVDictionary again(path());
            if (setValue) {
                EXPECT_EQ(again.getGlobalDict()->getString("fuzzMark"), "1") << now;
            }

            if (damaged.empty()) {
                EXPECT_FALSE(hasBackup()) << "an empty file has nothing to keep";
                continue;
            }
            if (hasBackup() && readFile(backup()) == damaged) {
                if (!setValue) {
                    EXPECT_EQ(now, kDefault) << "a moved-aside file is replaced by the default";
                }
                ++movedAside;
                continue;
            }
            EXPECT_FALSE(hasBackup()) << "a backup must hold the file it replaced";
            if (now == damaged) {
                ++readInPlace;
                continue;
            }
            // Rewritten over a clean file: everything the store read is still there.
            ++rewritten;
            auto after = again.toVectors();
            for (const auto& section : read) {
                for (const auto& pair : section.second) {
                    if (pair.first.empty() || (section.first == "GlobalSetting" && pair.first == "fuzzMark")) continue;
                    // Keys and values are UTF-8: damage that left broken sequences need not print back byte for byte.
                    if (!validUtf8(section.first) || !validUtf8(pair.first) || !validUtf8(pair.second)) continue;
                    bool found = false;
                    for (const auto& s : after) {
                        if (s.first != section.first) continue;
                        for (const auto& p : s.second) found = found || p == pair;
                    }
                    EXPECT_TRUE(found) << section.first << ":" << pair.first << "=" << pair.second << " lost; now "
                                       << testing::PrintToString(now);
                }
            }
        }
    }
    testing::internal::GetCapturedStderr();
    // Each outcome occurs, so the mutations reach every branch of the recovery.
    EXPECT_GT(movedAside, 0);
    EXPECT_GT(readInPlace, 0);
    EXPECT_GT(rewritten, 0);
}

// Reloading damaged text through update(xml) keeps the store usable and raises no fault.
TEST_F(SettingsFileFuzz, DamagedTextGivenToUpdateNeverFaults) {
    std::mt19937 rng(7);
    AVDictionary store(path());
    OVDictionary* global = store.getGlobalDict();
    for (const std::string& golden : goldenDocuments()) {
        for (int round = 0; round < kMutationsPerDocument; ++round) {
            const std::string damaged = mutate(golden, rng);
            SCOPED_TRACE(testing::PrintToString(damaged));
            store.update(damaged);
            store.toString();
            for (const auto& section : store.toVectors()) store.getDict(section.first)->getString("k");
            global->getString("k");
            if (store.checkRootValidation()) {
                global->setString("fuzzMark", "2");
                EXPECT_EQ(global->getString("fuzzMark"), "2");
            }
        }
    }
}

}  // namespace
