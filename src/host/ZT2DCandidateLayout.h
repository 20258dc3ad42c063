// The cells of the grid candidate view: header, captions, back and next cells, candidate cells with their (column, row).
#pragma once

#include "host/ZTBaseCandidateLayout.h"

class ZT2DCandidateLayout : public ZTBaseCandidateLayout {
public:
    void reset() override {
        ZTBaseCandidateLayout::reset();
        candidateRegionIndex.clear();
        candidateTypeRegion.clear();
        pageBackRegion.clear();
        pageBackRegionIndex.clear();
        pageNextRegion.clear();
        pageNextRegionIndex.clear();
        headerRegion.clear();
    }

    std::vector<ZeltoPlatform::Point> candidateRegionIndex;  ///< (column 2..9, row) per candidate cell
    std::vector<ZeltoPlatform::Rect> candidateTypeRegion;    ///< one caption cell per row
    std::vector<ZeltoPlatform::Rect> pageBackRegion;         ///< one back cell per row (column 1)
    std::vector<ZeltoPlatform::Point> pageBackRegionIndex;   ///< (1, row)
    std::vector<ZeltoPlatform::Rect> pageNextRegion;         ///< one next cell per row (column 10)
    std::vector<ZeltoPlatform::Point> pageNextRegionIndex;   ///< (10, row)
    std::vector<ZeltoPlatform::Rect> headerRegion;           ///< the header line's eleven cells
};
