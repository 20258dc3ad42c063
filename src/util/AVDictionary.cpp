// The settings store over "config.xml": loading with recovery, merged atomic saves, values, events.
#include "util/AVDictionary.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>

#include "platform/XmlParsing.h"
#include "util/AVStringToolKit.h"
#include "util/AVSystemUtility.h"
#include "util/GeneralUtility.h"
#include "util/ModuleDictionary.h"

namespace {

// Keeps settings in a TinyXML document that load() fills from the file and the getters and setters
// work on directly. A stored value goes through storeValue(), which changes the element, records
// the section and key as changed, saves if automatic saving allows it, and then triggers the key's
// event. save() reads the file again and lets mergeChangesOver() carry just the recorded keys
// across. The change lists therefore link storing to saving: they must be filled before a save and
// emptied when their changes are written or the document is replaced. update() compares values
// before and after a reload to decide which events to raise.
const char* const kDefaultDocument = "<?xml version=\"1.0\" encoding=\"UTF-8\" ?><VovuDezezev></VovuDezezev>";
const char* const kRootName = "VovuDezezev";
const char* const kGlobalSection = "GlobalSetting";

// A null node, a node that is not an element and a missing attribute all read as "". The pointer
// otherwise belongs to the element, so copy the text before that attribute is set again.
const char* attributeOr(const TiXmlNode* node, const char* name) {
    const TiXmlElement* element = node ? node->ToElement() : nullptr;
    const char* value = element ? element->Attribute(name) : nullptr;
    return value ? value : "";
}

// The document exactly as TinyXML prints it, without a byte-order mark.
std::string printed(const TiXmlDocument& document) {
    char* data = nullptr;
    std::size_t size = 0;
    std::FILE* stream = open_memstream(&data, &size);
    if (!stream) return std::string();
    document.Print(stream, 0);
    // open_memstream guarantees data and size after a flush or close, so the stream is closed
    // before they are read. The buffer is malloc memory and is freed here once copied.
    std::fclose(stream);
    std::string bytes(data, size);
    std::free(data);
    return bytes;
}

bool writeDocumentTo(const TiXmlDocument& document, const std::string& path) {
    if (path.empty()) return false;
    return AVSystemUtility::createTextFile(AVPath(path), printed(document));
}

bool hasSettingsRoot(const TiXmlDocument& document) {
    const TiXmlElement* root = document.FirstChildElement();
    return root && root->ValueStr() == kRootName;
}

// The rest of the stream; false when reading fails.
bool readStream(std::FILE* fp, std::string& text) {
    char buffer[8192];
    std::size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, fp)) > 0) text.append(buffer, got);
    // fread returns 0 at the end of the file and on an error alike; ferror tells the two apart.
    return !std::ferror(fp);
}

// Parses the text of a file as TinyXML's file loading reads it (up to a NUL byte, line ends made
// line feeds), but from a padded copy: a file cut inside a character is not read past its end.
bool parseFileText(TiXmlDocument& document, const std::string& bytes) {
    std::string text;
    // Without a NUL, find() gives npos and the minimum is the full size; for "ab", NUL, "cd" it is
    // 2.
    const std::size_t end = std::min(bytes.size(), bytes.find('\0'));
    text.reserve(end);
    for (std::size_t i = 0; i < end; ++i) {
        if (bytes[i] != '\r') {
            text.push_back(bytes[i]);
            continue;
        }
        text.push_back('\n');
        // Skips the line feed of a pair so that it yields one line end: "a\r\nb\rc" becomes
        // "a\nb\nc".
        if (i + 1 < end && bytes[i + 1] == '\n') ++i;
    }
    return ZeltoPlatform::parsePaddedXml(document, text);
}

// Reads the whole stream into document; false when it cannot be read or does not parse.
bool loadStream(std::FILE* fp, TiXmlDocument& document) {
    std::string bytes;
    if (!readStream(fp, bytes)) return false;
    return parseFileText(document, bytes);
}

// Decides how save() writes: the whole document for Missing, a merge for Clean, and for Damaged a
// write that needs both a caller's change and a backup.
enum class DiskState { Missing, Clean, Damaged };

