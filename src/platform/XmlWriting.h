// Writing XML files: TinyXML builds and escapes, this prints with a declaration and indentation.
#pragma once

#include <string>

class TiXmlElement;

namespace ZeltoPlatform {

/// The text of an XML file (UTF-8 declaration, two-space indentation) whose root is root; takes
/// ownership of root. TinyXML escapes "&", "<", ">", quotes and control characters.
std::string writeXmlDocument(TiXmlElement* root);

}  // namespace ZeltoPlatform
