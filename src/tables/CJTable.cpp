// Cangjie's corrections of mistyped keys and its similar-shape candidates.
#include "tables/CJTable.h"

#include <utf8.h>

#include <utility>

#include "tables/IMTableSchema.h"

namespace {

// Looks up Cangjie keys and repairs mistyped ones by searching the code table with LIKE patterns.
// isKeyValid decides while typing whether a further key can still lead to a code, and
// convert2LegalKeystroke later picks the corrected keys for getSequencePackages. Both use the same
// searches: prefix, any second-to-last key, then swapped keys. Keys with a wildcard bypass the
// corrections.
bool hasWildcard(const std::string& keys)
{
    return keys.find_first_of("*?") != std::string::npos;
}

}  // namespace

CJTable::CJTable(DAOFactory* factory) : IMTableWithDefaultDbs("cj", false, KeyboardLayout::Radical, true, 5, factory)
{
}

bool CJTable::isAlphaNum(const OVInputCommand& key)
{
    return key.withShift() || key.isDigit();
}

bool CJTable::allowTypingNumbers()
{
    return true;
}

std::vector<SequencePackage> CJTable::getSequencePackages(const std::string& keys)
{
    const std::string legal = convert2LegalKeystroke(keys);
    const std::string code = convertKeystrokesToCode(keys);
    const std::string legalCode = convertKeystrokesToCode(legal);
    return {SequencePackage{keys, code, code, legal, legalCode, legalCode}};
}

// Typed keys are literal in every search: only the "_" and "%" put in here are wildcards.
std::string CJTable::findCode(const std::string& keys)
{
    return findCodeLike(IMTableSchema::escapeLike(keys));
}

bool CJTable::beginsSomeCode(const std::string& keys)
{
    return !findCodeLike(IMTableSchema::escapeLike(keys) + "%").empty();
}

// Needs at least two keys, or n - 2 would wrap around. Keys "abcd" give the pattern "ab_d"; both
// callers pass three or more.
std::string CJTable::findWithAnySecondToLast(const std::string& keys)
{
    const std::size_t n = keys.size();
    return findCodeLike(IMTableSchema::escapeLike(keys.substr(0, n - 2)) + "_" +
                        IMTableSchema::escapeLike(keys.substr(n - 1)));
}

std::string CJTable::convert2LegalKeystroke(const std::string& keys)
{
    // The empty test also protects the size() - 1 below.
    if (hasWildcard(keys) || keys.empty() || beginsSomeCode(keys)) return keys;
    const std::string shorter = keys.substr(0, keys.size() - 1);
    // One or two keys are too few to correct, so the last one is simply dropped.
    if (keys.size() < 3) return shorter;
    const std::string corrected = findWithAnySecondToLast(keys);
    if (!corrected.empty()) return corrected;
    const std::string permuted = permutationForLegalKeystroke(keys);
    if (!permuted.empty()) return permuted;
    return shorter;
}

std::string CJTable::permutationForLegalKeystroke(const std::string& keys)
{
    const std::size_t n = keys.size();
    if (n < 2) return std::string();
    std::string swapped = keys;
    std::swap(swapped[n - 1], swapped[n - 2]);
    std::string found = findCode(swapped);
    // Only five keys get a second try: "abcde" is searched as "abced" and then, from the original
    // keys again, as "abdce". Both searches want a whole code, not a prefix.
    if (!found.empty() || n != 5) return found;
    swapped = keys;
    std::swap(swapped[2], swapped[3]);
    return findCode(swapped);
}

std::string CJTable::isKeyValid(const std::string& typedSoFar, char key)
{
    const std::string typed = typedSoFar + key;
    bool accepted = hasWildcard(typed) || beginsSomeCode(typed);
    // typedSoFar does not count the new key, so this search starts with the third key and the swap
    // below with the fourth.
    if (!accepted && typedSoFar.size() >= 2) accepted = !findWithAnySecondToLast(typed).empty();
    if (!accepted && typedSoFar.size() >= 3) accepted = !permutationForLegalKeystroke(typed).empty();
    return accepted ? DAOIMTable::isKeyValid(typedSoFar, key) : std::string();
}

AVTwoDCandidateData CJTable::getSimilarCandidates(const std::vector<std::string>& codes, std::size_t)
{
    const AVTwoDCandidateData none{std::vector<std::string>{}, std::vector<std::vector<std::string>>{}};
    if (codes.empty()) return none;
    const std::string& code = codes.front();
    // Validity is tested first because utf8::distance throws on malformed bytes. Two symbols are
    // needed to have a first and a last one.
    if (!utf8::is_valid(code.begin(), code.end()) || utf8::distance(code.begin(), code.end()) < 2) return none;
    auto firstEnd = code.begin();
    utf8::next(firstEnd, code.end());
    auto lastBegin = code.end();
    utf8::prior(lastBegin, code.begin());
    const std::string firstKey = getOneKeystrokeByBpmf(std::string(code.begin(), firstEnd));
    // The "*" is added only behind a first key, so the pattern does not start with a wildcard when
    // the first symbol has no key.
    const std::string pattern =
        firstKey + (firstKey.empty() ? "" : "*") + getOneKeystrokeByBpmf(std::string(lastBegin, code.end()));
    const std::vector<Vocabulary> words = getVocablesByKeystrokes(pattern, false);
    if (words.empty()) return none;
    std::vector<std::string> row;
    for (const Vocabulary& v : words) row.push_back(v.word);
    return AVTwoDCandidateData({getSequencePackages(pattern).front().typedRepresentation}, {row});
}
