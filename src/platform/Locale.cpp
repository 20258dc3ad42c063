// Preferred languages from LANGUAGE, LC_ALL, LC_MESSAGES and LANG, or as a test set them.
#include "platform/Locale.h"

#include <cstdlib>
#include <memory>

namespace ZeltoPlatform {

// Answers which languages the user prefers, from a process-wide override when one is set and
// otherwise from the environment. The override sits behind a pointer in a function-local static:
// null means read the environment, while a list that is set but empty is still the answer. The
// environment is read afresh on each call, and every locale name found there goes through
// languageTag before it joins the result.
const char* const Locale::kCurrentLocaleDidChangeNotification = "NSCurrentLocaleDidChangeNotification";

namespace {

std::unique_ptr<std::vector<std::string>>& overrideLanguages() {
    static std::unique_ptr<std::vector<std::string>> languages;
    return languages;
}

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

}  // namespace

std::string Locale::languageTag(const std::string& localeName) {
    // With neither '.' nor '@' present the search gives npos, and substr keeps the whole name.
    std::string tag = localeName.substr(0, localeName.find_first_of(".@"));
    if (tag == "C" || tag == "POSIX") return std::string();
    for (char& c : tag) {
        if (c == '_') c = '-';
    }
    return tag;
}

std::vector<std::string> Locale::preferredLanguages() {
    if (overrideLanguages()) return *overrideLanguages();
    std::vector<std::string> languages;
    const std::string list = environment("LANGUAGE");
    std::size_t start = 0;
    // The last entry leaves start one past the size, which ends the loop: "de:en" has size 5, and
    // start runs 0, 3, 6. Empty entries give an empty tag and are dropped.
    while (start <= list.size() && !list.empty()) {
        std::size_t colon = list.find(':', start);
        if (colon == std::string::npos) colon = list.size();
        const std::string tag = languageTag(list.substr(start, colon - start));
        if (!tag.empty()) languages.push_back(tag);
        start = colon + 1;
    }
    if (!languages.empty()) return languages;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const std::string value = environment(name);
        if (value.empty()) continue;
        const std::string tag = languageTag(value);
        if (!tag.empty()) languages.push_back(tag);
        // The first non-empty variable decides even when it names no language: LC_ALL=C yields an
        // empty list and LANG is not consulted.
        break;
    }
    return languages;
}

void Locale::setPreferredLanguages(const std::vector<std::string>& languages) {
    overrideLanguages() = std::make_unique<std::vector<std::string>>(languages);
}

void Locale::resetPreferredLanguages() { overrideLanguages().reset(); }

}  // namespace ZeltoPlatform