// Reads the file as it is now (its bytes too); a missing or empty file has nothing to lose.
DiskState readDisk(const std::string& path, TiXmlDocument& document, std::string& bytes) {
    std::FILE* fp = std::fopen(path.c_str(), "rb");
    // A file that exists but cannot be opened, for example for lack of permission, must not count
    // as missing, or save() would write over it without a backup.
    if (!fp) return errno == ENOENT ? DiskState::Missing : DiskState::Damaged;
    const bool read = readStream(fp, bytes);
    std::fclose(fp);
    if (!read) return DiskState::Damaged;
    if (bytes.empty()) return DiskState::Missing;
    return (parseFileText(document, bytes) && hasSettingsRoot(document)) ? DiskState::Clean : DiskState::Damaged;
}

// The section element of name in document, appended when missing.
TiXmlElement* sectionIn(TiXmlDocument& document, const std::string& name) {
    TiXmlElement* root = document.FirstChildElement();
    if (!root) return nullptr;
    // With duplicate names the first section is used, the same one findChild() picks, so merging
    // and reading address the same element.
    for (TiXmlElement* e = root->FirstChildElement("dict"); e; e = e->NextSiblingElement("dict")) {
        if (e->Attribute("name") && name == e->Attribute("name")) return e;
    }
    TiXmlElement dict("dict");
    dict.SetAttribute("name", name);
    // InsertEndChild adds a copy of dict, so the caller must get the returned node and not the
    // local element.
    TiXmlNode* added = root->InsertEndChild(dict);
    return added ? added->ToElement() : nullptr;
}

// With create false this is a pure lookup that may return null. A newly made key has a "name" but
// no "value" yet, which the caller sets. The section must not be null.
TiXmlElement* keyIn(TiXmlElement* section, const std::string& key, bool create) {
    for (TiXmlElement* e = section->FirstChildElement("key"); e; e = e->NextSiblingElement("key")) {
        if (e->Attribute("name") && key == e->Attribute("name")) return e;
    }
    if (!create) return nullptr;
    TiXmlElement element("key");
    element.SetAttribute("name", key);
    TiXmlNode* added = section->InsertEndChild(element);
    return added ? added->ToElement() : nullptr;
}

}  // namespace

AVDictionary::AVDictionary(const std::string& path) { load(path); }

AVDictionary::AVDictionary() = default;

// m_closing is set before save() because save() reads it when deciding whether to trigger events.
// With automatic saving off, save() runs even if no change is recorded; a store without a path
// returns from it at once.
AVDictionary::~AVDictionary() {
    m_closing = true;
    // Held changes are written now rather than lost.
    if (!m_autoFlush || (m_savingHolds > 0 && (hasUnsavedChanges() || m_creationHeld))) save();
}

// Turning it on writes nothing by itself; changes recorded so far go out with the next save.
void AVDictionary::setAutoFlush(bool autoFlush) { m_autoFlush = autoFlush; }

void AVDictionary::holdSaving() { ++m_savingHolds; }

void AVDictionary::resumeSaving() {
    // The zero test comes first, so a surplus call cannot make the count negative. With two holds,
    // the first call leaves 1 and returns, and the second reaches 0 and goes on. The save below
    // happens even when automatic saving is off.
    if (m_savingHolds == 0 || --m_savingHolds > 0) return;
    if (hasUnsavedChanges() || m_creationHeld) save();
}

// A file whose creation was held back is not counted here, so the callers that must also write it
// test m_creationHeld as well.
bool AVDictionary::hasUnsavedChanges() const { return !m_changedKeys.empty() || !m_createdSections.empty(); }

void AVDictionary::saveAutomatically() {
    if (m_autoFlush && m_savingHolds == 0) save();
}

// m_setByCaller is left alone: the caller's consent to replace a damaged file lasts until the
// document is replaced.
void AVDictionary::forgetSavedChanges() {
    m_changedKeys.clear();
    m_createdSections.clear();
    m_defaultedKeys.clear();
    m_heldBases.clear();
}

void AVDictionary::forgetChangesOf(const std::vector<SectionKey>& keys) {
    for (const SectionKey& sk : keys) {
        m_changedKeys.erase(std::remove(m_changedKeys.begin(), m_changedKeys.end(), sk), m_changedKeys.end());
        m_defaultedKeys.erase(sk);
        m_heldBases.erase(sk);
    }
}

