// The screens the windows are shown on, in the system's order, with the main screen.
#include "platform/Screens.h"

#include <utility>

namespace ZeltoPlatform {

// Keeps one ordered screen list with a main index and answers point lookups by scanning it, so the
// first match wins where frames overlap or touch. The instance starts through reset(), which
// itself uses set(). Lookups return pointers into the list, so don't keep them across either call.
Screens& Screens::shared() {
    static Screens screens;
    return screens;
}

Screens::Screens() { reset(); }

void Screens::reset() {
    const Rect frame(0, 0, 1440, 900);
    set({Screen{frame, Rect(0, 0, frame.width(), frame.height() - kMenuBarHeight)}}, 0);
}

void Screens::set(std::vector<Screen> screens, std::size_t mainIndex) {
    m_screens = std::move(screens);
    m_main = mainIndex;
}

// The bounds test also covers an empty list.
const Screen* Screens::mainScreen() const { return m_main < m_screens.size() ? &m_screens[m_main] : nullptr; }

const Screen* Screens::screenContaining(Point p) const {
    for (const Screen& s : m_screens)
        if (s.frame.containsWithEdges(p)) return &s;
    return nullptr;
}

const Screen* Screens::screenWhoseVisibleFrameContains(Point p) const {
    for (const Screen& s : m_screens)
        if (s.visibleFrame.containsWithEdges(p)) return &s;
    return nullptr;
}

}  // namespace ZeltoPlatform
