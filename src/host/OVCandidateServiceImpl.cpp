// The host's candidate service: the one-row, one-column and grid panels, one of them current.
#include "host/OVCandidateServiceImpl.h"

#include <memory>

#include "host/ZT1DHorizontalCandidateView.h"
#include "host/ZT1DVerticalCandidateView.h"
#include "host/ZT2DCandidateView.h"

namespace VovuDezezev {

namespace {

// Owns three panels, each built with a factory that makes a new view per call, and hands out the
// one that is current. Hiding, updating, resetting and font changes go to all three and not just
// to the current one, so a panel left behind by a switch is taken off the screen as well.
template <class View>
ZTCandidateController::ViewFactory viewClass() {
    return [] { return std::make_unique<View>(); };
}

}  // namespace

OVCandidateServiceImpl::OVCandidateServiceImpl(OVLoaderService* loaderService)
    : m_horizontal(viewClass<ZT1DHorizontalCandidateView>(), loaderService, false),
      m_vertical(viewClass<ZT1DVerticalCandidateView>(), loaderService, false),
      m_twoDimensional(viewClass<ZT2DCandidateView>(), loaderService, true) {}

OVCandidatePanel* OVCandidateServiceImpl::currentCandidatePanel() {
    // The fallback is stored, so the vertical panel stays current until another is asked for.
    if (m_current == nullptr) m_current = &m_vertical;
    return m_current;
}

void OVCandidateServiceImpl::hideAllCandidate() {
    // Only the wish changes here; a panel hidden and shown again before updateAllVisibility keeps
    // its window as it was.
    for (OVCandidatePanelImpl* p : {&m_horizontal, &m_vertical, &m_twoDimensional}) p->hide();
}

void OVCandidateServiceImpl::updateAllVisibility() {
    for (OVCandidatePanelImpl* p : {&m_horizontal, &m_vertical, &m_twoDimensional}) p->updateVisibility();
}

bool OVCandidateServiceImpl::isAnyNeedToUpdate() {
    for (OVCandidatePanelImpl* p : {&m_horizontal, &m_vertical, &m_twoDimensional})
        if (p->isNeedToUpdate()) return true;
    return false;
}

void OVCandidateServiceImpl::resetAll() {
    for (OVCandidatePanelImpl* p : {&m_horizontal, &m_vertical, &m_twoDimensional}) p->reset();
}

void OVCandidateServiceImpl::applyFontSettings(const char* fontName, unsigned int size) {
    for (OVCandidatePanelImpl* p : {&m_horizontal, &m_vertical, &m_twoDimensional}) p->applyFontSettings(fontName, size);
}

}  // namespace VovuDezezev
