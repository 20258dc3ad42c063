// The personal pack's password: a setting of config.xml, held only while a pack is written or read.
#pragma once

#include <string>

/// The password of "personalPackPassword" in "GlobalSetting", read without storing a default;
/// when it is missing the fixed default applies, so packs move between installations that keep
/// it. The text is wiped from memory when the object ends. Never log or show it.
class PackPassword {
public:
    /// The settings key.
    static const char* const kSettingKey;  // "personalPackPassword"

    /// Reads the user-data folder's "config.xml".
    PackPassword();
    /// Reads the settings file at path (UTF-8); a missing or unreadable file gives the default.
    explicit PackPassword(const std::string& configPath);
    ~PackPassword();
    PackPassword(const PackPassword&) = delete;
    PackPassword& operator=(const PackPassword&) = delete;

    const std::string& text() const { return m_text; }

private:
    std::string m_text;
};

/// Overwrites the bytes of the text with zeros, then empties it.
void wipeSecret(std::string& text);
