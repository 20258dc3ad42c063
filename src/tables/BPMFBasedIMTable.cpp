// Syllable operations, wildcard order, legality and near-sound candidates of the Bopomofo-coded tables.
#include "tables/BPMFBasedIMTable.h"

#include <utf8.h>

#include <algorithm>

#include "tables/bpmfReplace.h"
#include "util/AVBPMFUility.h"
#include "util/GeneralUtility.h"

namespace {

// Handles Bopomofo syllables as UTF-8 bytes and reads their shape from the length modulo three: 0
// means bare letters, 2 a trailing tone mark, and 1 fits neither. A request for similar candidates
// goes through getNearFullCodes to getNearBpmfs, which varies the toneless letters and lets
// addFiveTones put the tones back. Each resulting syllable is then turned into keys and looked up
// like typed input. Wildcard lookups are sorted again by compareBPMFOrder, and packageInLegalOrder
// pairs typed keys with their reordered form.
constexpr std::size_t kLetterBytes = 3;
constexpr std::size_t kToneBytes = 2;
// Bounds the scan in isLetter to the first 37 letters, or 111 bytes, of bpmfSeries(); whatever
// follows them there does not count as a letter.
constexpr std::size_t kLettersInSeries = 37;

// The letters and the tone marks of the series, searched separately.
bool isLetter(const std::string& text, std::size_t at)
{
    const std::string& series = bpmfSeries();
    for (std::size_t i = 0; i < kLettersInSeries; ++i) {
        // If fewer than three bytes are left at this offset, compare sees a shorter piece, which
        // cannot equal a letter.
        if (text.compare(at, kLetterBytes, series, i * kLetterBytes, kLetterBytes) == 0) return true;
    }
    return false;
}

bool isToneMark(const std::string& text, std::size_t at)
{
    const std::string& tones = bpmfTones();
    // The marks lie back to back, two bytes each; the bound keeps the last comparison on a whole
    // mark.
    for (std::size_t i = 0; i + kToneBytes <= tones.size(); i += kToneBytes) {
        if (text.compare(at, kToneBytes, tones, i, kToneBytes) == 0) return true;
    }
    return false;
}

// The letter position of a letter in a string of letters, or -1.
int letterIndex(const std::string& letters, const std::string& letter)
{
    for (std::size_t i = 0; i * kLetterBytes < letters.size(); ++i) {
        if (letters.compare(i * kLetterBytes, kLetterBytes, letter) == 0) return static_cast<int>(i);
    }
    return -1;
}

std::string letterAt(const std::string& letters, int index)
{
    // The index must not be negative: cast to size_t, -1 would become a huge offset and substr
    // would throw. Callers test the result of letterIndex first.
    return letters.substr(static_cast<std::size_t>(index) * kLetterBytes, kLetterBytes);
}

}  // namespace

bool BPMFBasedIMTable::isValidBpmf(const avu8string& text)
{
    std::size_t n = text.size();
    // Together with the tone check below, this leaves the lengths 3, 6 and 9 without a mark and 5,
    // 8 and 11 with one. Which letters stand together, and in what order, is not checked here.
    if (n < 1 || n > 11 || n % kLetterBytes == 1) return false;
    if (n % kLetterBytes == 2) {
        if (!isToneMark(text, n - kToneBytes)) return false;
        n -= kToneBytes;
        // Two bytes that are only a tone mark reach this point with n at 0 and are refused, so a
        // valid syllable has at least one letter.
        if (n == 0 || n > 3 * kLetterBytes) return false;
    }
    for (std::size_t at = 0; at < n; at += kLetterBytes) {
        if (!isLetter(text, at)) return false;
    }
    return true;
}

std::string BPMFBasedIMTable::trimTone(const std::string& syllable)
{
    // Goes by length alone: 8 bytes lose their last 2, 6 come back whole, and 4 give an empty
    // string. The cut bytes are not compared with the tone marks.
    switch (syllable.size() % kLetterBytes) {
    case 0:
        return syllable;
    case 2:
        return syllable.substr(0, syllable.size() - kToneBytes);
    default:
        return std::string();
    }
}

bool BPMFBasedIMTable::findTheBpmf(const std::string& text, const std::string& bpmf)
{
    // The empty cases are settled before the length test, so they give an answer without a
    // diagnostic.
    if (text.empty() && bpmf.empty()) return true;
    if (text.empty() || bpmf.empty()) return false;
    if (text.size() % kLetterBytes != 0 || bpmf.size() % kLetterBytes != 0 || bpmf.size() > text.size()) {
        _grumbleOnly("BPMFBasedIMTable: findTheBpmf needs whole letters, the sought ones no longer than the text");
        return false;
    }
    // Stepping by whole letters prevents a match that starts in the middle of one letter's bytes.
    for (std::size_t at = 0; at < text.size(); at += kLetterBytes) {
        if (text.compare(at, bpmf.size(), bpmf) == 0) return true;
    }
    return false;
}

