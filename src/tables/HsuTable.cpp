// The Hsu table's answers over the Hsu layout.
#include "tables/HsuTable.h"

#include "tables/ZTHsuKeyboardLayout.h"

// Answers for the table "hsu" through the Hsu layout: keys become a code, which is packaged in
// typed or legal order, and the end-key test reads the package's legal keystrokes. The key q
// stands apart, as it counts as valid and rotates candidates.
HsuTable::HsuTable(DAOFactory* factory) : BPMFBasedIMTable("hsu", true, KeyboardLayout::Hsu, true, 4, factory)
{
}

std::string HsuTable::convertKeystrokesToCode(const std::string& keys)
{
    return ZTHsuKeyboardLayout().convertKeystrokesToCode(keys);
}

std::vector<SequencePackage> HsuTable::getSequencePackages(const std::string& keys)
{
    const std::string converted = convertKeystrokesToCode(keys);
    // A key string the table knows as a whole code keeps its typed order.
    const bool keepTyped = keys.size() < 2 || !getOneValueByKey(keys).empty();
    // Fewer than two keys have no order to change, so for them the table is not asked.
    return {packageInLegalOrder(keys, converted, keepTyped)};
}

bool HsuTable::isEndKeyTriggered(const SequencePackage& package)
{
    const std::string& keys = package.legalKeystrokes;
    if (keys.empty()) return false;
    return isEndKey(keys.back()) || ZTHsuKeyboardLayout::isHsuEndKeyTriggered(keys);
}

std::vector<std::string> HsuTable::selectionKeySets()
{
    return {"asdfzxcv", "12345678", "asdfghjk"};
}

bool HsuTable::isKeyForRotatingTopCandidates(const OVInputCommand& key, bool spaceRotates)
{
    if (IMTable::isKeyForRotatingTopCandidates(key, spaceRotates)) return true;
    return !key.withShift() && key.lowerCode() == 'q';
}

std::string HsuTable::isKeyValid(const std::string& typedSoFar, char key)
{
    // Answered before the key rows are asked, so q is valid even when the table has no row for it.
    if (key == 'q' || key == 'Q') return std::string(1, key);
    return DAOIMTable::isKeyValid(typedSoFar, key);
}

bool HsuTable::isAlphaNum(const OVInputCommand& key)
{
    // Shift with q lands here, since rotation asks for q without Shift.
    return key.withShift() || key.isDigit();
}

bool HsuTable::allowTypingNumbers()
{
    return true;
}

std::string HsuTable::getSpecialModeRepresentation(const std::string& keys)
{
    return keys;
}
