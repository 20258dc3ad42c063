// The one way TinyXML is given outside text: a padded copy, with runs of blanks kept.
#include "platform/XmlParsing.h"

#include <tinyxml.h>

namespace ZeltoPlatform {

bool parsePaddedXml(TiXmlDocument& doc, const std::string& text) {
    TiXmlBase::SetCondenseWhiteSpace(false);
    // TinyXML steps over a whole UTF-8 sequence from its lead byte, so a text cut inside a character
    // would be read past its terminator: the padding stops it there.
    std::string padded = text;
    padded.append(4, '\0');
    doc.Parse(padded.c_str(), nullptr, TIXML_ENCODING_UTF8);
    return !doc.Error();
}

}  // namespace ZeltoPlatform
