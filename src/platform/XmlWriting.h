// Writing XML files: TinyXML builds and escapes, this prints with a declaration and indentation.
#pragma once

#include <string>

class TiXmlElement;

namespace ZeltoPlatform {

/// The text as valid UTF-8, each malformed sequence replaced by U+FFFD: TinyXML steps over a
/// lead byte's whole sequence, so malformed text would swallow the markup after it.
std::string validUtf8(const std::string& text);

/// The text of an XML file (UTF-8 declaration, two-space indentation) whose root is root; takes
/// ownership of root. TinyXML escapes "&", "<", ">", quotes and control characters.
std::string writeXmlDocument(TiXmlElement* root);

}  // namespace ZeltoPlatform
