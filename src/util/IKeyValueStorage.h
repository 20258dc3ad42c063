// Interface of a store of named text values.
#pragma once

#include <string>

/// Keeps or looks up a named wide-text value; owners delete it through this interface.
class IKeyValueStorage {
public:
    /// Stores value under path and name; failures are not reported.
    virtual void set(const std::wstring& path, const std::wstring& name, const std::wstring& value) = 0;
    /// The stored value; "" when there is none.
    virtual std::wstring get(const std::wstring& path, const std::wstring& name) = 0;
    virtual ~IKeyValueStorage() = default;
};
