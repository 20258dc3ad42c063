// The ETen table's syllable split over its key rows.
#include "tables/EtenTable.h"

#include "tables/ZTOneToOneKeyboardLayout.h"

// Converts keys through a one-to-one layout that reads this table, then lets the base class put
// the code in legal order. The special-mode display uses the same conversion, but keeps typed
// order because it skips the reordering.
EtenTable::EtenTable(DAOFactory* factory) : BPMFBasedIMTable("eten", true, KeyboardLayout::Eten, false, 5, factory)
{
}

std::string EtenTable::convertKeystrokesToCode(const std::string& keys)
{
    return ZTOneToOneKeyboardLayout(this).convertKeystrokesToCode(keys);
}

std::vector<SequencePackage> EtenTable::getSequencePackages(const std::string& keys)
{
    return {packageInLegalOrder(keys, convertKeystrokesToCode(keys), keys.size() < 2)};
}

std::string EtenTable::getSpecialModeRepresentation(const std::string& keys)
{
    return ZTOneToOneKeyboardLayout(this).convertKeystrokesToCode(keys);
}
