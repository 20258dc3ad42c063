// The key sequence of the syllable being typed, split by its table.
#include "tables/ZTKeySequence.h"

#include "tables/DAOIMTable.h"

namespace {

char asciiLower(int code)
{
    // Only A to Z change, whatever the locale; digits and punctuation pass through as they are.
    if (code >= 'A' && code <= 'Z') return static_cast<char>(code - 'A' + 'a');
    return static_cast<char>(code);
}

}  // namespace

ZTKeySequence::ZTKeySequence(ISequencePolicy* policy, DAOIMTable* table) : m_policy(policy), m_table(table)
{
}

// Rebuilds the packages that the accessors read, so it must run after each change of m_keystrokes.
// m_typedKeys is left alone and may therefore differ from the keys in text and length.
void ZTKeySequence::resplit()
{
    m_packages = m_table->getSequencePackages(m_keystrokes);
    // The display follows the table, so the keys take its legal form without a second dirty call.
    if (m_table->replaceSequenceWithTheLegalOneWhenTyping()) {
        // Only the first package supplies the legal form. If the table returns no package, the
        // pending keys are emptied.
        m_keystrokes = m_packages.empty() ? std::string() : m_packages.front().legalKeystrokes;
    }
}

bool ZTKeySequence::append(const OVInputCommand& key)
{
    // The base class must store the key first, since resplit works on m_keystrokes.
    const bool result = OVKeySequence::append(key);
    m_typedKeys.push_back(asciiLower(key.code()));
    resplit();
    return result;
}

void ZTKeySequence::clear()
{
    OVKeySequence::clear();
    // One blank package instead of none, so codes(), sequences() and keystrokes() each return a
    // single empty string after a clear.
    m_packages.assign(1, SequencePackage());
    m_typedKeys.clear();
}

bool ZTKeySequence::appendValidKey(const OVInputCommand& key)
{
    if (!isKeyValid(key)) return false;
    return append(key);
}

void ZTKeySequence::removeTheLastKey()
{
    OVKeySequence::removeTheLastKey();
    resplit();
    // The two buffers can differ in length once a legal form has replaced the keys, so each drops
    // its own last character and this one is checked for emptiness separately.
    if (!m_typedKeys.empty()) {
        notifyDirty();
        m_typedKeys.pop_back();
    }
}

std::string ZTKeySequence::sequence() const
{
    // Checked before the special mode, so without packages the answer is empty even when typed
    // keys exist.
    if (m_packages.empty()) return std::string();
    if (m_policy && m_policy->isSpecialMode()) return m_typedKeys;
    return m_packages.front().legalKeystrokes;
}

std::string ZTKeySequence::specialModeRepresentation() const
{
    return m_table->getSpecialModeRepresentation(m_typedKeys);
}

std::string ZTKeySequence::representation() const
{
    return m_packages.empty() ? std::string() : m_packages.front().representation;
}

bool ZTKeySequence::isKeyValid(const OVInputCommand& key)
{
    const int c = key.code();
    // A first key with Shift is still put to the table; once keys are pending, only the two
    // wildcards may come with Shift.
    if (!isEmpty() && key.withShift() && c != '*' && c != '?') return false;
    // The table judges the key against the pending keys, possibly already in legal form, and
    // refuses it by returning an empty string.
    return !m_table->isKeyValid(m_keystrokes, static_cast<char>(c)).empty();
}

std::string ZTKeySequence::code() const
{
    return m_packages.empty() ? std::string() : m_packages.front().code;
}

std::vector<std::string> ZTKeySequence::codes() const
{
    std::vector<std::string> out;
    // Same order as sequences() and keystrokes(), so one index names the same package in all
    // three.
    for (const SequencePackage& p : m_packages) out.push_back(p.code);
    return out;
}

std::vector<std::string> ZTKeySequence::sequences() const
{
    std::vector<std::string> out;
    for (const SequencePackage& p : m_packages) out.push_back(p.legalKeystrokes);
    return out;
}

std::vector<std::string> ZTKeySequence::keystrokes() const
{
    std::vector<std::string> out;
    for (const SequencePackage& p : m_packages) out.push_back(p.keystrokes);
    return out;
}

const SequencePackage& ZTKeySequence::sequencePackage() const
{
    // Static so that the returned reference outlives the call. A reference to the first package,
    // in contrast, holds only until the packages are next rebuilt.
    static const SequencePackage empty;
    return m_packages.empty() ? empty : m_packages.front();
}
