// What every input method shares: its identifier, its cached context and its type.
#pragma once

#include "framework/OVInputMethod.h"

#include <string>

class OVInputMethodBase : public OVInputMethod {
public:
    /// Deletes the cached context.
    ~OVInputMethodBase() override;
    OVInputMethodBase(const OVInputMethodBase&) = delete;
    OVInputMethodBase& operator=(const OVInputMethodBase&) = delete;

    std::string identifier() const override;
    /// The cached context; the first call makes it with newContext(), and it is never replaced.
    OVInputMethodContext* context() override;
    bool hasContextCreated() override;
    /// 0 for a non-Chinese method; else by identifier: Zhuyin layouts 1, Pinyin 3, Cangjie 2,
    /// Simplex 4, any other 2.
    int Type() override;

protected:
    explicit OVInputMethodBase(const std::string& identifier = std::string());

    std::string m_identifier;

private:
    OVInputMethodContext* m_context = nullptr;
};
