// The input-method family's name.
#include "framework/OVInputMethod.h"

std::string OVInputMethod::moduleType() const
{
    return "OVInputMethod";
}
