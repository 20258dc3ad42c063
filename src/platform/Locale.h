// The user's preferred languages, read from the environment as the C library's locale names.
#pragma once

#include <string>
#include <vector>

namespace ZeltoPlatform {

/// The preferred languages as language tags ("zh-TW", "en"), most preferred first.
class Locale {
public:
    Locale() = delete;

    /// Name of the notification a driver or test posts when the current locale changed.
    static const char* const kCurrentLocaleDidChangeNotification;

    /// The languages set by setPreferredLanguages, else those of the environment: each entry of
    /// LANGUAGE (a colon-separated list), else the first non-empty of LC_ALL, LC_MESSAGES and LANG.
    /// "C" and "POSIX" name no language and are left out. Empty when nothing names one.
    static std::vector<std::string> preferredLanguages();
    /// Replaces what preferredLanguages answers (tests and the terminal client).
    static void setPreferredLanguages(const std::vector<std::string>& languages);
    /// Goes back to reading the environment.
    static void resetPreferredLanguages();

    /// A C library locale name as a language tag: "zh_TW.UTF-8" gives "zh-TW", "en_US@euro" gives
    /// "en-US"; "" for "", "C" and "POSIX".
    static std::string languageTag(const std::string& localeName);
};

}  // namespace ZeltoPlatform
