// The loader-service answers that are the same for every host in this system.
#include "framework/VovuDezezev/OVLoaderService.h"

#include <iostream>

namespace VovuDezezev {

// Gives the optional services inert answers: notifications do nothing, and database and encoding
// lookups yield null, so callers must test those pointers before use. Beeping, speech, locale and
// key making stay pure virtual for the concrete host service.
void OVLoaderService::notify(const std::string&) {}
void OVLoaderService::HTMLNotify(const std::string&) {}

// The section name is ignored, so lines from different sections share one stream unless the caller
// writes the name itself.
std::ostream& OVLoaderService::logger(const std::string&)
{
    return std::cerr;
}

OVDatabaseService* OVLoaderService::defaultDatabaseService() { return nullptr; }
OVDatabaseService* OVLoaderService::CINDatabaseService() { return nullptr; }
OVDatabaseService* OVLoaderService::SQLiteDatabaseService() { return nullptr; }
OVEncodingService* OVLoaderService::encodingService() { return nullptr; }

void OVLoaderService::__reserved1(const std::string&) {}
void OVLoaderService::__reserved2(const std::string&) {}
void OVLoaderService::__reserved3(const std::string&) {}
void OVLoaderService::__reserved4(const std::string&) {}
std::string OVLoaderService::__reserved5() { return std::string(); }
void OVLoaderService::__reserved6(const std::string&) {}
void OVLoaderService::__reserved7(const std::string&, const std::string&) {}
bool OVLoaderService::__reserved8(const std::string&) { return false; }

}  // namespace VovuDezezev