std::vector<std::string> BPMFBasedIMTable::getFiveTonesOrder(const std::string& syllable)
{
    const std::size_t n = syllable.size();
    // An empty syllable also lands here and gets the order that starts with the first tone.
    if (n % kLetterBytes == 0) return {"", "ˊ", "ˇ", "ˋ", "˙"};
    if (n % kLetterBytes == 1) return {};
    const std::string mark = syllable.substr(n - kToneBytes);
    if (mark == "ˊ") return {"ˊ", "", "ˇ", "ˋ", "˙"};
    if (mark == "ˇ") return {"ˇ", "", "ˊ", "ˋ", "˙"};
    if (mark == "ˋ") return {"ˋ", "", "ˊ", "ˇ", "˙"};
    if (mark == "˙") return {"˙", "", "ˊ", "ˇ", "ˋ"};
    return {};
}

std::vector<std::string> BPMFBasedIMTable::addFiveTones(const std::string& syllable,
                                                        const std::vector<std::string>& bases)
{
    std::vector<std::string> result;
    // The tone loop is the outer one: bases A and B with a syllable in ˇ give Aˇ, Bˇ, A, B, Aˊ, Bˊ
    // and so on, ten strings. The bases must be toneless, as the tone is simply appended.
    for (const std::string& tone : getFiveTonesOrder(syllable)) {
        for (const std::string& base : bases) result.push_back(base + tone);
    }
    return result;
}

// Builds toneless variants of the first code and expands them to five tones. For ㄓㄡ the bases are
// ㄓㄡ, ㄗㄜ, ㄗㄨㄛ, ㄓㄨㄛ, ㄗㄡ and ㄓㄜ, in that order, which makes 30 syllables.
std::vector<std::string> BPMFBasedIMTable::getNearBpmfs(const std::vector<std::string>& codes)
{
    static const std::string kInitialPairs = "ㄓㄔㄕㄖㄗㄘㄙㄌ";  // k and k + 4 are near
    static const std::string kFinalPairs = "ㄣㄜㄥㄡ";          // k and k + 2 are near
    static const std::string kHU = "ㄏㄨ";
    static const std::string kF = "ㄈ";
    static const std::string kUO = "ㄨㄛ";
    static const std::string kOU = "ㄡ";
    static const std::string kN = "ㄋ";
    static const std::string kL = "ㄌ";

    // Validity guarantees one to three whole letters after trimTone, which the substr calls below
    // rely on when they subtract a letter's length.
    if (codes.empty() || !isValidBpmf(codes.front())) return {};
    const std::string& typed = codes.front();
    const std::string s = trimTone(typed);
    const std::size_t n = s.size() / kLetterBytes;
    const std::string first = s.substr(0, kLetterBytes);
    const std::string last = s.substr(s.size() - kLetterBytes);
    const std::string withoutLast = s.substr(0, s.size() - kLetterBytes);
    const std::string withoutFirst = s.substr(kLetterBytes);

    std::string nearInitial;
    const int initialAt = letterIndex(kInitialPairs, first);
    // ㄔ at position 1 gives position 5, ㄘ, and the other way round; ㄖ and ㄌ pair up as 3 and 7.
    if (initialAt >= 0) nearInitial = letterAt(kInitialPairs, initialAt < 4 ? initialAt + 4 : initialAt - 4);
    std::string nearFinal;
    const int finalAt = letterIndex(kFinalPairs, last);
    // ㄣ and ㄥ pair up as positions 0 and 2, ㄜ and ㄡ as 1 and 3.
    if (finalAt >= 0) nearFinal = letterAt(kFinalPairs, finalAt < 2 ? finalAt + 2 : finalAt - 2);
    // Turns ㄏㄨㄢ into ㄈㄢ: the two letters ㄏㄨ become one ㄈ. A bare ㄏㄨ has only two letters and gets
    // no such form.
    const std::string fForm = (n == 3 && findTheBpmf(s, kHU)) ? kF + last : std::string();
    std::string retroflex;
    if (n == 2 && s == "ㄘㄨ") retroflex = "ㄔ";
    if (n == 2 && s == "ㄙㄨ") retroflex = "ㄕ";
    const bool endsInOu = last == kOU;
    std::string swapped;
    std::string swappedFinal;
    if (first == kN || first == kL) {
        const std::string& other = first == kN ? kL : kN;
        if (n == 1) {
            // A lone ㄌ is not near ㄖ.
            nearInitial.clear();
        } else {
            swapped = other + withoutFirst;
            if (!nearFinal.empty()) swappedFinal = other + nearFinal;
        }
    }

    // The typed letters come first, and addFiveTones starts with the typed tone, so the first
    // result is the syllable as typed.
    std::vector<std::string> bases{s};
    auto add = [&bases](const std::string& base) {
        // An empty string stands for a variant that does not apply, so it must not become a base;
        // otherwise bare tone marks would appear among the results.
        if (!base.empty()) bases.push_back(base);
    };
    if (n == 2 || n == 3) {
        add(fForm);
        add(retroflex);
        if (!nearInitial.empty() && !nearFinal.empty()) {
            // Changes both ends and keeps the middle: ㄓㄨㄣ becomes ㄗㄨㄥ. With two letters the middle
            // part is empty.
            add(nearInitial + s.substr(kLetterBytes, s.size() - 2 * kLetterBytes) + nearFinal);
        }
        if (!nearInitial.empty() && endsInOu) add(nearInitial + kUO);
    }
    if (endsInOu) add(withoutLast + kUO);
    if (!nearInitial.empty()) add(nearInitial + withoutFirst);
    if (!nearFinal.empty()) add(withoutLast + nearFinal);
    add(swapped);
    add(swappedFinal);
    // The typed syllable is passed, not the trimmed one, because its tone mark decides the tone
    // order.
    return addFiveTones(typed, bases);
}

