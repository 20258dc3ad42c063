// The host's reading of one candidate page ("CurrentPage" or "TwoDCurrentPage" XML).
#pragma once

#include <string>
#include <vector>

struct SinglePageModelOnlyForOS {
    /// The page read from UTF-8 page XML; empty or unreadable text gives the empty page.
    static SinglePageModelOnlyForOS deserializeFromXML(const std::string& xml);

    std::vector<std::string> items;  ///< UTF-8 items of the selected category.
    int currentItemIndex = 0;
    int pageNumber = 0;
    int pageCount = 0;
    bool containsIndexRegion = false;
    bool forceVertical = false;
    bool is2D = false;
    std::string keys;
};
