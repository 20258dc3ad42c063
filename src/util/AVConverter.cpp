// Turns C string arrays into vectors of byte strings.
#include "util/AVConverter.h"

#include <algorithm>

std::vector<std::string> AVConverter::szArrayToStrVector(int n, const char* const* array) {
    std::vector<std::string> out;
    if (n <= 0 || array == nullptr) return out;
    for (int i = 0; i < n; ++i) {
        if (array[i] == nullptr) continue;
        std::string s(array[i]);
        if (std::find(out.begin(), out.end(), s) == out.end()) out.push_back(std::move(s));
    }
    return out;
}
