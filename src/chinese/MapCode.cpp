// The mapping-code display: how the word at the caret is typed in another scheme.
#include "chinese/MapCode.h"

#include "chinese/ChineseModuleSettings.h"
#include "framework/OVDictionary.h"
#include "framework/OVService.h"
#include "tables/DAOFactory.h"
#include "util/GeneralUtility.h"

#include <utility>

namespace {

// Turns the scheme number in the settings into a lookup table and answers each focused word with
// its codes as a notice. init registers both handlers and applies the stored setting; after that a
// settings change replaces the table and a focus change reads it.
struct Scheme {
    int type;
    const char* table;
    const char* notice;
};

const Scheme kSchemes[] = {
    {1, "cj", "倉頡對應碼"},
    {2, "pinyin_gcin", "漢語拼音對應碼"},
    {3, "tongyong_gcin", "通用拼音對應碼"},
    {4, "bpmf_punctuation", "注音對應碼"},
};
const char* const kOffNotice = "關閉對應碼";
const char* const kNoCodeNotice = "無對應碼";

}  // namespace

// The handlers the settings and the service keep: they share the display's pointer to itself,
// which its destruction clears.
namespace {

struct SettingHandler : Function<void, OVDictionary*> {
    explicit SettingHandler(std::shared_ptr<MapCode*> o) : owner(std::move(o)) {}
    void operator()(OVDictionary* settings) override {
        if (*owner) (*owner)->updateMapCode(settings);
    }
    std::shared_ptr<MapCode*> owner;
};

struct FocusHandler : Function<void, std::string> {
    explicit FocusHandler(std::shared_ptr<MapCode*> o) : owner(std::move(o)) {}
    void operator()(std::string word) override {
        if (*owner) (*owner)->onWordFocusChanged(word);
    }
    std::shared_ptr<MapCode*> owner;
};

}  // namespace

// The handlers copy this shared pointer, not the raw one, so the cell they test can outlive the
// display.
MapCode::MapCode() : m_self(std::make_shared<MapCode*>(this)) {}

// Handlers that are still registered keep the cell alive; without this reset their null test would
// pass and they would call into a destroyed object.
MapCode::~MapCode() { *m_self = nullptr; }

void MapCode::init(OVDictionary* settings, OVService* service) {
    if (settings) {
        settings->addConfigurationListener(ChineseModuleSettings::setting(ChineseSettingId::MapCodeType).key,
                                           std::make_shared<SettingHandler>(m_self));
    }
    if (service) service->addWordFocusChangedListener(std::make_shared<FocusHandler>(m_self));
    // Must be set before updateMapCode, which sends its notice through this member.
    m_service = service;
    updateMapCode(settings);
}

void MapCode::updateMapCode(OVDictionary* settings) {
    const int value = ChineseModuleSettings::readInteger(settings, ChineseSettingId::MapCodeType);
    // The type starts at 0, so a stored 0 returns here during init and shows no notice; a later
    // change from 2 to 0 gets past, drops the table and shows the off notice.
    if (value == m_type) return;
    m_type = value;
    const char* notice = kOffNotice;
    std::unique_ptr<DAOIMTable> table;
    for (const Scheme& s : kSchemes) {
        if (s.type != value) continue;
        notice = s.notice;
        try {
            table = DAOFactory::getInstance()->createIMTable(s.table);
        } catch (const std::exception& e) {
            // The table stays null after a failure, so focused words are ignored until the setting
            // changes to a scheme whose table loads.
            _grumbleOnly("MapCode: no table for %s: %s", s.table, e.what());
        }
    }
    m_table = std::move(table);
    if (m_service) m_service->notify(notice);
}

void MapCode::onWordFocusChanged(std::string word) {
    if (!m_table) return;
    const std::vector<std::string> codes = m_table->getKeystrokesOfTheWord(word);
    if (!m_service) return;
    m_service->notify(codes.empty() ? std::string(kNoCodeNotice) : showMapCodeResult(codes));
}

std::string MapCode::showMapCodeResult(const std::vector<std::string>& codes) {
    std::string text;
    for (const std::string& code : codes) {
        if (m_table) {
            const std::vector<SequencePackage> packages = m_table->getSequencePackages(code);
            if (!packages.empty()) text += packages.front().representation;
        }
        // Added even for a code without packages, which keeps one line per code: if only the first
        // of two codes has a package, the text is its form, a line break and an empty line.
        text += "\n";
    }
    return text;
}
