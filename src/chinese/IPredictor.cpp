// The predictor interface's construction and its one operation with a body.
#include "chinese/IPredictor.h"

IPredictor::IPredictor(std::size_t rotationTokenIndex, std::size_t rotationCount, DAOIMTable* table,
                       ProfileManager* profiles, IZtph32Bridge* bridge)
    : profileManager(profiles),
      zelto8Adapter(bridge),
      rotationTokenIndex(rotationTokenIndex),
      rotationCount(rotationCount),
      ztph32Bridge(bridge),
      currentIMTable(table)
{
}

bool IPredictor::isCustomizedPedictor()
{
    return false;
}
