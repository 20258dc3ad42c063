// The engine-facing candidate window over the host's candidate service and its three panels.
#pragma once

#include "framework/OVCandidate.h"

#include <string>

class OVDictionary;

namespace VovuDezezev {
class OVCandidateService;
class OVLoaderService;
}  // namespace VovuDezezev

/// Host objects are not owned; while the candidate service is null the operations do nothing.
class MVCandidate : public OVCandidate {
public:
    /// settings: the section read for "*CandidateUseVerticalMode"; not owned.
    explicit MVCandidate(OVDictionary* settings);
    MVCandidate(const MVCandidate&) = delete;
    MVCandidate& operator=(const MVCandidate&) = delete;

    /// Keeps the page XML (UTF-8) for the next update().
    MVCandidate* append(const std::string& pageXml) override;
    /// Hides every panel.
    MVCandidate* hide() override;
    /// Shows the current panel.
    MVCandidate* show() override;
    /// Hides every panel, picks the grid, one-column or one-row panel for the page and the
    /// settings, and hands it the page; the panel is shown only by show().
    MVCandidate* update() override;
    /// Whether the current panel is wanted visible; false without a candidate service.
    bool onScreen() override;

    VovuDezezev::OVCandidateService* candidateService = nullptr;
    VovuDezezev::OVLoaderService* loaderService = nullptr;  ///< kept for the host; not used here

private:
    bool verticalSetting() const;

    std::string m_pageXml;
    OVDictionary* m_settings;
};
