// Writer of "zelto.tab".
#include <algorithm>
#include <map>

#include "phonetic/EngineBytes.h"
#include "phonetic/EngineTableWriters.h"
#include "phonetic/RuleDataSize.h"
#include "phonetic/TableFileOutput.h"

namespace {

// Source values from 0xF0000 upwards hold inline classes, so a rule data offset must stay below
// them.
constexpr std::uint32_t kMaxRuleOffset = 0xEFFFF;  // a larger 20-bit source reads as negative

// One word reduced to what its record stores.
struct PreparedWord {
    std::size_t order;                // model order, kept among equal syllables
    std::vector<std::int16_t> syllables;
    std::uint16_t firstPosition;
    std::vector<std::uint16_t> follow;  // syllable * divisor + position
    // Bits 0 to 19 hold the source, 20 to 22 the tag count and 23 to 31 the first character's
    // position.
    std::uint32_t head;
    std::uint8_t scoreA;
    std::uint8_t scoreB;
};

std::string describe(std::size_t index) { return "zelto.tab: word " + std::to_string(index); }

}  // namespace

// Works in two passes. The first checks each word, reduces it to a PreparedWord filed by length
// and collects the rule data; the second sorts each length and emits its records and index.
// Nothing is written until both are done.
bool writeMainDictionary(const MainDictionaryModel& model, const SamePhoneticModel& samePhonetic,
                         const GeneralRuleModel& rules, const std::string& path, std::string& error) {
    std::vector<SamePhoneticEntry> ordered;
    if (!orderSamePhonetic(samePhonetic, ordered, error)) return false;
    const int count = static_cast<int>(ordered.size());
    // Chosen so that syllable * divisor + position fits 16 bits. With 1500 entries it is 43, and
    // the largest value is 1499 * 43 + 42 = 64499. The cap of 512 applies to tables of fewer than
    // 128 entries.
    const int divisor = std::min(65536 / count, 512);
    std::map<std::uint16_t, std::int16_t> indexOf;
    for (int i = 0; i < count; ++i) indexOf[ordered[i].code] = static_cast<std::int16_t>(i);
    // Gives the character's place in the candidate order of its syllable, or -1 when it is not
    // listed there.
    auto positionOf = [&](std::int16_t syllable, std::uint16_t big5) -> int {
        const std::vector<SamePhoneticChar>& chars = ordered[syllable].chars;
        for (std::size_t k = 0; k < chars.size(); ++k)
            if (chars[k].big5 == big5) return static_cast<int>(k);
        return -1;
    };

    RuleSizeLimits limits;
    // Rounded up to even, as writeGeneralRules pads the table, so both writers check references
    // against the same size.
    limits.sectionTableSize = static_cast<int>(rules.sectionTable.size() + rules.sectionTable.size() % 2);
    limits.refuseWideClusterReference = true;

    std::vector<PreparedWord> byLength[4];
    std::string ruleData;
    for (std::size_t w = 0; w < model.words.size(); ++w) {
        const MainDictionaryWord& word = model.words[w];
        const std::size_t length = word.codes.size();
        if (length < 1 || length > 4 || word.chars.size() != length) {
            error = describe(w) + ": needs 1 to 4 syllables and as many characters";
            return false;
        }
        PreparedWord p{w, {}, 0, {}, 0, 0, 0};
        for (std::size_t k = 0; k < length; ++k) {
            auto found = indexOf.find(word.codes[k]);
            if (found == indexOf.end()) {
                error = describe(w) + ": syllable " + std::to_string(k + 1) + " is not in p2b.tab";
                return false;
            }
            int position = positionOf(found->second, word.chars[k]);
            if (position < 0) {
                error = describe(w) + ": character " + std::to_string(k + 1) + " is not listed under its syllable";
                return false;
            }
            // The first position has nine bits of the head to itself; a later one shares 16 bits
            // with its syllable and must stay below the divisor, or it would read as the next
            // syllable.
            int limit = k == 0 ? 512 : divisor;
            if (position >= limit) {
                error = describe(w) + ": character " + std::to_string(k + 1) + " stands at position " +
                        std::to_string(position) + " of its syllable, the record holds positions below " +
                        std::to_string(limit);
                return false;
            }
            p.syllables.push_back(found->second);
            if (k == 0)
                p.firstPosition = static_cast<std::uint16_t>(position);
            else
                p.follow.push_back(static_cast<std::uint16_t>(found->second * divisor + position));
        }
        std::uint32_t source = 0;
        std::uint32_t tags = 0;
        if (word.ruleData.empty()) {
            if (word.classes.size() > 2 || word.tagCount != 0) {
                error = describe(w) + ": at most two inline classes and no tag count without rule data";
                return false;
            }
            // 0xFF marks an unused slot, which is why it is refused as a class below.
            std::uint8_t c[2] = {0xFF, 0xFF};
            for (std::size_t k = 0; k < word.classes.size(); ++k) {
                if (word.classes[k] == 0xFF) {
                    error = describe(w) + ": class 255 means none";
                    return false;
                }
                c[k] = word.classes[k];
            }
            // A single class 0x12 gives 0xFFF12 with a tag count of 1; no class gives 0xFFFFF with
            // 0.
            source = 0xF0000u | (static_cast<std::uint32_t>(c[1]) << 8) | c[0];
            tags = static_cast<std::uint32_t>(word.classes.size());
        } else {
            if (!word.classes.empty() || word.tagCount < 1 || word.tagCount > 7) {
                error = describe(w) + ": rule data needs 1 to 7 tags and no inline classes";
                return false;
            }
            std::size_t used = 0;
            // Each tag is measured from where the one before ended; a size of 0 means malformed
            // data.
            for (int t = 0; t < word.tagCount; ++t) {
                std::size_t s = candidateInfoSize(word.ruleData.data() + used, word.ruleData.size() - used, &limits);
                if (s == 0) {
                    error = describe(w) + ": rule data of tag " + std::to_string(t + 1) + " is malformed";
                    return false;
                }
                used += s;
            }
            if (used != word.ruleData.size()) {
                error = describe(w) + ": rule data holds more than its tags";
                return false;
            }
            if (ruleData.size() > kMaxRuleOffset) {
                error = describe(w) + ": rule data beyond offset 0xEFFFF";
                return false;
            }
            // The offset is taken before the append, so it points at this word's first byte. Rule
            // data stays in model order, and sorting the records later does not disturb it.
            source = static_cast<std::uint32_t>(ruleData.size());
            tags = word.tagCount;
            ruleData.append(word.ruleData.begin(), word.ruleData.end());
        }
        // The earlier checks keep the tag count within three bits and the position within nine, so
        // the fields cannot overlap. Position 5, 2 tags and source 0x100 give 0x02A00100.
        p.head = source | (tags << 20) | (static_cast<std::uint32_t>(p.firstPosition) << 23);
        if (length > 1) {
            p.scoreA = word.scoreA;
            p.scoreB = word.scoreB;
        }
        byLength[length - 1].push_back(std::move(p));
    }

    std::string file;
    appendLE32(file, samePhonetic.stamp);
    appendLE32(file, rules.stamp);
    for (const auto& words : byLength) {
        if (words.size() > 0xFFFF) {
            error = "zelto.tab: more than 65535 words of one length";
            return false;
        }
        appendLE16(file, static_cast<std::uint16_t>(words.size()));
    }
    appendLE32(file, static_cast<std::uint32_t>(ruleData.size()));

    // Filled in the same loop as the records but kept apart, because the indexes follow the rule
    // data in the file.
    std::string arrays;
    for (int L = 0; L < 4; ++L) {
        std::vector<PreparedWord>& words = byLength[L];
        // Grouped by first syllable, then ascending following syllables; ties keep model order.
        std::stable_sort(words.begin(), words.end(), [&](const PreparedWord& a, const PreparedWord& b) {
            return a.syllables < b.syllables;
        });
        std::size_t next = 0;
        // Entry s is the number of words whose first syllable is below s, so the words of s run
        // from entry s up to entry s + 1. The extra last entry closes the final group. With 3
        // syllables and words starting with 0, 0 and 2, the entries are 0, 2, 2, 3.
        for (int s = 0; s <= count; ++s) {
            while (next < words.size() && words[next].syllables[0] < s) ++next;
            appendLE16(arrays, static_cast<std::uint16_t>(next));
        }
        // A record takes six bytes plus two for each following character, so all records of one
        // length have equal size.
        for (const PreparedWord& p : words) {
            appendLE32(file, p.head);
            file.push_back(static_cast<char>(p.scoreA));
            file.push_back(static_cast<char>(p.scoreB));
            for (std::uint16_t f : p.follow) appendLE16(file, f);
        }
    }
    file += ruleData;
    file += arrays;
    return writeTableFile(path, file, error);
}
