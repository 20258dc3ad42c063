// The screens the windows are shown on, in the system's order, with the main screen.
#pragma once

#include <vector>

#include "platform/Geometry.h"

namespace ZeltoPlatform {

/// One screen in screen coordinates; the visible frame leaves out the menu bar (and a Dock).
struct Screen {
    Rect frame;
    Rect visibleFrame;
};

/// The process's screens. Headless: a configurable list that tests and drivers set; by default one
/// 1440 x 900 screen whose visible frame leaves out a 25-point menu bar at the top.
class Screens {
public:
    /// The process-wide list.
    static Screens& shared();

    /// Back to the one default screen.
    void reset();
    /// Replaces the list (system order) and names the main screen by its index; an index outside
    /// the list leaves no main screen.
    void set(std::vector<Screen> screens, std::size_t mainIndex = 0);

    const std::vector<Screen>& all() const { return m_screens; }
    /// The main screen; null when there is none.
    const Screen* mainScreen() const;
    /// The first screen, in system order, whose frame holds the point, edges included; null when
    /// none does.
    const Screen* screenContaining(Point p) const;
    /// The same test against each screen's visible frame.
    const Screen* screenWhoseVisibleFrameContains(Point p) const;

    static constexpr double kMenuBarHeight = 25;

private:
    Screens();
    std::vector<Screen> m_screens;
    std::size_t m_main = 0;
};

}  // namespace ZeltoPlatform
