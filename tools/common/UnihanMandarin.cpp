// kMandarin values in Zhuyin.
#include "common/UnihanMandarin.h"

#include "common/PinyinToZhuyin.h"

#include <sstream>

namespace DataBuild {

// Keeps the kMandarin lines of a Unihan text and stores the first value of each as Zhuyin by code
// point. The map is not cleared, and a later line for the same character replaces the earlier one.
std::size_t UnihanMandarin::parse(const std::string& text, std::map<std::uint32_t, std::string>& zhuyin) {
    std::size_t skipped = 0;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("U+", 0) != 0) continue;
        const std::size_t tab1 = line.find('\t');
        const std::size_t tab2 = tab1 == std::string::npos ? tab1 : line.find('\t', tab1 + 1);
        if (tab2 == std::string::npos || line.compare(tab1 + 1, tab2 - tab1 - 1, "kMandarin") != 0) continue;
        std::uint32_t cp = 0;
        // std::stoul throws on text without digits or out of range; such a line counts as skipped.
        try {
            cp = static_cast<std::uint32_t>(std::stoul(line.substr(2, tab1 - 2), nullptr, 16));
        } catch (...) {
            ++skipped;
            continue;
        }
        std::string value = line.substr(tab2 + 1);
        if (!value.empty() && value.back() == '\r') value.pop_back();
        // With a single value find gives npos, and substr then takes the whole text.
        const std::string first = value.substr(0, value.find(' '));
        const std::string z = pinyinToZhuyin(first);
        if (z.empty()) {
            ++skipped;
            continue;
        }
        zhuyin[cp] = z;
    }
    return skipped;
}

}  // namespace DataBuild