// For a document that is being replaced: besides the change lists, the consent to write over a
// damaged file ends too.
void AVDictionary::forgetChanges() {
    forgetSavedChanges();
    m_setByCaller = false;
}

// Gives the store a root element to add sections to when no usable file was read. Nothing is
// written here.
void AVDictionary::useDefaultInMemory() {
    m_document.reset(new TiXmlDocument());
    m_document->Parse(kDefaultDocument, nullptr, TIXML_ENCODING_UTF8);
}

void AVDictionary::load(const std::string& path) {
    m_document.reset(new TiXmlDocument());
    // update() passes m_path itself as path, and assigning a string to itself leaves it intact.
    // Open holds are not reset, so a load inside a hold stays held.
    m_path = path;
    forgetChanges();
    m_creationHeld = false;

    std::FILE* fp = nullptr;
    // getFilePtrSafely() may create the file, so it is used only when no hold is open; the other
    // branches just look.
    if (m_savingHolds == 0) {
        fp = getFilePtrSafely(path, "rb");
    } else if ((fp = filePtr(path, "rb")) == nullptr) {
        // A missing file is written with the held saves, not now.
        m_creationHeld = errno == ENOENT;
    } else if (std::fgetc(fp) == EOF) {
        // An empty file is treated like a missing one. With fp null, readable becomes false and no
        // ".bak" is made of it.
        std::fclose(fp);
        fp = nullptr;
        m_creationHeld = true;
    } else {
        // The emptiness test consumed the first byte, and parsing has to start from it again.
        std::rewind(fp);
    }
    // Remembers whether a file was opened, since fp is not cleared after closing. Only a file that
    // was opened and proved to be something else is moved aside; one that could not be opened
    // stays put.
    const bool readable = fp != nullptr;
    if (fp) {
        // The result is not tested, because a parse that breaks off can still leave a usable root.
        // The root check that follows decides instead.
        loadStream(fp, *m_document);
        std::fclose(fp);
    }
    if (checkRootValidation()) {
        if (m_document->Error()) {
            _grumbleOnly("AVDictionary: %s breaks off at line %d (%s); using what was read and keeping the file",
                         path.c_str(), m_document->ErrorRow(), m_document->ErrorDesc());
        }
        return;
    }
    if (readable) {
        // Not a settings document: keep it aside before the default takes its place.
        const std::string backup = path + ".bak";
        // Renaming keeps the old bytes and frees the path, so the default is created without
        // writing over anything. An earlier ".bak" is replaced.
        if (std::rename(path.c_str(), backup.c_str()) == 0) {
            _grumbleOnly("AVDictionary: %s is not a settings file; moved it to %s", path.c_str(), backup.c_str());
            if (m_savingHolds > 0) {
                // The path is now vacant, so the default has to be written when the last hold
                // ends.
                m_creationHeld = true;
            } else if (createNewConfig(path) && (fp = filePtr(path, "rb")) != nullptr) {
                m_document.reset(new TiXmlDocument());
                loadStream(fp, *m_document);
                std::fclose(fp);
            }
        } else {
            _grumbleOnly("AVDictionary: %s is not a settings file and cannot be moved aside; leaving it",
                         path.c_str());
        }
    }
    // Catches each way of ending up without a root: a held creation, a file that cannot be opened,
    // moved or created, or a default that could not be read back.
    if (!checkRootValidation()) useDefaultInMemory();
}

