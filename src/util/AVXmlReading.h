// Helpers shared by the readers of the hand-over XML (buffer and candidate pages).
#pragma once

#include <string>

class TiXmlElement;

namespace AVXmlReading {
/// Switches TinyXML's white-space condensing off, process-wide, so runs of blanks survive.
void keepWhiteSpace();
/// A leading decimal integer after optional blanks, with optional sign; 0 when there is none; clamped to int.
int readInt(const char* text);
/// Text of the named direct child of parent, or null when it is missing or has no content.
const char* childText(const TiXmlElement* parent, const char* name);
}  // namespace AVXmlReading
