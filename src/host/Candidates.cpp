// The candidate page as the host holds it: categories of terms, keys, header, captions and flags.
#include "host/Candidates.h"

#include <cerrno>
#include <cstdlib>
#include <iostream>

#include "platform/XmlDocument.h"
#include "util/AVUtf8.h"

using ZeltoPlatform::XmlDocument;
using ZeltoPlatform::XmlNode;

namespace {

// The first child node of the root's first direct child element of that name, as XML text.
std::string elementText(const XmlNode& root, const char* name) {
    // The XML form keeps escapes as written, which is why the title is read through textContent
    // instead.
    return root.firstChildElement(name).firstChild().xmlString();
}

// Leading decimal digits after blanks, with an optional sign; 0 when there are none.
std::int64_t integerOf(const std::string& text) {
    errno = 0;
    // "12ab" gives 12 and "abc" gives 0; a number out of range becomes the nearest limit of long
    // long.
    const long long v = std::strtoll(text.c_str(), nullptr, 10);
    return static_cast<std::int64_t>(v);
}

// "true" must match exactly, otherwise the number decides: "1" and "-1" are true, while "True",
// "0" and an empty text are false.
bool booleanOf(const std::string& text) { return text == "true" || integerOf(text) != 0; }

std::vector<long> highlightPointsOf(const std::string& value) {
    std::vector<long> points;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = value.find(',', start);
        // An empty piece counts as 0, so "3,,5" gives 3, 0, 5. An empty value would give a single
        // 0, so the caller skips those.
        points.push_back(static_cast<long>(integerOf(value.substr(start, comma == std::string::npos ? std::string::npos : comma - start))));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return points;
}

void diagnose(const std::string& xml, const std::string& reason) {
    std::cerr << "Can't deserialize " << xml << " Exception: " << reason << std::endl;
}

}  // namespace

// Slot 0 is the title and slots 2 to 9 are the key captions, which deserializeFromXML overwrites.
Candidates::Candidates() : header{"\xE6\x96\xB0\xE6\xBE\xA4\xE6\x8B\x93", "", "1", "2", "3", "4", "5", "6", "7", "8", ""} {}

// The header is left alone, so the captions of an earlier page remain wherever the next page
// supplies no key.
void Candidates::reset() {
    index.clear();
    categories.clear();
    caption.clear();
    currentIndex = 0;
    // rows keeps this -1 when a page turns out to have no category.
    currentPage = totalPages = rows = -1;
    isAlwaysHighlight = false;
    isContainsIndexRegion = true;
    isForceVertical = false;
    isOneDimension = true;
    dataSourceName.clear();
    title.clear();
    front.clear();
    rear.clear();
    currentCategoryIndex = 0;
}

void Candidates::deserializeFromXML(const std::string& xml) {
    reset();
    const XmlDocument doc = XmlDocument::parse(xml);
    // A text that does not parse reads as a document without elements.
    const XmlNode root = doc.root();
    // Every other root name, including that of a text that did not parse, means one dimension.
    isOneDimension = root.name() != "TwoDCurrentPage";

    currentPage = integerOf(elementText(root, "PageNumber"));
    totalPages = integerOf(elementText(root, "PageCount"));
    isAlwaysHighlight = booleanOf(elementText(root, "IsAlwaysHighlight"));
    isContainsIndexRegion = booleanOf(elementText(root, "ContainsIndexRegion"));
    isForceVertical = booleanOf(elementText(root, "ForceVertical"));
    currentCategoryIndex = integerOf(elementText(root, "CurrentCategoryIndex"));
    front = elementText(root, "FrontIndicators");
    rear = elementText(root, "RearIndicators");
    // The title is shown as text, so its escapes are resolved ("A&amp;B" reads A&B).
    title = root.firstChildElement("Title").firstChild().textContent();
    // A failed parse leaves the previous title in the header, although title itself is replaced.
    if (doc.ok()) header[0] = title;
    dataSourceName = elementText(root, "Source");
    const std::string item = elementText(root, "CurrentItemIndex");
    // An absent or empty item index falls back to the category index; an explicit "0" is used as
    // it is.
    currentIndex = integerOf(item.empty() ? elementText(root, "CurrentCategoryIndex") : item);

    for (const XmlNode& element : doc.descendants("Category")) {
        CandidateCategory category;
        category.name = element.attribute("name").value_or("");
        // Pushed once per category, so caption[i] names categories[i].
        caption.push_back(category.name);
        for (const XmlNode& node : element.children()) {
            CandidateTerm term(node.textContent());
            const std::string points = node.attribute("highlightPoints").value_or("");
            // A term without the attribute keeps the highlight points it was constructed with.
            if (!points.empty()) term.highlightPoints = highlightPointsOf(points);
            category.candidates.push_back(term);
        }
        categories.push_back(category);
    }
    if (categories.empty()) {
        diagnose(xml, doc.ok() ? "the page has no category" : doc.error());
        // The fields read above stay set, while index remains empty and the key captions
        // unchanged.
        return;
    }
    // Only the first category decides: 9 terms give 10 rows, whatever the others hold.
    rows = static_cast<std::int64_t>(categories.front().candidates.size()) + 1;

    std::size_t position = 0;
    for (wchar_t c : U8ToU16(elementText(root, "Keys"))) {
        index.push_back(U16ToU8(std::wstring(1, c)));
        // index takes every key but the header only the first eight. Keys "asdf" fill header[2] to
        // header[5] and leave header[6] to header[9] as they were.
        if (position < 8) header[2 + position] = index.back();
        ++position;
    }
}

std::string Candidates::getPageString() const {
    // Page 2 of 5 reads (2/5); straight after reset it reads (-1/-1).
    return "(" + std::to_string(currentPage) + "/" + std::to_string(totalPages) + ")";
}
