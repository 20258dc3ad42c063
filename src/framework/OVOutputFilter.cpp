// The output-filter family's name.
#include "framework/OVOutputFilter.h"

std::string OVOutputFilter::moduleType() const
{
    return "OVOutputFilter";
}
