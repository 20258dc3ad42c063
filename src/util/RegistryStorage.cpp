// Registry-backed key-value storage.
#include "util/RegistryStorage.h"

#include "util/AVSystemUtility.h"

void RegistryStorage::set(const std::wstring& path, const std::wstring& name, const std::wstring& value) {
    AVSystemUtility::setRegistry(AVHKEY_CURRENT_USER, path, name, value);
}

std::wstring RegistryStorage::get(const std::wstring& path, const std::wstring& name) {
    return AVSystemUtility::getRegistry(AVHKEY_CURRENT_USER, path, name);
}
