// The words of Taiwan usage from OpenCC's Taiwan phrase table and their part of the corpus counts.
#include "common/TaiwanPhrases.h"

#include "common/Characters.h"

#include <limits>
#include <set>

namespace DataBuild {

// Turns dictionary entries into mainland and Taiwan pairs, then moves corpus counts along those
// pairs. pairsFrom lays each key and its first value on neighbouring lines, so that one converter
// call handles them all and position alone tells which belong together. addCounts works on the
// finished pairs in two passes: it first sums from the untouched corpus, then writes the sums
// back.
DataResult TaiwanPhrases::pairsFrom(const std::vector<OpenccEntry>& entries, TextConverter& converter,
                                    std::vector<TaiwanPhrase>& pairs) {
    pairs.clear();
    std::vector<std::string> lines;
    for (const OpenccEntry& e : entries) {
        if (e.values.empty() || splitCharacters(e.key).size() < 2) continue;
        lines.push_back(e.key);
        lines.push_back(e.values.front());
    }
    std::vector<std::string> converted;
    DataResult r = converter.convert(lines, converted);
    if (!r.ok()) return r;
    // Pairs are read back by position, so a single lost line would shift every later key onto a
    // wrong value.
    if (converted.size() != lines.size())
        return DataResult::failure(DataStatus::ToolFailed, converter.describe() + ": lost lines");
    std::set<std::pair<std::string, std::string>> seen;
    for (std::size_t i = 0; i + 1 < converted.size(); i += 2) {
        const std::string& mainland = converted[i];
        const std::string& taiwan = converted[i + 1];
        if (mainland.empty() || taiwan.empty() || mainland == taiwan) continue;
        // Different keys can convert to the same pair; a repeat would add the mainland count
        // twice.
        if (seen.emplace(mainland, taiwan).second) pairs.push_back(TaiwanPhrase{mainland, taiwan});
    }
    return DataResult::success();
}

TaiwanPhraseCounts TaiwanPhrases::addCounts(const std::vector<TaiwanPhrase>& pairs, std::map<std::string, std::uint64_t>& corpus) {
    TaiwanPhraseCounts counts;
    // The counts as the corpus gave them, so that a form that is both takes no count twice.
    std::map<std::string, std::uint64_t> added;
    std::set<std::string> taiwanForms;
    for (const TaiwanPhrase& p : pairs) {
        ++counts.pairs;
        taiwanForms.insert(p.taiwan);
        auto it = corpus.find(p.mainland);
        if (it == corpus.end() || it->second == 0) continue;
        ++counts.counted;
        std::uint64_t& sum = added[p.taiwan];
        // Several mainland forms may share a Taiwan form, so their counts are summed; the test
        // subtracts first because the sum itself could wrap, and a sum too large stays at the
        // maximum.
        sum = it->second > std::numeric_limits<std::uint64_t>::max() - sum ? std::numeric_limits<std::uint64_t>::max()
                                                                         : sum + it->second;
    }
    for (const std::string& t : taiwanForms) {
        auto it = corpus.find(t);
        const std::uint64_t before = it == corpus.end() ? 0 : it->second;
        counts.countBefore += before;
        if (before == 0 && added.count(t)) ++counts.newInCorpus;
    }
    // With counts A=100, B=5, C=2 and pairs A to B and B to C, B becomes 105 and C becomes 7, not
    // 107.
    for (const auto& a : added) {
        std::uint64_t& c = corpus[a.first];
        c = a.second > std::numeric_limits<std::uint64_t>::max() - c ? std::numeric_limits<std::uint64_t>::max() : c + a.second;
    }
    for (const std::string& t : taiwanForms) {
        auto it = corpus.find(t);
        if (it != corpus.end()) counts.countAfter += it->second;
    }
    return counts;
}

}  // namespace DataBuild
