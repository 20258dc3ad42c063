// Syllable splitting of the standard Bopomofo table.
#include "tables/BpmfTable.h"

#include "tables/ZTOneToOneKeyboardLayout.h"

// Maps keys one to one to symbols through ZTOneToOneKeyboardLayout, then has the base class put
// the code in legal order unless the first key is punctuation.
BpmfTable::BpmfTable(DAOFactory* factory)
    : BPMFBasedIMTable("bpmf_punctuation", true, KeyboardLayout::Standard, false, 4, factory)
{
}

std::vector<SequencePackage> BpmfTable::getSequencePackages(const std::string& keys)
{
    const std::string code = convertKeystrokesToCode(keys);
    // The empty test must come first, since front() on an empty string is undefined.
    const bool punctuation = !keys.empty() && isPunctuation(keys.front());
    return {packageInLegalOrder(keys, code, punctuation)};
}

std::string BpmfTable::getSpecialModeRepresentation(const std::string& keys)
{
    return ZTOneToOneKeyboardLayout(this).convertKeystrokesToCode(keys);
}

std::string BpmfTable::convertKeystrokesToCode(const std::string& keys)
{
    return ZTOneToOneKeyboardLayout(this).convertKeystrokesToCode(keys);
}
