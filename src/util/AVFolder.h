// Where the system lives on disk: the installed (bundle) folder and the per-user data folder.
#pragma once

#include <memory>
#include <string>

#include "util/AVPath.h"

/// The one folder service. Nothing is cached: every path follows the environment of the call.
///
/// Installed folder: the bundle's "Contents" folder as ZeltoPlatform::bundleContentsFolder()
/// finds it (ZELTO10_BUNDLE, else "bundle/Contents" beside the program or its build folder,
/// else /usr/share/zelto10/Contents).
/// User-data folder: ZeltoPlatform::applicationSupportFolder() + "/ZELTO10/UserData" + "/Zelto10"
/// (HOME's library; when HOME is unset or empty the password database's home folder stands in
/// for it, and this is reported once on standard error).
class AVFolder {
public:
    /// The instance, created on the first call (which creates the user-data folder if missing).
    static AVFolder* getInstance();

    /// The installed folder (read-only data).
    AVPath getInstalledFolder() const;
    /// The installed folder joined with "Modules".
    AVPath getModuleFolder() const;
    /// ZeltoPlatform::applicationSupportFolder() followed by "/ZELTO10/UserData".
    AVPath appAppDataDir() const;
    /// appAppDataDir joined with "Zelto10".
    AVPath userDataDir() const;

    /// Path of the user's copy of name (wide); when no such file exists yet, the installed file
    /// of that name is copied there first (a failed copy leaves nothing). name must be a plain
    /// file name (AVPath::isSafeFileName).
    std::wstring getCopiedUserDataFile(const std::wstring& name) const;
    /// As the one-argument form, after removing an existing empty user copy; the flag has no effect.
    std::wstring getCopiedUserDataFile(const std::wstring& name, bool flag) const;

    /// Creates the user-data folder (and its parents) when it does not exist; failure is ignored.
    void ensureUserDataFolderExist() const;
    /// True when the installed folder has a Big5 form; otherwise reports
    /// "cannot find installedFolder setting" and answers false.
    bool isEnvironmentOK() const;
    /// The fixed text "~/Library/Logs/ZELTO10.log" (tilde not expanded).
    AVPath getErrorLogPath() const;

    ~AVFolder();

private:
    AVFolder();
    AVFolder(const AVFolder&) = delete;
    AVFolder& operator=(const AVFolder&) = delete;

    static std::unique_ptr<AVFolder> g_instance;
};
