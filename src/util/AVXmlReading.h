// Helpers shared by the readers of the hand-over XML (buffer and candidate pages).
#pragma once

#include <string>

class TiXmlDocument;
class TiXmlElement;

namespace AVXmlReading {
/// Parses UTF-8 hand-over XML into doc with ZeltoPlatform::parsePaddedXml (white space kept, never read
/// past its end); its root element, or null for an empty text (which leaves the condensing switch
/// alone) or one without an element.
const TiXmlElement* parseRoot(TiXmlDocument& doc, const std::string& xml);
/// A leading decimal integer after optional blanks, with optional sign; 0 when there is none; clamped to int.
int readInt(const char* text);
/// Text of the named direct child of parent, or null when it is missing or has no content.
const char* childText(const TiXmlElement* parent, const char* name);
/// Sets field to readInt of the named child's text; false, field untouched, when childText is null.
bool readChildInt(const TiXmlElement* parent, const char* name, int& field);
/// Sets field to the named child's text; false, field untouched, when childText is null.
bool readChildText(const TiXmlElement* parent, const char* name, std::string& field);
}  // namespace AVXmlReading
