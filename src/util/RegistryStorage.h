// Values kept in the registry, which on this platform is a file in the user-data folder.
#pragma once

#include "util/IKeyValueStorage.h"

/// Passes every request to the system utility's registry (AVSystemUtility::getRegistry and
/// setRegistry, root AVHKEY_CURRENT_USER), so values survive a restart.
class RegistryStorage : public IKeyValueStorage {
public:
    void set(const std::wstring& path, const std::wstring& name, const std::wstring& value) override;
    std::wstring get(const std::wstring& path, const std::wstring& name) override;
};
