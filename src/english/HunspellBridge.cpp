// The spelling bridge over Hunspell's C interface.
#include "english/HunspellBridge.h"

#include <hunspell/hunspell.h>

#include <fstream>

#include "util/AVConverter.h"

namespace {

// Wraps one Hunspell handle: Init replaces it, release destroys it, and suggestions are copied out
// of the library's list.
bool readable(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return file.good();
}

}  // namespace

HunspellBridge* HunspellBridge::getInstance() {
    static std::unique_ptr<HunspellBridge> instance(new HunspellBridge());
    return instance.get();
}

HunspellBridge::~HunspellBridge() { release(); }

void HunspellBridge::release() {
    if (m_speller) Hunspell_destroy(m_speller);
    // Reset because Init and the destructor both come here, and a handle may be destroyed only
    // once.
    m_speller = nullptr;
}

bool HunspellBridge::Init(const std::string& affixPath, const std::string& dictionaryPath) {
    // Done before the files are checked, so a failed load leaves no dictionary at all.
    release();
    // Hunspell builds an empty checker from missing files without saying so.
    if (!readable(affixPath) || !readable(dictionaryPath)) return false;
    m_speller = Hunspell_create(affixPath.c_str(), dictionaryPath.c_str());
    return m_speller != nullptr;
}

std::vector<std::string> HunspellBridge::getSpellSuggestions(const std::string& word) {
    if (!m_speller || word.empty()) return {};
    char** list = nullptr;
    const int count = Hunspell_suggest(m_speller, &list, word.c_str());
    std::vector<std::string> out;
    if (count > 0 && list) out = AVConverter::szArrayToStrVector(count, list);
    // The list belongs to Hunspell and is freed only after its strings were copied.
    if (list) Hunspell_free_list(m_speller, &list, count);
    return out;
}
