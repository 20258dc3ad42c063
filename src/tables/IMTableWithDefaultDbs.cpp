// Construction of a keystroke table over the factory's connections.
#include "tables/IMTableWithDefaultDbs.h"

#include "tables/DAOFactory.h"

// Builds a keystroke table whose code and phrase connections come from one factory, replacing a
// null factory argument with the process-wide one before any connection is requested.
DAOFactory* IMTableWithDefaultDbs::resolve(DAOFactory* factory)
{
    return factory ? factory : DAOFactory::getInstance();
}

IMTableWithDefaultDbs::IMTableWithDefaultDbs(const std::string& name, bool isPhonetic, KeyboardLayout::Enum layout,
                                             bool bypassingDigits, int maxKeySequenceLength, DAOFactory* factory)
    : IMTable(name, resolve(factory)->getIMTableDbConnection(), resolve(factory)->getTsiDbConnection(), isPhonetic,
              layout, bypassingDigits, maxKeySequenceLength)
{
    // The base constructor receives only the connections, so the factory itself is handed over
    // once the base exists.
    setFactory(resolve(factory));
}
