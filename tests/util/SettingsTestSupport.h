// Helpers for the settings tests: a listener that records the views it was called with.
#pragma once

#include <string>
#include <vector>

#include "framework/OVDictionary.h"
#include "util/Function.h"

namespace ZeltoTest {

/// Records every change call: the view it received and that view's value of a key.
class SettingsListener {
public:
    explicit SettingsListener(std::string key = "") : m_key(std::move(key)) {}

    void onChange(OVDictionary* view) {
        views.push_back(view);
        if (!m_key.empty()) values.push_back(view->getString(m_key));
    }
    void onOther(OVDictionary* view) { others.push_back(view); }

    OVDictionary::Handler handler() { return createMemberFun(this, &SettingsListener::onChange); }

    std::vector<OVDictionary*> views;
    std::vector<std::string> values;
    std::vector<OVDictionary*> others;

private:
    std::string m_key;
};

}  // namespace ZeltoTest
