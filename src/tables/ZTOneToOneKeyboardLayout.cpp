// One-to-one conversion of keys through a table's key rows.
#include "tables/ZTOneToOneKeyboardLayout.h"

#include "tables/DAOIMTable.h"
#include "tables/IMTableSchema.h"

// Joins the symbol that each key's row gives, folding capitals to lower case for the lookup, so
// the code may hold fewer or more bytes than there were keys.
std::string ZTOneToOneKeyboardLayout::convertKeystrokesToCode(const std::string& keys)
{
    std::string code;
    for (char key : keys) code += getBoPoMoFoByKey(key);
    return code;
}

std::string ZTOneToOneKeyboardLayout::getBoPoMoFoByKey(char key)
{
    const char lower = (key >= 'A' && key <= 'Z') ? static_cast<char>(key - 'A' + 'a') : key;
    return m_table->getOneValueByKey(std::string(IMTableSchema::KeyPrefix) + lower);
}
