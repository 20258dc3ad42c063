// A read-only document view over TinyXML: elements, attributes, serialized nodes and text content.
#include "platform/XmlDocument.h"

#include <tinyxml.h>

#include "platform/XmlParsing.h"

namespace ZeltoPlatform {

namespace {

// Wraps a parsed TinyXML tree in cheap read-only handles. XmlDocument::parse builds and owns the
// tree, and an XmlNode is only a pointer into it, so handles must not outlive the document.
// Recursive helpers do the walking: serialize turns a node back into markup with the help of
// appendEscaped, collectText joins its text, and collectElements finds elements by name. A null
// handle gives empty results, so look-ups can be chained and checked once at the end.
void appendEscaped(std::string& out, const std::string& text, bool inAttribute) {
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"':
            if (inAttribute) {
                out += "&quot;";
                break;
            }
            out += c;
            break;
        default: out += c;
        }
    }
}

// Appends to out and calls itself for each child, adding no line breaks or indentation of its own,
// so the output holds just the blanks that the tree's text nodes hold.
void serialize(const TiXmlNode* node, std::string& out) {
    switch (node->Type()) {
    case TiXmlNode::TINYXML_ELEMENT: {
        const TiXmlElement* element = node->ToElement();
        out += '<';
        out += element->ValueStr();
        for (const TiXmlAttribute* a = element->FirstAttribute(); a != nullptr; a = a->Next()) {
            out += ' ';
            out += a->NameTStr();
            out += "=\"";
            appendEscaped(out, a->ValueStr(), true);
            out += '"';
        }
        // An element parsed from "<a></a>" has no child either, so it comes back as "<a/>".
        if (element->FirstChild() == nullptr) {
            out += "/>";
            return;
        }
        out += '>';
        for (const TiXmlNode* child = element->FirstChild(); child != nullptr; child = child->NextSibling())
            serialize(child, out);
        out += "</";
        out += element->ValueStr();
        out += '>';
        return;
    }
    case TiXmlNode::TINYXML_TEXT:
        // CDATA text is written unescaped inside its markers, since a parser resolves no entities
        // there; escaping "&" would change the content.
        if (node->ToText()->CDATA()) {
            out += "<![CDATA[" + node->ValueStr() + "]]>";
        } else {
            appendEscaped(out, node->ValueStr(), false);
        }
        return;
    case TiXmlNode::TINYXML_COMMENT:
        out += "<!--" + node->ValueStr() + "-->";
        return;
    default:
        return;  // declarations and unknown markup are not part of an element's content
    }
}

// Depth-first, so "<a>x<b>y</b>z</a>" gives "xyz". Comments are not text nodes and have no
// children, so they add nothing.
void collectText(const TiXmlNode* node, std::string& out) {
    if (node->Type() == TiXmlNode::TINYXML_TEXT) {
        out += node->ValueStr();
        return;
    }
    for (const TiXmlNode* child = node->FirstChild(); child != nullptr; child = child->NextSibling())
        collectText(child, out);
}

void collectElements(const TiXmlNode* node, const std::string& name, std::vector<XmlNode>& out) {
    for (const TiXmlElement* child = node->FirstChildElement(); child != nullptr; child = child->NextSiblingElement()) {
        // The match is stored before its children are searched, which gives document order. A
        // match is searched too: in "<a><b><b/></b></a>" the name "b" finds the outer element,
        // then the inner one.
        if (child->ValueStr() == name) out.emplace_back(child);
        collectElements(child, name, out);
    }
}

}  // namespace

bool XmlNode::isElement() const { return m_node != nullptr && m_node->Type() == TiXmlNode::TINYXML_ELEMENT; }

bool XmlNode::isText() const { return m_node != nullptr && m_node->Type() == TiXmlNode::TINYXML_TEXT; }

std::string XmlNode::name() const { return isElement() ? m_node->ValueStr() : std::string(); }

std::vector<XmlNode> XmlNode::children() const {
    std::vector<XmlNode> out;
    if (m_node == nullptr) return out;
    for (const TiXmlNode* child = m_node->FirstChild(); child != nullptr; child = child->NextSibling())
        out.emplace_back(child);
    return out;
}

XmlNode XmlNode::firstChild() const { return XmlNode(m_node == nullptr ? nullptr : m_node->FirstChild()); }

XmlNode XmlNode::firstChildElement(const std::string& name) const {
    return XmlNode(m_node == nullptr ? nullptr : m_node->FirstChildElement(name));
}

std::vector<XmlNode> XmlNode::descendants(const std::string& name) const {
    std::vector<XmlNode> out;
    if (m_node != nullptr) collectElements(m_node, name, out);
    return out;
}

std::optional<std::string> XmlNode::attribute(const std::string& name) const {
    if (!isElement()) return std::nullopt;
    // TinyXML answers a null pointer for a missing attribute, which keeps it apart from one that
    // is present but empty. The isElement() test above matters because ToElement() is null for
    // other nodes.
    const std::string* value = m_node->ToElement()->Attribute(name);
    if (value == nullptr) return std::nullopt;
    return *value;
}

std::string XmlNode::xmlString() const {
    std::string out;
    if (m_node != nullptr) serialize(m_node, out);
    return out;
}

std::string XmlNode::textContent() const {
    std::string out;
    if (m_node != nullptr) collectText(m_node, out);
    return out;
}

XmlDocument::XmlDocument() : m_doc(std::make_unique<TiXmlDocument>()) {}
// The moves and the destructor are defined here because the header only forward-declares
// TiXmlDocument, and deleting it needs the full type. A move hands over the same tree, so existing
// XmlNode handles stay valid with the new owner.
XmlDocument::XmlDocument(XmlDocument&&) noexcept = default;
XmlDocument& XmlDocument::operator=(XmlDocument&&) noexcept = default;
XmlDocument::~XmlDocument() = default;

XmlDocument XmlDocument::parse(const std::string& text) {
    XmlDocument result;
    if (!parsePaddedXml(*result.m_doc, text)) {
        result.m_error = std::string(result.m_doc->ErrorDesc()) + " at row " + std::to_string(result.m_doc->ErrorRow()) +
                         ", column " + std::to_string(result.m_doc->ErrorCol());
        // A failed parse may already have linked some nodes; dropping them is what makes root()
        // null.
        result.m_doc->Clear();
    } else if (result.m_doc->RootElement() == nullptr) {
        // A text holding only a comment, such as "<!-- x -->", parses without a TinyXML error, so
        // the missing root needs its own test.
        result.m_error = "no root element";
        result.m_doc->Clear();
    }
    return result;
}

XmlNode XmlDocument::root() const { return XmlNode(m_doc->RootElement()); }

std::vector<XmlNode> XmlDocument::descendants(const std::string& name) const {
    std::vector<XmlNode> out;
    // The walk starts at the document node, one level above the root, so the root itself can
    // match.
    collectElements(m_doc.get(), name, out);
    return out;
}

}  // namespace ZeltoPlatform