void AVDictionary::save() {
    if (m_path.empty() || !m_document) return;
    TiXmlDocument disk;
    std::string onDisk;
    switch (readDisk(m_path, disk, onDisk)) {
        case DiskState::Missing:
            // The lists are cleared only after a successful write; otherwise the changes stay
            // recorded for the next save.
            if (writeDocumentTo(*m_document, m_path)) forgetSavedChanges();
            return;
        case DiskState::Damaged:
            // Never write over a file we could not read unless a caller asked for a change,
            // and then only with a copy of it kept.
            if (!m_setByCaller) return;
            // The copy must succeed before the write, as it is what remains of the content that
            // could not be read.
            if (!AVSystemUtility::copyFile(AVPath(m_path), AVPath(m_path + ".bak"))) {
                _grumbleOnly("AVDictionary: cannot keep a copy of %s; not saving over it", m_path.c_str());
                return;
            }
            if (writeDocumentTo(*m_document, m_path)) forgetSavedChanges();
            return;
        case DiskState::Clean:
            break;
    }
    // Another store may have saved since this one read the file: write only our changes over it.
    std::vector<SectionKey> fromFile, changedByFile;
    // The result is built in disk, not in m_document. Keys that only another store set are
    // therefore kept in the file, but show up here only after the next load() or update().
    mergeChangesOver(disk, *m_document, fromFile, changedByFile);
    // Once on disk, a change is not written again, so it cannot undo a later one by another store. A file
    // that already reads as the merged document is not written again either.
    const std::string merged = printed(disk);
    // An empty text means printing failed, and it must not replace the file.
    if (merged == onDisk || (!merged.empty() && AVSystemUtility::createTextFile(AVPath(m_path), merged))) {
        forgetSavedChanges();
    } else {
        // After a failed write this store's own changes stay recorded. The keys in fromFile
        // already hold the file's value, so nothing of theirs is left to write.
        forgetChangesOf(fromFile);
    }
    // A closing store's listeners may be gone.
    for (const SectionKey& sk : m_closing ? std::vector<SectionKey>() : changedByFile) {
        // Events come after the lists are settled, so a handler that stores a value starts a new
        // save without repeating these changes.
        if (Event<OVDictionary*>* event = listenerEvent(sk, false)) event->trigger(getDict(sk.first));
    }
}

void AVDictionary::mergeChangesOver(TiXmlDocument& target, TiXmlDocument& ours, std::vector<SectionKey>& fromFile,
                                    std::vector<SectionKey>& changedByFile) {
    // Sections go first so that a new section without keys reaches the file too.
    for (const std::string& name : m_createdSections) sectionIn(target, name);
    for (const SectionKey& sk : m_changedKeys) {
        TiXmlNode* mine = findChild(findChild(ours.FirstChildElement(), "dict", sk.first), "key", sk.second);
        if (!mine) continue;
        TiXmlElement* section = sectionIn(target, sk.first);
        if (!section) continue;
        TiXmlElement* theirs = keyIn(section, sk.second, false);
        const auto held = m_heldBases.find(sk);
        // Example: the file had "1", a caller set "2" during a hold, and the file now has "3". The
        // base "1" differs from "3", so "3" wins; had the file still held "1", "2" would be
        // written. An empty base means the key was missing, so any value found now counts as
        // newer.
        const bool movedOn = theirs && held != m_heldBases.end() &&
                             (!held->second || *held->second != attributeOr(theirs, "value"));
        if (theirs && (m_defaultedKeys.count(sk) || movedOn)) {
            // A default stands in only for a missing key, and a held value only for the value the file had:
            // the value another store saved wins.
            const std::string value = attributeOr(theirs, "value");
            // Compared before the next line overwrites our value. Every key that gave way goes
            // into fromFile, but only those whose value really differs deserve an event.
            if (value != attributeOr(mine, "value")) changedByFile.push_back(sk);
            mine->ToElement()->SetAttribute("value", value);
            fromFile.push_back(sk);
            continue;
        }
        // The file lacks the key, so there is nothing to give way to, and our value is added even
        // if it is a default or was held.
        if (!theirs) theirs = keyIn(section, sk.second, true);
        if (theirs) theirs->SetAttribute("value", attributeOr(mine, "value"));
    }
}

// Works on a document of its own and leaves m_document unchanged, so load() reads the new file
// back afterwards.
bool AVDictionary::createNewConfig(std::string path) {
    TiXmlDocument document;
    document.Parse(kDefaultDocument, nullptr, TIXML_ENCODING_UTF8);
    return writeDocumentTo(document, path);
}

bool AVDictionary::checkRootValidation() { return m_document && hasSettingsRoot(*m_document); }

FILE* AVDictionary::filePtr(const std::string& path, const std::string& mode) {
    return std::fopen(path.c_str(), mode.c_str());
}

FILE* AVDictionary::getFilePtrSafely(const std::string& path, const std::string& mode) {
    std::FILE* fp = filePtr(path, mode);
    if (!fp) {
        // Only a file that does not exist may be created; any other failure leaves whatever is at
        // the path alone.
        if (errno != ENOENT) return nullptr;
    } else {
        int first = std::fgetc(fp);
        if (first != EOF) {
            std::rewind(fp);
            return fp;
        }
        std::fclose(fp);
    }
    // Missing and empty files both arrive here. If the default cannot be written, the null result
    // makes load() continue in memory.
    if (!createNewConfig(path)) return nullptr;
    return filePtr(path, mode);
}

