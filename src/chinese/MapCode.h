// The mapping-code display: how the word at the caret is typed in another scheme.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "tables/DAOIMTable.h"

class OVDictionary;
class OVService;

/// Follows "*mapCodeType" (0 off, 1 Cangjie, 2 Hanyu Pinyin, 3 Tongyong Pinyin, 4 Bopomofo) and
/// the service's word-focus event, and shows the focused word's codes in that scheme as a notice.
/// The settings and the service may outlive it or not: its listeners do nothing once it is gone.
class MapCode {
public:
    MapCode();
    ~MapCode();
    MapCode(const MapCode&) = delete;
    MapCode& operator=(const MapCode&) = delete;

    /// Listens to "*mapCodeType" of the section and to the service's focused word (neither
    /// owned), then applies the setting: a stored scheme shows its notice once.
    void init(OVDictionary* settings, OVService* service);
    /// Applies "*mapCodeType" (default 0, stored when missing): a changed value switches the
    /// scheme's table (through the process-wide table factory) and shows the scheme's notice,
    /// or "關閉對應碼" for any value but 1 to 4. The same value again does nothing.
    void updateMapCode(OVDictionary* settings);
    /// Shows the codes of the word (UTF-8) in the scheme, "無對應碼" when it has none; nothing
    /// while the display is off.
    void onWordFocusChanged(std::string word);
    /// One line per code: the display form of its first package, then "\n".
    std::string showMapCodeResult(const std::vector<std::string>& codes);

private:
    OVService* m_service = nullptr;
    std::unique_ptr<DAOIMTable> m_table;
    int m_type = 0;
    // Shared with the listeners, which do nothing once it is cleared.
    std::shared_ptr<MapCode*> m_self;
};
