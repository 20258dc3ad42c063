// Digit handling of the Simplex table.
#include "tables/SimplexTable.h"

// Binds the generic table to the code table "Simplex" and makes digits and Shift keys count as
// alphanumeric input.
SimplexTable::SimplexTable(DAOFactory* factory)
    : IMTableWithDefaultDbs("Simplex", false, KeyboardLayout::Radical, true, 2, factory)
{
}

bool SimplexTable::isAlphaNum(const OVInputCommand& key)
{
    return key.withShift() || key.isDigit();
}

bool SimplexTable::allowTypingNumbers()
{
    return true;
}
