// The engine-side module of the English input method.
#pragma once

#include <string>

#include "framework/OVInputMethodBase.h"

class OVDictionary;
class OVService;

/// Makes one English context per client; every context opens its own connections to the English files under
/// the installed and user-data folders. Settings section and service are not owned. Main thread only.
class ZODOVerezud : public OVInputMethodBase {
public:
    /// The module's folder is moduleFolder (UTF-8, may be empty) joined with "ZODOVerezud"; nothing reads it.
    ZODOVerezud(OVDictionary* settings, OVService* service, const char* moduleFolder);

    /// "English Typing" for every locale.
    std::string localizedName(const char* locale) const override;
    using OVInputMethodBase::localizedName;
    /// Keeps both for the next contexts; nothing else.
    void update(OVDictionary* settings, OVService* service) override;
    bool isChineseInputMethod() override;
    /// A new English context over this module, owned by the caller.
    OVInputMethodContext* newContext() override;

    OVDictionary* settings() const { return m_settings; }
    OVService* service() const { return m_service; }
    const std::wstring& modulePath() const { return m_modulePath; }

private:
    std::wstring m_modulePath;
    OVService* m_service;
    OVDictionary* m_settings;
};
