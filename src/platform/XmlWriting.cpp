// Printing a TinyXML tree as a file's text.
#include "platform/XmlWriting.h"

#include <tinyxml.h>

namespace ZeltoPlatform {

std::string writeXmlDocument(TiXmlElement* root) {
    TiXmlDocument doc;
    doc.LinkEndChild(new TiXmlDeclaration("1.0", "UTF-8", ""));
    doc.LinkEndChild(root);
    TiXmlPrinter printer;
    printer.SetIndent("  ");
    doc.Accept(&printer);
    return printer.Str();
}

}  // namespace ZeltoPlatform
