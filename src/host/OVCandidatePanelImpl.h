// One candidate panel of the host: a page model, a candidate window controller and its delegate.
#pragma once

#include <memory>

#include "framework/VovuDezezev/OVCandidatePanel.h"
#include "host/Candidates.h"
#include "host/OVCandidatePanelImplDelegate.h"
#include "host/ZTCandidateController.h"

namespace VovuDezezev {

class OVLoaderService;

class OVCandidatePanelImpl : public OVCandidatePanel {
public:
    /// The loader service is not kept. Fonts start as applyFontSettings(null, 0) makes them.
    OVCandidatePanelImpl(const ZTCandidateController::ViewFactory& viewClass, OVLoaderService* loaderService, bool twoDimensional);
    ~OVCandidatePanelImpl() override;

    void hide() override { m_wantedVisible = false; }
    void show() override { m_wantedVisible = true; }
    /// The model reads the page; the controller lays out the window for it.
    void updateDisplay(const std::string& pageXml) override;
    bool isNeedToUpdate() override { return m_controller->visible() != m_wantedVisible; }
    bool isVisible() override { return m_wantedVisible; }
    /// Not wanted visible, window hidden at once, controller reloaded.
    void reset() override;
    bool isTwoDimensionalPanel() const override { return m_twoDimensional; }
    void setPanelOrigin(OVPanelPoint origin, double height) override;
    void updateVisibility() override;
    /// Size 0 means 16; the size is kept within 12..196; key labels take half of it, at least 10;
    /// a font name that no installed font has falls back to the system font.
    void applyFontSettings(const char* fontName, unsigned int size) override;

    Candidates& candidates() { return m_candidates; }
    ZTCandidateController& controller() { return *m_controller; }

private:
    bool m_wantedVisible = false;
    bool m_twoDimensional;
    Candidates m_candidates;
    std::unique_ptr<ZTCandidateController> m_controller;
    std::unique_ptr<OVCandidatePanelImplDelegate> m_delegate;
};

}  // namespace VovuDezezev
