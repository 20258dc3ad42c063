// The engine-facing candidate window over the host's panels.
#include "framework/MVCandidate.h"

#include "framework/OVDictionary.h"
#include "framework/VovuDezezev/OVCandidatePanel.h"
#include "framework/VovuDezezev/OVCandidateService.h"
#include "util/SinglePageModelOnlyForOS.h"

// Keeps the page an engine appends and, on update(), reads it to choose among the host's three
// panels and hands the chosen one the text. The calls go append(), update(), show(). show() and
// onScreen() ask the service for its current panel instead of remembering the one chosen here.
MVCandidate::MVCandidate(OVDictionary* settings) : m_settings(settings) {}

MVCandidate* MVCandidate::append(const std::string& pageXml)
{
    m_pageXml = pageXml;
    return this;
}

MVCandidate* MVCandidate::hide()
{
    if (candidateService) {
        candidateService->hideAllCandidate();
    }
    return this;
}

MVCandidate* MVCandidate::show()
{
    if (candidateService) {
        candidateService->currentCandidatePanel()->show();
    }
    return this;
}

MVCandidate* MVCandidate::update()
{
    if (!candidateService) {
        return this;
    }
    // Done before the choice, since the new page may go to another panel and the old one would
    // stay up beside it.
    hide();
    const SinglePageModelOnlyForOS page = SinglePageModelOnlyForOS::deserializeFromXML(m_pageXml);
    VovuDezezev::OVCandidatePanel* panel;
    if (page.is2D) {
        panel = candidateService->useTwoDimensionalCandidatePanel();
    } else {
        // A page can force the column but not the row: without forceVertical the setting decides.
        panel = page.forceVertical || verticalSetting()
                    ? candidateService->useVerticalCandidatePanel()
                    : candidateService->useHorizontalCandidatePanel();
    }
    panel->updateDisplay(m_pageXml);
    return this;
}

bool MVCandidate::verticalSetting() const
{
    // Without a settings section the setting reads as its default, vertical.
    return !m_settings || m_settings->getIntegerWithDefault("*CandidateUseVerticalMode", 1) == 1;
}

bool MVCandidate::onScreen()
{
    return candidateService && candidateService->currentCandidatePanel()->isVisible();
}
