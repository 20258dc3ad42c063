// The one way TinyXML is given outside text: a padded copy, with runs of blanks kept.
#pragma once

#include <string>

class TiXmlDocument;

namespace ZeltoPlatform {

/// Parses UTF-8 text into doc with TinyXML's white-space condensing off (a process-wide switch,
/// so runs of blanks survive). The text is parsed from a copy padded with NUL bytes, so a text
/// cut inside a multi-byte character is never read past its end. True when TinyXML reports no
/// error; an empty text is an error (TinyXML's "document empty").
bool parsePaddedXml(TiXmlDocument& doc, const std::string& text);

}  // namespace ZeltoPlatform
