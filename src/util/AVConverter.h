// Turns C string arrays into vectors of byte strings.
#pragma once

#include <string>
#include <vector>

class AVConverter {
public:
    /// The n NUL-terminated strings in order, each distinct string once (first occurrence kept); null entries are skipped.
    static std::vector<std::string> szArrayToStrVector(int n, const char* const* array);
};
