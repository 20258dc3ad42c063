// Printing a TinyXML tree as a file's text.
#include "platform/XmlWriting.h"

#include <tinyxml.h>
#include <utf8.h>

#include <iterator>

namespace ZeltoPlatform {

// Repairs strings meant for a TinyXML tree and prints a finished tree as text.
std::string validUtf8(const std::string& text) {
    if (utf8::is_valid(text.begin(), text.end())) return text;
    std::string out;
    utf8::replace_invalid(text.begin(), text.end(), std::back_inserter(out));
    return out;
}

std::string writeXmlDocument(TiXmlElement* root) {
    TiXmlDocument doc;
    doc.LinkEndChild(new TiXmlDeclaration("1.0", "UTF-8", ""));
    // The local document owns root from here and deletes it on return, so root must come from new
    // and not be used afterwards.
    doc.LinkEndChild(root);
    TiXmlPrinter printer;
    printer.SetIndent("  ");
    doc.Accept(&printer);
    return printer.Str();
}

}  // namespace ZeltoPlatform
