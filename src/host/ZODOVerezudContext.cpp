// The host's context of the English input method.
#include "host/ZODOVerezudContext.h"

namespace VovuDezezev {

ZODOVerezudContext::ZODOVerezudContext(OVDictionary* section, OVInputMethodContext* engineContext, MVService* service)
    : EngineContextWrapper(section, engineContext, service, false)
{
}

}  // namespace VovuDezezev
