// One candidate panel of the host: a page model, a candidate window controller and its delegate.
#include "host/OVCandidatePanelImpl.h"

#include <algorithm>

#include "platform/Font.h"

namespace VovuDezezev {

namespace {

// Ties one page model to one candidate window: the controller draws, and its delegate answers from
// the model that updateDisplay fills. Showing and hiding only record a wish, which
// updateVisibility later carries out on the window, while reset hides it at once. Fonts are looked
// up by name, with the system font for a null, empty or unknown name.
ZeltoPlatform::Font fontOf(const char* name, double size) {
    if (name != nullptr && *name != '\0')
        if (auto named = ZeltoPlatform::FontSystem::shared().fontNamed(name, size)) return *named;
    return ZeltoPlatform::FontSystem::shared().systemFont(size);
}

}  // namespace

OVCandidatePanelImpl::OVCandidatePanelImpl(const ZTCandidateController::ViewFactory& viewClass, OVLoaderService*, bool twoDimensional)
    : m_twoDimensional(twoDimensional),
      m_controller(std::make_unique<ZTCandidateController>(viewClass)),
      m_delegate(std::make_unique<OVCandidatePanelImplDelegate>(&m_candidates)) {
    m_controller->setDelegate(m_delegate.get());
    applyFontSettings(nullptr, 0);
}

OVCandidatePanelImpl::~OVCandidatePanelImpl() = default;

void OVCandidatePanelImpl::updateDisplay(const std::string& pageXml) {
    // The page is read before the reload because the controller's delegate answers from this same
    // model.
    m_candidates.deserializeFromXML(pageXml);
    m_controller->reloadData();
}

void OVCandidatePanelImpl::reset() {
    m_wantedVisible = false;
    m_controller->setVisible(false);
    m_controller->reloadData();
}

void OVCandidatePanelImpl::setPanelOrigin(OVPanelPoint origin, double height) {
    m_controller->setWindowTopLeftPoint(ZeltoPlatform::Point{origin.x, origin.y}, height);
}

void OVCandidatePanelImpl::updateVisibility() {
    if (m_controller->visible() != m_wantedVisible) m_controller->setVisible(m_wantedVisible);
}

void OVCandidatePanelImpl::applyFontSettings(const char* fontName, unsigned int size) {
    // Zero is replaced before the clamp, which would otherwise turn it into 12.
    unsigned int clamped = size == 0 ? 16 : size;
    clamped = std::min(196u, std::max(12u, clamped));
    // Integer halving: 16 gives 8, raised to 10, while 300 is first cut to 196 and gives 98.
    const unsigned int labelSize = std::max(10u, clamped / 2);
    m_controller->setKeyLabelFont(fontOf(fontName, labelSize));
    m_controller->setCandidateFont(fontOf(fontName, clamped));
}

}  // namespace VovuDezezev
