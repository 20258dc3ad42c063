// A push button and a check box.
#include "platform/Button.h"

namespace ZeltoPlatform {

bool Button::performClick() {
    if (!acceptsUserInput()) return false;
    clicked();
    sendAction();
    return true;
}

void CheckBox::setState(int state) {
    m_state = state != 0 ? 1 : 0;
    setNeedsDisplay();
}

}  // namespace ZeltoPlatform
