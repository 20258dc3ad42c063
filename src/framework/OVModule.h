// An engine module as the host wrappers see it: its kind, names, settings and activation notices.
#pragma once

#include "framework/OVBase.h"

#include <string>

class OVDictionary;
class OVService;

class OVModule : public OVBase {
public:
    /// The family's name: "OVInputMethod" or "OVOutputFilter".
    virtual std::string moduleType() const = 0;
    /// The module's identifier, e.g. "ZIROZozeziz-cj".
    virtual std::string identifier() const = 0;
    /// The name to show for a locale identifier; the identifier unless a module says otherwise.
    virtual std::string localizedName(const char* locale) const;
    /// The name to show in Traditional Chinese ("zh_TW").
    virtual std::string localizedName() const;
    /// Applies the module's settings section; nothing in the base.
    virtual void update(OVDictionary* settings, OVService* service);
    virtual void onIMSwitchActive();
    virtual void onClientActive();
    virtual void onClientDeactive();
};
