// The cell rectangles every candidate view lays out: candidate cells, rows and the frame.
#pragma once

#include <vector>

#include "platform/Geometry.h"

/// In the view's flipped coordinates, in points.
class ZTBaseCandidateLayout {
public:
    virtual ~ZTBaseCandidateLayout() = default;
    /// The frame becomes the empty rectangle at 0,0; both lists are emptied.
    virtual void reset() {
        candidateRegion.clear();
        rowRegion.clear();
        frameRegion = ZeltoPlatform::Rect();
    }

    std::vector<ZeltoPlatform::Rect> candidateRegion;  ///< one candidate cell each
    std::vector<ZeltoPlatform::Rect> rowRegion;        ///< one row (what reacts to the pointer) each
    ZeltoPlatform::Rect frameRegion;                   ///< the whole drawn frame; its size is the view's
};
