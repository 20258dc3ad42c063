// Reader of rime-essay's word list.
#include "common/EssayReader.h"

#include "common/FileText.h"
#include "common/SourceLines.h"

#include <utf8.h>

#include <limits>

namespace DataBuild {

// Clears entries first, then appends one entry for each good line. Entries pushed before a bad
// line are not taken back, so after a failure the vector may hold part of the list.
DataResult EssayReader::parse(const std::string& text, const std::string& name, std::vector<EssayEntry>& entries) {
    entries.clear();
    return forEachLine(text, [&](const std::string& line, std::size_t lineNo) {
        auto bad = [&](const std::string& why) { return damagedLine(name, lineNo, why); };
        std::size_t tab = line.find('\t');
        // Only the first tab splits the line. A second tab falls into the digits and is refused
        // there as not a whole number.
        if (tab == std::string::npos || tab == 0) return bad("expected a word, a tab and a weight");
        EssayEntry e;
        e.word = line.substr(0, tab);
        if (!utf8::is_valid(e.word.begin(), e.word.end())) return bad("the word is not UTF-8");
        std::string digits = line.substr(tab + 1);
        if (digits.empty()) return bad("the weight is missing");
        for (char c : digits) {
            if (c < '0' || c > '9') return bad("the weight is not a whole number");
            std::uint64_t d = static_cast<std::uint64_t>(c - '0');
            // Tested before the multiplication, because unsigned overflow would wrap silently.
            // With the weight at 1844674407370955161, a next digit of 5 reaches exactly the 64-bit
            // maximum and passes, while 6 is refused.
            if (e.weight > (std::numeric_limits<std::uint64_t>::max() - d) / 10) return bad("the weight is too large");
            e.weight = e.weight * 10 + d;
        }
        entries.push_back(std::move(e));
        return DataResult::success();
    });
}

DataResult EssayReader::read(const std::string& path, std::vector<EssayEntry>& entries) {
    std::string text;
    DataResult r = readTextFile(path, text);
    if (!r.ok()) return r;
    return parse(text, path, entries);
}

DataResult EssayReader::toTaiwanForms(const std::vector<EssayEntry>& entries, TextConverter& converter,
                                      std::map<std::string, std::uint64_t>& weights) {
    weights.clear();
    std::vector<std::string> words;
    words.reserve(entries.size());
    for (const EssayEntry& e : entries) words.push_back(e.word);
    std::vector<std::string> converted;
    DataResult r = converter.convert(words, converted);
    if (!r.ok()) return r;
    // Weights are paired with converted words by index, so one dropped or extra word would shift
    // the weights onto the wrong words.
    if (converted.size() != entries.size())
        return DataResult::failure(DataStatus::ToolFailed, converter.describe() + ": lost lines");
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const std::string& w = converted[i];
        if (w.empty() || !utf8::is_valid(w.begin(), w.end()))
            return DataResult::failure(DataStatus::ToolFailed, converter.describe() + ": bad output for \"" + entries[i].word + "\"");
        // A new word starts at zero, and words that convert to the same form add up: weights 5 and
        // 7 give 12. The sum stops at the 64-bit maximum instead of wrapping to a small number.
        std::uint64_t& sum = weights[w];
        sum = entries[i].weight > std::numeric_limits<std::uint64_t>::max() - sum ? std::numeric_limits<std::uint64_t>::max()
                                                                                : sum + entries[i].weight;
    }
    return DataResult::success();
}

}  // namespace DataBuild
