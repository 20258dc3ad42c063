// The Bopomofo symbol groups and the normalisation of typed Bopomofo codes.
#include "tables/bpmfReplace.h"

#include <cstdint>
#include <iterator>
#include <vector>

#include <utf8.h>

namespace {

std::string encode(std::uint32_t cp)
{
    std::string out;
    utf8::append(cp, std::back_inserter(out));
    return out;
}

// True when the whole UTF-8 character sym is one of the characters of group. UTF-8 is
// self-synchronising, so a complete character can only match at a character boundary.
bool inGroup(const std::string& group, const std::string& sym)
{
    return group.find(sym) != std::string::npos;
}

}  // namespace

const std::string& bpmfInitials()
{
    static const std::string s = "ㄅㄆㄇㄈㄉㄊㄋㄌㄍㄎㄏㄐㄑㄒㄓㄔㄕㄖㄗㄘㄙ";
    return s;
}

const std::string& bpmfMedials()
{
    static const std::string s = "ㄧㄨㄩ";
    return s;
}

const std::string& bpmfFinals()
{
    static const std::string s = "ㄚㄛㄜㄝㄞㄟㄠㄡㄢㄣㄤㄥㄦ";
    return s;
}

const std::string& bpmfTones()
{
    static const std::string s = "ˊˇˋ˙";
    return s;
}

const std::string& bpmfWildcards()
{
    static const std::string s = "？＊";
    return s;
}

const std::string& bpmfSeries()
{
    static const std::string s = bpmfInitials() + bpmfMedials() + bpmfFinals() + bpmfTones();
    return s;
}

const std::string& bpmfStandardKeys()
{
    static const std::string s = "1qaz2wsxedcrfv5tgbyhnujm8ik,9ol.0p;/-6347";
    return s;
}

std::string convert2LegalBPMF(const avu8string& code)
{
    // Called while keys are typed: an exception here would end the input method, and no legal
    // syllable can be read from a damaged code anyway.
    if (!utf8::is_valid(code.begin(), code.end())) return std::string();

    enum Slot { Initial, Medial, Final, Tone, SlotCount };
    std::string slots[SlotCount];
    bool filled[SlotCount] = {false, false, false, false};

    auto it = code.begin();
    const auto end = code.end();
    const auto count = utf8::distance(it, end);
    for (std::ptrdiff_t n = 0; n < count; ++n) {
        const std::string sym = encode(utf8::next(it, end));
        if (inGroup(bpmfWildcards(), sym)) {
            int last = -1;
            for (int s = Tone; s >= Initial; --s) {
                if (filled[s]) {
                    last = s;
                    break;
                }
            }
            if (last == Tone) continue;
            slots[last + 1] = sym;
            filled[last + 1] = true;
        } else if (inGroup(bpmfInitials(), sym)) {
            slots[Initial] = sym;
            filled[Initial] = true;
        } else if (inGroup(bpmfMedials(), sym)) {
            slots[Medial] = sym;
            filled[Medial] = true;
        } else if (inGroup(bpmfFinals(), sym)) {
            slots[Final] = sym;
            filled[Final] = true;
        } else if (inGroup(bpmfTones(), sym)) {
            slots[Tone] = sym;
            filled[Tone] = true;
        }
    }

    std::string result;
    for (int s = Initial; s < SlotCount; ++s) {
        if (filled[s]) result += slots[s];
    }
    return result;
}

std::string convertBPMF2StandardKeystrokes(const avu8string& bpmf)
{
    // One entry per symbol of the series, so that a symbol's index is its key's index.
    static const std::vector<std::string> symbols = [] {
        std::vector<std::string> v;
        const std::string& series = bpmfSeries();
        auto s = series.begin();
        while (s != series.end()) v.push_back(encode(utf8::next(s, series.end())));
        return v;
    }();
    const std::string& keys = bpmfStandardKeys();

    std::string result;
    if (!utf8::is_valid(bpmf.begin(), bpmf.end())) return result;
    auto it = bpmf.begin();
    const auto end = bpmf.end();
    while (it != end) {
        const std::string sym = encode(utf8::next(it, end));
        for (std::size_t i = 0; i < symbols.size(); ++i) {
            if (symbols[i] == sym) {
                result += keys[i];
                break;
            }
        }
    }
    return result;
}
