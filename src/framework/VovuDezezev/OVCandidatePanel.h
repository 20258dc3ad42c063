// One of the host's candidate panels (one row, one column or grid) as input methods drive it.
#pragma once

#include "framework/VovuDezezev/OVBase.h"

#include <string>

namespace VovuDezezev {

/// A screen point, in the platform's points, origin at the bottom left.
struct OVPanelPoint {
    double x = 0;
    double y = 0;
};

class OVCandidatePanel : public OVBase {
public:
    /// Wants the panel hidden; the window follows at updateVisibility().
    virtual void hide() = 0;
    /// Wants the panel shown; the window follows at updateVisibility().
    virtual void show() = 0;
    /// Loads a "CurrentPage" or "TwoDCurrentPage" document (UTF-8) into the panel's view.
    virtual void updateDisplay(const std::string& pageXml) = 0;
    /// Whether the window's visibility differs from the wanted one.
    virtual bool isNeedToUpdate() = 0;
    /// The wanted visibility.
    virtual bool isVisible() = 0;
    /// Not visible, window hidden, view reloaded.
    virtual void reset() = 0;
    virtual bool isTwoDimensionalPanel() const = 0;
    /// Places the top-left corner at the point; height is the adjustment used near the screen bottom.
    virtual void setPanelOrigin(OVPanelPoint origin, double height) = 0;
    /// Shows or hides the window to match the wanted visibility.
    virtual void updateVisibility() = 0;
    /// fontName may be null (the default font); size in points.
    virtual void applyFontSettings(const char* fontName, unsigned int size) = 0;
};

}  // namespace VovuDezezev
