// The capacity table's owner.
#include "util/PolicySingleton.h"

#include "util/GeneralUtility.h"

std::unique_ptr<PolicyLibraryBridge> PolicySingleton::s_instance;

PolicyLibraryBridge* PolicySingleton::getInstance() {
    if (!s_instance) {
        _grumbleOnly("PolicySingleton: set PolicyLibraryBridge instance");
        s_instance.reset(new PolicyLibraryBridge());
    }
    return s_instance.get();
}

void PolicySingleton::releaseInstance() {
    _grumbleOnly("PolicySingleton: release PolicyLibraryBridge instance");
    s_instance.reset();
}
