// Environment-backed key-value storage.
#include "util/EnvironmentVariableStorage.h"

#include "util/AVSystemUtility.h"

// Hands values to the process environment through AVSystemUtility. The path forms drop the path
// and call the two short forms, so one name under two paths is the same variable.
void EnvironmentVariableStorage::set(const std::wstring&, const std::wstring& name, const std::wstring& value) {
    set(name, value);
}

std::wstring EnvironmentVariableStorage::get(const std::wstring&, const std::wstring& name) { return get(name); }

void EnvironmentVariableStorage::set(const std::wstring& name, const std::wstring& value) {
    AVSystemUtility::putenv(name, value);
}

std::wstring EnvironmentVariableStorage::get(const std::wstring& name) { return AVSystemUtility::getenv(name); }
