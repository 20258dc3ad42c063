// The keystroke table whose two connections come from the table factory.
#pragma once

#include <string>

#include "tables/IMTable.h"

class DAOFactory;

/// An IMTable over the factory's "imtables.db" and "tsi.db"; extra phrase databases are opened
/// through the same factory.
class IMTableWithDefaultDbs : public IMTable {
public:
    /// Over the given factory (not owned; must outlive the table), or the process-wide one when
    /// null (which throws DbLoadingFailure when it cannot be made). Throws as IMTable does.
    IMTableWithDefaultDbs(const std::string& name, bool isPhonetic, KeyboardLayout::Enum layout, bool bypassingDigits,
                          int maxKeySequenceLength, DAOFactory* factory = nullptr);
    ~IMTableWithDefaultDbs() override = default;

private:
    static DAOFactory* resolve(DAOFactory* factory);
};
