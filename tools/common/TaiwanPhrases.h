// The words of Taiwan usage that OpenCC's Taiwan phrase table (TWPhrases, libopencc-data) gives for
// mainland phrases (程序 -> 程式, 數據庫 -> 資料庫), and their part of the corpus counts.
//
// The corpus counts mainland usage; each Taiwan form gets the count of its mainland form added,
// so that it ranks as it is used in Taiwan, while the mainland form keeps its own count (文件 is a
// Taiwan word as well). Only whole corpus words take part: a count inside a longer word stays
// there.
#pragma once

#include "common/DataResult.h"
#include "common/OpenccDictionary.h"
#include "common/TextConverter.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace DataBuild {

/// A mainland phrase and its preferred Taiwan form, both in the corpus's forms (UTF-8).
struct TaiwanPhrase {
    std::string mainland;
    std::string taiwan;
};

/// What adding the counts did, for the build's report.
struct TaiwanPhraseCounts {
    std::size_t pairs = 0;           ///< pairs applied
    std::size_t counted = 0;         ///< pairs whose mainland form the corpus counts
    std::size_t newInCorpus = 0;     ///< Taiwan forms the corpus did not count before
    std::uint64_t countBefore = 0;   ///< summed counts of the Taiwan forms before
    std::uint64_t countAfter = 0;    ///< and after
};

class TaiwanPhrases {
public:
    /// The pairs of the dictionary's entries: each key with its first value, both turned into the
    /// corpus's forms by the converter. Single characters (chemical elements) are left out, since a
    /// character's count orders its syllable rather than a word, and so is an entry whose preferred
    /// form is the key itself (地址 -> 地址 位址). The converter's failure is returned as it is.
    static DataResult pairsFrom(const std::vector<OpenccEntry>& entries, TextConverter& converter,
                                std::vector<TaiwanPhrase>& pairs);

    /// Adds to each Taiwan form the count its mainland form had before any addition (a form that is
    /// both gets only the counts of its own mainland forms); the mainland forms keep theirs.
    static TaiwanPhraseCounts addCounts(const std::vector<TaiwanPhrase>& pairs, std::map<std::string, std::uint64_t>& corpus);
};

}  // namespace DataBuild