AVTwoDCandidateData BPMFBasedIMTable::getSimilarCandidates(const std::vector<std::string>& codes, std::size_t)
{
    std::vector<std::string> titles;
    std::vector<std::vector<std::string>> rows;
    // Goes through the virtual getNearFullCodes, so a derived table that overrides it changes the
    // rows here too.
    for (const std::string& syllable : getNearFullCodes(codes)) {
        const std::string keys = bpmfs2Keystrokes(syllable);
        const std::vector<Vocabulary> words = getVocablesByKeystrokes(keys, false);
        // Skipping before either push keeps titles and rows the same length, with each title at
        // the index of its row.
        if (words.empty()) continue;
        const std::vector<SequencePackage> packages = getSequencePackages(keys);
        titles.push_back(packages.empty() ? syllable : packages.front().typedRepresentation);
        std::vector<std::string> cells;
        for (const Vocabulary& v : words) cells.push_back(v.word);
        rows.push_back(cells);
    }
    return AVTwoDCandidateData(titles, rows);
}

std::vector<std::string> BPMFBasedIMTable::getNearFullCodes(const std::vector<std::string>& codes)
{
    return getNearBpmfs(codes);
}

std::vector<Vocabulary> BPMFBasedIMTable::getVocablesByKeystrokes(const std::string& keys, bool limited)
{
    std::vector<Vocabulary> words = IMTable::getVocablesByKeystrokes(keys, limited);
    // Results for exact keys keep the order the base class gave them; only wildcard results, which
    // can mix several codes, are sorted.
    if (isPartialMatching(keys) && !words.empty()) std::sort(words.begin(), words.end(), compareBPMFOrder);
    return words;
}

bool BPMFBasedIMTable::isAlphaNum(const OVInputCommand& key)
{
    return key.withShift();
}

bool BPMFBasedIMTable::isLegalBoPoMoFo(const std::string& bpmf)
{
    if (bpmf.empty()) return true;
    // The search is by prefix, so an unfinished syllable is legal as long as some code can still
    // grow out of it.
    return !getOneValueByKeyPrefix(bpmfs2Keystrokes(bpmf)).empty();
}

bool compareBPMFOrder(const Vocabulary& a, const Vocabulary& b)
{
    // The strict comparison makes two words with equal code and probability compare false both
    // ways, as std::sort requires.
    if (a.code == b.code) return a.probability < b.probability;
    return AVBPMFUility::compareBPMF(a.code, b.code);
}

std::string BPMFBasedIMTable::legalOrder(const std::string& code)
{
    // Codes come from the table's rows; a damaged row must not end the process.
    if (!utf8::is_valid(code.begin(), code.end())) return std::string();
    return convert2LegalBPMF(code);
}

SequencePackage BPMFBasedIMTable::packageInLegalOrder(const std::string& keys, const std::string& converted,
                                                      bool keepTyped)
{
    if (keepTyped) return SequencePackage{keys, converted, converted, keys, converted, converted};
    const std::string code = legalOrder(converted);
    // An empty code means no legal order was found; the key conversion is skipped and the legal
    // half of the package stays empty.
    const std::string legalKeys = code.empty() ? std::string() : bpmfs2Keystrokes(code);
    return SequencePackage{keys, converted, converted, legalKeys, code, code};
}
