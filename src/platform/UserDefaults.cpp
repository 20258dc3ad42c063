// One preference domain per bundle identifier, kept for the life of the process.
#include "platform/UserDefaults.h"

#include <map>
#include <memory>

#include "platform/Bundle.h"

namespace ZeltoPlatform {

PreferenceDomain& UserDefaults::standard() {
    static std::map<std::string, std::unique_ptr<PreferenceDomain>>* domains =
        new std::map<std::string, std::unique_ptr<PreferenceDomain>>();
    const std::string identifier = Bundle::main().identifier();
    auto it = domains->find(identifier);
    if (it == domains->end()) it = domains->emplace(identifier, std::make_unique<PreferenceDomain>(identifier)).first;
    return *it->second;
}

}  // namespace ZeltoPlatform
