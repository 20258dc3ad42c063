// The candidate window an engine writes its pages to.
#pragma once

#include "framework/OVBase.h"

#include <string>

class OVCandidate : public OVBase {
public:
    /// Takes the page to show: a "CurrentPage" or "TwoDCurrentPage" document (UTF-8).
    virtual OVCandidate* append(const std::string& pageXml) = 0;
    virtual OVCandidate* hide() = 0;
    virtual OVCandidate* show() = 0;
    /// Hands the page to the panel that fits it.
    virtual OVCandidate* update() = 0;
    /// Whether the candidate window is wanted on screen.
    virtual bool onScreen() = 0;
};
