// Helpers shared by the readers of the hand-over XML (buffer and candidate pages).
#include "util/AVXmlReading.h"

#include <tinyxml.h>

#include "platform/XmlParsing.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

namespace AVXmlReading {

// Turns XML text into a document and reads single child values from it as integers or strings. The
// element returned by parseRoot belongs to doc, so doc must outlive it and the text pointers that
// childText hands out. Both field readers go through childText and keep a preset default when it
// yields null.
const TiXmlElement* parseRoot(TiXmlDocument& doc, const std::string& xml) {
    if (xml.empty()) return nullptr;
    ZeltoPlatform::parsePaddedXml(doc, xml);
    return doc.FirstChildElement();
}

// strtol saturates when the digits exceed long, so the two range checks cover that too:
// "99999999999" gives INT_MAX and "12ab" gives 12.
int readInt(const char* text) {
    if (text == nullptr) return 0;
    errno = 0;
    long v = std::strtol(text, nullptr, 10);
    if (v > INT_MAX) return INT_MAX;
    if (v < INT_MIN) return INT_MIN;
    return static_cast<int>(v);
}

const char* childText(const TiXmlElement* parent, const char* name) {
    if (parent == nullptr) return nullptr;
    const TiXmlElement* child = parent->FirstChildElement(name);
    if (child == nullptr) return nullptr;
    return child->GetText();
}

bool readChildInt(const TiXmlElement* parent, const char* name, int& field) {
    const char* text = childText(parent, name);
    if (text == nullptr) return false;
    field = readInt(text);
    return true;
}

bool readChildText(const TiXmlElement* parent, const char* name, std::string& field) {
    const char* text = childText(parent, name);
    if (text == nullptr) return false;
    field = text;
    return true;
}

}  // namespace AVXmlReading
