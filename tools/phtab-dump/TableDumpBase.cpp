// The engine database over the installed tables alone.
#include "TableDumpBase.h"
