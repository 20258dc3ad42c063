// The installed English dictionary that zelto-data wrote, opened through the data build's completer for
// the tests that check what it offers.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "common/EnglishCompleter.h"
#include "platform/Bundle.h"
#include "support/TestSupport.h"

/// A test base (plain or parameterised) that opens the installed DictEn.db, with its cache files in a
/// folder of its own.
template <typename TestBase>
class InstalledEnglishDictionary : public TestBase {
protected:
    static std::string dictionary() {
        return ZeltoPlatform::findBundleContentsFolder(ZeltoPlatform::executablePath()) + "/" +
               DataBuild::EnglishCompleter::kDictionary;
    }
    void SetUp() override {
        ASSERT_TRUE(std::filesystem::exists(dictionary())) << "no " << dictionary() << "; build the target zelto-data";
        std::string error;
        ASSERT_TRUE(completer.open(dictionary(), dir.path(), error)) << error;
    }

    ZeltoTest::TempDir dir;
    DataBuild::EnglishCompleter completer;
};
