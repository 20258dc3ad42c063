// What every input method shares.
#include "framework/OVInputMethodBase.h"

#include "framework/InputMethodNames.h"
#include "framework/OVInputMethodContext.h"

// Holds the identifier and one lazily made context, and derives the method's type from its name.
// The context belongs to this object from the first context() call until the destructor, so
// callers must not delete it.
OVInputMethodBase::OVInputMethodBase(const std::string& identifier) : m_identifier(identifier) {}

OVInputMethodBase::~OVInputMethodBase()
{
    delete m_context;
}

std::string OVInputMethodBase::identifier() const
{
    return m_identifier;
}

OVInputMethodContext* OVInputMethodBase::context()
{
    if (!m_context) {
        // Should newContext() return null, nothing is cached and the next call tries again.
        m_context = newContext();
    }
    return m_context;
}

bool OVInputMethodBase::hasContextCreated()
{
    return m_context != nullptr;
}

int OVInputMethodBase::Type()
{
    if (!isChineseInputMethod()) {
        return 0;
    }
    // Asks the virtual identifier(), so a subclass that overrides it is classified by its own
    // answer.
    const std::string id = identifier();
    struct Entry {
        const std::string& name;
        int type;
    };
    // Checked in this order; the first match decides.
    const Entry entries[] = {
        {InputMethodNames::Bpmf_punctuation, 1}, {InputMethodNames::Hsu, 1},
        {InputMethodNames::Eten, 1},             {InputMethodNames::Eten26, 1},
        {InputMethodNames::Pinyin, 3},           {InputMethodNames::Tongyong, 3},
        {InputMethodNames::Cangjie, 2},          {InputMethodNames::Simplex, 4},
    };
    for (const Entry& entry : entries) {
        if (id == entry.name) {
            return entry.type;
        }
    }
    // Chinese methods not listed above count as shape tables.
    return 2;
}
