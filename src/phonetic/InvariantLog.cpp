// The logging half of the fatal assertion.
#include "phonetic/InvariantLog.h"

#include "platform/SystemLog.h"

void logBrokenInvariant(const std::string& message) {
    ZeltoPlatform::SystemLogClient client("Zelto10Log", "org.nurv.ZELTO10");
    client.log(ZeltoPlatform::LogLevel::Emergency, "Error\xEF\xBC\x9A " + message);
    client.close();
}
