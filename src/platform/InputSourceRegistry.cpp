// Input-source registry over one XML file, rewritten atomically on every change.
#include "platform/InputSourceRegistry.h"

#include <tinyxml.h>

#include "platform/AtomicFile.h"
#include "platform/Bundle.h"
#include "platform/SystemLog.h"
#include "platform/UserAccount.h"
#include "platform/XmlDocument.h"
#include "platform/XmlWriting.h"

namespace ZeltoPlatform {

// Keeps the list of input sources in one XML file and holds no copy in memory: the path is the
// only state of a registry object. Each lookup parses the file anew through allInstalled(), and
// each change loads the full list the same way, edits it as a vector and hands the whole list to
// write(). Reading is therefore not free of side effects, since a file that does not parse is
// moved aside and logged even when the call was a plain lookup. InputSource::property() gives the
// lookups one way to compare the fields by name.
const char* const kInputSourcePropertyID = "TISPropertyInputSourceID";
const char* const kInputSourcePropertyIsEnabled = "TISPropertyInputSourceIsEnabled";
const char* const kInputSourcePropertyBundleLocation = "TISPropertyBundleLocation";

namespace {

const char* const kRoot = "InputSources";
const char* const kSource = "source";

// The sources of the text; false with a reason when it is not a registry.
bool parseRegistry(const std::string& text, std::vector<InputSource>& out, std::string& error) {
    XmlDocument doc = XmlDocument::parse(text);
    if (!doc.ok()) {
        error = doc.error();
        return false;
    }
    if (doc.root().name() != kRoot) {
        error = "the root element is not <InputSources>";
        return false;
    }
    // Entries gather in a local list and are swapped in only after the last one passed, so a
    // failure halfway leaves out as it was.
    std::vector<InputSource> sources;
    for (const XmlNode& node : doc.root().children()) {
        // Nodes that are not elements, such as XML comments, are passed over rather than counted
        // as bad entries.
        if (!node.isElement()) continue;
        const std::optional<std::string> identifier = node.attribute("identifier");
        const std::optional<std::string> location = node.attribute("location");
        const std::optional<std::string> enabled = node.attribute("enabled");
        // One bad entry rejects the whole text. An empty identifier is refused but an empty
        // location is not, and a flag such as "TRUE" or "1" fails because just the two exact words
        // count.
        if (node.name() != kSource || !identifier || identifier->empty() || !location ||
            (enabled && *enabled != "true" && *enabled != "false")) {
            error = "an entry is not a source with an identifier, a location and an enabled flag";
            return false;
        }
        // A missing enabled attribute is accepted above and reads as disabled here.
        sources.push_back(InputSource{*identifier, *location, enabled && *enabled == "true"});
    }
    out.swap(sources);
    return true;
}

}  // namespace

std::optional<PropertyValue> InputSource::property(const std::string& name) const {
    if (name == kInputSourcePropertyID) return PropertyValue(identifier);
    if (name == kInputSourcePropertyBundleLocation) return PropertyValue(location);
    if (name == kInputSourcePropertyIsEnabled) return PropertyValue(enabled);
    return std::nullopt;
}

InputSourceRegistry::InputSourceRegistry() : m_path(inputSourcesFolder() + "/registry.xml") {}

InputSourceRegistry::InputSourceRegistry(std::string filePath) : m_path(std::move(filePath)) {}

std::vector<InputSource> InputSourceRegistry::allInstalled() const {
    std::vector<InputSource> sources;
    std::string text;
    // A file that cannot be read, as before the first registration, gives an empty list without a
    // log entry.
    if (!readWholeFile(m_path, text)) return sources;
    std::string error;
    if (parseRegistry(text, sources, error)) return sources;
    // An empty result means the move failed, and the log line says so. The caller gets an empty
    // list either way, so a following registerBundle() writes a registry that holds just the new
    // source.
    const std::string aside = moveAside(m_path);
    SystemLogClient::shared().log(LogLevel::Error, "Input sources: " + m_path + " is damaged (" + error + "); " +
                                                       (aside.empty() ? "it cannot be moved aside" : "moved it to " + aside));
    return std::vector<InputSource>();
}

std::optional<InputSource> InputSourceRegistry::sourceForProperty(const std::string& property,
                                                                  const std::string* value) const {
    if (!value) return std::nullopt;
    for (const InputSource& source : allInstalled()) {
        const std::optional<PropertyValue> v = source.property(property);
        if (!v) continue;
        // A property that holds a bool gives null here, so searching the enabled property for
        // "true" finds nothing.
        const std::string* text = std::get_if<std::string>(&*v);
        if (text && *text == *value) return source;
    }
    return std::nullopt;
}

std::optional<InputSource> InputSourceRegistry::sourceForID(const std::string& identifier) const {
    return sourceForProperty(kInputSourcePropertyID, &identifier);
}

bool InputSourceRegistry::write(const std::vector<InputSource>& sources) const {
    TiXmlElement* root = new TiXmlElement(kRoot);
    for (const InputSource& source : sources) {
        TiXmlElement* element = new TiXmlElement(kSource);
        element->SetAttribute("identifier", validUtf8(source.identifier));
        element->SetAttribute("location", validUtf8(source.location));
        element->SetAttribute("enabled", source.enabled ? "true" : "false");
        // LinkEndChild makes the root the owner of the element, so the element must not be deleted
        // here.
        root->LinkEndChild(element);
    }
    const std::string text = writeXmlDocument(root);
    // "/a/b/registry.xml" gives the folder "/a/b". A bare "registry.xml" gives an empty folder,
    // and folder creation is then skipped instead of counting as a failure.
    const std::string::size_type slash = m_path.find_last_of('/');
    const std::string folder = slash == std::string::npos ? std::string() : m_path.substr(0, slash);
    return (folder.empty() || createFolders(folder)) && replaceFile(m_path, text);
}

InputSourceStatus InputSourceRegistry::registerBundle(const std::string& location) {
    const Bundle bundle(location);
    if (!bundle.hasInfo()) return InputSourceStatus::NoInfoList;
    const std::string identifier = bundle.identifier();
    if (identifier.empty()) return InputSourceStatus::NoIdentifier;
    std::vector<InputSource> sources = allInstalled();
    bool found = false;
    // The loop has no early exit because parsing does not refuse repeated identifiers: each
    // matching entry gets the new location, and its enabled flag stays as it was.
    for (InputSource& source : sources) {
        if (source.identifier == identifier) {
            source.location = location;
            found = true;
        }
    }
    // Appending at the end is what keeps the list in registration order.
    if (!found) sources.push_back(InputSource{identifier, location, false});
    return write(sources) ? InputSourceStatus::Ok : InputSourceStatus::WriteFailed;
}

InputSourceStatus InputSourceRegistry::setEnabled(const std::string& identifier, bool enabled) {
    std::vector<InputSource> sources = allInstalled();
    bool found = false;
    for (InputSource& source : sources) {
        if (source.identifier == identifier) {
            source.enabled = enabled;
            found = true;
        }
    }
    // Returns before writing, so an unknown identifier leaves the file alone. A known one is
    // written back even when its flag already had the requested value.
    if (!found) return InputSourceStatus::NotRegistered;
    return write(sources) ? InputSourceStatus::Ok : InputSourceStatus::WriteFailed;
}

InputSourceStatus InputSourceRegistry::enable(const std::string& identifier) { return setEnabled(identifier, true); }

InputSourceStatus InputSourceRegistry::disable(const std::string& identifier) { return setEnabled(identifier, false); }

}  // namespace ZeltoPlatform
