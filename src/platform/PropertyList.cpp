// Property lists: read through the platform's XML document, written with TinyXML's own escaping.
#include "platform/PropertyList.h"

#include <tinyxml.h>

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "platform/XmlDocument.h"
#include "platform/XmlWriting.h"

namespace ZeltoPlatform {

namespace {

// Converts between typed maps and XML, with the element name carrying the type and the key
// attribute the name. Reading is strict: the first bad element rejects the whole text with a
// reason. Both directions pass keys and text through validUtf8, so the two sides agree on what a
// malformed sequence becomes.
const char* const kRoot = "properties";

bool parseInteger(const std::string& text, std::int32_t& value) {
    // strtoll would skip leading blanks and accept a plus sign, so the first character is checked
    // here: "-12" passes, " 12" and "+12" do not.
    if (text.empty() || (text[0] != '-' && (text[0] < '0' || text[0] > '9'))) return false;
    errno = 0;
    char* end = nullptr;
    const long long parsed = std::strtoll(text.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || end != text.c_str() + text.size()) return false;
    if (parsed < INT32_MIN || parsed > INT32_MAX) return false;
    value = static_cast<std::int32_t>(parsed);
    return true;
}

}  // namespace

bool PropertyList::parse(const std::string& text, PropertyMap& out, std::string& error) {
    XmlDocument doc = XmlDocument::parse(text);
    if (!doc.ok()) {
        error = doc.error();
        return false;
    }
    if (doc.root().name() != kRoot) {
        error = "the root element is \"" + doc.root().name() + "\", not \"" + kRoot + "\"";
        return false;
    }
    // Filled separately and swapped into out at the end, so a failure halfway leaves the caller's
    // map as it was.
    PropertyMap values;
    for (const XmlNode& node : doc.root().children()) {
        // Comments and the blanks between elements are not values.
        if (!node.isElement()) continue;
        const std::string type = node.name();
        std::optional<std::string> key = node.attribute("key");
        if (!key) {
            error = "a <" + type + "> element has no key";
            return false;
        }
        // Read as it will be written, so that what was read writes back the same.
        key = validUtf8(*key);
        // Checked after the repair, because two different malformed keys can become the same one.
        // Without this check emplace would silently keep the first value.
        if (values.count(*key)) {
            error = "the key \"" + *key + "\" appears twice";
            return false;
        }
        const std::string content = validUtf8(node.textContent());
        if (type == "string") {
            values.emplace(*key, content);
        } else if (type == "integer") {
            std::int32_t number = 0;
            if (!parseInteger(content, number)) {
                error = "the integer \"" + *key + "\" holds \"" + content + "\"";
                return false;
            }
            values.emplace(*key, number);
        } else if (type == "bool") {
            // Exact match only; "TRUE", "1" or surrounding blanks are errors, unlike the lenient
            // reading of strings in PreferenceDomain::boolValue.
            if (content != "true" && content != "false") {
                error = "the bool \"" + *key + "\" holds \"" + content + "\"";
                return false;
            }
            values.emplace(*key, content == "true");
        } else {
            error = "unknown element <" + type + ">";
            return false;
        }
    }
    out.swap(values);
    return true;
}

std::string PropertyList::write(const PropertyMap& values) {
    TiXmlElement* root = new TiXmlElement(kRoot);
    for (const auto& entry : values) {
        const char* type = "string";
        std::string content;
        if (const std::string* text = std::get_if<std::string>(&entry.second)) {
            content = *text;
        } else if (const std::int32_t* number = std::get_if<std::int32_t>(&entry.second)) {
            type = "integer";
            content = std::to_string(*number);
        } else {
            type = "bool";
            content = std::get<bool>(entry.second) ? "true" : "false";
        }
        TiXmlElement* element = new TiXmlElement(type);
        element->SetAttribute("key", validUtf8(entry.first));
        // An empty string gets an element without a text node. LinkEndChild hands each node to its
        // parent, so nothing linked here is deleted separately.
        if (!content.empty()) element->LinkEndChild(new TiXmlText(validUtf8(content)));
        root->LinkEndChild(element);
    }
    return writeXmlDocument(root);
}

}  // namespace ZeltoPlatform
