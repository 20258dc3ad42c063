// A borderless, see-through window that floats above every other and never becomes the main window.
#pragma once

#include <string>

#include "platform/Window.h"

class CVFloatingWindow : public ZeltoPlatform::Window {
public:
    /// Seconds a frame change with animation takes.
    static constexpr double kResizeTime = 0.05;

    /// Borderless over the content rectangle, clear background, not opaque, with a shadow, one
    /// level above the shielding window.
    explicit CVFloatingWindow(const ZeltoPlatform::Rect& contentRect);

    std::string kind() const override { return "CVFloatingWindow"; }
    bool canBecomeKeyWindow() const override { return true; }
    bool canBecomeMainWindow() const override { return false; }
    double animationResizeTime(const ZeltoPlatform::Rect&) const override { return kResizeTime; }
};
