// The host's candidate service: three panels, of which one is current.
#pragma once

#include "framework/VovuDezezev/OVBase.h"

namespace VovuDezezev {

class OVCandidatePanel;

class OVCandidateService : public OVBase {
public:
    /// The current panel, never null; the one-column panel until another is chosen.
    virtual OVCandidatePanel* currentCandidatePanel() = 0;
    /// The current panel, unchanged.
    virtual OVCandidatePanel* useOneDimensionalCandidatePanel() = 0;
    /// Makes the one-row panel current and returns it.
    virtual OVCandidatePanel* useHorizontalCandidatePanel() = 0;
    /// Makes the one-column panel current and returns it.
    virtual OVCandidatePanel* useVerticalCandidatePanel() = 0;
    /// Makes the grid panel current and returns it.
    virtual OVCandidatePanel* useTwoDimensionalCandidatePanel() = 0;
    virtual void hideAllCandidate() = 0;
    virtual void updateAllVisibility() = 0;
    /// Whether any panel's window differs from its wanted visibility.
    virtual bool isAnyNeedToUpdate() = 0;
    virtual void resetAll() = 0;
    /// fontName may be null (the default font); size in points.
    virtual void applyFontSettings(const char* fontName, unsigned int size) = 0;
};

}  // namespace VovuDezezev
