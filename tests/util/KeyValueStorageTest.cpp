// Key-value storages: the environment, and the registry kept in a file of the user-data folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "ScopedEnv.h"
#include "support/TestSupport.h"
#include "util/AVFolder.h"
#include "util/AVSystemUtility.h"
#include "util/EnvironmentVariableStorage.h"
#include "util/RegistryStorage.h"

namespace {

using ZeltoTest::ScopedEnv;
using ZeltoTest::TempDir;

TEST(EnvironmentVariableStorage, ReadsSetsAndRemovesVariables) {
    ScopedEnv clean("ZELTO9_LOG_TEST");
    std::unique_ptr<IKeyValueStorage> storage(new EnvironmentVariableStorage());
    // The calls without a path are made through the concrete class, the calls with a path through
    // the interface. The unique_ptr stays the owner.
    auto* env = static_cast<EnvironmentVariableStorage*>(storage.get());

    EXPECT_EQ(env->get(L"ZELTO9_LOG_TEST"), L"");
    env->set(L"ZELTO9_LOG_TEST", L"1");
    EXPECT_EQ(env->get(L"ZELTO9_LOG_TEST"), L"1");
    EXPECT_STREQ(std::getenv("ZELTO9_LOG_TEST"), "1");

    // The path plays no part here: a value set under one path is read back under another.
    storage->set(L"any\\path", L"ZELTO9_LOG_TEST", L"2");
    EXPECT_EQ(storage->get(L"other", L"ZELTO9_LOG_TEST"), L"2");

    // Setting an empty value removes the variable, so getenv gives null and not an empty string.
    // The storage answers both cases with empty text.
    env->set(L"ZELTO9_LOG_TEST", L"");
    EXPECT_EQ(std::getenv("ZELTO9_LOG_TEST"), nullptr);
    EXPECT_EQ(env->get(L"ZELTO9_LOG_TEST"), L"");
}

class Registry : public ::testing::Test {
protected:
    // Members are built in declaration order, so m_dir must stay declared before m_home, which
    // needs its path. HOME then already points to the temporary folder when the body creates the
    // user-data folder in it.
    Registry() : m_home("HOME", m_dir.path()) { AVFolder::getInstance()->ensureUserDataFolderExist(); }
    std::string registryFile() const {
        return AVFolder::getInstance()->userDataDir().addSubPath(std::string("registry.txt")).toU8();
    }

    TempDir m_dir;
    ScopedEnv m_home;
};

const std::wstring kPath = L"Software\\Morvantix\\Zelto10";

// The first storage is gone before the second one is made, so the values can only come from the
// file. The key set twice must come back with its later value.
TEST_F(Registry, ValuesComeBackInANewStorage) {
    {
        RegistryStorage storage;
        storage.set(kPath, L"RegularlyList", L"\u3001 \uFF0C \u3002");
        storage.set(kPath, L"Other", L"x");
        storage.set(kPath, L"RegularlyList", L"\u3002");
    }
    RegistryStorage later;
    EXPECT_EQ(later.get(kPath, L"RegularlyList"), L"\u3002");
    EXPECT_EQ(later.get(kPath, L"Other"), L"x");
    EXPECT_EQ(later.get(kPath, L"Missing"), L"");
    EXPECT_EQ(later.get(L"Software\\Elsewhere", L"Other"), L"");
}

TEST_F(Registry, AnyTextSurvivesTheFileForm) {
    const std::wstring odd = L"tab\there\nnew\\line\r\\t end";
    RegistryStorage storage;
    // This pair and the next would both read a, tab, b, tab, n\n if path and name were joined by a
    // bare tab. They stay apart only if tabs inside the parts are escaped.
    storage.set(L"a\tb", L"n\\n", odd);
    storage.set(L"a", L"b\tn\\n", L"different");
    EXPECT_EQ(storage.get(L"a\tb", L"n\\n"), odd);
    EXPECT_EQ(storage.get(L"a", L"b\tn\\n"), L"different");
}

TEST_F(Registry, DamagedLinesAreSkipped) {
    // Only the third line has the form path, tab, name, tab, value in valid UTF-8. The others lack
    // tabs, are empty or hold broken bytes.
    ZeltoTest::writeFile(registryFile(), "no tabs at all\nonly\tone tab\nk\tn\tv\n\n\xFF\xFE\tbad\tbytes");
    RegistryStorage storage;
    EXPECT_EQ(storage.get(L"k", L"n"), L"v");
    // Writing after reading a damaged file must keep the good entry that was found in it.
    storage.set(L"k", L"m", L"w");
    EXPECT_EQ(storage.get(L"k", L"n"), L"v");
    EXPECT_EQ(storage.get(L"k", L"m"), L"w");
}

TEST_F(Registry, WithoutUserDataFolderNothingIsKeptAndFailureIsReported) {
    // This HOME names a folder that was not created, so there is no place for the file.
    ScopedEnv elsewhere("HOME", m_dir.file("nowhere"));
    EXPECT_FALSE(AVSystemUtility::setRegistry(AVHKEY_CURRENT_USER, kPath, L"k", L"v"));
    EXPECT_EQ(AVSystemUtility::getRegistry(AVHKEY_CURRENT_USER, kPath, L"k"), L"");
}

}  // namespace
