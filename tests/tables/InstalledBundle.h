// A temporary application bundle and home folder for the process-wide table factory.
#pragma once

#include <filesystem>
#include <string>

#include "support/TestSupport.h"
#include "tables/DAOFactory.h"
#include "util/ScopedEnv.h"

namespace TablesTest {

/// Points the bundle and home at a fresh folder and drops the process-wide factory, before and
/// after the test, so that no test sees another's installed tables.
class InstalledBundle {
public:
    InstalledBundle() : m_bundle("ZELTO10_BUNDLE", contents()), m_home("HOME", m_dir.file("home"))
    {
        DAOFactory::lostInstance();
    }
    ~InstalledBundle() { DAOFactory::lostInstance(); }
    InstalledBundle(const InstalledBundle&) = delete;
    InstalledBundle& operator=(const InstalledBundle&) = delete;

    /// The bundle's "Contents" folder (not made).
    std::string contents() const { return m_dir.file("bundle/Contents"); }
    /// Where the factory looks for "tsi.db" and "imtables.db" (not made).
    std::string tableFolder() const { return contents() + "/Modules/ZIROZozeziz"; }
    /// Makes the table folder and returns it.
    std::string makeTableFolder() const
    {
        std::filesystem::create_directories(tableFolder());
        return tableFolder();
    }

private:
    ZeltoTest::TempDir m_dir;
    ZeltoTest::ScopedEnv m_bundle;
    ZeltoTest::ScopedEnv m_home;
};

}  // namespace TablesTest
