// Readers of the text forms of the grid switching map and the selection key sets.
#pragma once

#include <map>
#include <vector>

#include "util/PolicyLibraryBridge.h"

class VersionPolicyUtility {
public:
    VersionPolicyUtility() = delete;

    /// Pairs of characters, each (first - '0') -> (second - '0'); a repeated key keeps its first
    /// value; empty for an odd length, an empty text or a null pointer. Characters are not checked.
    static std::map<Map2DDataList, Map2DDataList> DeserializeMap(const char* text);
    /// One entry per character: the character minus '0'; empty for an empty text or a null pointer.
    static std::vector<SelectionKeyType> DeserializeVector(const char* text);
};
