// The process-wide capacity and feature table.
#pragma once

#include <memory>

#include "util/PolicyLibraryBridge.h"

/// Holds the one PolicyLibraryBridge. Its pointer is constant-initialised, so getInstance is
/// safe from any static initialiser. Main thread only.
class PolicySingleton {
public:
    PolicySingleton() = delete;

    /// The table, never null; the first call prints
    /// "PolicySingleton: set PolicyLibraryBridge instance" before creating it.
    static PolicyLibraryBridge* getInstance();
    /// Prints "PolicySingleton: release PolicyLibraryBridge instance" and deletes the table;
    /// the next getInstance makes a new one.
    static void releaseInstance();

private:
    static std::unique_ptr<PolicyLibraryBridge> s_instance;
};
