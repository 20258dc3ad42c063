// A read-only document view over TinyXML: elements, attributes, serialized nodes and text content.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

class TiXmlDocument;
class TiXmlNode;

namespace ZeltoPlatform {

/// A node of an XmlDocument; valid while its document lives. A null node answers empty values.
class XmlNode {
public:
    XmlNode() = default;
    explicit XmlNode(const TiXmlNode* node) : m_node(node) {}

    bool isNull() const { return m_node == nullptr; }
    bool isElement() const;
    bool isText() const;
    /// The element's name (UTF-8); "" for a null node or a node that is not an element.
    std::string name() const;
    /// The direct child nodes (elements, text, comments), in order.
    std::vector<XmlNode> children() const;
    /// The first child node; null when there is none.
    XmlNode firstChild() const;
    /// The first direct child element of that name; null when there is none.
    XmlNode firstChildElement(const std::string& name) const;
    /// Every element of that name below this node (not the node itself), in document order.
    std::vector<XmlNode> descendants(const std::string& name) const;
    /// The attribute's value with entities resolved; none when the element lacks it.
    std::optional<std::string> attribute(const std::string& name) const;
    /// The node as XML text: "&", "<" and ">" in text stay escaped ("A&amp;B"); attribute values are
    /// quoted with "&quot;" escaped; an element without children is written "<name/>".
    std::string xmlString() const;
    /// The text of the node and of all its descendants, concatenated, entities resolved ("A&B").
    std::string textContent() const;

private:
    const TiXmlNode* m_node = nullptr;
};

/// A parsed XML text. Parsing never throws: a malformed text gives a document that is not ok(),
/// with no root and a reason in error().
class XmlDocument {
public:
    /// Parses UTF-8 text (through parsePaddedXml: blanks kept, never read past its end). Markup is
    /// taken as it is; nothing is tidied.
    static XmlDocument parse(const std::string& text);

    XmlDocument(XmlDocument&&) noexcept;
    XmlDocument& operator=(XmlDocument&&) noexcept;
    ~XmlDocument();

    bool ok() const { return m_error.empty(); }
    /// Why parsing failed, with TinyXML's row and column; "" when ok().
    const std::string& error() const { return m_error; }
    /// The root element; null when parsing failed.
    XmlNode root() const;
    /// Every element of that name in the document, the root included, in document order.
    std::vector<XmlNode> descendants(const std::string& name) const;

private:
    XmlDocument();
    std::unique_ptr<TiXmlDocument> m_doc;
    std::string m_error;
};

}  // namespace ZeltoPlatform
