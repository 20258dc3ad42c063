// Text forms of the policy lists.
#include "util/VersionPolicyUtility.h"

#include <cstring>

// Turns compact digit text into policy values by taking '0' from each character, in pairs for the
// map and singly for the vector. "1223" gives 1 -> 2 and 2 -> 3.
std::map<Map2DDataList, Map2DDataList> VersionPolicyUtility::DeserializeMap(const char* text) {
    std::map<Map2DDataList, Map2DDataList> out;
    if (!text) return out;
    std::size_t length = std::strlen(text);
    if (length == 0 || length % 2 != 0) return out;
    for (std::size_t i = 0; i < length; i += 2) {
        // emplace never overwrites, so "1213" leaves just 1 -> 2.
        out.emplace(static_cast<Map2DDataList>(text[i] - '0'), static_cast<Map2DDataList>(text[i + 1] - '0'));
    }
    return out;
}

std::vector<SelectionKeyType> VersionPolicyUtility::DeserializeVector(const char* text) {
    std::vector<SelectionKeyType> out;
    if (!text) return out;
    for (const char* p = text; *p; ++p) out.push_back(static_cast<SelectionKeyType>(*p - '0'));
    return out;
}
