// The ETen 26-key table's answers over its layout.
#include "tables/Eten26Table.h"

#include "tables/ZTEten26KeyboardLayout.h"

// Turns typed keys into a Bopomofo code through the ETen 26-key layout and hands both to the base
// class for ordering. The layout object is built afresh for each conversion and needs no table.
Eten26Table::Eten26Table(DAOFactory* factory)
    : BPMFBasedIMTable("eten26", true, KeyboardLayout::Eten26, false, 5, factory)
{
}

std::string Eten26Table::convertKeystrokesToCode(const std::string& keys)
{
    return ZTEten26KeyboardLayout().convertKeystrokesToCode(keys);
}

std::vector<SequencePackage> Eten26Table::getSequencePackages(const std::string& keys)
{
    return {packageInLegalOrder(keys, convertKeystrokesToCode(keys), keys.size() < 2)};
}

bool Eten26Table::isEndKeyTriggered(const SequencePackage& package)
{
    const std::string& keys = package.legalKeystrokes;
    // back() on an empty string is undefined, so this test must come first.
    if (keys.empty()) return false;
    return isEndKey(keys.back()) || ZTEten26KeyboardLayout::isEten26EndKeyTriggered(keys);
}

bool Eten26Table::isAlphaNum(const OVInputCommand& key)
{
    // Digits count even without Shift.
    return key.withShift() || key.isDigit();
}

std::string Eten26Table::getSpecialModeRepresentation(const std::string& keys)
{
    return keys;
}
