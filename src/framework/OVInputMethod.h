// An engine module that types text: its per-client contexts and its kind of table.
#pragma once

#include "framework/OVModule.h"

#include <string>

class OVInputMethodContext;

class OVInputMethod : public OVModule {
public:
    /// "OVInputMethod".
    std::string moduleType() const override;
    /// Every input method applies its settings itself.
    void update(OVDictionary* settings, OVService* service) override = 0;
    /// The module's own context, made on first use and kept by the module.
    virtual OVInputMethodContext* context() = 0;
    virtual bool hasContextCreated() = 0;
    virtual bool isChineseInputMethod() = 0;
    /// 0 English, 1 Zhuyin layouts, 2 Cangjie and other shape tables, 3 Pinyin, 4 Simplex.
    virtual int Type() = 0;
    /// A new context owned by the caller.
    virtual OVInputMethodContext* newContext() = 0;
};
