// Values kept in the variables of the process environment.
#pragma once

#include "util/IKeyValueStorage.h"

/// The environment as a key-value store; paths are ignored. Shared by the whole process.
class EnvironmentVariableStorage : public IKeyValueStorage {
public:
    /// Same as set(name, value).
    void set(const std::wstring& path, const std::wstring& name, const std::wstring& value) override;
    /// Same as get(name).
    std::wstring get(const std::wstring& path, const std::wstring& name) override;
    /// Sets the variable; an empty value removes it.
    virtual void set(const std::wstring& name, const std::wstring& value);
    /// The variable's value; "" when unset.
    virtual std::wstring get(const std::wstring& name);
};