// Views are kept by section name, not by element, so a returned pointer stays the same when load()
// replaces the document. Asking for a view does not add the section to the document here.
OVDictionary* AVDictionary::getDict(const std::string& section) {
    std::unique_ptr<ModuleDictionary>& view = m_views[section];
    if (!view) view.reset(new ModuleDictionary(this, section));
    return view.get();
}

OVDictionary* AVDictionary::getGlobalDict() { return getDict(kGlobalSection); }

// Not a pure lookup: a missing section is added, recorded as created and possibly saved.
TiXmlNode* AVDictionary::getModuleNode(const std::string& section) {
    if (section.empty() || !m_document) return nullptr;
    TiXmlNode* found = findChild(m_document->FirstChildElement(), "dict", section);
    return found ? found : newDict(section);
}

// Does not look for an existing section of that name; getModuleNode() does so first.
TiXmlNode* AVDictionary::newDict(const std::string& section) {
    TiXmlElement* root = m_document ? m_document->FirstChildElement() : nullptr;
    if (section.empty() || !root) return nullptr;
    TiXmlElement dict("dict");
    dict.SetAttribute("name", section);
    TiXmlNode* added = root->InsertEndChild(dict);
    // Recorded before the save so that the save includes it. The returned node stays valid,
    // because saving does not replace m_document.
    m_createdSections.push_back(section);
    saveAutomatically();
    return added;
}

TiXmlNode* AVDictionary::findChild(TiXmlNode* parent, const std::string& elementName, const std::string& name) const {
    if (!parent) return nullptr;
    for (TiXmlElement* e = parent->FirstChildElement(elementName); e; e = e->NextSiblingElement(elementName)) {
        const char* attribute = e->Attribute("name");
        if (attribute && name == attribute) return e;
    }
    return nullptr;
}

bool AVDictionary::keyExist(TiXmlNode* parent, const std::string& key) {
    return findChild(parent, "key", key) != nullptr;
}

std::pair<TiXmlNode*, std::string> AVDictionary::resolve(TiXmlNode* parent, const std::string& key) {
    // "*Volume" asks for "Volume" in the global section, whatever parent is. One star is removed,
    // so "**a" becomes "*a". Even a read can add the global section this way.
    if (!key.empty() && key[0] == '*') return {getModuleNode(kGlobalSection), key.substr(1)};
    return {parent, key};
}

std::string AVDictionary::getString(TiXmlNode* parent, const std::string& key, const std::string& defaultValue,
                                    bool writeBack) {
    std::pair<TiXmlNode*, std::string> target = resolve(parent, key);
    TiXmlNode* found = findChild(target.first, "key", target.second);
    // A key that exists with an empty value returns "", not the default.
    if (found) return attributeOr(found, "value");
    if (!writeBack) return defaultValue;
    // Passing false marks the value as a default, which yields to a value found in the file.
    storeValue(target.first, target.second, defaultValue, false);
    // An automatic save may have given the key the value another store saved.
    found = findChild(target.first, "key", target.second);
    return found ? attributeOr(found, "value") : defaultValue;
}

std::string AVDictionary::getString(TiXmlNode* parent, const std::string& key) {
    return getString(parent, key, "", false);
}

