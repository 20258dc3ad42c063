// Reader of Unihan's kMandarin field: the most common reading of a character, as Zhuyin.
#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace DataBuild {

class UnihanMandarin {
public:
    /// Parses Unihan lines ("U+XXXX<TAB>kMandarin<TAB>pīnyīn ..."): the first value of each
    /// character, turned into Zhuyin (tone mark last, first tone unmarked). Values Zhuyin cannot
    /// spell, other fields and comments are skipped; returns how many values were skipped.
    static std::size_t parse(const std::string& text, std::map<std::uint32_t, std::string>& zhuyin);
};

}  // namespace DataBuild
