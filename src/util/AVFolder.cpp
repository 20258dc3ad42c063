// The installed and user-data folders and the seeding of user files from installed ones.
#include "util/AVFolder.h"

#include "platform/Bundle.h"
#include "platform/UserAccount.h"
#include "util/AVSystemUtility.h"
#include "util/GeneralUtility.h"

// Builds the installed and user-data paths and gives each user file a starting copy taken from the
// installed folder. Creating the single instance makes the user-data folder, so the folder has
// been asked for before any copy is placed in it. Paths are worked out again on each call.
std::unique_ptr<AVFolder> AVFolder::g_instance;

AVFolder::AVFolder() { ensureUserDataFolderExist(); }

AVFolder::~AVFolder() = default;

AVFolder* AVFolder::getInstance() {
    if (!g_instance) g_instance.reset(new AVFolder());
    // The instance keeps ownership; callers borrow the pointer and must not delete it.
    return g_instance.get();
}

AVPath AVFolder::getInstalledFolder() const { return AVPath(ZeltoPlatform::bundleContentsFolder()); }

AVPath AVFolder::getModuleFolder() const { return getInstalledFolder().addSubPath(std::string("Modules")); }

AVPath AVFolder::appAppDataDir() const {
    // The bundle's name is "ZELTO10"; the folder must not move with a damaged information list.
    return AVPath(ZeltoPlatform::applicationSupportFolder() + "/ZELTO10/UserData");
}

AVPath AVFolder::userDataDir() const { return appAppDataDir().addSubPath(std::string("Zelto10")); }

std::wstring AVFolder::getCopiedUserDataFile(const std::wstring& name) const {
    AVPath userFile = userDataDir().addSubPath(name);
    // An existing user copy is never overwritten, so changes made to it survive later calls.
    if (!AVSystemUtility::fileExists(userFile)) {
        AVSystemUtility::copyFile(getInstalledFolder().addSubPath(name), userFile);
    }
    // The path is returned whether or not the copy succeeded, so a caller must still cope with a
    // missing file.
    return userFile.toU16();
}

std::wstring AVFolder::getCopiedUserDataFile(const std::wstring& name, bool flag) const {
    (void)flag;
    AVPath userFile = userDataDir().addSubPath(name);
    // A zero-length copy would pass the existence test of the one-argument form and stay empty;
    // removing it first lets that form seed the file again.
    if (AVSystemUtility::fileExists(userFile) && AVSystemUtility::fileSize(userFile) == 0) {
        AVSystemUtility::removeFile(userFile);
    }
    return getCopiedUserDataFile(name);
}

void AVFolder::ensureUserDataFolderExist() const {
    AVPath folder = userDataDir();
    if (!AVSystemUtility::folderExists(folder)) AVSystemUtility::createFolder(folder);
}

bool AVFolder::isEnvironmentOK() const {
    if (!getInstalledFolder().toBig5().empty()) return true;
    _grumbleOnly("cannot find installedFolder setting");
    return false;
}

AVPath AVFolder::getErrorLogPath() const { return AVPath("~/Library/Logs/ZELTO10.log"); }