int AVDictionary::getInteger(TiXmlNode* parent, const std::string& key, int defaultValue, bool writeBack) {
    std::string text = getString(parent, key, std::to_string(defaultValue), writeBack);
    const char* begin = text.c_str();
    char* end = nullptr;
    errno = 0;
    // Parsing stops at the first character that does not fit: "12abc" gives 12, while "abc" gives
    // 0 and not the default.
    long long value = std::strtoll(begin, &end, 10);
    if (end == begin) return 0;
    // strtoll stops at the limits of long long instead of wrapping, so even longer digit strings
    // clamp correctly: "99999999999" gives INT_MAX.
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

std::string AVDictionary::setString(TiXmlNode* parent, const std::string& key, const std::string& value) {
    std::pair<TiXmlNode*, std::string> target = resolve(parent, key);
    return storeValue(target.first, target.second, value, true);
}

int AVDictionary::setInteger(TiXmlNode* parent, const std::string& key, int value) {
    setString(parent, key, std::to_string(value));
    return value;
}

std::string AVDictionary::storeValue(TiXmlNode* section, const std::string& key, const std::string& value,
                                     bool byCaller) {
    TiXmlElement* element = section ? section->ToElement() : nullptr;
    // Without a section the value is just handed back: no change is recorded, nothing is saved and
    // no event is raised.
    if (!element) return value;
    const TiXmlElement* before = keyIn(element, key, false);
    std::optional<std::string> previous;
    // Taken before the key is created and set, since afterwards a missing key could not be told
    // from an empty one and the old text would be gone.
    if (before) previous = attributeOr(before, "value");
    TiXmlElement* entry = keyIn(element, key, true);
    if (!entry) return value;
    entry->SetAttribute("value", value);

    // Read from the element itself, so a "*" key is recorded and announced under the global
    // section.
    const std::string sectionName = attributeOr(element, "name");
    SectionKey changed(sectionName, key);
    bool known = false;
    for (const SectionKey& sk : m_changedKeys) known = known || sk == changed;
    if (!known) m_changedKeys.push_back(changed);
    // Only the first caller's value in a hold sets the base. If the file has "1" and "2" then "3"
    // are set, the base stays "1"; taking "2" would make the unchanged file look as if another
    // store had written it.
    if (byCaller && m_savingHolds > 0 && !m_heldBases.count(changed) && (!known || m_defaultedKeys.count(changed))) {
        // What the file had when read: the value replaced, or nothing when a held default stood in for it.
        m_heldBases.emplace(changed, known ? std::nullopt : previous);
    }
    if (byCaller) {
        m_setByCaller = true;
        // A caller's value turns a stored default into a real change, which may then replace the
        // file's value.
        m_defaultedKeys.erase(changed);
    } else if (!known) {
        m_defaultedKeys.insert(changed);
    }
    saveAutomatically();

    // Raised even when the new value equals the old one. It follows the automatic save, so a
    // handler finds that save already attempted.
    if (Event<OVDictionary*>* event = listenerEvent(changed, false)) event->trigger(getDict(sectionName));
    return value;
}

// With create false, storing to keys nobody listens to adds no entries. The event is held by
// pointer, so its address survives growth of the map.
Event<OVDictionary*>* AVDictionary::listenerEvent(const SectionKey& sectionKey, bool create) {
    auto it = m_listeners.find(sectionKey);
    if (it != m_listeners.end()) return it->second.get();
    if (!create) return nullptr;
    std::unique_ptr<Event<OVDictionary*>>& event = m_listeners[sectionKey];
    event.reset(new Event<OVDictionary*>());
    return event.get();
}

void AVDictionary::raiseChanges(const std::map<SectionKey, std::string>& before) {
    // Handlers may add listeners; entries are never removed, so a list of them stays valid.
    std::vector<std::pair<SectionKey, Event<OVDictionary*>*>> listened;
    for (auto& entry : m_listeners) listened.emplace_back(entry.first, entry.second.get());
    for (auto& entry : listened) {
        OVDictionary* view = getDict(entry.first.first);
        auto old = before.find(entry.first);
        // A key without an earlier value triggers its event without any comparison.
        if (old == before.end() || view->getString(entry.first.second) != old->second) {
            entry.second->trigger(view);
        }
    }
}

void AVDictionary::update() {
    std::map<SectionKey, std::string> before;
    for (auto& section : toVectors()) {
        // The old values are copied before the reload discards them. For duplicate keys emplace
        // keeps the first, the one findChild() reads.
        for (auto& pair : section.second) before.emplace(SectionKey(section.first, pair.first), pair.second);
    }
    // Here the file is taken as it stands, and load() empties the change lists along with the old
    // document.
    if (m_savingHolds == 0 || !hasUnsavedChanges() || !m_document) {
        load(m_path);
        raiseChanges(before);
        return;
    }
    // Held changes are not in the file yet: they stay over what it reads now, as a save would write them.
    std::vector<SectionKey> changedKeys = m_changedKeys;
    std::vector<std::string> createdSections = m_createdSections;
    std::set<SectionKey> defaultedKeys = m_defaultedKeys;
    std::map<SectionKey, std::optional<std::string>> heldBases = m_heldBases;
    const bool setByCaller = m_setByCaller;
    // Keeps the old document alive through load(), because the merge takes the held values from
    // it.
    avauto_ptr<TiXmlDocument> ours(std::move(m_document));
    load(m_path);
    // Must happen before the merge, which reads these members to know what to carry over.
    m_changedKeys = std::move(changedKeys);
    m_createdSections = std::move(createdSections);
    m_defaultedKeys = std::move(defaultedKeys);
    m_heldBases = std::move(heldBases);
    m_setByCaller = setByCaller;
    std::vector<SectionKey> fromFile, changedByFile;
    // The reverse of save(): the target is the document just read, and the held values are laid
    // over it in memory without writing.
    mergeChangesOver(*m_document, *ours, fromFile, changedByFile);
    // A value that gave way to the file's is no change of this store any more.
    forgetChangesOf(fromFile);
    raiseChanges(before);
}

void AVDictionary::update(const std::string& xml) {
    std::map<SectionKey, std::string> before;
    for (auto& section : toVectors()) {
        for (auto& pair : section.second) before.emplace(SectionKey(section.first, pair.first), pair.second);
    }
    m_document.reset(new TiXmlDocument());
    // Nothing from xml is recorded as a change, so a later merge into a clean file does not carry
    // these values over.
    forgetChanges();
    // Parsed in one piece (TinyXML's stream reading never returns on a NUL byte inside a nested
    // tag), from a padded copy.
    ZeltoPlatform::parsePaddedXml(*m_document, xml);
    raiseChanges(before);
}

std::vector<std::pair<std::string, AVDictionary::Pairs>> AVDictionary::toVectors() {
    std::vector<std::pair<std::string, Pairs>> out;
    TiXmlElement* root = m_document ? m_document->FirstChildElement() : nullptr;
    if (!root) return out;
    for (TiXmlElement* e = root->FirstChildElement("dict"); e; e = e->NextSiblingElement("dict")) {
        out.emplace_back(attributeOr(e, "name"), getAllConfigsOfCurrentDict(e));
    }
    return out;
}

// Takes every child element, not just "key" elements, in document order.
AVDictionary::Pairs AVDictionary::getAllConfigsOfCurrentDict(TiXmlNode* section) {
    Pairs out;
    if (!section) return out;
    for (TiXmlElement* e = section->FirstChildElement(); e; e = e->NextSiblingElement()) {
        out.emplace_back(attributeOr(e, "name"), attributeOr(e, "value"));
    }
    return out;
}

std::string AVDictionary::toString() {
    std::string out;
    for (auto& section : toVectors()) {
        out += section.first + ":";
        for (std::size_t i = 0; i < section.second.size(); ++i) {
            out += section.second[i].first + "=" + section.second[i].second;
            // "|" separates pairs and ";" ends a section, giving for example "A:x=1|y=2;B:z=3;".
            out += (i + 1 < section.second.size()) ? "|" : ";";
        }
    }
    return out;
}

std::map<std::string, AVDictionary::Pairs> AVDictionary::deserializeFromString(const std::string& text) {
    std::map<std::string, Pairs> out;
    for (const std::string& sectionText : AVStringToolKit::splitString(text, ';')) {
        std::vector<std::string> parts = AVStringToolKit::splitString(sectionText, ':');
        if (parts.empty()) continue;
        Pairs pairs;
        // Text after a further ":" still belongs to the first name: "A:x=1:y=2" puts both pairs
        // under A.
        for (std::size_t p = 1; p < parts.size(); ++p) {
            for (const std::string& item : AVStringToolKit::splitString(parts[p], '|')) {
                std::vector<std::string> pieces = AVStringToolKit::splitString(item, '=');
                // Pieces are taken two at a time and a missing last value becomes empty: "a=b=c"
                // gives (a, b) and (c, "").
                for (std::size_t i = 0; i < pieces.size(); i += 2) {
                    pairs.emplace_back(pieces[i], i + 1 < pieces.size() ? pieces[i + 1] : std::string());
                }
            }
        }
        // emplace keeps the first section when a name occurs twice.
        if (!pairs.empty()) out.emplace(parts[0], pairs);
    }
    return out;
}
