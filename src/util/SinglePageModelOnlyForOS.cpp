// The host's reading of one candidate page ("CurrentPage" or "TwoDCurrentPage" XML).
#include "util/SinglePageModelOnlyForOS.h"

#include "util/AVXmlReading.h"

#include <tinyxml.h>

#include <cstring>

// Flattens page XML into one page: the items of the selected category only, plus the page's
// numbers, keys and flags. The local document owns the element tree, so all that is kept is copied
// into the page before it goes out of scope.
SinglePageModelOnlyForOS SinglePageModelOnlyForOS::deserializeFromXML(const std::string& xml) {
    SinglePageModelOnlyForOS page;
    TiXmlDocument doc;
    const TiXmlElement* root = AVXmlReading::parseRoot(doc, xml);
    if (root == nullptr) return page;

    const int selected = AVXmlReading::readInt(AVXmlReading::childText(root, "CurrentCategoryIndex"));
    if (const TiXmlElement* candidates = root->FirstChildElement("Candidates")) {
        int index = 0;
        for (const TiXmlElement* category = candidates->FirstChildElement("Category"); category != nullptr;
             category = category->NextSiblingElement("Category"), ++index) {
            // Categories are counted from 0 in document order: with index 1 the second one is
            // read, and an index past the last leaves items empty.
            if (index != selected) continue;
            for (const TiXmlElement* item = category->FirstChildElement("Item"); item != nullptr;
                 item = item->NextSiblingElement("Item")) {
                // An empty Item has no text node; pushing "" for it keeps the positions of the
                // later items unchanged.
                const char* text = item->GetText();
                page.items.push_back(text == nullptr ? "" : text);
            }
            break;
        }
    }
    // Only the exact text "true" sets a flag; other text clears it, and a missing element leaves
    // the default.
    auto flag = [root](const char* name, bool& field) {
        if (const char* text = AVXmlReading::childText(root, name)) field = std::strcmp(text, "true") == 0;
    };
    AVXmlReading::readChildInt(root, "CurrentItemIndex", page.currentItemIndex);
    AVXmlReading::readChildInt(root, "PageNumber", page.pageNumber);
    AVXmlReading::readChildInt(root, "PageCount", page.pageCount);
    AVXmlReading::readChildText(root, "Keys", page.keys);
    flag("ContainsIndexRegion", page.containsIndexRegion);
    flag("ForceVertical", page.forceVertical);
    page.is2D = root->ValueStr() == "TwoDCurrentPage";
    return page;
}
