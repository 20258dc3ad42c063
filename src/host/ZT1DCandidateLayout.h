// The cells of a one-dimensional candidate view: key-label cells besides the base's cells and rows.
#pragma once

#include "host/ZTBaseCandidateLayout.h"

class ZT1DCandidateLayout : public ZTBaseCandidateLayout {
public:
    void reset() override {
        ZTBaseCandidateLayout::reset();
        indexRegion.clear();
        candidateColumn = ZeltoPlatform::Rect();
        indexColumn = ZeltoPlatform::Rect();
    }

    std::vector<ZeltoPlatform::Rect> indexRegion;  ///< one key-label cell per row
    ZeltoPlatform::Rect candidateColumn;           ///< around the candidate cells
    ZeltoPlatform::Rect indexColumn;               ///< around the key-label cells
};
