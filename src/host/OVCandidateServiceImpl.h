// The host's candidate service: the one-row, one-column and grid panels, one of them current.
#pragma once

#include "framework/VovuDezezev/OVCandidateService.h"
#include "host/OVCandidatePanelImpl.h"

namespace VovuDezezev {

class OVCandidateServiceImpl : public OVCandidateService {
public:
    /// Builds the horizontal, vertical and grid panels in that order; none is current. The loader
    /// service is not kept.
    explicit OVCandidateServiceImpl(OVLoaderService* loaderService);

    /// The current panel; the vertical one when none has been chosen yet.
    OVCandidatePanel* currentCandidatePanel() override;
    /// The same as currentCandidatePanel: a current grid panel stays current.
    OVCandidatePanel* useOneDimensionalCandidatePanel() override { return currentCandidatePanel(); }
    OVCandidatePanel* useHorizontalCandidatePanel() override { return m_current = &m_horizontal; }
    OVCandidatePanel* useVerticalCandidatePanel() override { return m_current = &m_vertical; }
    OVCandidatePanel* useTwoDimensionalCandidatePanel() override { return m_current = &m_twoDimensional; }
    void hideAllCandidate() override;
    void updateAllVisibility() override;
    bool isAnyNeedToUpdate() override;
    void resetAll() override;
    void applyFontSettings(const char* fontName, unsigned int size) override;

    OVCandidatePanelImpl& horizontalPanel() { return m_horizontal; }
    OVCandidatePanelImpl& verticalPanel() { return m_vertical; }
    OVCandidatePanelImpl& twoDimensionalPanel() { return m_twoDimensional; }

private:
    OVCandidatePanelImpl m_horizontal;
    OVCandidatePanelImpl m_vertical;
    OVCandidatePanelImpl m_twoDimensional;
    OVCandidatePanelImpl* m_current = nullptr;
};

}  // namespace VovuDezezev
